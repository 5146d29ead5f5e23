/*
 * Builds SimRequest from the HTTP server's request and offers lookups on the copy. fromHttp takes
 * the method name, decoded path, query, lower-cased headers, body and peer address. header()
 * lower-cases its argument, so lookups ignore case. Routing and authentication later fill params
 * and user, which idParam and isAdmin read.
 */
#include "sim_request.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QUrl>

namespace {

// Methods outside this list become "UNKNOWN", which matches no route registered under a real
// method name.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

} // namespace

SimRequest SimRequest::fromHttp(const QHttpServerRequest& request)
{
    SimRequest r;
    r.method = methodName(request.method());
    const QUrl url = request.url();
    r.path = url.path(QUrl::FullyDecoded);
    r.query = QUrlQuery(url);
    // Names are lower-cased on the way in; when a name repeats, insert keeps only the last value.
    for (const auto& header : request.headers())
        r.headers.insert(header.first.toLower(), header.second);
    r.body = request.body();
    r.remoteAddress = request.remoteAddress();
    return r;
}

QByteArray SimRequest::header(const QByteArray& name) const
{
    return headers.value(name.toLower());
}

QString SimRequest::bearerToken() const
{
    // The scheme is matched case-insensitively and needs its space. So "Bearer abc" gives "abc",
    // while "Basic ..." or a bare "Bearer" (trimmed to six bytes) gives an empty string.
    const QByteArray value = header("authorization").trimmed();
    if (value.size() < 7 || qstrnicmp(value.constData(), "bearer ", 7) != 0)
        return {};
    return QString::fromUtf8(value.mid(7).trimmed());
}

bool SimRequest::isAdmin() const
{
    return user.value(QStringLiteral("user_type")).toString() == QLatin1String("super_admin");
}

qint64 SimRequest::idParam(const QString& name) const
{
    // A missing or non-numeric parameter gives 0.
    return params.value(name).toLongLong();
}

QString SimRequest::queryValue(const QString& key) const
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

QJsonObject SimRequest::json(bool* ok) const
{
    if (ok)
        *ok = true;
    // A whitespace-only body counts as empty, so a POST without a body still reports ok with an
    // empty object.
    if (body.trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        if (ok)
            *ok = false;
        return {};
    }
    return document.object();
}
