#pragma once

#include "core/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectView;

// The signed-in user and, for a super admin, each customer of the service.
struct User
{
    qint64 id = 0;
    QString name;
    QString email;
    QString userType = QStringLiteral("user"); // "super_admin" marks the service's administrator
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> website;
    bool isPremium = false;
    QString planType = QStringLiteral("free");
    bool isVerified = false; // an administrator has approved the account
    bool isSuspended = false;
    std::optional<DateTime> premiumExpiresAt;
    std::optional<QString> image; // stored name of the profile photo
    DateTime createdAt;
    DateTime updatedAt;
    qint64 devicesCount = 0;
    std::optional<QString> awsTenantName;
    std::optional<QString> awsConfigurationSet;

    bool isSuperAdmin() const { return userType == QLatin1StringView("super_admin"); }

    // Throws JsonTypeError.
    static User fromJson(JsonObjectView& json);
    static User fromJson(const QJsonObject& json);
    static QList<User> listFromJson(const QJsonArray& array);
    QJsonObject toJson() const;

    bool operator==(const User&) const = default;
};

size_t qHash(const User& user, size_t seed = 0) noexcept;
