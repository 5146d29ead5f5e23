#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the password before the account is deleted, after saying what goes with it. "Delete Account"
// (red, the primary button) accepts, "Cancel" or Escape rejects. The caller takes the password once and
// releases it (takePassword).
class DeleteAccountDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DeleteAccountDialog(QWidget* parent);

    // The typed password; the field is emptied.
    QString takePassword();

    QLineEdit* passwordField() const { return m_password; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLineEdit* m_password;
    QPushButton* m_cancel;
    QPushButton* m_delete;
};
