#pragma once

#include "blocs/clients/client_sort.h"
#include "models/client.h"
#include "models/client_filter.h"

#include <QList>
#include <QStringList>

// What the clients table shows of the loaded list: the rows that pass the filter, in the sort's order.
// `clients` is the loaded list (shared, not copied); `rows` index into it.
struct ClientFinderState
{
    ClientFilter filter;
    ClientSort sort;
    QList<Client> clients;
    QList<int> rows;
    QStringList cities;    // the cities present, for the "City" filter
    QStringList campaigns; // the campaign names present, for "In campaign"

    bool operator==(const ClientFinderState&) const = default;
};
