// GatewayCubit and GatewayRepository against the local service: the published state sequences, the raw
// reads of the device list, the guard that ignores a second click while an operation runs, and the exact
// requests (bodies, key names, page query).
#include "signed_in_sim.h"

#include "blocs/gateway/gateway_cubit.h"
#include "core/apis.h"
#include "core/event_bus.h"
#include "core/events/user_logged_out_event.h"
#include "core/http_exception.h"
#include "repositories/gateway_repository.h"
#include "support/sim_process.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace {
// Turns a recorded sequence into stateName strings, so a whole sequence compares in one QCOMPARE.
QStringList names(const QList<GatewayState>& states)
{
    QStringList result;
    for (const GatewayState& s : states)
        result.append(stateName(s));
    return result;
}

// Gives an empty string for any state that is not GatewayError, so comparing it with a message
// also checks the kind of state.
QString errorOf(const GatewayState& state)
{
    const auto* error = std::get_if<GatewayError>(&state);
    return error ? error->message : QString();
}

// A device as the scripted servers send it. The key apiKey is camel case beside snake-case keys,
// last_seen is null, and created_at is present; that is the key the second device in
// deviceWithoutRequiredKeyFailsTheWholeList leaves out.
const QByteArray kDevice = R"({"id":7,"name":"Pixel","apiKey":"gw_key","is_active":true,"last_seen":null,)"
                           R"("created_at":"2026-03-01T10:00:00Z"})";
} // namespace

class TestGatewayCubit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyListLoads();
    void registerPublishesTheDeviceThenReloads();
    void statusAndDeleteReloadTheList();
    void sendSmsIsTransientAndReloadsWithoutWaiting();
    void refusedSendEndsInError();
    void rawListFailuresAreDecodingErrors_data();
    void rawListFailuresAreDecodingErrors();
    void unauthorizedRegistrationSignsOut();
    void deviceWithoutRequiredKeyFailsTheWholeList();

    void changesAreIgnoredWhileLoading();
    void requestsCarryTheExactBodiesAndQuery();

private:
    // Keeping the cubit in m_cubit lets cleanup destroy it before m_fx.stop resets the session
    // whose service it uses. A second call replaces the first cubit.
    GatewayCubit& makeCubit(ServiceClient& service)
    {
        m_cubit = std::make_unique<GatewayCubit>(GatewayRepository(service));
        return *m_cubit;
    }
    SignedInSim m_fx;
    std::unique_ptr<GatewayCubit> m_cubit;
};

void TestGatewayCubit::init()
{
    // The two scripted tests are picked by name prefix, so renaming either one would make it start
    // the local service too. For the rest, a failed start fails the test before it runs.
    const QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (name.startsWith("changesAre") || name.startsWith("requestsCarry"))
        return; // these use a scripted server of their own
    QVERIFY2(m_fx.start(), "the local service did not start");
}

void TestGatewayCubit::cleanup()
{
    // The cubit goes first. stop also runs after the scripted tests, where its pointers are still
    // empty.
    m_cubit.reset();
    m_fx.stop();
}

void TestGatewayCubit::emptyListLoads()
{
    // A fresh premium account has no devices, and the cubit is GatewayInitial until its first
    // load.
    GatewayCubit& cubit = makeCubit(*m_fx.session->service);
    QVERIFY(std::holds_alternative<GatewayInitial>(cubit.state()));
    StateRecorder<GatewayState> recorder(cubit);
    awaitTask(cubit.loadDevices());
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading", "GatewayLoaded"}));
    QVERIFY(std::get<GatewayLoaded>(cubit.state()).devices.isEmpty());
}

void TestGatewayCubit::registerPublishesTheDeviceThenReloads()
{
    GatewayCubit& cubit = makeCubit(*m_fx.session->service);
    StateRecorder<GatewayState> recorder(cubit);
    // A name made only of spaces is sent as typed.
    awaitTask(cubit.registerDevice(QStringLiteral("   ")));
    QCOMPARE(names(recorder.states),
             QStringList({"GatewayLoading", "DeviceRegistered", "GatewayLoading", "GatewayLoaded"}));
    // Index 1 is DeviceRegistered, which carries the new device with its API key before the reload
    // replaces the state.
    const DeviceModel registered = std::get<DeviceRegistered>(recorder.states.at(1)).device;
    QCOMPARE(registered.name, QStringLiteral("   "));
    QVERIFY(registered.apiKey && !registered.apiKey->isEmpty());

    const QList<DeviceModel> devices = std::get<GatewayLoaded>(cubit.state()).devices;
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.first().id, registered.id);
    QCOMPARE(devices.first().apiKey, registered.apiKey);
}

