/*
 * Keeps the service's accounts in the users table through SimDatabase. Every password written is
 * hashed with the configured round count, at creation, on a change and on an upgrade. Look-ups
 * return raw rows as maps, and userJson turns a row into the service's user record with the
 * account's device count added. checkPassword is the only method that rewrites an old hash, and it
 * does so only after the password has matched.
 */
#include "account_store.h"

#include "password_hasher.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_time.h"

AccountStore::AccountStore(SimDatabase& db, int passwordIterations)
    : m_db(db), m_passwordIterations(passwordIterations)
{
}

qint64 AccountStore::create(const NewAccount& details)
{
    // One timestamp fills both created_at and updated_at, so a new row starts with the two equal.
    const QString now = SimTime::nowIso();
    return m_db.insert(
        QStringLiteral(
            "INSERT INTO users (name, email, password_hash, user_type, phone, address, website, image,"
            " is_premium, plan_type, is_verified, is_suspended, premium_expires_at, created_at, updated_at)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {details.name, details.email, PasswordHasher::hash(details.password, m_passwordIterations),
         details.userType, RecordJson::nullable(details.phone), RecordJson::nullable(details.address),
         RecordJson::nullable(details.website), RecordJson::nullable(details.image), details.premium ? 1 : 0,
         details.planType, details.verified ? 1 : 0, details.suspended ? 1 : 0,
         RecordJson::nullable(details.premiumExpiresAt), now, now});
}

std::optional<QVariantMap> AccountStore::byId(qint64 id) const
{
    return m_db.selectOne(QStringLiteral("SELECT * FROM users WHERE id = ?"), {id});
}

std::optional<QVariantMap> AccountStore::byEmail(const QString& email) const
{
    return m_db.selectOne(QStringLiteral("SELECT * FROM users WHERE email = ?"), {email.trimmed()});
}

QJsonObject AccountStore::userJson(qint64 id) const
{
    const auto row = byId(id);
    return row ? userJson(*row) : QJsonObject();
}

QJsonObject AccountStore::userJson(const QVariantMap& row) const
{
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    // The device count is read fresh on each call and is not kept in the users row.
    const qint64 devices =
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM devices WHERE user_id = ?"), {id}).toLongLong();
    return RecordJson::user(row, devices);
}

void AccountStore::setPassword(qint64 id, const QString& password)
{
    m_db.exec(QStringLiteral("UPDATE users SET password_hash = ?, updated_at = ? WHERE id = ?"),
              {PasswordHasher::hash(password, m_passwordIterations), SimTime::nowIso(), id});
}

bool AccountStore::checkPassword(const QVariantMap& row, const QString& password)
{
    const QString stored = row.value(QStringLiteral("password_hash")).toString();
    if (!PasswordHasher::verify(password, stored))
        return false;
    // The rehash can only happen after verify succeeds, because hashing needs the plain password.
    // The new hash uses the current round count and leaves updated_at unchanged.
    if (PasswordHasher::needsRehash(stored, m_passwordIterations))
        m_db.exec(QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"),
                  {PasswordHasher::hash(password, m_passwordIterations), row.value(QStringLiteral("id"))});
    return true;
}

void AccountStore::touch(qint64 id)
{
    m_db.exec(QStringLiteral("UPDATE users SET updated_at = ? WHERE id = ?"), {SimTime::nowIso(), id});
}

void AccountStore::remove(qint64 id)
{
    m_db.exec(QStringLiteral("DELETE FROM users WHERE id = ?"), {id});
}
