#pragma once

#include "views/campaigns/member_row.h"

#include <QAbstractListModel>

#include <functional>

// The rows of a member list. Checking a row only asks (checkToggled); the dialog decides and writes the
// check marks back with updateChecks.
class MemberCheckListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        SubtitleRole = Qt::UserRole + 1,
        IdRole,
    };

    explicit MemberCheckListModel(QObject* parent = nullptr);

    void setRows(QList<MemberRow> rows);
    const QList<MemberRow>& rows() const { return m_rows; }
    const MemberRow& rowAt(int row) const { return m_rows.at(row); }
    // Sets every row's check mark from isChecked(id) and announces the range from the first to the last row
    // that changed, once.
    void updateChecks(const std::function<bool(qint64)>& isChecked);
    // Every row checked or unchecked ("Select All", "Clear All"), announced once; no lookup per row.
    void setAllChecked(bool checked);
    // The row of id (if listed) checked or unchecked, announced alone.
    void setChecked(qint64 id, bool checked);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void checkToggled(qint64 id, bool checked);

private:
    QList<MemberRow> m_rows;
};
