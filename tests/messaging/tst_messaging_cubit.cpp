// MessagingCubit against a scripted server on 127.0.0.1: the published state sequences of loading the
// devices, sending (success, failure, no device) and loading the history, what copyWith keeps and clears,
// and the acknowledgements clearSuccess / clearError.
#include "blocs/messaging/messaging_cubit.h"
#include "core/event_bus.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

namespace {
// Two devices: 7 is active and carries every field, 9 is inactive with some fields absent. Device
// 7 comes first, so it is the one chosen after loading.
const QByteArray kDevices =
    R"([{"id":7,"name":"Pixel","apiKey":"k7","is_active":true,"last_seen":null,"created_at":"2026-03-01T10:00:00Z"},)"
    R"({"id":9,"name":"Van","is_active":false,"created_at":"2026-03-02T10:00:00Z"}])";
// One page holding two messages of device 7; the second has no sent_at. After a reload the state
// holds messages=2.
const QByteArray kHistory =
    R"({"data":[{"id":1,"device_id":7,"address":"+61400000001","body":"Hi","type":"sent","status":"delivered",)"
    R"("sent_at":"2026-03-05T14:07:00Z","created_at":"2026-03-05T14:07:00Z"},)"
    R"({"id":2,"device_id":7,"address":"+61400000002","body":"Yo","type":"sent","status":"pending",)"
    R"("created_at":"2026-03-05T14:08:00Z"}],"current_page":1})";
// The reply the send endpoint gives on success in these tests.
const QByteArray kOk = R"({"status":1,"message":"SMS queued","data":{}})";

// One line per state: the counts, the chosen device, the flags that are set and the error.
QString describe(const MessagingState& s)
{
    // The counts and the selection always appear, in a fixed order. Flags are appended only when
    // set, so a sending state reads "devices=2 selected=7 messages=0 sending".
    QStringList parts{
        QStringLiteral("devices=%1").arg(s.devices.size()),
        QStringLiteral("selected=%1")
            .arg(s.selectedDeviceId ? QString::number(*s.selectedDeviceId) : QStringLiteral("-")),
        QStringLiteral("messages=%1").arg(s.messages.size())};
    if (s.isLoadingDevices)
        parts << QStringLiteral("loadingDevices");
    if (s.isLoadingHistory)
        parts << QStringLiteral("loadingHistory");
    if (s.isSending)
        parts << QStringLiteral("sending");
    if (s.sendSuccess)
        parts << QStringLiteral("success");
    // The error text follows "error=" verbatim, so a failed send shows the server's message.
    if (s.error)
        parts << QStringLiteral("error=") + *s.error;
    return parts.join(u' ');
}

QStringList described(const StateRecorder<MessagingState>& recorder)
{
    // Turns each recorded state into one line, in publishing order.
    return recorder.described(describe);
}
} // namespace

class TestMessagingCubit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadDevicesChoosesTheFirst();
    void emptyDeviceListChoosesNothing();
    void deviceListFailureIsAnError();
    void sendWithoutDeviceAsksForOne();
    void successfulSendReloadsTheHistory();
    void failedSendKeepsTheHistory();
    void secondSendWhileSendingIsIgnored();
    void historyWithoutDataIsAnError();
    void selectingADeviceDoesNotReloadTheHistory();
    void copyWithClearsErrorUnlessGiven();
    void acknowledgementsClearTheFlags();

private:
    // Keeps the cubit in m_cubit so that cleanup destroys it before the service it was built on.
    MessagingCubit& makeCubit();
    // Loads the devices of kDevices (7 chosen) without recording.
    void loadDevices(MessagingCubit& cubit);
    // Counts by URL path only; query strings such as page and per_page are ignored.
    int requestsTo(const QString& path) const;

    // Each test gets fresh objects from init, and cleanup tears them down in reverse order of
    // construction.
    std::unique_ptr<TestHttpServer> m_server;
    MemoryPreferencesStore m_preferences;
    FakeCredentialStore m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ServiceClient> m_service;
    std::unique_ptr<MessagingCubit> m_cubit;
};

void TestMessagingCubit::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_local = std::make_unique<LocalRepository>(m_preferences, m_credentials);
    // awaitTask blocks until the returned task finishes, so the repository is open before the
    // token is saved.
    awaitTask(m_local->open());
    // A token is stored before the service client is built over the repository.
    awaitTask(m_local->saveToken(QStringLiteral("token")));
    m_bus = std::make_unique<EventBus>();
    m_service = std::make_unique<ServiceClient>(*m_local, *m_bus);
    // These are the defaults each test starts from; a test replaces a reply by calling reply again
    // for the same path before acting.
    m_server->reply("/api/v1/gateway/devices", 200, kDevices);
    m_server->reply("/api/v1/gateway/devices/7/messages", 200, kHistory);
    m_server->reply("/api/v1/gateway/devices/7/send-sms", 200, kOk);
}

