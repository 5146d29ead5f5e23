/*
 * Serves the plans table over HTTP. Signed-in users can list all plans. Administrators can update
 * one plan, which rewrites its price and all five limit columns at once and then returns the
 * stored row.
 */
#include "plan_routes.h"

#include "json_responses.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"
#include "validator.h"

#include <QJsonArray>
#include <limits>

PlanRoutes::PlanRoutes(SimServices& services) : m_services(services) {}

void PlanRoutes::registerOn(SimRouter& router)
{
    router.add("GET", QStringLiteral("/api/plans"), SimRouter::Access::User,
               [this](SimRequest& request) { return list(request); });
    router.add("PUT", QStringLiteral("/api/plans/{id}"), SimRouter::Access::Admin,
               [this](SimRequest& request) { return update(request); });
}

SimResponse PlanRoutes::list(SimRequest&)
{
    QJsonArray plans;
    for (const QVariantMap& row : m_services.db.select(QStringLiteral("SELECT * FROM plans ORDER BY id")))
        plans.append(RecordJson::plan(row));
    return JsonResponses::ok(plans);
}

SimResponse PlanRoutes::update(SimRequest& request)
{
    const qint64 id = request.idParam();
    // The plan is looked up before the body is read, so an unknown id answers "not found" even
    // when the body is bad.
    if (!m_services.db.selectOne(QStringLiteral("SELECT id FROM plans WHERE id = ?"), {id}))
        return JsonResponses::notFound(QStringLiteral("Plan not found."));
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    // Each limit must fit a signed 32-bit integer, and -1 (unlimited) is the smallest value
    // accepted.
    constexpr qint64 kMax = std::numeric_limits<qint32>::max();
    // All six fields are validated before failed() is checked, so every field is examined in one
    // pass; price only has a lower bound of 0.
    const auto price = v.requiredNumber(QStringLiteral("price"), 0.0);
    const auto sms = v.requiredInteger(QStringLiteral("sms_limit"), -1, kMax);
    const auto email = v.requiredInteger(QStringLiteral("email_limit"), -1, kMax);
    const auto campaigns = v.requiredInteger(QStringLiteral("campaign_limit"), -1, kMax);
    const auto devices = v.requiredInteger(QStringLiteral("device_limit"), -1, kMax);
    const auto shortUrls = v.requiredInteger(QStringLiteral("short_url_limit"), -1, kMax);
    if (v.failed())
        return v.response();
    m_services.db.exec(
        QStringLiteral("UPDATE plans SET price = ?, sms_limit = ?, email_limit = ?, campaign_limit = ?,"
                       " device_limit = ?, short_url_limit = ?, updated_at = ? WHERE id = ?"),
        {*price, *sms, *email, *campaigns, *devices, *shortUrls, SimTime::nowIso(), id});
    // The row is read back so the answer shows what was actually stored; if it has vanished since,
    // the update is reported as a store failure.
    const auto row = m_services.db.selectOne(QStringLiteral("SELECT * FROM plans WHERE id = ?"), {id});
    if (!row)
        return JsonResponses::storeFailed();
    return JsonResponses::ok(RecordJson::plan(*row), QStringLiteral("Plan updated successfully"));
}
