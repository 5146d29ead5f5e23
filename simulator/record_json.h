#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// Rows of the storage as the JSON records that the service sends (snake-case keys,
// "apiKey" for devices, booleans as true/false, absent values as null).
class RecordJson
{
public:
    static QJsonObject user(const QVariantMap& row, qint64 devicesCount);
    static QJsonObject client(const QVariantMap& row);
    static QJsonObject campaign(const QVariantMap& row, qint64 userCount);
    static QJsonObject device(const QVariantMap& row);
    static QJsonObject message(const QVariantMap& row);
    static QJsonObject templateRecord(const QVariantMap& row);
    static QJsonObject email(const QVariantMap& row, bool received);
    static QJsonObject shortUrl(const QVariantMap& row, const QString& webAddress);
    static QJsonObject plan(const QVariantMap& row);

    static QJsonValue text(const QVariant& value);
    static QJsonValue integer(const QVariant& value);
    static bool boolean(const QVariant& value);
    // A value for binding: an absent optional becomes SQL NULL.
    static QVariant nullable(const std::optional<QString>& value);
};
