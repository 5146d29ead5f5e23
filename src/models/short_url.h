/*
 * Holds one tracked short link; its title and expiry may be absent, while its creation time is
 * always present and kept parsed.
 */
#pragma once

#include "core/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectView;

// A tracked short link.
struct ShortUrl
{
    qint64 id = 0;
    qint64 userId = 0;
    QString shortCode;
    QString originalUrl;
    std::optional<QString> title;
    qint64 clicks = 0;
    std::optional<DateTime> expiresAt;
    DateTime createdAt;

    // Throws JsonTypeError.
    static ShortUrl fromJson(JsonObjectView& json);
    static ShortUrl fromJson(const QJsonObject& json);
    static QList<ShortUrl> listFromJson(const QJsonArray& array);
    QJsonObject toJson() const;

    // Compares every member, the optional title and expiry included.
    bool operator==(const ShortUrl&) const = default;
};