void TestMessagingCubit::cleanup()
{
    // The cubit goes first, then each object before the ones it was built from, and the server
    // last.
    m_cubit.reset();
    m_service.reset();
    m_bus.reset();
    m_local.reset();
    m_server.reset();
}

MessagingCubit& TestMessagingCubit::makeCubit()
{
    // The repository is built over the service for this cubit alone.
    m_cubit = std::make_unique<MessagingCubit>(GatewayRepository(*m_service));
    return *m_cubit;
}

void TestMessagingCubit::loadDevices(MessagingCubit& cubit)
{
    awaitTask(cubit.loadDevices());
    // The tests that use this helper start with device 7 already chosen.
    QCOMPARE(cubit.state().selectedDeviceId, std::optional<qint64>(7));
}

int TestMessagingCubit::requestsTo(const QString& path) const
{
    int count = 0;
    for (const RecordedRequest& request : m_server->requests())
        count += request.url.path() == path ? 1 : 0;
    return count;
}

void TestMessagingCubit::loadDevicesChoosesTheFirst()
{
    MessagingCubit& cubit = makeCubit();
    QCOMPARE(describe(cubit.state()), QStringLiteral("devices=0 selected=- messages=0"));
    // The recorder sees only states published after it exists, so the initial state is not in it.
    StateRecorder<MessagingState> recorder(cubit);
    awaitTask(cubit.loadDevices());
    // Two states: the loading flag on, then the list with its first device chosen and the flag
    // off.
    QCOMPARE(described(recorder), QStringList({"devices=0 selected=- messages=0 loadingDevices",
                                               "devices=2 selected=7 messages=0"}));
    // Every device, enabled or not, in the service's order.
    QCOMPARE(cubit.state().devices.at(1).name, QStringLiteral("Van"));
    QVERIFY(!cubit.state().devices.at(1).isActive);
}

void TestMessagingCubit::emptyDeviceListChoosesNothing()
{
    // An empty array: no device to choose, so selected stays empty.
    m_server->reply("/api/v1/gateway/devices", 200, "[]");
    MessagingCubit& cubit = makeCubit();
    StateRecorder<MessagingState> recorder(cubit);
    awaitTask(cubit.loadDevices());
    QCOMPARE(described(recorder), QStringList({"devices=0 selected=- messages=0 loadingDevices",
                                               "devices=0 selected=- messages=0"}));
}

void TestMessagingCubit::deviceListFailureIsAnError()
{
    // The raw read of the list: an error object is not an array.
    m_server->reply("/api/v1/gateway/devices", 401, R"({"message":"Invalid token"})");
    MessagingCubit& cubit = makeCubit();
    StateRecorder<MessagingState> recorder(cubit);
    awaitTask(cubit.loadDevices());
    // Exactly two states: loading, then the failure.
    QCOMPARE(recorder.states.size(), 2);
    QCOMPARE(describe(recorder.states.at(0)),
             QStringLiteral("devices=0 selected=- messages=0 loadingDevices"));
    const MessagingState& last = recorder.states.at(1);
    QVERIFY(!last.isLoadingDevices);
    // The error is non-empty, but its wording is not pinned.
    QVERIFY(last.error && !last.error->isEmpty());
    QVERIFY(last.devices.isEmpty());
    // Sending then answers that no device is chosen, without any request.
    const qsizetype before = m_server->requests().size();
    awaitTask(cubit.sendSms(QStringLiteral("Hello"), {QStringLiteral("+61400000001")}));
    QCOMPARE(cubit.state().error, std::optional<QString>(QStringLiteral("Please select a device")));
    QCOMPARE(m_server->requests().size(), before);
}

void TestMessagingCubit::sendWithoutDeviceAsksForOne()
{
    MessagingCubit& cubit = makeCubit();
    StateRecorder<MessagingState> recorder(cubit);
    // With no device chosen, a single error state is published, with no sending state before it.
    awaitTask(cubit.sendSms(QStringLiteral("Hello"), {QStringLiteral("+61400000001")}));
    QCOMPARE(described(recorder),
             QStringList({"devices=0 selected=- messages=0 error=Please select a device"}));
    // Not even the device list was requested, since loadDevices was never called.
    QCOMPARE(m_server->requests().size(), 0);
}

