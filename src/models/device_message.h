#pragma once

#include "core/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class JsonObjectView;

// One entry of a device's message log as the log page shows it. Lenient where the page is: only
// "created_at" is required.
struct DeviceMessage
{
    QString address; // the other party's number; missing or null: empty
    QString body;    // missing or null: empty
    QString type;    // "sent", or anything else for received; missing or null: "sent"
    DateTime createdAt;

    bool isSent() const { return type == QLatin1StringView("sent"); }

    // Throws JsonTypeError when "created_at" is missing or not a date-time text, or another key holds
    // something else than text or null (JsonSyntaxFault from a text the parser refuses).
    static DeviceMessage fromJson(JsonObjectView& json);
    static DeviceMessage fromJson(const QJsonObject& json);
    // Every element must be an object; order kept. `context` prefixes error keys.
    static QList<DeviceMessage> listFromJson(const QJsonArray& array, const QString& context = {});

    bool operator==(const DeviceMessage&) const = default;
};
