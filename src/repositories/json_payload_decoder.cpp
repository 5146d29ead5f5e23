#include "repositories/json_payload_decoder.h"

#include "core/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>

#include <variant>

namespace {
using Decoded = std::variant<QJsonValue, QString>;

Decoded decodeOrError(QByteArray body)
{
    QJsonParseError error{};
    const QByteArray trimmed = body.trimmed();
    const bool container = trimmed.startsWith('{') || trimmed.startsWith('[');
    // QJsonDocument only takes objects and arrays at the top: wrap a bare value in an array.
    const QJsonDocument doc = QJsonDocument::fromJson(container ? body : "[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || doc.isNull() || (!container && doc.array().size() != 1))
        return QStringLiteral("%1 at offset %2")
            .arg(error.error == QJsonParseError::NoError ? QStringLiteral("Unexpected end of input")
                                                         : error.errorString())
            .arg(error.offset);
    if (!container)
        return doc.array().at(0);
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

QJsonValue unwrap(const Decoded& d)
{
    if (const auto* message = std::get_if<QString>(&d))
        throw JsonDecodeError(*message);
    return std::get<QJsonValue>(d);
}
} // namespace

QJsonValue JsonPayloadDecoder::decodeNow(const QByteArray& body)
{
    return unwrap(decodeOrError(body));
}

QCoro::Task<QJsonValue> JsonPayloadDecoder::decode(QByteArray body)
{
    if (body.size() < kOffThreadBytes)
        co_return decodeNow(body);
    // Keep the future in a local: GCC 12 mishandles temporaries with captures inside a co_await expression.
    QFuture<Decoded> future = QtConcurrent::run(&decodeOrError, body);
    const Decoded decoded = co_await future;
    co_return unwrap(decoded);
}
