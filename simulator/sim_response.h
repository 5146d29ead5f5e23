#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One complete answer: status, content type, extra headers and body.
struct SimResponse
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The status line and headers, followed by the body (Content-Length given).
    QByteArray serialize(bool closeConnection) const;
    QByteArray head(bool closeConnection) const;
};
