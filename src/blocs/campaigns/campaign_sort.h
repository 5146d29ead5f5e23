#pragma once

#include <Qt>

// The campaigns table's orders; ServiceOrder is the order the service returned.
enum class CampaignSortKey
{
    ServiceOrder,
    Name,
    Members,
    Created
};

// How the campaigns table is sorted; campaigns that compare equal keep the service's order both ways.
struct CampaignSort
{
    CampaignSortKey key = CampaignSortKey::ServiceOrder;
    Qt::SortOrder order = Qt::AscendingOrder;

    bool operator==(const CampaignSort&) const = default;
};
