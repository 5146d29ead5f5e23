#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

// The placeholder chips of the SMS template dialogs, in a wrapping row: one per placeholder, labelled with
// it; pressing one reports its placeholder. The chips take no focus on a click, so the message field keeps
// its selection.
class PlaceholderChips : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderChips(QWidget* parent = nullptr);

    // "{{appoint_date}}", "{{appoint_time}}", "{{service_name}}", "{{business_name}}", "{{client_name}}",
    // "{{tiny_url}}".
    static QStringList placeholders();

    QList<QPushButton*> chips() const { return m_chips; }

signals:
    void placeholderChosen(const QString& placeholder);

private:
    QList<QPushButton*> m_chips;
};
