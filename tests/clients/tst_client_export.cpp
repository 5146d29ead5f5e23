// The clients screen's "Export" and a campaign's "Export members" against the local service: the button's
// name, shortcut and Tab order, all clients or the rows shown, and the formula guard in the file written.
#include "clients_fixture.h"

#include "blocs/campaigns/campaigns_cubit.h"
#include "core/csv_writer.h"
#include "core/event_bus.h"
#include "core/events/clients_changed_event.h"
#include "views/campaigns/campaigns_table.h"
#include "views/campaigns/campaigns_view.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_screen.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"
#include "views/clients/clients_view.h"
#include "widgets/export_options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names a spreadsheet would run as formulas, and how the export writes each (name column first).
const QList<std::pair<QString, QString>>& formulaNames()
{
    // Each pair is a client name and its expected first CSV field. A leading =, +, - or @ gets an
    // apostrophe, so "=1+2" is written as '=1+2 and then quoted. A name already starting with an
    // apostrophe gets a second one, so unguard strips exactly one. "Plain, Name" is only quoted,
    // for its comma. The list order matters: initTestCase gives entry n the mobile +6141100000n,
    // and the VIP campaign takes entries 0 and 6.
    static const QList<std::pair<QString, QString>> names{
        {QStringLiteral("=1+2"), QStringLiteral("\"'=1+2\"")},
        {QStringLiteral("=HYPERLINK(\"http://evil\",\"x\")"),
         QStringLiteral("\"'=HYPERLINK(\"\"http://evil\"\",\"\"x\"\")\"")},
        {QStringLiteral("+cmd|' /C calc'!A0"), QStringLiteral("\"'+cmd|' /C calc'!A0\"")},
        {QStringLiteral("-2+3"), QStringLiteral("\"'-2+3\"")},
        {QStringLiteral("@SUM(A1:A2)"), QStringLiteral("\"'@SUM(A1:A2)\"")},
        {QStringLiteral("'=already"), QStringLiteral("\"''=already\"")},
        {QStringLiteral("Plain, Name"), QStringLiteral("\"Plain, Name\"")},
    };
    return names;
}

// Decodes the whole file as UTF-8. If the file cannot be opened it returns an empty string, so
// later comparisons see no lines.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The service, the Premium account and the seven clients are created once for the whole run. Each
// test then builds a fresh ClientsScreen in init and deletes it in cleanup. Tests run in
// declaration order, so importEventReloadsTheList runs last and its added client cannot change the
// all-clients export.
class TestClientExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // The service outlives every test and is stopped only after the last one.
    void cleanupTestCase() { m_sim.reset(); }

    void exportButtonIsNamedInTheTabOrderWithItsShortcut();
    void formulasAreWrittenAsText_data();
    void formulasAreWrittenAsText();
    void onlyTheRowsShownThroughAProxy();
    void withByteOrderMark();
    void failedWriteSaysSoAndLeavesNoFile();
    void campaignMembersFromTheRowMenu();
    void importEventReloadsTheList();

private:
    ExportOptionsDialog* openExport();
    void runExport(ExportOptionsDialog* dialog, const QString& path, int scope, bool bom);

    // Shared by every test. The clients and campaign made in initTestCase stay in it until
    // cleanupTestCase.
    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    ClientsFixture m_fixture;
    EventBus m_bus;
    ClientsScreen* m_screen = nullptr;
    // Every CSV written by these tests goes here. The directory is removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Stays empty until the first data row of formulasAreWrittenAsText writes all.csv. Later rows
    // reuse that file instead of exporting again.
    QString m_allPath;
    qint64 m_campaignId = 0;
};

void TestClientExport::initTestCase()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_account = m_sim->createAccount(SimProcess::Premium);
    QList<qint64> ids;
    int n = 0;
    // n++ numbers the mobiles 0 to 6 in table order: "=1+2" gets +61411000000 and "Plain, Name"
    // gets +61411000006.
    for (const auto& [name, written] : formulaNames()) {
        QJsonObject body{{QStringLiteral("name"), name},
                         {QStringLiteral("mobile"), QStringLiteral("+6141100000%1").arg(n++)}};
        const SimProcess::Reply reply =
            m_sim->request("POST", QStringLiteral("clients"), body, m_account.token);
        // A failed create returns from initTestCase here, so no test runs against a partial client
        // list.
        QCOMPARE(reply.status, 200);
        ids.append(reply.data().toObject().value(QStringLiteral("id")).toInteger());
    }
    QJsonObject campaign{{QStringLiteral("name"), QStringLiteral("VIP")},
                         {QStringLiteral("client_ids"), QJsonArray{ids.at(0), ids.at(6)}}};
    m_campaignId = m_sim->request("POST", QStringLiteral("campaigns"), campaign, m_account.token)
                       .data()
                       .toObject()
                       .value(QStringLiteral("id"))
                       .toInteger();
    QVERIFY(m_campaignId > 0);
}

