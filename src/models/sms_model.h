#pragma once

#include "core/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectView;

// One SMS in a device's log. Compared by id where needed, so no operator==.
struct SmsModel
{
    qint64 id = 0;
    qint64 deviceId = 0;
    QString address; // the other party's phone number
    QString body;
    QString type;
    QString status;
    std::optional<DateTime> sentAt;
    DateTime createdAt;

    // Throws JsonTypeError.
    static SmsModel fromJson(JsonObjectView& json);
    static SmsModel fromJson(const QJsonObject& json);
    static QList<SmsModel> listFromJson(const QJsonArray& array);
    QJsonObject toJson() const;
};