void TestGatewayCubit::statusAndDeleteReloadTheList()
{
    // Devices are made through the service directly, before the cubit exists, so the first load
    // already lists both.
    const qint64 first = m_fx.registerDevice("First");
    const qint64 second = m_fx.registerDevice("Second");
    GatewayCubit& cubit = makeCubit(*m_fx.session->service);
    awaitTask(cubit.loadDevices());

    StateRecorder<GatewayState> recorder(cubit);
    awaitTask(cubit.updateDeviceStatus(first, false));
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading", "GatewayLoaded"}));
    QList<DeviceModel> devices = std::get<GatewayLoaded>(cubit.state()).devices;
    QCOMPARE(devices.size(), 2);
    // The list keeps registration order here: the device switched off is at index 0.
    QCOMPARE(devices.at(0).isActive, false);
    QCOMPARE(devices.at(1).isActive, true);

    recorder.states.clear();
    awaitTask(cubit.deleteDevice(first));
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading", "GatewayLoaded"}));
    devices = std::get<GatewayLoaded>(cubit.state()).devices;
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.first().id, second);

    // Deleting it again: the service answers 404 and the list is gone from the state.
    recorder.states.clear();
    // No reload follows the failure: the sequence stops at GatewayError with the service's 404
    // message.
    awaitTask(cubit.deleteDevice(first));
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading", "GatewayError"}));
    QCOMPARE(errorOf(cubit.state()), QStringLiteral("Device not found."));
}

void TestGatewayCubit::sendSmsIsTransientAndReloadsWithoutWaiting()
{
    const qint64 device = m_fx.registerDevice("Sender");
    GatewayCubit& cubit = makeCubit(*m_fx.session->service);
    awaitTask(cubit.loadDevices());
    StateRecorder<GatewayState> recorder(cubit);
    // The reload answers late, so the send is seen to finish before it.
    QVERIFY(m_fx.sim->setFault(
        QJsonObject{{"path", "v1/gateway/devices"}, {"method", "GET"}, {"kind", "slow"}, {"delay_ms", 400}}));
    // awaitTask returns once the send is done and the reload has only published GatewayLoading.
    // QTRY_COMPARE then waits out the 400 ms delay for GatewayLoaded.
    awaitTask(cubit.sendSms(device, QStringLiteral("Hello"), {"+61400000001", "+61400000002"}));
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading", "SmsSent", "GatewayLoading"}));
    QTRY_COMPARE(names(recorder.states),
                 QStringList({"GatewayLoading", "SmsSent", "GatewayLoading", "GatewayLoaded"}));

    const SimProcess::Reply log = m_fx.sim->request(
        "GET", QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=20").arg(device), {},
        m_fx.account.token);
    // Two entries in the device's log, one per recipient of the single send.
    QCOMPARE(log.object().value("data").toArray().size(), 2);
}

void TestGatewayCubit::refusedSendEndsInError()
{
    const qint64 device = m_fx.registerDevice("Off");
    m_fx.sim->request("PATCH", QStringLiteral("v1/gateway/devices/%1/status").arg(device),
                      QJsonObject{{"isActive", false}}, m_fx.account.token);
    GatewayCubit& cubit = makeCubit(*m_fx.session->service);
    StateRecorder<GatewayState> recorder(cubit);
    awaitTask(cubit.sendSms(device, QStringLiteral("Hi"), {"+61400000001"}));
    // The refusal publishes no reload, only loading and the service's message.
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading", "GatewayError"}));
    QCOMPARE(errorOf(cubit.state()), QStringLiteral("This device is disabled. Enable it to send messages."));
}

void TestGatewayCubit::rawListFailuresAreDecodingErrors_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("expectedPrefix");
    // A 401 body is an object and decodes as the wrong type. The other faults are not valid JSON
    // at all and fail with a FormatException.
    QTest::newRow("401 answer") << "unauthorized"
                                << R"(Invalid value for "devices": expected array, got object)";
    QTest::newRow("HTML 500 page") << "html500"
                                   << "FormatException: ";
    QTest::newRow("empty 503") << "empty503"
                               << "FormatException: ";
    QTest::newRow("truncated body") << "truncated"
                                    << "FormatException: ";
}

