/*
 * Reads templates from either JSON form through one key table, and writes them back to objects
 * with the same keys.
 */
#include "models/template.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

using namespace Qt::StringLiterals;

namespace {
const JsonReader::Table<Template>& table()
{
    // created_at and updated_at fill optional strings, not DateTime members, so their text is kept
    // unparsed.
    static const JsonReader::Table<Template> fields{{
        {"id"_L1, &Template::id},
        {"user_id"_L1, &Template::userId},
        {"type"_L1, &Template::type},
        {"name"_L1, &Template::name},
        {"slug"_L1, &Template::slug},
        {"message"_L1, &Template::message},
        {"subject"_L1, &Template::subject},
        {"html_body"_L1, &Template::htmlBody},
        {"aws_template_name"_L1, &Template::awsTemplateName},
        {"created_at"_L1, &Template::createdAt},
        {"updated_at"_L1, &Template::updatedAt},
    }};
    return fields;
}
} // namespace

Template Template::fromJson(JsonObjectView& json)
{
    // Starts with every optional member absent.
    Template t;
    JsonFields::read(table(), json.object(), t);
    return t;
}

Template Template::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<Template>(json);
}

QList<Template> Template::listFromJson(const QJsonArray& array)
{
    return JsonRecords::listFromArray<Template>(array);
}

// The two timestamps are optional QStrings, so JsonWriter writes their text unchanged, or null
// when absent, instead of producing ISO-8601 text.
QJsonObject Template::toJson() const
{
    return QJsonObject{
        {"id"_L1, id},
        {"user_id"_L1, userId},
        {"type"_L1, type},
        {"name"_L1, name},
        {"slug"_L1, JsonWriter::value(slug)},
        {"message"_L1, message},
        {"subject"_L1, JsonWriter::value(subject)},
        {"html_body"_L1, JsonWriter::value(htmlBody)},
        {"aws_template_name"_L1, JsonWriter::value(awsTemplateName)},
        {"created_at"_L1, JsonWriter::value(createdAt)},
        {"updated_at"_L1, JsonWriter::value(updatedAt)},
    };
}
