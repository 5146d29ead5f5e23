#pragma once

#include <QString>

// Random identifiers from the system's secure generator.
class RandomText
{
public:
    static QString token(int bytes = 32); // base64url of `bytes` random bytes
    static QString hex(int bytes);
    static QString digits(int count);     // e.g. a six-digit one-time code
    static QString shortCode(int length); // letters and digits, at least one digit
};
