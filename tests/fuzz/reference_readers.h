#pragma once

// The readers the on-demand layer replaced, kept here as the reference the fuzz targets compare it with:
// the text decoded by QJsonDocument, the records read by JsonReader's tables over QJsonObject.
#include "core/app_error.h"
#include "core/json_reader.h"
#include "models/campaign.h"
#include "models/client.h"
#include "models/user.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace reference {

using namespace Qt::StringLiterals;

inline QJsonDocument decode(const QByteArray& text)
{
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        throw JsonDecodeError(u"%1 at offset %2"_s
                                  .arg(error.error == QJsonParseError::NoError ? u"Unexpected end of input"_s
                                                                               : error.errorString())
                                  .arg(error.offset));
    return document;
}

inline Client client(const QJsonObject& json)
{
    static const JsonReader::Table<Client> table{{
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
    Client record;
    table.read(json, record);
    return record;
}

inline User user(const QJsonObject& json)
{
    using Presence = JsonReader::Presence;
    static const JsonReader::Table<User> table{{
        {"id"_L1, &User::id},
        {"name"_L1, &User::name},
        {"email"_L1, &User::email},
        {"user_type"_L1, &User::userType, Presence::Optional},
        {"phone"_L1, &User::phone},
        {"address"_L1, &User::address},
        {"website"_L1, &User::website},
        {"is_premium"_L1, &User::isPremium, Presence::Optional},
        {"plan_type"_L1, &User::planType, Presence::Optional},
        {"is_verified"_L1, &User::isVerified, Presence::Optional},
        {"is_suspended"_L1, &User::isSuspended, Presence::Optional},
        {"premium_expires_at"_L1, &User::premiumExpiresAt},
        {"image"_L1, &User::image},
        {"created_at"_L1, &User::createdAt},
        {"updated_at"_L1, &User::updatedAt},
        {"devices_count"_L1, &User::devicesCount, Presence::Optional},
        {"aws_tenant_name"_L1, &User::awsTenantName},
        {"aws_configuration_set"_L1, &User::awsConfigurationSet},
    }};
    User record;
    table.read(json, record);
    return record;
}

template <typename Record>
QList<Record> list(const QJsonArray& array, Record (*read)(const QJsonObject&), const QString& context = {})
{
    QList<Record> records;
    qsizetype index = 0;
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            throw JsonTypeError(context + u'[' + QString::number(index) + u']', u"object"_s,
                                JsonReader::typeName(element.type()));
        try {
            records.append(read(element.toObject()));
        } catch (const JsonTypeError& error) {
            throw error.nested(context + u'[' + QString::number(index) + u"]."_s);
        }
        ++index;
    }
    return records;
}

inline Campaign campaign(const QJsonObject& json)
{
    static const JsonReader::Table<Campaign> table{{
        {"id"_L1, &Campaign::id},
        {"name"_L1, &Campaign::name},
        {"user_count"_L1, &Campaign::userCount},
        {"created_at"_L1, &Campaign::createdAt},
        {"updated_at"_L1, &Campaign::updatedAt},
    }};
    Campaign record;
    table.read(json, record);
    if (auto clients = JsonReader::optionalArray(json, "clients"_L1))
        record.clients = list<Client>(*clients, &client, u"clients"_s);
    return record;
}

} // namespace reference
