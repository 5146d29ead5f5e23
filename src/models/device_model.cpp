/*
 * Converts DeviceModel to and from JSON through a key table. The streaming reader fills a default
 * device, and toJson writes the same six keys, with JsonWriter converting the optional members and
 * dates. "apiKey" is written in camel case while every other key uses underscores, so the table
 * and toJson must keep that spelling.
 */
#include "models/device_model.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

using namespace Qt::StringLiterals;

namespace {
const JsonReader::Table<DeviceModel>& table()
{
    static const JsonReader::Table<DeviceModel> fields{{
        {"id"_L1, &DeviceModel::id},
        {"name"_L1, &DeviceModel::name},
        {"apiKey"_L1, &DeviceModel::apiKey},
        {"is_active"_L1, &DeviceModel::isActive},
        {"last_seen"_L1, &DeviceModel::lastSeen},
        {"created_at"_L1, &DeviceModel::createdAt},
    }};
    return fields;
}
} // namespace

DeviceModel DeviceModel::fromJson(JsonObjectView& json)
{
    DeviceModel device;
    JsonFields::read(table(), json.object(), device);
    return device;
}

DeviceModel DeviceModel::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<DeviceModel>(json);
}

QList<DeviceModel> DeviceModel::listFromJson(const QJsonArray& array)
{
    return JsonRecords::listFromArray<DeviceModel>(array);
}

QJsonObject DeviceModel::toJson() const
{
    return QJsonObject{
        {"id"_L1, id},
        {"name"_L1, name},
        {"apiKey"_L1, JsonWriter::value(apiKey)},
        {"is_active"_L1, isActive},
        {"last_seen"_L1, JsonWriter::value(lastSeen)},
        {"created_at"_L1, JsonWriter::value(createdAt)},
    };
}
