/*
 * Presents a list of campaigns to Qt views as a flat three-column table, either every campaign in
 * list order or a chosen list of indexes in a given order. setCampaigns and setRows each replace
 * the whole content inside one model reset, and campaignAt turns a view row into a campaign
 * through m_rows whenever m_allRows is false. data answers only the display, accessible text and
 * tooltip roles.
 */
#include "views/campaigns/campaigns_table_model.h"

#include "views/campaigns/campaign_action.h"
#include "widgets/plain_tool_tip.h"

#include <QStringList>

CampaignsTableModel::CampaignsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CampaignsTableModel::setCampaigns(QList<Campaign> campaigns)
{
    // The row count and the row-to-campaign mapping change together, so attached views must drop
    // every index and query again rather than take row inserts or removals.
    beginResetModel();
    m_campaigns = std::move(campaigns);
    m_rows.clear();
    m_allRows = true;
    endResetModel();
}

void CampaignsTableModel::setRows(QList<Campaign> campaigns, QList<int> rows)
{
    beginResetModel();
    m_campaigns = std::move(campaigns);
    m_rows = std::move(rows);
    m_allRows = false;
    endResetModel();
}

int CampaignsTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // With m_allRows false the count is the number of indexes: 5 campaigns with rows {3, 0} give 2
    // rows, and row 0 shows campaign 3.
    return int(m_allRows ? m_campaigns.size() : m_rows.size());
}

int CampaignsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CampaignsTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    const Campaign& campaign = campaignAt(index.row());
    switch (index.column()) {
    case NameColumn:
        return role == Qt::ToolTipRole ? plainToolTip(campaign.name) : campaign.name;
    case UsersColumn:
        // The Users cell has no tooltip; a userCount of 12 displays "12 users".
        return role == Qt::ToolTipRole
                   ? QVariant()
                   : QVariant(QString::number(campaign.userCount) + QStringLiteral(" users"));
    case ActionsColumn: {
        // The Actions cell has no display text; only assistive technology gets the labels of all
        // actions joined by ", ".
        if (role != Qt::AccessibleTextRole)
            return {};
        QStringList labels;
        for (CampaignAction action : allCampaignActions())
            labels.append(campaignActionLabel(action));
        return labels.join(QStringLiteral(", "));
    }
    }
    return {};
}

QVariant CampaignsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers have labels; vertical headers and other roles get an empty value.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    switch (section) {
    case NameColumn:
        return QStringLiteral("Name");
    case UsersColumn:
        return QStringLiteral("Users");
    case ActionsColumn:
        return QStringLiteral("Actions");
    }
    return {};
}

Qt::ItemFlags CampaignsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is enabled and selectable, and none is editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
