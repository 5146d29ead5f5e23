#include "models/campaign.h"

#include "core/json_reader.h"
#include "models/json_writer.h"

#include <QHash>

using namespace Qt::StringLiterals;

Campaign Campaign::fromJson(const QJsonObject& json)
{
    static const JsonReader::Table<Campaign> table{{
        {"id"_L1, &Campaign::id},
        {"name"_L1, &Campaign::name},
        {"user_count"_L1, &Campaign::userCount},
        {"created_at"_L1, &Campaign::createdAt},
        {"updated_at"_L1, &Campaign::updatedAt},
    }};
    Campaign campaign;
    table.read(json, campaign);
    if (auto clients = JsonReader::optionalArray(json, "clients"_L1))
        campaign.clients = Client::listFromJson(*clients, u"clients"_s);
    return campaign;
}

QList<Campaign> Campaign::listFromJson(const QJsonArray& array)
{
    return JsonReader::readList<Campaign>(array);
}

QJsonObject Campaign::toJson() const
{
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
    return qHashMulti(seed, campaign.id, campaign.name, campaign.userCount);
}
