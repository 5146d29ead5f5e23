/*
 * Backs the customer card list: m_order holds the loaded users, and m_rows holds indices into them
 * for the current filter and sort. setUsers, setFilter and setSort each reset the model and
 * recompute m_rows from m_order. data and userAt map a view row through m_rows back to a record.
 * The accessible roles build their text from CustomerFilters, InfoChip and CustomerActions for
 * that record.
 */
#include "views/customers/customer_list_model.h"

#include "core/date_format.h"
#include "views/customers/customer_action.h"
#include "views/customers/info_chip.h"

#include <algorithm>

CustomerListModel::CustomerListModel(QObject* parent) : QAbstractListModel(parent) {}

void CustomerListModel::setUsers(QList<User> users)
{
    // The reset brackets both the new records and the recomputed rows, so a view never sees old
    // indices against the replaced list.
    beginResetModel();
    m_order = CustomerOrder(std::move(users));
    m_rows = m_order.rows(m_filter, m_sort);
    endResetModel();
}

void CustomerListModel::setFilter(CustomerFilter filter)
{
    // An unchanged filter returns before the reset, so views are not reset for nothing.
    if (filter == m_filter)
        return;
    m_filter = filter;
    refresh();
}

void CustomerListModel::setSort(CustomerSort sort)
{
    if (sort == m_sort)
        return;
    m_sort = sort;
    refresh();
}

void CustomerListModel::refresh()
{
    beginResetModel();
    m_rows = m_order.rows(m_filter, m_sort);
    endResetModel();
}

const User& CustomerListModel::userAt(int row) const
{
    // Two lookups: the view row picks an entry of m_rows, which picks the record in service order;
    // with m_rows {4, 1}, row 0 gives users()[4].
    return m_order.users().at(m_rows.at(std::size_t(row)));
}

const User* CustomerListModel::userWithId(qint64 id) const
{
    const QList<User>& users = m_order.users();
    // Linear search over every loaded record, shown under the filter or not; the pointer goes into
    // m_order's list, which the next setUsers replaces.
    const auto found =
        std::find_if(users.begin(), users.end(), [id](const User& user) { return user.id == id; });
    return found == users.end() ? nullptr : &*found;
}

QString CustomerListModel::devicesText(const User& user)
{
    // Singular only for exactly one: 1 gives "1 Device", 0 gives "0 Devices".
    return QString::number(user.devicesCount) +
           (user.devicesCount == 1 ? QStringLiteral(" Device") : QStringLiteral(" Devices"));
}

QString CustomerListModel::joinedText(const User& user)
{
    // Built once on first use and shared by every later call.
    static const DateFormat format(u"MMM d, yyyy");
    return QStringLiteral("Joined ") + format.format(user.createdAt);
}

int CustomerListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const
{
    // Rows outside the current filtered count return an empty QVariant instead of reaching userAt.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const User& user = userAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return user.name;
    case Qt::AccessibleTextRole: {
        // Name, e-mail, status and plan, comma-joined, e.g. "name, email, Pending, Free".
        QStringList parts{user.name, user.email};
        switch (CustomerFilters::statusOf(user)) {
        case CustomerStatus::Active:
            parts << QStringLiteral("Active");
            break;
        case CustomerStatus::Pending:
            parts << QStringLiteral("Pending");
            break;
        case CustomerStatus::Suspended:
            parts << QStringLiteral("Suspended");
            break;
        }
        parts << (user.isPremium ? QStringLiteral("Premium") : QStringLiteral("Free"));
        return parts.join(QStringLiteral(", "));
    }
    case Qt::AccessibleDescriptionRole: {
        // The rest of the card: its info chips and the labels of its buttons.
        QStringList facts;
        for (const InfoChip& chip : InfoChip::of(user))
            facts << chip.text;
        QStringList actions;
        for (const CustomerAction action : CustomerActions::available(user))
            actions << CustomerActions::label(action);
        // A user with no available actions still ends with ". Actions: " and nothing after it.
        return facts.join(QStringLiteral(", ")) + QStringLiteral(". Actions: ") +
               actions.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}
