#include "repositories/gateway_repository.h"

#include "core/apis.h"
#include "core/event_bus.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "core/json_records.h"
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
    try {
        co_return StandardResponse::readNow(status, body, eventBus.data());
    } catch (const HttpException& error) {
        throw SendRefusal(status, error.message());
    }
}

} // namespace

QCoro::Task<QList<DeviceModel>> GatewayRepository::getDevices() const
{
    // The raw body, whatever the status: an error answer (a 401 included) fails as a type error below and
    // signs nobody out (ResponseRules::rawBody).
    const QueryParameters noQuery;
    const ResponseRules rules = ResponseRules::rawBody().withMaxBytes(ResponseRules::kListBytes);
    const QJsonValue decoded = co_await m_service->get(u"v1/gateway/devices"_s, noQuery, rules);
    co_return JsonRecords::listFromArray<DeviceModel>(JsonReader::requireArray(decoded, u"devices"_s),
                                                      u"devices"_s);
}

QCoro::Task<DeviceModel> GatewayRepository::registerDevice(QString name) const
{
    const JsonBody body = JsonBody::object({{u"name"_s, name}});
    const QJsonValue payload = co_await m_service->post(u"v1/gateway/devices/register"_s, body);
    co_return DeviceModel::fromJson(
        JsonReader::requiredObject(JsonReader::requireObject(payload, u"data"_s), "device"_L1));
}

QCoro::Task<> GatewayRepository::updateDeviceStatus(qint64 deviceId, bool isActive) const
{
    const JsonBody body = JsonBody::object({{u"isActive"_s, isActive}});
    co_await m_service->patch(Apis::gatewayDeviceStatus(deviceId), body);
}

QCoro::Task<> GatewayRepository::deleteDevice(qint64 deviceId) const
{
    co_await m_service->deleteRequest(Apis::gatewayDevice(deviceId));
}

QCoro::Task<QList<DeviceMessage>> GatewayRepository::getDeviceMessages(qint64 deviceId, int page) const
{
    QueryParameters query;
    query.append({u"page"_s, QString::number(page)});
    query.append({u"per_page"_s, QString::number(kMessagesPerPage)});
    // The raw body, as for the device list; one page.
    const QJsonValue decoded =
        co_await m_service->get(Apis::gatewayDeviceMessages(deviceId), query, ResponseRules::rawBody());
    const QJsonObject object = JsonReader::requireObject(decoded, u"messages"_s);
    // "data" holds the page's messages; null or missing means none. Every element is read before any is
    // returned, so one bad element fails the whole page.
    const QJsonValue data = object.value("data"_L1);
    if (data.isNull() || data.isUndefined())
        co_return QList<DeviceMessage>{};
    co_return DeviceMessage::listFromJson(JsonReader::requireArray(data, u"data"_s), u"data"_s);
}

QCoro::Task<QList<SmsModel>> GatewayRepository::getSmsHistory(qint64 deviceId, int page) const
{
    QueryParameters query;
    query.append({u"page"_s, QString::number(page)});
    query.append({u"per_page"_s, QString::number(kMessagesPerPage)});
    const QJsonValue decoded =
        co_await m_service->get(Apis::gatewayDeviceMessages(deviceId), query, ResponseRules::rawBody());
    const QJsonObject object = JsonReader::requireObject(decoded, u"messages"_s);
    co_return JsonRecords::listFromArray<SmsModel>(
        JsonReader::requireArray(object.value("data"_L1), u"data"_s), u"data"_s);
}

QCoro::Task<> GatewayRepository::sendSms(qint64 deviceId, QString message, QStringList recipients) const
{
    const JsonBody body =
        JsonBody::object({{u"recipients"_s, JsonBody::array(recipients)}, {u"message"_s, message}});
    co_await m_service->post(Apis::gatewaySendSms(deviceId), body);
}

QCoro::Task<> GatewayRepository::sendSmsForJob(qint64 deviceId, QString message, QStringList recipients) const
{
    const JsonBody body =
        JsonBody::object({{u"recipients"_s, JsonBody::array(recipients)}, {u"message"_s, message}});
    ResponseRules rules = ResponseRules::standard();
    rules.read = &readKeepingStatus;
    rules.transportFailures = ResponseRules::TransportFailures::AsTheirOwnError;
    co_await m_service->send("POST", Apis::gatewaySendSms(deviceId), body, rules);
}
