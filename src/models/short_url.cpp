/*
 * Reads short links from either JSON form through one key table, and writes them back as objects
 * with null for any absent optional value.
 */
#include "models/short_url.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

using namespace Qt::StringLiterals;

namespace {
const JsonReader::Table<ShortUrl>& table()
{
    using Presence = JsonReader::Presence;
    // clicks is the only entry marked optional; the url starts default-constructed, so a link read
    // without it keeps 0 clicks.
    static const JsonReader::Table<ShortUrl> fields{{
        {"id"_L1, &ShortUrl::id},
        {"user_id"_L1, &ShortUrl::userId},
        {"short_code"_L1, &ShortUrl::shortCode},
        {"original_url"_L1, &ShortUrl::originalUrl},
        {"title"_L1, &ShortUrl::title},
        {"clicks"_L1, &ShortUrl::clicks, Presence::Optional},
        {"expires_at"_L1, &ShortUrl::expiresAt},
        {"created_at"_L1, &ShortUrl::createdAt},
    }};
    return fields;
}
} // namespace

ShortUrl ShortUrl::fromJson(JsonObjectView& json)
{
    ShortUrl url;
    JsonFields::read(table(), json.object(), url);
    return url;
}

ShortUrl ShortUrl::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<ShortUrl>(json);
}

QList<ShortUrl> ShortUrl::listFromJson(const QJsonArray& array)
{
    return JsonRecords::listFromArray<ShortUrl>(array);
}

// clicks and createdAt are always written, as a number and as ISO-8601 text; title and expiresAt
// become null when absent.
QJsonObject ShortUrl::toJson() const
{
    return QJsonObject{
        {"id"_L1, id},
        {"user_id"_L1, userId},
        {"short_code"_L1, shortCode},
        {"original_url"_L1, originalUrl},
        {"title"_L1, JsonWriter::value(title)},
        {"clicks"_L1, clicks},
        {"expires_at"_L1, JsonWriter::value(expiresAt)},
        {"created_at"_L1, JsonWriter::value(createdAt)},
    };
}
