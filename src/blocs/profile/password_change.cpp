/*
 * Checks a password change locally: all three fields filled first, then the two new entries equal.
 */
#include "blocs/profile/password_change.h"

QString PasswordChange::problem() const
{
    if (oldPassword.isEmpty() || newPassword.isEmpty() || confirmPassword.isEmpty())
        return QStringLiteral("Please fill all password fields");
    if (newPassword != confirmPassword)
        return QStringLiteral("New passwords do not match");
    return {};
}
