// The choices of the three campaign dialogs: filters, select-all and counts, without widgets.
#include "views/campaigns/add_campaign_selection.h"
#include "views/campaigns/edit_campaign_selection.h"
#include "views/campaigns/super_admin_campaign_selection.h"

#include <QTest>

using Ids = QList<qint64>;

namespace {
// Builds a Client with only id, name and mobile set; every other field keeps its default value.
Client client(qint64 id, const QString& name, const QString& mobile)
{
    Client c;
    c.id = id;
    c.name = name;
    c.mobile = mobile;
    return c;
}

// Ana +100, Ben +200, Cleo +300, Dov +123
QList<Client> clients()
{
    // The data is picked for the filter rows: "cleo" is lower case, "Ana Ruiz" holds a space, and
    // "+100" and "+123" both start with "+1" while only "+123" contains "12".
    return {client(1, QStringLiteral("Ana Ruiz"), QStringLiteral("+100")),
            client(2, QStringLiteral("Ben"), QStringLiteral("+200")),
            client(3, QStringLiteral("cleo"), QStringLiteral("+300")),
            client(4, QStringLiteral("Dov"), QStringLiteral("+123"))};
}

// Keeps the list's order, so each QCOMPARE on the result checks the order as well as which ids are
// there.
Ids idsOf(const QList<Client>& list)
{
    Ids out;
    for (const Client& c : list)
        out.append(c.id);
    return out;
}

// The same as the Client overload, for users.
Ids idsOf(const QList<User>& list)
{
    Ids out;
    for (const User& u : list)
        out.append(u.id);
    return out;
}

User user(qint64 id, const QString& name, bool verified, bool suspended, bool premium,
          std::optional<QString> phone = std::nullopt)
{
    User u;
    u.id = id;
    u.name = name;
    u.email = name.toLower() + QStringLiteral("@Shop.test");
    u.isVerified = verified;
    u.isSuspended = suspended;
    u.isPremium = premium;
    u.phone = phone;
    return u;
}

// 1, 2 active; 3, 4 pending; 5 suspended (and verified); 6 premium active.
QList<User> customers()
{
    // Only Amal has a phone, so the "447" row can match user 1 alone.
    return {user(1, QStringLiteral("Amal"), true, false, false, QStringLiteral("+4477")),
            user(2, QStringLiteral("Bo"), true, false, false),
            user(3, QStringLiteral("Cy"), false, false, false),
            user(4, QStringLiteral("Di"), false, false, false),
            user(5, QStringLiteral("Ed"), true, true, false),
            user(6, QStringLiteral("Fa"), true, false, true)};
}
} // namespace

