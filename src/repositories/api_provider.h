#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <qcorotask.h>

#include <chrono>
#include <optional>

class EventBus;
class QNetworkAccessManager;

using QueryParameters = QList<QPair<QString, QString>>;

// The one client through which requests reach the service. Built per request from the session token
// of that moment; every answer becomes a payload or an HttpException (see handleResponse).
class ApiProvider
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(50);

    ApiProvider(QString token, EventBus* eventBus, std::chrono::milliseconds timeout = kDefaultTimeout);

    // The request address for a path relative to the API base (a leading "/" is ignored).
    static QUrl getUri(const QString& path, const QueryParameters& queryParameters = {});

    // With handleResponse false the raw body is returned as a JSON string, whatever the status.
    QCoro::Task<QJsonValue> get(const QUrl& url, bool handleResponse = true) const;
    QCoro::Task<QJsonValue> post(const QUrl& url, const QJsonObject& body, bool auth = true) const;
    QCoro::Task<QJsonValue> put(const QUrl& url, const QJsonObject& body) const;
    QCoro::Task<QJsonValue> patch(const QUrl& url, const QJsonObject& body) const;
    QCoro::Task<QJsonValue> deleteRequest(const QUrl& url,
                                          const std::optional<QJsonObject>& requestBody = std::nullopt) const;
    // multipart/form-data upload: text fields in order, then each file as a part named "image".
    QCoro::Task<QJsonValue> multipart(const QUrl& url, const QStringList& files,
                                      const QueryParameters& additionalFields = {}, bool auth = true) const;

    // Headers of JSON requests; "Authorization" only when auth is true.
    QList<QPair<QByteArray, QByteArray>> buildHeaders(bool auth) const;

    // Turns a status and body into the payload, firing the session events; throws on failure.
    static QJsonValue handleResponse(int status, const QByteArray& body, EventBus* eventBus);
    // The success branch of handleResponse, for a body already decoded as JSON.
    static QJsonValue handleSuccess(const QJsonValue& decoded, EventBus* eventBus);
    // The items of every array value of a validation "errors" object, one per line, walking the keys in
    // keyOrder (the order the service sent them) when given, else in the object's own order.
    static QString buildErrorMessage(const QJsonObject& errors, const QStringList& keyOrder = {});

    // Responses larger than this fail instead of exhausting memory (256 MB unless changed).
    static void setMaxResponseBytes(qint64 bytes);
    static qint64 maxResponseBytes();

    const QString& token() const { return m_token; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

private:
    QString m_token;
    QPointer<EventBus> m_eventBus;
    std::chrono::milliseconds m_timeout;
};
