/*
 * Reads mailbox e-mails from the parser's object view or from a QJsonObject through one shared key
 * table, and writes an e-mail back to an object with the same keys.
 */
#include "models/received_email.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

using namespace Qt::StringLiterals;

namespace {
// Built once, on first use; toJson writes these same keys, in the same order.
const JsonReader::Table<ReceivedEmail>& table()
{
    static const JsonReader::Table<ReceivedEmail> fields{{
        {"id"_L1, &ReceivedEmail::id},
        {"user_id"_L1, &ReceivedEmail::userId},
        {"message_id"_L1, &ReceivedEmail::messageId},
        {"from_email"_L1, &ReceivedEmail::fromEmail},
        {"from_name"_L1, &ReceivedEmail::fromName},
        {"to_email"_L1, &ReceivedEmail::toEmail},
        {"to_name"_L1, &ReceivedEmail::toName},
        {"subject"_L1, &ReceivedEmail::subject},
        {"body_text"_L1, &ReceivedEmail::bodyText},
        {"body_html"_L1, &ReceivedEmail::bodyHtml},
        {"is_read"_L1, &ReceivedEmail::isRead},
        {"received_at"_L1, &ReceivedEmail::receivedAt},
        {"sent_at"_L1, &ReceivedEmail::sentAt},
    }};
    return fields;
}
} // namespace

ReceivedEmail ReceivedEmail::fromJson(JsonObjectView& json)
{
    // Starts default-constructed, so every optional member begins absent.
    ReceivedEmail email;
    JsonFields::read(table(), json.object(), email);
    return email;
}

ReceivedEmail ReceivedEmail::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<ReceivedEmail>(json);
}

QList<ReceivedEmail> ReceivedEmail::listFromJson(const QJsonArray& array)
{
    return JsonRecords::listFromArray<ReceivedEmail>(array);
}

// Optional members go through JsonWriter, so an absent one is written as null rather than left
// out; an absent isRead becomes null, not false, and absent date-times are null rather than empty
// text.
QJsonObject ReceivedEmail::toJson() const
{
    return QJsonObject{
        {"id"_L1, id},
        {"user_id"_L1, userId},
        {"message_id"_L1, JsonWriter::value(messageId)},
        {"from_email"_L1, JsonWriter::value(fromEmail)},
        {"from_name"_L1, JsonWriter::value(fromName)},
        {"to_email"_L1, toEmail},
        {"to_name"_L1, JsonWriter::value(toName)},
        {"subject"_L1, subject},
        {"body_text"_L1, JsonWriter::value(bodyText)},
        {"body_html"_L1, JsonWriter::value(bodyHtml)},
        {"is_read"_L1, JsonWriter::value(isRead)},
        {"received_at"_L1, JsonWriter::value(receivedAt)},
        {"sent_at"_L1, JsonWriter::value(sentAt)},
    };
}
