#include "views/campaigns/add_campaign_selection.h"

QList<Client> AddCampaignSelection::filteredClients() const
{
    if (m_search.isEmpty())
        return m_clients;
    const QString lower = m_search.toLower();
    QList<Client> out;
    for (const Client& client : m_clients)
        if (client.name.toLower().contains(lower) || client.mobile.contains(m_search))
            out.append(client);
    return out;
}

void AddCampaignSelection::setClientChecked(qint64 id, bool checked)
{
    if (checked) {
        if (!m_selected.contains(id))
            m_selected.append(id);
        return;
    }
    m_selected.removeAll(id);
    m_selectAll = false;
}

void AddCampaignSelection::setSelectAll(bool checked)
{
    m_selectAll = checked;
    if (!checked) {
        m_selected.clear();
        return;
    }
    for (const Client& client : m_clients)
        if (!m_selected.contains(client.id))
            m_selected.append(client.id);
}
