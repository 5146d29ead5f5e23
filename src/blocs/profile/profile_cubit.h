#pragma once

#include "blocs/profile/password_change.h"
#include "blocs/profile/profile_details.h"
#include "blocs/profile/profile_state.h"
#include "core/action_result.h"
#include "core/cubit.h"

#include <qcorotask.h>

class AuthRepository;

// The signed-in user's own account: the profile fields and photo, the password, signing out and deleting
// the account. It starts from the user stored on this machine; every change the service accepts is stored
// by the repository and becomes the state's user. Each operation is ignored while the same one runs.
class ProfileCubit : public Cubit<ProfileState>
{
    Q_OBJECT
public:
    explicit ProfileCubit(AuthRepository& auth, QObject* parent = nullptr);

    // Sends the fields (empty phone, address and website as null).
    QCoro::Task<ActionResult> updateProfile(ProfileDetails details);
    // Sends the picked image file as the new profile photo.
    QCoro::Task<ActionResult> uploadPhoto(QString imagePath);
    // Runs the checks of PasswordChange first: a change that fails them is refused without a request.
    QCoro::Task<ActionResult> changePassword(PasswordChange change);
    // Ends the session: tells the service when it can be reached, and clears the session stored on this
    // machine in every case. Ignored (returns at once) while a sign-out or a deletion runs.
    QCoro::Task<ActionResult> signOut();
    // Deletes the account; only when the service agrees is the session cleared. An empty password sends
    // nothing (Ignored).
    QCoro::Task<ActionResult> deleteAccount(QString password);

private:
    // The stored user; none when nothing (or nothing readable) is stored.
    void setFlag(bool ProfileState::*flag, bool on);
    // Clears flag and publishes user when given; logs and returns the failure otherwise.
    ActionResult finish(bool ProfileState::*flag, const char* what, std::exception_ptr error,
                        std::optional<User> user = std::nullopt);

    AuthRepository& m_auth;
};
