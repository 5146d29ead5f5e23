// The customers list without a service: status and plan from the account flags, the status filter, the sort
// orders, the card's actions and info chips, and the rows the list model shows.
#include "blocs/customers/customer_filter.h"
#include "blocs/customers/customer_order.h"
#include "models/user.h"
#include "views/customers/aws_config_dialog.h"
#include "views/customers/customer_action.h"
#include "views/customers/customer_card_layout.h"
#include "views/customers/customer_list_model.h"
#include "views/customers/info_chip.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QTest>

// Declaring the two enums as metatypes lets them be QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(CustomerFilter)
Q_DECLARE_METATYPE(CustomerSort)

namespace {
// flags: "v" verified, "s" suspended, "p" premium; absent keys stay out of the JSON.
User user(qint64 id, const QString& name, const QString& flags, const QString& createdAt = {},
          const QJsonObject& extra = {})
{
    // The JSON starts from extra so a test can add fields such as phone. The fixed keys inserted
    // afterwards overwrite any extra key of the same name.
    QJsonObject json = extra;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("name"), name);
    // The email is the name lower-cased with spaces removed, which the accessible-text check in
    // modelFollowsFilterAndSort relies on.
    json.insert(QStringLiteral("email"), name.toLower().remove(u' ') + QStringLiteral("@example.net"));
    if (flags.contains(u'v'))
        json.insert(QStringLiteral("is_verified"), true);
    if (flags.contains(u's'))
        json.insert(QStringLiteral("is_suspended"), true);
    if (flags.contains(u'p'))
        json.insert(QStringLiteral("is_premium"), true);
    // An empty createdAt gives every customer the same fixed stamp, so oldest-first can only keep
    // the given order. updated_at copies the same stamp.
    const QString stamp = createdAt.isEmpty() ? QStringLiteral("2026-01-01T00:00:00.000000Z") : createdAt;
    json.insert(QStringLiteral("created_at"), stamp);
    json.insert(QStringLiteral("updated_at"), stamp);
    return User::fromJson(json);
}

// Turns the row indexes that CustomerOrder returns into names taken from users.
QStringList names(const QList<User>& users, const std::vector<int>& rows)
{
    QStringList out;
    for (const int row : rows)
        out << users.at(row).name;
    return out;
}

// One customer of each kind, and the filters that keep each.
QList<User> everyKind()
{
    // The fourth customer is suspended and premium but never verified, which checks that the
    // suspended and premium filters ignore verification.
    return {user(1, QStringLiteral("Pending Free"), QString()),
            user(2, QStringLiteral("Active Free"), QStringLiteral("v")),
            user(3, QStringLiteral("Suspended Verified"), QStringLiteral("vs")),
            user(4, QStringLiteral("Suspended Unverified Premium"), QStringLiteral("sp")),
            user(5, QStringLiteral("Active Premium"), QStringLiteral("vp"))};
}
} // namespace

