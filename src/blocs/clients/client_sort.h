#pragma once

#include <Qt>

// The clients table's sortable columns; ServiceOrder is the order the service returned.
enum class ClientSortKey
{
    ServiceOrder,
    Name,
    Mobile,
    Email,
    City,
    DateOfBirth,
    Campaigns
};

// How the clients table is sorted. Clients that compare equal keep the service's order in both directions;
// clients without the value (no e-mail, no city, no date of birth) come last in both directions.
struct ClientSort
{
    ClientSortKey key = ClientSortKey::ServiceOrder;
    Qt::SortOrder order = Qt::AscendingOrder;

    bool operator==(const ClientSort&) const = default;
};