void TestMessagingCubit::successfulSendReloadsTheHistory()
{
    MessagingCubit& cubit = makeCubit();
    loadDevices(cubit);
    StateRecorder<MessagingState> recorder(cubit);
    // The numbers are deliberately unsorted, so the body must keep this order.
    const QStringList numbers{"+61400000003", "+61400000001", "+61400000002"};
    // Leading and trailing spaces must reach the server untouched.
    awaitTask(cubit.sendSms(QStringLiteral("  spaced  "), numbers));
    // Sending, then success, then the history reload. The success flag stays set through the
    // loading state and the loaded list.
    QCOMPARE(described(recorder), QStringList({"devices=2 selected=7 messages=0 sending",
                                               "devices=2 selected=7 messages=0 success",
                                               "devices=2 selected=7 messages=0 loadingHistory success",
                                               "devices=2 selected=7 messages=2 success"}));
    // One request for every number, in order, the text as typed.
    QCOMPARE(requestsTo("/api/v1/gateway/devices/7/send-sms"), 1);
    RecordedRequest send;
    // The loop keeps the last send request it finds.
    for (const RecordedRequest& request : m_server->requests()) {
        if (request.url.path().endsWith("send-sms"))
            send = request;
    }
    const QJsonObject body = QJsonDocument::fromJson(send.body).object();
    QCOMPARE(body.value("recipients").toArray().toVariantList(),
             QVariantList({numbers[0], numbers[1], numbers[2]}));
    QCOMPARE(body.value("message").toString(), QStringLiteral("  spaced  "));
    // The history is the first page of 20.
    const QUrlQuery query(m_server->lastRequest().url);
    QCOMPARE(query.queryItemValue("page"), QStringLiteral("1"));
    QCOMPARE(query.queryItemValue("per_page"), QStringLiteral("20"));
    // Messages keep the service's order, so the first is id 1, the delivered one.
    const SmsModel& first = cubit.state().messages.first();
    QCOMPARE(first.status, QStringLiteral("delivered"));
    QCOMPARE(first.deviceId, 7);
}

void TestMessagingCubit::failedSendKeepsTheHistory()
{
    // The server's message in a 422 reply becomes the error text unchanged.
    m_server->reply("/api/v1/gateway/devices/7/send-sms", 422,
                    R"({"status":0,"message":"This device is disabled. Enable it to send messages."})");
    MessagingCubit& cubit = makeCubit();
    loadDevices(cubit);
    StateRecorder<MessagingState> recorder(cubit);
    awaitTask(cubit.sendSms(QStringLiteral("Hello"), {QStringLiteral("+61400000001")}));
    QCOMPARE(described(recorder),
             QStringList({"devices=2 selected=7 messages=0 sending",
                          "devices=2 selected=7 messages=0 error=This device is disabled. Enable it to send "
                          "messages."}));
    // After a failed send the history is not reloaded at all.
    QCOMPARE(requestsTo("/api/v1/gateway/devices/7/messages"), 0);
}

void TestMessagingCubit::secondSendWhileSendingIsIgnored()
{
    MessagingCubit& cubit = makeCubit();
    loadDevices(cubit);
    // Hang mode accepts the request but never answers, so the first send stays in the sending
    // state.
    m_server->script("/api/v1/gateway/devices/7/send-sms",
                     ScriptedResponse{200, {}, {}, ScriptedResponse::Mode::Hang});
    // The first task is kept in a variable rather than awaited; it never finishes.
    auto first = cubit.sendSms(QStringLiteral("one"), {QStringLiteral("+61400000001")});
    // Polls until the hanging request has reached the server, so isSending is known to be set.
    QTRY_COMPARE(requestsTo("/api/v1/gateway/devices/7/send-sms"), 1);
    QVERIFY(cubit.state().isSending);
    StateRecorder<MessagingState> recorder(cubit);
    // The second send returns at once and publishes nothing.
    awaitTask(cubit.sendSms(QStringLiteral("two"), {QStringLiteral("+61400000001")}));
    QCOMPARE(recorder.states.size(), 0);
    // A short wait catches any request sent late.
    QTest::qWait(100);
    QCOMPARE(requestsTo("/api/v1/gateway/devices/7/send-sms"), 1);
    // Closing the holder mid-request is quiet: nothing more is published.
    m_cubit.reset();
}

