// CampaignRepository against the local service (behaviour) and a recording server (exact request bodies).
#include "campaigns/signed_in_session.h"
#include "core/apis.h"
#include "core/error_text.h"
#include "core/http_exception.h"
#include "core/json_type_error.h"
#include "repositories/campaign_repository.h"
#include "support/test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

namespace {
// Returns client ids in list order, so comparisons check order as well as membership.
QList<qint64> ids(const QList<Client>& clients)
{
    QList<qint64> out;
    for (const Client& c : clients)
        out.append(c.id);
    return out;
}
} // namespace

using RepositoryCall = std::function<QCoro::Task<>(CampaignRepository&)>;
// Registers the call type so that a coroutine lambda can be a QTest data column.
Q_DECLARE_METATYPE(RepositoryCall)

class TestCampaignRepository : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<CampaignRepository> m_repository;

    // Creates a client straight through the service process with the account's token, without
    // going through the repository. The email field is sent only when one is given, so such a
    // client has no address. Returns the new id from the reply data.
    qint64 addClient(const QString& name, const QString& mobile, const QString& email = {})
    {
        QJsonObject body{{"name", name}, {"mobile", mobile}};
        if (!email.isEmpty())
            body.insert("email", email);
        return m_sim->request("POST", QStringLiteral("clients"), body, m_account.token)
            .data()[u"id"]
            .toInteger();
    }

