#include "repositories/json_payload_decoder.h"

#include "core/app_error.h"
#include "core/json_document.h"
#include "core/json_value_reader.h"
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
    return JsonDocument::errorText(error.error == QJsonParseError::NoError
                                       ? QStringLiteral("Unexpected end of input")
                                       : error.errorString(),
                                   error.offset);
}

// An object or an array read by the on-demand parser into a generic value; the whole text must be that
// one value.
QJsonValue readContainer(QByteArray bytes)
{
    JsonDocument document(std::move(bytes));
    simdjson::ondemand::document& root = document.root();
    JsonValueReader::Value value;
    requireParsed(root.get_value().get(value));
    QJsonValue result = JsonValueReader::toJsonValue(value);
    if (!JsonDocument::atEnd(root))
        throw JsonSyntaxFault{simdjson::TRAILING_CONTENT};
    return result;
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

// The body is parsed where it lies: an object or an array by the on-demand parser (a text it refuses, or
// reads otherwise than Qt's reader, goes through JsonDocument::normalized), any other value by
// JsonBareValue; neither trims nor wraps it.
Decoded decodeOrError(QByteArray body)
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
    const QByteArray text = body; // shared, not copied
    try {
        try {
            return readContainer(std::move(body));
        } catch (const JsonSyntaxFault&) {
            return readContainer(JsonDocument::normalized(text));
        }
    } catch (const JsonDecodeError& error) {
        return error.text().mid(QStringLiteral("FormatException: ").size());
    } catch (const JsonSyntaxFault&) {
        return QStringLiteral("Unexpected end of input at offset 0");
    }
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
