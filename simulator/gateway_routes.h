#pragma once

#include "sim_request.h"
#include "sim_response.h"
#include "sms_rate_limiter.h"

#include <optional>

struct SimServices;
class SimRouter;

// The caller's SMS gateway devices: list (raw array), register, enable or disable,
// delete, message log (raw paged object) and sending through a device. With a rate limit
// (`smsPerMinute` > 0) a send that would take a device over it is answered 429.
class GatewayRoutes
{
public:
    explicit GatewayRoutes(SimServices& services, int smsPerMinute = 0);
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
    SmsRateLimiter m_rate;
};
