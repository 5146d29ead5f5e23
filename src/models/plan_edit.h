#pragma once

#include "core/json_body.h"

#include <QJsonObject>

// The new price and limits of a plan, as the plan editor sends them. The plan's id and type are not part
// of it.
struct PlanEdit
{
    double price = 0;
    qint64 smsLimit = 0;
    qint64 emailLimit = 0;
    qint64 campaignLimit = 0;
    qint64 deviceLimit = 0;
    qint64 shortUrlLimit = 0;

    // The request body, its keys in this order: "price", "sms_limit", "email_limit", "campaign_limit",
    // "device_limit", "short_url_limit".
    JsonBody toJsonBody() const;
    // The same values as an object (the keys sorted).
    QJsonObject toJson() const;

    bool operator==(const PlanEdit&) const = default;
};
