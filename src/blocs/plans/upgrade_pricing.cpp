/*
 * Computes what a paid plan costs over each offered duration, with a larger discount for longer
 * durations.
 */
#include "blocs/plans/upgrade_pricing.h"

#include "blocs/plans/plan_catalog.h"

QList<UpgradeDuration> UpgradePricing::durations()
{
    return {{QStringLiteral("1 Month"), 1, 0},
            {QStringLiteral("3 Months"), 3, 5},
            {QStringLiteral("6 Months"), 6, 10},
            {QStringLiteral("1 Year"), 12, 15}};
}

std::optional<double> UpgradePricing::monthlyPrice(const QString& planKey)
{
    if (planKey == PlanCatalog::kPremium)
        return 5.0;
    if (planKey == PlanCatalog::kPremiumPlus)
        return 10.0;
    return std::nullopt;
}

UpgradePrice UpgradePricing::price(const QString& planKey, const UpgradeDuration& duration)
{
    UpgradePrice price;
    // E.g. premium for 3 months gives total 5 × 3 = 15, discount 15 × 5 / 100 = 0.75 and final
    // 14.25, which money() shows as "$14.25". Any other key gives 0 for all three.
    price.total = monthlyPrice(planKey).value_or(0.0) * duration.months;
    price.discount = price.total * duration.discountPercent / 100.0;
    price.final = price.total - price.discount;
    return price;
}

QString UpgradePricing::money(double amount)
{
    return QStringLiteral("$") + QString::number(amount, 'f', 2);
}
