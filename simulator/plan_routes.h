#pragma once

#include "sim_request.h"
#include "sim_response.h"

struct SimServices;
class SimRouter;

// The four subscription plans: any signed-in account may read them; only an
// administrator changes a plan's price and limits (-1 = unlimited).
class PlanRoutes
{
public:
    explicit PlanRoutes(SimServices& services);
    void registerOn(SimRouter& router);

private:
    SimResponse list(SimRequest& request);
    SimResponse update(SimRequest& request);

    SimServices& m_services;
};
