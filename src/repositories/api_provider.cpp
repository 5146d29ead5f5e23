/*
 * Sends JSON and multipart requests to the service and turns each answer into a payload or an
 * exception. The ApiProvider methods build a RequestSpec with headers and the token and hand it to
 * send, or hand a multipart upload to sendMultipart. Both refuse a token over cleartext to a
 * non-loopback host, await transfer, and turn a timeout, an oversized answer or a transport
 * failure into an exception. Every answer that arrives goes through handleSuccess or
 * handleResponse. Those fire EventBus events on the way: UserLoggedOutEvent for a 401 or an
 * "invalid token" message, and ErrorAlertEvent for other failing statuses.
 */
#include "repositories/api_provider.h"

#include "core/app_error.h"
#include "core/event_bus.h"
#include "core/events/error_alert_event.h"
#include "core/events/time_out_event.h"
#include "core/events/user_logged_out_event.h"
#include "core/json_key_order.h"
#include "repositories/apis.h"
#include "repositories/http_exception.h"
#include "repositories/json_payload_decoder.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadStorage>
#include <QTimer>
#include <QUrlQuery>
#include <qcorosignal.h>

#include <atomic>
#include <memory>

// Only warnings and above are shown by default, so the qCDebug request lines stay silent unless
// the category is enabled.
Q_LOGGING_CATEGORY(lcApi, "tavri.api", QtWarningMsg)

namespace {
// The cap is atomic because setMaxResponseBytes may run while transfers read it; the default is
// 268435456 bytes.
std::atomic<qint64> g_maxResponseBytes{256LL * 1024 * 1024};

// A QNetworkAccessManager belongs to the thread that made it, so each thread gets its own, created
// on first use; QThreadStorage deletes it when that thread ends.
QNetworkAccessManager& networkManager()
{
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return *managers.localData();
}

// deleteLater rather than delete, because the reply may still be inside a signal emission when the
// coroutine frame unwinds.
struct ReplyDeleter
{
    void operator()(QNetworkReply* r) const { r->deleteLater(); }
};

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A part's file name goes into a quoted header value: no line breaks, quotes or backslashes.
QString safeFileName(const QString& path)
{
    // Only the text after the last "/" is kept, so on Windows a path like C:\x\y.png keeps every
    // segment and becomes "C:_x_y.png".
    QString name = path.section(QLatin1Char('/'), -1);
    for (QChar& c : name)
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return name;
}

// The timer and progress handlers record why they aborted a reply, because the finished signal
// alone cannot tell an abort from an answer.
enum class Outcome
{
    Answered,
    TimedOut,
    TooLarge,
    TransportError
};

// status and body are filled only when outcome is Answered; error is filled only for
// TransportError.
struct Transfer
{
    Outcome outcome = Outcome::Answered;
    int status = 0;
    QByteArray body;
    QString error;
};

struct RequestSpec
{
    QByteArray method;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;
    bool carriesToken = false;
    std::chrono::milliseconds timeout{};
};

// Plain http is allowed only without a token or to a loopback host; the check runs before anything
// is sent.
void refuseCleartextToken(const QUrl& url, bool carriesToken)
{
    if (carriesToken && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 &&
        !isLoopbackHost(url.host()))
        throw HttpException(
            QStringLiteral("Refusing to send the session token over an unencrypted connection to ") +
            url.host());
}

// Sends one request and waits for the complete answer, bounded by a hard deadline and a size cap.
QCoro::Task<Transfer> transfer(QNetworkRequest request, QByteArray method, std::optional<QByteArray> body,
                               QHttpMultiPart* multipart, std::chrono::milliseconds timeout)
{
    // Redirects are followed only to the same scheme, host and port, so the Authorization header
    // never travels to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* raw = nullptr;
    if (multipart)
        raw = networkManager().post(request, multipart);
    else if (body)
        raw = networkManager().sendCustomRequest(request, method, *body);
    else
        raw = networkManager().sendCustomRequest(request, method);
    // The reply is released through deleteLater on every exit from the coroutine, exceptions
    // included.
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(raw);
    // The reply becomes the multipart's parent, so the parts live for the whole upload and are
    // freed with the reply.
    if (multipart)
        multipart->setParent(raw);

    // Shared so that the handlers connected to the reply and the code after the await both see the
    // same value.
    auto outcome = std::make_shared<Outcome>(Outcome::Answered);
    QTimer deadline;
    deadline.setSingleShot(true);
    // abort makes the reply emit finished, which resumes the await below with outcome already set
    // to TimedOut.
    QObject::connect(&deadline, &QTimer::timeout, raw, [raw, outcome] {
        *outcome = Outcome::TimedOut;
        raw->abort();
    });
    // total is checked as well as received, so an answer that announces its size is stopped at the
    // first progress signal. With a cap of 1000 and an announced 5000 bytes, it stops before any
    // body is downloaded.
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [raw, outcome](qint64 received, qint64 total) {
                         const qint64 cap = g_maxResponseBytes.load();
                         if (received > cap || total > cap) {
                             *outcome = Outcome::TooLarge;
                             raw->abort();
                         }
                     });
    deadline.start(timeout);
    // A reply that has already finished would never emit finished again, and awaiting it would
    // hang.
    if (!raw->isFinished())
        co_await qCoro(raw, &QNetworkReply::finished);
    deadline.stop();

