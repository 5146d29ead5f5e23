/*
 * Carries every request of the session to the service. The public methods build a Call through
 * makeCall: method, path, JSON headers, the current token, the bus and the time-out. They then set
 * its body, query or rules and hand it to perform or performBody. Both go through transfer, which
 * builds and checks the address, assembles the form for uploads and sends with HttpTransfer.
 * transfer turns any outcome other than Answered into an exception through failTransport. The
 * call's ResponseRules then read the status and body, either as decoded JSON or as raw bytes.
 */
#include "repositories/service_client.h"

#include "core/app_error.h"
#include "core/event_bus.h"
#include "core/events/time_out_event.h"
#include "core/http_exception.h"
#include "core/photo_file.h"
#include "repositories/http_transfer.h"
#include "repositories/local_repository.h"
#include "repositories/standard_response.h"

#include <QPointer>

// The whole state of one request, moved by value into the static coroutines, so a request in
// flight reads nothing from the client.
struct ServiceClient::Call
{
    QByteArray method;
    QString path;
    QueryParameters query; // the address's query, or the text fields of an upload
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;
    std::optional<QStringList> files; // given: a multipart upload
    ResponseRules rules = ResponseRules::standard();
    // A QPointer, so a bus destroyed while a request is pending is seen as null rather than used.
    QPointer<EventBus> eventBus;
    std::chrono::milliseconds timeout{};
};

