#include "models/sms_model.h"

#include "core/json_reader.h"
#include "models/json_writer.h"

using namespace Qt::StringLiterals;

SmsModel SmsModel::fromJson(const QJsonObject& json)
{
    static const JsonReader::Table<SmsModel> table{{
        {"id"_L1, &SmsModel::id},
        {"device_id"_L1, &SmsModel::deviceId},
        {"address"_L1, &SmsModel::address},
        {"body"_L1, &SmsModel::body},
        {"type"_L1, &SmsModel::type},
        {"status"_L1, &SmsModel::status},
        {"sent_at"_L1, &SmsModel::sentAt},
        {"created_at"_L1, &SmsModel::createdAt},
    }};
    SmsModel sms;
    table.read(json, sms);
    return sms;
}

QList<SmsModel> SmsModel::listFromJson(const QJsonArray& array)
{
    return JsonReader::readList<SmsModel>(array);
}

QJsonObject SmsModel::toJson() const
{
    return QJsonObject{
        {"id"_L1, id},
        {"device_id"_L1, deviceId},
        {"address"_L1, address},
        {"body"_L1, body},
        {"type"_L1, type},
        {"status"_L1, status},
        {"sent_at"_L1, JsonWriter::value(sentAt)},
        {"created_at"_L1, JsonWriter::value(createdAt)},
    };
}
