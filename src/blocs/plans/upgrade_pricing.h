#pragma once

#include <QList>
#include <QString>

#include <optional>

// A subscription length offered in the upgrade dialog.
struct UpgradeDuration
{
    QString label; // "3 Months"
    int months = 1;
    int discountPercent = 0;
    bool operator==(const UpgradeDuration&) const = default;
};

// What a duration costs: the full price, the discount taken off it, and what is paid.
struct UpgradePrice
{
    double total = 0;
    double discount = 0;
    double final = 0;
    bool operator==(const UpgradePrice&) const = default;
};

// Prices of the paid plans for each duration.
class UpgradePricing
{
public:
    // 1 Month, 3 Months (5 %), 6 Months (10 %), 1 Year (15 %).
    static QList<UpgradeDuration> durations();
    // Dollars per month of "premium" (5) and "premium_plus" (10); none for the other plans.
    static std::optional<double> monthlyPrice(const QString& planKey);
    // total = monthly price × months, discount = total × percent / 100, final = total − discount. A plan
    // without a monthly price costs nothing.
    static UpgradePrice price(const QString& planKey, const UpgradeDuration& duration);
    // "$" and the amount with exactly two decimals: "$14.25".
    static QString money(double amount);
};
