// The campaigns screen driven like a user would, against the local service.
#include "blocs/campaigns/campaigns_cubit.h"
#include "campaigns/campaigns_host.h"
#include "campaigns/signed_in_session.h"
#include "core/apis.h"
#include "support/accessibility_audit.h"
#include "support/test_http_server.h"
#include "views/campaigns/add_campaign_dialog.h"
#include "views/campaigns/campaigns_table.h"
#include "views/campaigns/campaigns_table_delegate.h"
#include "views/campaigns/campaigns_table_model.h"
#include "views/campaigns/campaigns_view.h"
#include "views/campaigns/edit_campaign_dialog.h"
#include "views/campaigns/member_check_list.h"
#include "views/campaigns/send_campaign_email_dialog.h"
#include "views/campaigns/send_campaign_sms_dialog.h"
#include "views/campaigns/super_admin_add_campaign_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Reads the display text of one column for every row of the table's model, from top to bottom.
QStringList column(const CampaignsTable* table, int column)
{
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        out.append(table->model()->index(row, column).data().toString());
    return out;
}

void triggerMenu(CampaignsTable* table, int row, const QString& label)
{
    // Builds the same menu a right-click on that row gives. The unique_ptr frees it when the
    // function returns.
    std::unique_ptr<QMenu> menu(table->createContextMenu(row, table));
    // Triggers every action whose text equals the label; if no text matches, nothing happens.
    for (QAction* action : menu->actions())
        if (action->text() == label)
            action->trigger();
}

void clickAction(CampaignsTable* table, int row, CampaignAction action)
{
    // The actions cell of the row; the delegate splits it into one rectangle per button.
    const QRect cell = table->visualRect(table->model()->index(row, CampaignsTableModel::ActionsColumn));
    // Clicks the centre of the matching button on the viewport, so the delegate's own hit testing
    // handles the click. If no rectangle matches, nothing is clicked.
    for (const auto& [a, rect] : CampaignsTableDelegate::buttonRects(cell))
        if (a == action)
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks the row of a member list whose title is `title`.
bool clickMember(MemberCheckList* list, const QString& title)
{
    // Compares each row's column-0 display text; the first match is clicked and the search stops.
    // Returning false lets the caller's QVERIFY fail.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data().toString() == title) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
            return true;
        }
    }
    return false;
}

QString messageText(QWidget* anchor)
{
    // The bar shown for the anchor, if any; with no bar the text is empty, so comparisons against
    // a message fail instead of crashing.
    MessageBar* bar = MessageBar::current(anchor);
    return bar ? bar->text() : QString();
}
} // namespace

