#include "blocs/auth/auth_cubit.h"
#include "core/event_bus.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/test_http_server.h"
#include "views/api_settings/api_settings_screen.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// A state holder or screen that goes away while its request is in flight must stop quietly when the
// answer (or the time-out) arrives. Meaningful under AddressSanitizer (the asan preset), where touching
// the destroyed owner aborts the test.
class TestOwnerGoneMidRequest : public QObject
{
    Q_OBJECT

    MemoryPreferencesStore m_prefs;
    FakeCredentialStore m_secrets;

private slots:
    void cubitDestroyedWhileTheServiceHangs()
    {
        TestHttpServer server;
        server.configureApis();
        server.script(QStringLiteral("/api/login"), {200, "{}", {}, ScriptedResponse::Mode::Hang, 200});
        LocalRepository local(m_prefs, m_secrets);
        EventBus bus;
        ServiceClient service(local, bus);
        service.setTimeout(300ms);
        AuthRepository auth(service, local);

        auto* cubit = new AuthCubit(auth, local);
        auto task = cubit->login(QStringLiteral("a@b.test"), QStringLiteral("pw"));
        QTRY_COMPARE(server.requests().size(), 1);
        delete cubit;
        QTest::qWait(600); // the deadline fires and the coroutine resumes without its owner
        QCOMPARE(local.getToken(), QString());
    }

    void cubitDestroyedBeforeASlowAnswerArrives()
    {
        TestHttpServer server;
        server.configureApis();
        server.script(QStringLiteral("/api/login"),
                      {200, R"({"status":0,"message":"nope"})", {}, ScriptedResponse::Mode::Trickle, 10});
        LocalRepository local(m_prefs, m_secrets);
        EventBus bus;
        ServiceClient service(local, bus);
        AuthRepository auth(service, local);

        auto* cubit = new AuthCubit(auth, local);
        auto task = cubit->login(QStringLiteral("a@b.test"), QStringLiteral("pw"));
        QTRY_COMPARE(server.requests().size(), 1);
        delete cubit;
        QTest::qWait(800); // the whole answer arrives after the owner is gone
    }

    void screenClosedWhileItsRequestIsInFlight()
    {
        TestHttpServer server;
        server.configureApis();
        server.script(
            QStringLiteral("/api/webhook-token"),
            {200, R"({"status":1,"data":{"webhook_token":"abc"}})", {}, ScriptedResponse::Mode::Trickle, 5});
        LocalRepository local(m_prefs, m_secrets);
        EventBus bus;
        ServiceClient service(local, bus);
        AuthRepository auth(service, local);

        QWidget host;
        auto* provided = new ProvidedObjects(&host);
        provided->provide(auth);
        auto* screen = new ApiSettingsScreen(&host); // starts reading the token at once
        QTRY_COMPARE(server.requests().size(), 1);
        delete screen;
        QTest::qWait(800);
    }
};

QTEST_MAIN(TestOwnerGoneMidRequest)
#include "tst_owner_gone_mid_request.moc"
