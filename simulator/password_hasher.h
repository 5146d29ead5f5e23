#pragma once

#include <QString>

// Salted PBKDF2-SHA256 password hashes, stored as
// "pbkdf2_sha256$<iterations>$<salt base64>$<key base64>". verify() refuses a stored
// hash without a salt or a key of at least kMinKeyBytes.
class PasswordHasher
{
public:
    static QString hash(const QString& password);
    static bool verify(const QString& password, const QString& stored);

private:
    static constexpr int kIterations = 20000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;
    static constexpr int kMinKeyBytes = 16;           // shorter stored keys are refused
    static constexpr int kMaxIterations = 10'000'000; // more would stall the server
};
