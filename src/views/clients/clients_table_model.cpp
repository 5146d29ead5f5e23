/*
 * Serves a list of clients as a seven-column table in one of two modes: every client in list order
 * (setClients), or a chosen list of indexes into the list (setRows). Both modes replace the data
 * with a full model reset. data gives plain text for the first six columns. For the action column,
 * it gives the client's available actions as ints (ActionsRole) or their labels joined for
 * assistive technology. The sort column only changes the header's accessible text; the rows arrive
 * already ordered.
 */
#include "views/clients/clients_table_model.h"

#include "views/clients/client_action.h"

#include <QStringList>

ClientsTableModel::ClientsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClientsTableModel::setClients(QList<Client> clients)
{
    beginResetModel();
    m_clients = std::move(clients);
    m_rows.clear();
    // With m_allRows true, m_rows is ignored and every client shows in list order.
    m_allRows = true;
    endResetModel();
}

void ClientsTableModel::setRows(QList<Client> clients, QList<int> rows)
{
    // A keystroke that keeps the same rows changes nothing shown: no reset, no repaint.
    if (!m_allRows && m_clients.isSharedWith(clients) && m_rows == rows)
        return;
    // Only a switch out of all-rows mode, a different list or different indexes get here; a list
    // equal in content but not shared with the model's still resets.
    beginResetModel();
    m_clients = std::move(clients);
    m_rows = std::move(rows);
    m_allRows = false;
    endResetModel();
}

void ClientsTableModel::setSortColumn(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    // Only header text depends on the sort column, so every section is announced as changed and no
    // rows are reset.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

QString ClientsTableModel::cellText(const Client& client, int column)
{
    switch (column) {
    case NameColumn:
        return client.name;
    case MobileColumn:
        return client.mobile;
    case EmailColumn:
        return client.email.value_or(QString());
    case CityColumn:
        return client.city.value_or(QString());
    case DobColumn:
        return client.dob.value_or(QStringLiteral("-"));
    case CampaignsColumn:
        return client.campaignNames.value_or(QStringLiteral("-"));
    default:
        return {};
    }
}

int ClientsTableModel::relativeWidth(int column)
{
    // Email gets half as much again as each other column, 3 to 2.
    return column == EmailColumn ? 3 : 2;
}

int ClientsTableModel::minimumWidth(int column)
{
    switch (column) {
    case NameColumn:
        return 120;
    case MobileColumn:
        return 130;
    case EmailColumn:
        return 150;
    case CityColumn:
        return 90;
    case DobColumn:
        return 100;
    case CampaignsColumn:
        return 110;
    default:
        return 0;
    }
}

int ClientsTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // In filtered mode the row count is the number of indexes, not of clients: 3 indexes into 10
    // clients make 3 rows.
    return int(m_allRows ? m_clients.size() : m_rows.size());
}

int ClientsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClientsTableModel::data(const QModelIndex& index, int role) const
{
    // Invalid and child indexes are turned away here, so clientAt only sees rows of this model.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Client& client = clientAt(index.row());
    // The action cell has no display text; the delegate paints its buttons from ActionsRole.
    if (index.column() == ActionColumn) {
        switch (role) {
        case ActionsRole: {
            QVariantList actions;
            for (const ClientAction action : ClientActions::available(client))
                actions.append(int(action));
            return actions;
        }
        case Qt::AccessibleTextRole: {
            QStringList labels;
            for (const ClientAction action : ClientActions::available(client))
                labels.append(ClientActions::label(action));
            return labels.join(QStringLiteral(", "));
        }
        default:
            return {};
        }
    }
    // Text columns give the same string for display and for assistive technology.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return cellText(client, index.column());
    return {};
}

QVariant ClientsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class, which numbers rows
    // from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // Titles follow the Column enum order; section is below ColumnCount here, so the index stays
    // within the seven titles.
    static const char* const titles[] = {"Name", "Mobile", "Email", "City", "DOB", "Campaigns", "Action"};
    const QString title = QString::fromLatin1(titles[section]);
    // Example: with sort column 0 and descending order, the accessible text is "Name, sorted
    // descending"; the default -1 matches no section.
    if (role == Qt::AccessibleTextRole && section == m_sortColumn)
        return title + (m_sortOrder == Qt::AscendingOrder ? QStringLiteral(", sorted ascending")
                                                          : QStringLiteral(", sorted descending"));
    return title;
}

Qt::ItemFlags ClientsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected but not edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
