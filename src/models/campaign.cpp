/*
 * Converts Campaign to and from JSON. The field table maps the scalar keys to members. A callback
 * given alongside it takes "clients", an optional list: null leaves it unset, an array is read as
 * Client records, and any other type throws. toJson writes an unset list as null, so writing a
 * campaign and reading it back keeps the unset state.
 */
#include "models/campaign.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
const JsonReader::Table<Campaign>& table()
{
    static const JsonReader::Table<Campaign> fields{{
        {"id"_L1, &Campaign::id},
        {"name"_L1, &Campaign::name},
        {"user_count"_L1, &Campaign::userCount},
        {"created_at"_L1, &Campaign::createdAt},
        {"updated_at"_L1, &Campaign::updatedAt},
    }};
    return fields;
}
} // namespace

Campaign Campaign::fromJson(JsonObjectView& json)
{
    Campaign campaign;
    // "clients": absent or null gives none, else an array of clients.
    const auto clients = [&campaign](std::string_view key, JsonValueReader::Value& value) {
        if (key != "clients")
            return false;
        const auto type = JsonValueReader::typeOf(value);
        // Reset before the type check, so a repeated "clients" key ends with its last value: an
        // array followed by null leaves no list.
        campaign.clients.reset();
        if (type != simdjson::ondemand::json_type::array) {
            JsonValueReader::skip(value); // a malformed value ("nul", "{"a": tru}") refuses the text
            if (type == simdjson::ondemand::json_type::null)
                return true;
            throw JsonTypeError(u"clients"_s, u"array"_s, JsonValueReader::typeName(type));
        }
        simdjson::ondemand::array array;
        requireParsed(value.get_array().get(array));
        // "clients" is passed as the context for errors raised by the elements.
        campaign.clients = JsonRecords::readArray<Client>(array, u"clients"_s);
        return true;
    };
    JsonFields::read(table(), json.object(), campaign, clients);
    return campaign;
}

Campaign Campaign::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<Campaign>(json);
}

QList<Campaign> Campaign::listFromJson(const QJsonArray& array)
{
    return JsonRecords::listFromArray<Campaign>(array);
}

QJsonObject Campaign::toJson() const
{
    // Null rather than an empty array keeps the two cases apart when read back: null gives
    // nullopt, while [] gives an empty list.
    QJsonValue clientList(QJsonValue::Null);
    if (clients) {
        QJsonArray array;
        for (const Client& client : *clients)
            array.append(client.toJson());
        clientList = array;
    }
    return QJsonObject{
        {"id"_L1, id},
        {"name"_L1, name},
        {"user_count"_L1, userCount},
        {"clients"_L1, clientList},
        {"created_at"_L1, JsonWriter::value(createdAt)},
        {"updated_at"_L1, JsonWriter::value(updatedAt)},
    };
}

size_t qHash(const Campaign& campaign, size_t seed) noexcept
{
    // Equal campaigns have equal id, name and userCount, so hashing only these stays consistent
    // with the defaulted operator==.
    return qHashMulti(seed, campaign.id, campaign.name, campaign.userCount);
}
