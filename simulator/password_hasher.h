#pragma once

#include <QString>

// Salted PBKDF2-SHA256 password hashes, stored as
// "pbkdf2_sha256$<iterations>$<salt base64>$<key base64>".
class PasswordHasher
{
public:
    static QString hash(const QString& password);
    static bool verify(const QString& password, const QString& stored);

private:
    static constexpr int kIterations = 20000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;
};
