/*
 * Reads user accounts from either JSON form through one key table, writes them back to objects
 * with the same keys, and hashes a user from four of its members.
 */
#include "models/user.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
const JsonReader::Table<User>& table()
{
    using Presence = JsonReader::Presence;
    // Six entries are marked Presence::Optional: user_type, is_premium, plan_type, is_verified,
    // is_suspended and devices_count; the user starts default-constructed, so a missing one leaves
    // its member at its default.
    static const JsonReader::Table<User> fields{{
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
    return fields;
}
} // namespace

User User::fromJson(JsonObjectView& json)
{
    User user;
    JsonFields::read(table(), json.object(), user);
    return user;
}

User User::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<User>(json);
}

QList<User> User::listFromJson(const QJsonArray& array)
{
    return JsonRecords::listFromArray<User>(array);
}

// The members read with Presence::Optional are plain values written directly, so they always
// appear in the output; the std::optional members become null when absent.
QJsonObject User::toJson() const
{
    return QJsonObject{
        {"id"_L1, id},
        {"name"_L1, name},
        {"email"_L1, email},
        {"user_type"_L1, userType},
        {"phone"_L1, JsonWriter::value(phone)},
        {"address"_L1, JsonWriter::value(address)},
        {"website"_L1, JsonWriter::value(website)},
        {"is_premium"_L1, isPremium},
        {"plan_type"_L1, planType},
        {"is_verified"_L1, isVerified},
        {"is_suspended"_L1, isSuspended},
        {"premium_expires_at"_L1, JsonWriter::value(premiumExpiresAt)},
        {"image"_L1, JsonWriter::value(image)},
        {"created_at"_L1, JsonWriter::value(createdAt)},
        {"updated_at"_L1, JsonWriter::value(updatedAt)},
        {"devices_count"_L1, devicesCount},
        {"aws_tenant_name"_L1, JsonWriter::value(awsTenantName)},
        {"aws_configuration_set"_L1, JsonWriter::value(awsConfigurationSet)},
    };
}

// Only id, name, email and createdAt feed the hash, so users that differ just in other members,
// such as plan or image, hash alike.
size_t qHash(const User& user, size_t seed) noexcept
{
    return qHashMulti(seed, user.id, user.name, user.email, user.createdAt);
}
