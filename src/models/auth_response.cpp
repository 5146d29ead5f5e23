#include "models/auth_response.h"

#include "core/json_reader.h"

#include <QHash>

using namespace Qt::StringLiterals;

AuthResponse AuthResponse::fromJson(const QJsonObject& json)
{
    AuthResponse response;
    response.token = JsonReader::requiredString(json, "token"_L1);
    try {
        response.user = User::fromJson(JsonReader::requiredObject(json, "user"_L1));
    } catch (const JsonTypeError& error) {
        if (error.key() == "user"_L1)
            throw;
        throw error.nested(u"user."_s);
    }
    return response;
}

QJsonObject AuthResponse::toJson() const
{
    return QJsonObject{{"token"_L1, token}, {"user"_L1, user.toJson()}};
}

size_t qHash(const AuthResponse& response, size_t seed) noexcept
{
    return qHashMulti(seed, response.token, response.user);
}
