#include "models/plan.h"

#include "core/json_reader.h"
#include "core/json_type_error.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

Plan Plan::fromJson(const QJsonObject& json)
{
    static const JsonReader::Table<Plan> table{{
        {"id"_L1, &Plan::id},
        {"plan_type"_L1, &Plan::planType},
        {"sms_limit"_L1, &Plan::smsLimit},
        {"email_limit"_L1, &Plan::emailLimit},
        {"campaign_limit"_L1, &Plan::campaignLimit},
        {"device_limit"_L1, &Plan::deviceLimit},
        {"short_url_limit"_L1, &Plan::shortUrlLimit},
    }};
    Plan plan;
    table.read(json, plan);
    const QJsonValue price = json.value("price"_L1);
    if (!price.isDouble())
        throw JsonTypeError(QStringLiteral("price"), QStringLiteral("number"),
                            JsonReader::typeName(price.type()));
    plan.price = price.toDouble();
    return plan;
}

QList<Plan> Plan::listFromJson(const QJsonArray& array)
{
    return JsonReader::readList<Plan>(array, QStringLiteral("plans"));
}

QString Plan::title(const QString& planType)
{
    QStringList parts = planType.split(QLatin1Char('_'));
    for (QString& part : parts) {
        if (!part.isEmpty())
            part[0] = part[0].toUpper();
    }
    return parts.join(QLatin1Char(' '));
}

QString Plan::priceText(double price)
{
    // The shortest text that reads back as the same number: whole prices without decimals.
    return QString::number(price, 'f', QLocale::FloatingPointShortest);
}

QString Plan::dailyLimitText(qint64 limit)
{
    if (limit == kUnlimited)
        return QStringLiteral("Unlimited");
    return QString::number(limit) + QStringLiteral("/day");
}
