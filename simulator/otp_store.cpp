/*
 * Keeps one-time codes in the otps table. issue() retires earlier unused codes for the same
 * address and purpose before inserting a fresh one, so consume() only ever checks the newest
 * unused code. latest() reads the newest row of an address, whether or not it was used.
 */
#include "otp_store.h"

#include "console.h"
#include "random_text.h"
#include "sim_database.h"
#include "sim_time.h"

OtpStore::OtpStore(SimDatabase& db, int ttlSeconds) : m_db(db), m_ttlSeconds(ttlSeconds) {}

QString OtpStore::issue(const QString& email, const QString& purpose)
{
    // A new code replaces any earlier unused code of the same purpose.
    m_db.exec(QStringLiteral("UPDATE otps SET used = 1 WHERE email = ? AND purpose = ? AND used = 0"),
              {email, purpose});
    const QString code = RandomText::digits(6);
    m_db.insert(
        QStringLiteral("INSERT INTO otps (email, purpose, code, expires_at, created_at) VALUES (?,?,?,?,?)"),
        {email, purpose, code, SimTime::isoIn(m_ttlSeconds), SimTime::nowIso()});
    Console::line(QStringLiteral("one-time code for %1 (%2): %3, valid %4 s")
                      .arg(email, purpose, code)
                      .arg(m_ttlSeconds));
    return code;
}

OtpStore::Check OtpStore::consume(const QString& email, const QString& purpose, const QString& code)
{
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT id, code, expires_at, attempts FROM otps"
                       " WHERE email = ? AND purpose = ? AND used = 0 ORDER BY id DESC LIMIT 1"),
        {email, purpose});
    if (!row)
        return Check::Invalid;
    const qint64 id = row->value(QStringLiteral("id")).toLongLong();
    // Expiry compares ISO timestamp strings, which sort correctly while both sides use the same
    // format. An expired code is reported as Expired but not marked used.
    if (row->value(QStringLiteral("expires_at")).toString() <= SimTime::nowIso())
        return Check::Expired;
    if (row->value(QStringLiteral("code")).toString() != code) {
        // Each wrong guess counts an attempt, and the fifth one (kMaxAttempts) also marks the code
        // used, so later guesses find no unused code and get Invalid.
        m_db.exec(QStringLiteral("UPDATE otps SET attempts = attempts + 1,"
                                 " used = CASE WHEN attempts + 1 >= ? THEN 1 ELSE used END WHERE id = ?"),
                  {kMaxAttempts, id});
        return Check::Invalid;
    }
    m_db.exec(QStringLiteral("UPDATE otps SET used = 1 WHERE id = ?"), {id});
    return Check::Valid;
}

std::optional<QVariantMap> OtpStore::latest(const QString& email) const
{
    return m_db.selectOne(
        QStringLiteral("SELECT email, purpose, code, expires_at, used FROM otps WHERE email = ?"
                       " ORDER BY id DESC LIMIT 1"),
        {email});
}
