/*
 * Holds the loaded clients, a number-to-name map, and the selected numbers twice: as an ordered
 * list for sending and display, and as a set for quick lookups. setSelected and clear change both
 * together, so the list never holds a number twice. toggleAll decides between emptying and filling
 * by comparing the number of selected numbers with the number of clients.
 */
#include "views/messaging/bulk_selection.h"

void BulkSelection::setClients(QList<Client> clients)
{
    // The selection is left as it is, so selected numbers stay even when no loaded client has them
    // any more.
    m_clients = std::move(clients);
    m_names.clear();
    m_names.reserve(m_clients.size());
    for (const Client& client : std::as_const(m_clients)) {
        // When several clients share a number, the first one's name is kept.
        if (!m_names.contains(client.mobile))
            m_names.insert(client.mobile, client.name);
    }
}

void BulkSelection::setSelected(const QString& number, bool selected)
{
    if (selected) {
        if (m_set.contains(number))
            return;
        m_set.insert(number);
        m_numbers.append(number);
    } else if (m_set.remove(number)) {
        m_numbers.removeOne(number);
    }
}

void BulkSelection::clear()
{
    m_numbers.clear();
    m_set.clear();
}

void BulkSelection::toggleAll()
{
    // Counts are compared, not contents. With 3 clients and 3 selected numbers it empties; with 2
    // of 3 selected it clears and selects all 3 in client order.
    if (m_numbers.size() == m_clients.size()) {
        clear();
        return;
    }
    clear();
    m_numbers.reserve(m_clients.size());
    m_set.reserve(m_clients.size());
    for (const Client& client : std::as_const(m_clients))
        setSelected(client.mobile, true);
}

bool BulkSelection::allSelected() const
{
    return !m_clients.isEmpty() && m_numbers.size() == m_clients.size();
}

QString BulkSelection::selectAllLabel() const
{
    return QStringLiteral("Select All (%1)").arg(m_clients.size());
}

QString BulkSelection::summary() const
{
    // The plural starts at 2, so 0 reads "Selected: 0 recipient".
    return QStringLiteral("Selected: %1 recipient").arg(m_numbers.size()) +
           (m_numbers.size() >= 2 ? QStringLiteral("s") : QString());
}
