/*
 * Tests ApiProvider against a local TestHttpServer, covering URL building, how status codes and
 * JSON envelopes become payloads or HttpExceptions, request headers, deadlines, redirects, size
 * limits and logging. init() gives each test a fresh server and EventBus, and the bus handlers
 * count posted events in m_events so tests can check which of logged-out, error-alert and time-out
 * followed a call. run() drives each coroutine to completion and turns its result or exception
 * into an Outcome. Events are posted rather than delivered during the call, so tests spin the
 * event loop (processEvents or QTRY_COMPARE) before reading the counts. cleanup() restores the
 * static response size limit that one test lowers.
 */
#include "core/event_bus.h"
#include "core/events/error_alert_event.h"
#include "core/events/time_out_event.h"
#include "core/events/user_logged_out_event.h"
#include "repositories/api_provider.h"
#include "repositories/apis.h"
#include "repositories/http_exception.h"
#include "support/test_http_server.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// Counters bumped by the bus handlers installed in init(); reset to zero before each test.
struct EventCounts
{
    int loggedOut = 0;
    int errorAlert = 0;
    int timeOut = 0;
};

// The outcome of one call: the payload, or the error's text and whether it was an HttpException.
struct Outcome
{
    // Only meaningful when failed is false; left undefined (null) on any failure.
    QJsonValue payload;
    QString error;
    // Distinguishes HttpException from other std::exception types; a body that is not JSON on
    // success yields a FormatException text with this flag false.
    bool isHttpException = false;
    bool failed = false;
};

// Blocks in awaitTask until the task finishes. HttpException is caught before the generic handler
// so its message() is recorded instead of what(). An exception outside std::exception propagates
// and fails the test.
Outcome run(QCoro::Task<QJsonValue>&& task)
{
    Outcome o;
    try {
        o.payload = awaitTask(std::move(task));
    } catch (const HttpException& e) {
        o.failed = true;
        o.isHttpException = true;
        o.error = e.message();
    } catch (const std::exception& e) {
        o.failed = true;
        o.error = QString::fromUtf8(e.what());
    }
    return o;
}

// Global because a Qt message handler is a plain function pointer and cannot capture state; filled
// only while captureLog is installed.
QStringList g_log;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log.append(message);
}
} // namespace

class TestApiProvider : public QObject
{
    Q_OBJECT

private:
    // Owned by the test; created in init() and deleted in cleanup(), so replies and recorded
    // requests never carry over between tests.
    TestHttpServer* m_server = nullptr;
    EventBus* m_bus = nullptr;
    EventCounts m_events;

    // A new provider per call; tests override the token (empty, or a marker string) or shorten the
    // deadline to make timeouts fast.
    ApiProvider provider(const QString& token = QStringLiteral("tok-123"),
                         std::chrono::milliseconds timeout = 5s)
    {
        return ApiProvider(token, m_bus, timeout);
    }

private slots:
    void init()
    {
        m_server = new TestHttpServer;
        m_server->configureApis();
        m_bus = new EventBus;
        // Counts are cleared before subscribing so a previous test's totals cannot leak in.
        m_events = {};
        // Handlers use this as context and capture this, so they increment the current test's
        // counters.
        m_bus->on<UserLoggedOutEvent>(this, [this](const UserLoggedOutEvent&) { ++m_events.loggedOut; });
        m_bus->on<ErrorAlertEvent>(this, [this](const ErrorAlertEvent&) { ++m_events.errorAlert; });
        m_bus->on<TimeOutEvent>(this, [this](const TimeOutEvent&) { ++m_events.timeOut; });
    }

