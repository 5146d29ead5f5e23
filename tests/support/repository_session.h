#pragma once

// The session's service client and every repository that talks to the service, signed in with a token,
// over a real local server (a TestHttpServer or any server on 127.0.0.1).

#include "core/apis.h"
#include "core/event_bus.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/dashboard_repository.h"
#include "repositories/gateway_repository.h"
#include "repositories/local_repository.h"
#include "repositories/plans_repository.h"
#include "repositories/received_email_repository.h"
#include "repositories/service_client.h"
#include "repositories/short_url_repository.h"
#include "repositories/template_repository.h"
#include "repositories/user_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/pending_requests.h"
#include "support/wait.h"

#include <chrono>
#include <memory>

struct RepositorySession
{
    // Points the endpoint table at host ("127.0.0.1:PORT", plain HTTP) and stores the token.
    explicit RepositorySession(const QString& host,
                               std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        Apis::configure(host, QStringLiteral("http://"), QStringLiteral("http://") + host);
        awaitTask(local.open());
        awaitTask(local.saveToken(QStringLiteral("token-1")));
        service.setTimeout(timeout);
    }
    ~RepositorySession() { endPendingRequests(); }
    RepositorySession(const RepositorySession&) = delete;
    RepositorySession& operator=(const RepositorySession&) = delete;

    MemoryPreferencesStore preferences;
    FakeCredentialStore credentials;
    LocalRepository local{preferences, credentials};
    EventBus eventBus;
    ServiceClient service{local, eventBus};
    AuthRepository auth{service, local};
    ClientRepository clients{service};
    CampaignRepository campaigns{service};
    DashboardRepository dashboard{service};
    GatewayRepository gateway{service};
    PlansRepository plans{service};
    ReceivedEmailRepository mail{service};
    ShortUrlRepository shortUrls{service};
    TemplateRepository templates{service};
    UserRepository users{service};
};
