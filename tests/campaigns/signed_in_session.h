#pragma once

#include "core/event_bus.h"
#include "models/user.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/sim_process.h"
#include "support/wait.h"

#include <QJsonObject>

// A session store holding a signed-in account of the local service, and the service client and account
// operations over it.
// Point Apis at the service first.
class SignedInSession
{
public:
    explicit SignedInSession(const SimProcess::Account& account)
    {
        awaitTask(local.open());
        awaitTask(local.saveToken(account.token));
        awaitTask(local.saveUser(User::fromJson(account.user)));
        awaitTask(local.setUserLoggedIn());
    }

    // Signs in through the service (for the demo accounts, whose tokens the test does not know).
    static SimProcess::Account signIn(SimProcess& sim, const QString& email, const QString& password)
    {
        const SimProcess::Reply reply = sim.request(
            "POST", QStringLiteral("login"),
            QJsonObject{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
        const QJsonObject data = reply.data().toObject();
        SimProcess::Account account;
        account.token = data.value(QStringLiteral("token")).toString();
        account.user = data.value(QStringLiteral("user")).toObject();
        account.id = account.user.value(QStringLiteral("id")).toInteger();
        account.email = email;
        account.password = password;
        return account;
    }

    MemoryPreferencesStore preferences;
    FakeCredentialStore credentials;
    LocalRepository local{preferences, credentials};
    EventBus eventBus;
    ServiceClient service{local, eventBus};
    AuthRepository auth{service, local};
};