    Transfer result;
    result.outcome = *outcome;
    if (result.outcome != Outcome::Answered)
        co_return result;
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply with no HTTP status got no answer at all, as with a refused connection or a failed
    // TLS handshake. Error statuses such as 404 do carry a status and stay Answered.
    if (!status.isValid()) {
        result.outcome = Outcome::TransportError;
        result.error = raw->errorString();
        co_return result;
    }
    result.status = status.toInt();
    result.body = raw->readAll();
    co_return result;
}

QNetworkRequest makeRequest(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

// eventBus is a QPointer, so a bus destroyed during the co_await is skipped rather than used.
QCoro::Task<QJsonValue> send(RequestSpec request, QPointer<EventBus> eventBus, bool handle)
{
    refuseCleartextToken(request.url, request.carriesToken);
    qCDebug(lcApi) << request.method << request.url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    const Transfer t = co_await transfer(makeRequest(request.url, request.headers), request.method,
                                         request.body, nullptr, request.timeout);
    switch (t.outcome) {
    case Outcome::TimedOut:
        if (eventBus)
            eventBus->fire(TimeOutEvent{});
        // TimeOutEvent is fired before the throw, so listeners learn of it even if the caller
        // catches the exception.
        throw HttpException(QStringLiteral("Time Out"));
    case Outcome::TooLarge:
        throw HttpException(
            QStringLiteral("The response is too large (over %1 bytes)").arg(g_maxResponseBytes.load()));
    case Outcome::TransportError:
        throw HttpException(t.error);
    case Outcome::Answered:
        break;
    }
    qCDebug(lcApi) << request.method << request.url.path() << "answered" << t.status;
    // Without handling, the raw body comes back as a JSON string for every status, and no event is
    // fired.
    if (!handle)
        co_return QJsonValue(QString::fromUtf8(t.body));
    // Success bodies are decoded asynchronously here; every other status goes through
    // handleResponse synchronously.
    if (t.status >= 200 && t.status <= 202) {
        // Large payloads decode on a worker thread so the event loop keeps running.
        const QJsonValue decoded = co_await JsonPayloadDecoder::decode(t.body);
        co_return ApiProvider::handleSuccess(decoded, eventBus);
    }
    co_return ApiProvider::handleResponse(t.status, t.body, eventBus);
}
} // namespace

ApiProvider::ApiProvider(QString token, EventBus* eventBus, std::chrono::milliseconds timeout)
    : m_token(std::move(token)), m_eventBus(eventBus), m_timeout(timeout)
{
}

