/*
 * Filters a list of clients against a lower-cased query and serves the matching ones as list rows.
 * setClients and setQuery each store their input and rebuild m_rows, the indexes of matching
 * clients, inside a model reset so attached views re-read everything. data then maps a row through
 * m_rows back to its client.
 */
#include "widgets/client_suggestion_model.h"

#include "widgets/plain_tool_tip.h"

ClientSuggestionModel::ClientSuggestionModel(QObject* parent) : QAbstractListModel(parent) {}

void ClientSuggestionModel::setClients(QList<Client> clients)
{
    m_clients = std::move(clients);
    refilter();
}

void ClientSuggestionModel::setQuery(const QString& text)
{
    m_query = text.toLower();
    refilter();
}

void ClientSuggestionModel::refilter()
{
    beginResetModel();
    m_rows.clear();
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        const Client& client = m_clients.at(i);
        // Only the name is lower-cased here: the mobile number is matched as stored against the
        // lower-cased query.
        if (m_query.isEmpty() || client.name.toLower().contains(m_query) || client.mobile.contains(m_query))
            m_rows.append(i);
    }
    endResetModel();
}

int ClientSuggestionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClientSuggestionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Client& client = clientAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return client.name + u'\n' + client.mobile;
    case Qt::AccessibleTextRole:
        return client.name + QStringLiteral(", ") + client.mobile;
    case Qt::ToolTipRole:
        return plainToolTip(client.name);
    default:
        return {};
    }
}
