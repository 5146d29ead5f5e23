#pragma once

#include <QList>
#include <QString>

struct User;

// An account's standing, from its two flags: suspended wins over verified.
enum class CustomerStatus
{
    Active,
    Pending,
    Suspended
};

// The customers screen's status drop-down, in its order.
enum class CustomerFilter
{
    All,
    Pending,
    Active,
    Suspended,
    Premium,
    Free
};

// The sort drop-down, in its order.
enum class CustomerSort
{
    Newest,
    Oldest,
    Name
};

namespace CustomerFilters {
CustomerStatus statusOf(const User& user);
// Whether the user remains under the filter.
bool matches(const User& user, CustomerFilter filter);

QList<CustomerFilter> filters();
QList<CustomerSort> sorts();
// "All Status", "Pending", ...; "Newest First", "Oldest First", "Name A-Z".
QString label(CustomerFilter filter);
QString label(CustomerSort sort);
// "all", "pending", ...; "newest", "oldest", "name".
QString value(CustomerFilter filter);
QString value(CustomerSort sort);
} // namespace CustomerFilters