void TestMessagingCubit::historyWithoutDataIsAnError()
{
    // A page without the "data" key.
    m_server->reply("/api/v1/gateway/devices/7/messages", 200, R"({"current_page":1})");
    MessagingCubit& cubit = makeCubit();
    loadDevices(cubit);
    StateRecorder<MessagingState> recorder(cubit);
    awaitTask(cubit.loadMessageHistory());
    QCOMPARE(recorder.states.size(), 2);
    QCOMPARE(describe(recorder.states.at(0)),
             QStringLiteral("devices=2 selected=7 messages=0 loadingHistory"));
    QVERIFY(!recorder.states.at(1).isLoadingHistory);
    QVERIFY(recorder.states.at(1).error);
    // The error names the missing key; its full text is printed on failure.
    QVERIFY2(recorder.states.at(1).error->contains(QStringLiteral("data")),
             qPrintable(*recorder.states.at(1).error));
}

void TestMessagingCubit::selectingADeviceDoesNotReloadTheHistory()
{
    MessagingCubit& cubit = makeCubit();
    // Without a device the history asks nothing.
    StateRecorder<MessagingState> idle(cubit);
    // The call returns without publishing a state or sending a request.
    awaitTask(cubit.loadMessageHistory());
    QCOMPARE(idle.states.size(), 0);
    QCOMPARE(m_server->requests().size(), 0);

    loadDevices(cubit);
    // History is loaded for device 7 first, so there are rows to keep.
    awaitTask(cubit.loadMessageHistory());
    QCOMPARE(cubit.state().messages.size(), 2);
    const qsizetype before = m_server->requests().size();
    StateRecorder<MessagingState> recorder(cubit);
    // Selecting publishes one state at once: the new device with the old device's two messages
    // still shown.
    cubit.selectDevice(9);
    QCOMPARE(described(recorder), QStringList({"devices=2 selected=9 messages=2"}));
    // The wait gives any deferred history request time to appear.
    QTest::qWait(50);
    QCOMPARE(m_server->requests().size(), before);
}

void TestMessagingCubit::copyWithClearsErrorUnlessGiven()
{
    MessagingState state;
    state.selectedDeviceId = 7;
    state.error = QStringLiteral("boom");
    // Any change without an error clears it; the rest is kept.
    const MessagingState sending = state.copyWith({.isSending = true});
    QVERIFY(!sending.error);
    QVERIFY(sending.isSending);
    QCOMPARE(sending.selectedDeviceId, std::optional<qint64>(7));
    // No change at all clears it too.
    QVERIFY(!state.copyWith({}).error);
    // A given error is taken.
    MessagingState::Changes withError;
    withError.error = QStringLiteral("again");
    QCOMPARE(state.copyWith(withError).error, std::optional<QString>(QStringLiteral("again")));
    // An absent device keeps the chosen one; a given one replaces it.
    QCOMPARE(state.copyWith({.selectedDeviceId = std::nullopt}).selectedDeviceId, std::optional<qint64>(7));
    QCOMPARE(state.copyWith({.selectedDeviceId = 9}).selectedDeviceId, std::optional<qint64>(9));
    // Equality covers all fields.
    MessagingState other = state;
    QVERIFY(other == state);
    // Changing one flag is enough to break equality.
    other.sendSuccess = true;
    QVERIFY(!(other == state));
}

void TestMessagingCubit::acknowledgementsClearTheFlags()
{
    MessagingCubit& cubit = makeCubit();
    loadDevices(cubit);
    // A successful send sets sendSuccess and reloads the history, so the state now holds the two
    // messages.
    awaitTask(cubit.sendSms(QStringLiteral("Hello"), {QStringLiteral("+61400000001")}));
    QVERIFY(cubit.state().sendSuccess);
    StateRecorder<MessagingState> recorder(cubit);
    cubit.clearSuccess();
    cubit.clearSuccess(); // nothing left to clear: no new state
    // Only the first clearSuccess published a state.
    QCOMPARE(described(recorder), QStringList({"devices=2 selected=7 messages=2"}));

    // The send endpoint now fails with 500, and its message becomes the error.
    m_server->reply("/api/v1/gateway/devices/7/send-sms", 500, R"({"status":0,"message":"Gateway down"})");
    awaitTask(cubit.sendSms(QStringLiteral("Hello"), {QStringLiteral("+61400000001")}));
    QCOMPARE(cubit.state().error, std::optional<QString>(QStringLiteral("Gateway down")));
    // Drops the states from the failed send, so only clearError's states are counted.
    recorder.states.clear();
    cubit.clearError();
    cubit.clearError();
    // The second clearError found nothing to clear and published nothing.
    QCOMPARE(described(recorder), QStringList({"devices=2 selected=7 messages=2"}));
}

// The cubit needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMessagingCubit)
#include "tst_messaging_cubit.moc"
