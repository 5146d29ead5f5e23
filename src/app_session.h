#pragma once

#include "core/event_bus.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/dashboard_repository.h"
#include "repositories/service_client.h"
#include "repositories/short_url_repository.h"
#include "repositories/template_repository.h"

#include <QObject>

class LocalRepository;

// The objects of one session, alive for the run: around the opened session store, the application event
// bus, the one service client and the shared repositories. MyApp provides them to every screen.
class AppSession : public QObject
{
public:
    explicit AppSession(LocalRepository& localRepository, QObject* parent = nullptr);

    // Drops what a session leaves outside the session store. Runs after every sign-out.
    static void clearSessionTraces();

    LocalRepository& local;
    EventBus eventBus;
    ServiceClient service;
    AuthRepository auth;
    ClientRepository clients;
    CampaignRepository campaigns;
    DashboardRepository dashboard;
    TemplateRepository templates;
    ShortUrlRepository shortUrls;
};
