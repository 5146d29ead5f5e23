#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class JsonObjectView;

// A subscription plan of the service with its price and usage limits; -1 marks an unlimited SMS or e-mail
// allowance.
struct Plan
{
    qint64 id = 0;
    QString planType;      // "free", "premium", "premium_plus", "custom"
    double price = 0;      // dollars per month
    qint64 smsLimit = 0;   // per day
    qint64 emailLimit = 0; // per day
    qint64 campaignLimit = 0;
    qint64 deviceLimit = 0;
    qint64 shortUrlLimit = 0;

    static constexpr qint64 kUnlimited = -1;

    // Throws JsonTypeError.
    static Plan fromJson(JsonObjectView& json);
    static Plan fromJson(const QJsonObject& json);
    static QList<Plan> listFromJson(const QJsonArray& array);

    // The plan type split at "_", each part capitalised: "premium_plus" gives "Premium Plus".
    static QString title(const QString& planType);
    QString title() const { return title(planType); }
    // The price as received: 5 gives "5", 7.5 gives "7.5".
    static QString priceText(double price);
    // A daily allowance: "Unlimited" for -1, else the number and "/day".
    static QString dailyLimitText(qint64 limit);

    bool operator==(const Plan&) const = default;
};
