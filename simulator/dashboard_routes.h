#pragma once

#include "sim_request.h"
#include "sim_response.h"

struct SimServices;
class SimRouter;

// GET "dashboard": the caller's usage counters; an administrator also gets the
// service-wide figures ("my_*", customers, "all_*").
class DashboardRoutes
{
public:
    explicit DashboardRoutes(SimServices& services);
    void registerOn(SimRouter& router);

private:
    SimResponse dashboard(SimRequest& request);
    qint64 count(const QString& sql, const QVariantList& args = {}) const;

    SimServices& m_services;
};