QUrl ApiProvider::getUri(const QString& path, const QueryParameters& queryParameters)
{
    const QString base = Apis::schemePrefix() + Apis::baseUrl();
    QString relative = path;
    if (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);

    // A base without a scheme is taken as an https address.
    const QUrl parsed(base.contains(QLatin1String("://")) ? base : QStringLiteral("https://") + base);
    QUrl url;
    url.setScheme(parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("https")
                      : QStringLiteral("http"));
    url.setHost(parsed.host());
    if (parsed.port() != -1)
        url.setPort(parsed.port());
    const QString basePath = parsed.path();
    url.setPath(basePath.isEmpty() ? QLatin1Char('/') + relative : basePath + QLatin1Char('/') + relative);
    if (!queryParameters.isEmpty()) {
        QUrlQuery query;
        for (const auto& [key, value] : queryParameters) {
            // Form-style encoding: a space becomes "+", a literal "+" is escaped.
            QString k = QString::fromUtf8(QUrl::toPercentEncoding(key))
                            .replace(QLatin1String("%20"), QLatin1String("+"));
            QString v = QString::fromUtf8(QUrl::toPercentEncoding(value))
                            .replace(QLatin1String("%20"), QLatin1String("+"));
            query.addQueryItem(k, v);
        }
        // The items are already percent-encoded, so the encoded query is set strictly and kept as
        // written. For example, the key "a b" with the value "1+2" becomes "a+b=1%2B2".
        url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

// Content-Type is JSON even for GET and DELETE, which carry no body.
QList<QPair<QByteArray, QByteArray>> ApiProvider::buildHeaders(bool auth) const
{
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"},
                                                 {"Accept", "application/json"}};
    if (auth)
        headers.append({"Authorization", "Bearer " + m_token.toUtf8()});
    return headers;
}

QCoro::Task<QJsonValue> ApiProvider::get(const QUrl& url, bool handleResponse) const
{
    return send(RequestSpec{"GET", url, buildHeaders(true), std::nullopt, true, m_timeout}, m_eventBus,
                handleResponse);
}

// With auth false there is no Authorization header and carriesToken is false, so plain http to any
// host is allowed.
QCoro::Task<QJsonValue> ApiProvider::post(const QUrl& url, const QJsonObject& body, bool auth) const
{
    return send(RequestSpec{"POST", url, buildHeaders(auth),
                            QJsonDocument(body).toJson(QJsonDocument::Compact), auth, m_timeout},
                m_eventBus, true);
}

QCoro::Task<QJsonValue> ApiProvider::put(const QUrl& url, const QJsonObject& body) const
{
    return send(RequestSpec{"PUT", url, buildHeaders(true),
                            QJsonDocument(body).toJson(QJsonDocument::Compact), true, m_timeout},
                m_eventBus, true);
}

QCoro::Task<QJsonValue> ApiProvider::patch(const QUrl& url, const QJsonObject& body) const
{
    return send(RequestSpec{"PATCH", url, buildHeaders(true),
                            QJsonDocument(body).toJson(QJsonDocument::Compact), true, m_timeout},
                m_eventBus, true);
}

// A body is sent only when requestBody is given; otherwise the DELETE has no body.
QCoro::Task<QJsonValue> ApiProvider::deleteRequest(const QUrl& url,
                                                   const std::optional<QJsonObject>& requestBody) const
{
    std::optional<QByteArray> body;
    if (requestBody)
        body = QJsonDocument(*requestBody).toJson(QJsonDocument::Compact);
    return send(RequestSpec{"DELETE", url, buildHeaders(true), body, true, m_timeout}, m_eventBus, true);
}

namespace {
// The parameters are taken by value because a coroutine keeps copies in its frame, whereas
// references would dangle once the caller returns.
QCoro::Task<QJsonValue> sendMultipart(QUrl url, QStringList files, QueryParameters fields, bool auth,
                                      QString token, QPointer<EventBus> eventBus,
                                      std::chrono::milliseconds timeout)
{
    refuseCleartextToken(url, auth);
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The unique_ptr frees the parts if a file cannot be opened; ownership passes to the reply
    // only when the request is sent.
    std::unique_ptr<QHttpMultiPart> owner(multipart);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(safeFileName(name)));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw PlainError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"image\"; filename=\"%1\"").arg(safeFileName(path)));
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        // Each file is read wholly into memory before the upload starts.
        part.setBody(file.readAll());
        multipart->append(part);
    }
    // No Content-Type is set here; posting a QHttpMultiPart has Qt supply multipart/form-data with
    // its boundary.
    QNetworkRequest request(url);
    if (auth)
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    qCDebug(lcApi) << "POST multipart" << url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    const Transfer t = co_await transfer(request, "POST", std::nullopt, owner.release(), timeout);
    switch (t.outcome) {
    case Outcome::TimedOut:
        // Unlike send, a timeout fires no TimeOutEvent and throws TimeoutError in seconds: 50000
        // ms gives "No response within 50 seconds". A transport failure throws PlainError instead
        // of HttpException.
        throw TimeoutError(QStringLiteral("No response within %1 seconds").arg(timeout.count() / 1000.0));
    case Outcome::TooLarge:
        throw HttpException(
            QStringLiteral("The response is too large (over %1 bytes)").arg(g_maxResponseBytes.load()));
    case Outcome::TransportError:
        throw PlainError(t.error);
    case Outcome::Answered:
        break;
    }
    // Success bodies are decoded here on the calling thread, through decodeNow.
    co_return ApiProvider::handleResponse(t.status, t.body, eventBus);
}
} // namespace

QCoro::Task<QJsonValue> ApiProvider::multipart(const QUrl& url, const QStringList& files,
                                               const QueryParameters& additionalFields, bool auth) const
{
    return sendMultipart(url, files, additionalFields, auth, m_token, m_eventBus, m_timeout);
}

