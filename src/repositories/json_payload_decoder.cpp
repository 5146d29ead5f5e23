#include "repositories/json_payload_decoder.h"

#include "core/app_error.h"
#include "repositories/json_bare_value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>

#include <variant>

namespace {
using Decoded = std::variant<QJsonValue, QString>;

// The white space a body may start with before its first bracket.
bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

QString parseErrorText(const QJsonParseError& error)
{
    return QStringLiteral("%1 at offset %2")
        .arg(error.error == QJsonParseError::NoError ? QStringLiteral("Unexpected end of input")
                                                     : error.errorString())
        .arg(error.offset);
}

// The decoder's message for a body that is not one bare value: the JSON parser's error for that body as
// the one element of an array. Only a malformed body gets here, and only here is it copied.
QString bareValueError(const QByteArray& body)
{
    QJsonParseError error{};
    QByteArray wrapped;
    wrapped.reserve(body.size() + 2);
    wrapped.append('[').append(body).append(']');
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error == QJsonParseError::NoError)
        error.offset = 0; // parsed as an array of another length than one
    Q_UNUSED(doc);
    return parseErrorText(error);
}

// The body is parsed where it lies: an object or an array by QJsonDocument, any other value by
// JsonBareValue; neither trims nor wraps it.
Decoded decodeOrError(const QByteArray& body)
{
    qsizetype first = 0;
    while (first < body.size() && isAsciiSpace(body[first]))
        ++first;
    const bool container = first < body.size() && (body[first] == '{' || body[first] == '[');
    if (!container) {
        if (std::optional<QJsonValue> value = JsonBareValue::read(body))
            return *std::move(value);
        return bareValueError(body);
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return parseErrorText(error);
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
    // The worker shares the body (implicit sharing), it does not copy it.
    QFuture<Decoded> future = QtConcurrent::run(&decodeOrError, std::move(body));
    const Decoded decoded = co_await future;
    co_return unwrap(decoded);
}
