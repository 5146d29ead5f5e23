/*
 * Turns a status and body from the service into a payload or an exception. Statuses other than
 * 200–202 go to fail(), which fires the session events and builds the message. That message comes
 * from the body's "errors" lists or its "message", or is a bounded server-error text. Success
 * bodies are decoded by read() or readNow(), and unwrapEnvelope strips the status/data wrapper.
 * successBody returns the bytes unchanged for callers that parse them themselves.
 */
#include "repositories/standard_response.h"

#include "core/app_error.h"
#include "core/error_text.h"
#include "core/event_bus.h"
#include "core/events/error_alert_event.h"
#include "core/events/user_logged_out_event.h"
#include "core/http_exception.h"
#include "core/json_key_order.h"
#include "repositories/json_payload_decoder.h"

#include <QJsonArray>
#include <QLoggingCategory>

#include <cmath>

// Only warnings and above are on by default, so the debug dump of error bodies in fail() stays
// silent unless this category is enabled.
Q_LOGGING_CATEGORY(lcResponse, "tavri.api.response", QtWarningMsg)

namespace {
bool isSuccess(int status)
{
    // Only 200, 201 and 202 count as success; 204 or any other 2xx status goes to fail().
    return status >= 200 && status <= 202;
}

// An error page can be anything up to the size cap: only its start becomes text.
QString serverError(const QByteArray& body)
{
    return QStringLiteral("Server error: ") + QString::fromUtf8(body.left(8 * kErrorTextCap));
}
} // namespace

QCoro::Task<QJsonValue> StandardResponse::read(int status, QByteArray body, QPointer<EventBus> eventBus)
{
    if (!isSuccess(status))
        fail(status, body, eventBus);
    // Large payloads decode on a worker thread so the event loop keeps running.
    const QJsonValue decoded = co_await JsonPayloadDecoder::decode(std::move(body));
    co_return unwrapEnvelope(decoded, eventBus);
}

QByteArray StandardResponse::successBody(int status, QByteArray body, EventBus* eventBus)
{
    if (!isSuccess(status))
        fail(status, body, eventBus);
    return body;
}

QJsonValue StandardResponse::readNow(int status, const QByteArray& body, EventBus* eventBus)
{
    if (!isSuccess(status))
        fail(status, body, eventBus);
    return unwrapEnvelope(JsonPayloadDecoder::decodeNow(body), eventBus);
}

QJsonValue StandardResponse::unwrapEnvelope(const QJsonValue& decoded, EventBus* eventBus)
{
    // Arrays, strings, numbers and objects without "status" are returned unchanged; only an object
    // with "status" is treated as an envelope.
    if (!decoded.isObject())
        return decoded;
    const QJsonObject object = decoded.toObject();
    const auto statusIt = object.constFind(QLatin1String("status"));
    if (statusIt == object.constEnd())
        return decoded;
    const QJsonValue status = *statusIt;
    // Checked before converting: a number beyond qint64 has no integer to convert to.
    const double number = status.toDouble();
    // Values such as 1.5, "1" or 1e30 are refused. The bounds are -2^63 inclusive to 2^63
    // exclusive, the qint64 range as doubles.
    if (!status.isDouble() || std::trunc(number) != number ||
        !(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
        throw JsonDecodeError(QStringLiteral("\"status\" is not an integer"));
    // Only 1 is success. Any other integer leads to the message: {"status":0,"message":"Invalid
    // token"} fires UserLoggedOutEvent and throws with that text.
    if (status.toInteger() == 1)
        return object.value(QLatin1String("data")).isUndefined() ? QJsonValue(QJsonValue::Null)
                                                                 : object.value(QLatin1String("data"));
    const QJsonValue message = object.value(QLatin1String("message"));
    // A failing envelope without a text message is malformed, and is reported as a decode error
    // rather than as a service message.
    if (!message.isString())
        throw JsonDecodeError(QStringLiteral("\"message\" is not text"));
    if (message.toString().toLower() == QLatin1String("invalid token") && eventBus)
        eventBus->fire(UserLoggedOutEvent{});
    throw HttpException(message.toString());
}

void StandardResponse::fail(int status, const QByteArray& body, EventBus* eventBus)
{
    // A 401 fires only UserLoggedOutEvent, not ErrorAlertEvent, and its body is never read.
    if (status == 401) {
        if (eventBus)
            eventBus->fire(UserLoggedOutEvent{});
        throw HttpException(QStringLiteral("Invalid token"));
    }
    // Every other failure fires ErrorAlertEvent before the message is worked out, even when the
    // body later turns out to be malformed.
    if (eventBus)
        eventBus->fire(ErrorAlertEvent{});
    if (body.isEmpty())
        throw HttpException(QStringLiteral("Server error (%1)").arg(status));
    // The whole answer only at debug level, and bounded too.
    qCDebug(lcResponse) << "status" << status
                        << "body:" << boundedErrorText(QString::fromUtf8(body.left(64 * 1024)), 16 * 1024);

    QJsonValue decoded;
    // A body that is not JSON, such as an HTML error page, becomes the bounded server-error text
    // instead of the decoder's error.
    try {
        decoded = JsonPayloadDecoder::decodeNow(body);
    } catch (const JsonDecodeError&) {
        throw HttpException(serverError(body));
    }
    if (!decoded.isObject())
        throw HttpException(serverError(body));
    const QJsonObject object = decoded.toObject();
    const auto errorsIt = object.constFind(QLatin1String("errors"));
    if (errorsIt != object.constEnd()) {
        if (!errorsIt->isObject())
            throw HttpException(serverError(body));
        const QJsonObject errors = errorsIt->toObject();
        // Every array under "errors" must hold only strings, or the whole body is shown as a
        // server error. Values that are not arrays are allowed here and skipped later.
        for (const QJsonValue& list : errors)
            if (list.isArray())
                for (const QJsonValue& item : list.toArray())
                    if (!item.isString())
                        throw HttpException(serverError(body));
        // QJsonObject keeps its keys sorted, so the service's order is read back from the raw
        // body.
        throw HttpException(
            buildErrorMessage(errors, JsonKeyOrder::keysOfMember(body, QStringLiteral("errors"))));
    }
    const QJsonValue message = object.value(QLatin1String("message"));
    // An absent or null message gives the fixed "Request failed"; a message of any other non-text
    // type counts as malformed.
    if (message.isUndefined() || message.isNull())
        throw HttpException(QStringLiteral("Request failed"));
    if (!message.isString())
        throw HttpException(serverError(body));
    throw HttpException(message.toString());
}

QString StandardResponse::buildErrorMessage(const QJsonObject& errors, const QStringList& keyOrder)
{
    // The recovered order is used only when it names as many keys as the object holds; otherwise
    // the sorted keys are used. {"name":["taken"],"email":["bad"]} gives "taken\nbad" with the
    // order and "bad\ntaken" without it.
    const QStringList keys = keyOrder.size() == errors.size() ? keyOrder : errors.keys();
    QStringList lines;
    for (const QString& key : keys) {
        const QJsonValue value = errors.value(key);
        // Values that are not arrays add no line. When called from fail(), the array items were
        // already checked to be strings, so toString loses nothing.
        if (!value.isArray())
            continue;
        for (const QJsonValue& item : value.toArray())
            lines.append(item.toString());
    }
    // An errors object with no array values gives an empty message.
    return lines.join(QLatin1Char('\n'));
}
