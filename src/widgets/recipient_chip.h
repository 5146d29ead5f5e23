#pragma once

#include <QFrame>

class QToolButton;

// One selected recipient: "<display name> (<number>)" and a cross named "Remove <number>".
class RecipientChip : public QFrame
{
    Q_OBJECT
public:
    RecipientChip(const QString& number, const QString& displayName, QWidget* parent);

    QString number() const { return m_number; }
    QString label() const;
    QToolButton* removeButton() const { return m_remove; }

signals:
    void removeRequested(const QString& number);

private:
    QString m_number;
    QString m_label;
    QToolButton* m_remove;
};
