#pragma once

#include "core/date_time.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// Turns record fields into JSON values for the records' writers: absent values become null,
// date-times their ISO-8601 text.
class JsonWriter
{
public:
    static QJsonValue value(const DateTime& dateTime) { return dateTime.toIsoString(); }

    template <typename T> static QJsonValue value(const std::optional<T>& field)
    {
        if (!field)
            return QJsonValue(QJsonValue::Null);
        if constexpr (std::is_same_v<T, DateTime>)
            return field->toIsoString();
        else
            return QJsonValue(*field);
    }
};
