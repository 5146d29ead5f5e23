#include "repositories/gateway_repository.h"

#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "repositories/apis.h"
#include "repositories/auth_repository.h"
#include "repositories/json_payload_decoder.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {
// The devices list and the message log come back unprocessed, as the body text in a JSON string.
QCoro::Task<QJsonValue> decodeRaw(QJsonValue raw)
{
    co_return co_await JsonPayloadDecoder::decode(raw.toString().toUtf8());
}
} // namespace

QCoro::Task<QList<DeviceModel>> GatewayRepository::getDevices() const
{
    const ApiProvider client = m_auth->apiProvider();
    const QJsonValue raw = co_await client.get(ApiProvider::getUri(u"v1/gateway/devices"_s), false);
    const QJsonValue decoded = co_await decodeRaw(raw);
    if (!decoded.isArray())
        throw JsonTypeError(u"devices"_s, u"array"_s, JsonReader::typeName(decoded.type()));
    co_return JsonReader::readList<DeviceModel>(decoded.toArray(), u"devices"_s);
}

QCoro::Task<DeviceModel> GatewayRepository::registerDevice(QString name) const
{
    QJsonObject body;
    body.insert(u"name"_s, name);
    const ApiProvider client = m_auth->apiProvider();
    const QJsonValue payload =
        co_await client.post(ApiProvider::getUri(u"v1/gateway/devices/register"_s), body);
    if (!payload.isObject())
        throw JsonTypeError(u"data"_s, u"object"_s, JsonReader::typeName(payload.type()));
    co_return DeviceModel::fromJson(JsonReader::requiredObject(payload.toObject(), "device"_L1));
}

QCoro::Task<> GatewayRepository::updateDeviceStatus(qint64 deviceId, bool isActive) const
{
    QJsonObject body;
    body.insert(u"isActive"_s, isActive);
    const ApiProvider client = m_auth->apiProvider();
    co_await client.patch(ApiProvider::getUri(Apis::gatewayDeviceStatus(deviceId)), body);
}

QCoro::Task<> GatewayRepository::deleteDevice(qint64 deviceId) const
{
    const ApiProvider client = m_auth->apiProvider();
    co_await client.deleteRequest(ApiProvider::getUri(Apis::gatewayDevice(deviceId)));
}

QCoro::Task<QList<DeviceMessage>> GatewayRepository::getDeviceMessages(qint64 deviceId, int page) const
{
    QueryParameters query;
    query.append({u"page"_s, QString::number(page)});
    query.append({u"per_page"_s, QString::number(kMessagesPerPage)});
    const ApiProvider client = m_auth->apiProvider();
    const QJsonValue raw =
        co_await client.get(ApiProvider::getUri(Apis::gatewayDeviceMessages(deviceId), query), false);
    const QJsonValue decoded = co_await decodeRaw(raw);
    if (!decoded.isObject())
        throw JsonTypeError(u"messages"_s, u"object"_s, JsonReader::typeName(decoded.type()));
    // "data" holds the page's messages; null or missing means none. Every element is read before any is
    // returned, so one bad element fails the whole page.
    const QJsonValue data = decoded.toObject().value("data"_L1);
    if (data.isNull() || data.isUndefined())
        co_return QList<DeviceMessage>{};
    if (!data.isArray())
        throw JsonTypeError(u"data"_s, u"array"_s, JsonReader::typeName(data.type()));
    co_return JsonReader::readList<DeviceMessage>(data.toArray(), u"data"_s);
}

QCoro::Task<> GatewayRepository::sendSms(qint64 deviceId, QString message, QStringList recipients) const
{
    QJsonObject body;
    body.insert(u"recipients"_s, QJsonArray::fromStringList(recipients));
    body.insert(u"message"_s, message);
    const ApiProvider client = m_auth->apiProvider();
    co_await client.post(ApiProvider::getUri(Apis::gatewaySendSms(deviceId)), body);
}
