#pragma once

#include "blocs/customers/customer_filter.h"
#include "models/user.h"

#include <QList>

#include <vector>

// The loaded customers with their sort keys computed once, and the rows that a filter and a sort show: a
// vector of indices into the list, so that changing either never copies or compares records. Equal keys
// keep the service's order.
class CustomerOrder
{
public:
    CustomerOrder() = default;
    explicit CustomerOrder(QList<User> users);

    const QList<User>& users() const { return m_users; }
    // Indices into users() of the customers under filter, in the order of sort.
    std::vector<int> rows(CustomerFilter filter, CustomerSort sort) const;

private:
    QList<User> m_users;
    std::vector<qint64> m_created; // microseconds since the epoch, per user
    std::vector<int> m_byName;     // every index, by name in code-unit order
    std::vector<int> m_byCreated;  // every index, oldest first
};
