#pragma once

// The session and the template repository of the templates tests, over a real local service (the
// simulator or a TestHttpServer), the text events the bus delivered, and a root widget that provides them
// like the application root does, with a route stack for the pages the screen opens.

#include "core/apis.h"
#include "core/event_bus.h"
#include "core/events/error_alert_event.h"
#include "core/events/time_out_event.h"
#include "core/events/user_logged_out_event.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/template_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"
#include "widgets/app_style.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

struct TemplatesFixture
{
    MemoryPreferencesStore preferences;
    FakeCredentialStore credentials;
    std::unique_ptr<LocalRepository> local;
    std::unique_ptr<EventBus> eventBus;
    std::unique_ptr<ServiceClient> service;
    std::unique_ptr<AuthRepository> auth;
    std::unique_ptr<TemplateRepository> templates;
    // Every text event delivered, and the session events (which the templates' requests never fire).
    QStringList textEvents;
    int sessionEvents = 0;

    // Points the endpoint table at host ("127.0.0.1:PORT", plain HTTP) and signs in with token.
    void start(const QString& host, const QString& token)
    {
        Apis::configure(host, QStringLiteral("http://"), QStringLiteral("http://") + host);
        local = std::make_unique<LocalRepository>(preferences, credentials);
        awaitTask(local->open());
        if (!token.isEmpty())
            awaitTask(local->saveToken(token));
        eventBus = std::make_unique<EventBus>();
        service = std::make_unique<ServiceClient>(*local, *eventBus);
        auth = std::make_unique<AuthRepository>(*service, *local);
        templates = std::make_unique<TemplateRepository>(*service);
        textEvents.clear();
        sessionEvents = 0;
        eventBus->onText(nullptr, [this](const QString& text) { textEvents.append(text); });
        eventBus->on<UserLoggedOutEvent>(nullptr, [this](const UserLoggedOutEvent&) { ++sessionEvents; });
        eventBus->on<ErrorAlertEvent>(nullptr, [this](const ErrorAlertEvent&) { ++sessionEvents; });
        eventBus->on<TimeOutEvent>(nullptr, [this](const TimeOutEvent&) { ++sessionEvents; });
    }

    void stop()
    {
        templates.reset();
        auth.reset();
        service.reset();
        eventBus.reset();
        local.reset();
    }

    // Lets queued bus deliveries run.
    static void deliverEvents()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// A window that provides the session's objects like the application root, with a route stack in it.
struct TemplatesRoot
{
    std::unique_ptr<QWidget> window;
    Navigator* navigator = nullptr;

    explicit TemplatesRoot(TemplatesFixture& fixture, QSize size = QSize(1280, 800))
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* provided = new ProvidedObjects(window.get());
        provided->provide(*fixture.local);
        provided->provide(*fixture.eventBus);
        provided->provide(*fixture.service);
        provided->provide(*fixture.auth);
        provided->provide(*fixture.templates);
        window->setStyleSheet(AppStyle::sheet());
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(window.get());
        layout->addWidget(navigator);
    }
};

// With TAVRI_SNAPSHOT_DIR set, the tests also write what the screens look like.
inline void saveSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    QCoreApplication::processEvents();
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
