// UsersCubit against the local service, signed in as an administrator: the states a load and each account
// action publish, the reload after a change, and failures (published, or only returned for the e-mail
// sending configuration).
#include "blocs/customers/customer_filter.h"
#include "blocs/customers/users_cubit.h"
#include "campaigns/signed_in_session.h"
#include "core/apis.h"
#include "support/state_recorder.h"

#include <QTest>

// Registers the flags type with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry it in the data table of actionsChangeTheStatusAndReload.
Q_DECLARE_METATYPE(SimProcess::AccountFlags)

namespace {
// Turns a state into a short word so that a recorded sequence compares as a QStringList. An error
// keeps its message, for example "error: Server error (503)". Any alternative other than initial,
// loading or error counts as "loaded".
QString describe(const UsersState& state)
{
    if (std::holds_alternative<UsersInitial>(state))
        return QStringLiteral("initial");
    if (std::holds_alternative<UsersLoading>(state))
        return QStringLiteral("loading");
    if (const auto* error = std::get_if<UsersError>(&state))
        return QStringLiteral("error: ") + error->message;
    return QStringLiteral("loaded");
}

// Returns the user only when the state is UsersLoaded and holds that id. In any other state, or
// for an id not in the list, it returns nullopt, so a following .value() throws
// std::bad_optional_access and fails the test.
std::optional<User> find(const UsersState& state, qint64 id)
{
    if (const auto* loaded = std::get_if<UsersLoaded>(&state)) {
        for (const User& user : loaded->users)
            if (user.id == id)
                return user;
    }
    return std::nullopt;
}

// Turns CustomerFilters::statusOf into the words used in the status column of the data table.
QString statusName(const User& user)
{
    switch (CustomerFilters::statusOf(user)) {
    case CustomerStatus::Active:
        return QStringLiteral("active");
    case CustomerStatus::Pending:
        return QStringLiteral("pending");
    case CustomerStatus::Suspended:
        return QStringLiteral("suspended");
    }
    // Reached only if statusOf returns a value outside the three listed cases. The empty string
    // then fails any comparison against a status column.
    return {};
}
} // namespace

