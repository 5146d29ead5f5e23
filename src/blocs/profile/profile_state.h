#pragma once

#include "models/user.h"

#include <optional>

// What the profile page shows: the stored user and which of its requests is under way.
struct ProfileState
{
    std::optional<User> user;    // the signed-in user as stored on this machine; none when nothing is stored
    bool savingProfile = false;  // the profile fields are being sent
    bool uploadingPhoto = false; // a new profile photo is being sent
    bool changingPassword = false; // a password change is being sent
    bool signingOut = false;       // the session is being ended
    bool deletingAccount = false;  // the account is being deleted

    // Any request of the page is under way.
    bool busy() const
    {
        return savingProfile || uploadingPhoto || changingPassword || signingOut || deletingAccount;
    }

    bool operator==(const ProfileState&) const = default;
};