    void cleanup()
    {
        delete m_bus;
        delete m_server;
        // The limit is static and would otherwise stay at the 1000 bytes set by
        // oversizedResponseFails; 256LL * 1024 * 1024 is 268435456 bytes.
        ApiProvider::setMaxResponseBytes(256LL * 1024 * 1024);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query"); // key, value, key, value...
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain path") << "api.tavri.test"
                                    << "https://"
                                    << "login" << QStringList{} << "https://api.tavri.test/api/login";
        QTest::newRow("leading slash") << "api.tavri.test"
                                       << "https://"
                                       << "/login" << QStringList{} << "https://api.tavri.test/api/login";
        QTest::newRow("port and http")
            << "127.0.0.1:8123"
            << "http://"
            << "clients/7" << QStringList{} << "http://127.0.0.1:8123/api/clients/7";
        QTest::newRow("other scheme becomes http") << "host.test:81"
                                                   << "ftp://"
                                                   << "x" << QStringList{} << "http://host.test:81/api/x";
        // A space in a value becomes '+', so "hello world" is written as hello+world.
        QTest::newRow("space as plus")
            << "api.tavri.test"
            << "https://"
            << "received-emails" << QStringList{"search", "hello world", "page", "2"}
            << "https://api.tavri.test/api/received-emails?search=hello+world&page=2";
        // '+', '&' and '=' are percent-encoded inside a value so they cannot be read as a space or
        // as separators.
        QTest::newRow("plus and ampersand escaped")
            << "api.tavri.test"
            << "https://"
            << "x" << QStringList{"q", "a+b&c=d"} << "https://api.tavri.test/api/x?q=a%2Bb%26c%3Dd";
        QTest::newRow("no scheme in base") << "api.tavri.test"
                                           << ""
                                           << "login" << QStringList{} << "https://api.tavri.test/api/login";
    }

