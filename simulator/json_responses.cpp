/*
 * Builds every HTTP reply of the simulator as compact JSON, or as HTML for pages and redirects.
 * Most helpers wrap raw(), which serialises an array or an object. The validation replies bypass
 * QJsonObject and write their text by hand, so the field order follows the caller.
 */
#include "json_responses.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

SimResponse messageOnly(int status, const QString& message)
{
    return JsonResponses::raw(QJsonObject{{QStringLiteral("message"), message}}, status);
}

} // namespace

SimResponse JsonResponses::ok(const QJsonValue& data, const QString& message)
{
    // The message key is added only when it is non-empty, so ok(data) alone yields
    // {"status":1,"data":...}.
    QJsonObject envelope{{QStringLiteral("status"), 1}, {QStringLiteral("data"), data}};
    if (!message.isEmpty())
        envelope.insert(QStringLiteral("message"), message);
    return raw(envelope);
}

SimResponse JsonResponses::okMessage(const QString& message)
{
    return raw(QJsonObject{{QStringLiteral("status"), 1}, {QStringLiteral("message"), message}});
}

SimResponse JsonResponses::refusal(const QString& message)
{
    return raw(QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("message"), message}});
}

SimResponse JsonResponses::raw(const QJsonValue& value, int status)
{
    SimResponse response;
    response.status = status;
    // A value that is neither an array nor an object becomes an empty object through toObject(),
    // giving the body {}.
    if (value.isArray())
        response.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        response.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return response;
}

SimResponse JsonResponses::invalid(const QJsonObject& errors)
{
    QList<QPair<QString, QStringList>> ordered;
    // QJsonObject iterates in key order, so the fields come out alphabetically. Array entries that
    // are not strings become empty messages.
    for (auto it = errors.begin(); it != errors.end(); ++it) {
        QStringList messages;
        for (const QJsonValue& item : it.value().toArray())
            messages.append(item.toString());
        ordered.append({it.key(), messages});
    }
    return invalidOrdered(ordered);
}

namespace {

QByteArray jsonText(const QJsonValue& value)
{
    // A JSON array of one value, without its brackets: the value's own JSON text.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // For the text Hi the array is ["Hi"], and the result is "Hi" with its quotes and any escaping
    // included.
    return array.mid(1, array.size() - 2);
}

} // namespace

SimResponse JsonResponses::invalidOrdered(const QList<QPair<QString, QStringList>>& errors)
{
    QString first;
    qsizetype count = 0;
    QByteArray fields;
    for (const auto& entry : errors) {
        // The summary is the first message of the first field that has any. A field with an empty
        // list still appears, as [].
        if (first.isEmpty() && !entry.second.isEmpty())
            first = entry.second.first();
        count += entry.second.size();
        if (!fields.isEmpty())
            fields += ',';
        fields += jsonText(entry.first) + ':' +
                  QJsonDocument(QJsonArray::fromStringList(entry.second)).toJson(QJsonDocument::Compact);
    }
    QString message = first.isEmpty() ? QStringLiteral("The given data was invalid.") : first;
    // Three errors in all give "First (and 2 more errors)", two give "First (and 1 more error)",
    // and one leaves the text unchanged.
    if (count > 1)
        message += QStringLiteral(" (and %1 more error%2)").arg(count - 1).arg(count > 2 ? "s" : "");
    SimResponse response;
    response.status = 422;
    // Written as text because building a QJsonObject would re-sort the fields.
    response.body = "{\"message\":" + jsonText(message) + ",\"errors\":{" + fields + "}}";
    return response;
}

SimResponse JsonResponses::invalidField(const QString& field, const QString& message)
{
    return invalid(QJsonObject{{field, QJsonArray{message}}});
}

SimResponse JsonResponses::badJson()
{
    return messageOnly(400, QStringLiteral("The request body is not a valid JSON object."));
}

SimResponse JsonResponses::unauthorized()
{
    return messageOnly(401, QStringLiteral("Unauthenticated."));
}

SimResponse JsonResponses::forbidden()
{
    return messageOnly(403, QStringLiteral("This action is reserved for administrators."));
}

QString JsonResponses::pendingActivationText()
{
    return QStringLiteral(
        "Your account is pending activation. An administrator must approve it before you can sign in.");
}

SimResponse JsonResponses::pendingActivation()
{
    return messageOnly(403, pendingActivationText());
}

SimResponse JsonResponses::notFound(const QString& message)
{
    return messageOnly(404, message);
}

SimResponse JsonResponses::methodNotAllowed()
{
    return messageOnly(405, QStringLiteral("This method is not supported for this route."));
}

SimResponse JsonResponses::tooLarge()
{
    return messageOnly(413, QStringLiteral("The request body is too large."));
}

SimResponse JsonResponses::storeFailed()
{
    return messageOnly(500, QStringLiteral("The record could not be stored."));
}

SimResponse JsonResponses::message(int status, const QString& text)
{
    return messageOnly(status, text);
}

SimResponse JsonResponses::html(int status, const QByteArray& page)
{
    SimResponse response;
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    response.body = page;
    return response;
}

SimResponse JsonResponses::redirect(const QString& location)
{
    SimResponse response;
    response.status = 302;
    response.contentType = "text/html; charset=utf-8";
    // The header carries the raw location; only the HTML body escapes it.
    response.headers.append(qMakePair(QByteArray("Location"), location.toUtf8()));
    response.body = "<html><body>Redirecting to <a href=\"" + location.toHtmlEscaped().toUtf8() + "\">" +
                    location.toHtmlEscaped().toUtf8() + "</a></body></html>";
    return response;
}
