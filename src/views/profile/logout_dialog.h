#pragma once

#include <QDialog>

class QPushButton;

// Asks before signing out: "Cancel" answers no, the red "Logout" (the primary button) answers yes.
// Dismissing it (Escape, the window's close) answers no.
class LogoutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LogoutDialog(QWidget* parent);

    QPushButton* logoutButton() const { return m_logout; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel;
    QPushButton* m_logout;
};
