/*
 * Maps a User's flags to a status and decides which users each customers-screen filter keeps. It
 * also lists the filter and sort choices in drop-down order, with their display labels and their
 * lowercase values. Every switch covers each enumerator; the return after a switch runs only for a
 * value outside the enum, giving true or an empty string.
 */
#include "blocs/customers/customer_filter.h"

#include "models/user.h"

namespace CustomerFilters {

// Suspension is checked first, so a suspended user counts as Suspended even when verified;
// otherwise verified means Active and unverified means Pending.
CustomerStatus statusOf(const User& user)
{
    if (user.isSuspended)
        return CustomerStatus::Suspended;
    return user.isVerified ? CustomerStatus::Active : CustomerStatus::Pending;
}

// The status filters go through statusOf, so a verified but suspended user passes Suspended and
// fails Active. Premium and Free look only at isPremium whatever the status, and All keeps
// everyone.
bool matches(const User& user, CustomerFilter filter)
{
    switch (filter) {
    case CustomerFilter::All:
        return true;
    case CustomerFilter::Pending:
        return statusOf(user) == CustomerStatus::Pending;
    case CustomerFilter::Active:
        return statusOf(user) == CustomerStatus::Active;
    case CustomerFilter::Suspended:
        return statusOf(user) == CustomerStatus::Suspended;
    case CustomerFilter::Premium:
        return user.isPremium;
    case CustomerFilter::Free:
        return !user.isPremium;
    }
    return true;
}

// This order is the drop-down order and matches the order of the enum's declaration.
QList<CustomerFilter> filters()
{
    return {CustomerFilter::All,       CustomerFilter::Pending, CustomerFilter::Active,
            CustomerFilter::Suspended, CustomerFilter::Premium, CustomerFilter::Free};
}

QList<CustomerSort> sorts()
{
    return {CustomerSort::Newest, CustomerSort::Oldest, CustomerSort::Name};
}

QString label(CustomerFilter filter)
{
    switch (filter) {
    case CustomerFilter::All:
        return QStringLiteral("All Status");
    case CustomerFilter::Pending:
        return QStringLiteral("Pending");
    case CustomerFilter::Active:
        return QStringLiteral("Active");
    case CustomerFilter::Suspended:
        return QStringLiteral("Suspended");
    case CustomerFilter::Premium:
        return QStringLiteral("Premium");
    case CustomerFilter::Free:
        return QStringLiteral("Free");
    }
    return {};
}

QString label(CustomerSort sort)
{
    switch (sort) {
    case CustomerSort::Newest:
        return QStringLiteral("Newest First");
    case CustomerSort::Oldest:
        return QStringLiteral("Oldest First");
    case CustomerSort::Name:
        return QStringLiteral("Name A-Z");
    }
    return {};
}

QString value(CustomerFilter filter)
{
    switch (filter) {
    case CustomerFilter::All:
        return QStringLiteral("all");
    case CustomerFilter::Pending:
        return QStringLiteral("pending");
    case CustomerFilter::Active:
        return QStringLiteral("active");
    case CustomerFilter::Suspended:
        return QStringLiteral("suspended");
    case CustomerFilter::Premium:
        return QStringLiteral("premium");
    case CustomerFilter::Free:
        return QStringLiteral("free");
    }
    return {};
}

QString value(CustomerSort sort)
{
    switch (sort) {
    case CustomerSort::Newest:
        return QStringLiteral("newest");
    case CustomerSort::Oldest:
        return QStringLiteral("oldest");
    case CustomerSort::Name:
        return QStringLiteral("name");
    }
    return {};
}

} // namespace CustomerFilters