private slots:
    // One service process serves every test. If it fails to start, its output is printed.
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    }

    // The Apis are pointed back at the service for each test, because requestBodies and
    // unexpectedPayloadShapesFail repoint them at a local server. A new Premium account per test
    // means no campaigns or clients carry over, and the session needs the Apis set before it is
    // built.
    void init()
    {
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        m_account = m_sim->createAccount(SimProcess::Premium);
        m_session = std::make_unique<SignedInSession>(m_account);
        m_repository = std::make_unique<CampaignRepository>(m_session->service);
    }

    // Clears any fault set by failuresReachTheCaller, so it cannot break later tests.
    void cleanup()
    {
        m_repository.reset();
        m_session.reset();
        m_sim->resetFaults();
    }

    void campaignLifecycle()
    {
        const qint64 ana = addClient(QStringLiteral("Ana"), QStringLiteral("+15550001"));
        const qint64 ben = addClient(QStringLiteral("Ben"), QStringLiteral("+15550002"));

        const Campaign created =
            awaitTask(m_repository->createCampaign(QStringLiteral("Spring"), QList<qint64>{ben, ana}));
        QCOMPARE(created.name, QStringLiteral("Spring"));
        QCOMPARE(created.userCount, 2);
        QVERIFY(created.clients.has_value());
        QCOMPARE(ids(*created.clients), (QList<qint64>{ben, ana}));

        // Without a list the campaign starts empty.
        const Campaign bare = awaitTask(m_repository->createCampaign(QStringLiteral("  ")));
        QCOMPARE(bare.userCount, 0);

        // The list carries counts, not members; the service's order is kept (newest first here).
        const QList<Campaign> listed = awaitTask(m_repository->getCampaigns());
        // Exactly two, because the account was created fresh for this test.
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[0].id, bare.id);
        QCOMPARE(listed[1].id, created.id);
        QCOMPARE(listed[1].userCount, 2);
        QVERIFY(!listed[1].clients.has_value());

        const Campaign fetched = awaitTask(m_repository->getCampaign(created.id));
        QCOMPARE(ids(fetched.clients.value()), (QList<qint64>{ben, ana}));

        // An empty list removes every member. The reply then holds an empty clients list, present
        // rather than absent.
        const Campaign renamed =
            awaitTask(m_repository->updateCampaign(created.id, QStringLiteral("Summer"), {}));
        QCOMPARE(renamed.name, QStringLiteral("Summer"));
        QCOMPARE(renamed.userCount, 0);
        QCOMPARE(renamed.clients, std::optional<QList<Client>>(QList<Client>{}));

        // Assigning adds a single member to a campaign that is empty at this point.
        awaitTask(m_repository->assignClientToCampaign(created.id, ana));
        QCOMPARE(ids(awaitTask(m_repository->getCampaign(created.id)).clients.value()), QList<qint64>{ana});

        // After the delete, the list shrinks to one, and fetching the deleted id throws an
        // HttpException carrying the service's message.
        awaitTask(m_repository->deleteCampaign(created.id));
        QCOMPARE(awaitTask(m_repository->getCampaigns()).size(), 1);
        try {
            awaitTask(m_repository->getCampaign(created.id));
            QFAIL("a deleted campaign was found");
        } catch (const HttpException& e) {
            QCOMPARE(e.message(), QStringLiteral("Campaign not found."));
        }
    }

    void clientsForDropdownInServiceOrder()
    {
        // A new account has no clients, so the first call yields an empty list.
        QCOMPARE(awaitTask(m_repository->getClientsForDropdown()), QList<Client>{});
        const qint64 first =
            addClient(QStringLiteral("Cleo"), QStringLiteral("+15550003"), QStringLiteral("c@x.test"));
        const qint64 second = addClient(QStringLiteral("Dov"), QStringLiteral("+15550004"));
        const QList<Client> clients = awaitTask(m_repository->getClientsForDropdown());
        // The service lists the newest client first, and the repository keeps that order. Only the
        // first client, Cleo, was given an email, which ends up second.
        QCOMPARE(ids(clients), (QList<qint64>{second, first}));
        QCOMPARE(clients[1].email, std::optional<QString>(QStringLiteral("c@x.test")));
    }

    void campaignEmailReachesTheMembersWithAnAddress()
    {
        const qint64 withMail =
            addClient(QStringLiteral("Eve"), QStringLiteral("+15550005"), QStringLiteral("eve@x.test"));
        const qint64 without = addClient(QStringLiteral("Fay"), QStringLiteral("+15550006"));
        const Campaign campaign =
            awaitTask(m_repository->createCampaign(QStringLiteral("News"), QList<qint64>{withMail, without}));

        awaitTask(
            m_repository->sendCampaignEmail(campaign.id, QStringLiteral("Hello"), QStringLiteral(" Body ")));

        // Reads the service's log of sent e-mails. Only Eve has an address, so one e-mail out of
        // two members shows that members without an address are skipped.
        const QJsonArray sent = m_sim->request("GET", QStringLiteral("sent-emails"), {}, m_account.token)
                                    .data()[u"data"]
                                    .toArray();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0][u"to_email"].toString(), QStringLiteral("eve@x.test"));
        QCOMPARE(sent[0][u"subject"].toString(), QStringLiteral("Hello"));
    }

    void failuresReachTheCaller_data()
    {
        QTest::addColumn<QString>("faultPath");
        QTest::addColumn<QString>("expected");
        // An empty path means the free account is filled to its limit. A path means that path is
        // made to answer with an HTML 500 page, whose message can only be checked as non-empty.
        QTest::newRow("refused by the service")
            << QString() << QStringLiteral("Campaign limit reached for your plan (3)");
        QTest::newRow("server error page") << QStringLiteral("campaigns") << QString();
    }

    void failuresReachTheCaller()
    {
        QFETCH(QString, faultPath);
        QFETCH(QString, expected);
        // A free account may keep three campaigns.
        const SimProcess::Account free = m_sim->createAccount();
        // A separate free account is used so the limit applies. The Premium account from init
        // would not hit it.
        SignedInSession session(free);
        CampaignRepository repository(session.service);
        if (faultPath.isEmpty()) {
            for (int i = 0; i < 3; ++i)
                awaitTask(repository.createCampaign(QStringLiteral("C%1").arg(i)));
        } else {
            // setFault reports whether the service accepted the fault. Without it, the create
            // below would not fail the way this row expects.
            QVERIFY(m_sim->setFault(QJsonObject{{"path", faultPath}, {"kind", "html500"}}));
        }
        try {
            awaitTask(repository.createCampaign(QStringLiteral("One more")));
            QFAIL("no error");
        } catch (const HttpException& e) {
            if (!expected.isEmpty())
                QCOMPARE(e.message(), expected);
            else
                QVERIFY(!e.message().isEmpty());
        }
    }

    // The exact bodies on the wire, recorded by a local server that answers with fixed records.
    void requestBodies_data()
    {
        using Call = RepositoryCall;
        // Each row gives a repository call to run and the method, path and body it must send.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("create without a list") << Call([](CampaignRepository& r) -> QCoro::Task<> {
            co_await r.createCampaign(QStringLiteral("A"));
        }) << QByteArray("POST") << "/api/campaigns"
                                               << QByteArray(R"({"name":"A"})");
        QTest::newRow("create with an empty list") << Call([](CampaignRepository& r) -> QCoro::Task<> {
            co_await r.createCampaign(QStringLiteral("A"), QList<qint64>{});
        }) << QByteArray("POST") << "/api/campaigns"
                                                   << QByteArray(R"({"client_ids":[],"name":"A"})");
        QTest::newRow("update always sends the list") << Call([](CampaignRepository& r) -> QCoro::Task<> {
            co_await r.updateCampaign(7, QStringLiteral(" B "), QList<qint64>{});
        }) << QByteArray("PUT") << "/api/campaigns/7" << QByteArray(R"({"client_ids":[],"name":" B "})");
        QTest::newRow("update with members") << Call([](CampaignRepository& r) -> QCoro::Task<> {
            const QList<qint64> members{9, 3};
            co_await r.updateCampaign(7, QStringLiteral("B"), members);
        }) << QByteArray("PUT") << "/api/campaigns/7"
                                             << QByteArray(R"({"client_ids":[9,3],"name":"B"})");
        // client_id must be a JSON number, not a string.
        QTest::newRow("assign sends the id as a number")
            << Call([](CampaignRepository& r) -> QCoro::Task<> { co_await r.assignClientToCampaign(7, 12); })
            << QByteArray("POST") << "/api/campaigns/7/assign-client" << QByteArray(R"({"client_id":12})");
        QTest::newRow("campaign e-mail") << Call([](CampaignRepository& r) -> QCoro::Task<> {
            co_await r.sendCampaignEmail(7, QStringLiteral("S"), QStringLiteral("B"));
        }) << QByteArray("POST") << "/api/campaigns/7/send-email"
                                         << QByteArray(R"({"body":"B","subject":"S"})");
        // Delete sends no body. The test accepts either nothing or an empty object.
        QTest::newRow("delete") << Call([](CampaignRepository& r) -> QCoro::Task<> {
            co_await r.deleteCampaign(7);
        }) << QByteArray("DELETE")
                                << "/api/campaigns/7" << QByteArray();
    }

    void requestBodies()
    {
        QFETCH(RepositoryCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // configureApis repoints the Apis at this server, so the repository from init sends its
        // request here.
        TestHttpServer server;
        server.configureApis();
        // "*" answers every path with one campaign record, which is enough for each call to parse
        // its reply.
        server.reply(
            QStringLiteral("*"), 200,
            R"({"status":1,"data":{"id":7,"name":"B","user_count":0,"created_at":"2026-03-05T10:00:00Z",)"
            R"("updated_at":"2026-03-05T10:00:00Z"}})");
        awaitTask(call(*m_repository));
        const RecordedRequest request = server.lastRequest();
        QCOMPARE(request.method, method);
        QCOMPARE(request.url.path(), path);
        // Ids travel in the path or the body, never in the query string.
        QVERIFY(request.url.query().isEmpty());
        // The token comes from the signed-in session built in init.
        QCOMPARE(request.headers.value("authorization"), "Bearer " + m_account.token.toUtf8());
        if (body.isEmpty()) {
            QVERIFY(request.body.isEmpty() || request.body == "{}");
        } else {
            // Both sides are compared after compact re-serialisation, so whitespace and key order
            // in the raw bytes do not matter.
            QCOMPARE(QJsonDocument::fromJson(request.body).toJson(QJsonDocument::Compact), body);
        }
    }

    void unexpectedPayloadShapesFail_data()
    {
        QTest::addColumn<QByteArray>("payload");
        // An object where a list is expected, and a list element missing its name, must both throw
        // JsonTypeError.
        QTest::newRow("object instead of a list") << QByteArray(R"({"status":1,"data":{"id":1}})");
        QTest::newRow("element without a name")
            << QByteArray(R"({"status":1,"data":[{"id":1,"user_count":0,"created_at":"2026-03-05T10:00:00Z",)"
                          R"("updated_at":"2026-03-05T10:00:00Z"}]})");
    }

    void unexpectedPayloadShapesFail()
    {
        QFETCH(QByteArray, payload);
        TestHttpServer server;
        server.configureApis();
        server.reply(QStringLiteral("/api/campaigns"), 200, payload);
        // The reply status is 1, so only the shape of the data causes the failure.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, awaitTask(m_repository->getCampaigns()));
    }
};

// Runs without a GUI application, since only repositories and the service are exercised.
QTEST_GUILESS_MAIN(TestCampaignRepository)
#include "tst_campaign_repository.moc"
