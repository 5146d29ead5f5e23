#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <optional>

struct SimServices;
class SimRouter;

// The caller's SMS gateway devices: list (raw array), register, enable or disable,
// delete, message log (raw paged object) and sending through a device.
class GatewayRoutes
{
public:
    explicit GatewayRoutes(SimServices& services);
    void registerOn(SimRouter& router);

    static constexpr int kMaxRecipients = 1000;

private:
    SimResponse list(SimRequest& request);
    SimResponse registerDevice(SimRequest& request);
    SimResponse setStatus(SimRequest& request);
    SimResponse remove(SimRequest& request);
    SimResponse messages(SimRequest& request);
    SimResponse sendSms(SimRequest& request);
    std::optional<QVariantMap> owned(const SimRequest& request) const;

    SimServices& m_services;
};
