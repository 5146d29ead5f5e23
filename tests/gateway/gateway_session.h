#pragma once

// A signed-in session for the gateway tests: a session store over in-memory stores holding the given
// token, and the service client and account operations over it.
#include "core/event_bus.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/client_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/template_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"
#include "widgets/app_style.h"

#include <QWidget>

#include <memory>

struct GatewaySession
{
    explicit GatewaySession(const QString& token)
    {
        local = std::make_unique<LocalRepository>(preferences, credentials);
        awaitTask(local->open());
        awaitTask(local->saveToken(token));
        service = std::make_unique<ServiceClient>(*local, eventBus);
        auth = std::make_unique<AuthRepository>(*service, *local);
        clients = std::make_unique<ClientRepository>(*service);
        templates = std::make_unique<TemplateRepository>(*service);
    }

    // A top-level widget that provides the session's objects, with the application's look.
    std::unique_ptr<QWidget> makeRoot(QSize size) const
    {
        auto root = std::make_unique<QWidget>();
        root->resize(size);
        auto* provided = new ProvidedObjects(root.get());
        provided->provide(*auth);
        provided->provide(*service);
        provided->provide(*clients);
        provided->provide(*templates);
        root->setStyleSheet(AppStyle::sheet());
        return root;
    }

    MemoryPreferencesStore preferences;
    FakeCredentialStore credentials;
    std::unique_ptr<LocalRepository> local;
    EventBus eventBus;
    std::unique_ptr<ServiceClient> service;
    std::unique_ptr<AuthRepository> auth;
    std::unique_ptr<ClientRepository> clients;
    std::unique_ptr<TemplateRepository> templates;
};

// With TAVRI_SNAPSHOT_DIR set, tests also write what a widget looks like.
inline void saveSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
