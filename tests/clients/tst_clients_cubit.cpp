// ClientsCubit against the local service: the states it publishes for loads and changes (creating a
// client with its campaigns included), and how failures reach the caller.
#include "clients_fixture.h"

#include "blocs/clients/clients_cubit.h"
#include "core/error_text.h"
#include "core/http_exception.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"

#include <QJsonObject>
#include <QPointer>
#include <QTest>

namespace {
// The names follow the order of ClientsState's alternatives, so index 0 reads "initial" and index
// 3 reads "error"; reordering the variant or adding an alternative must change this array as well.
QString kindOf(const ClientsState& state)
{
    static const char* const names[] = {"initial", "loading", "loaded", "error"};
    return QString::fromLatin1(names[state.index()]);
}

// Turns a recorded sequence of states into their kind names, so that a whole sequence can be
// checked with one QCOMPARE against a list such as {"loading", "loaded"}.
QStringList kinds(const QList<ClientsState>& states)
{
    QStringList out;
    for (const ClientsState& state : states)
        out.append(kindOf(state));
    return out;
}

// Gives an empty list for any state that is not ClientsLoaded, so a comparison against a
// non-loaded state fails as a mismatch and does not throw.
QStringList names(const ClientsState& state)
{
    QStringList out;
    if (const auto* loaded = std::get_if<ClientsLoaded>(&state))
        for (const Client& client : loaded->clients)
            out.append(client.name);
    return out;
}

// Empty for any state that is not ClientsError.
QString errorMessage(const ClientsState& state)
{
    const auto* error = std::get_if<ClientsError>(&state);
    return error ? error->message : QString();
}
} // namespace

// Each test gets a fresh simulated service and account from init(), so a test never sees clients
// or faults left by another test.
class TestClientsCubit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsInitialAndLoadsInServiceOrder();
    void failedLoadPublishesTheErrorText_data();
    void failedLoadPublishesTheErrorText();
    void createReloadsThenAssignsTheCampaigns();
    void failedCreateReportsAndDoesNotReload();
    void updateAndDeleteReload();
    void failedUpdateAndDeleteReport();
    void stateHolderGoneDuringLoadStaysQuiet();

private:
    // Adds a client straight through the simulated service, bypassing the cubit, and returns the
    // id read from the reply's data.id.
    qint64 addClient(const QString& name, const QString& mobile);

    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    ClientsFixture m_fixture;
    std::unique_ptr<ClientsCubit> m_cubit;
};

// The order matters: the service must run before an account can be made, and the fixture needs its
// host and token before the cubit is built over the fixture's clients and campaigns repositories.
// QVERIFY2 prints the process output if the service did not start.
void TestClientsCubit::init()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_account = m_sim->createAccount();
    m_fixture.start(m_sim->host(), m_account.token);
    m_cubit = std::make_unique<ClientsCubit>(*m_fixture.clients, *m_fixture.campaigns);
}

// The reverse of init(): the cubit refers to the fixture's repositories, so it goes first, and the
// fixture stops before the service process it talks to is gone.
void TestClientsCubit::cleanup()
{
    m_cubit.reset();
    m_fixture.stop();
    m_sim.reset();
}

qint64 TestClientsCubit::addClient(const QString& name, const QString& mobile)
{
    QJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("mobile"), mobile);
    return m_sim->request("POST", QStringLiteral("clients"), body, m_account.token)
        .data()
        .toObject()
        .value(QStringLiteral("id"))
        .toInteger();
}

// Ann is added before Bo, and the loaded list reads Bo then Ann, so the service's newest-first
// order is kept. The recorder is attached after the initial check, so only the states published by
// loadClients() are recorded.
void TestClientsCubit::startsInitialAndLoadsInServiceOrder()
{
    addClient(QStringLiteral("Ann"), QStringLiteral("+61411000001"));
    addClient(QStringLiteral("Bo"), QStringLiteral("+61411000002"));
    QVERIFY(std::holds_alternative<ClientsInitial>(m_cubit->state()));

    StateRecorder<ClientsState> recorder(*m_cubit);
    awaitTask(m_cubit->loadClients());
    QCOMPARE(kinds(recorder.states), (QStringList{"loading", "loaded"}));
    QCOMPARE(names(m_cubit->state()), (QStringList{"Bo", "Ann"}));
}

