// The service client against a real local HTTP server: addresses, the standard answers and their events,
// the raw-body rules, the outcomes of a request without a usable answer on the JSON and the upload path,
// bounded error texts, and where requests may go.
#include "core/apis.h"
#include "core/error_text.h"
#include "core/event_bus.h"
#include "core/events/error_alert_event.h"
#include "core/events/time_out_event.h"
#include "core/events/user_logged_out_event.h"
#include "core/http_exception.h"
#include "core/json_type_error.h"
#include "repositories/gateway_repository.h"
#include "repositories/http_transfer.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/standard_response.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/test_http_server.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {
// Counts the bus events seen during one test; init clears it and subscribes the handlers that
// increase it.
struct EventCounts
{
    int loggedOut = 0;
    int errorAlert = 0;
    int timeOut = 0;
};

// The outcome of one call: the payload, or the error's text and whether it was an HttpException.
struct Outcome
{
    // Left undefined when the call fails.
    QJsonValue payload;
    QString error;
    bool isHttpException = false;
    // Set on every failure, so a failure whose text is empty is still told apart from a success.
    bool failed = false;
};

// Blocks on the call and sorts out how it ended: an HttpException gives its message() and the
// flag, any other std::exception gives what() decoded as UTF-8, and anything else thrown passes
// through.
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

// A global, because qInstallMessageHandler takes a plain function pointer that carries no context.
QStringList g_log;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log.append(message);
}

// True when the text holds any character of the Unicode Other_Control category (C0 controls, DEL
// or C1 controls) other than a newline, or the code point 0x202E.
bool hasControlCharacters(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('\n') && (c.category() == QChar::Other_Control || c.unicode() == 0x202E))
            return true;
    return false;
}

// The path kinds of the outcome table.
enum class Path
{
    Json,
    Upload
};
} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(ScriptedResponse::Mode)

class TestServiceClient : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, so each test function gets a server with no recorded
    // requests.
    TestHttpServer* m_server = nullptr;
    MemoryPreferencesStore m_preferences;
    FakeCredentialStore m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    EventBus* m_bus = nullptr;
    // Holds references to m_local and m_bus, so cleanup destroys it before them.
    std::unique_ptr<ServiceClient> m_client;
    EventCounts m_events;
    // Lives as long as the test object; the photo written in initTestCase stays there for every
    // test.
    QTemporaryDir m_files;
    QString m_photo;

    // The session's client, with token stored and the given time-out.
    ServiceClient& client(const QString& token = QStringLiteral("tok-123"),
                          std::chrono::milliseconds timeout = 5s)
    {
        // Stores the token before each use, so the stored token is read at call time; an empty
        // token still produces an Authorization header (see headersWithAndWithoutToken).
        awaitTask(m_local->saveToken(token));
        m_client->setTimeout(timeout);
        return *m_client;
    }

    // Writes the content to a file in the temporary directory and returns its path; qFatal ends
    // the whole run if the file cannot be opened.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write a test file");
        f.write(content);
        return path;
    }

