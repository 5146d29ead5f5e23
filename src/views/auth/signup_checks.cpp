/*
 * Each check returns the message for a faulty text or an empty string; an empty text always yields
 * "Required" first.
 */
#include "views/auth/signup_checks.h"

QString SignupChecks::required(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("Required") : QString();
}

QString SignupChecks::email(const QString& text)
{
    if (text.isEmpty())
        return required(text);
    // Only an '@' is needed: "a@" passes, "ab" fails.
    return text.contains(QLatin1Char('@')) ? QString() : QStringLiteral("Invalid email");
}

QString SignupChecks::password(const QString& text)
{
    if (text.isEmpty())
        return required(text);
    // Shorter than 6 fails: "abcde" is refused, "abcdef" passes.
    return text.size() < kMinPasswordLength ? QStringLiteral("Min 6 characters") : QString();
}

QString SignupChecks::confirmation(const QString& text, const QString& password)
{
    if (text.isEmpty())
        return required(text);
    return text != password ? QStringLiteral("Passwords do not match") : QString();
}
