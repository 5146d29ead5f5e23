/*
 * Checks a user's usage against the limit columns of the plans table. check() picks the plan row
 * and reads the column for the kind through info(). It then compares that limit with the count
 * used() takes from the matching table. The daily kinds count only rows dated today; the others
 * count all of the user's rows.
 */
#include "plan_limits.h"

#include "sim_database.h"
#include "sim_time.h"

namespace {

// A kind's limit column in plans and its refusal text, where %1 takes the limit.
struct KindInfo
{
    const char* column;
    const char* label;
};

KindInfo info(PlanLimits::Kind kind)
{
    switch (kind) {
    case PlanLimits::Kind::SmsPerDay:
        return {"sms_limit", "Daily SMS limit reached for your plan (%1 per day)"};
    case PlanLimits::Kind::EmailsPerDay:
        return {"email_limit", "Daily email limit reached for your plan (%1 per day)"};
    case PlanLimits::Kind::Campaigns:
        return {"campaign_limit", "Campaign limit reached for your plan (%1)"};
    case PlanLimits::Kind::Devices:
        return {"device_limit", "Device limit reached for your plan (%1)"};
    case PlanLimits::Kind::ShortUrls:
        return {"short_url_limit", "Short URL limit reached for your plan (%1)"};
    }
    // Only reached for a value outside the enum; the refusal text is then empty.
    return {"sms_limit", ""};
}

} // namespace

PlanLimits::PlanLimits(SimDatabase& db) : m_db(db) {}

qint64 PlanLimits::used(qint64 userId, Kind kind) const
{
    // A LIKE pattern that matches timestamps starting with today's date prefix.
    const QString today = SimTime::todayPrefix() + QLatin1Char('%');
    switch (kind) {
    // Only outgoing messages (type 'sent') count against the SMS limit.
    case Kind::SmsPerDay:
        return m_db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM messages WHERE user_id = ? AND type = 'sent'"
                                   " AND created_at LIKE ?"),
                    {userId, today})
            .toLongLong();
    case Kind::EmailsPerDay:
        return m_db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM sent_emails WHERE user_id = ? AND sent_at LIKE ?"),
                    {userId, today})
            .toLongLong();
    case Kind::Campaigns:
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM campaigns WHERE user_id = ?"), {userId})
            .toLongLong();
    case Kind::Devices:
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM devices WHERE user_id = ?"), {userId})
            .toLongLong();
    case Kind::ShortUrls:
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM short_urls WHERE user_id = ?"), {userId})
            .toLongLong();
    }
    return 0;
}

std::optional<QString> PlanLimits::check(const QVariantMap& user, Kind kind, qint64 adding) const
{
    // Super administrators bypass every limit.
    if (user.value(QStringLiteral("user_type")).toString() == QLatin1String("super_admin"))
        return std::nullopt;
    const bool premium = user.value(QStringLiteral("is_premium")).toLongLong() != 0;
    const QString planType =
        premium ? user.value(QStringLiteral("plan_type")).toString() : QStringLiteral("free");
    const KindInfo ki = info(kind);
    // The column name comes from the fixed table above, never from a request.
    const QVariant limit = m_db.scalar(
        QStringLiteral("SELECT %1 FROM plans WHERE plan_type = ?").arg(QLatin1String(ki.column)), {planType});
    // A missing plan row, a NULL column or a negative value such as -1 all mean no limit.
    if (!limit.isValid() || limit.isNull() || limit.toLongLong() < 0)
        return std::nullopt;
    const qint64 max = limit.toLongLong();
    // With a limit of 100 and 99 used, adding 1 gives 100 and is allowed; adding 2 gives 101 and
    // the refusal "Daily SMS limit reached for your plan (100 per day)".
    if (used(user.value(QStringLiteral("id")).toLongLong(), kind) + adding > max)
        return QString::fromLatin1(ki.label).arg(max);
    return std::nullopt;
}