void TestClientsCubit::failedLoadPublishesTheErrorText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("server error page") << QStringLiteral("html500");
    QTest::newRow("lost session") << QStringLiteral("unauthorized");
    QTest::newRow("empty 503") << QStringLiteral("empty503");
}

// The expected text is not fixed: the repository is called directly and its exception is passed
// through errorText(), so the test checks that the cubit publishes exactly that text. With "times"
// at 2 the fault covers both the direct call and the cubit's load.
void TestClientsCubit::failedLoadPublishesTheErrorText()
{
    QFETCH(QString, kind);
    QJsonObject fault;
    fault.insert(QStringLiteral("path"), QStringLiteral("clients"));
    fault.insert(QStringLiteral("kind"), kind);
    fault.insert(QStringLiteral("times"), 2);
    QVERIFY(m_sim->setFault(fault));

    QString expected;
    try {
        awaitTask(m_fixture.clients->getClients());
    } catch (...) {
        expected = errorText(std::current_exception());
    }
    // Proves the direct call did throw; otherwise the comparison below would pass on two empty
    // strings.
    QVERIFY(!expected.isEmpty());

    StateRecorder<ClientsState> recorder(*m_cubit);
    awaitTask(m_cubit->loadClients());
    QCOMPARE(kinds(recorder.states), (QStringList{"loading", "error"}));
    QCOMPARE(errorMessage(m_cubit->state()), expected);
}

// Campaign 999999 does not exist, yet the result still succeeds. The first "loaded" state has no
// campaign names and the last one shows "VIP", and the campaign's user_count of 1 confirms that
// the assignment was stored.
void TestClientsCubit::createReloadsThenAssignsTheCampaigns()
{
    addClient(QStringLiteral("Ann"), QStringLiteral("+61411000001"));
    QJsonObject campaign;
    campaign.insert(QStringLiteral("name"), QStringLiteral("VIP"));
    const qint64 vip = m_sim->request("POST", QStringLiteral("campaigns"), campaign, m_account.token)
                           .data()
                           .toObject()
                           .value(QStringLiteral("id"))
                           .toInteger();
    StateRecorder<ClientsState> recorder(*m_cubit);
    NewClient client{{QStringLiteral(" "), QStringLiteral("+61411000009"), std::nullopt,
                      QStringLiteral("Perth"), std::nullopt},
                     {vip, 999999}}; // the second campaign does not exist: logged, and the flow goes on
    // ignoreMessage must be set before the call that logs the warning, or the warning fails the
    // test.
    QTest::ignoreMessage(QtWarningMsg, "Error assigning campaign 999999: Campaign not found.");
    const ActionResult result = awaitTask(m_cubit->createClient(client));
    QVERIFY(result.succeeded());
    // Read once before the assignments and once after them, without showing a loading state again.
    QCOMPARE(kinds(recorder.states), (QStringList{"loading", "loaded", "loaded"}));
    QCOMPARE(names(m_cubit->state()), (QStringList{" ", "Ann"})); // a name of spaces is sent as typed
    // The new client comes first because the list is newest first.
    const Client& shown = std::get<ClientsLoaded>(m_cubit->state()).clients.first();
    QCOMPARE(shown.campaignNames.value_or(QString()), QStringLiteral("VIP"));
    QCOMPARE(names(recorder.states[1]), (QStringList{" ", "Ann"}));
    QVERIFY(!std::get<ClientsLoaded>(recorder.states[1]).clients.first().campaignNames);
    const QJsonObject stored =
        m_sim->request("GET", QStringLiteral("campaigns/%1").arg(vip), {}, m_account.token).data().toObject();
    QCOMPARE(stored.value(QStringLiteral("user_count")).toInteger(), 1);
}