private slots:
    // Runs once before all the tests; the photo content is arbitrary bytes, since its type is not
    // checked on upload here.
    void initTestCase() { m_photo = writeFile(QStringLiteral("photo.jpg"), "JPEGDATA"); }

    // Runs before each test function and before each data row, rebuilding the server, the
    // repository, the bus and the client.
    void init()
    {
        m_server = new TestHttpServer;
        m_server->configureApis();
        m_local = std::make_unique<LocalRepository>(m_preferences, m_credentials);
        // The repository is opened before the client is built on top of it.
        awaitTask(m_local->open());
        m_bus = new EventBus;
        m_client = std::make_unique<ServiceClient>(*m_local, *m_bus);
        // Counts are cleared here, because the handlers below add to them.
        m_events = {};
        m_bus->on<UserLoggedOutEvent>(this, [this](const UserLoggedOutEvent&) { ++m_events.loggedOut; });
        m_bus->on<ErrorAlertEvent>(this, [this](const ErrorAlertEvent&) { ++m_events.errorAlert; });
        m_bus->on<TimeOutEvent>(this, [this](const TimeOutEvent&) { ++m_events.timeOut; });
    }

    // Tears down in dependency order, client first. It also resets the proxy and the insecure-HTTP
    // variable that refusedBeforeConnecting sets, so they cannot reach later tests.
    void cleanup()
    {
        m_client.reset();
        delete m_bus;
        m_local.reset();
        delete m_server;
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        qunsetenv("TAVRI_ALLOW_INSECURE_HTTP");
    }

    // Each row gives a host, a scheme, a path and query pairs, together with the full URL
    // ServiceAddress::of must build, which always puts /api/ before the path.
    void addresses_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query"); // key, value, key, value...
        QTest::addColumn<QString>("expected");  // empty: refused
        QTest::newRow("plain path") << "api.tavri.test"
                                    << "https://"
                                    << "login" << QStringList{} << "https://api.tavri.test/api/login";
        // A leading slash on the path does not produce a double slash.
        QTest::newRow("leading slash") << "api.tavri.test"
                                       << "https://"
                                       << "/login" << QStringList{} << "https://api.tavri.test/api/login";
        QTest::newRow("port and http")
            << "127.0.0.1:8123"
            << "http://"
            << "clients/7" << QStringList{} << "http://127.0.0.1:8123/api/clients/7";
        // The scheme is matched without regard to case and written in lower case.
        QTest::newRow("scheme in capitals") << "api.tavri.test"
                                            << "HTTPS://"
                                            << "x" << QStringList{} << "https://api.tavri.test/api/x";
        // A scheme other than http or https makes ServiceAddress::of throw HttpException, as does
        // a misspelt one.
        QTest::newRow("other scheme is refused") << "host.test:81"
                                                 << "ftp://"
                                                 << "x" << QStringList{} << "";
        QTest::newRow("misspelt scheme is refused") << "api.tavri.test"
                                                    << "htps://"
                                                    << "x" << QStringList{} << "";
        // A space in a query value becomes +, and the pairs keep the order they were given.
        QTest::newRow("space as plus")
            << "api.tavri.test"
            << "https://"
            << "received-emails" << QStringList{"search", "hello world", "page", "2"}
            << "https://api.tavri.test/api/received-emails?search=hello+world&page=2";
        // +, & and = inside a value are percent-encoded, so they cannot be read as a space or as
        // separators.
        QTest::newRow("plus and ampersand escaped")
            << "api.tavri.test"
            << "https://"
            << "x" << QStringList{"q", "a+b&c=d"} << "https://api.tavri.test/api/x?q=a%2Bb%26c%3Dd";
        // An empty scheme defaults to https.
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
        // Reads the list two items at a time; an odd item left at the end would be ignored.
        for (int i = 0; i + 1 < query.size(); i += 2)
            params.append({query[i], query[i + 1]});
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(HttpException, ServiceAddress::of(path, params));
            return;
        }
        // FullyEncoded shows the percent escapes and the + exactly as they go on the wire.
        QCOMPARE(ServiceAddress::of(path, params).toString(QUrl::FullyEncoded), expected);
    }

    void loopbackHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("localhost") << "localhost" << true;
        QTest::newRow("LOCALHOST") << "LOCALHOST" << true;
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("anywhere in 127/8") << "127.45.6.7" << true;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("a name that starts like localhost") << "localhost.evil.test" << false;
        QTest::newRow("a name that starts like 127") << "127.0.0.1.evil.test" << false;
        QTest::newRow("private network") << "10.0.0.1" << false;
        QTest::newRow("any address") << "0.0.0.0" << false;
        QTest::newRow("a public name") << "api.tavri-sms.com" << false;
    }

    void loopbackHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(ServiceAddress::isLoopbackHost(host), loopback);
    }

    // The standard answer rules: what a status code and body turn into (a payload or an error
    // text), whether the error is an HttpException, and which events are posted.
    void responses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("payload"); // expected payload as compact JSON, or empty when failing
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("httpException");
        QTest::addColumn<int>("loggedOut");
        QTest::addColumn<int>("errorAlert");

        // A success envelope is unwrapped to its data member.
        QTest::newRow("envelope data") << 200 << QByteArray(R"({"status":1,"data":{"a":1}})")
                                       << QByteArray(R"({"a":1})") << "" << false << 0 << 0;
        // An envelope without data yields a null payload, not a failure.
        QTest::newRow("envelope without data")
            << 200 << QByteArray(R"({"status":1})") << QByteArray("null") << "" << false << 0 << 0;
        // An object with no status member is returned whole, and 201 counts as success too.
        QTest::newRow("object without status")
            << 201 << QByteArray(R"({"id":5})") << QByteArray(R"({"id":5})") << "" << false << 0 << 0;
        QTest::newRow("array") << 202 << QByteArray("[1,2]") << QByteArray("[1,2]") << "" << false << 0 << 0;
        // A status of 0 is a refusal: HttpException with the server's message and no error alert.
        // The message "Invalid Token" also posts a sign-out, while "Wrong password" below posts
        // nothing.
        QTest::newRow("refusal invalid token")
            << 200 << QByteArray(R"({"status":0,"message":"Invalid Token"})") << QByteArray()
            << "Invalid Token" << true << 1 << 0;
        QTest::newRow("refusal") << 200 << QByteArray(R"({"status":0,"message":"Wrong password"})")
                                 << QByteArray() << "Wrong password" << true << 0 << 0;
        // A successful status with a body that is not JSON fails with a FormatException text
        // rather than an HttpException, and posts no events.
        QTest::newRow("success not json")
            << 200 << QByteArray("<html>") << QByteArray() << "FormatException: *" << false << 0 << 0;
        // The status must be an integer number: text, a fraction and a value beyond 64 bits (this
        // one has 36 digits) are all rejected.
        QTest::newRow("status as text") << 200 << QByteArray(R"({"status":"1"})") << QByteArray()
                                        << "FormatException: *" << false << 0 << 0;
        QTest::newRow("status with a fraction") << 200 << QByteArray(R"({"status":1.5})") << QByteArray()
                                                << "FormatException: *" << false << 0 << 0;
        QTest::newRow("status beyond 64 bits")
            << 200 << QByteArray(R"({"status":333333333333333333333333333333333331})") << QByteArray()
            << "FormatException: *" << false << 0 << 0;
        QTest::newRow("message not text") << 200 << QByteArray(R"({"status":0,"message":3})") << QByteArray()
                                          << "FormatException: *" << false << 0 << 0;
        // A 401 gives the fixed text "Invalid token" whatever the body says, and posts a sign-out
        // but no error alert.
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << QByteArray()
                             << "Invalid token" << true << 1 << 0;
        // Validation messages are joined with newlines in the order the keys appear in the body
        // (name before email), and the top-level message is not used.
        QTest::newRow("422 errors in the order sent")
            << 422 << QByteArray(R"({"message":"bad","errors":{"name":["N1"],"email":["E1","E2"]}})")
            << QByteArray() << "N1\nE1\nE2" << true << 0 << 1;
        // Only the top-level errors member is read, and the nested one under data is ignored. Keys
        // keep their document order, not alphabetical order, and an escaped key is still read.
        QTest::newRow("errors with nested and escaped keys")
            << 422
            << QByteArray(
                   "{\"data\":{\"errors\":{\"x\":[\"no\"]}},\"errors\":{\"b\\\"q\":[\"B\"],\"a\":[\"A\"]}}")
            << QByteArray() << "B\nA" << true << 0 << 1;
        // A member whose value is not an array is skipped.
        QTest::newRow("errors skip non-arrays") << 422 << QByteArray(R"({"errors":{"a":"x","b":["m"]}})")
                                                << QByteArray() << "m" << true << 0 << 1;
        // An empty errors object still fails, with an empty text, and still posts an error alert.
        QTest::newRow("errors without arrays")
            << 422 << QByteArray(R"({"errors":{}})") << QByteArray() << "" << true << 0 << 1;
        // When no usable message can be found, the text is "Server error: " followed by the raw
        // body.
        QTest::newRow("500 html") << 500 << QByteArray("<html><body>Oops</body></html>") << QByteArray()
                                  << "Server error: <html><body>Oops</body></html>" << true << 0 << 1;
        // An empty body falls back to the status code.
        QTest::newRow("503 empty") << 503 << QByteArray() << QByteArray() << "Server error (503)" << true << 0
                                   << 1;
        QTest::newRow("404 message") << 404 << QByteArray(R"({"message":"Not found"})") << QByteArray()
                                     << "Not found" << true << 0 << 1;
        // A missing or null message gives the fallback "Request failed".
        QTest::newRow("400 no message")
            << 400 << QByteArray("{}") << QByteArray() << "Request failed" << true << 0 << 1;
        QTest::newRow("400 null message")
            << 400 << QByteArray(R"({"message":null})") << QByteArray() << "Request failed" << true << 0 << 1;
        // A body whose errors, error items or message have the wrong JSON type is reported as raw
        // server text, not partly read.
        QTest::newRow("errors not object") << 400 << QByteArray(R"({"errors":"x"})") << QByteArray()
                                           << R"(Server error: {"errors":"x"})" << true << 0 << 1;
        QTest::newRow("error item not text") << 400 << QByteArray(R"({"errors":{"a":[1]}})") << QByteArray()
                                             << R"(Server error: {"errors":{"a":[1]}})" << true << 0 << 1;
        QTest::newRow("message not text on failure") << 400 << QByteArray(R"({"message":5})") << QByteArray()
                                                     << R"(Server error: {"message":5})" << true << 0 << 1;
        QTest::newRow("array on failure")
            << 400 << QByteArray("[1]") << QByteArray() << "Server error: [1]" << true << 0 << 1;
        // ESC, CR and 0x202E are removed, the newline is kept, and the printable "[2J" that
        // followed the escape stays.
        QTest::newRow("control characters in a message")
            << 400 << QByteArray("{\"message\":\"Bad\\u001b[2J\\r\\ninput\\u202e\"}") << QByteArray()
            << "Bad[2J\ninput" << true << 0 << 1;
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

        // Uses the default token and a 5 s time-out.
        const Outcome o = run(client().get(QStringLiteral("thing")));
        // Events are posted rather than delivered during the call, so the loop has to run before
        // they are counted.
        QCoreApplication::processEvents(); // deliver the events posted during the call
        if (payload.isEmpty()) {
            QVERIFY2(o.failed, qPrintable(QStringLiteral("expected a failure, got a payload")));
            // A trailing '*' in the expected text means the actual text only has to start with the
            // rest of it.
            if (error.endsWith(QLatin1Char('*')))
                QVERIFY2(o.error.startsWith(error.chopped(1)), qPrintable(o.error));
            else
                QCOMPARE(o.error, error);
            QCOMPARE(o.isHttpException, httpException);
        } else {
            QVERIFY2(!o.failed, qPrintable(o.error));
            // The payload is written back as compact JSON for a byte comparison; null is handled
            // on its own because QJsonDocument holds only an object or an array.
            const QByteArray actual =
                o.payload.isNull()    ? QByteArray("null")
                : o.payload.isArray() ? QJsonDocument(o.payload.toArray()).toJson(QJsonDocument::Compact)
                                      : QJsonDocument(o.payload.toObject()).toJson(QJsonDocument::Compact);
            QCOMPARE(actual, payload);
        }
        QCOMPARE(m_events.loggedOut, loggedOut);
        QCOMPARE(m_events.errorAlert, errorAlert);
        // No row in this table may cause a time-out event.
        QCOMPARE(m_events.timeOut, 0);
    }

    // Every way a request can end without a usable answer, on both paths. Uploads deliberately differ on a
    // time-out and a transport error: the error itself, not HttpException, and no TimeOutEvent.
    void outcomes_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<ScriptedResponse::Mode>("mode");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QString>("error"); // "*" at the end: a prefix
        QTest::addColumn<bool>("httpException");
        QTest::addColumn<int>("loggedOut");
        QTest::addColumn<int>("errorAlert");
        QTest::addColumn<int>("timeOut");

        using M = ScriptedResponse::Mode;
        // A small successful answer, used where the mode (a hang or a trickle) decides the outcome
        // rather than the body.
        const QByteArray ok = R"({"status":1,"data":"0123456789abcdef"})";
        // One byte over the cap of a call answered with one record, as both calls here are.
        const QByteArray big = "[" + QByteArray(ResponseRules::kRecordBytes - 1, '1') + "]";
        // Adds every row twice, once for the JSON path and once for the upload path, with the row
        // name prefixed to tell them apart.
        for (const Path path : {Path::Json, Path::Upload}) {
            const bool json = path == Path::Json;
            // Returns the new row so each call site can stream its column values into it.
            const auto row = [json](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(
                    (json ? QStringLiteral("json: ") : QStringLiteral("upload: ")) + QLatin1String(name)));
            };
            // The server never answers within 300 ms. The JSON path gives HttpException "Time Out"
            // and one TimeOutEvent; the upload path gives the time-out's own text, with 300 ms
            // written as 0.3 seconds, and no event.
            row("time-out") << path << 200 << ok << M::Hang << 300
                            << (json ? "Time Out" : "TimeoutException: No response within 0.3 seconds")
                            << json << 0 << 0 << (json ? 1 : 0);
            row("401") << path << 401 << QByteArray(R"({"message":"Unauthenticated."})") << M::Normal << 5000
                       << "Invalid token" << true << 1 << 0 << 0;
            row("500 with body") << path << 500 << QByteArray(R"({"message":"Database down"})") << M::Normal
                                 << 5000 << "Database down" << true << 0 << 1 << 0;
            // The size refusal is an HttpException on both paths and posts no event.
            row("too large") << path << 200 << big << M::Normal << 5000
                             << "The response is too large (over 1 MB)" << true << 0 << 0 << 0;
            // One byte every 100 ms never looks idle, yet the answer is not complete within the deadline.
            row("slow trickle") << path << 200 << ok << M::Trickle << 700
                                << (json ? "Time Out" : "TimeoutException: No response within 0.7 seconds")
                                << json << 0 << 0 << (json ? 1 : 0);
        }
    }

    void outcomes()
    {
        QFETCH(Path, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(ScriptedResponse::Mode, mode);
        QFETCH(int, timeoutMs);
        QFETCH(QString, error);
        QFETCH(bool, httpException);
        QFETCH(int, loggedOut);
        QFETCH(int, errorAlert);
        QFETCH(int, timeOut);
        // The same scripted answer serves every path, so the JSON call and the upload call meet
        // the same conditions.
        m_server->script(QStringLiteral("*"), {status, body, {}, mode, 100});

        ServiceClient& c = client(QStringLiteral("tok-123"), std::chrono::milliseconds(timeoutMs));
        const Outcome o = path == Path::Json ? run(c.get(QStringLiteral("thing")))
                                             : run(c.upload(QStringLiteral("profile/image"), {m_photo}));
        // Waits rather than just processing events once, so events posted slightly after the call
        // also arrive.
        QTest::qWait(50); // deliver the events posted during the call
        QVERIFY(o.failed);
        QCOMPARE(o.error, error);
        QCOMPARE(o.isHttpException, httpException);
        QCOMPARE(m_events.loggedOut, loggedOut);
        QCOMPARE(m_events.errorAlert, errorAlert);
        QCOMPARE(m_events.timeOut, timeOut);
        // Exactly one request: no outcome in this table leads to a retry.
        QCOMPARE(m_server->requests().size(), 1);
    }

    // Two requests hang with a 30 s time-out. abortAll ends both and reports 2, each call fails
    // with HttpException, a second abortAll finds nothing and returns 0, and an abort posts no
    // event.
    void abortAllEndsTheRequestsStillWaiting()
    {
        m_server->script(QStringLiteral("*"), {200, "{}", {}, ScriptedResponse::Mode::Hang, 100});
        ServiceClient& c = client(QStringLiteral("tok-123"), 30s);
        int failed = 0;
        // Catches only HttpException, so any other exception from an aborted call would not be
        // counted.
        const auto call = [&]() -> QCoro::Task<> {
            try {
                co_await c.get(QStringLiteral("thing"));
            } catch (const HttpException&) {
                ++failed;
            }
        };
        auto first = call();
        auto second = call();
        // Waits until both requests have reached the server, so both are in flight when abortAll
        // runs.
        QTRY_COMPARE(m_server->requests().size(), 2);
        QCOMPARE(HttpTransfer::abortAll(), 2);
        QTRY_COMPARE(failed, 2);
        // Both coroutines have run to their end, not merely stopped waiting.
        QVERIFY(first.isReady() && second.isReady());
        QCOMPARE(HttpTransfer::abortAll(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_events.errorAlert + m_events.loggedOut + m_events.timeOut, 0);
    }

    void transportFailures_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<bool>("httpException");
        QTest::newRow("json") << Path::Json << true;
        QTest::newRow("upload") << Path::Upload << false;
    }

    void transportFailures()
    {
        QFETCH(Path, path);
        QFETCH(bool, httpException);
        // Binds a free port and then closes it, leaving a port on which nothing listens, so the
        // connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        // Plain http is allowed here because the host is a loopback address.
        Apis::configure(QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("http://"), QString());
        const Outcome o = path == Path::Json
                              ? run(client().get(QStringLiteral("x")))
                              : run(client().upload(QStringLiteral("profile/image"), {m_photo}));
        QVERIFY(o.failed);
        QCOMPARE(o.isHttpException, httpException);
        QVERIFY(!o.error.isEmpty());
        // An upload's transport failure is a plain exception, whose text starts with "Exception:
        // ".
        if (!httpException)
            QVERIFY2(o.error.startsWith(QLatin1String("Exception: ")), qPrintable(o.error));
        QCoreApplication::processEvents();
        QCOMPARE(m_events.errorAlert + m_events.loggedOut + m_events.timeOut, 0);
    }

    // A 5 MB HTML error page filled with control characters comes back as a short message: the
    // raw-body fallback, cleaned and cut to the cap with an ellipsis.
    void aHugeErrorPageGivesAShortCleanMessage()
    {
        // The page opens with escape sequences and a BEL; the body grows in repeated blocks until
        // it reaches 5 MB.
        QByteArray page = "<html>\x1b[31m\x1b]0;owned\x07";
        while (page.size() < 5 * 1024 * 1024)
            page += "<p>Fatal error\r\n\tin \x7f module \xe2\x80\xae</p>";
        m_server->reply(QStringLiteral("/api/thing"), 500, page);
        // A call whose cap takes the whole page: a list's.
        const ResponseRules listRules = ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
        const Outcome o = run(client().get(QStringLiteral("thing"), {}, listRules));
        QVERIFY(o.isHttpException);
        // Traced through the cleaning: ESC and BEL vanish, leaving "[31m]0;owned"; CR vanishes and
        // LF stays; the tab becomes a space; DEL vanishes between two spaces, giving "in  module".
        QVERIFY2(
            o.error.startsWith(QLatin1String("Server error: <html>[31m]0;owned<p>Fatal error\n in  module")),
            qPrintable(o.error));
        // The cap plus one character for the trailing ellipsis.
        QVERIFY2(o.error.size() <= kErrorTextCap + 1, qPrintable(QString::number(o.error.size())));
        QVERIFY(o.error.endsWith(QChar(0x2026)));
        QVERIFY(!hasControlCharacters(o.error));
    }

    // Rows for the error-text cleaning and cap: tabs become spaces, newlines stay, controls and
    // 0x202E go, and the text is cut at 300 characters.
    void errorTextsAreBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Name is required"
                               << "Name is required";
        QTest::newRow("lines kept, tabs as spaces") << "a\tb\nc"
                                                    << "a b\nc";
        QTest::newRow("escape, CR, DEL and C1 removed") << QString::fromUtf8("a\x1b[0m\r\x7f\xc2\x9b"
                                                                             "b")
                                                        << "a[0mb";
        QTest::newRow("bidi overrides removed") << QString::fromUtf8("gpj.\xe2\x80\xae"
                                                                     "exe")
                                                << "gpj.exe";
        // 400 characters become 300 followed by an ellipsis; exactly 300 are kept with no
        // ellipsis.
        QTest::newRow("cut at the cap")
            << QString(400, QLatin1Char('x')) << QString(300, QLatin1Char('x')) + QChar(0x2026);
        QTest::newRow("exactly the cap") << QString(300, QLatin1Char('x')) << QString(300, QLatin1Char('x'));
        // The emoji takes two UTF-16 units, at positions 300 and 301, so keeping it would go past
        // the cap. The cut falls before it, which drops the 'y' too and leaves 299 x's and the
        // ellipsis.
        QTest::newRow("a pair is not split")
            << QString(299, QLatin1Char('x')) + QString::fromUtf8("\xf0\x9f\x98\x80") + QLatin1Char('y')
            << QString(299, QLatin1Char('x')) + QChar(0x2026);
    }

    void errorTextsAreBounded()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The same result is required from the direct call and from errorText on an HttpException
        // that carries the text.
        QCOMPARE(boundedErrorText(text), expected);
        QCOMPARE(errorText(std::make_exception_ptr(HttpException(text))), expected);
    }

    // The sign-out is posted, not delivered synchronously: nothing has arrived right after the
    // throw, and exactly one event arrives once the loop runs.
    void eventsArriveAfterTheCallReturns()
    {
        EventBus bus;
        int delivered = 0;
        bus.on<UserLoggedOutEvent>(this, [&](const UserLoggedOutEvent&) { ++delivered; });
        QVERIFY_THROWS_EXCEPTION(HttpException, StandardResponse::readNow(401, QByteArray(), &bus));
        QCOMPARE(delivered, 0);
        QTRY_COMPARE(delivered, 1);
    }

    // With raw-body rules, a 401 is not a failure: the body comes back as the payload and no
    // sign-out or alert is posted.
    void rawBodyRulesReadTheBodyWhateverTheStatus()
    {
        m_server->reply(QStringLiteral("/api/v1/gateway/devices"), 401, R"({"message":"nope"})");
        const Outcome o =
            run(client().get(QStringLiteral("v1/gateway/devices"), {}, ResponseRules::rawBody()));
        QVERIFY2(!o.failed, qPrintable(o.error));
        QCOMPARE(o.payload.toObject().value("message").toString(), QStringLiteral("nope"));
        QCoreApplication::processEvents();
        QCOMPARE(m_events.loggedOut + m_events.errorAlert, 0);
    }

    // The repository gets the 401's object where it expects a list, so decoding fails with
    // JsonTypeError and no event follows.
    void aDevicesListAnswered401IsADecodingErrorNotASignOut()
    {
        m_server->reply(QStringLiteral("/api/v1/gateway/devices"), 401, R"({"message":"Unauthenticated."})");
        GatewayRepository repository(client());
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, awaitTask(repository.getDevices()));
        QTest::qWait(50);
        QCOMPARE(m_events.loggedOut + m_events.errorAlert + m_events.timeOut, 0);
    }

    void headersWithAndWithoutToken()
    {
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":{}})");
        // An authenticated JSON call carries a Bearer token, a JSON content type and a JSON Accept
        // header.
        run(client().post(QStringLiteral("clients"), JsonBody::object({{"name", QStringLiteral("Ann")}})));
        RecordedRequest r = m_server->lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.url.path(), QStringLiteral("/api/clients"));
        QCOMPARE(r.headers.value("authorization"), QByteArray("Bearer tok-123"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(r.headers.value("accept"), QByteArray("application/json"));
        QCOMPARE(QJsonDocument::fromJson(r.body).object().value("name").toString(), QStringLiteral("Ann"));

        // Auth::None leaves out the Authorization header entirely.
        run(client().post(QStringLiteral("login"), JsonBody::object({{"email", QStringLiteral("a@b.c")}}),
                          ServiceClient::Auth::None));
        QVERIFY(!m_server->lastRequest().headers.contains("authorization"));

        // With an empty stored token the header is still sent, as the bare word "Bearer".
        run(client(QString()).get(QStringLiteral("dashboard")));
        QCOMPARE(m_server->lastRequest().headers.value("authorization"), QByteArray("Bearer"));

        // The token is read at each call: one stored later is used by the very next request.
        run(client(QStringLiteral("tok-new")).get(QStringLiteral("dashboard")));
        QCOMPARE(m_server->lastRequest().headers.value("authorization"), QByteArray("Bearer tok-new"));
    }

    void methodsAndDeleteBody()
    {
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":null})");
        const QString path = QStringLiteral("account");
        // A DELETE without a body argument sends an empty body, and with one it sends JSON.
        run(client().deleteRequest(path));
        QCOMPARE(m_server->lastRequest().method, QByteArray("DELETE"));
        QVERIFY(m_server->lastRequest().body.isEmpty());
        run(client().deleteRequest(path, JsonBody::object({{"password", QStringLiteral("pw")}})));
        QCOMPARE(QJsonDocument::fromJson(m_server->lastRequest().body).object().value("password").toString(),
                 QStringLiteral("pw"));
        run(client().put(path, JsonBody::object()));
        QCOMPARE(m_server->lastRequest().method, QByteArray("PUT"));
        run(client().patch(path, JsonBody::object({{"is_active", true}})));
        QCOMPARE(m_server->lastRequest().method, QByteArray("PATCH"));
        // The space in the search value reaches the server as +.
        run(client().get(QStringLiteral("received-emails"), {{"search", "a b"}}));
        QCOMPARE(m_server->lastRequest().url.query(QUrl::FullyEncoded), QStringLiteral("search=a+b"));
    }

    // The upload is a multipart POST: the form fields in the order given, then the image part
    // named after the file's base name with an octet-stream type, and no Accept header.
    void multipartPartsAndFileName()
    {
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":{"ok":true}})");
        const Outcome o = run(client().upload(QStringLiteral("profile/image"), {m_photo},
                                              {{"email", "a@b.c"}, {"name", "Ann"}}));
        QVERIFY2(!o.failed, qPrintable(o.error));
        const RecordedRequest r = m_server->lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.headers.value("content-type").startsWith("multipart/form-data"));
        QVERIFY(!r.headers.contains("accept"));
        QCOMPARE(r.headers.value("authorization"), QByteArray("Bearer tok-123"));
        const QByteArray body = r.body;
        QVERIFY(body.contains(R"(form-data; name="image"; filename="photo.jpg")"));
        QVERIFY(body.contains("Content-Type: application/octet-stream"));
        QVERIFY(body.contains("JPEGDATA"));
        QVERIFY(body.indexOf(R"(name="email")") < body.indexOf(R"(name="name")"));
        QVERIFY(body.indexOf(R"(name="name")") < body.indexOf(R"(name="image")"));

        // Uploads honour Auth::None just as JSON calls do.
        run(client().upload(QStringLiteral("verify-signup-otp"), {m_photo}, {}, ServiceClient::Auth::None));
        QVERIFY(!m_server->lastRequest().headers.contains("authorization"));
    }

    void multipartFileNameCannotInjectHeaders()
    {
        // The file name holds a quote, CR and LF. Each is replaced with '_', giving "a_b__X-Evil:
        // 1.png", so the part header stays on one line; the colon and space are kept.
        const QString path = writeFile(QStringLiteral("a\"b\r\nX-Evil: 1.png"), "x");
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":null})");
        run(client().upload(QStringLiteral("profile/image"), {path}));
        const QByteArray body = m_server->lastRequest().body;
        QVERIFY(!body.contains("\r\nX-Evil"));
        QVERIFY(body.contains(R"(filename="a_b__X-Evil: 1.png")"));
    }

    // An upload reads its file on a worker thread and sends only a regular file the service takes: a pipe
    // (or a file grown past 2 MB) that took the picked file's place fails the call, and nothing is sent.
    void uploadRefusesWhatIsNoLongerAPhotoFile_data()
    {
        // Each row replaces the picked file with something else, together with the exact error
        // text expected.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("fifo") << "fifo"
                              << "Exception: Only an image file of at most 2 MB can be sent as the photo";
        // A file of exactly 3*1024*1024 bytes is reported as 3.0 MB.
        QTest::newRow("3 MB") << "big"
                              << "Exception: The photo is 3.0 MB; the service accepts at most 2 MB";
    }

    void uploadRefusesWhatIsNoLongerAPhotoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        const QString path = m_files.filePath(QStringLiteral("changed-%1.jpg").arg(kind));
        // mkfifo is POSIX, from sys/stat.h.
        if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else
            QVERIFY(QFile(writeFile(QStringLiteral("changed-big.jpg"), "JPEG")).resize(3 * 1024 * 1024));
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":null})");
        const Outcome o = run(client().upload(QStringLiteral("profile/image"), {path}));
        QVERIFY(o.failed);
        QCOMPARE(o.error, error);
        // The failure happens before any request is sent.
        QVERIFY(m_server->requests().isEmpty());
    }

    // The first server redirects to a second server on another port; none of the second server's
    // recorded requests may carry an Authorization header.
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
        run(client().get(QStringLiteral("moved")));
        for (const RecordedRequest& r : other.requests())
            QVERIFY(!r.headers.contains("authorization"));
    }

    // Plain http to another machine and unknown schemes are refused before connecting, sign-in included.
    // The local server stands as the HTTP proxy of the application: a request that left would reach it.
    void refusedBeforeConnecting_data()
    {
        // Each row gives a scheme, a host and whether the insecure-HTTP variable is set, with a
        // piece of the expected error.
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("allowInsecure");
        QTest::addColumn<QString>("error"); // a part of it; empty: the request goes out
        QTest::newRow("http to another host") << "http://"
                                              << "api.tavri.test" << false << "unencrypted";
        QTest::newRow("http to a private address") << "http://"
                                                   << "10.1.2.3:8000" << false << "unencrypted";
        QTest::newRow("misspelt scheme") << "htps://"
                                         << "api.tavri.test" << false << "unknown scheme \"htps\"";
        // The insecure-HTTP variable does not allow an unknown scheme.
        QTest::newRow("unknown scheme even when allowed") << "ftp://"
                                                          << "api.tavri.test" << true << "unknown scheme";
        // With the variable set, plain http to a remote host goes out, through the proxy, to the
        // local server.
        QTest::newRow("http to another host, allowed") << "http://"
                                                       << "api.tavri.test" << true << "";
    }

    void refusedBeforeConnecting()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, host);
        QFETCH(bool, allowInsecure);
        QFETCH(QString, error);
        // Set only for rows that allow it; cleanup unsets it.
        if (allowInsecure)
            qputenv("TAVRI_ALLOW_INSECURE_HTTP", "1");
        // The local server acts as the proxy, so a request that is not refused reaches it and is
        // counted.
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server->port()));
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":{}})");
        Apis::configure(host, scheme, QString());
        // Runs both a sign-in post and an unauthenticated upload, so the refusal is checked on
        // both paths.
        for (const bool upload : {false, true}) {
            const JsonBody body =
                JsonBody::object({{"email", QStringLiteral("a@b.c")}, {"password", QStringLiteral("pw")}});
            const Outcome o =
                upload ? run(client().upload(QStringLiteral("verify-signup-otp"), {m_photo}, {},
                                             ServiceClient::Auth::None))
                       : run(client().post(QStringLiteral("login"), body, ServiceClient::Auth::None));
            if (error.isEmpty()) {
                QVERIFY2(!o.failed, qPrintable(o.error));
                continue;
            }
            QVERIFY(o.failed);
            QVERIFY(o.isHttpException);
            QVERIFY2(o.error.contains(error), qPrintable(o.error));
        }
        // Two requests (one per path) when allowed; none when refused.
        QCOMPARE(m_server->requests().size(), error.isEmpty() ? 2 : 0);
    }

    void largeArrayDecodesOffThread()
    {
        QByteArray big = "[";
        // Builds [{"id":0},{"id":1},…] up to id 39999, so both the element count and the last
        // element show the whole array was decoded.
        for (int i = 0; i < 40000; ++i)
            big += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + "}";
        big += "]";
        m_server->reply(QStringLiteral("/api/clients"), 200, big);
        const Outcome o = run(client().get(QStringLiteral("clients")));
        QVERIFY2(!o.failed, qPrintable(o.error));
        QCOMPARE(o.payload.toArray().size(), 40000);
        QCOMPARE(o.payload.toArray().last().toObject().value("id").toInt(), 39999);
    }

    void neitherTokenNorBodyReachTheLog()
    {
        // Turns on every tavri.* category, debug included, so that the request logging is emitted.
        QLoggingCategory::setFilterRules(QStringLiteral("tavri.*=true"));
        g_log.clear();
        auto previous = qInstallMessageHandler(captureLog);
        m_server->reply(QStringLiteral("*"), 200, R"({"status":1,"data":{}})");
        run(client(QStringLiteral("secret-token-xyz"))
                .post(QStringLiteral("login"),
                      JsonBody::object({{"password", QStringLiteral("hunter2-pw")}})));
        // The previous handler and filter rules are restored before the checks, so QTest's own
        // output is not captured.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!g_log.isEmpty()); // the request itself is logged
        for (const QString& line : g_log) {
            QVERIFY2(!line.contains(QLatin1String("secret-token-xyz")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("hunter2-pw")), qPrintable(line));
        }
    }

    // The key list sets the order, z then a, and m is skipped because its value is not an array;
    // an empty object gives an empty string.
    void buildErrorMessageKeepsOrder()
    {
        const QJsonObject errors =
            QJsonDocument::fromJson(R"({"z":["first"],"a":["second","third"],"m":5})").object();
        QCOMPARE(StandardResponse::buildErrorMessage(errors, {"z", "a", "m"}),
                 QStringLiteral("first\nsecond\nthird"));
        QCOMPARE(StandardResponse::buildErrorMessage(QJsonObject{}), QString());
    }
};

QTEST_GUILESS_MAIN(TestServiceClient)
#include "tst_service_client.moc"
