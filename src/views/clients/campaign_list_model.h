#pragma once

#include "models/campaign.h"

#include <QAbstractListModel>

class CampaignChoice;

// The filtered campaigns of a CampaignChoice as checkable rows: the name, and "N users" under it.
class CampaignListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // "N users" (the campaign's "user_count" followed by " users").
    static constexpr int UsersRole = Qt::UserRole + 1;
    static constexpr int IdRole = Qt::UserRole + 2;

    explicit CampaignListModel(CampaignChoice& choice, QObject* parent = nullptr);

    // Re-reads the filtered list (after new campaigns or a new search text).
    void refresh();
    // Re-reads the check marks (after "Select All").
    void refreshChecks();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // An entry was checked or unchecked by the user.
    void selectionEdited();

private:
    CampaignChoice& m_choice;
    QList<Campaign> m_rows;
};
