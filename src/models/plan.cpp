/*
 * Reads a plan from either JSON form, parsing "price" by hand beside the table's fields, and
 * formats a plan's type, price and daily limits as display text.
 */
#include "models/plan.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "core/json_type_error.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
// Built once, on the first call, and shared by every later parse; each entry ties a JSON key to
// the Plan field it fills.
const JsonReader::Table<Plan>& table()
{
    static const JsonReader::Table<Plan> fields{{
        {"id"_L1, &Plan::id},
        {"plan_type"_L1, &Plan::planType},
        {"sms_limit"_L1, &Plan::smsLimit},
        {"email_limit"_L1, &Plan::emailLimit},
        {"campaign_limit"_L1, &Plan::campaignLimit},
        {"device_limit"_L1, &Plan::deviceLimit},
        {"short_url_limit"_L1, &Plan::shortUrlLimit},
    }};
    return fields;
}
} // namespace

Plan Plan::fromJson(JsonObjectView& json)
{
    Plan plan;
    // "price": any number, judged after the table's keys.
    bool hasPrice = false;
    // Claims only the key "price" and returns false for any other, so that key is not taken as
    // handled; hasPrice records that "price" was seen at all.
    const auto price = [&plan, &hasPrice](std::string_view key, JsonValueReader::Value& value) {
        if (key != "price")
            return false;
        hasPrice = true;
        const auto type = JsonValueReader::typeOf(value);
        // Whole numbers and fractions both pass; a string such as "5", or a null, throws with the
        // name of the type found.
        if (type != simdjson::ondemand::json_type::number) {
            JsonValueReader::skip(value); // still checked, as every value is
            throw JsonTypeError(u"price"_s, u"number"_s, JsonValueReader::typeName(type));
        }
        plan.price = JsonValueReader::number(value);
        return true;
    };
    JsonFields::read(table(), json.object(), plan, price);
    // Checked only once the whole object has been read, since "price" can come anywhere in it.
    if (!hasPrice)
        throw JsonTypeError(u"price"_s, u"number"_s, u"missing"_s);
    return plan;
}

Plan Plan::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<Plan>(json);
}

QList<Plan> Plan::listFromJson(const QJsonArray& array)
{
    return JsonRecords::listFromArray<Plan>(array, QStringLiteral("plans"));
}

QString Plan::title(const QString& planType)
{
    // An empty type gives one empty part and so an empty title; "a__b" keeps its empty middle part
    // and gives "A  B".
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
    // Only -1 reads as unlimited; any other value, even another negative, gets "/day", so -2 gives
    // "-2/day".
    if (limit == kUnlimited)
        return QStringLiteral("Unlimited");
    return QString::number(limit) + QStringLiteral("/day");
}
