#pragma once

#include "core/ordered_id_set.h"
#include "models/user.h"

#include <QList>
#include <QPair>
#include <QString>

// What SuperAdminAddCampaignDialog decides: the service's customers, the status filter and search, and the
// chosen user ids in the order they were chosen.
class SuperAdminCampaignSelection
{
public:
    // The status drop-down, label and value, in order ("All" "all", "Active" "active", ...).
    static const QList<QPair<QString, QString>>& statusOptions();
    // Whether a user passes a status filter value.
    static bool matchesStatus(const User& user, const QString& status);

    void setUsers(QList<User> users) { m_users = std::move(users); }
    const QList<User>& users() const { return m_users; }

    void setSearchText(const QString& text) { m_search = text; }
    void setStatusFilter(const QString& status) { m_status = status; }
    const QString& statusFilter() const { return m_status; }

    // By status, then by search: the name or e-mail contains it (any case), or the phone contains it as
    // typed. Loaded order.
    QList<User> filteredUsers() const;

    void setUserChecked(qint64 id, bool checked);
    // Shown checked when as many users are selected as are listed, and the list is not empty (counts only).
    bool isSelectAllChecked() const;
    // Checking adds every listed customer; unchecking empties the whole selection, hidden users included.
    void setSelectAll(bool checked);

    bool isSelected(qint64 id) const { return m_selected.contains(id); } // constant time
    const QList<qint64>& selectedIds() const { return m_selected.ids(); }

private:
    QList<User> m_users;
    QString m_search;
    QString m_status = QStringLiteral("all");
    OrderedIdSet m_selected;
};