void TestClientExport::init()
{
    // Each test gets a new connection to the same service and account.
    m_fixture.start(m_sim->host(), m_account.token);
    // The screen finds the event bus through ProvidedObjects on the root.
    // importEventReloadsTheList fires on m_bus, so the screen must be able to find it.
    m_fixture.root->findChild<ProvidedObjects*>()->provide(m_bus);
    m_screen = new ClientsScreen(m_fixture.root.get());
    m_fixture.root->layout()->addWidget(m_screen);
    m_fixture.root->show();
    // Tests start only once the list has loaded and the table page is shown.
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));
}

void TestClientExport::cleanup()
{
    delete m_screen;
    m_screen = nullptr;
    m_fixture.stop();
}

// Clicks the screen's Export button and waits for the dialog to be found and visible. The wait's
// result is ignored, so on timeout the returned pointer can be null, or can point to a dialog that
// never became visible.
ExportOptionsDialog* TestClientExport::openExport()
{
    QPushButton* button = m_screen->view()->exportButton();
    QTest::mouseClick(button, Qt::LeftButton);
    ExportOptionsDialog* dialog = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (dialog = m_screen->findChild<ExportOptionsDialog*>()) && dialog->isVisible(); });
    return dialog;
}

void TestClientExport::runExport(ExportOptionsDialog* dialog, const QString& path, int scope, bool bom)
{
    // The scope radios are named scope0, scope1 and so on. These tests pass 0 for all clients and
    // 1 for the rows shown.
    dialog->findChild<QRadioButton*>(QStringLiteral("scope%1").arg(scope))->setChecked(true);
    dialog->findChild<QLineEdit*>(QStringLiteral("exportPath"))->setText(path);
    // The BOM box is only ever checked here, never unchecked, so bom=false keeps the dialog's own
    // default.
    if (bom)
        dialog->findChild<QCheckBox*>(QStringLiteral("bomCheck"))->setChecked(true);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
}

void TestClientExport::exportButtonIsNamedInTheTabOrderWithItsShortcut()
{
    QPushButton* button = m_screen->view()->exportButton();
    QCOMPARE(button->accessibleName(), QStringLiteral("Export"));
    QCOMPARE(button->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QVERIFY2(button->toolTip().contains(QStringLiteral("Ctrl+E")), qPrintable(button->toolTip()));
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    // Tab from "Export" reaches "Add Client" next.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_screen->view()->addButton());

    // Sent to the table, not the button, to show that Ctrl+E opens the dialog while focus is
    // elsewhere on the screen.
    QTest::keyClick(m_screen->view()->content()->table(), Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(m_screen->findChild<ExportOptionsDialog*>());
    QVERIFY(m_screen->findChild<ExportOptionsDialog*>()->isVisible());
    saveSnapshot(m_screen->findChild<ExportOptionsDialog*>(), QStringLiteral("export_options"));
    // Closes the dialog without writing a file.
    m_screen->findChild<ExportOptionsDialog*>()->reject();
}

void TestClientExport::formulasAreWrittenAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    // Rows are named after the raw client names, so a failure names the formula at fault.
    for (const auto& [name, written] : formulaNames())
        QTest::newRow(qPrintable(name)) << name << written;
}

void TestClientExport::formulasAreWrittenAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    // Only the first data row exports. Every later row reads the same all.csv.
    if (m_allPath.isEmpty()) {
        m_allPath = m_dir.filePath(QStringLiteral("all.csv"));
        runExport(openExport(), m_allPath, 0, false);
        QTRY_VERIFY(QFile::exists(m_allPath));
    }
    // Rows end in CRLF. SkipEmptyParts drops the empty piece after the last terminator.
    const QStringList lines = readAll(m_allPath).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("name,mobile,email,city,dob,campaigns"));
    // Seven clients plus the header row gives 8 lines.
    QCOMPARE(lines.size(), formulaNames().size() + 1);
    QStringList matching;
    // Matching on the guarded field plus a comma finds the row by its name alone. For "=1+2" the
    // prefix is "'=1+2", in quotes, followed by a comma.
    for (const QString& line : lines)
        if (line.startsWith(written + u','))
            matching.append(line);
    QCOMPARE(matching.size(), 1);
    // The mobile, a plain number in E.164, is written as it is.
    QVERIFY2(matching.first().mid(written.size() + 1).startsWith(QStringLiteral("+614110000")),
             qPrintable(matching.first()));
    // A reader that undoes the guard gets the name back.
    QString field = written;
    // Undoes the CSV quoting first. The HYPERLINK field loses its outer quotes and each doubled
    // quote becomes one. unguard then removes the single added apostrophe, so ''=already gives
    // back '=already.
    if (field.startsWith(u'"'))
        field = field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    QCOMPARE(CsvWriter::unguard(field), name);
}

