/*
 * Tests AuthCubit against a local HTTP server. Each test scripts replies for service paths, drives
 * sign-in, sign-up or the stored-session check, and compares the states a StateRecorder captured
 * with what LocalRepository then holds. For every test, init builds a fresh chain of server,
 * in-memory preferences, fake credential store, opened local repository, service client,
 * repository and cubit. Each part takes references to the ones built before it, and cleanup
 * destroys the holders in reverse order. Replies wrap recorded JSON fixtures in the service's
 * status envelope.
 */
#include "blocs/auth/auth_cubit.h"
#include "core/event_bus.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"
#include "support/wait.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {
// A missing fixture stops the whole run, since no test that uses it could mean anything.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/records/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Builds a success envelope: a payload such as {"token":"t"} becomes
// {"status":1,"data":{"token":"t"}}. Failure rows below instead use status 0 with a message.
QByteArray envelope(const QByteArray& data)
{
    return "{\"status\":1,\"data\":" + data + "}";
}
} // namespace

class TestAuthCubit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHttpServer> m_server;
    // These stores sit behind LocalRepository and are kept here so tests can preset stored values
    // or make the keyring slow or unavailable.
    std::unique_ptr<MemoryPreferencesStore> m_preferences;
    std::unique_ptr<FakeCredentialStore> m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    // Held by value, so it outlives each per-test service client that is given a reference to it.
    EventBus m_bus;
    std::unique_ptr<ServiceClient> m_service;
    std::unique_ptr<AuthRepository> m_repository;
    std::unique_ptr<AuthCubit> m_cubit;

