/*
 * Shows the clients of a BulkSelection that pass the search as checkable list rows. refilter
 * rebuilds m_rows, a list of indexes into the selection's client list, inside a model reset, and
 * both reloadClients and setQuery end there. data, setData and clientAt map a view row through
 * m_rows back to a client. The tick is read from the selection each time it is asked for, and
 * setData only emits toggled. The owner must change the selection and then call refreshChecks
 * before the views repaint the marks.
 */
#include "views/messaging/bulk_client_list_model.h"

#include "views/messaging/bulk_selection.h"
#include "widgets/plain_tool_tip.h"

BulkClientListModel::BulkClientListModel(const BulkSelection& selection, QObject* parent)
    : QAbstractListModel(parent), m_selection(&selection)
{
}

void BulkClientListModel::reloadClients()
{
    refilter();
}

void BulkClientListModel::setQuery(const QString& text)
{
    // Lower-cased once here so refilter can match it against lower-cased names; mobile numbers are
    // matched as stored.
    m_query = text.toLower();
    refilter();
}

void BulkClientListModel::refilter()
{
    // A full reset, because the whole row list is replaced; views drop their current and selected
    // rows, and listeners of modelReset (the panel's height fit) run after endResetModel.
    beginResetModel();
    m_rows.clear();
    const QList<Client>& clients = m_selection->clients();
    for (qsizetype i = 0; i < clients.size(); ++i) {
        const Client& client = clients.at(i);
        if (m_query.isEmpty() || client.name.toLower().contains(m_query) || client.mobile.contains(m_query))
            m_rows.append(i);
    }
    endResetModel();
}

void BulkClientListModel::refreshChecks()
{
    // With no rows, index(-1) would be invalid, so nothing is announced; otherwise one signal
    // covers rows 0 to the last, for the check role only.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {Qt::CheckStateRole});
}

const Client& BulkClientListModel::clientAt(int row) const
{
    // row is a view row and must be below rowCount; m_rows turns it into the index into the
    // selection's clients.
    return m_selection->clients().at(m_rows.at(row));
}

int BulkClientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BulkClientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Client& client = clientAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Two lines for the delegate, name over number; the accessible text below joins the same
        // fields with a comma instead.
        return client.name + u'\n' + client.mobile;
    case Qt::AccessibleTextRole:
        return client.name + QStringLiteral(", ") + client.mobile;
    case Qt::ToolTipRole:
        return plainToolTip(client.name);
    case Qt::CheckStateRole:
        // Looked up by mobile number, so two clients with the same number are ticked and unticked
        // together.
        return m_selection->contains(client.mobile) ? Qt::Checked : Qt::Unchecked;
    case NameRole:
        return client.name;
    case MobileRole:
        return client.mobile;
    default:
        return {};
    }
}

bool BulkClientListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    // Only Qt::Checked counts as ticking; any other value, Qt::PartiallyChecked included, asks to
    // untick. true is returned although the selection is not changed here.
    emit toggled(clientAt(index.row()).mobile, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags BulkClientListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
