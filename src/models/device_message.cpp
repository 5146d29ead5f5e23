/*
 * Reads DeviceMessage records leniently: "address", "body" and "type" may be absent or null, while
 * "created_at" must be present and hold a date-time. The table covers the three lenient keys. A
 * callback takes "created_at" and notes that it was seen, and a check after the walk throws if it
 * never was.
 */
#include "models/device_message.h"

#include "core/json_fields.h"
#include "core/json_records.h"

using namespace Qt::StringLiterals;

namespace {
// The lenient keys: absent or null keeps the initial value.
const JsonReader::Table<DeviceMessage>& table()
{
    using Presence = JsonReader::Presence;
    static const JsonReader::Table<DeviceMessage> fields{{
        {"address"_L1, &DeviceMessage::address, Presence::Optional},
        {"body"_L1, &DeviceMessage::body, Presence::Optional},
        {"type"_L1, &DeviceMessage::type, Presence::Optional},
    }};
    return fields;
}
} // namespace

DeviceMessage DeviceMessage::fromJson(JsonObjectView& json)
{
    // Built once. It is the starting value of each message and is also given to JsonFields::read,
    // so a missing or null "type" ends as "sent" rather than empty.
    static const DeviceMessage initial = [] {
        DeviceMessage m;
        m.type = u"sent"_s;
        return m;
    }();
    DeviceMessage message = initial;
    // "created_at" is judged after the other keys, whatever its place in the text.
    bool hasCreatedAt = false;
    const auto createdAt = [&](std::string_view key, JsonValueReader::Value& value) {
        if (key != "created_at")
            return false;
        hasCreatedAt = true;
        // Required, unlike the table's keys, so a null or mistyped "created_at" throws here.
        JsonValueReader::assign(message.createdAt, value, "created_at"_L1, JsonReader::Presence::Required);
        return true;
    };
    JsonFields::read(table(), json.object(), message, createdAt, &initial);
    if (!hasCreatedAt)
        throw JsonTypeError(u"created_at"_s, u"date-time"_s, u"missing"_s);
    return message;
}

DeviceMessage DeviceMessage::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<DeviceMessage>(json);
}

QList<DeviceMessage> DeviceMessage::listFromJson(const QJsonArray& array, const QString& context)
{
    return JsonRecords::listFromArray<DeviceMessage>(array, context);
}
