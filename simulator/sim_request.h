#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QString>
#include <QUrlQuery>
#include <QVariantMap>

class QHttpServerRequest;

// One request, copied out of the HTTP server's reusable request object so that it can
// outlive the call that delivered it. Routing fills `params`; bearer authentication
// fills `userId` and `user` (the caller's row of the users table).
struct SimRequest
{
    QByteArray method; // upper case: "GET", "POST", ...
    QString path;      // decoded path, "/api/clients/3"
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QHostAddress remoteAddress;
    QHash<QString, QString> params;
    qint64 userId = 0;
    QVariantMap user;

    static SimRequest fromHttp(const QHttpServerRequest& request);

    QByteArray header(const QByteArray& name) const;
    QString bearerToken() const;
    bool isAdmin() const;
    qint64 idParam(const QString& name = QStringLiteral("id")) const;
    QString queryValue(const QString& key) const;
    // The body as a JSON object. An empty body is an empty object; anything else
    // that is not an object sets *ok to false.
    QJsonObject json(bool* ok = nullptr) const;
};
