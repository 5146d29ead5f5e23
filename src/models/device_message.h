#pragma once

#include "core/date_time.h"

#include <QJsonObject>
#include <QString>

// One entry of a device's message log as the log page shows it. Lenient where the page is: only
// "created_at" is required.
struct DeviceMessage
{
    QString address; // the other party's number; missing or null: empty
    QString body;    // missing or null: empty
    QString type;    // "sent", or anything else for received; missing or null: "sent"
    DateTime createdAt;

    bool isSent() const { return type == QLatin1StringView("sent"); }

    // Throws JsonTypeError when "created_at" is missing or not a date-time text.
    static DeviceMessage fromJson(const QJsonObject& json);

    bool operator==(const DeviceMessage&) const = default;
};
