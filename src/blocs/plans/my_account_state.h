#pragma once

#include "core/date_time.h"

#include <QString>

#include <optional>

// The signed-in business's plan as the account page shows it.
struct MyAccountState
{
    bool hasUser = false; // a user is stored in the session
    bool isPremium = false;
    QString planType = QStringLiteral("free");
    std::optional<DateTime> premiumExpiresAt;

    // The card of planKey is the user's current plan.
    bool isCurrent(const QString& planKey) const { return hasUser && planType == planKey; }
    // The current-plan banner is shown to premium users only.
    bool showsBanner() const { return hasUser && isPremium; }

    bool operator==(const MyAccountState&) const = default;
};
