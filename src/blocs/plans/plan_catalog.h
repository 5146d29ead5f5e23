#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A plan's name and its price as the account page writes it.
struct PlanInfo
{
    QString name;
    QString priceText; // "$5", or "Custom"
    bool operator==(const PlanInfo&) const = default;
};

// One row of a plan's feature list.
struct PlanFeature
{
    QString label; // "SMS per day"
    QString value; // "Unlimited"
    bool operator==(const PlanFeature&) const = default;
};

// The plans offered on the account page, fixed in the application (not read from the service: the limits
// an administrator edits are enforced by the service alone).
class PlanCatalog
{
public:
    static inline const QString kFree = QStringLiteral("free");
    static inline const QString kPremium = QStringLiteral("premium");
    static inline const QString kPremiumPlus = QStringLiteral("premium_plus");
    static inline const QString kCustom = QStringLiteral("custom");

    // free, premium, premium_plus, custom: the order of the cards.
    static QStringList planKeys();
    // Any unknown key is treated as "free".
    static PlanInfo getPlanInfo(const QString& key);
    static QList<PlanFeature> getPlanFeatures(const QString& key);
};
