// The clients table model: checked by QAbstractItemModelTester through resets, no reset for the same rows
// shown again, the text of every cell (plain text, "-" for an absent date of birth or campaign list), and
// the actions each row offers.
#include "views/clients/client_action.h"
#include "views/clients/clients_table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Optional = std::optional<QString>;
// Registering std::optional<QString> as a metatype lets QTest::addColumn and QFETCH carry it in
// the data tables below.
Q_DECLARE_METATYPE(Optional)

namespace {
// Name and mobile come from the id, so id 7 gives "Client 7" and "+61400007". Each optional field
// defaults to std::nullopt, which the cell tests treat differently from a present empty string.
Client makeClient(qint64 id, Optional email = {}, Optional city = {}, Optional dob = {},
                  Optional campaigns = {})
{
    Client client;
    client.id = id;
    client.name = QStringLiteral("Client %1").arg(id);
    client.mobile = QStringLiteral("+6140000%1").arg(id);
    client.email = email;
    client.city = city;
    client.dob = dob;
    client.campaignNames = campaigns;
    return client;
}
} // namespace

class TestClientsTableModel : public QObject
{
    Q_OBJECT

private slots:
    void passesTheModelTesterThroughResets();
    void sameRowsAgainResetNothing();
    void headerHasTheSevenColumns();
    void cellsShowTheClientsText_data();
    void cellsShowTheClientsText();
    void actionsDependOnTheEmail_data();
    void actionsDependOnTheEmail();
};

// The tester is attached before the first setClients, so it checks every reset that follows: 500
// rows, then none, then 3.
void TestClientsTableModel::passesTheModelTesterThroughResets()
{
    ClientsTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QList<Client> clients;
    for (int i = 1; i <= 500; ++i)
        clients.append(makeClient(i, i % 2 ? Optional(QStringLiteral("c%1@x.io").arg(i)) : Optional()));
    model.setClients(clients);
    QCOMPARE(model.rowCount(), 500);
    QCOMPARE(model.columnCount(), 7);
    model.setClients({});
    QCOMPARE(model.rowCount(), 0);
    model.setClients(clients.mid(0, 3));
    QCOMPARE(model.rowCount(), 3);
    // A valid index must report zero children, because the model is a flat table.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0); // a table: no children
}

// setRows takes a list and indices into it. The spy starts after setClients, so it counts only the
// resets caused by setRows.
void TestClientsTableModel::sameRowsAgainResetNothing()
{
    ClientsTableModel model;
    const QList<Client> clients{makeClient(1), makeClient(2), makeClient(3)};
    model.setClients(clients);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Row 0 shows clients[2], whose id is 3.
    model.setRows(clients, {2, 0});
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.clientAt(0).id, 3);
    // The same list object with the same indices must not emit modelReset, so the count stays at
    // 1.
    model.setRows(clients, {2, 0}); // the same rows of the same list
    QCOMPARE(resets.size(), 1);
    // Different indices over the same list reset the model, leaving a single row.
    model.setRows(clients, {2});
    QCOMPARE(resets.size(), 2);
    QCOMPARE(model.rowCount(), 1);
    // An equal list loaded anew is another list.
    const QList<Client> reloaded{makeClient(1), makeClient(2), makeClient(3)};
    // The reloaded list holds equal values in separate data, so the model resets. It then keeps
    // the reloaded list's implicitly shared data, which the isSharedWith check proves.
    model.setRows(reloaded, {2});
    QCOMPARE(resets.size(), 3);
    QVERIFY(model.clients().isSharedWith(reloaded));
}

// Every column's display header must also be its accessible text.
void TestClientsTableModel::headerHasTheSevenColumns()
{
    ClientsTableModel model;
    QStringList titles;
    int widths = 0;
    for (int column = 0; column < model.columnCount(); ++column) {
        titles.append(model.headerData(column, Qt::Horizontal).toString());
        QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(), titles.last());
        // Each width is appended as one decimal digit, so 2232222 means the Email column gets 3
        // and the other six get 2. A width of 10 or more would break this encoding.
        widths = widths * 10 + ClientsTableModel::relativeWidth(column);
    }
    QCOMPARE(titles, (QStringList{"Name", "Mobile", "Email", "City", "DOB", "Campaigns", "Action"}));
    QCOMPARE(widths, 2232222);
}

