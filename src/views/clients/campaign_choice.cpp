/*
 * Keeps the widget-free state of the campaign step. filteredCampaigns filters by name without
 * regard to case. setChecked and setSelectAll keep the ordered id set and the Select All flag in
 * line: any uncheck clears the flag.
 */
#include "views/clients/campaign_choice.h"

QList<Campaign> CampaignChoice::filteredCampaigns() const
{
    // An empty search returns the whole loaded list as it is.
    if (m_search.isEmpty())
        return m_campaigns;
    const QString needle = m_search.toLower();
    QList<Campaign> filtered;
    for (const Campaign& campaign : m_campaigns) {
        if (campaign.name.toLower().contains(needle))
            filtered.append(campaign);
    }
    return filtered;
}

void CampaignChoice::setChecked(qint64 id, bool checked)
{
    if (checked) {
        m_selected.insert(id);
        return;
    }
    m_selected.remove(id);
    m_selectAll = false;
}

void CampaignChoice::setSelectAll(bool checked)
{
    m_selectAll = checked;
    if (!checked) {
        m_selected.clear();
        return;
    }
    // Every loaded campaign is added, including those the search currently hides.
    for (const Campaign& campaign : m_campaigns)
        m_selected.insert(campaign.id);
}
