#pragma once

#include "models/campaign.h"
#include "models/client.h"

#include <QList>
#include <QString>
#include <qcorotask.h>

#include <optional>

class ServiceClient;

// Service operations of this feature; every request goes through the session's service client.
class CampaignRepository
{
public:
    explicit CampaignRepository(ServiceClient& service) : m_service(service) {}

    // Every campaign of the business, in the service's order (members not included).
    QCoro::Task<QList<Campaign>> getCampaigns();
    // One campaign with its members.
    QCoro::Task<Campaign> getCampaign(qint64 id);
    // "client_ids" is sent only when clientIds is given (an empty list is sent as an empty array).
    QCoro::Task<Campaign> createCampaign(QString name, std::optional<QList<qint64>> clientIds = std::nullopt);
    // Replaces the name and the members; "client_ids" is always sent.
    QCoro::Task<Campaign> updateCampaign(qint64 id, QString name, QList<qint64> clientIds);
    QCoro::Task<> deleteCampaign(qint64 id);
    QCoro::Task<> assignClientToCampaign(qint64 campaignId, qint64 clientId);
    // One e-mail to every member; the service fans it out.
    QCoro::Task<> sendCampaignEmail(qint64 campaignId, QString subject, QString body);
    // The clients offered for membership.
    QCoro::Task<QList<Client>> getClientsForDropdown();

private:
    ServiceClient& m_service;
};
