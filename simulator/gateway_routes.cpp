/*
 * Serves the gateway-device routes of the caller's account: list, register, enable or disable,
 * delete, page through a device's messages and send SMS through one. setStatus, messages and
 * sendSms first call owned() to confirm that the {id} belongs to the caller. Sending then passes
 * the device's active flag, the plan's daily SMS limit and the per-device rate in m_rate before
 * the gateway simulator queues the messages.
 */
#include "gateway_routes.h"

#include "gateway_simulator.h"
#include "json_responses.h"
#include "plan_limits.h"
#include "random_text.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"
#include "validator.h"

#include <QJsonArray>

namespace {

const QString kNotFound = QStringLiteral("Device not found.");

// Reads a query value as a positive int: a missing, non-numeric, zero or negative value gives the
// fallback, and larger values are capped, e.g. per_page=500 becomes 100 and per_page=0 becomes 20.
int positiveQuery(const SimRequest& request, const QString& key, int fallback, int max)
{
    bool ok = false;
    const int value = request.queryValue(key).toInt(&ok);
    if (!ok || value < 1)
        return fallback;
    return qMin(value, max);
}

} // namespace

// m_rate is one limiter built from smsPerMinute for the whole route object, and sendSms consults
// it per device id.
GatewayRoutes::GatewayRoutes(SimServices& services, int smsPerMinute)
    : m_services(services), m_rate(smsPerMinute)
{
}

void GatewayRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    auto bind = [this](SimResponse (GatewayRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("GET", QStringLiteral("/api/v1/gateway/devices"), A::User, bind(&GatewayRoutes::list));
    router.add("POST", QStringLiteral("/api/v1/gateway/devices/register"), A::User,
               bind(&GatewayRoutes::registerDevice));
    router.add("DELETE", QStringLiteral("/api/v1/gateway/devices/{id}"), A::User,
               bind(&GatewayRoutes::remove));
    router.add("PATCH", QStringLiteral("/api/v1/gateway/devices/{id}/status"), A::User,
               bind(&GatewayRoutes::setStatus));
    router.add("GET", QStringLiteral("/api/v1/gateway/devices/{id}/messages"), A::User,
               bind(&GatewayRoutes::messages));
    router.add("POST", QStringLiteral("/api/v1/gateway/devices/{id}/send-sms"), A::User,
               bind(&GatewayRoutes::sendSms));
}

std::optional<QVariantMap> GatewayRoutes::owned(const SimRequest& request) const
{
    // Both id and user_id must match, so another account's device is reported as not found.
    return m_services.db.selectOne(QStringLiteral("SELECT * FROM devices WHERE id = ? AND user_id = ?"),
                                   {request.idParam(), request.userId});
}

SimResponse GatewayRoutes::list(SimRequest& request)
{
    QJsonArray devices;
    for (const QVariantMap& row : m_services.db.select(
             QStringLiteral("SELECT * FROM devices WHERE user_id = ? ORDER BY id"), {request.userId}))
        devices.append(RecordJson::device(row));
    return JsonResponses::raw(devices);
}

SimResponse GatewayRoutes::registerDevice(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString name = v.requiredString(QStringLiteral("name"), 100);
    if (v.failed())
        return v.response();
    // The device limit is checked only after the name is valid; the new device gets a random
    // "gw_"-prefixed API key and starts active.
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::Devices))
        return JsonResponses::refusal(*limit);
    const QString now = SimTime::nowIso();
    const qint64 id = m_services.db.insert(
        QStringLiteral("INSERT INTO devices (user_id, name, api_key, is_active, created_at, updated_at)"
                       " VALUES (?,?,?,1,?,?)"),
        {request.userId, name, QStringLiteral("gw_") + RandomText::hex(20), now, now});
    // The row is read back so that the answer shows the stored values; a missing row counts as a
    // failed write.
    const auto row = m_services.db.selectOne(QStringLiteral("SELECT * FROM devices WHERE id = ?"), {id});
    if (!row)
        return JsonResponses::storeFailed();
    return JsonResponses::ok(QJsonObject{{QStringLiteral("device"), RecordJson::device(*row)}},
                             QStringLiteral("Device registered successfully"));
}

