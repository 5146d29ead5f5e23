// ApiTokenCubit against a local token service: the states it publishes for reading and generating the
// webhook token, and what a caller learns of a generation.
#include "webhook_token_service.h"

#include "blocs/api_settings/api_token_cubit.h"
#include "core/apis.h"
#include "core/event_bus.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/state_recorder.h"
#include "support/wait.h"

#include <QTest>

namespace {
// One line per state: "loading", "generating", the token (or "none") and the error when there is one.
QString describe(const ApiTokenState& state)
{
    // Parts join in a fixed order, so a state that is generating, holds whk_old and has no error
    // reads "generating, whk_old". The expected lists in publishesTheSequence_data are written in
    // this form.
    QStringList parts;
    if (state.loading)
        parts << QStringLiteral("loading");
    if (state.generating)
        parts << QStringLiteral("generating");
    // Only an empty optional reads as "none". A token that is present but empty adds an empty part
    // instead.
    parts << state.token.value_or(QStringLiteral("none"));
    if (!state.error.isEmpty())
        parts << QStringLiteral("error: ") + state.error;
    return parts.join(QStringLiteral(", "));
}
} // namespace

// Every test row gets a new token service and a new set of repositories from init, so settings
// made on m_service by one row never reach the next.
class TestApiTokenCubit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void publishesTheSequence_data();
    void publishesTheSequence();
    void secondGenerationWhileOneRunsIsIgnored();

private:
    // The local token service. Each row sets its fields (currentToken, failReadStatus,
    // failGenerateStatus, nextTokens, holdGenerations) before any cubit sends it a request.
    std::unique_ptr<WebhookTokenService> m_service;
    MemoryPreferencesStore m_preferences;
    FakeCredentialStore m_credentials;
    // Built over m_preferences and m_credentials, which are declared before it, so both stores
    // outlive it.
    std::unique_ptr<LocalRepository> m_local;
    EventBus m_eventBus;
    // Holds references to m_local and m_eventBus, and m_auth holds references to this client and
    // to m_local. cleanup tears them down in the reverse order.
    std::unique_ptr<ServiceClient> m_client;
    std::unique_ptr<AuthRepository> m_auth;
};

// Runs before each row. Apis is pointed at the new service's own port, and then the local
// repository, client and auth repository are rebuilt over it.
void TestApiTokenCubit::init()
{
    m_service = std::make_unique<WebhookTokenService>();
    // A zero port fails the row here, before Apis is configured with an address nothing listens
    // on.
    QVERIFY(m_service->port != 0);
    Apis::configure(m_service->hostAndPort(), QStringLiteral("http://"), m_service->webAddress());
    // The two stores are plain members that live across rows, so they are cleared by hand;
    // otherwise one row's saved token would carry into the next.
    m_preferences.clear();
    m_credentials.secrets.clear();
    m_local = std::make_unique<LocalRepository>(m_preferences, m_credentials);
    waitFor(m_local->open());
    // The session token is saved before the client and repository are built on top of the local
    // repository.
    waitFor(m_local->saveToken(QStringLiteral("session-token")));
    m_client = std::make_unique<ServiceClient>(*m_local, m_eventBus);
    m_auth = std::make_unique<AuthRepository>(*m_client, *m_local);
}

// Each object goes before the objects it refers to: m_auth before m_client, both before m_local,
// and the service last.
void TestApiTokenCubit::cleanup()
{
    m_auth.reset();
    m_client.reset();
    m_local.reset();
    m_service.reset();
}

// Columns: a token already on the service (null keeps the service's own), the HTTP status a read
// or generation fails with (0 means it succeeds), whether a generation follows the read, and the
// described states the recorder must hold.
void TestApiTokenCubit::publishesTheSequence_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("failRead");
    QTest::addColumn<int>("failGenerate");
    QTest::addColumn<bool>("generated");
    QTest::addColumn<QStringList>("expected");

    // Both failing statuses, 500 on read and 503 on generate, are expected to show this same text.
    const QString failure = QStringLiteral("error: Token service unavailable");
    QTest::newRow("token read, then replaced")
        << "whk_old" << 0 << 0 << true << QStringList{"whk_old", "generating, whk_old", "whk_new"};
    QTest::newRow("no token, then generated")
        << QString() << 0 << 0 << true << QStringList{"none", "generating, none", "whk_new"};
    // No generation follows, so the single recorded state is the failed read: the stored whk_old
    // is not shown, and the state reads the same as an empty service plus the error.
    QTest::newRow("failed read looks like no token")
        << "whk_old" << 500 << 0 << false << QStringList{"none, " + failure};
    // Generation fails with 503: the state passes through "generating" and returns to whk_old with
    // the error attached.
    QTest::newRow("failed generation keeps the old token")
        << "whk_old" << 0 << 503 << true
        << QStringList{"whk_old", "generating, whk_old", "whk_old, " + failure};
}

void TestApiTokenCubit::publishesTheSequence()
{
    QFETCH(QString, stored);
    QFETCH(int, failRead);
    QFETCH(int, failGenerate);
    QFETCH(bool, generated);
    QFETCH(QStringList, expected);
    // The null QString of the "no token" row leaves currentToken as the service set it.
    if (!stored.isNull())
        m_service->currentToken = stored;
    m_service->failReadStatus = failRead;
    m_service->failGenerateStatus = failGenerate;
    // A generation that succeeds hands out whk_new, the last token in every expected list that
    // generates.
    m_service->nextTokens = {QStringLiteral("whk_new")};

    ApiTokenCubit cubit(*m_auth);
    QVERIFY(cubit.state().loading); // starts loading: the screen shows its progress indicator at once
    // The recorder is attached after construction, so the initial loading state is not recorded;
    // each expected list starts at the state loadToken ends with.
    StateRecorder<ApiTokenState> recorder(cubit);
    waitFor(cubit.loadToken());
    if (generated) {
        const ActionResult result = waitFor(cubit.generateToken());
        // A generation is expected to succeed exactly when the row gives no failing status.
        QCOMPARE(result.succeeded(), failGenerate == 0);
        if (failGenerate)
            QCOMPARE(result.error, QStringLiteral("Token service unavailable"));
    }
    QCOMPARE(recorder.described(describe), expected);
}

// The service holds the first generation open, so the second call arrives while the cubit is still
// generating.
void TestApiTokenCubit::secondGenerationWhileOneRunsIsIgnored()
{
    m_service->holdGenerations = true;
    ApiTokenCubit cubit(*m_auth);
    waitFor(cubit.loadToken());
    auto first = cubit.generateToken();
    // Waits until the first request has reached the service; calling again before that would not
    // test an overlap.
    QTRY_VERIFY(m_service->heldGeneration.has_value());
    const ActionResult second = waitFor(cubit.generateToken());
    QCOMPARE(second.outcome, ActionResult::Outcome::Ignored);
    // Only one request reached the service; the ignored call sent nothing.
    QCOMPARE(m_service->generations, 1);
    // Letting the held request finish is what lets the first call resolve below.
    WebhookTokenService::release(m_service->heldGeneration);
    QVERIFY(waitFor(std::move(first)).succeeded());
    // After the first generation finishes, generating is cleared again.
    QVERIFY(!cubit.state().generating);
}

QTEST_MAIN(TestApiTokenCubit)
#include "tst_api_token_cubit.moc"
