// The clients screen's search bar against the local service: the count and the keys (Ctrl+F, Escape, the
// Tab order), sorting by a click on a header, and the clients shown made into a new campaign or added to an
// existing one, the service's campaign then holding exactly the ids shown; an empty list is refused.
#include "clients_fixture.h"

#include "blocs/clients/audience_cubit.h"
#include "blocs/clients/client_finder_cubit.h"
#include "blocs/clients/clients_cubit.h"
#include "blocs/home/home_cubit.h"
#include "blocs/messaging/bulk_recipients_handoff.h"
#include "support/pending_requests.h"
#include "views/clients/audience_dialog.h"
#include "views/clients/client_find_bar.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_screen.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"
#include "views/clients/clients_view.h"
#include "views/clients/segment_picker.h"
#include "views/clients/shown_clients_actions.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"

#include "widgets/screen_shortcuts.h"
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Unlike the export tests, each test gets its own service, account and four clients from init, so
// campaign counts start at zero. Each test opens the screen itself, except the SMS test, which
// builds its own shell.
class TestClientFindBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countFollowsTheSearchAndEscapeClears();
    void ctrlFAndTabOrder();
    void headerClickSortsAndReverses();
    void campaignFromTheShownClientsHoldsExactlyThem();
    void addingToACampaignKeepsItsMembers();
    void anEmptyListIsRefused();
    void sendSmsHandsTheShownNumbersToTheBulkTab();

private:
    qint64 addClient(const QString& name, const QString& mobile, const QString& city);
    ClientsScreen* openScreen();
    ClientFindBar* bar() const { return m_screen->view()->findBar(); }
    QString message() const;
    QSet<qint64> serviceMembers(qint64 campaignId);
    AudienceDialog* openedDialog() const;

    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    ClientsFixture m_fixture;
    ClientsScreen* m_screen = nullptr;
};

void TestClientFindBar::initTestCase()
{
    // Qt's test mode keeps standard-path files apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

// The names mix case and accents ("amy", "Zoë", "Chloé") for the sort and search checks. Two
// clients are in Nairobi.
void TestClientFindBar::init()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_account = m_sim->createAccount();
    m_fixture.start(m_sim->host(), m_account.token);
    addClient(QStringLiteral("Zoë Wanjiru"), QStringLiteral("+254712345678"), QStringLiteral("Nairobi"));
    addClient(QStringLiteral("amy Otieno"), QStringLiteral("+254700111222"), QStringLiteral("Mombasa"));
    addClient(QStringLiteral("Brian Kamau"), QStringLiteral("+254733444555"), QStringLiteral("Nairobi"));
    addClient(QStringLiteral("Chloé Achieng"), QStringLiteral("+254744555666"), QStringLiteral("Kisumu"));
}

void TestClientFindBar::cleanup()
{
    // Pending requests are ended before the screen and the fixture are torn down.
    endPendingRequests();
    delete m_screen;
    m_screen = nullptr;
    m_fixture.stop();
    m_sim.reset();
}

// Returns the new client's id, or 0 if the reply has none.
qint64 TestClientFindBar::addClient(const QString& name, const QString& mobile, const QString& city)
{
    QJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("mobile"), mobile);
    body.insert(QStringLiteral("city"), city);
    return m_sim->request("POST", QStringLiteral("clients"), body, m_account.token)
        .data()
        .toObject()
        .value(QStringLiteral("id"))
        .toInteger();
}

