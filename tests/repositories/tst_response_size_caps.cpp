// How large an answer each call takes: a call answered with one record or one page refuses an answer over
// 1 MB with an error that names the cap, a call answered with a whole list (or with documents) takes it;
// and a refused answer is not read on: the transfer ends at an announced length over the cap, or as soon
// as the bytes received pass it.
#include "core/error_text.h"
#include "repositories/response_rules.h"
#include "support/repository_session.h"
#include "support/test_http_server.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// One repository call, failing with the call's error.
using Call = std::function<QCoro::Task<>(RepositorySession&)>;

template <typename T> QCoro::Task<> done(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// The error text of the call, or empty when it succeeded.
QString outcomeOf(QCoro::Task<>&& task)
{
    try {
        awaitTask(std::move(task));
        return {};
    } catch (...) {
        return errorText(std::current_exception());
    }
}

QByteArray record(const char* name)
{
    QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/records/%1.json").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// The payload followed by white space, to just over the cap of a call answered with one record.
QByteArray overOneRecordCap(const QByteArray& payload)
{
    return payload + QByteArray(ResponseRules::kRecordBytes + 1 - payload.size(), ' ');
}

const QString kTooLarge = u"The response is too large (over 1 MB)"_s;

// Answers every request with headers and no length, then streams the body as fast as the client takes it,
// up to `total` bytes; notes how much it had written when the client hung up.
class StreamingServer : public QObject
{
public:
    explicit StreamingServer(qint64 total) : m_total(total)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString hostAndPort() const { return u"127.0.0.1:%1"_s.arg(m_server.serverPort()); }
    bool hungUp() const { return m_hungUp; }
    qint64 written() const { return m_written; }

private:
    void serve(QTcpSocket* socket)
    {
        const QPointer<QTcpSocket> guard(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, guard] {
            if (!guard || m_answering)
                return;
            m_request += guard->readAll();
            if (!m_request.contains("\r\n\r\n"))
                return;
            m_answering = true;
            guard->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n[");
            more(guard);
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, guard](qint64 bytes) {
            m_written += bytes;
            more(guard);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, guard] {
            m_hungUp = m_queued < m_total || (guard && guard->bytesToWrite() > 0);
            if (guard)
                guard->deleteLater();
        });
    }

    // Keeps a little in the socket's own buffer; the rest waits for the client to read.
    void more(const QPointer<QTcpSocket>& socket)
    {
        while (socket && socket->state() == QAbstractSocket::ConnectedState && m_queued < m_total &&
               socket->bytesToWrite() < 256 * 1024) {
            const qint64 chunk = std::min<qint64>(64 * 1024, m_total - m_queued);
            socket->write(QByteArray(chunk, ' '));
            m_queued += chunk;
        }
        if (socket && m_queued >= m_total && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_request;
    bool m_answering = false;
    bool m_hungUp = false;
    qint64 m_total;
    qint64 m_queued = 0;
    qint64 m_written = 0;
};
} // namespace

Q_DECLARE_METATYPE(Call)

class TestResponseSizeCaps : public QObject
{
    Q_OBJECT

private slots:
    void eachCallHasItsCap_data();
    void eachCallHasItsCap();
    void aStreamedAnswerIsCutOffAtTheCap();
    void anAnnouncedLengthIsRefusedBeforeTheBody();
    void anAnswerAtTheCapIsTaken();
};

void TestResponseSizeCaps::eachCallHasItsCap_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("payload"); // a valid answer of the call, padded to just over 1 MB
    QTest::addColumn<bool>("taken");

    const auto row = [](const char* name, Call call, const QString& path, int status,
                        const QByteArray& payload,
                        bool taken) { QTest::newRow(name) << call << path << status << payload << taken; };
    const QByteArray emptyList = "[]";
    const QByteArray mailPage = R"({"data":[],"current_page":1,"last_page":1,"total":0})";

    // One record or one page: refused.
    row(
        "dashboard", [](RepositorySession& s) { return done(s.dashboard.getDashboardStats()); },
        u"/api/dashboard"_s, 200, "{}", false);
    row(
        "webhook token", [](RepositorySession& s) { return done(s.auth.getWebhookToken()); },
        u"/api/webhook-token"_s, 200, R"({"webhook_token":null})", false);
    row(
        "sign-in", [](RepositorySession& s) { return done(s.auth.login(u"a@b.test"_s, u"pw"_s)); },
        u"/api/login"_s, 200, record("auth_response"), false);
    row(
        "new client",
        [](RepositorySession& s) {
            return done(s.clients.createClient(u"Ann"_s, u"+61"_s, std::nullopt, std::nullopt, std::nullopt));
        },
        u"/api/clients"_s, 200, record("client"), false);
    row(
        "device messages page", [](RepositorySession& s) { return done(s.gateway.getDeviceMessages(7, 1)); },
        u"/api/v1/gateway/devices/7/messages"_s, 200, R"({"data":[]})", false);
    row(
        "SMS history page", [](RepositorySession& s) { return done(s.gateway.getSmsHistory(7, 1)); },
        u"/api/v1/gateway/devices/7/messages"_s, 200, R"({"data":[]})", false);
    row(
        "plan update", [](RepositorySession& s) { return done(s.plans.updatePlan(2, PlanEdit{})); },
        u"/api/plans/2"_s, 200, "{}", false);

    // Whole lists: taken.
    row(
        "clients", [](RepositorySession& s) { return done(s.clients.getClients()); }, u"/api/clients"_s, 200,
        emptyList, true);
    row(
        "campaigns", [](RepositorySession& s) { return done(s.campaigns.getCampaigns()); },
        u"/api/campaigns"_s, 200, emptyList, true);
    row(
        "a campaign with all its members",
        [](RepositorySession& s) { return done(s.campaigns.getCampaign(7)); }, u"/api/campaigns/7"_s, 200,
        record("campaign"), true);
    row(
        "campaign members to choose from",
        [](RepositorySession& s) { return done(s.campaigns.getClientsForDropdown()); },
        u"/api/campaign-clients"_s, 200, emptyList, true);
    row(
        "devices", [](RepositorySession& s) { return done(s.gateway.getDevices()); },
        u"/api/v1/gateway/devices"_s, 200, emptyList, true);
    row(
        "templates", [](RepositorySession& s) { return done(s.templates.getTemplates()); },
        u"/api/templates"_s, 200, emptyList, true);
    row(
        "short links", [](RepositorySession& s) { return done(s.shortUrls.getUrls()); }, u"/api/short-urls"_s,
        200, emptyList, true);
    row(
        "customers", [](RepositorySession& s) { return done(s.users.getUsers()); }, u"/api/users"_s, 200,
        R"({"users":[]})", true);
    row(
        "plans", [](RepositorySession& s) { return done(s.plans.getPlans()); }, u"/api/plans"_s, 200,
        emptyList, true);

    // Documents written by people: taken.
    row(
        "received e-mails page",
        [](RepositorySession& s) { return done(s.mail.getEmails(std::nullopt, {})); },
        u"/api/received-emails"_s, 200, mailPage, true);
    row(
        "sent e-mails page", [](RepositorySession& s) { return done(s.mail.getSentEmails()); },
        u"/api/sent-emails"_s, 200, mailPage, true);
    row(
        "new e-mail template",
        [](RepositorySession& s) {
            return done(s.templates.createTemplate(u"m"_s, u"n"_s, u"Email"_s, u"s"_s, u"<p>h</p>"_s));
        },
        u"/api/templates"_s, 201, record("template"), true);
}

void TestResponseSizeCaps::eachCallHasItsCap()
{
    QFETCH(Call, call);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, payload);
    QFETCH(bool, taken);
    TestHttpServer server;
    server.reply(path, status, overOneRecordCap(payload));
    RepositorySession session(server.hostAndPort());

    const QString outcome = outcomeOf(call(session));
    QCOMPARE(server.requests().size(), 1);
    if (taken)
        QVERIFY2(outcome.isEmpty(), qPrintable(outcome));
    else
        QCOMPARE(outcome, kTooLarge);
}

// The answer never ends on its own; the client reads a little over the cap, stops and hangs up, long before
// the server could have written it all.
void TestResponseSizeCaps::aStreamedAnswerIsCutOffAtTheCap()
{
    constexpr qint64 kTotal = 512LL * 1024 * 1024;
    StreamingServer server(kTotal);
    RepositorySession session(server.hostAndPort());

    QCOMPARE(outcomeOf(done(session.dashboard.getDashboardStats())), kTooLarge);
    QTRY_VERIFY(server.hungUp());
    qInfo("the server had written %lld bytes when the client hung up", server.written());
    // What the server wrote beyond the cap sat in the two sockets' buffers.
    QVERIFY2(server.written() < 64LL * 1024 * 1024, qPrintable(QString::number(server.written())));
}

// The headers announce a body over the cap and the body never comes: the call fails with the size error at
// once, not with a time-out.
void TestResponseSizeCaps::anAnnouncedLengthIsRefusedBeforeTheBody()
{
    TestHttpServer server;
    server.script(u"/api/dashboard"_s, {200,
                                        QByteArray(ResponseRules::kRecordBytes + 1, ' '),
                                        {},
                                        ScriptedResponse::Mode::Trickle,
                                        60 * 1000});
    RepositorySession session(server.hostAndPort(), 10s);

    QCOMPARE(outcomeOf(done(session.dashboard.getDashboardStats())), kTooLarge);
}

void TestResponseSizeCaps::anAnswerAtTheCapIsTaken()
{
    TestHttpServer server;
    const QByteArray stats = R"({"total_clients":3})";
    server.reply(u"/api/dashboard"_s, 200,
                 stats + QByteArray(ResponseRules::kRecordBytes - stats.size(), ' '));
    RepositorySession session(server.hostAndPort());

    const DashboardStats read = awaitTask(session.dashboard.getDashboardStats());
    QCOMPARE(read.totalClients, std::optional<qint64>(3));
}

QTEST_GUILESS_MAIN(TestResponseSizeCaps)
#include "tst_response_size_caps.moc"
