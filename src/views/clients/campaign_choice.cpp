#include "views/clients/campaign_choice.h"

QList<Campaign> CampaignChoice::filteredCampaigns() const
{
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

void CampaignChoice::add(qint64 id)
{
    if (m_selectedSet.contains(id))
        return;
    m_selectedSet.insert(id);
    m_selected.append(id);
}

void CampaignChoice::setChecked(qint64 id, bool checked)
{
    if (checked) {
        add(id);
        return;
    }
    if (m_selectedSet.remove(id))
        m_selected.removeOne(id);
    m_selectAll = false;
}

void CampaignChoice::setSelectAll(bool checked)
{
    m_selectAll = checked;
    if (checked) {
        for (const Campaign& campaign : m_campaigns)
            add(campaign.id);
    } else {
        m_selected.clear();
        m_selectedSet.clear();
    }
}
