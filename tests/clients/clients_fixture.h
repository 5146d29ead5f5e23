#pragma once

// The session and the shared repositories of the clients tests, over a real local service (the
// simulator or a TestHttpServer), and a root widget that provides them like the application root does.

#include "core/apis.h"
#include "core/event_bus.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/template_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/sim_process.h"
#include "support/wait.h"
#include "widgets/app_style.h"
#include "widgets/brand.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

struct ClientsFixture
{
    MemoryPreferencesStore preferences;
    FakeCredentialStore credentials;
    std::unique_ptr<LocalRepository> local;
    EventBus eventBus;
    std::unique_ptr<ServiceClient> service;
    std::unique_ptr<AuthRepository> auth;
    std::unique_ptr<ClientRepository> clients;
    std::unique_ptr<CampaignRepository> campaigns;
    std::unique_ptr<TemplateRepository> templates;
    std::unique_ptr<QWidget> root;

    // Points the endpoint table at host ("127.0.0.1:PORT", plain HTTP) and signs in with token.
    void start(const QString& host, const QString& token)
    {
        Apis::configure(host, QStringLiteral("http://"), QStringLiteral("http://") + host);
        local = std::make_unique<LocalRepository>(preferences, credentials);
        awaitTask(local->open());
        awaitTask(local->saveToken(token));
        service = std::make_unique<ServiceClient>(*local, eventBus);
        auth = std::make_unique<AuthRepository>(*service, *local);
        clients = std::make_unique<ClientRepository>(*service);
        campaigns = std::make_unique<CampaignRepository>(*service);
        templates = std::make_unique<TemplateRepository>(*service);
        root = std::make_unique<QWidget>();
        root->resize(1200, 800);
        auto* provided = new ProvidedObjects(root.get());
        provided->provide(*auth);
        provided->provide(*service);
        provided->provide(*clients);
        provided->provide(*campaigns);
        provided->provide(*templates);
        // The application's style sheet, as the application root applies it (dialogs inherit it from their
        // parent).
        root->setStyleSheet(AppStyle::sheet());
        auto* layout = new QVBoxLayout(root.get());
        layout->setContentsMargins(0, 0, 0, 0);
    }

    void stop()
    {
        root.reset();
        campaigns.reset();
        clients.reset();
        auth.reset();
        service.reset();
        local.reset();
    }
};

// The demo account's token on a simulator started with the demo seed.
inline QString demoToken(SimProcess& sim)
{
    QJsonObject body;
    body.insert(QStringLiteral("email"), QStringLiteral("demo@tavri.test"));
    body.insert(QStringLiteral("password"), QStringLiteral("demo1234"));
    const SimProcess::Reply reply = sim.request("POST", QStringLiteral("login"), body);
    return reply.data().toObject().value(QStringLiteral("token")).toString();
}

// With TAVRI_SNAPSHOT_DIR set, the tests also write what the screens look like.
inline void saveSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    QCoreApplication::processEvents(); // pending layouts, as before a real frame
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
