#pragma once

#include "core/ordered_id_set.h"
#include "models/campaign.h"
#include "models/client.h"

#include <QList>
#include <QString>

// What EditCampaignDialog decides: the campaign's members as the starting selection, the loaded clients
// and the search over their names.
class EditCampaignSelection
{
public:
    // Starts with the id of every member of the campaign (none when it has no "clients").
    explicit EditCampaignSelection(const Campaign& campaign);

    // The loaded clients; the filter applies to them at once.
    void setClients(QList<Client> clients);
    const QList<Client>& clients() const { return m_clients; }

    // All clients for an empty text; else those whose name contains it, any case (the mobile is not
    // searched).
    void filterClients(const QString& text);
    const QList<Client>& filteredClients() const { return m_filtered; }

    void setClientChecked(qint64 id, bool checked);
    // Replaces the selection with every loaded client.
    void selectAll();
    void clearAll();

    bool isSelected(qint64 id) const { return m_selected.contains(id); } // constant time
    // Members first, in their order, then ids as they were checked.
    const QList<qint64>& selectedIds() const { return m_selected.ids(); }

private:
    QList<Client> m_clients;
    QList<Client> m_filtered;
    QString m_search;
    OrderedIdSet m_selected;
};
