#pragma once

#include "core/ordered_id_set.h"
#include "models/client.h"

#include <QList>
#include <QString>

// What AddCampaignDialog decides: the loaded clients, the search, the chosen ids in the order they were
// chosen, and the "Select All" flag.
class AddCampaignSelection
{
public:
    void setClients(QList<Client> clients) { m_clients = std::move(clients); }
    const QList<Client>& clients() const { return m_clients; }

    void setSearchText(const QString& text) { m_search = text; }
    const QString& searchText() const { return m_search; }
    // All clients for an empty search; else those whose name contains it (any case) or whose mobile contains
    // it as typed. Loaded order.
    QList<Client> filteredClients() const;

    // Checking adds the id; unchecking removes it and clears the "Select All" flag.
    void setClientChecked(qint64 id, bool checked);
    // Checking sets the flag and adds every loaded client (also those the search hides); unchecking clears
    // the flag and empties the selection.
    void setSelectAll(bool checked);
    bool isSelectAll() const { return m_selectAll; }

    bool isSelected(qint64 id) const { return m_selected.contains(id); } // constant time
    const QList<qint64>& selectedIds() const { return m_selected.ids(); }

private:
    QList<Client> m_clients;
    QString m_search;
    OrderedIdSet m_selected;
    bool m_selectAll = false;
};
