#pragma once

#include "models/user.h"

#include <QJsonObject>
#include <QString>

class JsonObjectView;

// The result of sign-in and of sign-up completion.
struct AuthResponse
{
    QString token; // the bearer token
    User user;

    // Throws JsonTypeError.
    static AuthResponse fromJson(JsonObjectView& json);
    static AuthResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const AuthResponse&) const = default;
};

size_t qHash(const AuthResponse& response, size_t seed = 0) noexcept;