// The duplicate mobile is refused, so the only state published is "error": no "loading" and no
// reload.
void TestClientsCubit::failedCreateReportsAndDoesNotReload()
{
    addClient(QStringLiteral("Ann"), QStringLiteral("+61411000001"));
    StateRecorder<ClientsState> recorder(*m_cubit);
    NewClient twin{{QStringLiteral("Twin"), QStringLiteral("+61411000001")}, {}};
    const ActionResult result = awaitTask(m_cubit->createClient(twin));
    QCOMPARE(result, ActionResult::failure(QStringLiteral("The mobile has already been taken.")));
    QCOMPARE(kinds(recorder.states), (QStringList{"error"}));
    QCOMPARE(errorMessage(m_cubit->state()), QStringLiteral("The mobile has already been taken."));
}

// Each change publishes its own "loading" then "loaded", so two changes give four states in all.
void TestClientsCubit::updateAndDeleteReload()
{
    const qint64 ann = addClient(QStringLiteral("Ann"), QStringLiteral("+61411000001"));
    const qint64 bo = addClient(QStringLiteral("Bo"), QStringLiteral("+61411000002"));
    StateRecorder<ClientsState> recorder(*m_cubit);
    QVERIFY(awaitTask(m_cubit->updateClient(ann, {QStringLiteral("Anna"), QStringLiteral("+61411000001")}))
                .succeeded());
    QCOMPARE(names(m_cubit->state()), (QStringList{"Bo", "Anna"}));
    QVERIFY(awaitTask(m_cubit->deleteClient(bo)).succeeded());
    QCOMPARE(names(m_cubit->state()), (QStringList{"Anna"}));
    QCOMPARE(kinds(recorder.states), (QStringList{"loading", "loaded", "loading", "loaded"}));
}

// Client 999 does not exist, and both calls return the same failure.
void TestClientsCubit::failedUpdateAndDeleteReport()
{
    StateRecorder<ClientsState> recorder(*m_cubit);
    const ActionResult notFound = ActionResult::failure(QStringLiteral("Client not found."));
    QCOMPARE(awaitTask(m_cubit->updateClient(999, {QStringLiteral("X"), QStringLiteral("1")})), notFound);
    QCOMPARE(awaitTask(m_cubit->deleteClient(999)), notFound);
    QCOMPARE(kinds(recorder.states),
             (QStringList{"error"})); // the second error is equal: not published again
    QCOMPARE(errorMessage(m_cubit->state()), QStringLiteral("Client not found."));
}

// The "slow" fault holds the clients reply for 300 ms, so the cubit is deleted while its load is
// suspended. The cubit is on the heap so the test can delete it, and the QPointer confirms that it
// is gone. Both "run" and "task" are locals that outlive the wait, because the coroutine's frame
// refers to the lambda's captures.
void TestClientsCubit::stateHolderGoneDuringLoadStaysQuiet()
{
    QJsonObject fault;
    fault.insert(QStringLiteral("path"), QStringLiteral("clients"));
    fault.insert(QStringLiteral("kind"), QStringLiteral("slow"));
    fault.insert(QStringLiteral("delay_ms"), 300);
    QVERIFY(m_sim->setFault(fault));
    auto* cubit = new ClientsCubit(*m_fixture.clients, *m_fixture.campaigns);
    QPointer<ClientsCubit> guard(cubit);
    bool finished = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await cubit->loadClients();
        finished = true;
    };
    auto task = run();
    // "Loading" is published before the coroutine first suspends, so it can be read right after
    // run() returns.
    QVERIFY(std::holds_alternative<ClientsLoading>(cubit->state()));
    delete cubit;
    // QTRY spins the event loop, which lets the delayed reply arrive and the suspended load finish
    // after the deletion.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);
    QVERIFY(!guard);
}

QTEST_MAIN(TestClientsCubit)
#include "tst_clients_cubit.moc"
