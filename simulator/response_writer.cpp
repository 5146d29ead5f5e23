/*
 * Writes a finished response to a client socket at once, after a delay, or one body byte per timer
 * tick; each path checks through a QPointer that the socket still exists and is connected before
 * writing.
 */
#include "response_writer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

bool usable(const QPointer<QTcpSocket>& socket)
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

} // namespace

void ResponseWriter::send(QTcpSocket* socket, const SimResponse& response, bool closeAfter)
{
    const QPointer<QTcpSocket> guard(socket);
    if (!usable(guard))
        return;
    guard->write(response.serialize(closeAfter));
    // disconnectFromHost lets the bytes queued by write go out before the socket closes.
    if (closeAfter)
        guard->disconnectFromHost();
}

void ResponseWriter::sendAfter(QTcpSocket* socket, const SimResponse& response, int delayMs, bool closeAfter)
{
    const QPointer<QTcpSocket> guard(socket);
    // With the socket as context the callback never runs once the socket is destroyed; the lambda
    // keeps its own copy of the response.
    QTimer::singleShot(delayMs, socket, [guard, response, closeAfter] {
        if (usable(guard))
            send(guard.data(), response, closeAfter);
    });
}

void ResponseWriter::trickle(QTcpSocket* socket, const SimResponse& response, int intervalMs)
{
    const QPointer<QTcpSocket> guard(socket);
    if (!usable(guard))
        return;
    guard->write(response.head(true));
    // The timer is a child of the socket: it dies with the connection.
    auto* timer = new QTimer(socket);
    timer->setInterval(qMax(1, intervalMs));
    auto sent = std::make_shared<qsizetype>(0);
    const QByteArray body = response.body;
    QObject::connect(timer, &QTimer::timeout, socket, [guard, timer, sent, body] {
        if (!usable(guard)) {
            timer->stop();
            return;
        }
        // A body of n bytes takes n + 1 ticks, n writes and one to close: 5 bytes at 200 ms close
        // after about 1.2 s.
        if (*sent >= body.size()) {
            timer->stop();
            timer->deleteLater();
            guard->disconnectFromHost();
            return;
        }
        guard->write(body.mid(*sent, 1));
        ++*sent;
    });
    timer->start();
}
