#pragma once

#include "sim_request.h"
#include "sim_response.h"

struct SimServices;
class SimRouter;

// The signed-in account's own settings: password change (which ends the account's other
// sessions), profile, profile image (the replaced one is deleted) and the webhook API token.
class ProfileRoutes
{
public:
    explicit ProfileRoutes(SimServices& services);
    void registerOn(SimRouter& router);

private:
    SimResponse changePassword(SimRequest& request);
    SimResponse updateProfile(SimRequest& request);
    SimResponse uploadImage(SimRequest& request);
    SimResponse webhookToken(SimRequest& request);
    SimResponse generateWebhookToken(SimRequest& request);

    SimServices& m_services;
};
