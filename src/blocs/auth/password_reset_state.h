#pragma once

#include <QString>

// Where a password reset stands.
struct PasswordResetState
{
    int step = 1;      // 1: ask for the e-mail; 2: the code and the new password
    bool busy = false; // a request is running
    QString error;     // the message shown in the error box; empty when there is none

    bool operator==(const PasswordResetState&) const = default;
};
