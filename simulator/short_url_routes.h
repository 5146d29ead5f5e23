#pragma once

#include "sim_request.h"
#include "sim_response.h"

struct SimServices;
class SimDatabase;
class SimRouter;

// The caller's tracked short links. A link answers at the web address + "/s/" + code
// (also returned as "short_url"), and at the API base + "/" + code, which is the short
// link the desktop client shows; each visit counts one click (see WebRoutes).
class ShortUrlRoutes
{
public:
    explicit ShortUrlRoutes(SimServices& services);
    void registerOn(SimRouter& router);

    static QString newCode(const SimDatabase& db);

private:
    SimResponse list(SimRequest& request);
    SimResponse create(SimRequest& request);
    SimResponse remove(SimRequest& request);

    SimServices& m_services;
};
