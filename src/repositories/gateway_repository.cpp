/*
 * Wraps the SMS gateway endpoints: device registration, status and removal, message pages, and
 * sending. The device and message lists request the raw body whatever the status and parse it with
 * ListAnswer::readPlain and the readers defined here, so an error answer fails as a type error.
 * sendSmsForJob swaps the reading step for readKeepingStatus, which turns a refused answer into a
 * SendRefusal carrying the HTTP status. The repository reaches the service through the m_service
 * pointer.
 */
#include "repositories/gateway_repository.h"

#include "core/apis.h"
#include "core/event_bus.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "core/json_records.h"
#include "repositories/list_answer.h"
#include "repositories/record_answer.h"
#include "repositories/send_refusal.h"
#include "repositories/service_client.h"
#include "repositories/standard_response.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// The standard reading, with the status of a failed answer kept in the error.
QCoro::Task<QJsonValue> readKeepingStatus(int status, QByteArray body, QPointer<EventBus> eventBus,
                                          ResponseRules)
{
    // The signature matches what ResponseRules::read takes; a bus that is gone gives readNow a
    // null pointer.
    try {
        co_return StandardResponse::readNow(status, body, eventBus.data());
    } catch (const HttpException& error) {
        // Only HttpException is converted: it becomes a SendRefusal that keeps the status, while
        // any other exception passes through unchanged.
        throw SendRefusal(status, error.message());
    }
}

// The general ways of reading the answers, for those the direct path leaves to them.
QList<DeviceModel> devicesOf(const QJsonValue& decoded)
{
    // The decoded body itself must be an array, with no wrapping object.
    return JsonRecords::listFromArray<DeviceModel>(JsonReader::requireArray(decoded, u"devices"_s),
                                                   u"devices"_s);
}

DeviceModel registeredDeviceOf(const QJsonValue& payload)
{
    // The payload must be an object whose "device" member is itself an object; the device is read
    // from that member.
    return DeviceModel::fromJson(
        JsonReader::requiredObject(JsonReader::requireObject(payload, u"data"_s), "device"_L1));
}

QList<DeviceMessage> deviceMessagesOf(const QJsonValue& decoded)
{
    const QJsonObject object = JsonReader::requireObject(decoded, u"messages"_s);
    // "data" holds the page's messages; null or missing means none. Every element is read before any is
    // returned, so one bad element fails the whole page.
    const QJsonValue data = object.value("data"_L1);
    if (data.isNull() || data.isUndefined())
        return {};
    return DeviceMessage::listFromJson(JsonReader::requireArray(data, u"data"_s), u"data"_s);
}

QList<SmsModel> smsHistoryOf(const QJsonValue& decoded)
{
    const QJsonObject object = JsonReader::requireObject(decoded, u"messages"_s);
    // Unlike deviceMessagesOf, there is no empty-list shortcut for a null or missing "data"; the
    // value goes straight to requireArray.
    return JsonRecords::listFromArray<SmsModel>(JsonReader::requireArray(object.value("data"_L1), u"data"_s),
                                                u"data"_s);
}

QueryParameters messagePage(int page)
{
    QueryParameters query;
    query.append({u"page"_s, QString::number(page)});
    // The page size is fixed by kMessagesPerPage; e.g. page 2 sends page=2, with per_page set to
    // that constant.
    query.append({u"per_page"_s, QString::number(GatewayRepository::kMessagesPerPage)});
    return query;
}
} // namespace

QCoro::Task<QList<DeviceModel>> GatewayRepository::getDevices() const
{
    // The raw body, whatever the status: an error answer (a 401 included) fails as a type error below and
    // signs nobody out (ResponseRules::rawBody).
    const QueryParameters noQuery;
    // Raw-body rules with the list byte cap, since the answer carries every device.
    const ResponseRules rules = ResponseRules::rawBody().withMaxBytes(ResponseRules::kListBytes);
    QByteArray body = co_await m_service->getBody(u"v1/gateway/devices"_s, noQuery, rules);
    co_return co_await ListAnswer::readPlain<DeviceModel>(std::move(body), &devicesOf);
}

QCoro::Task<DeviceModel> GatewayRepository::registerDevice(QString name) const
{
    const JsonBody body = JsonBody::object({{u"name"_s, name}});
    const ResponseRules rules = ResponseRules::standard();
    // Taken before the await, so nothing after it reads the repository's members.
    EventBus* const eventBus = &m_service->eventBus(); // the repository may go first
    QByteArray answer = co_await m_service->sendBody("POST", u"v1/gateway/devices/register"_s, body, rules);
    // "device" is passed on to RecordAnswer, with registeredDeviceOf as the fallback reader.
    co_return co_await RecordAnswer::read<DeviceModel>(std::move(answer), eventBus, &registeredDeviceOf,
                                                       "device");
}

QCoro::Task<> GatewayRepository::updateDeviceStatus(qint64 deviceId, bool isActive) const
{
    // The key is camelCase, unlike the snake_case keys sent by the other repositories.
    const JsonBody body = JsonBody::object({{u"isActive"_s, isActive}});
    co_await m_service->patch(Apis::gatewayDeviceStatus(deviceId), body);
}

QCoro::Task<> GatewayRepository::deleteDevice(qint64 deviceId) const
{
    co_await m_service->deleteRequest(Apis::gatewayDevice(deviceId));
}

QCoro::Task<QList<DeviceMessage>> GatewayRepository::getDeviceMessages(qint64 deviceId, int page) const
{
    // The raw body, as for the device list; one page.
    const QueryParameters query = messagePage(page);
    const ResponseRules rules = ResponseRules::rawBody();
    QByteArray body = co_await m_service->getBody(Apis::gatewayDeviceMessages(deviceId), query, rules);
    // Raw-body rules without kListBytes, since only one page is fetched.
    co_return co_await ListAnswer::readPlain<DeviceMessage>(std::move(body), &deviceMessagesOf, "data");
}

QCoro::Task<QList<SmsModel>> GatewayRepository::getSmsHistory(qint64 deviceId, int page) const
{
    const QueryParameters query = messagePage(page);
    const ResponseRules rules = ResponseRules::rawBody();
    // Same endpoint and query as getDeviceMessages; only the record type and the reader differ,
    // and this reader needs "data" to be present.
    QByteArray body = co_await m_service->getBody(Apis::gatewayDeviceMessages(deviceId), query, rules);
    co_return co_await ListAnswer::readPlain<SmsModel>(std::move(body), &smsHistoryOf, "data");
}

QCoro::Task<> GatewayRepository::sendSms(qint64 deviceId, QString message, QStringList recipients) const
{
    const JsonBody body =
        JsonBody::object({{u"recipients"_s, JsonBody::array(recipients)}, {u"message"_s, message}});
    // A plain post: its failures follow the standard reading, unlike those of sendSmsForJob.
    co_await m_service->post(Apis::gatewaySendSms(deviceId), body);
}

QCoro::Task<> GatewayRepository::sendSmsForJob(qint64 deviceId, QString message, QStringList recipients) const
{
    const JsonBody body =
        JsonBody::object({{u"recipients"_s, JsonBody::array(recipients)}, {u"message"_s, message}});
    ResponseRules rules = ResponseRules::standard();
    // Swaps in readKeepingStatus, so a refused answer throws a SendRefusal with its status rather
    // than the standard error.
    rules.read = &readKeepingStatus;
    // Transport failures are reported as their own error rather than through the reading step.
    rules.transportFailures = ResponseRules::TransportFailures::AsTheirOwnError;
    co_await m_service->send("POST", Apis::gatewaySendSms(deviceId), body, rules);
}
