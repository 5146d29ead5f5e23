#pragma once

#include "models/client.h"

#include <QList>
#include <QString>
#include <QStringList>

// A gateway device offered for a campaign SMS.
struct CampaignSmsDevice
{
    qint64 id = 0;
    QString name;

    bool operator==(const CampaignSmsDevice&) const = default;
};

// What the campaign SMS form shows: the active devices, the members' numbers and the flags.
struct CampaignSmsState
{
    bool loading = true;
    bool sending = false;
    QList<CampaignSmsDevice> devices; // active ones, in the service's order
    QStringList recipients;           // the members' non-empty numbers, repeats kept
    QList<Client> members;            // the client record behind each of those numbers, in their order
    QString loadError;                // the failed load's error text, empty otherwise

    bool operator==(const CampaignSmsState&) const = default;
};
