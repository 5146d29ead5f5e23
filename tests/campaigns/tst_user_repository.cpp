// UserRepository against the local service: the administrator's list of customers and the account actions.
#include "campaigns/signed_in_session.h"
#include "core/apis.h"
#include "core/http_exception.h"
#include "core/json_type_error.h"
#include "repositories/user_repository.h"
#include "support/test_http_server.h"

#include <QJsonArray>
#include <QTest>

namespace {
// Scans the list in order and returns a copy of the first user with a matching id, or nullopt. The
// tests look up their own accounts this way because getUsers returns every account on the service,
// including those created by other tests.
std::optional<User> find(const QList<User>& users, qint64 id)
{
    for (const User& u : users)
        if (u.id == id)
            return u;
    return std::nullopt;
}
} // namespace

class TestUserRepository : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    // Session of an administrator account; the repository below is built from its service, so
    // every call made in these tests runs as that administrator.
    std::unique_ptr<SignedInSession> m_admin;
    std::unique_ptr<UserRepository> m_repository;

private slots:
    // Runs once for the whole class. QVERIFY2 prints the simulator's output if it failed to start.
    // The session is created before the repository because the repository is built from the
    // session's service.
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        m_admin = std::make_unique<SignedInSession>(m_sim->createAccount(SimProcess::Admin));
        m_repository = std::make_unique<UserRepository>(m_admin->service);
    }

    // Runs before every test. Two tests call configureApis on a TestHttpServer, so the endpoint
    // table is pointed back at the simulator here before each test, whatever the previous test
    // left behind.
    void init() { Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString()); }

    // The repository is released before the session it was built from. The simulator lives until
    // the test object itself is destroyed.
    void cleanupTestCase()
    {
        m_repository.reset();
        m_admin.reset();
    }

    void listsEveryCustomerWithTheirStatus()
    {
        const SimProcess::Account pending = m_sim->createAccount(SimProcess::Unverified);
        // Account flags combine with |, so this one account is both premium and suspended.
        const SimProcess::Account premium = m_sim->createAccount(SimProcess::Premium | SimProcess::Suspended);
        const QList<User> users = awaitTask(m_repository->getUsers());
        const std::optional<User> p = find(users, pending.id);
        const std::optional<User> q = find(users, premium.id);
        QVERIFY(p && q);
        // An unverified account comes back with all three flags false.
        QVERIFY(!p->isVerified && !p->isSuspended && !p->isPremium);
        QVERIFY(q->isSuspended && q->isPremium);
        QCOMPARE(p->email, pending.email);
    }

    void accountActionsChangeTheCustomer()
    {
        const SimProcess::Account customer = m_sim->createAccount(SimProcess::Unverified);
        // Fetches the whole list again on each call, so every check reads what the service stored.
        // value() throws if the customer is absent from the list.
        const auto current = [&] { return find(awaitTask(m_repository->getUsers()), customer.id).value(); };

        awaitTask(m_repository->verifyUser(customer.id));
        QVERIFY(current().isVerified);
        awaitTask(m_repository->suspendUser(customer.id));
        QVERIFY(current().isSuspended);
        awaitTask(m_repository->reactivateUser(customer.id));
        QVERIFY(!current().isSuspended);

        // The space in "set b" checks that the value reaches the service unchanged.
        awaitTask(
            m_repository->updateAwsConfig(customer.id, QStringLiteral("tenant-a"), QStringLiteral("set b")));
        QCOMPARE(current().awsTenantName, std::optional<QString>(QStringLiteral("tenant-a")));
        QCOMPARE(current().awsConfigurationSet, std::optional<QString>(QStringLiteral("set b")));

        awaitTask(m_repository->sendEmail(customer.id, QStringLiteral("Hi"), QStringLiteral("Welcome")));
        // Reads the simulator's record of sent emails with the administrator's token and checks
        // the recipient of the first entry.
        const QJsonArray sent =
            m_sim->request("GET", QStringLiteral("sent-emails"), {}, m_admin->local.getToken())
                .data()[u"data"]
                .toArray();
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent[0][u"to_email"].toString(), customer.email);
    }

    void failuresReachTheCaller()
    {
        // Only administrators may list the users; an unknown customer is not found.
        SignedInSession business(m_sim->createAccount());
        UserRepository notAllowed(business.service);
        QVERIFY_THROWS_EXCEPTION(HttpException, awaitTask(notAllowed.getUsers()));
        // No account with id 999999 was created, so the service answers with an error and the call
        // throws.
        QVERIFY_THROWS_EXCEPTION(HttpException, awaitTask(m_repository->verifyUser(999999)));
    }

    // Both payloads report status 1 but have no list under "users": in one the data is an array,
    // in the other "users" is an object.
    void theListMustBeUnderUsers_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("a bare array") << QByteArray(R"({"status":1,"data":[]})");
        QTest::newRow("users is not a list") << QByteArray(R"({"status":1,"data":{"users":{}}})");
    }

    void theListMustBeUnderUsers()
    {
        QFETCH(QByteArray, payload);
        TestHttpServer server;
        server.configureApis();
        server.reply(QStringLiteral("/api/users"), 200, payload);
        // Since the server answers 200, the JsonTypeError can only come from the shape of the
        // payload.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, awaitTask(m_repository->getUsers()));
    }

    void actionBodies()
    {
        TestHttpServer server;
        server.configureApis();
        // The "*" pattern gives the same empty reply to every path, so only the request is
        // examined.
        server.reply(QStringLiteral("*"), 200, R"({"status":1,"data":{}})");
        awaitTask(m_repository->suspendUser(5));
        QCOMPARE(server.lastRequest().method, QByteArray("PATCH"));
        QCOMPARE(server.lastRequest().url.path(), QStringLiteral("/api/users/5/suspend"));
        // Suspending sends PATCH to /api/users/5/suspend with an empty JSON object as its body.
        QCOMPARE(server.lastRequest().body, QByteArray("{}"));
    }
};

// Creates a QCoreApplication, which is enough because this class shows no widgets.
QTEST_GUILESS_MAIN(TestUserRepository)
#include "tst_user_repository.moc"
