#pragma once

#include "core/date_time.h"
#include "models/client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectView;

// A named group of clients.
struct Campaign
{
    qint64 id = 0;
    QString name;
    qint64 userCount = 0;                 // number of clients in the campaign
    std::optional<QList<Client>> clients; // absent when the service did not send the list
    DateTime createdAt;
    DateTime updatedAt;

    // Throws JsonTypeError.
    static Campaign fromJson(JsonObjectView& json);
    static Campaign fromJson(const QJsonObject& json);
    static QList<Campaign> listFromJson(const QJsonArray& array);
    QJsonObject toJson() const;

    bool operator==(const Campaign&) const = default;
};

size_t qHash(const Campaign& campaign, size_t seed = 0) noexcept;