// QTEST_MAIN at the end creates an application object before these slots run.
class TestCustomerList : public QObject
{
    Q_OBJECT

private slots:
    void statusChipsAndActions_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("action");
        // Status comes from the flags. Suspended wins whether verified or not; otherwise verified
        // is Active and unverified is Pending. Plan is Premium only with p. The status action
        // follows status: Approve for Pending, Suspend for Active, Reactivate for Suspended.
        QTest::newRow("new account") << QString() << "Pending"
                                     << "Free"
                                     << "Approve";
        QTest::newRow("approved") << "v"
                                  << "Active"
                                  << "Free"
                                  << "Suspend";
        QTest::newRow("suspended after approval") << "vs"
                                                  << "Suspended"
                                                  << "Free"
                                                  << "Reactivate";
        QTest::newRow("suspended before approval") << "s"
                                                   << "Suspended"
                                                   << "Free"
                                                   << "Reactivate";
        QTest::newRow("premium") << "vp"
                                 << "Active"
                                 << "Premium"
                                 << "Suspend";
    }

    void statusChipsAndActions()
    {
        QFETCH(QString, flags);
        QFETCH(QString, status);
        QFETCH(QString, plan);
        QFETCH(QString, action);
        const User u = user(1, QStringLiteral("A"), flags);
        QCOMPARE(CustomerCardLayout::statusText(u), status);
        QCOMPARE(CustomerCardLayout::planText(u), plan);
        QCOMPARE(CustomerActions::label(CustomerActions::statusAction(u)), action);
    }

    void filters_data()
    {
        QTest::addColumn<CustomerFilter>("filter");
        QTest::addColumn<QStringList>("kept");
        const QStringList all{"Pending Free", "Active Free", "Suspended Verified",
                              "Suspended Unverified Premium", "Active Premium"};
        QTest::newRow("all") << CustomerFilter::All << all;
        QTest::newRow("pending") << CustomerFilter::Pending << QStringList{"Pending Free"};
        // Active leaves out suspended accounts even when they are verified, so only the second and
        // fifth customers are kept.
        QTest::newRow("active: not a suspended verified account")
            << CustomerFilter::Active << QStringList{"Active Free", "Active Premium"};
        QTest::newRow("suspended, verified or not")
            << CustomerFilter::Suspended << QStringList{"Suspended Verified", "Suspended Unverified Premium"};
        QTest::newRow("premium") << CustomerFilter::Premium
                                 << QStringList{"Suspended Unverified Premium", "Active Premium"};
        // The helper leaves is_premium out entirely for these three, so the filter must treat a
        // missing key as free.
        QTest::newRow("free: an absent flag counts as free")
            << CustomerFilter::Free << QStringList{"Pending Free", "Active Free", "Suspended Verified"};
    }

    void filters()
    {
        QFETCH(CustomerFilter, filter);
        QFETCH(QStringList, kept);
        // CustomerOrder keeps the users and returns row indexes into users() for a filter and a
        // sort.
        const CustomerOrder order(everyKind());
        // Oldest first keeps the service's order here: every customer joined at the same instant.
        QCOMPARE(names(order.users(), order.rows(filter, CustomerSort::Oldest)), kept);
    }

    void dropDownLabels()
    {
        QStringList filters;
        // Each entry joins a filter's shown label to the value it stands for, in drop-down order.
        for (const CustomerFilter f : CustomerFilters::filters())
            filters << CustomerFilters::label(f) + u'=' + CustomerFilters::value(f);
        QCOMPARE(filters, (QStringList{"All Status=all", "Pending=pending", "Active=active",
                                       "Suspended=suspended", "Premium=premium", "Free=free"}));
        QStringList sorts;
        for (const CustomerSort s : CustomerFilters::sorts())
            sorts << CustomerFilters::label(s) + u'=' + CustomerFilters::value(s);
        QCOMPARE(sorts, (QStringList{"Newest First=newest", "Oldest First=oldest", "Name A-Z=name"}));
    }

    void sortOrders_data()
    {
        QTest::addColumn<CustomerSort>("sort");
        QTest::addColumn<QStringList>("expected");
        // Newest and oldest first follow created_at compared as instants. The accented name's
        // stamp carries +02:00, which is 08:00 UTC, and still places it between Alpha and alpha.
        QTest::newRow("newest first")
            << CustomerSort::Newest << QStringList{"bravo", "Zulu", "alpha", "Émile", "Alpha"};
        QTest::newRow("oldest first")
            << CustomerSort::Oldest << QStringList{"Alpha", "Émile", "alpha", "Zulu", "bravo"};
        // Code units: every upper-case initial before every lower-case one, accented letters after both.
        QTest::newRow("name: code units, no locale")
            << CustomerSort::Name << QStringList{"Alpha", "Zulu", "alpha", "bravo", "Émile"};
    }

    void sortOrders()
    {
        QFETCH(CustomerSort, sort);
        QFETCH(QStringList, expected);
        // Four stamps end in Z and one carries an offset, and the given order matches none of the
        // three sorts.
        const CustomerOrder order(
            {user(1, QStringLiteral("alpha"), QString(), QStringLiteral("2026-03-03T00:00:00Z")),
             user(2, QStringLiteral("Zulu"), QString(), QStringLiteral("2026-03-04T00:00:00Z")),
             user(3, QStringLiteral("Alpha"), QString(), QStringLiteral("2026-03-01T00:00:00Z")),
             user(4, QStringLiteral("bravo"), QString(), QStringLiteral("2026-03-05T00:00:00Z")),
             user(5, QString::fromUtf8("Émile"), QString(), QStringLiteral("2026-03-02T10:00:00+02:00"))});
        QCOMPARE(names(order.users(), order.rows(CustomerFilter::All, sort)), expected);
    }

    void cardActions_data()
    {
        QTest::addColumn<QJsonValue>("phone");
        QTest::addColumn<QStringList>("actions");
        // Send SMS appears only with a non-empty phone; a null or empty phone drops it, and the
        // other actions keep their order.
        QTest::newRow("with a phone") << QJsonValue(QStringLiteral("+61355501234"))
                                      << QStringList{"Suspend", "Send SMS", "Send Email", "AWS SES Config"};
        QTest::newRow("no phone") << QJsonValue(QJsonValue::Null)
                                  << QStringList{"Suspend", "Send Email", "AWS SES Config"};
        QTest::newRow("empty phone") << QJsonValue(QString())
                                     << QStringList{"Suspend", "Send Email", "AWS SES Config"};
    }

    void cardActions()
    {
        QFETCH(QJsonValue, phone);
        QFETCH(QStringList, actions);
        QJsonObject extra;
        // Inserting a null QJsonValue still adds the key, so the no-phone row checks a present
        // null phone, not a missing one.
        extra.insert(QStringLiteral("phone"), phone);
        QStringList labels;
        for (const CustomerAction a :
             CustomerActions::available(user(1, QStringLiteral("A"), "v", {}, extra)))
            labels << CustomerActions::label(a);
        QCOMPARE(labels, actions);
    }

    void infoChips_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QStringList>("chips");
        // A chip is shown here as its icon name and text joined by a space. Phone and address
        // chips appear only when those fields are present.
        QJsonObject full;
        full.insert(QStringLiteral("phone"), QStringLiteral("+61355501234"));
        full.insert(QStringLiteral("address"), QStringLiteral("Australia"));
        full.insert(QStringLiteral("devices_count"), 1);
        QTest::newRow("phone, address, one device")
            << full
            << QStringList{"phone +61355501234", "location_on Australia", "phone_android 1 Device",
                           "today Joined Mar 5, 2026"};
        QJsonObject none;
        none.insert(QStringLiteral("devices_count"), 0);
        // The device chip is always shown, with the plural Devices at 0 and 12; only 1 is
        // singular.
        QTest::newRow("no devices") << none
                                    << QStringList{"phone_android 0 Devices", "today Joined Mar 5, 2026"};
        // A missing devices_count counts as 0 devices.
        QTest::newRow("count absent")
            << QJsonObject() << QStringList{"phone_android 0 Devices", "today Joined Mar 5, 2026"};
        QJsonObject many;
        many.insert(QStringLiteral("devices_count"), 12);
        QTest::newRow("twelve devices")
            << many << QStringList{"phone_android 12 Devices", "today Joined Mar 5, 2026"};
    }

    void infoChips()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QStringList, chips);
        QStringList shown;
        // Only the day of the stamp reaches the Joined chip, shown with an abbreviated month name;
        // the time and microseconds are dropped.
        for (const InfoChip& chip : InfoChip::of(
                 user(1, QStringLiteral("A"), "v", QStringLiteral("2026-03-05T14:07:09.000000Z"), extra)))
            shown << chip.icon + u' ' + chip.text;
        QCOMPARE(shown, chips);
    }

    void modelFollowsFilterAndSort()
    {
        CustomerListModel model;
        // The tester checks the model's signals and state while the test changes it, and reports
        // any inconsistency as a QtTest failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setUsers(everyKind());
        QCOMPARE(model.rowCount(), 5);
        // Premium keeps the fourth and fifth customers; the name sort then puts Active Premium
        // first by code units.
        model.setFilter(CustomerFilter::Premium);
        QCOMPARE(model.rowCount(), 2);
        model.setSort(CustomerSort::Name);
        QCOMPARE(model.userAt(0).name, QStringLiteral("Active Premium"));
        // The accessible text joins name, email, status and plan with commas.
        QCOMPARE(model.index(1).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Suspended Unverified Premium, suspendedunverifiedpremium@example.net, "
                                "Suspended, Premium"));
        // A reload keeps the filter and the sort.
        model.setUsers(everyKind().mid(0, 2));
        // The reload holds only the first two customers, neither of them premium, so the kept
        // Premium filter shows no rows.
        QCOMPARE(model.rowCount(), 0);
        model.setFilter(CustomerFilter::All);
        // With All and the kept name sort, Active Free comes before Pending Free.
        QCOMPARE(model.userAt(0).name, QStringLiteral("Active Free"));
    }

    void awsConfigChecks_data()
    {
        QTest::addColumn<QString>("tenant");
        QTest::addColumn<QString>("configurationSet");
        QTest::addColumn<QString>("problem");
        const QString required = QStringLiteral("Both fields are required");
        // check returns the problem text, or an empty string when both fields are filled.
        QTest::newRow("both empty") << QString() << QString() << required;
        QTest::newRow("tenant empty") << QString() << "set" << required;
        QTest::newRow("set empty") << "tenant" << QString() << required;
        // Only empty fields fail. Whitespace is not trimmed, so a single space is accepted.
        QTest::newRow("a single space counts") << " "
                                               << "set" << QString();
        QTest::newRow("both filled") << "tenant-a"
                                     << "my-first-configuration-set" << QString();
    }

    void awsConfigChecks()
    {
        QFETCH(QString, tenant);
        QFETCH(QString, configurationSet);
        QFETCH(QString, problem);
        QCOMPARE(AwsConfigDialog::check(tenant, configurationSet), problem);
    }
};

QTEST_MAIN(TestCustomerList)
#include "tst_customer_list.moc"
