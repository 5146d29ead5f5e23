/*
 * Wraps the campaign endpoints of the service. Each method builds its JSON body outside the
 * coroutine, sends it through ServiceClient and reads the answer into Campaign or Client records.
 * Reads that can return every campaign, every member or every client use wholeList, which raises
 * the byte cap to kListBytes. The client list for the dropdown is read from the raw body by
 * ListAnswer, with clientsOf as its fallback reader.
 */
#include "repositories/campaign_repository.h"

#include "core/apis.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "repositories/list_answer.h"
#include "repositories/service_client.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Every campaign, every client, or one campaign with all its members: answers of a list's size.
ResponseRules wholeList()
{
    return ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
}

// Bodies are built outside the coroutines: GCC 12 rejects braced lists inside a co_await expression.
JsonBody campaignBody(const QString& name, const std::optional<QList<qint64>>& clientIds)
{
    JsonBody body = JsonBody::object({{QStringLiteral("name"), name}});
    // Only an engaged optional adds "client_ids". updateCampaign passes a plain QList, which
    // converts to an engaged one, so its body always carries the key, even as an empty array.
    if (clientIds)
        body.insert(QStringLiteral("client_ids"), JsonBody::array(*clientIds));
    return body;
}

JsonBody emailBody(const QString& subject, const QString& body)
{
    return JsonBody::object({{QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}});
}

JsonBody assignBody(qint64 clientId)
{
    return JsonBody::object({{QStringLiteral("client_id"), clientId}});
}
// The general way of reading the campaigns' client list, for answers the direct path leaves to it.
QList<Client> clientsOf(const QJsonValue& payload)
{
    // Fails unless the payload is an array; the elements are then read by Client::listFromJson.
    return Client::listFromJson(JsonReader::requireArray(payload));
}
} // namespace

QCoro::Task<QList<Campaign>> CampaignRepository::getCampaigns()
{
    const QueryParameters noQuery;
    const ResponseRules rules = wholeList();
    const QJsonValue payload = co_await m_service.get(QStringLiteral("campaigns"), noQuery, rules);
    co_return Campaign::listFromJson(JsonReader::requireArray(payload));
}

QCoro::Task<Campaign> CampaignRepository::getCampaign(qint64 id)
{
    // One campaign, but with every member.
    const QueryParameters noQuery;
    const ResponseRules rules = wholeList();
    const QJsonValue payload = co_await m_service.get(Apis::campaign(id), noQuery, rules);
    co_return Campaign::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<Campaign> CampaignRepository::createCampaign(QString name, std::optional<QList<qint64>> clientIds)
{
    const JsonBody body = campaignBody(name, clientIds);
    const QJsonValue payload = co_await m_service.post(QStringLiteral("campaigns"), body);
    co_return Campaign::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<Campaign> CampaignRepository::updateCampaign(qint64 id, QString name, QList<qint64> clientIds)
{
    const JsonBody body = campaignBody(name, clientIds);
    const QJsonValue payload = co_await m_service.put(Apis::campaign(id), body);
    co_return Campaign::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<> CampaignRepository::deleteCampaign(qint64 id)
{
    co_await m_service.deleteRequest(Apis::campaign(id));
}

QCoro::Task<> CampaignRepository::assignClientToCampaign(qint64 campaignId, qint64 clientId)
{
    const JsonBody body = assignBody(clientId);
    // The campaign's own path with the action appended, e.g. Apis::campaign(7) followed by
    // "/assign-client"; sendCampaignEmail builds its path the same way.
    const QString path = Apis::campaign(campaignId) + QStringLiteral("/assign-client");
    co_await m_service.post(path, body);
}

QCoro::Task<> CampaignRepository::sendCampaignEmail(qint64 campaignId, QString subject, QString body)
{
    const JsonBody request = emailBody(subject, body);
    const QString path = Apis::campaign(campaignId) + QStringLiteral("/send-email");
    co_await m_service.post(path, request);
}

QCoro::Task<QList<Client>> CampaignRepository::getClientsForDropdown()
{
    const QueryParameters noQuery;
    const ResponseRules rules = wholeList();
    // Taken before the await, so nothing after resumption reaches the repository's members if the
    // repository has been destroyed in the meantime.
    EventBus* const eventBus = &m_service.eventBus(); // the repository may go first
    // getBody returns the undecoded body, so the list is parsed by ListAnswer rather than here.
    QByteArray body = co_await m_service.getBody(QStringLiteral("campaign-clients"), noQuery, rules);
    co_return co_await ListAnswer::read<Client>(std::move(body), eventBus, &clientsOf);
}