namespace {
// A size cap as people read it: whole megabytes in MB, anything else in bytes.
QString sizeText(qint64 bytes)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    // 3145728 bytes (exactly 3 MB) reads "3 MB"; 1500000 is not a whole number of megabytes and
    // reads "1500000 bytes".
    if (bytes >= kMegabyte && bytes % kMegabyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// The files are photos: each is read on a worker thread, and refused unless it is a regular file the service
// takes (PhotoFile).
QCoro::Task<QList<HttpTransfer::FormPart>> formParts(QueryParameters fields, QStringList files)
{
    QList<HttpTransfer::FormPart> parts;
    // Text fields come first, in the order given and with no file name. Each file follows as a
    // part named "image", with the last path segment as file name: "/tmp/a/p.jpg" gives "p.jpg".
    for (const auto& [name, value] : fields)
        parts.append({name, std::nullopt, value.toUtf8()});
    for (const QString& path : files) {
        // Files are read one after another. If a read fails, that failure leaves the coroutine and
        // the request is never sent.
        const QByteArray bytes = co_await PhotoFile::read(path);
        parts.append({QStringLiteral("image"), path.section(QLatin1Char('/'), -1), bytes});
    }
    co_return parts;
}

// A request that got no complete answer fails as the call's rules say (see ResponseRules).
[[noreturn]] void failTransport(const HttpTransfer::Result& t, const ResponseRules& rules, EventBus* eventBus,
                                std::chrono::milliseconds timeout)
{
    // An oversized answer fails the same way under either rule; only time-outs and other transport
    // errors depend on the call's rules.
    const bool ownError = rules.transportFailures == ResponseRules::TransportFailures::AsTheirOwnError;
    if (t.outcome == HttpTransfer::Outcome::TooLarge)
        throw HttpException(
            QStringLiteral("The response is too large (over %1)").arg(sizeText(rules.maxBytes)));
    if (t.outcome == HttpTransfer::Outcome::TimedOut) {
        // Uploads get a TimeoutError that gives the time-out in seconds, with no event: 50000 ms
        // reads "50" and 1500 ms reads "1.5".
        if (ownError)
            throw TimeoutError(QStringLiteral("No response within %1 seconds").arg(timeout.count() / 1000.0));
        // Other calls announce the time-out on the bus, if it still exists, before failing with
        // the generic "Time Out".
        if (eventBus)
            eventBus->fire(TimeOutEvent{});
        throw HttpException(QStringLiteral("Time Out"));
    }
    // Any other transport failure carries the transfer's own error text, as PlainError for uploads
    // and HttpException otherwise.
    if (ownError)
        throw PlainError(t.error);
    throw HttpException(t.error);
}
} // namespace

ServiceClient::ServiceClient(LocalRepository& localRepository, EventBus& eventBus)
    : m_local(localRepository), m_eventBus(eventBus)
{
}

ServiceClient::Call ServiceClient::makeCall(const QByteArray& method, const QString& path, Auth auth) const
{
    Call call;
    call.method = method;
    call.path = path;
    // Every call starts with both JSON headers; uploadCall later strips all but Authorization.
    call.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    // The token is read from the session store when the call is built and copied into the header,
    // so a later token change does not affect this call.
    if (auth == Auth::Token)
        call.headers.append({"Authorization", "Bearer " + m_local.getToken().toUtf8()});
    call.eventBus = &m_eventBus;
    // The time-out is copied at build time, so setTimeout affects only calls made afterwards.
    call.timeout = m_timeout;
    return call;
}

QCoro::Task<QJsonValue> ServiceClient::get(const QString& path, const QueryParameters& query,
                                           const ResponseRules& rules) const
{
    Call call = makeCall("GET", path, Auth::Token);
    call.query = query;
    call.rules = rules;
    return perform(std::move(call));
}

QCoro::Task<QJsonValue> ServiceClient::post(const QString& path, const JsonBody& body, Auth auth) const
{
    // Of the JSON-body calls, only post and sendBody take an Auth; get, put, patch, delete and
    // send always carry the token.
    Call call = makeCall("POST", path, auth);
    call.body = body.toJson();
    return perform(std::move(call));
}

QCoro::Task<QJsonValue> ServiceClient::put(const QString& path, const JsonBody& body) const
{
    Call call = makeCall("PUT", path, Auth::Token);
    call.body = body.toJson();
    return perform(std::move(call));
}

QCoro::Task<QJsonValue> ServiceClient::patch(const QString& path, const JsonBody& body) const
{
    Call call = makeCall("PATCH", path, Auth::Token);
    call.body = body.toJson();
    return perform(std::move(call));
}

QCoro::Task<QJsonValue> ServiceClient::deleteRequest(const QString& path,
                                                     const std::optional<JsonBody>& body) const
{
    Call call = makeCall("DELETE", path, Auth::Token);
    // With no body given, nothing is sent as body, but the JSON Content-Type header stays.
    if (body)
        call.body = body->toJson();
    return perform(std::move(call));
}

QCoro::Task<QJsonValue> ServiceClient::send(const QByteArray& method, const QString& path,
                                            const std::optional<JsonBody>& body,
                                            const ResponseRules& rules) const
{
    Call call = makeCall(method, path, Auth::Token);
    if (body)
        call.body = body->toJson();
    call.rules = rules;
    return perform(std::move(call));
}

ServiceClient::Call ServiceClient::uploadCall(const QString& path, const QStringList& files,
                                              const QueryParameters& fields, Auth auth) const
{
    Call call = makeCall("POST", path, auth);
    // The multipart body brings its own content type; the only header of an upload is the token.
    call.headers.removeIf([](const auto& header) { return header.first != "Authorization"; });
    // For an upload, query holds the text fields; transfer puts them in the form, not in the
    // address.
    call.query = fields;
    call.files = files;
    // The one deliberate difference of uploads: a time-out or transport error is not a service error.
    call.rules.transportFailures = ResponseRules::TransportFailures::AsTheirOwnError;
    return call;
}

QCoro::Task<QJsonValue> ServiceClient::upload(const QString& path, const QStringList& files,
                                              const QueryParameters& fields, Auth auth) const
{
    return perform(uploadCall(path, files, fields, auth));
}

QCoro::Task<QByteArray> ServiceClient::uploadBody(const QString& path, const QStringList& files,
                                                  const QueryParameters& fields, Auth auth) const
{
    return performBody(uploadCall(path, files, fields, auth));
}

QCoro::Task<QByteArray> ServiceClient::getBody(const QString& path, const QueryParameters& query,
                                               const ResponseRules& rules) const
{
    Call call = makeCall("GET", path, Auth::Token);
    call.query = query;
    call.rules = rules;
    return performBody(std::move(call));
}

QCoro::Task<QByteArray> ServiceClient::sendBody(const QByteArray& method, const QString& path,
                                                const std::optional<JsonBody>& body,
                                                const ResponseRules& rules, Auth auth) const
{
    Call call = makeCall(method, path, auth);
    if (body)
        call.body = body->toJson();
    call.rules = rules;
    return performBody(std::move(call));
}

QCoro::Task<QByteArray> ServiceClient::performBody(Call call)
{
    // The rules and the bus are copied out first because the Call is moved into transfer and
    // cannot be read afterwards.
    const ResponseRules rules = call.rules;
    QPointer<EventBus> eventBus = call.eventBus;
    HttpTransfer::Result t = co_await transfer(std::move(call));
    co_return rules.readBody(t.status, std::move(t.body), eventBus.data(), rules);
}

QCoro::Task<QJsonValue> ServiceClient::perform(Call call)
{
    const ResponseRules rules = call.rules;
    QPointer<EventBus> eventBus = call.eventBus;
    HttpTransfer::Result t = co_await transfer(std::move(call));
    // The rules' reader is itself asynchronous, hence the second await. It gets the QPointer so it
    // can see whether the bus still exists.
    co_return co_await rules.read(t.status, std::move(t.body), eventBus, rules);
}

QCoro::Task<HttpTransfer::Result> ServiceClient::transfer(Call call)
{
    HttpTransfer::Request request;
    request.method = call.method;
    // Upload fields travel in the form, so an upload's address gets no query.
    request.url = ServiceAddress::of(call.path, call.files ? QueryParameters() : call.query);
    ServiceAddress::requireSafe(request.url); // before anything is read or sent
    request.headers = call.headers;
    request.body = call.body;
    // Files are read only after the address has passed requireSafe, so a refused address causes no
    // file to be read.
    if (call.files)
        request.form = co_await formParts(call.query, *call.files);
    request.timeout = call.timeout;
    // The size cap comes from the call's rules, so a call given kListBytes may receive a larger
    // answer than a single-record call.
    request.maxBytes = call.rules.maxBytes;

    HttpTransfer::Result t = co_await HttpTransfer::send(std::move(request));
    // Only an Answered outcome returns here; every status code, errors included, is left to the
    // rules.
    if (t.outcome != HttpTransfer::Outcome::Answered)
        failTransport(t, call.rules, call.eventBus, call.timeout);
    co_return t;
}
