/*
 * Converts Client to and from JSON. The streaming overloads fill a Client through the key table
 * below, either a fresh one or one supplied by the caller. The QJsonObject overloads go through
 * JsonRecords. toJson writes every key of the table, with JsonWriter turning the optional members
 * and dates into JSON values.
 */
#include "models/client.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
const JsonReader::Table<Client>& table()
{
    static const JsonReader::Table<Client> fields{{
        {"id"_L1, &Client::id},
        {"name"_L1, &Client::name},
        {"mobile"_L1, &Client::mobile},
        {"email"_L1, &Client::email},
        {"city"_L1, &Client::city},
        {"dob"_L1, &Client::dob},
        {"campaigns"_L1, &Client::campaigns},
        {"campaign_names"_L1, &Client::campaignNames},
        {"created_at"_L1, &Client::createdAt},
        {"updated_at"_L1, &Client::updatedAt},
    }};
    return fields;
}
} // namespace

Client Client::fromJson(JsonObjectView& json)
{
    Client client;
    // Delegates to the in-place overload, so both streaming paths read through the same table.
    fromJson(json, client);
    return client;
}

void Client::fromJson(JsonObjectView& json, Client& client)
{
    JsonFields::read(table(), json, client);
}

Client Client::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<Client>(json);
}

QList<Client> Client::listFromJson(const QJsonArray& array, const QString& context)
{
    return JsonRecords::listFromArray<Client>(array, context);
}

QJsonObject Client::toJson() const
{
    return QJsonObject{
        {"id"_L1, id},
        {"name"_L1, name},
        {"mobile"_L1, mobile},
        {"email"_L1, JsonWriter::value(email)},
        {"city"_L1, JsonWriter::value(city)},
        {"dob"_L1, JsonWriter::value(dob)},
        {"campaigns"_L1, JsonWriter::value(campaigns)},
        {"campaign_names"_L1, JsonWriter::value(campaignNames)},
        {"created_at"_L1, JsonWriter::value(createdAt)},
        {"updated_at"_L1, JsonWriter::value(updatedAt)},
    };
}

size_t qHash(const Client& client, size_t seed) noexcept
{
    // Equal clients share id, name and mobile, so this subset keeps the hash consistent with
    // operator==; clients that differ only in e-mail get the same hash but still compare unequal.
    return qHashMulti(seed, client.id, client.name, client.mobile);
}
