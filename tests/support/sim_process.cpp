/*
 * Runs a simulator executable as a child process for one test and talks to it over HTTP. The
 * constructor starts it on port 0 with a temporary data directory and reads its merged output
 * until a listening line gives the real port. isRunning, host and the URL helpers all depend on
 * that port, so zero means the start failed. request builds JSON bodies and bearer headers and
 * hands over to requestRaw, which blocks in a local event loop. createAccount, lastOtp and the
 * fault helpers are control requests built on these.
 */
#include "sim_process.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Limits in milliseconds for the start and for each blocking request.
constexpr int kStartTimeoutMs = 30000;
constexpr int kRequestTimeoutMs = 60000;

} // namespace

QByteArray SimProcess::Reply::header(const QByteArray& name) const
{
    // Names compare case-insensitively and the first match wins; an absent header gives an empty
    // array.
    for (const auto& pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return {};
}

SimProcess::SimProcess(Seed seed, const QStringList& extraArguments)
    : m_dataDir(std::make_unique<QTemporaryDir>()), m_process(std::make_unique<QProcess>()),
      m_network(std::make_unique<QNetworkAccessManager>())
{
    // Port 0 lets the system pick a free port; the simulator prints the one it took.
    QStringList arguments{QStringLiteral("--port"),
                          QStringLiteral("0"),
                          QStringLiteral("--data-dir"),
                          m_dataDir->path(),
                          QStringLiteral("--seed"),
                          seed == Seed::Demo ? QStringLiteral("demo") : QStringLiteral("none"),
                          QStringLiteral("--gateway-delay-ms"),
                          QStringLiteral("50"),
                          QStringLiteral("--inbound-interval-ms"),
                          QStringLiteral("0"),
                          QStringLiteral("--password-iterations"),
                          QStringLiteral("1000")};
    arguments << extraArguments;

    // Standard error joins standard output so output() carries everything for a failure message.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(QStringLiteral(TAVRI_SIM_PATH), arguments);
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        m_output = QStringLiteral("cannot start %1: %2")
                       .arg(QStringLiteral(TAVRI_SIM_PATH), m_process->errorString());
        // m_port stays 0, so isRunning() reports the failure and output() explains it.
        return;
    }
    // Multiline mode anchors ^ and $ at each line of the accumulated output, wherever the line
    // falls.
    static const QRegularExpression listening(
        QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)\\s*$"),
        QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Each pass waits at most the time left and matches all output gathered so far, so a line
    // split across reads still matches; the loop also ends if the process exits.
    while (m_port == 0 && !deadline.hasExpired() && m_process->state() == QProcess::Running) {
        m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        readOutput();
        const QRegularExpressionMatch match = listening.match(m_output);
        if (match.hasMatch())
            m_port = quint16(match.captured(1).toUInt());
    }
    // From here on, output is collected as it arrives instead of staying in the pipe.
    QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(),
                     [this] { readOutput(); });
}

SimProcess::~SimProcess()
{
    // terminate() asks the process to stop; only if it still runs after 10 s is it killed.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

void SimProcess::readOutput()
{
    m_output += QString::fromUtf8(m_process->readAll());
}

bool SimProcess::isRunning() const
{
    // The port proves the server listened; the state proves it has not exited since.
    return m_port != 0 && m_process->state() == QProcess::Running;
}

quint16 SimProcess::port() const
{
    return m_port;
}

QString SimProcess::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QUrl SimProcess::baseUrl() const
{
    return QUrl(QStringLiteral("http://%1/api").arg(host()));
}

QUrl SimProcess::webAddress() const
{
    return QUrl(QStringLiteral("http://%1").arg(host()));
}

QString SimProcess::output() const
{
    // Draining pending output changes the buffer, hence the cast away from const.
    const_cast<SimProcess*>(this)->readOutput();
    return m_output;
}

QUrl SimProcess::url(const QString& path) const
{
    if (path.startsWith(QLatin1Char('/')))
        return QUrl(webAddress().toString() + path);
    return QUrl(baseUrl().toString() + QLatin1Char('/') + path);
}

SimProcess::Reply SimProcess::requestRaw(const QByteArray& method, const QString& path,
                                         const QByteArray& body, const QByteArray& contentType,
                                         const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request(url(path));
    // Redirects come back as they are, so a test can check a 3xx status and its headers.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    for (const auto& header : headers)
        request.setRawHeader(header.first, header.second);
    // POST, PUT and PATCH always carry a body, even an empty one; other methods send none when the
    // body is null.
    QNetworkReply* reply = body.isNull() && method != "POST" && method != "PUT" && method != "PATCH"
                               ? m_network->sendCustomRequest(request, method)
                               : m_network->sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // After 60 s without a finished reply the loop quits, the reply is aborted and no status is
    // read from it.
    QTimer::singleShot(kRequestTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result;
    if (!reply->isFinished())
        reply->abort();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.body, &error);
    // json stays undefined unless the body parses as JSON.
    if (error.error == QJsonParseError::NoError)
        result.json = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    reply->deleteLater();
    return result;
}

SimProcess::Reply SimProcess::request(const QByteArray& method, const QString& path, const QJsonValue& body,
                                      const QString& token)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!token.isEmpty())
        headers.append({"Authorization", "Bearer " + token.toUtf8()});
    // Anything but an object or array, null and undefined included, sends no body and no content
    // type.
    if (!body.isObject() && !body.isArray())
        return requestRaw(method, path, QByteArray(), QByteArray(), headers);
    const QByteArray json = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                           : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    return requestRaw(method, path, json, "application/json", headers);
}

SimProcess::Account SimProcess::createAccount(AccountFlags flags, const QString& email)
{
    Account account;
    account.email =
        email.isEmpty() ? QStringLiteral("user%1-%2@sim.test").arg(++m_accounts).arg(m_port) : email;
    account.password = QString::fromLatin1(kPassword);
    // Each flag maps to one field, except verified, which is the inverse of Unverified.
    const QJsonObject body{{QStringLiteral("email"), account.email},
                           {QStringLiteral("password"), account.password},
                           {QStringLiteral("verified"), !flags.testFlag(Unverified)},
                           {QStringLiteral("premium"), flags.testFlag(Premium)},
                           {QStringLiteral("admin"), flags.testFlag(Admin)},
                           {QStringLiteral("suspended"), flags.testFlag(Suspended)}};
    const Reply reply = request("POST", QStringLiteral("/__control/accounts"), body);
    const QJsonObject data = reply.data().toObject();
    // If the request failed, token and user stay empty and the id 0.
    account.token = data.value(QStringLiteral("token")).toString();
    account.user = data.value(QStringLiteral("user")).toObject();
    account.id = account.user.value(QStringLiteral("id")).toInteger();
    return account;
}

QString SimProcess::lastOtp(const QString& email)
{
    // Test control wants a JSON content type on every request, this GET included.
    const Reply reply = requestRaw(
        "GET", QStringLiteral("/__control/otp?email=") + QString::fromUtf8(QUrl::toPercentEncoding(email)),
        QByteArray(), "application/json");
    return reply.data().toObject().value(QStringLiteral("otp")).toString();
}

bool SimProcess::setFault(const QJsonObject& fault)
{
    // Only a 200 answer counts as accepted.
    return request("POST", QStringLiteral("/__control/fault"), fault).status == 200;
}

bool SimProcess::resetFaults()
{
    return request("POST", QStringLiteral("/__control/reset"), QJsonObject()).status == 200;
}
