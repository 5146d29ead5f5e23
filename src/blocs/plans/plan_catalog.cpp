/*
 * Returns the fixed names, prices and feature rows of the four plans. Any key other than premium,
 * premium_plus or custom gets the free plan's values.
 */
#include "blocs/plans/plan_catalog.h"

// The returned order is the order of the cards on the account page.
QStringList PlanCatalog::planKeys()
{
    return {kFree, kPremium, kPremiumPlus, kCustom};
}

// E.g. "premium" gives Premium at "$5", while an empty or unknown key falls through to Free at
// "$0".
PlanInfo PlanCatalog::getPlanInfo(const QString& key)
{
    if (key == kPremium)
        return {QStringLiteral("Premium"), QStringLiteral("$5")};
    if (key == kPremiumPlus)
        return {QStringLiteral("Premium Plus"), QStringLiteral("$10")};
    if (key == kCustom)
        return {QStringLiteral("Custom"), QStringLiteral("Custom")};
    return {QStringLiteral("Free"), QStringLiteral("$0")};
}

// The four plans share the row labels. Custom has six rows, giving a price per e-mail and adding a
// dedicated IP; the others have five rows with a daily e-mail count.
QList<PlanFeature> PlanCatalog::getPlanFeatures(const QString& key)
{
    const QString sms = QStringLiteral("SMS per day");
    const QString campaigns = QStringLiteral("Campaigns");
    const QString shortUrls = QStringLiteral("Short URLs");
    const QString devices = QStringLiteral("Devices");
    const QString unlimited = QStringLiteral("Unlimited");
    if (key == kPremium)
        return {{sms, unlimited},
                {QStringLiteral("Emails per day"), QStringLiteral("100")},
                {campaigns, QStringLiteral("10")},
                {shortUrls, QStringLiteral("10")},
                {devices, QStringLiteral("5")}};
    if (key == kPremiumPlus)
        return {{sms, unlimited},
                {QStringLiteral("Emails per day"), QStringLiteral("500")},
                {campaigns, unlimited},
                {shortUrls, QStringLiteral("50")},
                {devices, unlimited}};
    if (key == kCustom)
        return {{sms, unlimited},       {QStringLiteral("Emails"), QStringLiteral("$0.0001/email")},
                {campaigns, unlimited}, {shortUrls, unlimited},
                {devices, unlimited},   {QStringLiteral("Dedicated IP"), QStringLiteral("Included")}};
    // These are the free plan's rows, also returned for any unknown key.
    return {{sms, QStringLiteral("50")},
            {QStringLiteral("Emails per day"), QStringLiteral("50")},
            {campaigns, QStringLiteral("3")},
            {shortUrls, QStringLiteral("3")},
            {devices, QStringLiteral("1")}};
}
