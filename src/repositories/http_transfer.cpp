/*
 * Runs each HTTP exchange on a network access manager that belongs to the calling thread and is
 * created on first use. send() checks the address and builds the request. It then waits for the
 * reply's finished signal while a single-shot timer and two reply signal handlers may abort it,
 * each recording why in a shared outcome. Only an Answered outcome that carries an HTTP status
 * gives a status and body. abortAll() and clearSessionState() reach the same per-thread manager,
 * so they touch only the calling thread's exchanges and state.
 */
#include "repositories/http_transfer.h"

#include "core/json_document.h"
#include "repositories/service_address.h"

#include <QAbstractNetworkCache>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadStorage>
#include <QTimer>
#include <qcorosignal.h>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcApi, "tavri.api", QtWarningMsg)

namespace {
// QThreadStorage gives each thread its own manager and deletes it when that thread ends.
QNetworkAccessManager& networkManager()
{
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return *managers.localData();
}

struct ReplyDeleter
{
    // The reply is deleted later by its event loop, not at the moment the coroutine frame drops
    // it.
    void operator()(QNetworkReply* r) const { r->deleteLater(); }
};

// A part's name and file name go into quoted header values: no line breaks, quotes or backslashes.
QString headerSafe(const QString& text)
{
    // Each offending character is replaced one for one, so the length is kept: a"b becomes a_b.
    QString safe = text;
    for (QChar& c : safe)
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    return safe;
}

QHttpMultiPart* buildForm(const QList<HttpTransfer::FormPart>& parts)
{
    // Created without a parent; start() parents it to the reply, so the form lives through the
    // upload and is deleted with the reply.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const HttpTransfer::FormPart& p : parts) {
        QHttpPart part;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(headerSafe(p.name));
        if (p.fileName) {
            disposition += QStringLiteral("; filename=\"%1\"").arg(headerSafe(*p.fileName));
            part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        }
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        part.setBody(p.body);
        multipart->append(part);
    }
    return multipart;
}

QNetworkReply* start(const HttpTransfer::Request& r)
{
    QNetworkRequest request(r.url);
    for (const auto& [name, value] : r.headers)
        request.setRawHeader(name, value);
    // Redirects are followed only to the same scheme, host and port, so a redirect cannot lead
    // away from the address that requireSafe accepted.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (r.form) {
        QHttpMultiPart* multipart = buildForm(*r.form);
        QNetworkReply* reply = networkManager().sendCustomRequest(request, r.method, multipart);
        multipart->setParent(reply);
        return reply;
    }
    if (r.body)
        return networkManager().sendCustomRequest(request, r.method, *r.body);
    return networkManager().sendCustomRequest(request, r.method);
}
} // namespace

QCoro::Task<HttpTransfer::Result> HttpTransfer::send(Request request)
{
    ServiceAddress::requireSafe(request.url);
    qCDebug(lcApi) << request.method << request.url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    QNetworkReply* raw = start(request);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(raw);

    // A negative cap counts as zero, and a cap of zero refuses every body that has at least one
    // byte.
    const qint64 cap = std::max<qint64>(request.maxBytes, 0);
    // Shared with the handlers below. refuse acts only while the outcome is still Answered, so a
    // second over-cap signal does nothing and cannot overwrite a recorded time-out.
    auto outcome = std::make_shared<Outcome>(Outcome::Answered);
    const auto refuse = [raw, outcome] {
        if (*outcome != Outcome::Answered)
            return;
        *outcome = Outcome::TooLarge;
        raw->abort();
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, raw, [raw, outcome] {
        *outcome = Outcome::TimedOut;
        raw->abort();
    });
    // A length announced over the cap is refused with the headers, before any of the body is read.
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, cap, refuse] {
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap)
            refuse();
    });
    // Every arrival is counted, so the transfer ends with the first bytes over the cap (downloadProgress is
    // throttled and would let more in; a read buffer size does not reliably hold the network back).
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, cap, refuse] {
        // Nothing is read before the end, so bytesAvailable is the total received so far. With a
        // cap of 100, the arrival that brings it to 101 aborts.
        if (raw->bytesAvailable() > cap)
            refuse();
    });
    deadline.start(request.timeout);
    // A reply can already be finished here, for example one that failed at once; waiting for a
    // signal already emitted would never resume.
    if (!raw->isFinished())
        co_await qCoro(raw, &QNetworkReply::finished);
    deadline.stop();

    Result result;
    result.outcome = *outcome;
    if (result.outcome != Outcome::Answered)
        co_return result;
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer arrived, as when the connection failed or abortAll ended the
    // request. An error status such as 404 is still Answered.
    if (!status.isValid()) {
        result.outcome = Outcome::TransportError;
        result.error = raw->errorString();
        co_return result;
    }
    result.status = status.toInt();
    // Received with the JSON parser's padding after it, so that the body is parsed where it lies.
    const qint64 available = raw->bytesAvailable();
    // Reserved so the parser's padding fits after the body with no further allocation; the final
    // size is what read actually gave.
    result.body.reserve(available + JsonDocument::kPadding);
    result.body.resize(available);
    result.body.resize(raw->read(result.body.data(), available));
    qCDebug(lcApi) << request.method << request.url.path() << "answered" << result.status;
    co_return result;
}

int HttpTransfer::abortAll()
{
    int aborted = 0;
    const QList<QNetworkReply*> replies =
        networkManager().findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    // Each reply is checked through QPointer, so one deleted while earlier ones are being aborted
    // is skipped. Replies already finished but not yet deleted are not counted.
    for (const QPointer<QNetworkReply> reply : replies) {
        if (reply && reply->isRunning()) {
            reply->abort();
            ++aborted;
        }
    }
    return aborted;
}

void HttpTransfer::clearSessionState()
{
    QNetworkAccessManager& manager = networkManager();
    manager.setCookieJar(new QNetworkCookieJar(&manager)); // the old jar, owned by the manager, is deleted
    manager.clearAccessCache();
    if (QAbstractNetworkCache* cache = manager.cache())
        cache->clear();
}
