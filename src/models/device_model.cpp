#include "models/device_model.h"

#include "core/json_reader.h"
#include "models/json_writer.h"

using namespace Qt::StringLiterals;

DeviceModel DeviceModel::fromJson(const QJsonObject& json)
{
    static const JsonReader::Table<DeviceModel> table{{
        {"id"_L1, &DeviceModel::id},
        {"name"_L1, &DeviceModel::name},
        {"apiKey"_L1, &DeviceModel::apiKey},
        {"is_active"_L1, &DeviceModel::isActive},
        {"last_seen"_L1, &DeviceModel::lastSeen},
        {"created_at"_L1, &DeviceModel::createdAt},
    }};
    DeviceModel device;
    table.read(json, device);
    return device;
}

QList<DeviceModel> DeviceModel::listFromJson(const QJsonArray& array)
{
    return JsonReader::readList<DeviceModel>(array);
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