// One simulator process and one administrator session are shared by all test functions. init
// re-points Apis and clears faults before each function, so no test depends on the order in which
// the others run.
class TestUsersCubit : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    // This is created once in initTestCase, and its service feeds every UserRepository here.
    // cleanupTestCase resets it while the simulator is still running.
    std::unique_ptr<SignedInSession> m_admin;

    // Waits for the first load before returning. A recorder attached afterwards therefore sees
    // only the states published by the action under test.
    std::unique_ptr<UsersCubit> loadedCubit()
    {
        auto cubit = std::make_unique<UsersCubit>(UserRepository(m_admin->service));
        awaitTask(cubit->loadUsers());
        return cubit;
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        // On failure, the simulator's output becomes the failure message.
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        m_admin = std::make_unique<SignedInSession>(m_sim->createAccount(SimProcess::Admin));
    }

    void init()
    {
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        // Clears any fault a previous test installed, such as the 503 on "users", so that it
        // cannot leak into the next test.
        QVERIFY(m_sim->resetFaults());
    }

    void cleanupTestCase() { m_admin.reset(); }

    void loadPublishesLoadingThenTheList()
    {
        // The unverified account is created before the load, so the expected list includes a
        // pending customer.
        const SimProcess::Account customer = m_sim->createAccount(SimProcess::Unverified);
        UsersCubit cubit{UserRepository(m_admin->service)};
        // The recorder is attached after this check, so the expected sequence starts at "loading"
        // rather than "initial".
        QVERIFY(std::holds_alternative<UsersInitial>(cubit.state()));
        StateRecorder<UsersState> recorder(cubit);
        awaitTask(cubit.loadUsers());
        QCOMPARE(recorder.described(describe), (QStringList{"loading", "loaded"}));
        QCOMPARE(find(cubit.state(), customer.id).value().email, customer.email);
        // The administrator is not one of the customers.
        QVERIFY(!find(cubit.state(), m_admin->local.getUser()->id));
    }

    void failedLoadPublishesTheError()
    {
        QJsonObject fault;
        fault.insert(QStringLiteral("path"), QStringLiteral("users"));
        fault.insert(QStringLiteral("kind"), QStringLiteral("empty503"));
        // Every request on the "users" path now answers 503 with an empty body. The expected text
        // "Server error (503)" is what the repository reports for it.
        QVERIFY(m_sim->setFault(fault));
        UsersCubit cubit{UserRepository(m_admin->service)};
        StateRecorder<UsersState> recorder(cubit);
        awaitTask(cubit.loadUsers());
        QCOMPARE(recorder.described(describe), (QStringList{"loading", "error: Server error (503)"}));
    }

    // Each row gives the flags of the created account, the action to run, and the status expected
    // after the reload. For example, an Unverified account that is verified should read "active".
    void actionsChangeTheStatusAndReload_data()
    {
        QTest::addColumn<SimProcess::AccountFlags>("flags");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("status");
        QTest::newRow("approve a pending account")
            << SimProcess::AccountFlags(SimProcess::Unverified) << "verify"
            << "active";
        QTest::newRow("suspend an active account") << SimProcess::AccountFlags() << "suspend"
                                                   << "suspended";
        QTest::newRow("reactivate a suspended account")
            << SimProcess::AccountFlags(SimProcess::Suspended) << "reactivate"
            << "active";
    }

    void actionsChangeTheStatusAndReload()
    {
        QFETCH(SimProcess::AccountFlags, flags);
        QFETCH(QString, action);
        QFETCH(QString, status);
        // The customer is created before loadedCubit so that the id is already in the loaded list
        // when the action runs.
        const SimProcess::Account customer = m_sim->createAccount(flags);
        const auto cubit = loadedCubit();
        StateRecorder<UsersState> recorder(*cubit);
        ActionResult result;
        // Any action other than "verify" or "suspend" runs reactivateUser.
        if (action == u"verify")
            result = awaitTask(cubit->verifyUser(customer.id));
        else if (action == u"suspend")
            result = awaitTask(cubit->suspendUser(customer.id));
        else
            result = awaitTask(cubit->reactivateUser(customer.id));
        QVERIFY(result.succeeded());
        // No loading state before the request: the list stays until the reload starts.
        QCOMPARE(recorder.described(describe), (QStringList{"loading", "loaded"}));
        // The status is read from the reloaded list, not from the action's result, so this checks
        // that the reload picked up the change.
        QCOMPARE(statusName(find(cubit->state(), customer.id).value()), status);
    }

    void failedActionPublishesTheError()
    {
        const auto cubit = loadedCubit();
        StateRecorder<UsersState> recorder(*cubit);
        // The simulator is expected to refuse this id with "Customer not found.". The error is
        // both returned and published, and the single recorded state shows that a failure triggers
        // no reload.
        const ActionResult result = awaitTask(cubit->suspendUser(999999));
        QVERIFY(result.failed());
        QCOMPARE(result.error, QStringLiteral("Customer not found."));
        QCOMPARE(recorder.described(describe), (QStringList{"error: Customer not found."}));
    }

    // The second row checks that whitespace is stored exactly as typed: a lone space as the
    // tenant, and a configuration set with a trailing space.
    void savedConfigurationIsInTheReloadedRecord_data()
    {
        QTest::addColumn<QString>("tenant");
        QTest::addColumn<QString>("configurationSet");
        QTest::newRow("names") << "tenant-a"
                               << "my-first-configuration-set";
        QTest::newRow("a single space is sent as typed") << " "
                                                         << "set b ";
    }

    void savedConfigurationIsInTheReloadedRecord()
    {
        QFETCH(QString, tenant);
        QFETCH(QString, configurationSet);
        const SimProcess::Account customer = m_sim->createAccount();
        const auto cubit = loadedCubit();
        StateRecorder<UsersState> recorder(*cubit);
        const ActionResult result = awaitTask(cubit->updateAwsConfig(customer.id, tenant, configurationSet));
        QVERIFY2(result.succeeded(), qPrintable(result.error));
        // The saving flag must be cleared once the task has finished.
        QVERIFY(!cubit->isSavingConfig());
        // A successful save reloads the list, so "loading" then "loaded" is expected.
        QCOMPARE(recorder.described(describe), (QStringList{"loading", "loaded"}));
        const User saved = find(cubit->state(), customer.id).value();
        QCOMPARE(saved.awsTenantName, std::optional<QString>(tenant));
        QCOMPARE(saved.awsConfigurationSet, std::optional<QString>(configurationSet));
    }

    void failedConfigurationLeavesTheState()
    {
        const SimProcess::Account customer = m_sim->createAccount();
        const auto cubit = loadedCubit();
        QJsonObject fault;
        fault.insert(QStringLiteral("path"), QStringLiteral("users/*"));
        fault.insert(QStringLiteral("kind"), QStringLiteral("empty503"));
        QVERIFY(m_sim->setFault(fault));
        StateRecorder<UsersState> recorder(*cubit);
        const ActionResult result =
            awaitTask(cubit->updateAwsConfig(customer.id, QStringLiteral("t"), QStringLiteral("s")));
        QVERIFY(result.failed());
        QCOMPARE(result.error, QStringLiteral("Server error (503)"));
        // For the e-mail sending configuration, the failure is only returned and nothing is
        // published. The saving flag is still cleared afterwards.
        QVERIFY(recorder.states.isEmpty());
        QVERIFY(!cubit->isSavingConfig());
    }

    void goneHolderStaysQuiet()
    {
        QJsonObject fault;
        fault.insert(QStringLiteral("path"), QStringLiteral("users"));
        fault.insert(QStringLiteral("kind"), QStringLiteral("slow"));
        // The list request is answered only after a 300 ms delay.
        fault.insert(QStringLiteral("delay_ms"), 300);
        QVERIFY(m_sim->setFault(fault));
        auto cubit = std::make_unique<UsersCubit>(UserRepository(m_admin->service));
        // The task is deliberately not awaited, so the request is still pending when the cubit is
        // destroyed.
        cubit->loadUsers();
        QVERIFY(std::holds_alternative<UsersLoading>(cubit->state()));
        cubit.reset();
        // The test makes no assertion after this point: it passes if the late answer arriving
        // after reset() causes no crash.
        QTest::qWait(600); // the answer arrives after the holder has gone
    }
};

// Runs with a QCoreApplication, because no widget is created.
QTEST_GUILESS_MAIN(TestUsersCubit)
#include "tst_users_cubit.moc"
