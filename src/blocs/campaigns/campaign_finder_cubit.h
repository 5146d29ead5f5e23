#pragma once

#include "blocs/campaigns/campaign_finder_state.h"
#include "blocs/campaigns/campaigns_state.h"
#include "core/cubit.h"

#include <vector>

// Search (the name, case- and accent-insensitive) and sort (name in the locale's order, members, created)
// over the campaigns a state holder loaded (the CampaignsCubit); both stay when the list is loaded again.
class CampaignFinderCubit : public Cubit<CampaignFinderState>
{
    Q_OBJECT
public:
    explicit CampaignFinderCubit(const Cubit<CampaignsState>& campaigns, QObject* parent = nullptr);

    void setSearch(const QString& text);
    void setSort(CampaignSort sort);
    // That order ascending, or the other direction when it is already sorted so.
    void toggleSort(CampaignSortKey key);

    int shownCount() const { return int(state().rows.size()); }
    const Campaign& shownCampaign(int i) const { return state().campaigns.at(state().rows.at(i)); }

private:
    void load(const QList<Campaign>& campaigns);
    void apply(QString search, CampaignSort sort);

    QList<Campaign> m_campaigns;
    std::vector<QString> m_folded; // each name folded, for the search
    std::vector<int> m_nameRank;   // each name's place in the locale's order (equal names share it)
};
