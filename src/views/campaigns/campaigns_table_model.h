#pragma once

#include "models/campaign.h"

#include <QAbstractTableModel>

// The campaigns as table rows: "Name", "Users" ("N users") and "Actions" (painted by the delegate; its
// text for assistive technology lists the actions).
class CampaignsTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn,
        UsersColumn,
        ActionsColumn,
        ColumnCount
    };

    explicit CampaignsTableModel(QObject* parent = nullptr);

    void setCampaigns(QList<Campaign> campaigns);
    // Shows the given rows of campaigns, in that order (both shared, not copied).
    void setRows(QList<Campaign> campaigns, QList<int> rows);
    const QList<Campaign>& campaigns() const { return m_campaigns; }
    const Campaign& campaignAt(int row) const
    {
        return m_allRows ? m_campaigns.at(row) : m_campaigns.at(m_rows.at(row));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Campaign> m_campaigns;
    QList<int> m_rows; // indexes into m_campaigns, unless every campaign is shown in order
    bool m_allRows = true;
};