// One simulated service serves every test. init() signs in a new premium account and builds a new
// host, so each screen starts with only the data the test itself creates.
class TestCampaignsScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    // Its token lets the helpers below seed data directly on the service as the same account the
    // screen shows.
    SimProcess::Account m_account;
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<CampaignsHost> m_host;

    // Creates a client on the service without going through the UI and returns the id from the
    // response's data.
    qint64 addClient(const QString& name, const QString& mobile)
    {
        return m_sim
            ->request("POST", QStringLiteral("clients"), QJsonObject{{"name", name}, {"mobile", mobile}},
                      m_account.token)
            .data()[u"id"]
            .toInteger();
    }
    // The members go as "client_ids"; the default empty array gives a campaign with no members.
    qint64 addCampaign(const QString& name, const QJsonArray& members = {})
    {
        return m_sim
            ->request("POST", QStringLiteral("campaigns"),
                      QJsonObject{{"name", name}, {"client_ids", members}}, m_account.token)
            .data()[u"id"]
            .toInteger();
    }
    // Fetches one campaign as the account sees it. After a delete, the tests expect an empty
    // object.
    QJsonObject campaignOnService(qint64 id)
    {
        return m_sim->request("GET", QStringLiteral("campaigns/%1").arg(id), {}, m_account.token)
            .data()
            .toObject();
    }
    // A new signed-in account and a host for its campaigns screen.
    void signIn(SimProcess::AccountFlags flags = SimProcess::Premium)
    {
        // The host is built from the session's auth and service, so it is destroyed before the
        // session it uses is replaced.
        m_host.reset();
        m_account = m_sim->createAccount(flags);
        m_session = std::make_unique<SignedInSession>(m_account);
        // The host owns the window the screen and its dialogs are shown in.
        m_host = std::make_unique<CampaignsHost>(m_session->auth, m_session->service);
    }
    CampaignsScreen* showLoaded()
    {
        // Waits up to 10 seconds for the cubit to reach the loaded state. A load that ends in
        // error never gets there, so this also times out.
        CampaignsScreen* screen = m_host->show();
        if (!QTest::qWaitFor([&] { return std::holds_alternative<CampaignsLoaded>(screen->cubit().state()); },
                             10000))
            return nullptr;
        return screen;
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    }

    void init()
    {
        // Configured before every test because other tests point the API layer elsewhere:
        // demoSnapshots at its own process, and addWithoutClientsSendsAnEmptyList at a
        // TestHttpServer.
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        signIn();
    }

    void cleanup()
    {
        m_host.reset();
        m_session.reset();
        // Clears any fault the test set, since the process outlives the test.
        m_sim->resetFaults();
    }

    void tableShowsTheCampaigns()
    {
        const qint64 ana = addClient(QStringLiteral("Ana"), QStringLiteral("+15550001"));
        const qint64 ben = addClient(QStringLiteral("Ben"), QStringLiteral("+15550002"));
        addCampaign(QStringLiteral("Spring Sale"), QJsonArray{ana, ben});
        addCampaign(QStringLiteral("Newsletter"));
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        CampaignsTable* table = screen->view()->table();
        QCOMPARE(screen->view()->currentPage(), CampaignsView::TablePage);
        QVERIFY(table->isVisible());
        // "Newsletter" was added second yet is row 0, so the table does not keep creation order.
        QCOMPARE(column(table, 0), (QStringList{"Newsletter", "Spring Sale"}));
        // The member counts follow the client_ids given when each campaign was added: two, then
        // none.
        QCOMPARE(column(table, 1), (QStringList{"0 users", "2 users"}));
        // The actions cell's accessible text lists its four buttons in the order they are drawn.
        QCOMPARE(table->model()->index(0, 2).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Send SMS, Send Email, Edit, Delete"));
        QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Actions"));
        // Columns 0 and 2 match within 1 pixel. Column 0 is 3/2 of column 1 within 3 pixels: a
        // 200-pixel column 1 gives about 300 pixels for columns 0 and 2.
        QVERIFY(qAbs(table->columnWidth(0) - table->columnWidth(2)) <= 1);
        QVERIFY(qAbs(table->columnWidth(0) * 2 - table->columnWidth(1) * 3) <= 3);
        // Every control in the window needs an accessible name; any unnamed ones are printed if
        // the check fails.
        const QStringList unnamed = controlsWithoutAccessibleName(&m_host->window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    void emptyAndFailedLoads_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("text");
        // With no fault, the new account's empty list shows the empty label.
        QTest::newRow("no campaigns") << false << "emptyText"
                                      << "No campaigns available";
        // The unauthorized fault gives the service's message, which the screen shows after an
        // "Error: " prefix.
        QTest::newRow("failed load") << true << "errorText"
                                     << "Error: Invalid token";
    }

    void emptyAndFailedLoads()
    {
        QFETCH(bool, fault);
        QFETCH(QString, objectName);
        QFETCH(QString, text);
        if (fault)
            QVERIFY(m_sim->setFault(QJsonObject{{"path", "campaigns"}, {"kind", "unauthorized"}}));
        // Shown without showLoaded, because a failed load never reaches the loaded state.
        CampaignsScreen* screen = m_host->show();
        auto* label = screen->findChild<QLabel*>(objectName);
        // The label is found by object name and appears only after the asynchronous load ends,
        // hence the retrying check.
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(label->text(), text);
        // In both cases the table stays hidden.
        QVERIFY(!screen->view()->table()->isVisible());
    }

    void deleteAsksWithTheQuotedName()
    {
        const qint64 id = addCampaign(QStringLiteral("Spring Sale"));
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        CampaignsTable* table = screen->view()->table();

        // The first attempt goes through the row's context menu and is cancelled, so the campaign
        // must still exist on the service.
        triggerMenu(table, 0, QStringLiteral("Delete"));
        ConfirmDeleteDialog* dialog = m_host->dialog<ConfirmDeleteDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("Are you sure you want to delete \"Spring Sale\"?"));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(campaignOnService(id).value(QStringLiteral("id")).toInteger(), id);

        // The second attempt goes through the delegate's Delete button and opens a new dialog, so
        // the pointer is looked up again.
        clickAction(table, 0, CampaignAction::Delete);
        dialog = m_host->dialog<ConfirmDeleteDialog>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        QTRY_COMPARE(messageText(screen), QStringLiteral("Campaign deleted successfully"));
        // With its only campaign gone, the view switches to the empty page.
        QCOMPARE(screen->view()->currentPage(), CampaignsView::EmptyPage);
        QVERIFY(campaignOnService(id).isEmpty());
    }

    void editFetchesTheCampaignBeforeTheDialog()
    {
        const qint64 ana = addClient(QStringLiteral("Ana"), QStringLiteral("+15550001"));
        const qint64 ben = addClient(QStringLiteral("Ben"), QStringLiteral("+15550002"));
        // Members are given in the order second client, first client. The selection checked below
        // keeps this service order.
        const qint64 id = addCampaign(QStringLiteral("Spring Sale"), QJsonArray{ben, ana});
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);

        // When the fetch fails, no dialog opens and nothing is said.
        QVERIFY(m_sim->setFault(QJsonObject{
            {"path", QStringLiteral("campaigns/%1").arg(id)}, {"method", "GET"}, {"kind", "html500"}}));
        // The fault fails only the GET of this campaign with an HTML 500 reply. Awaiting the task
        // directly means the failure has fully played out before the checks.
        awaitTask(screen->view()->showEditCampaignDialog(id));
        QVERIFY(!m_host->window.findChild<EditCampaignDialog*>());
        QVERIFY(!MessageBar::current(screen));

        // The list carries no members: the dialog's selection comes from the fetched campaign.
        clickAction(screen->view()->table(), 0, CampaignAction::Edit);
        EditCampaignDialog* dialog = m_host->dialog<EditCampaignDialog>();
        QVERIFY(dialog);
        // The selection comes from the fetched campaign, not from the table row, which carries no
        // members.
        QCOMPARE(dialog->selection().selectedIds(), (QList<qint64>{ben, ana}));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("campaignNameField"))->text(),
                 QStringLiteral("Spring Sale"));
        // The dialog loads its client list after it opens, so the count label is read only once
        // loading ends.
        QTRY_VERIFY(!dialog->isLoading());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("selectedCount"))->text(),
                 QStringLiteral("2 clients selected"));

        // "Clear All" then "Save" sends an empty list; the screen reloads and says so.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("clearAllButton")), Qt::LeftButton);
        // "Clear All" updates the count at once, with no request.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("selectedCount"))->text(),
                 QStringLiteral("0 clients selected"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_COMPARE(messageText(screen), QStringLiteral("Campaign updated successfully"));
        // The table reloads asynchronously, so the retry waits for the member count to drop to 0.
        QTRY_COMPARE(column(screen->view()->table(), 1), QStringList{QStringLiteral("0 users")});
        // The service confirms that the saved member list is empty.
        QCOMPARE(campaignOnService(id).value(QStringLiteral("clients")).toArray().size(), 0);
    }

    void failedSaveKeepsTheDialogOpen()
    {
        const qint64 id = addCampaign(QStringLiteral("Spring Sale"));
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        awaitTask(screen->view()->showEditCampaignDialog(id));
        EditCampaignDialog* dialog = m_host->dialog<EditCampaignDialog>();
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("campaignNameField"));

        // An empty name is refused before any request is sent, with a message and the dialog left
        // open.
        name->clear();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QCOMPARE(messageText(screen), QStringLiteral("Please enter campaign name"));

        QTest::keyClicks(name, QStringLiteral("Summer"));
        // Fails only the PUT of this campaign as unauthorized; save() is awaited so the failure is
        // complete before the checks.
        QVERIFY(m_sim->setFault(QJsonObject{
            {"path", QStringLiteral("campaigns/%1").arg(id)}, {"method", "PUT"}, {"kind", "unauthorized"}}));
        awaitTask(dialog->save());
        QCOMPARE(messageText(screen), QStringLiteral("Error: Invalid token"));
        // After a failed save, the dialog stays open with its saving flag and button reset and the
        // typed name kept. The service still holds the old name.
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isSaving());
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());
        QCOMPARE(name->text(), QStringLiteral("Summer"));
        QCOMPARE(campaignOnService(id).value(QStringLiteral("name")).toString(),
                 QStringLiteral("Spring Sale"));
    }

    void addCampaignWithChosenClients()
    {
        addClient(QStringLiteral("Ana"), QStringLiteral("+15550001"));
        const qint64 ben = addClient(QStringLiteral("Ben"), QStringLiteral("+15550002"));
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("addCampaignButton")),
                          Qt::LeftButton);
        AddCampaignDialog* dialog = m_host->dialog<AddCampaignDialog>();
        QVERIFY(dialog);
        // A premium account that is not an admin gets the ordinary add dialog, not the super-admin
        // one.
        QVERIFY(!m_host->window.findChild<SuperAdminAddCampaignDialog*>());
        QTRY_VERIFY(!dialog->isLoading());

        // Clicked with an empty name: refused with a message, and the dialog stays open.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);
        QCOMPARE(messageText(screen), QStringLiteral("Please enter campaign name"));
        QVERIFY(dialog->isVisible());

        // Digits find clients by their number.
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("searchField")),
                         QStringLiteral("0002"));
        auto* list = dialog->findChild<MemberCheckList*>();
        QCOMPARE(list->model()->rowCount(), 1);
        QVERIFY(clickMember(list, QStringLiteral("Ben")));
        QCOMPARE(dialog->selection().selectedIds(), QList<qint64>{ben});
        // Two spaces pass the name check and are stored as typed, so the table's name cell shows
        // exactly "  ". Only an empty name is refused.
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("campaignNameField")),
                         QStringLiteral("  "));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);

        QTRY_COMPARE(messageText(screen), QStringLiteral("Campaign created successfully"));
        QCOMPARE(column(screen->view()->table(), 0), QStringList{QStringLiteral("  ")});
        // The one selected client becomes the campaign's single member.
        QCOMPARE(column(screen->view()->table(), 1), QStringList{QStringLiteral("1 users")});
    }

    void selectAllTakesClientsTheSearchHides()
    {
        const qint64 ana = addClient(QStringLiteral("Ana"), QStringLiteral("+15550001"));
        const qint64 ben = addClient(QStringLiteral("Ben"), QStringLiteral("+15550002"));
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        screen->view()->showAddCampaignDialog();
        AddCampaignDialog* dialog = m_host->dialog<AddCampaignDialog>();
        QVERIFY(dialog);
        QTRY_VERIFY(!dialog->isLoading());
        // "ana" leaves only the first client listed; the second is hidden by the search.
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("ana"));
        auto* selectAll = dialog->findChild<QCheckBox*>(QStringLiteral("selectAllCheck"));
        QTest::mouseClick(selectAll, Qt::LeftButton);
        QVERIFY(selectAll->isChecked());
        // "Select All" also takes the hidden client, in the order second client, first client.
        QCOMPARE(dialog->selection().selectedIds(), (QList<qint64>{ben, ana}));
        // Unchecking the one listed client clears "Select All" and keeps the hidden one.
        QVERIFY(clickMember(dialog->findChild<MemberCheckList*>(), QStringLiteral("Ana")));
        QVERIFY(!selectAll->isChecked());
        QCOMPARE(dialog->selection().selectedIds(), QList<qint64>{ben});
        // The first click selects everyone again; the second clears everyone, hidden clients
        // included.
        QTest::mouseClick(selectAll, Qt::LeftButton);
        QTest::mouseClick(selectAll, Qt::LeftButton);
        QVERIFY(dialog->selection().selectedIds().isEmpty());
    }

    void addCampaignStaysInsideTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        // The smallest size is the one the snapshots below call the smallest window.
        QTest::newRow("minimum window") << QSize(480, 560);
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x800") << QSize(1280, 800);
    }

    // The dialog opens small (the clients are loading) and grows once they arrive: it is centred on the
    // window again and stays inside it, its "Create" button in view.
    void addCampaignStaysInsideTheWindow()
    {
        QFETCH(QSize, size);
        // Three clients make the dialog grow once its list arrives, which is the case this test
        // places.
        for (int i = 0; i < 3; ++i)
            addClient(QStringLiteral("Client %1").arg(i), QStringLiteral("+1555000%1").arg(i));
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        m_host->window.resize(size);
        // Resizing a top-level window may apply asynchronously, so the new size is waited for.
        QTRY_COMPARE(m_host->window.size(), size);
        screen->view()->showAddCampaignDialog();
        AddCampaignDialog* dialog = m_host->dialog<AddCampaignDialog>();
        QVERIFY(dialog);
        QTRY_VERIFY(!dialog->isLoading());
        auto* create = dialog->findChild<QPushButton*>(QStringLiteral("createButton"));
        QTRY_VERIFY(create->isVisible());
        QTest::qWait(50); // the queued fitting runs

        // Both rectangles are top-level geometries in the same coordinates, so containment can be
        // checked directly.
        const QRect window = m_host->window.geometry();
        const QRect placed = dialog->frameGeometry();
        // On failure, both rectangles are printed as x,y and width x height.
        QVERIFY2(window.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())
                                                         .arg(window.x())
                                                         .arg(window.y())
                                                         .arg(window.width())
                                                         .arg(window.height())));
        // The dialog's frame must be vertically centred on the window within 1 pixel after it
        // grows.
        QVERIFY(qAbs(placed.center().y() - window.center().y()) <= 1);
        // The Create button's rectangle, mapped into the dialog, must lie fully inside it and so
        // not be clipped.
        QVERIFY(dialog->rect().contains(QRect(create->mapTo(dialog, QPoint(0, 0)), create->size())));
    }

    void addWithoutClientsSendsAnEmptyList()
    {
        // A recording HTTP server replaces the simulated service so that the exact request body
        // can be read.
        TestHttpServer server;
        server.configureApis();
        // Canned replies: an empty client list and a created campaign.
        server.reply(QStringLiteral("/api/campaign-clients"), 200, R"({"status":1,"data":[]})");
        server.reply(QStringLiteral("/api/campaigns"), 200,
                     R"({"status":1,"data":{"id":3,"name":"Quiet","user_count":0,)"
                     R"("created_at":"2026-03-05T10:00:00Z","updated_at":"2026-03-05T10:00:00Z"}})");
        CampaignsScreen* screen = m_host->show();
        // Waits for the screen's first request so it is counted before the dialog adds its own.
        QTRY_COMPARE(server.requests().size(), 1);
        screen->view()->showAddCampaignDialog();
        AddCampaignDialog* dialog = m_host->dialog<AddCampaignDialog>();
        QVERIFY(dialog);
        QTRY_VERIFY(!dialog->isLoading());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("campaignNameField")),
                         QStringLiteral("Quiet"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);
        // The test expects the third recorded request (index 2) to be the create POST.
        QTRY_VERIFY(server.requests().size() >= 3);
        const RecordedRequest post = server.requests().at(2);
        QCOMPARE(post.method, QByteArray("POST"));
        // QJsonObject keeps keys sorted, so re-serialising gives a fixed key order whatever order
        // was sent. The empty "client_ids" array must be present, not left out.
        QCOMPARE(QJsonDocument::fromJson(post.body).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"client_ids":[],"name":"Quiet"})"));
    }

    void superAdminChoosesCustomers()
    {
        // Two other accounts are made before the admin signs in, so the dialog's customer list
        // includes them; the second stays unverified.
        const SimProcess::Account amal = m_sim->createAccount({}, QStringLiteral("amal.unique@shop.test"));
        const SimProcess::Account bo =
            m_sim->createAccount(SimProcess::Unverified, QStringLiteral("bo.unique@shop.test"));
        // An admin account gets the super-admin dialog in place of the ordinary one.
        signIn(SimProcess::Admin);
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        screen->view()->showAddCampaignDialog();
        SuperAdminAddCampaignDialog* dialog = m_host->dialog<SuperAdminAddCampaignDialog>();
        QVERIFY(dialog);
        QVERIFY(!m_host->window.findChild<AddCampaignDialog*>());
        QTRY_VERIFY(!dialog->isLoading());

        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("campaignNameField")),
                         QStringLiteral("VIP"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);
        // A name alone is refused: this dialog needs at least one customer.
        QCOMPARE(messageText(screen), QStringLiteral("Please select at least one customer"));

        auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("searchField"));
        auto* list = dialog->findChild<MemberCheckList*>();
        // The upper-case search still matches both lower-case addresses, and "Select All" counts
        // the two listed rows.
        QTest::keyClicks(search, QStringLiteral(".UNIQUE@"));
        auto* selectAll = dialog->findChild<QCheckBox*>(QStringLiteral("selectAllCheck"));
        QCOMPARE(selectAll->text(), QStringLiteral("Select All (2)"));
        // "Select All" is checked only once every listed row is checked: one of two leaves it off,
        // both turn it on.
        QVERIFY(clickMember(list, amal.user.value(QStringLiteral("name")).toString()));
        QVERIFY(!selectAll->isChecked());
        QVERIFY(clickMember(list, bo.user.value(QStringLiteral("name")).toString()));
        QVERIFY(selectAll->isChecked());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("selectedCount"))->text(),
                 QStringLiteral("2 selected"));
        QStringList rows;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            rows.append(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
        // The unverified account's row carries a "Pending" chip between its name and its address.
        QVERIFY(rows.contains(bo.user.value(QStringLiteral("name")).toString() +
                              QStringLiteral(", Pending, ") + bo.email));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);

        // The chosen user ids go to the service as "client_ids"; it makes them members.
        QTRY_COMPARE(messageText(screen), QStringLiteral("Campaign created successfully"));
        // The two chosen users are counted as the campaign's two members.
        QCOMPARE(column(screen->view()->table(), 1), QStringList{QStringLiteral("2 users")});
        const QJsonArray listed =
            m_sim->request("GET", QStringLiteral("campaigns"), {}, m_account.token).data().toArray();
        const QJsonArray members =
            campaignOnService(listed[0][u"id"].toInteger()).value(QStringLiteral("clients")).toArray();
        QStringList emails;
        for (const QJsonValue& m : members)
            emails.append(m[u"email"].toString());
        // Sorted because the service's member order is not relied on.
        emails.sort();
        QCOMPARE(emails, (QStringList{amal.email, bo.email}));
    }

    // "Send Email" opens the campaign e-mail form; what it sends reaches the service and the screen says so.
    void sendEmailFromTheRow()
    {
        // Created with an address so that the campaign has someone to e-mail.
        const qint64 ana =
            m_sim
                ->request("POST", QStringLiteral("clients"),
                          QJsonObject{{"name", "Ana"}, {"mobile", "+15550001"}, {"email", "ana@example.com"}},
                          m_account.token)
                .data()[u"id"]
                .toInteger();
        addCampaign(QStringLiteral("Spring Sale"), QJsonArray{ana});
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        // The delegate button's tooltip matches the context-menu label used next.
        QCOMPARE(CampaignsTableDelegate::tooltipOf(CampaignAction::SendEmail), QStringLiteral("Send Email"));
        triggerMenu(screen->view()->table(), 0, QStringLiteral("Send Email"));
        auto* dialog = m_host->dialog<SendCampaignEmailDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Send Email to Campaign"));
        // The recipient line counts the campaign's members.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("detailText"))->text(),
                 QStringLiteral("Recipients: 1 users"));
        dialog->subjectField()->setText(QStringLiteral("Spring news"));
        dialog->messageField()->setPlainText(QStringLiteral("Hello everyone"));
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        // The message is anchored on the window because the dialog closes after sending.
        QTRY_COMPARE(messageText(&m_host->window), QStringLiteral("Email sent to all campaign members"));
        QTRY_VERIFY(!m_host->window.findChild<SendCampaignEmailDialog*>());
    }

    // "Send SMS" loads the device and the members; the device's log then holds one message per number.
    void sendSmsFromTheRowReachesTheDevice()
    {
        // Registers a gateway device for the account; a positive id shows that registration
        // worked.
        const qint64 device = m_sim
                                  ->request("POST", QStringLiteral("v1/gateway/devices/register"),
                                            QJsonObject{{"name", "Shop phone"}}, m_account.token)
                                  .data()[u"device"][u"id"]
                                  .toInteger();
        QVERIFY(device > 0);
        const qint64 ana = addClient(QStringLiteral("Ana"), QStringLiteral("+15550001"));
        const qint64 ben = addClient(QStringLiteral("Ben"), QStringLiteral("+15550002"));
        addCampaign(QStringLiteral("Spring Sale"), QJsonArray{ana, ben});
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        QCOMPARE(CampaignsTableDelegate::tooltipOf(CampaignAction::SendSms), QStringLiteral("Send SMS"));
        triggerMenu(screen->view()->table(), 0, QStringLiteral("Send SMS"));
        auto* dialog = m_host->dialog<SendCampaignSmsDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Send Campaign SMS"));
        // The dialog loads members and devices after it opens; only then do the recipients and the
        // device selection hold.
        QTRY_VERIFY(!dialog->isLoading());
        QCOMPARE(dialog->recipientsField()->text(), QStringLiteral("2 clients"));
        // The one registered device is selected without any user choice.
        QCOMPARE(dialog->selectedDeviceId(), std::optional<qint64>(device));
        QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
        dialog->messageField()->setPlainText(QStringLiteral("Spring sale starts today"));
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(messageText(&m_host->window), QStringLiteral("SMS sent to all campaign members"));
        QTRY_VERIFY(!m_host->window.findChild<SendCampaignSmsDialog*>());

        // Reads the first page of the device's message log, up to 20 entries.
        const QJsonArray log =
            m_sim
                ->request("GET",
                          QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=20").arg(device),
                          QJsonValue::Undefined, m_account.token)
                .object()
                .value(QStringLiteral("data"))
                .toArray();
        // One entry per member number: two members give two messages, each with the text sent.
        QCOMPARE(log.size(), 2);
        for (const QJsonValue& entry : log)
            QCOMPARE(entry[u"body"].toString(), QStringLiteral("Spring sale starts today"));
    }

    // Renders the screen and its dialogs over the demo data when TAVRI_SNAPSHOT_DIR is set (for looking at
    // them).
    void demoSnapshots()
    {
        // Without a snapshot directory, this test is skipped.
        const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("TAVRI_SNAPSHOT_DIR is not set");
        // A separate process seeded with demo data. The API layer is pointed at it for the rest of
        // this test, and init() points it back for the next one.
        SimProcess demo(SimProcess::Seed::Demo);
        QVERIFY2(demo.isRunning(), qPrintable(demo.output()));
        Apis::configure(demo.host(), QStringLiteral("http://"), demo.webAddress().toString());
        // Grabs a widget into a PNG file in the snapshot directory.
        const auto save = [&](QWidget* w, const QString& name) {
            w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        };

        // Signs in to an existing demo account instead of creating one, so the screen shows the
        // seeded data.
        m_session = std::make_unique<SignedInSession>(
            SignedInSession::signIn(demo, QStringLiteral("demo@tavri.test"), QStringLiteral("demo1234")));
        m_host = std::make_unique<CampaignsHost>(m_session->auth, m_session->service);
        CampaignsScreen* screen = showLoaded();
        QVERIFY(screen);
        // A short wait before each grab.
        QTest::qWait(50);
        save(&m_host->window, QStringLiteral("campaigns_screen"));

        screen->view()->showAddCampaignDialog();
        auto* add = m_host->dialog<AddCampaignDialog>();
        QTRY_VERIFY(!add->isLoading());
        // Checks the member in row 1 so the snapshot shows a checked row.
        clickMember(add->findChild<MemberCheckList*>(),
                    add->findChild<MemberCheckList*>()->model()->index(1, 0).data().toString());
        // Clicked with the name still empty, so the name prompt is part of the snapshot.
        QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);
        QTest::qWait(50);
        save(add, QStringLiteral("campaigns_add_dialog"));
        add->reject();

        // In the smallest window the dialogs narrow and their fields scroll.
        const QSize size = m_host->window.size();
        m_host->window.resize(480, 560);
        QTest::qWait(50);
        screen->view()->showAddCampaignDialog();
        add = m_host->dialog<AddCampaignDialog>();
        QTRY_VERIFY(!add->isLoading());
        QTest::qWait(50);
        save(add, QStringLiteral("campaigns_add_dialog_480x560"));
        add->reject();
        // Waits until the add dialog is gone before opening the next one.
        QTRY_VERIFY(!m_host->dialog<AddCampaignDialog>());
        triggerMenu(screen->view()->table(), 0, QStringLiteral("Send SMS"));
        auto* sms = m_host->dialog<SendCampaignSmsDialog>();
        QTRY_VERIFY(!sms->isLoading());
        QTest::qWait(50);
        save(sms, QStringLiteral("campaigns_send_sms_dialog_480x560"));
        sms->reject();
        m_host->window.resize(size);

        // Opens the edit dialog for the campaign in the table's first row.
        awaitTask(screen->view()->showEditCampaignDialog(
            screen->view()->table()->campaignsModel()->campaignAt(0).id));
        auto* edit = m_host->dialog<EditCampaignDialog>();
        QTRY_VERIFY(!edit->isLoading());
        QTest::qWait(50);
        save(edit, QStringLiteral("campaigns_edit_dialog"));
        edit->reject();

        triggerMenu(screen->view()->table(), 0, QStringLiteral("Delete"));
        auto* confirm = m_host->dialog<ConfirmDeleteDialog>();
        QTest::qWait(50);
        save(confirm, QStringLiteral("campaigns_delete_dialog"));
        confirm->reject();

        // The host is destroyed before the session it was built on is replaced.
        m_host.reset();
        // The admin demo account gets the super-admin add dialog for the last snapshot.
        m_session = std::make_unique<SignedInSession>(
            SignedInSession::signIn(demo, QStringLiteral("admin@tavri.test"), QStringLiteral("admin1234")));
        m_host = std::make_unique<CampaignsHost>(m_session->auth, m_session->service);
        screen = showLoaded();
        QVERIFY(screen);
        screen->view()->showAddCampaignDialog();
        auto* admin = m_host->dialog<SuperAdminAddCampaignDialog>();
        QTRY_VERIFY(!admin->isLoading());
        QTest::qWait(50);
        save(admin, QStringLiteral("campaigns_admin_add_dialog"));
        admin->reject();
    }
};

// The widgets need a full application object, so this uses QTEST_MAIN, not the GUI-less main of
// the other two tests.
QTEST_MAIN(TestCampaignsScreen)
#include "tst_campaigns_screen.moc"