void TestGatewayCubit::rawListFailuresAreDecodingErrors()
{
    QFETCH(QString, fault);
    QFETCH(QString, expectedPrefix);
    m_fx.registerDevice("Present");
    QVERIFY(
        m_fx.sim->setFault(QJsonObject{{"path", "v1/gateway/devices"}, {"method", "GET"}, {"kind", fault}}));
    int signOuts = 0;
    // Counts sign-outs published on the session's bus, to show that failed reads of the raw list,
    // even a 401, never sign the user out.
    m_fx.session->eventBus.on<UserLoggedOutEvent>(this, [&](const UserLoggedOutEvent&) { ++signOuts; });

    GatewayCubit& cubit = makeCubit(*m_fx.session->service);
    StateRecorder<GatewayState> recorder(cubit);
    awaitTask(cubit.loadDevices());
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading", "GatewayError"}));
    QVERIFY2(errorOf(cubit.state()).startsWith(expectedPrefix), qPrintable(errorOf(cubit.state())));
    QTest::qWait(50); // the bus delivers in a later turn of the event loop
    QCOMPARE(signOuts, 0);

    // Nothing is retried; the next load reads the list again.
    awaitTask(cubit.loadDevices());
    // The second load gets the one real device, so the fault covered only the first read.
    QCOMPARE(std::get<GatewayLoaded>(cubit.state()).devices.size(), 1);
}

void TestGatewayCubit::unauthorizedRegistrationSignsOut()
{
    QVERIFY(
        m_fx.sim->setFault(QJsonObject{{"path", "v1/gateway/devices/register"}, {"kind", "unauthorized"}}));
    int signOuts = 0;
    m_fx.session->eventBus.on<UserLoggedOutEvent>(this, [&](const UserLoggedOutEvent&) { ++signOuts; });

    // The repository is called directly first, so the HttpException it throws can be checked
    // before the cubit turns it into a state.
    GatewayRepository repository(*m_fx.session->service);
    try {
        awaitTask(repository.registerDevice(QStringLiteral("Phone")));
        QFAIL("the registration should fail");
    } catch (const HttpException& e) {
        QCOMPARE(e.message(), QStringLiteral("Invalid token"));
    }
    // Unlike the raw list reads, a 401 on registration does publish UserLoggedOutEvent.
    // QTRY_COMPARE waits because the bus delivers later.
    QTRY_COMPARE(signOuts, 1);

    // The fault is set again for the cubit's attempt, since the first registration already used
    // it.
    QVERIFY(
        m_fx.sim->setFault(QJsonObject{{"path", "v1/gateway/devices/register"}, {"kind", "unauthorized"}}));
    GatewayCubit& cubit = makeCubit(*m_fx.session->service);
    StateRecorder<GatewayState> recorder(cubit);
    awaitTask(cubit.registerDevice(QStringLiteral("Phone")));
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading", "GatewayError"}));
    QCOMPARE(errorOf(cubit.state()), QStringLiteral("Invalid token"));
}

void TestGatewayCubit::deviceWithoutRequiredKeyFailsTheWholeList()
{
    // Scripted: the service never sends such a device, so the list comes from a server of our own.
    TestHttpServer server;
    // m_fx.start already pointed the Apis at the local service. Configuring this server afterwards
    // makes the load through the session built there come here instead.
    server.configureApis();
    server.reply("/api/v1/gateway/devices", 200,
                 "[" + kDevice + R"(,{"id":8,"name":"No date","is_active":false}])");
    GatewayCubit& cubit = makeCubit(*m_fx.session->service);
    awaitTask(cubit.loadDevices());
    // The error names the failing path, index 1 in devices, so a single bad entry rejects the
    // whole list.
    QCOMPARE(errorOf(cubit.state()),
             QStringLiteral(R"(Missing value for "devices[1].created_at": expected date-time)"));
}

