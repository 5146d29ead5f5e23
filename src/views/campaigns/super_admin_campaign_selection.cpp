/*
 * Holds the customer list, the search and status filter, and the chosen ids for the
 * administrator's campaign dialog. filteredUsers applies matchesStatus first and the search
 * second, and select-all works on the users it returns. The selection is kept in an OrderedIdSet
 * so the ids come out in the order they were chosen.
 */
#include "views/campaigns/super_admin_campaign_selection.h"

// The list is built once and then shared. Its value strings must match the branches in
// matchesStatus.
const QList<QPair<QString, QString>>& SuperAdminCampaignSelection::statusOptions()
{
    static const QList<QPair<QString, QString>> options{
        {QStringLiteral("All"), QStringLiteral("all")},
        {QStringLiteral("Active"), QStringLiteral("active")},
        {QStringLiteral("Pending"), QStringLiteral("pending")},
        {QStringLiteral("Suspended"), QStringLiteral("suspended")},
        {QStringLiteral("Premium"), QStringLiteral("premium")},
        {QStringLiteral("Free"), QStringLiteral("free")},
    };
    return options;
}

bool SuperAdminCampaignSelection::matchesStatus(const User& user, const QString& status)
{
    // Pending and Active both exclude suspended users, so each user falls into at most one of
    // Active, Pending and Suspended.
    if (status == QLatin1StringView("active"))
        return user.isVerified && !user.isSuspended;
    if (status == QLatin1StringView("pending"))
        return !user.isVerified && !user.isSuspended;
    if (status == QLatin1StringView("suspended"))
        return user.isSuspended;
    if (status == QLatin1StringView("premium"))
        return user.isPremium;
    if (status == QLatin1StringView("free"))
        return !user.isPremium;
    // "all", and any value not matched above, lets every user through.
    return true;
}

QList<User> SuperAdminCampaignSelection::filteredUsers() const
{
    // The search text is lowered once, outside the loop. The phone is compared with the text
    // exactly as typed.
    const QString lower = m_search.toLower();
    QList<User> out;
    for (const User& user : m_users) {
        if (!matchesStatus(user, m_status))
            continue;
        // An empty search keeps every user that passed the status filter.
        if (!m_search.isEmpty() && !user.name.toLower().contains(lower) &&
            !user.email.toLower().contains(lower) && !(user.phone && user.phone->contains(m_search)))
            continue;
        out.append(user);
    }
    return out;
}

void SuperAdminCampaignSelection::setUserChecked(qint64 id, bool checked)
{
    if (checked)
        m_selected.insert(id);
    else
        m_selected.remove(id);
}

bool SuperAdminCampaignSelection::isSelectAllChecked() const
{
    const qsizetype listed = filteredUsers().size();
    // Only the counts are compared. For example, 3 listed users and 3 selected ids give true,
    // whichever ids those are.
    return listed > 0 && m_selected.size() == listed;
}

void SuperAdminCampaignSelection::setSelectAll(bool checked)
{
    if (!checked) {
        m_selected.clear();
        return;
    }
    for (const User& user : filteredUsers())
        m_selected.insert(user.id);
}
