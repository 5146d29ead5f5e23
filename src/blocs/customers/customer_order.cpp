/*
 * Works out the creation-time keys and two index orders once per loaded list, then answers each
 * filter and sort by walking one of those orders and keeping the indices whose user matches the
 * filter.
 */
#include "blocs/customers/customer_order.h"

#include <algorithm>
#include <numeric>

CustomerOrder::CustomerOrder(QList<User> users) : m_users(std::move(users))
{
    const auto count = std::size_t(m_users.size());
    m_created.reserve(count);
    for (const User& user : std::as_const(m_users))
        m_created.push_back(user.createdAt.isValid() ? user.createdAt.toMicrosSinceEpoch() : 0);
    m_byName.resize(count);
    std::iota(m_byName.begin(), m_byName.end(), 0);
    m_byCreated = m_byName;
    // QString's operator< compares UTF-16 code units: upper case before lower case, no locale rules.
    std::stable_sort(m_byName.begin(), m_byName.end(),
                     [this](int a, int b) { return m_users.at(a).name < m_users.at(b).name; });
    std::stable_sort(m_byCreated.begin(), m_byCreated.end(),
                     [this](int a, int b) { return m_created[std::size_t(a)] < m_created[std::size_t(b)]; });
}

std::vector<int> CustomerOrder::rows(CustomerFilter filter, CustomerSort sort) const
{
    const std::vector<int>& order = sort == CustomerSort::Name ? m_byName : m_byCreated;
    std::vector<int> out;
    out.reserve(order.size());
    const auto keep = [&](int index) { return CustomerFilters::matches(m_users.at(index), filter); };
    // Newest reads the oldest-first order from its end, so no separate newest order is kept.
    if (sort == CustomerSort::Newest)
        std::copy_if(order.rbegin(), order.rend(), std::back_inserter(out), keep);
    else
        std::copy_if(order.begin(), order.end(), std::back_inserter(out), keep);
    return out;
}
