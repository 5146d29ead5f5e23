#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <optional>

struct SimServices;
class SimRouter;

// The administrator's view of the service's customers (every account that is not an
// administrator): list, approve, suspend (which also signs the account out),
// reactivate, e-mail sending configuration, and an e-mail to the customer.
class UserRoutes
{
public:
    explicit UserRoutes(SimServices& services);
    void registerOn(SimRouter& router);

private:
    SimResponse list(SimRequest& request);
    SimResponse verify(SimRequest& request);
    SimResponse suspend(SimRequest& request);
    SimResponse reactivate(SimRequest& request);
    SimResponse awsConfig(SimRequest& request);
    SimResponse sendEmail(SimRequest& request);
    std::optional<QVariantMap> customer(const SimRequest& request) const;
    SimResponse setFlags(SimRequest& request, int verified, int suspended, const QString& message);

    SimServices& m_services;
};
