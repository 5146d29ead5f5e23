#include "models/device_message.h"

#include "core/json_reader.h"

using namespace Qt::StringLiterals;

DeviceMessage DeviceMessage::fromJson(const QJsonObject& json)
{
    return {JsonReader::optionalString(json, "address"_L1).value_or(QString()),
            JsonReader::optionalString(json, "body"_L1).value_or(QString()),
            JsonReader::optionalString(json, "type"_L1).value_or(u"sent"_s),
            JsonReader::requiredDateTime(json, "created_at"_L1)};
}
