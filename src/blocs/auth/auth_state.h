#pragma once

#include "models/user.h"

#include <QString>

#include <variant>

// Nothing has happened yet; the start state.
struct AuthInitial
{
    bool operator==(const AuthInitial&) const = default;
};

// An account operation is running; note says what it waits for when that takes long ("Waiting for the
// system keyring…"), or is empty.
struct AuthLoading
{
    QString note;
    bool operator==(const AuthLoading&) const = default;
};

// A user is signed in, with the session token. sessionNotKept: the session could not be stored on this
// machine, so the next start asks to sign in again; set on the first such sign-in of a run only (a sign-up's
// code verification never sets it: the registration-pending screen follows).
struct AuthSuccess
{
    User user;
    QString token;
    bool sessionNotKept = false;
    bool operator==(const AuthSuccess&) const = default;
};

// The last operation failed; message is the error's text form.
struct AuthError
{
    QString message;
    bool operator==(const AuthError&) const = default;
};

// The sign-up one-time code has been sent.
struct OtpSent
{
    bool operator==(const OtpSent&) const = default;
};

using AuthState = std::variant<AuthInitial, AuthLoading, AuthSuccess, AuthError, OtpSent>;

// The administrator test of the home shell: signed in as a "super_admin" user.
inline bool isSuperAdmin(const AuthState& state)
{
    const auto* success = std::get_if<AuthSuccess>(&state);
    return success && success->user.isSuperAdmin();
}

// The state's type name, for diagnostics ("AuthSuccess").
QString stateName(const AuthState& state);