void TestClientsTableModel::cellsShowTheClientsText_data()
{
    QTest::addColumn<Optional>("email");
    QTest::addColumn<Optional>("city");
    QTest::addColumn<Optional>("dob");
    QTest::addColumn<Optional>("campaigns");
    QTest::addColumn<QStringList>("cells");
    // Every optional field is present here, and each is shown as given.
    QTest::newRow("everything") << Optional("a@b.io") << Optional("Perth") << Optional("1990-05-01")
                                << Optional("Spring, VIP")
                                << QStringList{"a@b.io", "Perth", "1990-05-01", "Spring, VIP"};
    // An absent date of birth or campaign list shows "-", while an absent e-mail or city shows
    // nothing.
    QTest::newRow("nothing optional")
        << Optional() << Optional() << Optional() << Optional() << QStringList{"", "", "-", "-"};
    // A present but empty string is shown as empty, with no "-".
    QTest::newRow("empty texts stay empty")
        << Optional("") << Optional("") << Optional("") << Optional("") << QStringList{"", "", "", ""};
    // Markup and non-date text pass through unchanged.
    QTest::newRow("markup is plain text")
        << Optional("<b>x</b>") << Optional() << Optional("soon") << Optional("<i>VIP</i>")
        << QStringList{"<b>x</b>", "", "soon", "<i>VIP</i>"};
}

void TestClientsTableModel::cellsShowTheClientsText()
{
    QFETCH(Optional, email);
    QFETCH(Optional, city);
    QFETCH(Optional, dob);
    QFETCH(Optional, campaigns);
    QFETCH(QStringList, cells);
    ClientsTableModel model;
    model.setClients({makeClient(7, email, city, dob, campaigns)});
    QCOMPARE(model.index(0, ClientsTableModel::NameColumn).data().toString(), QStringLiteral("Client 7"));
    QCOMPARE(model.index(0, ClientsTableModel::MobileColumn).data().toString(), QStringLiteral("+61400007"));
    QStringList shown;
    // The loop assumes the Email, City, DOB and Campaigns columns are contiguous and in that
    // order, matching the order of the expected cells.
    for (int column = ClientsTableModel::EmailColumn; column <= ClientsTableModel::CampaignsColumn;
         ++column) {
        const QModelIndex index = model.index(0, column);
        shown.append(index.data().toString());
        QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), shown.last());
    }
    QCOMPARE(shown, cells);
}

// "Send Email" appears only for a non-empty e-mail. A single space still counts, so the model does
// no trimming.
void TestClientsTableModel::actionsDependOnTheEmail_data()
{
    QTest::addColumn<Optional>("email");
    QTest::addColumn<QString>("actions");
    QTest::newRow("with e-mail") << Optional("a@b.io")
                                 << QStringLiteral("Send SMS, Send Email, Edit, Delete");
    QTest::newRow("no e-mail") << Optional() << QStringLiteral("Send SMS, Edit, Delete");
    QTest::newRow("empty e-mail") << Optional("") << QStringLiteral("Send SMS, Edit, Delete");
    QTest::newRow("blank e-mail counts")
        << Optional(" ") << QStringLiteral("Send SMS, Send Email, Edit, Delete");
}

void TestClientsTableModel::actionsDependOnTheEmail()
{
    QFETCH(Optional, email);
    QFETCH(QString, actions);
    ClientsTableModel model;
    model.setClients({makeClient(1, email)});
    const QModelIndex cell = model.index(0, ClientsTableModel::ActionColumn);
    // The action cell's accessible text is the list of action labels joined by ", ".
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), actions);
    QStringList labels;
    // ActionsRole yields a QVariantList of ints. Each int maps through ClientAction to its label,
    // and the labels must match the accessible text in both content and order.
    for (const QVariant& action : cell.data(ClientsTableModel::ActionsRole).toList())
        labels.append(ClientActions::label(ClientAction(action.toInt())));
    QCOMPARE(labels.join(QStringLiteral(", ")), actions);
}

// The model needs no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestClientsTableModel)
#include "tst_clients_table_model.moc"
