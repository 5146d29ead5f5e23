// The simulator's fault switches for client tests, its body size limit, and its safety
// when a client goes away before a delayed answer.
#include "support/sim_process.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// Test cases for the simulator's fault switches, its request-size limit and its routing errors.
// They share one simulator process for the whole run, so any state a test leaves behind, clients
// and faults included, carries into the next test.
class TstSimFaults : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and used by every slot. Faults installed here stay active
    // inside the process until they are spent or reset, which is why cleanup clears them.
    std::unique_ptr<SimProcess> m_sim;
    // Created once. Its token authorises every clients() call, so all the GET clients faults below
    // hit this account's list.
    SimProcess::Account m_account;

    SimProcess& sim() { return *m_sim; }
    // Authenticated GET of the client list. Most faults in this file are aimed at this one route,
    // and a call of it after each case shows whether the fault is still active.
    SimProcess::Reply clients()
    {
        return sim().request("GET", "clients", QJsonValue::Undefined, m_account.token);
    }

private slots:
    // Aborts the whole class if the process did not come up, and shows its output in the failure
    // message. It then stores exactly one client, which the envelope rows rely on.
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(sim().isRunning(), qPrintable(sim().output()));
        m_account = sim().createAccount();
        // This single client is why the slow and trickle rows expect a data array of size 1.
        sim().request("POST", "clients",
                      QJsonObject{{"name", "A client with a long enough name"}, {"mobile", "+61400000001"}},
                      m_account.token);
    }

    // Runs after every test function and every data row. Without it, a fault still pending, such
    // as the "times" -1 one in faultMatching, would spoil the following tests.
    void cleanup() { QVERIFY(sim().resetFaults()); }

    // Each row gives the fault kind, the delay_ms sent with it, the HTTP status expected and a
    // label that picks the body check in faultKinds. For example, "slow" waits 300 ms and then
    // answers normally.
    void faultKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("html500") << "html500" << 0 << 500 << "html";
        QTest::newRow("empty503") << "empty503" << 0 << 503 << "empty";
        QTest::newRow("truncated") << "truncated" << 0 << 200 << "broken json";
        QTest::newRow("unauthorized") << "unauthorized" << 0 << 401 << "json";
        QTest::newRow("slow") << "slow" << 300 << 200 << "envelope";
        QTest::newRow("trickle") << "trickle" << 1 << 200 << "envelope";
    }

    void faultKinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, delay);
        QFETCH(int, status);
        QFETCH(QString, body);
        // No "times" is given, so the fault uses its default count; the last line of this test
        // expects that count to be one answer.
        QVERIFY(
            sim().setFault({{"path", "clients"}, {"method", "GET"}, {"kind", kind}, {"delay_ms", delay}}));
        const auto reply = clients();
        QCOMPARE(reply.status, status);
        if (body == QLatin1String("html")) {
            QVERIFY(reply.header("Content-Type").startsWith("text/html"));
            QVERIFY(reply.body.startsWith("<!DOCTYPE html>"));
        } else if (body == QLatin1String("empty")) {
            QVERIFY(reply.body.isEmpty());
        } else if (body == QLatin1String("broken json")) {
            // For "truncated" the status is 200 and bytes do arrive, but the test expects json to
            // stay undefined because the body does not parse.
            QVERIFY(!reply.body.isEmpty());
            QVERIFY(reply.json.isUndefined());
        } else if (body == QLatin1String("json")) {
            QVERIFY(reply.object().value("message").isString());
        } else {
            QCOMPARE(reply.object().value("status").toInt(), 1);
            QCOMPARE(reply.data().toArray().size(), 1);
        }
        // One answer is spoiled by default; the next is normal.
        QCOMPARE(clients().status, 200);
    }

    void faultMatching()
    {
        // Two spoiled answers, limited to GET on clients.
        QVERIFY(sim().setFault({{"path", "clients"}, {"method", "GET"}, {"kind", "empty503"}, {"times", 2}}));
        // A POST to the same path does not match the GET-only fault, so it is not spoiled and does
        // not use up either of the two answers.
        QCOMPARE(sim()
                     .request("POST", "clients", QJsonObject{{"name", "n"}, {"mobile", "+61400000002"}},
                              m_account.token)
                     .status,
                 200);
        // The two 503s use up the count, so the third call is normal.
        QCOMPARE(clients().status, 503);
        QCOMPARE(clients().status, 503);
        QCOMPARE(clients().status, 200);

        // The "*" pattern covers every path under v1/gateway/, and "times" -1 keeps the fault
        // active for all three calls until resetFaults. No method is given, so GET matches too.
        QVERIFY(sim().setFault({{"path", "v1/gateway/*"}, {"kind", "unauthorized"}, {"times", -1}}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(
                sim().request("GET", "v1/gateway/devices", QJsonValue::Undefined, m_account.token).status,
                401);
        // The clients route is outside the wildcard and stays normal.
        QCOMPARE(clients().status, 200);
        // A web page path, written with a leading slash, can be given a fault in the same way as
        // an API route.
        QVERIFY(sim().setFault({{"path", "/webhook-api.html"}, {"kind", "html500"}}));
        QCOMPARE(sim().request("GET", "/webhook-api.html").status, 500);
        // Only the reset ends the -1 fault; the next devices call shows it is gone.
        QVERIFY(sim().resetFaults());
        QCOMPARE(sim().request("GET", "v1/gateway/devices", QJsonValue::Undefined, m_account.token).status,
                 200);
    }

    // "explode" is not a known kind. The control endpoint refuses it with 422 and installs
    // nothing, as the normal clients answer afterwards shows.
    void invalidFaultIsRefused()
    {
        const auto reply =
            sim().request("POST", "/__control/fault", QJsonObject{{"path", "clients"}, {"kind", "explode"}});
        QCOMPARE(reply.status, 422);
        QCOMPARE(clients().status, 200);
    }

    // "hang" gets delay 0 because its delay is not what ends it. The later wait is delay + 300 ms,
    // so for hang it is only 300 ms.
    void clientGoneBeforeDelayedAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("delay");
        QTest::newRow("slow") << "slow" << 400;
        QTest::newRow("trickle") << "trickle" << 100;
        QTest::newRow("hang") << "hang" << 0;
    }

    // The fault has no method and no "times", so the aborted request uses it up. The final 200
    // shows that nothing is left pending and that the process lived through writing to a closed
    // connection.
    void clientGoneBeforeDelayedAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(int, delay);
        QVERIFY(sim().setFault({{"path", "clients"}, {"kind", kind}, {"delay_ms", delay}}));
        {
            // The manager lives only inside this block, so the client side is gone before the
            // simulator's delayed answer falls due.
            QNetworkAccessManager network;
            QNetworkRequest request(sim().url("clients"));
            request.setRawHeader("Authorization", "Bearer " + m_account.token.toUtf8());
            QNetworkReply* reply = network.get(request);
            // Wait for the answer to start (trickle) or a moment (slow, hang), then go away.
            QSignalSpy started(reply, &QNetworkReply::metaDataChanged);
            // Trickle sends the headers early, so the spy waits up to 5 s for them. For slow and
            // hang no headers come before the delay, so it waits only 150 ms.
            started.wait(kind == QLatin1String("trickle") ? 5000 : 150);
            reply->abort();
            reply->deleteLater();
        }
        // The wait lasts until after the delayed answer is due. For slow it is 400 + 300 = 700 ms,
        // so the simulator has already tried to answer the aborted client.
        QTest::qWait(delay + 300);
        QVERIFY2(sim().isRunning(), qPrintable(sim().output()));
        QCOMPARE(clients().status, 200);
    }

    void bodyOverLimitIs413()
    {
        // 8 MiB plus one byte, so 8388609 bytes. All of it is spaces, which is not valid JSON
        // either, so the 413 shows that the size is checked before the body is parsed.
        const QByteArray big(8 * 1024 * 1024 + 1, ' ');
        const auto reply = sim().requestRaw("POST", "clients", big, "application/json",
                                            {{"Authorization", "Bearer " + m_account.token.toUtf8()}});
        QCOMPARE(reply.status, 413);
        QVERIFY(reply.object().value("message").isString());
        QVERIFY(sim().isRunning());
        QCOMPARE(clients().status, 200);
    }

    // A body that cannot be parsed gets 400 with a message, not 422.
    void notJsonBodyIsRefused()
    {
        const auto reply = sim().requestRaw("POST", "clients", "{not json", "application/json",
                                            {{"Authorization", "Bearer " + m_account.token.toUtf8()}});
        QCOMPARE(reply.status, 400);
        QVERIFY(reply.object().value("message").isString());
    }

    // Unknown endpoint, unknown id segment and a bare web path give 404. A known path with an
    // unsupported method gives 405.
    void unknownPaths()
    {
        QCOMPARE(sim().request("GET", "no-such-endpoint", QJsonValue::Undefined, m_account.token).status,
                 404);
        QCOMPARE(sim().request("GET", "clients/abc", QJsonValue::Undefined, m_account.token).status, 404);
        QCOMPARE(sim().request("PATCH", "clients", QJsonObject{}, m_account.token).status, 405);
        QCOMPARE(sim().request("GET", "/nowhere").status, 404);
    }
};

QTEST_GUILESS_MAIN(TstSimFaults)
#include "tst_sim_faults.moc"
