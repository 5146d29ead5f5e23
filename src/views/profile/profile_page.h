#pragma once

#include <QWidget>
#include <qcorotask.h>

class PasswordCard;
class ProfileCubit;
class ProfileInfoCard;

// The signed-in user's own page, reached through the avatar of the home shell: the profile fields and
// photo (left card), the password, sign-out and account deletion (right card). Build it under a widget that
// provides the AuthRepository; it starts from the user stored on this machine. Sign-out and a deletion the
// service accepts end on the sign-in screen.
class ProfilePage : public QWidget
{
    Q_OBJECT
public:
    explicit ProfilePage(QWidget* parent);

    ProfileCubit* cubit() const { return m_cubit; }

    QCoro::Task<> updateProfile();
    // Asks the platform's image picker for a photo and sends it; a cancelled pick changes nothing.
    QCoro::Task<> uploadPhoto();
    QCoro::Task<> changePassword();
    // Opens the sign-out confirmation; "Logout" signs out.
    void confirmSignOut();
    // Opens the deletion dialog; "Delete Account" with a password deletes the account.
    void confirmDeleteAccount();

private:
    void render();
    QCoro::Task<> signOut();
    QCoro::Task<> deleteAccount(QString password);

    ProfileCubit* m_cubit;
    ProfileInfoCard* m_info;
    PasswordCard* m_password;
};