// Every progress check reads the cap afresh, so a change also applies to transfers already under
// way.
void ApiProvider::setMaxResponseBytes(qint64 bytes)
{
    g_maxResponseBytes = bytes;
}
qint64 ApiProvider::maxResponseBytes()
{
    return g_maxResponseBytes.load();
}

// A decoded value that is not an object, or has no "status" member, is returned unchanged. A
// status of 1 yields "data", or null when "data" is absent. Any other status throws HttpException
// with the "message" text, after firing UserLoggedOutEvent when that text is "invalid token" in
// any case.
QJsonValue ApiProvider::handleSuccess(const QJsonValue& decoded, EventBus* eventBus)
{
    if (!decoded.isObject())
        return decoded;
    const QJsonObject object = decoded.toObject();
    const auto statusIt = object.constFind(QLatin1String("status"));
    if (statusIt == object.constEnd())
        return decoded;
    const QJsonValue status = *statusIt;
    // A status of 1.5 or "1" fails this check; 1.0 passes.
    if (!status.isDouble() ||
        status.toDouble() != static_cast<double>(static_cast<qint64>(status.toDouble())))
        throw JsonDecodeError(QStringLiteral("\"status\" is not an integer"));
    if (status.toInteger() == 1)
        return object.value(QLatin1String("data")).isUndefined() ? QJsonValue(QJsonValue::Null)
                                                                 : object.value(QLatin1String("data"));
    const QJsonValue message = object.value(QLatin1String("message"));
    if (!message.isString())
        throw JsonDecodeError(QStringLiteral("\"message\" is not text"));
    if (message.toString().toLower() == QLatin1String("invalid token") && eventBus)
        eventBus->fire(UserLoggedOutEvent{});
    throw HttpException(message.toString());
}

// Statuses 200 to 202 count as success; 204, for instance, takes the failure path. A 401 fires
// UserLoggedOutEvent and throws without reading the body. Every other status fires ErrorAlertEvent
// before any of the throws below.
QJsonValue ApiProvider::handleResponse(int status, const QByteArray& body, EventBus* eventBus)
{
    if (status >= 200 && status <= 202)
        return handleSuccess(JsonPayloadDecoder::decodeNow(body), eventBus);
    if (status == 401) {
        if (eventBus)
            eventBus->fire(UserLoggedOutEvent{});
        throw HttpException(QStringLiteral("Invalid token"));
    }
    if (eventBus)
        eventBus->fire(ErrorAlertEvent{});
    if (body.isEmpty())
        throw HttpException(QStringLiteral("Server error (%1)").arg(status));

    const QString serverError = QStringLiteral("Server error: ") + QString::fromUtf8(body);
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    // A body that is not a JSON object is reported together with its raw text.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        throw HttpException(serverError);
    const QJsonObject object = doc.object();
    const auto errorsIt = object.constFind(QLatin1String("errors"));
    // Every array in "errors" must hold only strings; values that are not arrays are allowed here
    // and skipped when the message is built.
    if (errorsIt != object.constEnd()) {
        if (!errorsIt->isObject())
            throw HttpException(serverError);
        const QJsonObject errors = errorsIt->toObject();
        for (const QJsonValue& list : errors)
            if (list.isArray())
                for (const QJsonValue& item : list.toArray())
                    if (!item.isString())
                        throw HttpException(serverError);
        // QJsonObject keeps its keys sorted, so the order the service sent them in is read from
        // the raw body.
        throw HttpException(
            buildErrorMessage(errors, JsonKeyOrder::keysOfMember(body, QStringLiteral("errors"))));
    }
    const QJsonValue message = object.value(QLatin1String("message"));
    // A missing or null "message" gives the generic text; any other non-string value gives the raw
    // body.
    if (message.isUndefined() || message.isNull())
        throw HttpException(QStringLiteral("Request failed"));
    if (!message.isString())
        throw HttpException(serverError);
    throw HttpException(message.toString());
}

QString ApiProvider::buildErrorMessage(const QJsonObject& errors, const QStringList& keyOrder)
{
    // keyOrder is used only when it has as many keys as errors; an empty or mismatched list falls
    // back to the object's sorted keys.
    const QStringList keys = keyOrder.size() == errors.size() ? keyOrder : errors.keys();
    QStringList lines;
    for (const QString& key : keys) {
        const QJsonValue value = errors.value(key);
        if (!value.isArray())
            continue;
        for (const QJsonValue& item : value.toArray())
            lines.append(item.toString());
    }
    // For example, {"name":["required"],"email":["taken"]} with no keyOrder gives "taken" and then
    // "required" on the next line.
    return lines.join(QLatin1Char('\n'));
}
