#pragma once

#include "blocs/profile/password_change.h"
#include "widgets/card_panel.h"

class LoadingButton;
class ProfileTextField;
class QPushButton;

// The right card of the profile page, "Change Password": the three hidden password fields and "Change
// Password", then "Logout" and "Delete Account".
class PasswordCard : public CardPanel
{
    Q_OBJECT
public:
    explicit PasswordCard(QWidget* parent);

    PasswordChange change() const;
    // Empties the three password fields.
    void clearFields();

    void setChanging(bool changing);
    void setSigningOut(bool signingOut);
    void setDeleting(bool deleting);

signals:
    void changeRequested();
    void logoutRequested();
    void deleteRequested();

private:
    ProfileTextField* m_old;
    ProfileTextField* m_new;
    ProfileTextField* m_confirm;
    LoadingButton* m_change;
    QPushButton* m_logout;
    QPushButton* m_delete;
};
