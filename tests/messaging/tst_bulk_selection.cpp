// The bulk tab's selection rules as a table: ticking rows, "Select All" over all loaded clients (not only
// the ones a search shows), the label counts, and the chip names of numbers shared by several clients.
#include "views/messaging/bulk_client_list_model.h"
#include "views/messaging/bulk_selection.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
Client client(const QString& name, const QString& mobile)
{
    Client c;
    c.name = name;
    c.mobile = mobile;
    return c;
}

QList<Client> threeClients()
{
    return {client("Alice", "+61400000001"), client("Bob", "+61400000002"), client("Carol", "+61400000003")};
}
} // namespace

class TestBulkSelection : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void chipNamesComeFromTheFirstClient();
    void modelFiltersAndAsks();
};

// Actions: "+n" ticks the number of client n (1-based), "-n" unticks it, "all" ticks or unticks "Select All",
// "clear" empties the selection.
void TestBulkSelection::rules_data()
{
    QTest::addColumn<int>("clientCount");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("selected"); // numbers in selection order, by client index
    QTest::addColumn<bool>("allTicked");
    QTest::addColumn<QString>("summary");

    QTest::newRow("nothing") << 3 << QStringList() << QStringList() << false << "Selected: 0 recipient";
    QTest::newRow("one row") << 3 << QStringList{"+2"} << QStringList{"2"} << false
                             << "Selected: 1 recipient";
    QTest::newRow("rows keep the ticking order")
        << 3 << QStringList{"+3", "+1"} << QStringList{"3", "1"} << false << "Selected: 2 recipients";
    QTest::newRow("a ticked row ticked again stays once")
        << 3 << QStringList{"+1", "+1"} << QStringList{"1"} << false << "Selected: 1 recipient";
    QTest::newRow("unticking removes")
        << 3 << QStringList{"+1", "+2", "-1"} << QStringList{"2"} << false << "Selected: 1 recipient";
    QTest::newRow("select all takes the clients' order")
        << 3 << QStringList{"+3", "all"} << QStringList{"1", "2", "3"} << true << "Selected: 3 recipients";
    QTest::newRow("select all twice empties")
        << 3 << QStringList{"all", "all"} << QStringList() << false << "Selected: 0 recipient";
    QTest::newRow("every row ticked by hand ticks select all")
        << 3 << QStringList{"+2", "+1", "+3"} << QStringList{"2", "1", "3"} << true
        << "Selected: 3 recipients";
    QTest::newRow("select all then untick one")
        << 3 << QStringList{"all", "-2"} << QStringList{"1", "3"} << false << "Selected: 2 recipients";
    QTest::newRow("select all after unticking one selects all again, in order")
        << 3 << QStringList{"all", "-2", "all"} << QStringList{"1", "2", "3"} << true
        << "Selected: 3 recipients";
    QTest::newRow("no clients: select all is never ticked")
        << 0 << QStringList{"all"} << QStringList() << false << "Selected: 0 recipient";
    QTest::newRow("cleared after a send")
        << 3 << QStringList{"all", "clear"} << QStringList() << false << "Selected: 0 recipient";
}

void TestBulkSelection::rules()
{
    QFETCH(int, clientCount);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, selected);
    QFETCH(bool, allTicked);
    QFETCH(QString, summary);

    // threeClients() is cut to its first clientCount entries, so a count of 0 gives an empty list
    // and each index in a row refers to this shorter list.
    const QList<Client> clients = threeClients().mid(0, clientCount);
    BulkSelection selection;
    selection.setClients(clients);
    // Each action is parsed from its text: "+3" becomes mid(1) "3", then toInt 3, then index 2,
    // which is Carol's number, ticked because it starts with '+'. "-1" unticks Alice the same way.
    // "all" and "clear" go to the whole-selection calls.
    for (const QString& action : actions) {
        if (action == "all")
            selection.toggleAll();
        else if (action == "clear")
            selection.clear();
        else
            selection.setSelected(clients.at(action.mid(1).toInt() - 1).mobile, action.startsWith('+'));
    }
    // The expected list maps the row's 1-based indexes back to mobiles, keeping their order, so
    // numbers() is checked for order as well as content.
    QStringList expected;
    for (const QString& index : selected)
        expected << clients.at(index.toInt() - 1).mobile;
    QCOMPARE(selection.numbers(), expected);
    QCOMPARE(selection.count(), expected.size());
    QCOMPARE(selection.allSelected(), allTicked);
    QCOMPARE(selection.summary(), summary);
    // The "Select All" label counts the loaded clients, not the ticked ones. For example,
    // "nothing" still expects "Select All (3)".
    QCOMPARE(selection.selectAllLabel(), QStringLiteral("Select All (%1)").arg(clientCount));
    // contains() must agree with numbers() for every loaded client, ticked or not.
    for (const Client& each : clients)
        QCOMPARE(selection.contains(each.mobile), expected.contains(each.mobile));
}

void TestBulkSelection::chipNamesComeFromTheFirstClient()
{
    BulkSelection selection;
    // Two clients share "+1", and nameOf gives the first one's name. A number no client has gives
    // a null QString.
    selection.setClients({client("Alice", "+1"), client("Alias", "+1"), client("Bob", "+2")});
    QCOMPARE(selection.nameOf("+1"), QStringLiteral("Alice"));
    QCOMPARE(selection.nameOf("+2"), QStringLiteral("Bob"));
    QCOMPARE(selection.nameOf("+3"), QString());
}

void TestBulkSelection::modelFiltersAndAsks()
{
    BulkSelection selection;
    selection.setClients(threeClients());
    BulkClientListModel model(selection);
    // The tester watches the model for the rest of the test and reports any broken item-model
    // contract, such as rows added or removed without the matching signals, as a QtTest failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reloadClients();
    QCOMPARE(model.rowCount(), 3);
    // The picker's rule: name in lower case, or the number, contains the query.
    model.setQuery("CAR");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), BulkClientListModel::NameRole).toString(), QStringLiteral("Carol"));
    // "0002" appears only in Bob's number. Alice ends in 0001 and Carol in 0003, so a digit query
    // matches by substring, not by prefix.
    model.setQuery("0002");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), BulkClientListModel::MobileRole).toString(),
             QStringLiteral("+61400000002"));

    // With one client shown, "Select All" still selects all three; the row shows its tick.
    selection.toggleAll();
    model.refreshChecks();
    QCOMPARE(selection.count(), 3);
    QCOMPARE(model.data(model.index(0), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Ticking a row only asks.
    QSignalSpy toggled(&model, &BulkClientListModel::toggled);
    // setData accepts the change and emits toggled with Bob's number and false, but the count
    // stays 3. The model leaves the selection to whoever listens to toggled.
    QVERIFY(model.setData(model.index(0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.at(0).at(0).toString(), QStringLiteral("+61400000002"));
    QCOMPARE(toggled.at(0).at(1).toBool(), false);
    QCOMPARE(selection.count(), 3);

    // An empty query shows all three clients again.
    model.setQuery(QString());
    QCOMPARE(model.rowCount(), 3);
    // Names are shown as written, never as markup.
    QVERIFY(model.data(model.index(0), Qt::ToolTipRole).toString().contains(QStringLiteral("Alice")));
}

// No widgets are built, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestBulkSelection)
#include "tst_bulk_selection.moc"
