#pragma once

#include "core/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectView;

// A contact of the business.
struct Client
{
    qint64 id = 0;
    QString name;
    QString mobile;
    std::optional<QString> email;
    std::optional<QString> city;
    std::optional<QString> dob;           // date of birth, kept as the service's text
    std::optional<qint64> campaigns;      // number of campaigns the client belongs to
    std::optional<QString> campaignNames; // their names as one text
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // Throws JsonTypeError (JsonSyntaxFault from a text the parser refuses).
    static Client fromJson(JsonObjectView& json);
    // The same into a default client, where a list keeps it.
    static void fromJson(JsonObjectView& json, Client& client);
    static Client fromJson(const QJsonObject& json);
    // Every element must be an object; order kept. `context` prefixes error keys.
    static QList<Client> listFromJson(const QJsonArray& array, const QString& context = {});
    QJsonObject toJson() const;

    bool operator==(const Client&) const = default;
};

size_t qHash(const Client& client, size_t seed = 0) noexcept;
