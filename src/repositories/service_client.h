#pragma once

#include "core/json_body.h"
#include "repositories/http_transfer.h"
#include "repositories/response_rules.h"
#include "repositories/service_address.h"

#include <QJsonValue>
#include <QStringList>
#include <qcorotask.h>

#include <chrono>
#include <optional>

class EventBus;
class LocalRepository;

// The one client of the session through which every repository reaches the service. It knows the API
// base (Apis), reads the session token from the session store at each call, fires the session events on
// the application event bus and bounds every request by the time-out. Calls take paths relative to the
// API base and give the decoded payload, or throw (see ResponseRules and StandardResponse).
// Requests carry the JSON headers, and "Authorization: Bearer <token>" unless Auth::None.
class ServiceClient
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(50);

    enum class Auth
    {
        Token,
        None
    };

    ServiceClient(LocalRepository& localRepository, EventBus& eventBus);

    EventBus& eventBus() const { return m_eventBus; }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    // 50 seconds unless changed (tests shorten it).
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The rules also give the call's size cap: ResponseRules::standard() takes one record (kRecordBytes);
    // a call answered with a whole list passes rules with kListBytes.
    QCoro::Task<QJsonValue> get(const QString& path, const QueryParameters& query = {},
                                const ResponseRules& rules = ResponseRules::standard()) const;
    // The same call giving the body of an answer the rules take, undecoded, for the caller to read straight
    // into its records (see ResponseRules::readBody): the same failures and events, the same size cap.
    QCoro::Task<QByteArray> getBody(const QString& path, const QueryParameters& query,
                                    const ResponseRules& rules) const;
    // Any method, with or without a body, giving the answer's body as getBody() does.
    QCoro::Task<QByteArray> sendBody(const QByteArray& method, const QString& path,
                                     const std::optional<JsonBody>& body, const ResponseRules& rules,
                                     Auth auth = Auth::Token) const;
    // Bodies are JsonBody objects, written with their keys in the order they were given; the answers are
    // read by ResponseRules::standard() (one record) unless the rules are given.
    QCoro::Task<QJsonValue> post(const QString& path, const JsonBody& body, Auth auth = Auth::Token) const;
    QCoro::Task<QJsonValue> put(const QString& path, const JsonBody& body) const;
    QCoro::Task<QJsonValue> patch(const QString& path, const JsonBody& body) const;
    QCoro::Task<QJsonValue> deleteRequest(const QString& path,
                                          const std::optional<JsonBody>& body = std::nullopt) const;
    // Any method, with or without a body, read by the caller's rules.
    QCoro::Task<QJsonValue> send(const QByteArray& method, const QString& path,
                                 const std::optional<JsonBody>& body, const ResponseRules& rules) const;
    // A multipart/form-data POST: the text fields in order, then each file, read whole on a worker thread
    // (a photo: PhotoFile refuses anything but a regular file the service takes), as a part named
    // "image" with the last segment of its path as file name. The answer is one record (kRecordBytes). A
    // time-out or transport error reaches the caller as that error itself (TimeoutError, PlainError),
    // without TimeOutEvent.
    QCoro::Task<QJsonValue> upload(const QString& path, const QStringList& files,
                                   const QueryParameters& fields = {}, Auth auth = Auth::Token) const;
    // The same upload giving the answer's body as getBody() does (the standard rules, kRecordBytes).
    QCoro::Task<QByteArray> uploadBody(const QString& path, const QStringList& files,
                                       const QueryParameters& fields = {}, Auth auth = Auth::Token) const;

private:
    struct Call;
    // A call with the headers (and the token of this moment), the bus and the time-out filled in.
    Call makeCall(const QByteArray& method, const QString& path, Auth auth) const;
    // The one way every call travels: address, refusal checks, transfer, then the call's rules read the
    // answer. Takes everything by value; the client is not touched once the request is under way.
    static QCoro::Task<QJsonValue> perform(Call call);
    // The same, the answer's body undecoded (ResponseRules::readBody).
    static QCoro::Task<QByteArray> performBody(Call call);
    // An upload's call (multipart, its own transport failures).
    Call uploadCall(const QString& path, const QStringList& files, const QueryParameters& fields,
                    Auth auth) const;
    // The transfer part of perform(): a request that got no complete answer fails here.
    static QCoro::Task<HttpTransfer::Result> transfer(Call call);

    LocalRepository& m_local;
    EventBus& m_eventBus;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};
