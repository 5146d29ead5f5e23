/*
 * Tests whether a client filter narrows anything, and converts it to and from JSON. fromJson reads
 * back the keys that toJson writes.
 */
#include "models/client_filter.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

bool ClientFilter::isEmpty() const
{
    // Only the search text is trimmed: a search of "  " counts as empty, but a city of " " still
    // narrows the list.
    return search.trimmed().isEmpty() && !hasCampaignFilter() && !hasEmail && city.isEmpty() &&
           !birthdayThisMonth;
}

QJsonObject ClientFilter::toJson() const
{
    QJsonObject json;
    json.insert("search"_L1, search);
    json.insert("campaigns"_L1, QJsonArray::fromStringList(campaigns));
    json.insert("no_campaign"_L1, noCampaign);
    json.insert("has_email"_L1, hasEmail);
    json.insert("city"_L1, city);
    json.insert("birthday_this_month"_L1, birthdayThisMonth);
    return json;
}

ClientFilter ClientFilter::fromJson(const QJsonObject& json)
{
    ClientFilter filter;
    filter.search = json.value("search"_L1).toString();
    // Non-string entries in "campaigns" are dropped, so ["A", 3] gives just "A".
    for (const QJsonValue& name : json.value("campaigns"_L1).toArray())
        if (name.isString())
            filter.campaigns.append(name.toString());
    filter.noCampaign = json.value("no_campaign"_L1).toBool();
    filter.hasEmail = json.value("has_email"_L1).toBool();
    filter.city = json.value("city"_L1).toString();
    filter.birthdayThisMonth = json.value("birthday_this_month"_L1).toBool();
    return filter;
}