ClientsScreen* TestClientFindBar::openScreen()
{
    m_screen = new ClientsScreen(m_fixture.root.get());
    m_fixture.root->layout()->addWidget(m_screen);
    m_fixture.root->show();
    // A window that is not exposed only warns; the table wait below still runs.
    if (!QTest::qWaitForWindowExposed(m_fixture.root.get()))
        qWarning() << "window not exposed";
    // QTRY_COMPARE returns from its function on failure, which a function returning a pointer
    // cannot do. The lambda gives the macro a void function to leave, and the failure is still
    // recorded.
    [&] { QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table")); }();
    return m_screen;
}

QString TestClientFindBar::message() const
{
    // Empty when no message bar is showing.
    MessageBar* bar = MessageBar::current(m_fixture.root.get());
    return bar ? bar->text() : QString();
}

// Reads the campaign's clients from the service into a set, so member order does not matter.
QSet<qint64> TestClientFindBar::serviceMembers(qint64 campaignId)
{
    QSet<qint64> ids;
    const SimProcess::Reply reply =
        m_sim->request("GET", QStringLiteral("campaigns/%1").arg(campaignId), {}, m_account.token);
    for (const QJsonValue& client : reply.data().toObject().value(QStringLiteral("clients")).toArray())
        ids.insert(client.toObject().value(QStringLiteral("id")).toInteger());
    return ids;
}

// Null once the dialog is destroyed. Tests rely on this after the primary button closes it.
AudienceDialog* TestClientFindBar::openedDialog() const
{
    return m_screen->findChild<AudienceDialog*>();
}

void TestClientFindBar::countFollowsTheSearchAndEscapeClears()
{
    openScreen();
    QLineEdit* search = bar()->searchField();
    QCOMPARE(search->accessibleName(), QStringLiteral("Search clients"));
    QCOMPARE(bar()->countLabel()->text(), QStringLiteral("4 of 4 clients"));

    search->setFocus();
    // The search ignores case and matches the city, finding Zoë and Brian in Nairobi.
    QTest::keyClicks(search, QStringLiteral("NAIROBI"));
    QCOMPARE(bar()->countLabel()->text(), QStringLiteral("2 of 4 clients"));
    QCOMPARE(m_screen->view()->content()->model()->rowCount(), 2);
    // Said to a screen reader from the field being typed in.
    QCOMPARE(QAccessible::queryAccessibleInterface(search)->text(QAccessible::Description),
             QStringLiteral("2 of 4 clients. Search clients (Ctrl+F)"));

    search->clear();
    // A local form with a leading 0 and a space still finds only +254712345678.
    QTest::keyClicks(search, QStringLiteral("0712 345"));
    QCOMPARE(m_screen->finder().shownCount(), 1);
    QCOMPARE(m_screen->finder().shownClient(0).name, QStringLiteral("Zoë Wanjiru"));

    // Escape empties the field and shows all four clients again.
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(search->text(), QString());
    QCOMPARE(bar()->countLabel()->text(), QStringLiteral("4 of 4 clients"));

    // Filters and the search combine.
    bar()->cityBox()->setCurrentIndex(bar()->cityBox()->findText(QStringLiteral("Nairobi")));
    // "zoe" without the accent matches "Zoë", and only within the Nairobi filter, so the count
    // drops to 1.
    QTest::keyClicks(search, QStringLiteral("zoe"));
    QCOMPARE(bar()->countLabel()->text(), QStringLiteral("1 of 4 clients"));
}

void TestClientFindBar::ctrlFAndTabOrder()
{
    openScreen();
    ClientsTable* table = m_screen->view()->content()->table();
    table->setFocus();
    // Ctrl+F belongs to the home shell, which goes to the field the screen marks as its search.
    QLineEdit* search = bar()->searchField();
    // The shell's Ctrl+F asks searchIn for the screen's field; the test then gives it focus with
    // the same reason.
    QCOMPARE(ScreenShortcuts::searchIn(m_screen), search);
    search->setFocus(Qt::ShortcutFocusReason);

    // Search, the filters, the segment, then the table (Rename and Delete wait for a chosen segment).
    const QList<QWidget*> expected{bar()->campaignButton(),
                                   bar()->hasEmailBox(),
                                   bar()->cityBox(),
                                   bar()->birthdayBox(),
                                   bar()->segmentPicker()->segmentBox(),
                                   bar()->segmentPicker()->saveButton(),
                                   bar()->useButton(),
                                   table};
    // Each Tab moves from the current focus to the next expected widget, and each widget must have
    // a name a screen reader can say.
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QVERIFY2(!QAccessible::queryAccessibleInterface(next)->text(QAccessible::Name).isEmpty(),
                 qPrintable(next->objectName()));
    }
}

