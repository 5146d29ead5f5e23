#pragma once

#include "models/client.h"

#include <QAbstractTableModel>
#include <QList>

// The clients as table rows: seven columns of plain text, the last ("Action") listing the row's actions.
class ClientsTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn,
        MobileColumn,
        EmailColumn,
        CityColumn,
        DobColumn,
        CampaignsColumn,
        ActionColumn,
        ColumnCount
    };
    // The "Action" cell's actions (a QVariantList of ClientAction values as int).
    static constexpr int ActionsRole = Qt::UserRole + 1;

    explicit ClientsTableModel(QObject* parent = nullptr);

    // Replaces every row (the list is shared, not copied).
    void setClients(QList<Client> clients);
    // Shows the given rows of clients, in that order (both shared, not copied); the same rows of the same
    // list leave the model as it is.
    void setRows(QList<Client> clients, QList<int> rows);
    // The column the rows are sorted by (-1: none), told to assistive technology with the column's title.
    void setSortColumn(int column, Qt::SortOrder order);
    const QList<Client>& clients() const { return m_clients; }
    const Client& clientAt(int row) const
    {
        return m_allRows ? m_clients.at(row) : m_clients.at(m_rows.at(row));
    }

    // The text of a cell: "email" and "city" empty when absent, "dob" and "campaign_names" "-" when absent.
    static QString cellText(const Client& client, int column);
    // Relative widths of the columns: 2, 2, 3, 2, 2, 2, 2.
    static int relativeWidth(int column);
    // The least width of a text column, in pixels, enough for a typical value: a narrower window scrolls
    // the table sideways instead.
    static int minimumWidth(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Client> m_clients;
    QList<int> m_rows; // indexes into m_clients, unless every client is shown in order
    bool m_allRows = true;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
