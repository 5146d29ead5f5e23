// CampaignMembersCubit against a local service: the states it publishes while the campaign dialogs read
// their member candidates (clients, or customers for an administrator) and while the edit dialog saves.
#include "blocs/campaigns/campaign_members_cubit.h"
#include "core/apis.h"
#include "core/event_bus.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/user_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"
#include "support/wait.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// Loads a fixed JSON record by name from the test data's records folder, for use as a reply body.
QJsonObject record(const char* name)
{
    QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/records/%1.json").arg(QLatin1String(name)));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Wraps data in the service's success shape, with status 1 and the payload under "data".
QByteArray envelope(const QJsonValue& data)
{
    return QJsonDocument(QJsonObject{{"status", 1}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The service's failure shape, status 0 with a message. Every failing row expects this message as
// the state's error or the result's error.
const QByteArray kFailure = R"({"status":0,"message":"Members unavailable"})";

// One line per state: what is known, and the flags and error.
QString describe(const CampaignMembersState& state)
{
    // Loading and saving appear only while set, and the two list sizes are always shown. So a
    // finished state reads like "2 clients, 0 users".
    QStringList parts;
    if (state.loading)
        parts << QStringLiteral("loading");
    parts << QStringLiteral("%1 clients").arg(state.clients.size())
          << QStringLiteral("%1 users").arg(state.users.size());
    if (state.saving)
        parts << QStringLiteral("saving");
    if (!state.error.isEmpty())
        parts << QStringLiteral("error: ") + state.error;
    return parts.join(QStringLiteral(", "));
}
} // namespace

class TestCampaignMembersCubit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsTheCandidates_data();
    void readsTheCandidates();
    void savesTheCampaign_data();
    void savesTheCampaign();

private:
    // The server is a unique_ptr so that init can build a new one for each test function. The
    // preferences and credentials live across tests, which is why init clears them.
    std::unique_ptr<TestHttpServer> m_server;
    MemoryPreferencesStore m_preferences;
    FakeCredentialStore m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    EventBus m_eventBus;
    std::unique_ptr<ServiceClient> m_client;
    std::unique_ptr<AuthRepository> m_auth;
    std::unique_ptr<CampaignRepository> m_campaigns;
};

// Each test gets its own server, and configureApis points the Apis at it. A saved token stands in
// the local store before the client and repositories are built on it.
void TestCampaignMembersCubit::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_preferences.clear();
    m_credentials.secrets.clear();
    m_local = std::make_unique<LocalRepository>(m_preferences, m_credentials);
    awaitTask(m_local->open());
    awaitTask(m_local->saveToken(QStringLiteral("token")));
    m_client = std::make_unique<ServiceClient>(*m_local, m_eventBus);
    m_auth = std::make_unique<AuthRepository>(*m_client, *m_local);
    m_campaigns = std::make_unique<CampaignRepository>(*m_client);
}

// Releases objects in reverse order of creation, so each one goes before the objects it was built
// on. The campaign repository holds the client, and the client holds the local repository.
void TestCampaignMembersCubit::cleanup()
{
    m_campaigns.reset();
    m_auth.reset();
    m_client.reset();
    m_local.reset();
    m_server.reset();
}

void TestCampaignMembersCubit::readsTheCandidates_data()
{
    // The flag picks which endpoint the row answers and which load call runs.
    QTest::addColumn<bool>("users"); // the administrator's dialog
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");
    const QJsonObject client = record("client");
    QJsonObject other = client;
    // A second client with a different id, so the expected count of two shows both entries were
    // parsed.
    other.insert(QStringLiteral("id"), 1002);
    const QJsonObject user = record("user");
    QTest::newRow("clients") << false << 200 << envelope(QJsonArray{client, other})
                             << QStringList{"2 clients, 0 users"};
    QTest::newRow("clients unavailable")
        << false << 500 << kFailure << QStringList{"0 clients, 0 users, error: Members unavailable"};
    // The users endpoint replies with an object that holds a "users" array, not a bare array like
    // the clients endpoint.
    QTest::newRow("customers") << true << 200 << envelope(QJsonObject{{"users", QJsonArray{user}}})
                               << QStringList{"0 clients, 1 users"};
    // A 500 and a 403 end the same way: the service's message becomes the error and both lists
    // stay empty.
    QTest::newRow("customers unavailable")
        << true << 403 << kFailure << QStringList{"0 clients, 0 users, error: Members unavailable"};
}

void TestCampaignMembersCubit::readsTheCandidates()
{
    QFETCH(bool, users);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    // Only the endpoint that the row's load reads is given a reply.
    m_server->reply(users ? QStringLiteral("/api/users") : QStringLiteral("/api/campaign-clients"), status,
                    body);
    // The two constructors differ. The user variant takes ownership of a UserRepository, and the
    // client variant uses the shared campaign repository by reference.
    std::unique_ptr<CampaignMembersCubit> cubit =
        users ? std::make_unique<CampaignMembersCubit>(std::make_unique<UserRepository>(*m_client))
              : std::make_unique<CampaignMembersCubit>(*m_campaigns);
    // The recorder is attached after construction, so it never records this initial loading state.
    // It sees only the finished state, with loading cleared and either lists or an error.
    QVERIFY(cubit->state().loading); // the dialogs show their progress indicator from the start
    StateRecorder<CampaignMembersState> recorder(*cubit);
    awaitTask(users ? cubit->loadUsers() : cubit->loadClients());
    QCOMPARE(recorder.described(describe), expected);
}

void TestCampaignMembersCubit::savesTheCampaign_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("saved") << 200 << envelope(record("campaign"))
                           << QStringList{"2 clients, 0 users, saving", "2 clients, 0 users"};
    QTest::newRow("refused") << 422 << kFailure
                             << QStringList{"2 clients, 0 users, saving",
                                            "2 clients, 0 users, error: Members unavailable"};
}

void TestCampaignMembersCubit::savesTheCampaign()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    // The clients are loaded before the recorder is attached, so every recorded save state already
    // reads "2 clients".
    QJsonObject other = record("client");
    other.insert(QStringLiteral("id"), 1002);
    m_server->reply(QStringLiteral("/api/campaign-clients"), 200,
                    envelope(QJsonArray{record("client"), other}));
    m_server->reply(QStringLiteral("/api/campaigns/7"), status, body);
    CampaignMembersCubit cubit(*m_campaigns);
    awaitTask(cubit.loadClients());
    StateRecorder<CampaignMembersState> recorder(cubit);
    // The name is only a space and the ids are not sorted. So the body checks below catch any
    // trimming or reordering between the cubit and the wire.
    const ActionResult result = awaitTask(cubit.updateCampaign(7, QStringLiteral(" "), {1002, 1001}));
    // Failure comes back as an ActionResult carrying the service's message, not as an exception.
    QCOMPARE(result.succeeded(), status == 200);
    if (status != 200)
        QCOMPARE(result.error, QStringLiteral("Members unavailable"));
    QCOMPARE(recorder.described(describe), expected);
    // The PUT is the last request because the client list was fetched earlier in this test.
    const RecordedRequest request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("PUT"));
    const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(sent.value(QStringLiteral("name")).toString(), QStringLiteral(" "));           // as typed
    QCOMPARE(sent.value(QStringLiteral("client_ids")).toArray(), (QJsonArray{1002, 1001})); // in order
}

QTEST_GUILESS_MAIN(TestCampaignMembersCubit)
#include "tst_campaign_members_cubit.moc"
