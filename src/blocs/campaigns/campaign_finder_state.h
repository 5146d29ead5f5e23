#pragma once

#include "blocs/campaigns/campaign_sort.h"
#include "models/campaign.h"

#include <QList>
#include <QString>

// What the campaigns table shows of the loaded list: `rows` index into `campaigns` (shared, not copied).
struct CampaignFinderState
{
    QString search;
    CampaignSort sort;
    QList<Campaign> campaigns;
    QList<int> rows;

    bool operator==(const CampaignFinderState&) const = default;
};
