/*
 * A loopback HTTP server for tests that records each request and answers from a table of scripted
 * responses, writing the status line, headers and body straight onto the socket. script fills the
 * table. handleRequest records the request and picks an answer by method and path, then by path
 * alone, then by the "*" entry, and otherwise sends a 404. Hang and Trickle let a test see a
 * request that never finishes, or one whose body arrives one byte at a time.
 */
#include "support/test_http_server.h"

#include "core/apis.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Maps the statuses the scripts use to reason phrases; any other status still gets a well-formed
// status line with a generic phrase.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 422:
        return "Unprocessable Content";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// A JSON Content-Type is added only when no scripted header names one (the name is compared
// case-insensitively). Content-Length always counts the whole body, so a trickled answer announces
// its full length up front.
QByteArray head(const ScriptedResponse& r)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonPhrase(r.status) + "\r\n";
    bool hasType = false;
    for (const auto& [k, v] : r.headers) {
        out += k + ": " + v + "\r\n";
        hasType = hasType || k.compare("content-type", Qt::CaseInsensitive) == 0;
    }
    if (!hasType)
        out += "Content-Type: application/json\r\n";
    out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n\r\n";
    return out;
}
} // namespace

TestHttpServer::TestHttpServer()
{
    // Port 0 lets the system pick a free port, and listen returns the port it chose.
    m_port = listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void TestHttpServer::configureApis() const
{
    Apis::configure(hostAndPort(), QStringLiteral("http://"), QStringLiteral("http://") + hostAndPort());
}

void TestHttpServer::script(const QString& path, ScriptedResponse response)
{
    m_scripts.insert(path, response);
}

bool TestHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    RecordedRequest recorded;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        recorded.method = "GET";
        break;
    case QHttpServerRequest::Method::Post:
        recorded.method = "POST";
        break;
    case QHttpServerRequest::Method::Put:
        recorded.method = "PUT";
        break;
    case QHttpServerRequest::Method::Patch:
        recorded.method = "PATCH";
        break;
    case QHttpServerRequest::Method::Delete:
        recorded.method = "DELETE";
        break;
    default:
        recorded.method = "OTHER";
        break;
    }
    recorded.url = request.url();
    for (const auto& [name, value] : request.headers())
        recorded.headers.insert(name.toLower(), value);
    recorded.body = request.body();
    m_requests.append(recorded);

    const QString path = request.url().path();
    const QString methodAndPath = QString::fromLatin1(recorded.method) + QLatin1Char(' ') + path;
    // Example: for a POST to /api/templates, the key "POST /api/templates" wins over
    // "/api/templates", which in turn wins over "*".
    const ScriptedResponse r = m_scripts.contains(methodAndPath) ? m_scripts.value(methodAndPath)
                               : m_scripts.contains(path)        ? m_scripts.value(path)
                               : m_scripts.contains(QStringLiteral("*"))
                                   ? m_scripts.value(QStringLiteral("*"))
                                   : ScriptedResponse{404, R"({"message":"Not found"})", {}, {}, 200};
    // The trickle timer outlives this call, so it checks through a QPointer whether the socket has
    // been deleted.
    QPointer<QTcpSocket> guard(socket);
    switch (r.mode) {
    case ScriptedResponse::Mode::Normal:
        socket->write(head(r) + r.body);
        break;
    case ScriptedResponse::Mode::Hang:
        break;
    case ScriptedResponse::Mode::Trickle: {
        socket->write(head(r));
        // Parenting the timer to the socket deletes it with the socket. The lambda is not mutable,
        // so the byte counter is held through a shared pointer that it can still advance.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        // Each tick writes the next byte. With a 10-byte body at 200 ms, the last byte goes out
        // after about 2 s, and the tick after that stops the timer.
        QObject::connect(timer, &QTimer::timeout, socket, [guard, timer, sent, body = r.body] {
            if (!guard || *sent >= body.size()) {
                timer->stop();
                return;
            }
            guard->write(body.mid((*sent)++, 1));
        });
        timer->start(r.trickleIntervalMs);
        break;
    }
    }
    // Returning true tells the base class that the request was answered here.
    return true;
}

void TestHttpServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}