// Drives the selection models of the add, edit and super-admin campaign dialogs directly, with no
// widgets, through data-driven rows and single scenarios.
class TestCampaignSelections : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a search string with the client ids expected in load order. For example, "+1"
    // hits Ana's "+100" and Dov's "+123", and "12" hits only "+123". "a r" hits "Ana Ruiz" because
    // the space is searched as typed.
    void addDialogFilter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<Ids>("listed");
        QTest::newRow("empty search lists all") << QString() << Ids{1, 2, 3, 4};
        QTest::newRow("name in any case") << QStringLiteral("CLEO") << Ids{3};
        QTest::newRow("name inside") << QStringLiteral("uiz") << Ids{1};
        QTest::newRow("digits find the mobile") << QStringLiteral("12") << Ids{4};
        QTest::newRow("mobile with its plus sign") << QStringLiteral("+1") << Ids{1, 4};
        QTest::newRow("a space is searched too") << QStringLiteral("a r") << Ids{1};
        QTest::newRow("nothing matches") << QStringLiteral("zz") << Ids{};
    }

    // A fresh selection per row, with the clients loaded before the search is applied.
    void addDialogFilter()
    {
        QFETCH(QString, search);
        QFETCH(Ids, listed);
        AddCampaignSelection selection;
        selection.setClients(clients());
        selection.setSearchText(search);
        QCOMPARE(idsOf(selection.filteredClients()), listed);
    }

    void addDialogSelectAll()
    {
        AddCampaignSelection s;
        s.setClients(clients());
        // Client 3 is checked before select-all. That is why the expected order is 3, 1, 2, 4:
        // select-all appends the remaining loaded clients in load order after the existing choice.
        s.setClientChecked(3, true);
        // The search narrows the list to Ben alone, yet the select-all below still takes all four
        // loaded clients.
        s.setSearchText(QStringLiteral("Ben"));
        // Select all takes every loaded client, also those the search hides; earlier choices keep their
        // place.
        s.setSelectAll(true);
        QVERIFY(s.isSelectAll());
        QCOMPARE(s.selectedIds(), (Ids{3, 1, 2, 4}));
        // Unchecking one client removes it and clears the flag.
        s.setClientChecked(2, false);
        QVERIFY(!s.isSelectAll());
        QCOMPARE(s.selectedIds(), (Ids{3, 1, 4}));
        // Checking it again does not set the flag back.
        s.setClientChecked(2, true);
        QVERIFY(!s.isSelectAll());
        // A re-checked id goes to the end, not back to its old place.
        QCOMPARE(s.selectedIds(), (Ids{3, 1, 4, 2}));
        // Unchecking "Select All" (after checking it) empties the whole selection.
        s.setSelectAll(true);
        // Unchecking select-all also drops client 3, which had been checked by hand before
        // select-all.
        s.setSelectAll(false);
        QVERIFY(s.selectedIds().isEmpty());
        QVERIFY(!s.isSelectAll());
    }

    // With no clients loaded, the add dialog still reports select-all as checked while selecting
    // nothing. The super-admin model in superAdminSelectAllOfAnEmptyList behaves differently.
    void addDialogSelectAllWithNoClients()
    {
        AddCampaignSelection s;
        s.setSelectAll(true);
        QVERIFY(s.isSelectAll());
        QVERIFY(s.selectedIds().isEmpty());
    }

    // Status values are the lower-case values from statusOptions. Pending means not verified.
    // Suspended wins over verified, as user 5 shows. Free means not premium, whatever the other
    // flags are.
    void superAdminFilter_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("search");
        QTest::addColumn<Ids>("listed");
        QTest::newRow("all") << "all" << QString() << Ids{1, 2, 3, 4, 5, 6};
        QTest::newRow("active: verified, not suspended") << "active" << QString() << Ids{1, 2, 6};
        QTest::newRow("pending") << "pending" << QString() << Ids{3, 4};
        QTest::newRow("suspended whatever verified says") << "suspended" << QString() << Ids{5};
        QTest::newRow("premium") << "premium" << QString() << Ids{6};
        QTest::newRow("free") << "free" << QString() << Ids{1, 2, 3, 4, 5};
        // "AM" matches "Amal" only, since the search ignores case and no other name contains "am".
        QTest::newRow("name in any case") << "all"
                                          << "AM" << Ids{1};
        QTest::newRow("e-mail in any case") << "all"
                                            << "shop.TEST" << Ids{1, 2, 3, 4, 5, 6};
        QTest::newRow("phone as typed") << "all"
                                        << "447" << Ids{1};
        // Pending narrows the list to 3 and 4 first; "di" then leaves only Di.
        QTest::newRow("status then search") << "pending"
                                            << "di" << Ids{4};
    }

    // The status filter is set before the search, and both apply together to the loaded users.
    void superAdminFilter()
    {
        QFETCH(QString, status);
        QFETCH(QString, search);
        QFETCH(Ids, listed);
        SuperAdminCampaignSelection s;
        s.setUsers(customers());
        s.setStatusFilter(status);
        s.setSearchText(search);
        QCOMPARE(idsOf(s.filteredUsers()), listed);
    }

    // The select-all state compares how many users are selected with how many are listed, and
    // nothing more. After users 1 and 2 are checked, the pending list shows 3 and 4, which are not
    // selected, yet 2 selected against 2 listed reads as checked.
    void superAdminSelectAllComparesCountsOnly()
    {
        SuperAdminCampaignSelection s;
        s.setUsers(customers());
        s.setUserChecked(1, true);
        s.setUserChecked(2, true);
        // Under "all", 2 selected against 6 listed, so the box is not checked.
        QVERIFY(!s.isSelectAllChecked());
        // Two other customers are pending: the row reads "Select All (2)" and shows checked.
        s.setStatusFilter(QStringLiteral("pending"));
        QCOMPARE(s.filteredUsers().size(), 2);
        QVERIFY(s.isSelectAllChecked());
        // Unchecking it empties the selection, hidden customers included.
        s.setSelectAll(false);
        QVERIFY(s.selectedIds().isEmpty());
        QVERIFY(!s.isSelectAllChecked());
        // Checking it adds only the listed customers.
        s.setSelectAll(true);
        // Only the two pending users come back, in list order.
        QCOMPARE(s.selectedIds(), (Ids{3, 4}));
        QVERIFY(s.isSelectAllChecked());
        // Premium lists only user 6: 2 selected against 1 listed, so the box is not checked.
        s.setStatusFilter(QStringLiteral("premium"));
        QVERIFY(!s.isSelectAllChecked());
    }

    void superAdminSelectAllOfAnEmptyList()
    {
        SuperAdminCampaignSelection s;
        s.setUsers(customers());
        s.setSearchText(QStringLiteral("nobody"));
        QVERIFY(!s.isSelectAllChecked()); // 0 selected, 0 listed: not checked
        // With nothing listed, select-all has nothing to add.
        s.setSelectAll(true);
        QVERIFY(s.selectedIds().isEmpty());
    }

    // Labels and values come as pairs in this fixed order; the values are what setStatusFilter
    // takes.
    void superAdminStatusOptions()
    {
        QStringList labels, values;
        for (const auto& [label, value] : SuperAdminCampaignSelection::statusOptions()) {
            labels.append(label);
            values.append(value);
        }
        QCOMPARE(labels, (QStringList{"All", "Active", "Pending", "Suspended", "Premium", "Free"}));
        QCOMPARE(values, (QStringList{"all", "active", "pending", "suspended", "premium", "free"}));
    }

    // The edit selection starts from the campaign's own members. Id 9, which the loaded list never
    // contains, therefore stays selected until select-all replaces the whole selection.
    void editDialogKeepsMembersTheListLacks()
    {
        Campaign campaign;
        campaign.clients =
            QList<Client>{client(9, QStringLiteral("Gone"), QStringLiteral("+900")), clients()[1]};
        // The initial selection follows the campaign's client order: 9, then 2.
        EditCampaignSelection s(campaign);
        QCOMPARE(s.selectedIds(), (Ids{9, 2}));
        // Loading the client list does not drop member 9.
        s.setClients(clients());
        QCOMPARE(s.selectedIds(), (Ids{9, 2}));
        s.setClientChecked(4, true);
        // A newly checked id is appended after the campaign's members.
        QCOMPARE(s.selectedIds(), (Ids{9, 2, 4}));
        // "Select All" replaces the selection with the loaded clients: the missing member goes.
        s.selectAll();
        QCOMPARE(s.selectedIds(), (Ids{1, 2, 3, 4}));
        s.clearAll();
        QVERIFY(s.selectedIds().isEmpty());
    }

    void editDialogWithoutMembers()
    {
        // A campaign with no clients gives an empty starting selection.
        EditCampaignSelection s{Campaign{}};
        QVERIFY(s.selectedIds().isEmpty());
    }

    // Unlike the add dialog, the edit dialog matches names only. "12" finds nothing even though
    // Dov's mobile "+123" contains it.
    void editDialogSearchesNamesOnly_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<Ids>("listed");
        QTest::newRow("empty") << QString() << Ids{1, 2, 3, 4};
        QTest::newRow("name in any case") << QStringLiteral("BEN") << Ids{2};
        QTest::newRow("digits do not find the mobile") << QStringLiteral("12") << Ids{};
    }

    void editDialogSearchesNamesOnly()
    {
        QFETCH(QString, search);
        QFETCH(Ids, listed);
        EditCampaignSelection s{Campaign{}};
        // The search is set while no list is loaded; it must still apply once setClients runs.
        s.filterClients(search);
        s.setClients(clients()); // the search applies to a list that arrives later too
        QCOMPARE(idsOf(s.filteredClients()), listed);
    }
};

QTEST_GUILESS_MAIN(TestCampaignSelections)
#include "tst_campaign_selections.moc"
