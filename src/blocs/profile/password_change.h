#pragma once

#include <QString>

// The three password fields of a password change.
struct PasswordChange
{
    QString oldPassword;
    QString newPassword;
    QString confirmPassword;

    // The first check that fails, in order ("Please fill all password fields", then "New passwords do not
    // match"), or empty text when the change may be sent. No length rule: the service decides.
    QString problem() const;
};
