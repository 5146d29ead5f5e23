#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUrl>

#include <functional>

// What the server received.
struct RecordedRequest
{
    QByteArray method;
    QUrl url;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// How the server answers one path.
struct ScriptedResponse
{
    enum class Mode
    {
        Normal,
        Hang,
        Trickle
    };
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    Mode mode = Mode::Normal;
    int trickleIntervalMs = 200; // Trickle: one byte per interval
};

// A real HTTP server on 127.0.0.1 (port 0) that records requests and answers from a script.
// Answers are written by hand on the socket, which allows hanging and trickling answers.
class TestHttpServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    TestHttpServer();

    quint16 port() const { return m_port; }
    QString hostAndPort() const;
    // Points the app's endpoint table at this server ("http://127.0.0.1:PORT/api").
    void configureApis() const;

    // Answer for requests whose path (without the query) equals path; "*" matches every path. A key of a
    // method, a space and a path ("POST /api/short-urls") answers that method only and comes first.
    void script(const QString& path, ScriptedResponse response);
    void reply(const QString& path, int status, const QByteArray& body)
    {
        script(path, {status, body, {}, {}, 200});
    }

    const QList<RecordedRequest>& requests() const { return m_requests; }
    RecordedRequest lastRequest() const
    {
        return m_requests.isEmpty() ? RecordedRequest{} : m_requests.last();
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QList<RecordedRequest> m_requests;
    QHash<QString, ScriptedResponse> m_scripts;
    quint16 m_port = 0;
};
