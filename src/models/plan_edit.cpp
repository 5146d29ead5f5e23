/*
 * Builds the plan editor's request from the six edited values, once as an ordered body and once as
 * a QJsonObject with its keys sorted.
 */
#include "models/plan_edit.h"

JsonBody PlanEdit::toJsonBody() const
{
    return JsonBody::object({
        {QStringLiteral("price"), price},
        {QStringLiteral("sms_limit"), smsLimit},
        {QStringLiteral("email_limit"), emailLimit},
        {QStringLiteral("campaign_limit"), campaignLimit},
        {QStringLiteral("device_limit"), deviceLimit},
        {QStringLiteral("short_url_limit"), shortUrlLimit},
    });
}

// Carries the same keys and values as toJsonBody; a field added to one must be added to the other,
// or the two forms differ.
QJsonObject PlanEdit::toJson() const
{
    return QJsonObject{
        {QStringLiteral("price"), price},
        {QStringLiteral("sms_limit"), smsLimit},
        {QStringLiteral("email_limit"), emailLimit},
        {QStringLiteral("campaign_limit"), campaignLimit},
        {QStringLiteral("device_limit"), deviceLimit},
        {QStringLiteral("short_url_limit"), shortUrlLimit},
    };
}
