// What a session leaves outside the session store goes when it ends, whichever way it ends (sign-out with or
// without an answer, account deletion): a token or key copied to the clipboard, unless something else was
// copied since, and the cookies the network layer kept.
#include "app_session.h"
#include "core/json_body.h"
#include "core/platform/desktop_clipboard.h"
#include "core/platform/platform_services.h"
#include "repositories/local_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/pending_requests.h"
#include "support/test_http_server.h"
#include "support/wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;

// Each data row sets a cookie through /api/clients, copies a secret and ends the session one way.
// It then checks that the token, the copied secret and the cookie are gone.
class TestSessionEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> m_server;
    MemoryPreferencesStore m_preferences;
    FakeCredentialStore m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    std::unique_ptr<AppSession> m_session;

    // Posts an empty JSON object to clients and returns the Cookie header the server last
    // received, which is empty when none was sent.
    QByteArray cookieSent()
    {
        const JsonBody empty = JsonBody::object();
        awaitTask(m_session->service.post(QStringLiteral("clients"), empty));
        return m_server->lastRequest().headers.value("cookie");
    }

private slots:
    // The clipboard that copies secrets is registered once, for all cases.
    void initTestCase() { PlatformServices::registerClipboard(std::make_unique<DesktopClipboard>()); }

    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_server->configureApis();
        m_local = std::make_unique<LocalRepository>(m_preferences, m_credentials);
        awaitTask(m_local->open());
        awaitTask(m_local->saveToken(QStringLiteral("session-token")));
        m_session = std::make_unique<AppSession>(*m_local);
        // The hanging sign-out row relies on this limit: the logout request gives up after 1.5 s
        // and the session still ends.
        m_session->service.setTimeout(1500ms);
        // Each row starts with an empty clipboard.
        QGuiApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // Pending requests end first, then the session is destroyed before the repository it holds
        // by reference, and the server goes last.
        endPendingRequests();
        m_session.reset();
        m_local.reset();
        m_server.reset();
    }

    void endingTheSessionClearsItsTraces_data()
    {
        QTest::addColumn<QString>("end");       // how the session ends
        QTest::addColumn<bool>("copiedSince");  // the user copied other text after the secret
        QTest::addColumn<QString>("clipboard"); // what the clipboard holds afterwards

        QTest::newRow("sign-out") << "sign-out" << false << QString();
        QTest::newRow("sign-out, other text copied since") << "sign-out" << true << "my own notes";
        QTest::newRow("sign-out the service refuses") << "refused sign-out" << false << QString();
        QTest::newRow("sign-out with no answer") << "hanging sign-out" << false << QString();
        QTest::newRow("account deletion") << "deletion" << false << QString();
        QTest::newRow("account deletion, other text copied since") << "deletion" << true << "my own notes";
    }

    void endingTheSessionClearsItsTraces()
    {
        QFETCH(QString, end);
        QFETCH(bool, copiedSince);
        QFETCH(QString, clipboard);

        // The service sets a cookie; the network layer sends it back from then on.
        m_server->script(QStringLiteral("/api/clients"),
                         {200, R"({"status":1,"data":[]})", {{"Set-Cookie", "sid=abc123; Path=/"}}, {}, 200});
        // The first call receives the cookie and the second sends it back as sid=abc123, without
        // the Path attribute.
        cookieSent();
        QCOMPARE(cookieSent(), QByteArray("sid=abc123"));

        PlatformServices::clipboard().setSecret(QStringLiteral("whk_copied-token"));
        // Copying ordinary text after the secret means the clipboard no longer holds the secret,
        // so ending the session must leave this text in place.
        if (copiedSince)
            QGuiApplication::clipboard()->setText(QStringLiteral("my own notes"));

        if (end == QLatin1String("refused sign-out"))
            m_server->reply(QStringLiteral("/api/logout"), 500, R"({"status":0,"message":"Server error"})");
        else if (end == QLatin1String("hanging sign-out"))
            m_server->script(QStringLiteral("/api/logout"), {200, {}, {}, ScriptedResponse::Mode::Hang, 200});
        else
            m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"message":"Done"})");
        if (end == QLatin1String("deletion"))
            awaitTask(m_session->auth.deleteAccount(QStringLiteral("pw")));
        else
            awaitTask(m_session->auth.logout());

        // The token is gone in every row, even when the service refused or never answered.
        QVERIFY(m_local->getToken().isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        // Scripted again without Set-Cookie, so an empty header means the stored cookie was
        // dropped rather than replaced.
        m_server->script(QStringLiteral("/api/clients"), {200, R"({"status":1,"data":[]})", {}, {}, 200});
        QCOMPARE(cookieSent(), QByteArray());
    }
};

QTEST_MAIN(TestSessionEnd)
#include "tst_session_end.moc"
