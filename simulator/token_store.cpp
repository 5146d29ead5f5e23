/*
 * Issues, resolves and revokes session tokens in the tokens table, keyed only by their digest.
 * issue hands the plain token back once; every later call hashes the presented token and matches
 * on that hash.
 */
#include "token_store.h"

#include "random_text.h"
#include "sim_database.h"
#include "sim_time.h"

#include <QCryptographicHash>

TokenStore::TokenStore(SimDatabase& db) : m_db(db) {}

QString TokenStore::digest(const QString& token)
{
    // Lowercase hex of SHA-256 over the UTF-8 bytes, always 64 characters.
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString TokenStore::issue(qint64 userId)
{
    const QString token = RandomText::token(32);
    m_db.insert(QStringLiteral("INSERT INTO tokens (token_hash, user_id, created_at) VALUES (?,?,?)"),
                {digest(token), userId, SimTime::nowIso()});
    return token;
}

std::optional<qint64> TokenStore::resolve(const QString& token) const
{
    // An empty token is refused without a query.
    if (token.isEmpty())
        return std::nullopt;
    const QVariant id =
        m_db.scalar(QStringLiteral("SELECT user_id FROM tokens WHERE token_hash = ?"), {digest(token)});
    // No matching row yields an invalid or null value, which means no session.
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

void TokenStore::revoke(const QString& token)
{
    m_db.exec(QStringLiteral("DELETE FROM tokens WHERE token_hash = ?"), {digest(token)});
}

void TokenStore::revokeAll(qint64 userId)
{
    m_db.exec(QStringLiteral("DELETE FROM tokens WHERE user_id = ?"), {userId});
}

void TokenStore::revokeOthers(qint64 userId, const QString& keep)
{
    // Deletes the user's rows whose hash differs from keep's, so only that one session survives.
    m_db.exec(QStringLiteral("DELETE FROM tokens WHERE user_id = ? AND token_hash != ?"),
              {userId, digest(keep)});
}