void TestGatewayCubit::changesAreIgnoredWhileLoading()
{
    TestHttpServer server;
    server.configureApis();
    // Hang mode never answers, so with the 1500 ms time-out set below, the load ends in a Time Out
    // error.
    server.script("/api/v1/gateway/devices", ScriptedResponse{200, {}, {}, ScriptedResponse::Mode::Hang});
    GatewaySession session(QStringLiteral("token"));
    session.service->setTimeout(std::chrono::milliseconds(1500));
    GatewayCubit& cubit = makeCubit(*session.service);
    StateRecorder<GatewayState> recorder(cubit);

    auto reload = cubit.loadDevices();
    // Waits for the request to arrive, so the cubit is known to be mid-load before the changes are
    // tried.
    QTRY_COMPARE(server.requests().size(), 1);
    QVERIFY(cubit.isLoading());
    // A second click of any change while the reload runs does nothing at all.
    awaitTask(cubit.updateDeviceStatus(7, false));
    awaitTask(cubit.deleteDevice(7));
    awaitTask(cubit.sendSms(7, QStringLiteral("Hi"), {"+1"}));
    // Still one request and one state: the ignored changes neither called the server nor published
    // anything.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(names(recorder.states), QStringList({"GatewayLoading"}));

    // The reload gives up at the time-out; changes are accepted again afterwards.
    awaitTask(std::move(reload));
    QCOMPARE(errorOf(cubit.state()), QStringLiteral("Time Out"));
    // Fixed replies now answer the device list and the status change.
    server.reply("/api/v1/gateway/devices", 200, "[" + kDevice + "]");
    server.reply("/api/v1/gateway/devices/7/status", 200, R"({"status":1,"data":{}})");
    awaitTask(cubit.updateDeviceStatus(7, false));
    // mid(1) drops the GatewayLoading of the timed-out load. The change then publishes loading and
    // the reloaded list.
    QCOMPARE(names(recorder.states).mid(1), QStringList({"GatewayError", "GatewayLoading", "GatewayLoaded"}));

    // Registration has no guard: it runs even while a reload is in progress.
    server.script("/api/v1/gateway/devices", ScriptedResponse{200, {}, {}, ScriptedResponse::Mode::Hang});
    server.reply("/api/v1/gateway/devices/register", 200,
                 R"({"status":1,"data":{"device":)" + kDevice + "}}");
    // Counting the requests so far makes index before the hanging load, and before + 1 the next
    // request, which must be the registration.
    const qsizetype before = server.requests().size();
    auto hanging = cubit.loadDevices();
    QTRY_COMPARE(server.requests().size(), before + 1);
    QVERIFY(cubit.isLoading());
    auto registration = cubit.registerDevice(QStringLiteral("Second"));
    QTRY_VERIFY(server.requests().size() > before + 1);
    QCOMPARE(server.requests().at(before + 1).url.path(), QStringLiteral("/api/v1/gateway/devices/register"));
    // The hanging load is awaited first and returns only at the 1500 ms time-out.
    awaitTask(std::move(hanging));
    awaitTask(std::move(registration));
}

void TestGatewayCubit::requestsCarryTheExactBodiesAndQuery()
{
    TestHttpServer server;
    server.configureApis();
    const QByteArray ok = R"({"status":1,"data":{}})";
    server.reply("/api/v1/gateway/devices", 200, "[" + kDevice + "]");
    server.reply("/api/v1/gateway/devices/7/send-sms", 200, ok);
    server.reply("/api/v1/gateway/devices/7/status", 200, ok);
    server.reply("/api/v1/gateway/devices/7", 200, ok);
    server.reply("/api/v1/gateway/devices/7/messages", 200, R"({"data":[],"total":0})");
    GatewaySession session(QStringLiteral("session-token"));
    GatewayRepository repository(*session.service);

    // Each call is checked through the last request the server recorded, so every call must send
    // exactly one request.
    awaitTask(repository.sendSms(7, QStringLiteral("Hello there"), {"+61400000001", "0400 000 002", "+1"}));
    QCOMPARE(server.requests().size(), 1);
    RecordedRequest r = server.lastRequest();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.headers.value("authorization"), QByteArray("Bearer session-token"));
    const QJsonObject sms = QJsonDocument::fromJson(r.body).object();
    // Recipients go out as given, spaces and short numbers included, and the body has only the
    // recipients and message keys.
    QCOMPARE(sms.value("recipients").toArray(), QJsonArray({"+61400000001", "0400 000 002", "+1"}));
    QCOMPARE(sms.value("message").toString(), QStringLiteral("Hello there"));
    QCOMPARE(sms.size(), 2);

    awaitTask(repository.updateDeviceStatus(7, false));
    r = server.lastRequest();
    QCOMPARE(r.method, QByteArray("PATCH"));
    // The status change sends only isActive, in camel case.
    QCOMPARE(QJsonDocument::fromJson(r.body).object(), QJsonObject({{"isActive", false}}));

    awaitTask(repository.deleteDevice(7));
    QCOMPARE(server.lastRequest().method, QByteArray("DELETE"));
    QCOMPARE(server.lastRequest().url.path(), QStringLiteral("/api/v1/gateway/devices/7"));

    // Page 3 is sent as given, with per_page fixed at 20 and no other query items. The empty data
    // array decodes to an empty list.
    const QList<DeviceMessage> page = awaitTask(repository.getDeviceMessages(7, 3));
    QVERIFY(page.isEmpty());
    const QUrlQuery query(server.lastRequest().url);
    QCOMPARE(query.queryItemValue("page"), QStringLiteral("3"));
    QCOMPARE(query.queryItemValue("per_page"), QStringLiteral("20"));
    QCOMPARE(query.queryItems().size(), 2);

    const QList<DeviceModel> devices = awaitTask(repository.getDevices());
    QCOMPARE(devices.size(), 1);
    // apiKey decodes from the camel-case key, and the null last_seen leaves lastSeen empty.
    QCOMPARE(devices.first().apiKey, QStringLiteral("gw_key"));
    QVERIFY(!devices.first().lastSeen);
}

// GUI-less main, since no widgets are built here.
QTEST_GUILESS_MAIN(TestGatewayCubit)
#include "tst_gateway_cubit.moc"
