#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// What narrows the clients list: the search text and the filters beside it. All given parts must hold.
// Saved as a segment's rule, so it names campaigns and cities rather than holding client ids.
struct ClientFilter
{
    QString search;          // matched against name, mobile, e-mail and city
    QStringList campaigns;   // "In campaign": a member of any of these (by name)
    bool noCampaign = false; // "In campaign": also (or only) the clients in no campaign
    bool hasEmail = false;
    QString city; // empty: any city
    bool birthdayThisMonth = false;

    // True when nothing narrows the list.
    bool isEmpty() const;
    // True when the "In campaign" filter is set.
    bool hasCampaignFilter() const { return noCampaign || !campaigns.isEmpty(); }

    QJsonObject toJson() const;
    // Lenient: a missing or mistyped member reads as not set.
    static ClientFilter fromJson(const QJsonObject& json);

    bool operator==(const ClientFilter&) const = default;
};