private slots:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_server->configureApis();
        m_preferences = std::make_unique<MemoryPreferencesStore>();
        m_credentials = std::make_unique<FakeCredentialStore>();
        m_local = std::make_unique<LocalRepository>(*m_preferences, *m_credentials);
        // The local repository must have finished opening before the service client and repository
        // are built on it.
        waitFor(m_local->open());
        m_service = std::make_unique<ServiceClient>(*m_local, m_bus);
        m_repository = std::make_unique<AuthRepository>(*m_service, *m_local);
        m_cubit = std::make_unique<AuthCubit>(*m_repository, *m_local);
    }

    // The cubit goes first because it refers to the repository and the service client. The stores
    // are replaced by the next init.
    void cleanup()
    {
        m_cubit.reset();
        m_repository.reset();
        m_service.reset();
        m_server.reset();
    }

    // A keyring that keeps the sign-in waiting (first created, or unlocked by the user) is named after a
    // short moment; one that answers at once is never mentioned.
    void loginSaysWhenItWaitsForTheKeyring_data()
    {
        QTest::addColumn<bool>("slow");
        QTest::newRow("keyring waits for the user") << true;
        QTest::newRow("keyring answers at once") << false;
    }
    void loginSaysWhenItWaitsForTheKeyring()
    {
        QFETCH(bool, slow);
        m_server->reply(QStringLiteral("/api/login"), 200, envelope(fixture("auth_response.json")));
        StateRecorder<AuthState> recorder(*m_cubit);
        // With holdWrites set, the credential store leaves the token write unanswered until the
        // flag is cleared, so the login keeps waiting on the keyring.
        m_credentials->holdWrites = slow;

        auto login = m_cubit->login(QStringLiteral("amina@example.com"), QStringLiteral("secret"));
        if (slow) {
            // While the write is held, the cubit moves to a loading state carrying the keyring
            // note. The five-second wait allows for the short moment the cubit lets pass before
            // naming the keyring. Clearing the flag then lets the write and the login finish.
            QTRY_COMPARE_WITH_TIMEOUT(m_cubit->state(), AuthState(AuthLoading{AuthCubit::keyringWaitNote()}),
                                      5000);
            m_credentials->holdWrites = false;
        }
        waitFor(std::move(login));

        // The first loading state never carries the note, so only a later state can; exactly the
        // slow row must see one.
        QVERIFY(std::holds_alternative<AuthLoading>(recorder.states.first()));
        QVERIFY(std::get<AuthLoading>(recorder.states.first()).note.isEmpty());
        const auto* success = std::get_if<AuthSuccess>(&recorder.states.last());
        QVERIFY(success);
        QVERIFY(!success->sessionNotKept);
        const bool noted =
            std::any_of(recorder.states.cbegin(), recorder.states.cend(), [](const AuthState& s) {
                const auto* loading = std::get_if<AuthLoading>(&s);
                return loading && !loading->note.isEmpty();
            });
        QCOMPARE(noted, slow);
        QCOMPARE(m_credentials->secrets.value(QStringLiteral("token")).isEmpty(), false);
    }

    // A session that cannot be stored is said once a run: the next sign-in of the run is quiet.
    void sessionNotKeptIsToldOnce()
    {
        m_server->reply(QStringLiteral("/api/login"), 200, envelope(fixture("auth_response.json")));
        // With the credential store unavailable the token cannot be kept. The first success says
        // so, and the repository stops persisting the session.
        m_credentials->available = false;
        waitFor(m_cubit->login(QStringLiteral("amina@example.com"), QStringLiteral("secret")));
        QVERIFY(std::get<AuthSuccess>(m_cubit->state()).sessionNotKept);
        QVERIFY(!m_local->persistsSession());
        // The second login in the same run succeeds without the flag, because the cubit has
        // already told it once.
        waitFor(m_cubit->login(QStringLiteral("amina@example.com"), QStringLiteral("secret")));
        QVERIFY(!std::get<AuthSuccess>(m_cubit->state()).sessionNotKept);
    }

    void loginPublishesLoadingThenSuccessAndStoresTheSession()
    {
        m_server->reply(QStringLiteral("/api/login"), 200, envelope(fixture("auth_response.json")));
        StateRecorder<AuthState> recorder(*m_cubit);

        // Spaces around and inside the credentials show that neither value is trimmed before it is
        // sent.
        waitFor(m_cubit->login(QStringLiteral(" amina@example.com"), QStringLiteral("pa ss ")));

        QCOMPARE(recorder.states.size(), 2);
        QVERIFY(std::holds_alternative<AuthLoading>(recorder.states[0]));
        const auto* success = std::get_if<AuthSuccess>(&recorder.states[1]);
        QVERIFY(success);
        QCOMPARE(success->token, QStringLiteral("41|hX9cQ2pLr7"));
        QCOMPARE(success->user.name, QStringLiteral("Amina Yusuf"));
        QCOMPARE(m_local->getToken(), success->token);
        QVERIFY(m_local->isUserLoggedIn());
        QCOMPARE(m_local->getUser(), std::optional<User>(success->user));

        // Sent as typed, without a token.
        const RecordedRequest request = m_server->lastRequest();
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QCOMPARE(body.value(QStringLiteral("email")).toString(), QStringLiteral(" amina@example.com"));
        QCOMPARE(body.value(QStringLiteral("password")).toString(), QStringLiteral("pa ss "));
        // The login request carries no authorization header, since no token is held yet.
        QVERIFY(!request.headers.contains("authorization"));
    }

    void loginFailurePublishesTheServiceWording_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Three failure shapes are covered. An envelope with status 0 passes its message through.
        // A 401 shows "Invalid token" whatever its body says. A 422 shows the field's validation
        // message.
        QTest::newRow("envelope status 0")
            << 200 << QByteArray(R"({"status":0,"message":"Your account is not active yet."})")
            << QStringLiteral("Your account is not active yet.");
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"Unauthenticated."})")
                             << QStringLiteral("Invalid token");
        QTest::newRow("validation errors")
            << 422 << QByteArray(R"({"errors":{"email":["The email field must be a valid email address."]}})")
            << QStringLiteral("The email field must be a valid email address.");
    }

    void loginFailurePublishesTheServiceWording()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_server->reply(QStringLiteral("/api/login"), status, body);
        StateRecorder<AuthState> recorder(*m_cubit);

        waitFor(m_cubit->login(QStringLiteral("amina@example.com"), QStringLiteral("wrong")));

        const QList<AuthState> expected{AuthLoading{}, AuthError{message}};
        QCOMPARE(recorder.states, expected);
        // A failed login leaves no token, signed-in flag or user behind.
        QVERIFY(m_local->getToken().isEmpty());
        QVERIFY(!m_local->isUserLoggedIn());
        QVERIFY(!m_local->getUser());
    }

    void aRepeatedFailureIsPublishedEachTime()
    {
        m_server->reply(QStringLiteral("/api/login"), 401, "{}");
        StateRecorder<AuthState> recorder(*m_cubit);
        waitFor(m_cubit->login(QStringLiteral("a@b.c"), QStringLiteral("x")));
        waitFor(m_cubit->login(QStringLiteral("a@b.c"), QStringLiteral("x")));
        const AuthError error{QStringLiteral("Invalid token")};
        // An error equal to the previous one is still published, so the recorder sees loading,
        // error, loading, error.
        const QList<AuthState> expected{AuthLoading{}, error, AuthLoading{}, error};
        QCOMPARE(recorder.states, expected);
    }

    void signUpStepsPublishTheirStates()
    {
        m_server->reply(QStringLiteral("/api/send-signup-otp"), 200, R"({"status":1,"message":"sent"})");
        m_server->reply(QStringLiteral("/api/verify-signup-otp"), 200,
                        envelope(fixture("auth_response.json")));
        StateRecorder<AuthState> recorder(*m_cubit);

        waitFor(m_cubit->sendSignupOtp(QStringLiteral("amina@example.com")));
        SignupDetails details;
        details.email = QStringLiteral("amina@example.com");
        details.otp = QStringLiteral("123456");
        waitFor(m_cubit->verifySignupOtp(details));

        // Each step publishes loading and then its result, so two steps give exactly four states.
        QCOMPARE(recorder.states.size(), 4);
        QVERIFY(std::holds_alternative<AuthLoading>(recorder.states[0]));
        QVERIFY(std::holds_alternative<OtpSent>(recorder.states[1]));
        QVERIFY(std::holds_alternative<AuthLoading>(recorder.states[2]));
        QVERIFY(std::holds_alternative<AuthSuccess>(recorder.states[3]));
        QVERIFY(m_local->isUserLoggedIn());
    }

    void checkAuthStatusReadsTheStoredSession_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<bool>("signedIn");
        // The stored user is the fixture's user object written back as compact JSON text.
        const QString user =
            QString::fromUtf8(QJsonDocument(QJsonDocument::fromJson(fixture("auth_response.json"))
                                                .object()
                                                .value(QStringLiteral("user"))
                                                .toObject())
                                  .toJson(QJsonDocument::Compact));
        // Only the flag together with a readable user gives a signed-in state. A missing flag, a
        // missing user or text that does not parse leaves the cubit publishing nothing.
        QTest::newRow("flag and user") << true << user << true;
        QTest::newRow("flag without user") << true << QString() << false;
        QTest::newRow("user without flag") << false << user << false;
        QTest::newRow("unreadable user") << true << QStringLiteral("{not json") << false;
    }

    void checkAuthStatusReadsTheStoredSession()
    {
        QFETCH(bool, flag);
        QFETCH(QString, storedUser);
        QFETCH(bool, signedIn);
        // Every row stores the same token, so only the flag and the user text decide the outcome.
        waitFor(m_local->saveToken(QStringLiteral("41|stored")));
        if (flag)
            m_preferences->setValue(QString::fromLatin1(LocalRepository::kLoggedInKey), true);
        if (!storedUser.isEmpty())
            m_preferences->setValue(QString::fromLatin1(LocalRepository::kUserKey), storedUser);
        StateRecorder<AuthState> recorder(*m_cubit);

        m_cubit->checkAuthStatus();

        if (!signedIn) {
            QVERIFY(recorder.states.isEmpty());
            return;
        }
        QCOMPARE(recorder.states.size(), 1);
        const auto* success = std::get_if<AuthSuccess>(&recorder.states[0]);
        QVERIFY(success);
        QCOMPARE(success->token, QStringLiteral("41|stored"));
        // The id comes from the user object in the fixture.
        QCOMPARE(success->user.id, qint64(41));
    }

    void aCubitGoneMidRequestStopsQuietly()
    {
        // The server never answers login, and the service time-out is cut to 100 ms, so the
        // waiting request ends quickly.
        ScriptedResponse hang;
        hang.mode = ScriptedResponse::Mode::Hang;
        m_server->script(QStringLiteral("/api/login"), hang);
        m_service->setTimeout(100ms);
        bool finished = false;
        // The coroutine is started at once by calling the lambda, and it sets the flag only after
        // login returns. The returned task keeps it alive.
        auto task = [](AuthCubit* cubit, bool* done) -> QCoro::Task<> {
            co_await cubit->login(QStringLiteral("a@b.c"), QStringLiteral("x"));
            *done = true;
        }(m_cubit.get(), &finished);
        // Waiting until the request has reached the server ensures the cubit is destroyed while
        // the request is in flight.
        QTRY_COMPARE(m_server->requests().size(), 1);
        m_cubit.reset();
        QTRY_VERIFY(finished); // the time-out resumed the operation, which found its holder gone
    }
};

// No widgets are involved, so a non-GUI application object is enough.
QTEST_GUILESS_MAIN(TestAuthCubit)
#include "tst_auth_cubit.moc"
