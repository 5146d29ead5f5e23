/*
 * Keeps the edit dialog's client selection: a set of selected ids seeded from the campaign's
 * members, the full client list, and a filtered view of it produced by a case-insensitive name
 * search. The selection does not depend on the filter.
 */
#include "views/campaigns/edit_campaign_selection.h"

EditCampaignSelection::EditCampaignSelection(const Campaign& campaign)
{
    // A campaign without a clients list starts with nothing selected.
    for (const Client& member : campaign.clients.value_or(QList<Client>{}))
        m_selected.insert(member.id);
}

void EditCampaignSelection::setClients(QList<Client> clients)
{
    m_clients = std::move(clients);
    // Reapplies the last search to the new clients.
    filterClients(m_search);
}

void EditCampaignSelection::filterClients(const QString& text)
{
    m_search = text;
    if (text.isEmpty()) {
        m_filtered = m_clients;
        return;
    }
    // A lower-cased substring match, so "ann" matches "Joanna".
    const QString lower = text.toLower();
    m_filtered.clear();
    for (const Client& client : m_clients)
        if (client.name.toLower().contains(lower))
            m_filtered.append(client);
}

void EditCampaignSelection::setClientChecked(qint64 id, bool checked)
{
    if (checked)
        m_selected.insert(id);
    else
        m_selected.remove(id);
}

void EditCampaignSelection::selectAll()
{
    // Selects every loaded client, not only the filtered ones, and drops selected ids that are not
    // among the loaded clients.
    m_selected.clear();
    m_selected.reserve(m_clients.size());
    for (const Client& client : m_clients)
        m_selected.insert(client.id);
}

void EditCampaignSelection::clearAll()
{
    m_selected.clear();
}
