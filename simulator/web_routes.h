#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <optional>

struct SimServices;
class SimRouter;

// The service's web site on the same address: the webhook API documentation
// ("/webhook-api.html"), the gateway app download (a placeholder file), stored profile
// images ("/storage/<name>") and short-link redirects that count clicks ("/s/<code>",
// and "/api/<code>" through the server's fallback).
class WebRoutes
{
public:
    explicit WebRoutes(SimServices& services);
    void registerOn(SimRouter& router);

    // A redirect for "/api/<code>" when the code is a short link's; nothing otherwise.
    std::optional<SimResponse> apiShortLink(const SimRequest& request);

private:
    SimResponse index(SimRequest& request);
    SimResponse webhookDocs(SimRequest& request);
    SimResponse apk(SimRequest& request);
    SimResponse storage(SimRequest& request);
    SimResponse shortLink(SimRequest& request);
    std::optional<SimResponse> follow(const QString& code);

    SimServices& m_services;
};
