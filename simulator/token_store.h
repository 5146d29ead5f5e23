#pragma once

#include <QString>
#include <optional>

class SimDatabase;

// Bearer tokens of signed-in sessions. A token is 32 random bytes (base64url); only its
// SHA-256 is stored, so the database never holds a usable token.
class TokenStore
{
public:
    explicit TokenStore(SimDatabase& db);

    QString issue(qint64 userId);
    std::optional<qint64> resolve(const QString& token) const;
    void revoke(const QString& token);
    void revokeAll(qint64 userId);
    // Ends every session of the account but the one of `keep`.
    void revokeOthers(qint64 userId, const QString& keep);

private:
    static QString digest(const QString& token);
    SimDatabase& m_db;
};
