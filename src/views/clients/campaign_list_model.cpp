/*
 * Exposes the campaigns that a CampaignChoice lets through its filter as a flat list of checkable
 * rows. refresh copies the filtered list into m_rows, while check marks are always read from and
 * written to the choice by campaign id. setData is the only path here that changes a check, and it
 * announces that edit through selectionEdited.
 */
#include "views/clients/campaign_list_model.h"

#include "views/clients/campaign_choice.h"

CampaignListModel::CampaignListModel(CampaignChoice& choice, QObject* parent)
    : QAbstractListModel(parent), m_choice(choice)
{
}

void CampaignListModel::refresh()
{
    beginResetModel();
    // m_rows is a snapshot of the filtered list, so it goes stale until refresh runs again. The
    // reset brackets tell attached views to drop all old rows.
    m_rows = m_choice.filteredCampaigns();
    endResetModel();
}

void CampaignListModel::refreshChecks()
{
    // The guard is needed because an empty list would make index(-1) as the last row.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1),
                         {Qt::CheckStateRole, Qt::AccessibleDescriptionRole});
}

int CampaignListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CampaignListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Campaign& campaign = m_rows.at(index.row());
    const QString users = QString::number(campaign.userCount) + QStringLiteral(" users");
    switch (role) {
    case Qt::DisplayRole:
        return campaign.name;
    case UsersRole:
        return users;
    case IdRole:
        return campaign.id;
    case Qt::AccessibleTextRole:
        return campaign.name + QStringLiteral(", ") + users;
    case Qt::CheckStateRole:
        // Checks are looked up by id in the choice, so they survive refiltering and row
        // reordering.
        return m_choice.isSelected(campaign.id) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool CampaignListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    m_choice.setChecked(m_rows.at(index.row()).id, value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Emitted only here, so refreshChecks after a Select All never raises selectionEdited.
    emit selectionEdited();
    return true;
}

Qt::ItemFlags CampaignListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}
