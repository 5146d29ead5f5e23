#pragma once

#include "sim_request.h"
#include "sim_response.h"

struct SimServices;
class SimRouter;

// Test control, answered only to loopback clients that address a loopback Host and send
// "Content-Type: application/json" on every request, GET included (see ControlGuard):
//   POST /__control/fault    {"path", "method"?, "kind", "delay_ms"?, "times"?}  (see FaultInjector)
//   POST /__control/reset    clears every fault
//   POST /__control/accounts {"email", "password", "name"?, "phone"?, "verified"? (true),
//                             "premium"? (false), "plan_type"?, "admin"? (false), "suspended"? (false),
//                             "webhook_token"? (false: none)}
//                            -> {"status": 1, "data": {"token", "user", "webhook_token"?}}
//   GET  /__control/otp?email=E  -> {"status": 1, "data": {"email", "otp", "purpose", "expires_at", "used"}}
//   POST /__control/inbound  {"kind": "sms" | "email", "user_id"?}: a simulated inbound SMS (on an
//                            enabled device) or e-mail now, for that account or a random one
class ControlRoutes
{
public:
    explicit ControlRoutes(SimServices& services);
    void registerOn(SimRouter& router);

private:
    SimResponse fault(SimRequest& request);
    SimResponse reset(SimRequest& request);
    SimResponse createAccount(SimRequest& request);
    SimResponse lastOtp(SimRequest& request);
    SimResponse inbound(SimRequest& request);

    SimServices& m_services;
};
