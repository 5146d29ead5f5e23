/*
 * Reads device SMS records from either JSON form through one key table, and writes them back with
 * the same keys.
 */
#include "models/sms_model.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

using namespace Qt::StringLiterals;

namespace {
const JsonReader::Table<SmsModel>& table()
{
    // type and status are kept as the received strings; their values are not checked here.
    static const JsonReader::Table<SmsModel> fields{{
        {"id"_L1, &SmsModel::id},
        {"device_id"_L1, &SmsModel::deviceId},
        {"address"_L1, &SmsModel::address},
        {"body"_L1, &SmsModel::body},
        {"type"_L1, &SmsModel::type},
        {"status"_L1, &SmsModel::status},
        {"sent_at"_L1, &SmsModel::sentAt},
        {"created_at"_L1, &SmsModel::createdAt},
    }};
    return fields;
}
} // namespace

SmsModel SmsModel::fromJson(JsonObjectView& json)
{
    // Starts default-constructed, so sentAt begins absent.
    SmsModel sms;
    JsonFields::read(table(), json.object(), sms);
    return sms;
}

SmsModel SmsModel::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<SmsModel>(json);
}

QList<SmsModel> SmsModel::listFromJson(const QJsonArray& array)
{
    return JsonRecords::listFromArray<SmsModel>(array);
}

// sentAt is null for a message with no send time; createdAt, a plain DateTime, is always ISO-8601
// text.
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