    void addresses()
    {
        QFETCH(QString, host);
        QFETCH(QString, scheme);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QString, expected);
        Apis::configure(host, scheme, QStringLiteral("https://tavri.test"));
        QueryParameters params;
        // Pairs are consumed two at a time; the i + 1 bound drops an odd trailing key.
        for (int i = 0; i + 1 < query.size(); i += 2)
            params.append({query[i], query[i + 1]});
        // FullyEncoded keeps the escapes visible, e.g. "a+b&c=d" must appear as a%2Bb%26c%3Dd.
        QCOMPARE(ApiProvider::getUri(path, params).toString(QUrl::FullyEncoded), expected);
    }

    // Each row gives the HTTP status, the body the server sends, and either the expected payload
    // or the expected error text with its exception kind and event counts.
    void responses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("payload"); // expected payload as compact JSON, or empty when failing
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("httpException");
        QTest::addColumn<int>("loggedOut");
        QTest::addColumn<int>("errorAlert");

        // A 2xx envelope with status 1 unwraps to its data member, and a missing data member gives
        // null. A 2xx body without status is returned unchanged.
        QTest::newRow("envelope data") << 200 << QByteArray(R"({"status":1,"data":{"a":1}})")
                                       << QByteArray(R"({"a":1})") << "" << false << 0 << 0;
        QTest::newRow("envelope without data")
            << 200 << QByteArray(R"({"status":1})") << QByteArray("null") << "" << false << 0 << 0;
        QTest::newRow("object without status")
            << 201 << QByteArray(R"({"id":5})") << QByteArray(R"({"id":5})") << "" << false << 0 << 0;
        QTest::newRow("array") << 202 << QByteArray("[1,2]") << QByteArray("[1,2]") << "" << false << 0 << 0;
        // status 0 is a refusal and throws an HttpException carrying the message. Only the exact
        // text "Invalid Token" also posts a logged-out event.
        QTest::newRow("refusal invalid token")
            << 200 << QByteArray(R"({"status":0,"message":"Invalid Token"})") << QByteArray()
            << "Invalid Token" << true << 1 << 0;
        QTest::newRow("refusal") << 200 << QByteArray(R"({"status":0,"message":"Wrong password"})")
                                 << QByteArray() << "Wrong password" << true << 0 << 0;
        // Wrong shapes on success (not JSON, status as text, message not text) throw a
        // FormatException, with no HttpException and no event.
        QTest::newRow("success not json")
            << 200 << QByteArray("<html>") << QByteArray() << "FormatException: *" << false << 0 << 0;
        QTest::newRow("status as text") << 200 << QByteArray(R"({"status":"1"})") << QByteArray()
                                        << "FormatException: *" << false << 0 << 0;
        QTest::newRow("message not text") << 200 << QByteArray(R"({"status":0,"message":3})") << QByteArray()
                                          << "FormatException: *" << false << 0 << 0;
        // Any 401 is reported as "Invalid token" and posts logged-out, not error-alert, whatever
        // message the body holds.
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << QByteArray()
                             << "Invalid token" << true << 1 << 0;
        // Validation messages are joined with newlines in the order the keys appear in the body,
        // not sorted: name before email.
        QTest::newRow("422 errors in the order sent")
            << 422 << QByteArray(R"({"message":"bad","errors":{"name":["N1"],"email":["E1","E2"]}})")
            << QByteArray() << "N1\nE1\nE2" << true << 0 << 1;
        // Only the top-level errors member counts, so the nested one under data is ignored, and an
        // escaped quote in a key does not break the key order.
        QTest::newRow("errors with nested and escaped keys")
            << 422
            << QByteArray(
                   "{\"data\":{\"errors\":{\"x\":[\"no\"]}},\"errors\":{\"b\\\"q\":[\"B\"],\"a\":[\"A\"]}}")
            << QByteArray() << "B\nA" << true << 0 << 1;
        // Non-array entries are skipped. An errors object with no arrays gives an empty message
        // but still an error-alert.
        QTest::newRow("errors skip non-arrays") << 422 << QByteArray(R"({"errors":{"a":"x","b":["m"]}})")
                                                << QByteArray() << "m" << true << 0 << 1;
        QTest::newRow("errors without arrays")
            << 422 << QByteArray(R"({"errors":{}})") << QByteArray() << "" << true << 0 << 1;
        // An unusable body is quoted after "Server error: ", and an empty body falls back to the
        // status code, e.g. "Server error (503)".
        QTest::newRow("500 html") << 500 << QByteArray("<html><body>Oops</body></html>") << QByteArray()
                                  << "Server error: <html><body>Oops</body></html>" << true << 0 << 1;
        QTest::newRow("503 empty") << 503 << QByteArray() << QByteArray() << "Server error (503)" << true << 0
                                   << 1;
        QTest::newRow("404 message") << 404 << QByteArray(R"({"message":"Not found"})") << QByteArray()
                                     << "Not found" << true << 0 << 1;
        // A missing or null message becomes "Request failed".
        QTest::newRow("400 no message")
            << 400 << QByteArray("{}") << QByteArray() << "Request failed" << true << 0 << 1;
        QTest::newRow("400 null message")
            << 400 << QByteArray(R"({"message":null})") << QByteArray() << "Request failed" << true << 0 << 1;
        // errors that is not an object, a non-text item, a non-text message, or a non-object body
        // all fall back to quoting the raw body.
        QTest::newRow("errors not object") << 400 << QByteArray(R"({"errors":"x"})") << QByteArray()
                                           << R"(Server error: {"errors":"x"})" << true << 0 << 1;
        QTest::newRow("error item not text") << 400 << QByteArray(R"({"errors":{"a":[1]}})") << QByteArray()
                                             << R"(Server error: {"errors":{"a":[1]}})" << true << 0 << 1;
        QTest::newRow("message not text on failure") << 400 << QByteArray(R"({"message":5})") << QByteArray()
                                                     << R"(Server error: {"message":5})" << true << 0 << 1;
        QTest::newRow("array on failure")
            << 400 << QByteArray("[1]") << QByteArray() << "Server error: [1]" << true << 0 << 1;
    }

    void responses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, payload);
        QFETCH(QString, error);
        QFETCH(bool, httpException);
        QFETCH(int, loggedOut);
        QFETCH(int, errorAlert);
        m_server->reply(QStringLiteral("/api/thing"), status, body);

        const Outcome o = run(provider().get(ApiProvider::getUri(QStringLiteral("thing"))));
        QCoreApplication::processEvents(); // deliver the events posted during the call
        // An empty payload column marks a row that must fail.
        if (payload.isEmpty()) {
            QVERIFY2(o.failed, qPrintable(QStringLiteral("expected a failure, got a payload")));
            // A trailing '*' means prefix match, used for FormatException whose parser text
            // follows.
            if (error.endsWith(QLatin1Char('*')))
                QVERIFY2(o.error.startsWith(error.chopped(1)), qPrintable(o.error));
            else
                QCOMPARE(o.error, error);
            QCOMPARE(o.isHttpException, httpException);
        } else {
            QVERIFY2(!o.failed, qPrintable(o.error));
            // Null is handled separately because QJsonDocument holds only an object or array;
            // other payloads are compared as compact JSON text.
            const QByteArray actual =
                o.payload.isNull()    ? QByteArray("null")
                : o.payload.isArray() ? QJsonDocument(o.payload.toArray()).toJson(QJsonDocument::Compact)
                                      : QJsonDocument(o.payload.toObject()).toJson(QJsonDocument::Compact);
            QCOMPARE(actual, payload);
        }
        QCOMPARE(m_events.loggedOut, loggedOut);
        QCOMPARE(m_events.errorAlert, errorAlert);
        // No row here reaches the deadline, so a time-out event would be spurious.
        QCOMPARE(m_events.timeOut, 0);
    }

    // handleResponse throws synchronously but posts the logged-out event. The count is 0 right
    // after the throw and becomes 1 only once QTRY_COMPARE spins the event loop.
    void eventsArriveAfterTheCallReturns()
    {
        m_server->reply(QStringLiteral("/api/thing"), 401, QByteArray());
        EventBus bus;
        int delivered = 0;
        bus.on<UserLoggedOutEvent>(this, [&](const UserLoggedOutEvent&) { ++delivered; });
        QVERIFY_THROWS_EXCEPTION(HttpException, ApiProvider::handleResponse(401, QByteArray(), &bus));
        QCOMPARE(delivered, 0);
        QTRY_COMPARE(delivered, 1);
    }

    // With the second argument false, get returns the body as text with no envelope or status
    // handling, so even a 401 neither fails nor posts an event.
    void rawGetReturnsTheBodyWhateverTheStatus()
    {
        m_server->reply(QStringLiteral("/api/v1/gateway/devices"), 401, R"({"message":"nope"})");
        const Outcome o =
            run(provider().get(ApiProvider::getUri(QStringLiteral("v1/gateway/devices")), false));
        QVERIFY2(!o.failed, qPrintable(o.error));
        QCOMPARE(o.payload.toString(), QStringLiteral(R"({"message":"nope"})"));
        QCoreApplication::processEvents();
        QCOMPARE(m_events.loggedOut + m_events.errorAlert, 0);
    }

    void headersWithAndWithoutToken()
    {
        // The '*' reply answers each path requested below.
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":{}})");
        run(provider().post(ApiProvider::getUri(QStringLiteral("clients")), QJsonObject{{"name", "Ann"}}));
        RecordedRequest r = m_server->lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.headers.value("authorization"), QByteArray("Bearer tok-123"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(r.headers.value("accept"), QByteArray("application/json"));
        QCOMPARE(QJsonDocument::fromJson(r.body).object().value("name").toString(), QStringLiteral("Ann"));

        // Passing false omits the authorization header entirely.
        run(provider().post(ApiProvider::getUri(QStringLiteral("login")), QJsonObject{{"email", "a@b.c"}},
                            false));
        QVERIFY(!m_server->lastRequest().headers.contains("authorization"));

        // An empty token still sends the header, as exactly "Bearer".
        run(provider(QString()).get(ApiProvider::getUri(QStringLiteral("dashboard"))));
        QCOMPARE(m_server->lastRequest().headers.value("authorization"), QByteArray("Bearer"));
    }

    // A DELETE without an object sends an empty body; with one, the object is sent as JSON.
    void methodsAndDeleteBody()
    {
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":null})");
        const QUrl url = ApiProvider::getUri(QStringLiteral("account"));
        run(provider().deleteRequest(url));
        QCOMPARE(m_server->lastRequest().method, QByteArray("DELETE"));
        QVERIFY(m_server->lastRequest().body.isEmpty());
        run(provider().deleteRequest(url, QJsonObject{{"password", "pw"}}));
        QCOMPARE(QJsonDocument::fromJson(m_server->lastRequest().body).object().value("password").toString(),
                 QStringLiteral("pw"));
        run(provider().put(url, QJsonObject{}));
        QCOMPARE(m_server->lastRequest().method, QByteArray("PUT"));
        run(provider().patch(url, QJsonObject{{"is_active", true}}));
        QCOMPARE(m_server->lastRequest().method, QByteArray("PATCH"));
    }

    // The server holds the answer past the 300 ms deadline. The result is an HttpException with
    // "Time Out" and a time-out event, not an error-alert.
    void timeOutOfAHangingAnswer()
    {
        m_server->script(QStringLiteral("/api/slow"), {200, "{}", {}, ScriptedResponse::Mode::Hang, 200});
        const Outcome o =
            run(provider(QStringLiteral("t"), 300ms).get(ApiProvider::getUri(QStringLiteral("slow"))));
        QCOMPARE(o.error, QStringLiteral("Time Out"));
        QVERIFY(o.isHttpException);
        // QTRY_COMPARE because the event is posted and arrives only after the loop runs.
        QTRY_COMPARE(m_events.timeOut, 1);
        QCOMPARE(m_events.errorAlert, 0);
    }

    void deadlineCoversTheWholeResponse()
    {
        // One byte every 100 ms never looks idle, yet the answer is not complete within the deadline.
        m_server->script(
            QStringLiteral("/api/trickle"),
            {200, R"({"status":1,"data":"0123456789abcdef"})", {}, ScriptedResponse::Mode::Trickle, 100});
        // The body is 38 bytes, so at one byte per 100 ms it needs about 3.8 s, well past the 700
        // ms deadline.
        const Outcome o =
            run(provider(QStringLiteral("t"), 700ms).get(ApiProvider::getUri(QStringLiteral("trickle"))));
        QCOMPARE(o.error, QStringLiteral("Time Out"));
    }

    void transportFailureIsAnHttpExceptionWithoutEvent()
    {
        // Listening on port 0 picks a free port; closing it at once leaves a port that refuses
        // connections.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        Apis::configure(QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("http://"), QString());
        const Outcome o = run(provider().get(ApiProvider::getUri(QStringLiteral("x"))));
        QVERIFY(o.failed);
        QVERIFY(o.isHttpException);
        QVERIFY(!o.error.isEmpty());
        QCoreApplication::processEvents();
        // A transport failure throws an HttpException with a non-empty message but posts none of
        // the three events.
        QCOMPARE(m_events.errorAlert + m_events.loggedOut + m_events.timeOut, 0);
    }

    // The form fields precede the file part, in the order given. The file goes under the name
    // "image" with its base name and an octet-stream type. The authorization header follows the
    // same flag as the other methods.
    void multipartPartsAndFileName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("JPEGDATA");
        f.close();
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":{"ok":true}})");
        const Outcome o = run(provider().multipart(ApiProvider::getUri(QStringLiteral("profile/image")),
                                                   {path}, {{"email", "a@b.c"}, {"name", "Ann"}}));
        QVERIFY2(!o.failed, qPrintable(o.error));
        const RecordedRequest r = m_server->lastRequest();
        QVERIFY(r.headers.value("content-type").startsWith("multipart/form-data"));
        QCOMPARE(r.headers.value("authorization"), QByteArray("Bearer tok-123"));
        const QByteArray body = r.body;
        QVERIFY(body.contains(R"(form-data; name="image"; filename="photo.jpg")"));
        QVERIFY(body.contains("Content-Type: application/octet-stream"));
        QVERIFY(body.contains("JPEGDATA"));
        // indexOf checks the order of parts in the raw multipart body.
        QVERIFY(body.indexOf(R"(name="email")") < body.indexOf(R"(name="name")"));
        QVERIFY(body.indexOf(R"(name="name")") < body.indexOf(R"(name="image")"));

        run(provider().multipart(ApiProvider::getUri(QStringLiteral("verify-signup-otp")), {path}, {},
                                 false));
        QVERIFY(!m_server->lastRequest().headers.contains("authorization"));
    }

    // The quote and the CR and LF in the file name each become '_', so "a\"b\r\nX-Evil: 1.png" is
    // written as a_b__X-Evil: 1.png and no extra header line appears in the part.
    void multipartFileNameCannotInjectHeaders()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a\"b\r\nX-Evil: 1.png"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":null})");
        run(provider().multipart(ApiProvider::getUri(QStringLiteral("profile/image")), {path}));
        const QByteArray body = m_server->lastRequest().body;
        QVERIFY(!body.contains("\r\nX-Evil"));
        QVERIFY(body.contains(R"(filename="a_b__X-Evil: 1.png")"));
    }

    // The 302 points at a second server on another port, which is a different origin. Every
    // request that server recorded must lack authorization. The loop passes with no requests at
    // all if the redirect is not followed.
    void tokenDoesNotFollowARedirectToAnotherOrigin()
    {
        TestHttpServer other;
        other.reply(QStringLiteral("*"), 200, R"({"status":1,"data":{}})");
        m_server->script(
            QStringLiteral("/api/moved"),
            {302,
             QByteArray(),
             {{"Location", QStringLiteral("http://127.0.0.1:%1/api/stolen").arg(other.port()).toUtf8()}},
             ScriptedResponse::Mode::Normal,
             200});
        run(provider().get(ApiProvider::getUri(QStringLiteral("moved"))));
        for (const RecordedRequest& r : other.requests())
            QVERIFY(!r.headers.contains("authorization"));
    }

    void tokenIsNotSentOverPlainHttpToAnotherHost()
    {
        Apis::configure(QStringLiteral("api.tavri.invalid"), QStringLiteral("http://"), QString());
        const Outcome o = run(provider().get(ApiProvider::getUri(QStringLiteral("dashboard"))));
        QVERIFY(o.failed);
        QVERIFY2(o.error.contains(QLatin1String("unencrypted")), qPrintable(o.error));
    }

    // With a 1000-byte limit, the 5002-byte body must be refused with a "too large" message.
    void oversizedResponseFails()
    {
        ApiProvider::setMaxResponseBytes(1000);
        m_server->reply(QStringLiteral("/api/big"), 200, "[" + QByteArray(5000, '1') + "]");
        const Outcome o = run(provider().get(ApiProvider::getUri(QStringLiteral("big"))));
        QVERIFY(o.failed);
        QVERIFY2(o.error.contains(QLatin1String("too large")), qPrintable(o.error));
    }

    // Builds a 40000-element array of {"id":i}; checking the size and the last id (39999) confirms
    // the whole body decodes and keeps its order.
    void largeArrayDecodesOffThread()
    {
        QByteArray big = "[";
        for (int i = 0; i < 40000; ++i)
            big += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + "}";
        big += "]";
        m_server->reply(QStringLiteral("/api/clients"), 200, big);
        const Outcome o = run(provider().get(ApiProvider::getUri(QStringLiteral("clients"))));
        QVERIFY2(!o.failed, qPrintable(o.error));
        QCOMPARE(o.payload.toArray().size(), 40000);
        QCOMPARE(o.payload.toArray().last().toObject().value("id").toInt(), 39999);
    }

    void neitherTokenNorBodyReachTheLog()
    {
        // Enables the app's debug categories so the request logging is actually emitted and
        // captured.
        QLoggingCategory::setFilterRules(QStringLiteral("tavri.*=true"));
        g_log.clear();
        auto previous = qInstallMessageHandler(captureLog);
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":{}})");
        run(provider(QStringLiteral("secret-token-xyz"))
                .post(ApiProvider::getUri(QStringLiteral("login")), QJsonObject{{"password", "hunter2-pw"}}));
        // The previous handler and filter rules are restored before any assertion, so a failing
        // check cannot leave the capture installed.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // A non-empty log proves the absence checks below are not passing vacuously.
        QVERIFY(!g_log.isEmpty()); // the request itself is logged
        for (const QString& line : g_log) {
            QVERIFY2(!line.contains(QLatin1String("secret-token-xyz")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("hunter2-pw")), qPrintable(line));
        }
    }

    // QJsonObject iterates its keys sorted, so the key order is passed separately. "z" comes
    // before "a", the non-array "m" is skipped, and an empty object yields an empty string.
    void buildErrorMessageKeepsOrder()
    {
        const QJsonObject errors =
            QJsonDocument::fromJson(R"({"z":["first"],"a":["second","third"],"m":5})").object();
        QCOMPARE(ApiProvider::buildErrorMessage(errors, {"z", "a", "m"}),
                 QStringLiteral("first\nsecond\nthird"));
        QCOMPARE(ApiProvider::buildErrorMessage(QJsonObject{}), QString());
    }
};

// Provides a QCoreApplication, whose event loop the awaited tasks, the networking and the posted
// events need.
QTEST_GUILESS_MAIN(TestApiProvider)
#include "tst_api_provider.moc"
