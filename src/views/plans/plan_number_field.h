#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

// One field of the plan editor: its label above a line edit, with an optional prefix ("$ ") drawn inside
// the field before the text.
class PlanNumberField : public QWidget
{
    Q_OBJECT
public:
    PlanNumberField(const QString& label, const QString& text, QWidget* parent, const QString& prefix = {});

    QString text() const;
    QLineEdit* edit() const { return m_edit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    class QLabel* m_prefix = nullptr;
};
