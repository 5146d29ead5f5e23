#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <QJsonArray>

struct SimServices;
class SimDatabase;
class SimRouter;

// The caller's clients (contacts): list, create, update, delete, and e-mail one client.
class ClientRoutes
{
public:
    explicit ClientRoutes(SimServices& services);
    void registerOn(SimRouter& router);

    // Client records of one account, newest first, with their campaign count and names.
    // `extraCondition` is a fixed SQL fragment over the alias "c" with its own bound values.
    static QJsonArray clients(const SimDatabase& db, qint64 userId, const QString& extraCondition = {},
                              const QVariantList& extraArgs = {});

private:
    SimResponse list(SimRequest& request);
    SimResponse create(SimRequest& request);
    SimResponse update(SimRequest& request);
    SimResponse remove(SimRequest& request);
    SimResponse sendEmail(SimRequest& request);
    SimResponse one(qint64 userId, qint64 id) const;

    SimServices& m_services;
};
