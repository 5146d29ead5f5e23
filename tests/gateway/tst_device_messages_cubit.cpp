// DeviceMessagesCubit against a local service: the states it publishes while it reads a device's log page
// by page, what a failed page leaves behind, and a second load while one runs.
#include "gateway_session.h"

#include "blocs/gateway/device_messages_cubit.h"
#include "blocs/gateway/gateway_cubit.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

namespace {
// The cubits here are built for device 9, and every reply is registered under this path, so this
// id and the one passed to DeviceMessagesCubit must agree.
const QString kPath = QStringLiteral("/api/v1/gateway/devices/9/messages");

// Builds a body with count messages whose addresses are "+1" followed by the index, so page(3)
// gives +10, +11 and +12, all sharing one created_at. In the rows below, 20 leaves more pages to
// read and fewer ends the log.
QByteArray page(int count)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i)
        data.append(
            QJsonObject{{"address", QStringLiteral("+1%1").arg(i)}, {"created_at", "2026-03-05T14:07:09Z"}});
    return QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact);
}

// One line per state: the number of messages, the next page, the flags and the error.
QString describe(const DeviceMessagesState& state)
{
    // For instance, 20 messages with next page 2, not loading, more to come and no error gives "20
    // messages, next 2". Flags are appended in the fixed order loading, last, error, and the
    // expected lines must follow that order.
    QString line = QStringLiteral("%1 messages, next %2").arg(state.messages.size()).arg(state.nextPage);
    if (state.loading)
        line += QStringLiteral(", loading");
    if (!state.hasMore)
        line += QStringLiteral(", last");
    if (!state.error.isEmpty())
        line += QStringLiteral(", error");
    return line;
}
} // namespace

class TestDeviceMessagesCubit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void publishesThePages_data();
    void publishesThePages();
    void secondLoadWhileOneRunsIsIgnored();

private:
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<GatewaySession> m_session;
    std::unique_ptr<GatewayCubit> m_gateway;
};

// configureApis runs before the session builds its ServiceClient, the same order
// SignedInSim::start keeps with Apis::configure.
void TestDeviceMessagesCubit::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_session = std::make_unique<GatewaySession>(QStringLiteral("token"));
    m_gateway = std::make_unique<GatewayCubit>(GatewayRepository(*m_session->service));
}

// Teardown runs in reverse. The gateway cubit is built over the session's service, so it goes
// first and the server goes last.
void TestDeviceMessagesCubit::cleanup()
{
    m_gateway.reset();
    m_session.reset();
    m_server.reset();
}

// Each row gives one body per loadNextPage call and lists every published state and the page query
// of each request.
void TestDeviceMessagesCubit::publishesThePages_data()
{
    QTest::addColumn<QList<QByteArray>>("bodies"); // one answer per load, in order
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("pagesAsked");
    QTest::newRow("a full page, then a short one")
        << QList<QByteArray>{page(20), page(5)}
        << QStringList{"0 messages, next 1, loading", "20 messages, next 2", "20 messages, next 2, loading",
                       "25 messages, next 3, last"}
        << QStringList{"1", "2"};
    QTest::newRow("an empty log") << QList<QByteArray>{R"({"data":null})"}
                                  << QStringList{"0 messages, next 1, loading", "0 messages, next 2, last"}
                                  << QStringList{"1"};
    // The HTML body is answered with status 500, so the state keeps its 20 messages and next page
    // 2 alongside the error. The retry publishes loading while the old error is still set, and the
    // success clears it and moves on to page 3.
    QTest::newRow("a failed page keeps the page number, and is asked for again")
        << QList<QByteArray>{page(20), "<html>boom</html>", page(1)}
        << QStringList{"0 messages, next 1, loading",         "20 messages, next 2",
                       "20 messages, next 2, loading",        "20 messages, next 2, error",
                       "20 messages, next 2, loading, error", "21 messages, next 3, last"}
        << QStringList{"1", "2", "2"};
    // The second element lacks created_at, so the valid first one is not kept either: no messages
    // are added and the next page stays 1.
    QTest::newRow("one bad element fails the whole page")
        << QList<
               QByteArray>{R"({"data":[{"address":"+1","created_at":"2026-03-05T14:07:09Z"},{"address":"+2"}]})"}
        << QStringList{"0 messages, next 1, loading", "0 messages, next 1, error"} << QStringList{"1"};
}

void TestDeviceMessagesCubit::publishesThePages()
{
    QFETCH(QList<QByteArray>, bodies);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, pagesAsked);
    DeviceMessagesCubit cubit(*m_gateway, 9);
    StateRecorder<DeviceMessagesState> recorder(cubit);
    QStringList asked;
    for (const QByteArray& body : bodies) {
        // Only bodies starting with '<' get status 500, so the bad-element row fails while
        // decoding a 200 answer.
        m_server->reply(kPath, body.startsWith('<') ? 500 : 200, body);
        const ActionResult result = awaitTask(cubit.loadNextPage());
        // Ties each returned ActionResult to the state: a failed load must leave an error in it,
        // and a good one must not.
        QCOMPARE(result.failed(), !cubit.state().error.isEmpty());
        asked << QUrlQuery(m_server->lastRequest().url).queryItemValue(QStringLiteral("page"));
    }
    QCOMPARE(recorder.described(describe), expected);
    QCOMPARE(asked, pagesAsked);
}

// The hanging reply never answers, so the first load stays in progress until the 500 ms time-out.
// It is left unawaited so that the second call arrives while loading is set, and the single
// recorded request shows that the ignored call never reached the server.
void TestDeviceMessagesCubit::secondLoadWhileOneRunsIsIgnored()
{
    m_server->script(kPath, ScriptedResponse{200, {}, {}, ScriptedResponse::Mode::Hang});
    m_session->service->setTimeout(std::chrono::milliseconds(500));
    DeviceMessagesCubit cubit(*m_gateway, 9);
    auto first = cubit.loadNextPage();
    QVERIFY(cubit.state().loading);
    QCOMPARE(awaitTask(cubit.loadNextPage()).outcome, ActionResult::Outcome::Ignored);
    const ActionResult timedOut = awaitTask(std::move(first));
    QCOMPARE(timedOut, ActionResult::failure(QStringLiteral("Time Out")));
    QCOMPARE(m_server->requests().size(), 1);
    QVERIFY(!cubit.state().loading);
}

QTEST_GUILESS_MAIN(TestDeviceMessagesCubit)
#include "tst_device_messages_cubit.moc"
