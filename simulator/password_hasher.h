#pragma once

#include <QString>

// Salted PBKDF2-HMAC-SHA256 password hashes, stored as
// "pbkdf2_sha256$<iterations>$<salt base64>$<key base64>". The count of iterations is part
// of each record, so a record written with another count still verifies; needsRehash()
// tells when it should be written again with the current count. verify() refuses a stored
// hash without a salt or a key of at least kMinKeyBytes.
class PasswordHasher
{
public:
    // The count recommended today for PBKDF2-HMAC-SHA256 (OWASP password storage guidance).
    static constexpr int kDefaultIterations = 600'000;
    static constexpr int kMinIterations = 1000;       // the lowest count hash() is asked for (tests)
    static constexpr int kMaxIterations = 10'000'000; // more would stall the server

    static QString hash(const QString& password, int iterations = kDefaultIterations);
    static bool verify(const QString& password, const QString& stored);
    // True when `stored` was written with fewer iterations than `iterations` (or is not a
    // record of ours at all).
    static bool needsRehash(const QString& stored, int iterations);

private:
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;
    static constexpr int kMinKeyBytes = 16; // shorter stored keys are refused
};
