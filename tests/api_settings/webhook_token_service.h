/*
 * Stands in for the service's two webhook-token endpoints on a local HTTP server whose port the
 * system picks. A GET answers with currentToken. A POST to generate takes the next queued token,
 * or builds one from the call count, and stores it as currentToken. Both routes record what
 * arrived, and either can answer with a failure status instead. When a route's hold flag is set,
 * its answer is parked in heldRead or heldGeneration until release() writes it.
 */
#pragma once

// The two webhook-token endpoints of the service on 127.0.0.1 (port 0), for the API settings tests: answers
// in the service's envelope, can fail, and can hold an answer until the test releases it.
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QTcpSocket>

#include <memory>
#include <optional>

class WebhookTokenService
{
public:
    // An answer kept back. The responder is moved to the heap so it outlives the route handler,
    // and the status is decided when the request arrives.
    struct Held
    {
        std::unique_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket; // writing to a client that went away would crash
        int status = 200;
    };

    WebhookTokenService()
    {
        m_server.route(QStringLiteral("/api/webhook-token"), QHttpServerRequest::Method::Get,
                       [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                           // Only the Authorization header of the latest read is kept.
                           ++reads;
                           authorization = request.value("Authorization");
                           answer(std::move(responder), holdReads, heldRead, failReadStatus, currentToken);
                       });
        m_server.route(QStringLiteral("/api/webhook-token/generate"), QHttpServerRequest::Method::Post,
                       [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                           ++generations;
                           generateBodies.append(request.body());
                           std::optional<QString> next;
                           // A failed generation leaves next empty, so currentToken keeps its old
                           // value.
                           if (!failGenerateStatus) {
                               // Queued tokens come first, in order. Once the queue is empty, the
                               // token is numbered by the call count, failed calls included: a
                               // failed first call and a successful second one give token-2.
                               next = nextTokens.isEmpty() ? QStringLiteral("token-%1").arg(generations)
                                                           : nextTokens.takeFirst();
                               currentToken = next;
                           }
                           answer(std::move(responder), holdGenerations, heldGeneration, failGenerateStatus,
                                  next);
                       });
        // Port 0 lets the system choose a free port; listen returns the one chosen, which
        // hostAndPort and webAddress report.
        port = m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
    QString webAddress() const { return QStringLiteral("http://") + hostAndPort(); }

    // Writes a held answer now (the token or failure decided when the request arrived).
    static void release(std::optional<std::pair<Held, QByteArray>>& held)
    {
        if (!held)
            return;
        // The pair is moved out and the slot reset before writing, so the slot is free for the
        // next held request.
        auto [h, body] = std::move(*held);
        held.reset();
        // When the client has gone, the answer is dropped unwritten.
        if (h.socket)
            h.responder->write(body, "application/json", QHttpServerResponder::StatusCode(h.status));
    }

    std::optional<QString> currentToken; // what "webhook-token" answers (null when none)
    QStringList nextTokens;              // answers of "webhook-token/generate", in order
    int failReadStatus = 0;              // non-zero: answer reads with this status and a message
    int failGenerateStatus = 0;
    bool holdReads = false;
    bool holdGenerations = false;
    std::optional<std::pair<Held, QByteArray>> heldRead;
    std::optional<std::pair<Held, QByteArray>> heldGeneration;

    int reads = 0;
    int generations = 0;
    QList<QByteArray> generateBodies;
    QByteArray authorization;
    quint16 port = 0;

private:
    void answer(QHttpServerResponder&& responder, bool hold, std::optional<std::pair<Held, QByteArray>>& slot,
                int failStatus, const std::optional<QString>& token)
    {
        // Example: failStatus 503 gives HTTP 503 with status 0 and the message. failStatus 0 gives
        // HTTP 200 with status 1 and data.webhook_token set to the token, or to null when there is
        // none.
        const int status = failStatus ? failStatus : 200;
        const QJsonObject envelope =
            failStatus
                ? QJsonObject{{"status", 0}, {"message", "Token service unavailable"}}
                : QJsonObject{{"status", 1},
                              {"data", QJsonObject{{"webhook_token", token ? QJsonValue(*token)
                                                                           : QJsonValue(QJsonValue::Null)}}}};
        const QByteArray body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
        if (!hold) {
            responder.write(body, "application/json", QHttpServerResponder::StatusCode(status));
            return;
        }
        Held held;
        // The socket is read before the responder is moved away.
        held.socket = responder.socket();
        held.responder = std::make_unique<QHttpServerResponder>(std::move(responder));
        held.status = status;
        // An answer already held in the slot is replaced and never written.
        slot.emplace(std::move(held), body);
    }

    // Declared last, so the server is destroyed before the fields its route handlers reach through
    // this.
    QHttpServer m_server;
};
