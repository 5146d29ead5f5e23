#include "models/plan_edit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>

namespace {
// A number as JSON writes it.
QByteArray jsonNumber(const QJsonValue& value)
{
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2); // drop the brackets
}
} // namespace

QByteArray PlanEdit::toJsonBody() const
{
    const QList<QPair<const char*, QJsonValue>> members{
        {"price", price},
        {"sms_limit", smsLimit},
        {"email_limit", emailLimit},
        {"campaign_limit", campaignLimit},
        {"device_limit", deviceLimit},
        {"short_url_limit", shortUrlLimit},
    };
    QByteArray body("{");
    for (const auto& [key, value] : members) {
        if (body.size() > 1)
            body += ',';
        body += '"' + QByteArray(key) + "\":" + jsonNumber(value);
    }
    body += '}';
    return body;
}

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