void TestClientFindBar::headerClickSortsAndReverses()
{
    openScreen();
    QHeaderView* header = m_screen->view()->content()->table()->horizontalHeader();
    // A point 10 pixels into the Name section, at half the header height, in viewport coordinates.
    const QPoint nameSection(header->sectionViewportPosition(ClientsTableModel::NameColumn) + 10,
                             header->height() / 2);
    auto names = [this] {
        QStringList list;
        const ClientsTableModel* model = m_screen->view()->content()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            list.append(model->clientAt(row).name);
        return list;
    };
    // The first click sorts ascending without regard to case, so "amy" comes before "Brian".
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameSection);
    QCOMPARE(names(), (QStringList{QStringLiteral("amy Otieno"), QStringLiteral("Brian Kamau"),
                                   QStringLiteral("Chloé Achieng"), QStringLiteral("Zoë Wanjiru")}));
    QCOMPARE(header->sortIndicatorSection(), int(ClientsTableModel::NameColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameSection);
    QCOMPARE(names().first(), QStringLiteral("Zoë Wanjiru"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // The sort stays when the list is read again.
    addClient(QStringLiteral("Aaron"), QStringLiteral("+254755000111"), QStringLiteral("Nakuru"));
    m_screen->cubit().loadClients();
    QTRY_COMPARE(m_screen->view()->content()->model()->rowCount(), 5);
    // Still descending after the reload, so "Aaron" ends up last.
    QCOMPARE(names().last(), QStringLiteral("Aaron"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

void TestClientFindBar::campaignFromTheShownClientsHoldsExactlyThem()
{
    openScreen();
    QTest::keyClicks(bar()->searchField(), QStringLiteral("nairobi"));
    const QList<qint64> shown = m_screen->finder().shownIds();
    QCOMPARE(shown.size(), 2);

    m_screen->view()->shownClientsActions()->createCampaign();
    AudienceDialog* dialog = openedDialog();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->nameField(), QStringLiteral("Nairobi clients"));
    QTest::mouseClick(dialog->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(!openedDialog());
    QCOMPARE(message(), QStringLiteral("Campaign \"Nairobi clients\" created with 2 clients"));

    const QJsonArray campaigns =
        m_sim->request("GET", QStringLiteral("campaigns"), {}, m_account.token).data().toArray();
    // A fresh service per test means the new campaign is the only one.
    QCOMPARE(campaigns.size(), 1);
    const qint64 id = campaigns.first().toObject().value(QStringLiteral("id")).toInteger();
    QCOMPARE(serviceMembers(id), QSet<qint64>(shown.cbegin(), shown.cend()));
}

void TestClientFindBar::addingToACampaignKeepsItsMembers()
{
    QJsonObject body;
    body.insert(QStringLiteral("name"), QStringLiteral("Existing"));
    // Dan lives in Eldoret, so he is never among the Nairobi clients shown.
    const qint64 member =
        addClient(QStringLiteral("Dan Mwangi"), QStringLiteral("+254766000111"), QStringLiteral("Eldoret"));
    openScreen();
    QTest::keyClicks(bar()->searchField(), QStringLiteral("nairobi"));
    const QList<qint64> shown = m_screen->finder().shownIds();
    body.insert(QStringLiteral("client_ids"), QJsonArray{member, shown.first()});
    const qint64 id = m_sim->request("POST", QStringLiteral("campaigns"), body, m_account.token)
                          .data()
                          .toObject()
                          .value(QStringLiteral("id"))
                          .toInteger();

    m_screen->view()->shownClientsActions()->addToCampaign();
    AudienceDialog* dialog = openedDialog();
    QVERIFY(dialog);
    QTRY_COMPARE(dialog->campaignBox()->count(), 1);
    QTest::mouseClick(dialog->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(!openedDialog());
    // Of the two shown, one was already a member, so one is added. Dan stays in the campaign.
    QCOMPARE(message(), QStringLiteral("1 client added to \"Existing\" (1 already in it)"));
    QCOMPARE(serviceMembers(id), (QSet<qint64>{member, shown.at(0), shown.at(1)}));
}

void TestClientFindBar::anEmptyListIsRefused()
{
    openScreen();
    QTest::keyClicks(bar()->searchField(), QStringLiteral("nobody at all"));
    QCOMPARE(m_screen->finder().shownCount(), 0);
    // With nothing shown, no dialog opens; the message bar explains why instead.
    m_screen->view()->shownClientsActions()->createCampaign();
    QVERIFY(!openedDialog());
    QCOMPARE(message(), AudienceCubit::emptyListMessage());
    m_screen->view()->shownClientsActions()->addToCampaign();
    QVERIFY(!openedDialog());
    const SimProcess::Reply campaigns =
        m_sim->request("GET", QStringLiteral("campaigns"), {}, m_account.token);
    // Neither refused action reached the service.
    QCOMPARE(campaigns.data().toArray().size(), 0);
}

void TestClientFindBar::sendSmsHandsTheShownNumbersToTheBulkTab()
{
    // The home shell's objects, as the clients screen finds them there.
    auto* shell = new QWidget(m_fixture.root.get());
    HomeCubit home;
    BulkRecipientsHandoff handoff;
    auto* provided = new ProvidedObjects(shell);
    provided->provide(home);
    provided->provide(handoff);
    m_fixture.root->layout()->addWidget(shell);
    auto* shellLayout = new QVBoxLayout(shell);
    m_screen = new ClientsScreen(shell);
    shellLayout->addWidget(m_screen);
    m_fixture.root->show();
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));

    QTest::keyClicks(bar()->searchField(), QStringLiteral("nairobi"));
    // One toggle sorts by name ascending, so Brian's number comes before Zoë's in the handoff.
    m_screen->finder().toggleSort(ClientSortKey::Name);
    m_screen->view()->shownClientsActions()->sendSms();
    // The numbers are pending as soon as sendSms returns; the switch to the messages tab may come
    // later.
    QVERIFY(handoff.hasPending());
    QTRY_VERIFY(home.selected() == HomeScreenType::messages);
    QCOMPARE(handoff.take(), (QStringList{QStringLiteral("+254733444555"), QStringLiteral("+254712345678")}));
    // The screen goes before the shell; home and handoff, on the stack, outlive both. Setting
    // m_screen to null keeps cleanup from deleting it again.
    delete m_screen;
    m_screen = nullptr;
    delete shell;
}

QTEST_MAIN(TestClientFindBar)
#include "tst_client_find_bar.moc"
