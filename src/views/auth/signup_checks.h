#pragma once

#include <QString>

// The sign-up form's checks, in the order they run; each gives the message for a faulty text, or an empty
// string. Required fields count any character, spaces included.
class SignupChecks
{
public:
    static QString required(const QString& text);
    static QString email(const QString& text);
    static QString password(const QString& text);
    static QString confirmation(const QString& text, const QString& password);

    static constexpr int kMinPasswordLength = 6;
};
