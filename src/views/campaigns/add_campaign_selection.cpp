/*
 * Filters the loaded clients by the search text, and keeps the chosen ids and the "Select All"
 * flag in step with check actions.
 */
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
        m_selected.insert(id);
        return;
    }
    m_selected.remove(id);
    m_selectAll = false;
}

void AddCampaignSelection::setSelectAll(bool checked)
{
    m_selectAll = checked;
    if (!checked) {
        m_selected.clear();
        return;
    }
    // Reserving once avoids repeated growth while every loaded id is inserted.
    m_selected.reserve(m_clients.size());
    for (const Client& client : m_clients)
        m_selected.insert(client.id);
}
