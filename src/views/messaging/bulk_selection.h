#pragma once

#include "models/client.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

// The bulk tab's choice of recipients: the loaded clients and the selected mobile numbers, in the order
// they were selected. Only clients' numbers can be selected; a number is there once.
class BulkSelection
{
public:
    void setClients(QList<Client> clients);
    const QList<Client>& clients() const { return m_clients; }

    bool contains(const QString& number) const { return m_set.contains(number); }
    qsizetype count() const { return m_numbers.size(); }
    bool isEmpty() const { return m_numbers.isEmpty(); }
    // The selected numbers in selection order (the order they are sent in).
    const QStringList& numbers() const { return m_numbers; }

    // Adds number at the end, or removes it.
    void setSelected(const QString& number, bool selected);
    void clear();
    // "Select All" ticked or unticked: empties the selection when every client is selected, otherwise
    // selects the numbers of all loaded clients (not only those a search shows), in the clients' order.
    void toggleAll();
    // "Select All" is ticked: as many numbers as clients, and at least one client.
    bool allSelected() const;

    // The name of the first client with that number (empty when none has it).
    QString nameOf(const QString& number) const { return m_names.value(number); }

    // "Select All (3)": the count of all loaded clients.
    QString selectAllLabel() const;
    // "Selected: 1 recipient", "Selected: 2 recipients".
    QString summary() const;

private:
    QList<Client> m_clients;
    QHash<QString, QString> m_names; // number -> first client's name
    QStringList m_numbers;
    QSet<QString> m_set;
};
