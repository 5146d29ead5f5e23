/*
 * Runs the profile page's requests through AuthRepository and mirrors their progress in
 * ProfileState. Each operation refuses to start while its flag is set; sign-out and deletion
 * refuse while either of their two flags is set. It then sets its flag, awaits the repository, and
 * if the cubit still exists, finish() clears the flag and takes any returned user. A cubit
 * destroyed during the await returns its result without touching the state. Sign-out, and deletion
 * only when it succeeds, also drop the user from the state.
 */
#include "blocs/profile/profile_cubit.h"

#include "core/error_text.h"
#include "repositories/auth_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcProfile, "tavri.profile", QtWarningMsg)

ProfileCubit::ProfileCubit(AuthRepository& auth, QObject* parent)
    : Cubit(ProfileState{}, parent), m_auth(auth)
{
    // The base starts from an empty state, and the stored user is published right after, so
    // state() holds that user once construction ends.
    ProfileState initial;
    initial.user = m_auth.getUser();
    publish(std::move(initial));
}

// The state is copied, only the flag named by the member pointer is changed and the copy is
// published, so the other flags and the user are kept.
void ProfileCubit::setFlag(bool ProfileState::*flag, bool on)
{
    ProfileState next = state();
    next.*flag = on;
    publish(std::move(next));
}

// The flag is cleared before anything else, so a failure also ends the busy state. On success a
// given user replaces the state's user; without one, e.g. for a password change, the user stays as
// it was.
ActionResult ProfileCubit::finish(bool ProfileState::*flag, const char* what, std::exception_ptr error,
                                  std::optional<User> user)
{
    ProfileState next = state();
    next.*flag = false;
    if (error) {
        // Only the error's text is logged: it never holds what was sent.
        const QString text = errorText(error);
        qCWarning(lcProfile).noquote() << what << "failed:" << text;
        publish(std::move(next));
        return ActionResult::failure(text);
    }
    if (user)
        next.user = std::move(user);
    publish(std::move(next));
    return ActionResult::success();
}

QCoro::Task<ActionResult> ProfileCubit::updateProfile(ProfileDetails details)
{
    if (state().savingProfile)
        co_return ActionResult::ignored();
    QPointer<ProfileCubit> self(this);
    setFlag(&ProfileState::savingProfile, true);
    std::optional<User> user;
    std::exception_ptr error;
    try {
        // Empty optional fields are sent as none, e.g. a blank phone goes out as null, while the
        // name is sent even when it is empty.
        user = co_await m_auth.updateProfile(details.name, ProfileDetails::orNone(details.phone),
                                             ProfileDetails::orNone(details.address),
                                             ProfileDetails::orNone(details.website));
    } catch (...) {
        error = std::current_exception();
    }
    // If the cubit is gone, the outcome still reaches the caller, but no state is published.
    if (!self)
        co_return error ? ActionResult::failure(errorText(error)) : ActionResult::success();
    co_return finish(&ProfileState::savingProfile, "Updating the profile", error, std::move(user));
}

QCoro::Task<ActionResult> ProfileCubit::uploadPhoto(QString imagePath)
{
    if (state().uploadingPhoto)
        co_return ActionResult::ignored();
    QPointer<ProfileCubit> self(this);
    setFlag(&ProfileState::uploadingPhoto, true);
    std::optional<User> user;
    std::exception_ptr error;
    try {
        user = co_await m_auth.uploadProfileImage(imagePath);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return error ? ActionResult::failure(errorText(error)) : ActionResult::success();
    co_return finish(&ProfileState::uploadingPhoto, "Uploading the profile photo", error, std::move(user));
}

QCoro::Task<ActionResult> ProfileCubit::changePassword(PasswordChange change)
{
    if (state().changingPassword)
        co_return ActionResult::ignored();
    // These local checks run before the flag is set, so a refused change never shows as busy.
    const QString problem = change.problem();
    if (!problem.isEmpty())
        co_return ActionResult::failure(problem);
    QPointer<ProfileCubit> self(this);
    setFlag(&ProfileState::changingPassword, true);
    std::exception_ptr error;
    try {
        co_await m_auth.changePassword(change.oldPassword, change.newPassword);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return error ? ActionResult::failure(errorText(error)) : ActionResult::success();
    co_return finish(&ProfileState::changingPassword, "Changing the password", error);
}

QCoro::Task<ActionResult> ProfileCubit::signOut()
{
    // Sign-out and deletion exclude each other, because both can clear the user.
    if (state().signingOut || state().deletingAccount)
        co_return ActionResult::ignored();
    QPointer<ProfileCubit> self(this);
    setFlag(&ProfileState::signingOut, true);
    try {
        co_await m_auth.logout();
    } catch (...) {
        // The repository's sign-out never fails; should it, the session is still over for this page.
        qCWarning(lcProfile) << "Signing out failed:" << errorText(std::current_exception());
    }
    if (!self)
        co_return ActionResult::success();
    // The user is cleared whether or not the request threw, and the result is success in both
    // cases.
    ProfileState next = state();
    next.signingOut = false;
    next.user.reset();
    publish(std::move(next));
    co_return ActionResult::success();
}

QCoro::Task<ActionResult> ProfileCubit::deleteAccount(QString password)
{
    // An empty password is ignored before any flag changes.
    if (password.isEmpty() || state().signingOut || state().deletingAccount)
        co_return ActionResult::ignored();
    QPointer<ProfileCubit> self(this);
    setFlag(&ProfileState::deletingAccount, true);
    std::exception_ptr error;
    try {
        co_await m_auth.deleteAccount(password);
    } catch (...) {
        error = std::current_exception();
    }
    // The local copy of the password is emptied once the request has finished, whatever its
    // outcome.
    password.clear();
    if (!self)
        co_return error ? ActionResult::failure(errorText(error)) : ActionResult::success();
    const ActionResult result = finish(&ProfileState::deletingAccount, "Deleting the account", error);
    // Only an accepted deletion clears the user; a refused one keeps it and returns the failure
    // from finish().
    if (result.succeeded()) {
        ProfileState next = state();
        next.user.reset();
        publish(std::move(next));
    }
    co_return result;
}
