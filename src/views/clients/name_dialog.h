#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// A dialog asking for one name ("Save Segment", "Rename Segment"): a titled field, "Cancel" and the primary
// button, which stays disabled while the field is blank.
class NameDialog : public QDialog
{
    Q_OBJECT
public:
    NameDialog(const QString& title, const QString& fieldLabel, const QString& primaryText,
               const QString& initial, int maxLength, QWidget* parent);

    QString name() const;
    QLineEdit* field() const { return m_field; }
    QPushButton* primaryButton() const { return m_primary; }

private:
    QLineEdit* m_field;
    QPushButton* m_primary;
};
