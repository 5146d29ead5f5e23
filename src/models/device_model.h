#pragma once

#include "core/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectView;

// An SMS gateway device. Compared by id where needed, so no operator==.
struct DeviceModel
{
    qint64 id = 0;
    QString name;
    std::optional<QString> apiKey; // the service writes this key in camel case: "apiKey"
    bool isActive = false;
    std::optional<DateTime> lastSeen;
    DateTime createdAt;

    // Throws JsonTypeError.
    static DeviceModel fromJson(JsonObjectView& json);
    static DeviceModel fromJson(const QJsonObject& json);
    static QList<DeviceModel> listFromJson(const QJsonArray& array);
    QJsonObject toJson() const;
};
