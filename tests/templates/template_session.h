#pragma once

// The session of the template dialog and selector tests over a real local server: the session store with a
// token (and optionally a signed-in user), the service client, the auth and template repositories, and a
// root widget that provides them as the application root does.

#include "core/event_bus.h"
#include "core/provided_objects.h"
#include "models/user.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/template_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/test_http_server.h"
#include "support/wait.h"
#include "widgets/app_style.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <optional>

struct TemplateSession
{
    MemoryPreferencesStore preferences;
    FakeCredentialStore credentials;
    std::unique_ptr<LocalRepository> local;
    EventBus eventBus;
    std::unique_ptr<ServiceClient> service;
    std::unique_ptr<AuthRepository> auth;
    std::unique_ptr<TemplateRepository> templates;
    std::unique_ptr<QWidget> root;

    // Points the endpoint table at server and stores a session (with user, when given).
    void start(const TestHttpServer& server, const std::optional<User>& user = std::nullopt)
    {
        server.configureApis();
        local = std::make_unique<LocalRepository>(preferences, credentials);
        awaitTask(local->open());
        awaitTask(local->saveToken(QStringLiteral("test-token")));
        if (user)
            awaitTask(local->saveUser(*user));
        service = std::make_unique<ServiceClient>(*local, eventBus);
        auth = std::make_unique<AuthRepository>(*service, *local);
        templates = std::make_unique<TemplateRepository>(*service);
        root = std::make_unique<QWidget>();
        root->resize(1100, 760);
        auto* provided = new ProvidedObjects(root.get());
        provided->provide(*auth);
        provided->provide(*service);
        provided->provide(*templates);
        root->setStyleSheet(AppStyle::sheet());
        auto* layout = new QVBoxLayout(root.get());
        layout->setContentsMargins(24, 24, 24, 24);
    }

    void stop()
    {
        root.reset();
        templates.reset();
        auth.reset();
        service.reset();
        local.reset();
    }
};

// With TAVRI_SNAPSHOT_DIR set, the tests also write what the dialogs and forms look like.
inline void saveTemplateSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    QCoreApplication::processEvents(); // pending layouts, as before a real frame
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
