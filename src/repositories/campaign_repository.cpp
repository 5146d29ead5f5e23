#include "repositories/campaign_repository.h"

#include "core/apis.h"
#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "repositories/service_client.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
QJsonArray idArray(const QList<qint64>& ids)
{
    QJsonArray array;
    for (const qint64 id : ids)
        array.append(id);
    return array;
}

// Bodies are built outside the coroutines: GCC 12 rejects braced lists inside a co_await expression.
QJsonObject campaignBody(const QString& name, const std::optional<QList<qint64>>& clientIds)
{
    QJsonObject body{{QStringLiteral("name"), name}};
    if (clientIds)
        body.insert(QStringLiteral("client_ids"), idArray(*clientIds));
    return body;
}

QJsonObject emailBody(const QString& subject, const QString& body)
{
    return QJsonObject{{QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}};
}

QJsonObject assignBody(qint64 clientId)
{
    return QJsonObject{{QStringLiteral("client_id"), clientId}};
}
} // namespace

QCoro::Task<QList<Campaign>> CampaignRepository::getCampaigns()
{
    const QJsonValue payload = co_await m_service.get(QStringLiteral("campaigns"));
    co_return Campaign::listFromJson(JsonReader::requireArray(payload));
}

QCoro::Task<Campaign> CampaignRepository::getCampaign(qint64 id)
{
    const QJsonValue payload = co_await m_service.get(Apis::campaign(id));
    co_return Campaign::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<Campaign> CampaignRepository::createCampaign(QString name, std::optional<QList<qint64>> clientIds)
{
    const QJsonObject body = campaignBody(name, clientIds);
    const QJsonValue payload = co_await m_service.post(QStringLiteral("campaigns"), body);
    co_return Campaign::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<Campaign> CampaignRepository::updateCampaign(qint64 id, QString name, QList<qint64> clientIds)
{
    const QJsonObject body = campaignBody(name, clientIds);
    const QJsonValue payload = co_await m_service.put(Apis::campaign(id), body);
    co_return Campaign::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<> CampaignRepository::deleteCampaign(qint64 id)
{
    co_await m_service.deleteRequest(Apis::campaign(id));
}

QCoro::Task<> CampaignRepository::assignClientToCampaign(qint64 campaignId, qint64 clientId)
{
    const QJsonObject body = assignBody(clientId);
    const QString path = Apis::campaign(campaignId) + QStringLiteral("/assign-client");
    co_await m_service.post(path, body);
}

QCoro::Task<> CampaignRepository::sendCampaignEmail(qint64 campaignId, QString subject, QString body)
{
    const QJsonObject request = emailBody(subject, body);
    const QString path = Apis::campaign(campaignId) + QStringLiteral("/send-email");
    co_await m_service.post(path, request);
}

QCoro::Task<QList<Client>> CampaignRepository::getClientsForDropdown()
{
    const QJsonValue payload = co_await m_service.get(QStringLiteral("campaign-clients"));
    co_return Client::listFromJson(JsonReader::requireArray(payload));
}
