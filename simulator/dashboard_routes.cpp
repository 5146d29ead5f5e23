/*
 * Builds the dashboard figures from COUNT queries on the shared database, and the base figures are
 * all limited to the caller's user_id. An administrator's answer adds service-wide counts. It also
 * reuses the caller's own device, template, campaign and message counts under "my_*" names instead
 * of querying them again.
 */
#include "dashboard_routes.h"

#include "json_responses.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"

DashboardRoutes::DashboardRoutes(SimServices& services) : m_services(services) {}

void DashboardRoutes::registerOn(SimRouter& router)
{
    router.add("GET", QStringLiteral("/api/dashboard"), SimRouter::Access::User,
               [this](SimRequest& request) { return dashboard(request); });
}

qint64 DashboardRoutes::count(const QString& sql, const QVariantList& args) const
{
    // Any single-value query can be passed; a null result reads as 0.
    return m_services.db.scalar(sql, args).toLongLong();
}

SimResponse DashboardRoutes::dashboard(SimRequest& request)
{
    const qint64 me = request.userId;
    // created_at and sent_at are matched as text, so "today" is a LIKE pattern: today's prefix
    // followed by "%" matches every value that starts with it.
    const QString today = SimTime::todayPrefix() + QLatin1Char('%');
    const qint64 devices = count(QStringLiteral("SELECT COUNT(*) FROM devices WHERE user_id = ?"), {me});
    const qint64 templates = count(QStringLiteral("SELECT COUNT(*) FROM templates WHERE user_id = ?"), {me});
    const qint64 campaigns = count(QStringLiteral("SELECT COUNT(*) FROM campaigns WHERE user_id = ?"), {me});
    // Only messages of type 'sent' are counted; rows of any other type are left out.
    const qint64 messages =
        count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE user_id = ? AND type = 'sent'"), {me});
    const qint64 messagesToday =
        count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE user_id = ? AND type = 'sent'"
                             " AND created_at LIKE ?"),
              {me, today});
    QJsonObject stats{
        {QStringLiteral("total_clients"),
         count(QStringLiteral("SELECT COUNT(*) FROM clients WHERE user_id = ?"), {me})},
        {QStringLiteral("total_campaigns"), campaigns},
        {QStringLiteral("total_devices"), devices},
        {QStringLiteral("total_templates"), templates},
        {QStringLiteral("total_messages"), messages},
        {QStringLiteral("messages_today"), messagesToday},
        {QStringLiteral("total_emails"),
         count(QStringLiteral("SELECT COUNT(*) FROM sent_emails WHERE user_id = ?"), {me})},
        {QStringLiteral("emails_today"),
         count(QStringLiteral("SELECT COUNT(*) FROM sent_emails WHERE user_id = ?"
                              " AND sent_at LIKE ?"),
               {me, today})},
    };
    if (request.isAdmin()) {
        stats.insert(QStringLiteral("my_devices"), devices);
        stats.insert(QStringLiteral("my_templates"), templates);
        stats.insert(QStringLiteral("my_campaigns"), campaigns);
        stats.insert(QStringLiteral("my_total_messages"), messages);
        stats.insert(QStringLiteral("my_messages_today"), messagesToday);
        // Customers are all users that are not super_admin. Pending ones are also unverified and
        // not suspended, so a suspended unverified account counts as a customer but not as
        // pending.
        stats.insert(QStringLiteral("total_customers"),
                     count(QStringLiteral("SELECT COUNT(*) FROM users WHERE user_type <> 'super_admin'")));
        stats.insert(QStringLiteral("pending_customers"),
                     count(QStringLiteral("SELECT COUNT(*) FROM users WHERE user_type <> 'super_admin'"
                                          " AND is_verified = 0 AND is_suspended = 0")));
        // The all_* figures have no user filter and cover every account, the administrator's
        // included.
        stats.insert(QStringLiteral("all_devices"), count(QStringLiteral("SELECT COUNT(*) FROM devices")));
        stats.insert(QStringLiteral("all_messages"),
                     count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE type = 'sent'")));
        stats.insert(
            QStringLiteral("all_messages_today"),
            count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE type = 'sent' AND created_at LIKE ?"),
                  {today}));
    }
    return JsonResponses::ok(stats);
}