SimResponse GatewayRoutes::setStatus(SimRequest& request)
{
    if (!owned(request))
        return JsonResponses::notFound(kNotFound);
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const auto active = v.requiredBoolean(QStringLiteral("isActive"));
    if (v.failed())
        return v.response();
    // The update has no user_id condition because owned() has just confirmed the device; the row
    // is then read again for the answer.
    m_services.db.exec(QStringLiteral("UPDATE devices SET is_active = ?, updated_at = ? WHERE id = ?"),
                       {*active ? 1 : 0, SimTime::nowIso(), request.idParam()});
    const auto row = owned(request);
    if (!row)
        return JsonResponses::storeFailed();
    return JsonResponses::ok(QJsonObject{{QStringLiteral("device"), RecordJson::device(*row)}},
                             *active ? QStringLiteral("Device enabled") : QStringLiteral("Device disabled"));
}

SimResponse GatewayRoutes::remove(SimRequest& request)
{
    const int removed = m_services.db.exec(QStringLiteral("DELETE FROM devices WHERE id = ? AND user_id = ?"),
                                           {request.idParam(), request.userId});
    if (removed <= 0)
        return JsonResponses::notFound(kNotFound);
    return JsonResponses::okMessage(QStringLiteral("Device deleted successfully"));
}

SimResponse GatewayRoutes::messages(SimRequest& request)
{
    if (!owned(request))
        return JsonResponses::notFound(kNotFound);
    const int perPage = positiveQuery(request, QStringLiteral("per_page"), 20, 100);
    const int page = positiveQuery(request, QStringLiteral("page"), 1, 1000000);
    const qint64 deviceId = request.idParam();
    // The total is counted apart from the page query so that last_page can be reported.
    const qint64 total =
        m_services.db.scalar(QStringLiteral("SELECT COUNT(*) FROM messages WHERE device_id = ?"), {deviceId})
            .toLongLong();
    QJsonArray data;
    // Newest messages come first; page 3 at 20 per page skips 40 rows.
    for (const QVariantMap& row :
         m_services.db.select(QStringLiteral("SELECT * FROM messages WHERE device_id = ?"
                                             " ORDER BY id DESC LIMIT ? OFFSET ?"),
                              {deviceId, perPage, qint64(page - 1) * perPage}))
        data.append(RecordJson::message(row));
    // last_page is the ceiling of total/perPage, and at least 1: 45 messages at 20 per page give
    // (45 + 19) / 20 = 3, and 0 messages still give 1.
    return JsonResponses::raw(QJsonObject{
        {QStringLiteral("data"), data},
        {QStringLiteral("current_page"), page},
        {QStringLiteral("per_page"), perPage},
        {QStringLiteral("last_page"), qMax<qint64>(1, (total + perPage - 1) / perPage)},
        {QStringLiteral("total"), total},
    });
}

SimResponse GatewayRoutes::sendSms(SimRequest& request)
{
    const auto device = owned(request);
    if (!device)
        return JsonResponses::notFound(kNotFound);
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QStringList recipients = v.stringArray(QStringLiteral("recipients"), true, kMaxRecipients);
    const QString message = v.requiredString(QStringLiteral("message"), 1600);
    if (v.failed())
        return v.response();
    // The device's state is checked only after the body is valid, so a disabled device with a bad
    // body still reports the field errors.
    if (device->value(QStringLiteral("is_active")).toLongLong() == 0)
        return JsonResponses::refusal(QStringLiteral("This device is disabled. Enable it to send messages."));
    // The number of recipients is passed as the amount to check against the daily SMS limit.
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::SmsPerDay, recipients.size()))
        return JsonResponses::refusal(*limit);
    // The per-device rate is consulted last, with the number of recipients. When it refuses, the
    // 429 carries a Retry-After header with the seconds the limiter reports for this device.
    if (!m_rate.admit(request.idParam(), int(recipients.size()))) {
        SimResponse response = JsonResponses::message(
            429, QStringLiteral("Too many messages for this device. Try again in a minute."));
        response.headers.append(
            {"Retry-After", QByteArray::number(m_rate.retryAfterSeconds(request.idParam()))});
        return response;
    }
    // ids holds the stored message ids returned by the gateway, and its size is the "queued"
    // count.
    const QList<qint64> ids =
        m_services.gateway.queue(request.userId, request.idParam(), recipients, message);
    QJsonArray idArray;
    for (qint64 id : ids)
        idArray.append(id);
    // The text agrees in number: 1 gives "SMS queued for 1 recipient" and 3 gives "SMS queued for
    // 3 recipients".
    return JsonResponses::ok(
        QJsonObject{{QStringLiteral("queued"), qint64(ids.size())}, {QStringLiteral("message_ids"), idArray}},
        QStringLiteral("SMS queued for %1 recipient%2").arg(ids.size()).arg(ids.size() == 1 ? "" : "s"));
}
