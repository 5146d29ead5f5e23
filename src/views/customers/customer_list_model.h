#pragma once

#include "blocs/customers/customer_filter.h"
#include "blocs/customers/customer_order.h"
#include "models/user.h"

#include <QAbstractListModel>

#include <vector>

// The customers under the screen's status filter, in the order of its sort: one row per customer card. The
// records and their sort keys are kept once (CustomerOrder); a change of filter or sort only recomputes a
// vector of indices and resets the rows, without a request.
class CustomerListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit CustomerListModel(QObject* parent = nullptr);

    // Replaces the loaded customers (service order); the filter and the sort stay.
    void setUsers(QList<User> users);
    void setFilter(CustomerFilter filter);
    void setSort(CustomerSort sort);
    CustomerFilter filter() const { return m_filter; }
    CustomerSort sort() const { return m_sort; }

    const User& userAt(int row) const;
    // The loaded customer with this id, shown under the filter or not; null when the last load lacks it.
    const User* userWithId(qint64 id) const;
    // The info chips' texts: "1 Device" / "N Devices" and "Joined " with "MMM d, yyyy".
    static QString devicesText(const User& user);
    static QString joinedText(const User& user);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void refresh();

    CustomerOrder m_order;
    std::vector<int> m_rows;
    CustomerFilter m_filter = CustomerFilter::All;
    CustomerSort m_sort = CustomerSort::Newest;
};