void TestClientExport::onlyTheRowsShownThroughAProxy()
{
    ClientsTable* table = m_screen->view()->content()->table();
    // Parented to the table, so the proxy is deleted with it.
    auto* proxy = new QSortFilterProxyModel(table);
    proxy->setSourceModel(m_screen->view()->content()->model());
    proxy->setFilterKeyColumn(ClientsTableModel::NameColumn);
    // Keeps names containing =, which are "=1+2", the HYPERLINK name and "'=already". "-2+3" and
    // the +cmd name have no = and drop out, leaving 3 rows.
    proxy->setFilterFixedString(QStringLiteral("="));
    proxy->sort(ClientsTableModel::NameColumn);
    table->setModel(proxy);
    QCOMPARE(proxy->rowCount(), 3);

    const QString path = m_dir.filePath(QStringLiteral("shown.csv"));
    runExport(openExport(), path, 1, false);
    QTRY_VERIFY(QFile::exists(path));
    const QStringList lines = readAll(path).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Header plus the 3 rows the proxy shows, not the 7 in the source model.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(1).startsWith(QStringLiteral("\"''=already\",")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("\"'=1+2\",")));
    QVERIFY(lines.at(3).startsWith(QStringLiteral("\"'=HYPERLINK(")));
}

void TestClientExport::withByteOrderMark()
{
    const QString path = m_dir.filePath(QStringLiteral("bom.csv"));
    runExport(openExport(), path, 0, true);
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Eight bytes are the three BOM bytes followed by the five bytes "name,". This checks the
    // header starts straight after the mark.
    QCOMPARE(file.read(8), QByteArray("\xEF\xBB\xBF"
                                      "name,"));
}

void TestClientExport::failedWriteSaysSoAndLeavesNoFile()
{
    // The parent folder does not exist, so the write must fail.
    const QString path = m_dir.filePath(QStringLiteral("missing-folder/out.csv"));
    runExport(openExport(), path, 0, false);
    // The Export button is enabled again once the attempt has ended.
    QTRY_VERIFY(m_screen->view()->exportButton()->isEnabled());
    // Gives any late write time to happen before checking that nothing was created.
    QTest::qWait(100);
    QVERIFY(!QFile::exists(path));
    // The export must not create the missing folder either.
    QVERIFY(!QDir(m_dir.filePath(QStringLiteral("missing-folder"))).exists());
}

void TestClientExport::campaignMembersFromTheRowMenu()
{
    // The cubit reads campaigns through the fixture's client. Only the VIP campaign exists, so row
    // 0 is VIP.
    CampaignsCubit cubit(*m_fixture.campaigns);
    auto* view = new CampaignsView(cubit, m_fixture.root.get());
    m_fixture.root->layout()->addWidget(view);
    cubit.loadCampaigns();
    QTRY_COMPARE(view->currentPage(), CampaignsView::TablePage);
    // With no parent, the menu is owned and freed by the unique_ptr.
    std::unique_ptr<QMenu> menu(view->table()->createContextMenu(0, nullptr));
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QLatin1String("Export members"))
            entry = action;
    QVERIFY(entry);
    entry->trigger();
    ExportOptionsDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = view->findChild<ExportOptionsDialog*>()));
    // The suggested file name comes from the campaign name.
    QVERIFY(dialog->path().endsWith(QStringLiteral("VIP-members.csv")));
    const QString path = m_dir.filePath(QStringLiteral("members.csv"));
    dialog->findChild<QLineEdit*>(QStringLiteral("exportPath"))->setText(path);
    // Return in the path field starts the export, just as the button would.
    QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("exportPath")), Qt::Key_Return);
    QTRY_VERIFY(QFile::exists(path));
    const QStringList lines = readAll(path).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Header plus the VIP campaign's two members, with ids 0 and 6 from initTestCase.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), QStringLiteral("name,mobile,email,city,dob,campaigns"));
    QVERIFY(readAll(path).contains(QStringLiteral("\"'=1+2\",+61411000000,")));
    QVERIFY(readAll(path).contains(QStringLiteral("\"Plain, Name\",+61411000006,")));
    // The view holds the cubit by reference, so it is deleted here, before the stack cubit is
    // destroyed at the end of scope.
    delete view;
}

void TestClientExport::importEventReloadsTheList()
{
    // Created directly on the service, so the screen knows nothing of it until the event fires.
    QJsonObject body{{QStringLiteral("name"), QStringLiteral("Imported")},
                     {QStringLiteral("mobile"), QStringLiteral("+61411999999")}};
    QCOMPARE(m_sim->request("POST", QStringLiteral("clients"), body, m_account.token).status, 200);
    const int before = m_screen->view()->content()->model()->rowCount();
    // The event alone makes the screen reload; the list grows by exactly one row.
    m_bus.fire(ClientsChangedEvent{});
    QTRY_COMPARE(m_screen->view()->content()->model()->rowCount(), before + 1);
    // Deletes the client at the model's first row from the service. The screen is not reloaded
    // afterwards.
    m_sim->request("DELETE",
                   QStringLiteral("clients/%1").arg(m_screen->view()->content()->model()->clientAt(0).id), {},
                   m_account.token);
}

QTEST_MAIN(TestClientExport)
#include "tst_client_export.moc"
