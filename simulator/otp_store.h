#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class SimDatabase;

// Six-digit one-time codes for sign-up and password reset. There is no mail server:
// each code is printed on the simulator's console. A code expires after the
// configured time, is used once, and is burnt after five wrong attempts.
class OtpStore
{
public:
    enum class Check
    {
        Valid,
        Invalid,
        Expired
    };

    OtpStore(SimDatabase& db, int ttlSeconds);

    QString issue(const QString& email, const QString& purpose);
    Check consume(const QString& email, const QString& purpose, const QString& code);
    std::optional<QVariantMap> latest(const QString& email) const;
    int ttlSeconds() const { return m_ttlSeconds; }

private:
    static constexpr int kMaxAttempts = 5;
    SimDatabase& m_db;
    int m_ttlSeconds;
};
