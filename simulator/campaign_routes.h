#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <QList>
#include <optional>

struct SimServices;
class SimRouter;
class Validator;

// The caller's campaigns (named groups of its clients): list, read with members,
// create, update, delete, add one client, e-mail all members, and the client list
// offered for membership. When an administrator creates a campaign, its "client_ids"
// name customer accounts (the administrator picks customers, not clients): each chosen
// customer joins as a client of the administrator's own list, so that later edits,
// which work on that client list, name client ids as everyone else's do.
class CampaignRoutes
{
public:
    explicit CampaignRoutes(SimServices& services);
    void registerOn(SimRouter& router);

private:
    SimResponse list(SimRequest& request);
    SimResponse show(SimRequest& request);
    SimResponse create(SimRequest& request);
    SimResponse update(SimRequest& request);
    SimResponse remove(SimRequest& request);
    SimResponse assignClient(SimRequest& request);
    SimResponse sendEmail(SimRequest& request);
    SimResponse dropdown(SimRequest& request);

    // The caller's client ids for the given "client_ids" (customer ids when
    // `customers`); records errors on `v`.
    QList<qint64> memberIds(const SimRequest& request, const QList<qint64>& given, bool customers,
                            Validator& v);
    qint64 clientForCustomer(qint64 adminId, qint64 customerId);
    void setMembers(qint64 campaignId, const QList<qint64>& clientIds);
    std::optional<QVariantMap> owned(const SimRequest& request) const;
    QJsonObject record(const QVariantMap& row, bool withClients) const;

    SimServices& m_services;
};
