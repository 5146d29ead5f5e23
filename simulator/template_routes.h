#pragma once

#include "sim_request.h"
#include "sim_response.h"

struct SimServices;
class SimDatabase;
class SimRouter;

// The caller's SMS, WhatsApp and e-mail templates. These answers carry no envelope:
// the list is a raw array, a created template a raw object with status 201, an updated
// one a raw object with 200. Each template gets a slug, unique within the account,
// by which the webhook API finds e-mail templates. An e-mail template with an HTML body
// may leave its plain-text "message" empty.
class TemplateRoutes
{
public:
    explicit TemplateRoutes(SimServices& services);
    void registerOn(SimRouter& router);

    static QString slugify(const QString& name);
    static QString uniqueSlug(const SimDatabase& db, qint64 userId, const QString& name);

private:
    SimResponse list(SimRequest& request);
    SimResponse create(SimRequest& request);
    SimResponse update(SimRequest& request);
    SimResponse remove(SimRequest& request);

    SimServices& m_services;
};
