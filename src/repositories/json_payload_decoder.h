#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <qcorotask.h>

// Decodes a response body as JSON (any top-level value). Throws JsonDecodeError on malformed text.
class JsonPayloadDecoder
{
public:
    // Bodies above this size decode on a worker thread.
    static constexpr qsizetype kOffThreadBytes = 256 * 1024;

    static QJsonValue decodeNow(const QByteArray& body);
    static QCoro::Task<QJsonValue> decode(QByteArray body);
};
