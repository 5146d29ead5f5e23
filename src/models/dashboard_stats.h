/*
 * Declares the eighteen optional usage counters with their JSON conversion, value equality and
 * hash.
 */
#pragma once

#include <QJsonObject>

#include <optional>

// A forward declaration is enough here, because fromJson only takes a reference.
class JsonObjectView;

// Usage counters of the business and of the whole service; each is absent when not sent.
struct DashboardStats
{
    std::optional<qint64> totalClients;
    std::optional<qint64> totalCampaigns;
    std::optional<qint64> totalCustomers;
    std::optional<qint64> pendingCustomers;
    std::optional<qint64> totalDevices;
    std::optional<qint64> totalTemplates;
    std::optional<qint64> totalMessages;
    std::optional<qint64> messagesToday;
    std::optional<qint64> totalEmails;
    std::optional<qint64> emailsToday;
    std::optional<qint64> myDevices;
    std::optional<qint64> myTemplates;
    std::optional<qint64> myCampaigns;
    std::optional<qint64> myTotalMessages;
    std::optional<qint64> myMessagesToday;
    std::optional<qint64> allDevices;
    std::optional<qint64> allMessages;
    std::optional<qint64> allMessagesToday;

    // Throws JsonTypeError.
    static DashboardStats fromJson(JsonObjectView& json);
    static DashboardStats fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // std::optional compares the engaged state first, so an absent counter and a counter of zero
    // make two stats unequal.
    bool operator==(const DashboardStats&) const = default;
};

size_t qHash(const DashboardStats& stats, size_t seed = 0) noexcept;
