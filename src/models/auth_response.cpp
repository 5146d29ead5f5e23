/*
 * Converts the sign-in reply between JSON and AuthResponse. The streaming fromJson walks the
 * object once with an empty field table, so its callback handles both keys itself. For each key it
 * records whether the key was seen and any type error. Only after the walk are these outcomes
 * turned into a throw. The QJsonObject overload goes through JsonRecords::fromObject, and qHash
 * mixes both members.
 */
#include "models/auth_response.h"

#include "core/json_fields.h"
#include "core/json_records.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// Both keys are read by hand: "user" is an object.
const JsonReader::Table<AuthResponse>& noFields()
{
    // An empty table: "token" and "user" are both taken by the callback that fromJson passes to
    // JsonFields::read.
    static const JsonReader::Table<AuthResponse> fields{QList<JsonReader::Field<AuthResponse>>{}};
    return fields;
}
} // namespace

AuthResponse AuthResponse::fromJson(JsonObjectView& json)
{
    // Each key keeps its last occurrence's outcome; "token" is judged before "user".
    AuthResponse response;
    bool hasToken = false;
    bool hasUser = false;
    std::optional<JsonTypeError> tokenError;
    std::optional<JsonTypeError> userError;
    // Returning true claims the key; any key other than "token" and "user" returns false and is
    // left to JsonFields::read.
    const auto members = [&](std::string_view key, JsonValueReader::Value& value) {
        if (key == "token") {
            hasToken = true;
            tokenError.reset();
            try {
                JsonValueReader::assign(response.token, value, "token"_L1, JsonReader::Presence::Required);
            } catch (const JsonTypeError& error) {
                tokenError = error;
            }
            return true;
        }
        if (key != "user")
            return false;
        hasUser = true;
        userError.reset();
        const auto type = JsonValueReader::typeOf(value);
        if (type != simdjson::ondemand::json_type::object) {
            // A non-object "user" is skipped so the walk can go on to the later keys, and its
            // error waits until the walk ends.
            JsonValueReader::skip(value);
            userError = JsonTypeError(u"user"_s, u"object"_s, JsonValueReader::typeName(type));
            return true;
        }
        simdjson::ondemand::object object;
        requireParsed(value.get_object().get(object));
        JsonObjectView user(object);
        try {
            response.user = User::fromJson(user);
        } catch (const JsonTypeError& error) {
            // An error that already names "user" is kept as it is; any other error is passed
            // through nested with the "user." text.
            userError = error.key() == "user"_L1 ? error : error.nested(u"user."_s);
        }
        return true;
    };
    JsonFields::read(noFields(), json.object(), response, members);
    // Because errors are thrown after the walk, key order does not matter: with a bad token and a
    // bad user, the token error is thrown even when "user" comes first.
    if (tokenError)
        throw *tokenError;
    if (!hasToken)
        throw JsonTypeError(u"token"_s, u"text"_s, u"missing"_s);
    if (userError)
        throw *userError;
    if (!hasUser)
        throw JsonTypeError(u"user"_s, u"object"_s, u"missing"_s);
    return response;
}

AuthResponse AuthResponse::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<AuthResponse>(json);
}

QJsonObject AuthResponse::toJson() const
{
    return QJsonObject{{"token"_L1, token}, {"user"_L1, user.toJson()}};
}

size_t qHash(const AuthResponse& response, size_t seed) noexcept
{
    return qHashMulti(seed, response.token, response.user);
}
