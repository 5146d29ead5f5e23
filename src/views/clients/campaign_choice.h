#pragma once

#include "core/ordered_id_set.h"
#include "models/campaign.h"

#include <QList>
#include <QString>

// The campaign step of the add-client dialog, without widgets: the loaded campaigns, the search text,
// the selected ids in the order they were selected, and the "Select All" flag.
//  - checking an entry adds its id; unchecking removes it and clears the flag;
//  - checking "Select All" sets the flag and adds every loaded campaign, hidden by the search or not;
//    unchecking it clears the flag and the whole selection;
//  - checking every entry by hand does not set the flag.
class CampaignChoice
{
public:
    void setCampaigns(QList<Campaign> campaigns) { m_campaigns = std::move(campaigns); }
    const QList<Campaign>& campaigns() const { return m_campaigns; }

    void setSearchText(const QString& text) { m_search = text; }
    const QString& searchText() const { return m_search; }
    // The loaded campaigns whose name contains the search text, case-insensitively, in the loaded order.
    QList<Campaign> filteredCampaigns() const;

    bool isSelected(qint64 id) const { return m_selected.contains(id); }
    void setChecked(qint64 id, bool checked);
    bool selectAll() const { return m_selectAll; }
    void setSelectAll(bool checked);
    // The selected ids in the order they were selected.
    const QList<qint64>& selectedIds() const { return m_selected.ids(); }

private:
    QList<Campaign> m_campaigns;
    QString m_search;
    OrderedIdSet m_selected;
    bool m_selectAll = false;
};
