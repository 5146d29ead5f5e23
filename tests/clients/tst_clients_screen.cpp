// The clients screen against a real local service: what the table area shows per state, the table with
// its delegate buttons and context menu, and the add, edit and delete flows with their requests and
// messages.
#include "clients_fixture.h"

#include "blocs/clients/clients_cubit.h"
#include "support/accessibility_audit.h"
#include "support/test_http_server.h"
#include "views/clients/add_client_dialog.h"
#include "views/clients/campaign_selection_view.h"
#include "views/clients/client_form.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_screen.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_delegate.h"
#include "views/clients/clients_table_model.h"
#include "views/clients/clients_view.h"
#include "views/clients/edit_client_dialog.h"
#include "views/clients/send_email_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/message_bar.h"
#include "widgets/plain_tool_tip.h"
#include "widgets/send_sms_dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {
// Wraps data in the success shape used by the scripted replies: status 1 with the payload under
// "data".
QByteArray envelope(const QJsonValue& data)
{
    QJsonObject object;
    object.insert(QStringLiteral("status"), 1);
    object.insert(QStringLiteral("data"), data);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The mobile comes from the id, so id 77 gives "+61411000077" and id 5 gives "+6141100005". The
// email is a JSON value, so QJsonValue::Null can stand for a client with no e-mail.
QJsonObject clientJson(qint64 id, const QString& name, const QJsonValue& email)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("mobile"), QStringLiteral("+614110000%1").arg(id));
    json.insert(QStringLiteral("email"), email);
    return json;
}

// A campaign with no clients and fixed timestamps.
QJsonObject campaignJson(qint64 id, const QString& name)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("user_count"), 0);
    json.insert(QStringLiteral("created_at"), QStringLiteral("2025-01-01T00:00:00Z"));
    json.insert(QStringLiteral("updated_at"), QStringLiteral("2025-01-01T00:00:00Z"));
    return json;
}

// A scripted service whose "clients" path answers GET with the list and POST with the created client.
class ClientsService : public TestHttpServer
{
public:
    // The JSON bodies served for GET and for other methods on /api/clients; set them before the
    // screen starts loading.
    QByteArray listBody;
    QByteArray createdBody;

    // One "METHOD /path" line per recorded request, in arrival order and without the query, so
    // whole request sequences can be compared.
    QStringList requestLines() const
    {
        QStringList lines;
        for (const RecordedRequest& r : requests())
            lines.append(QString::fromLatin1(r.method) + u' ' + r.url.path());
        return lines;
    }

protected:
    // On each request to /api/clients, the reply for that path is registered again with the body
    // chosen by method: listBody for GET, and createdBody for POST or any other method. The base
    // class then handles the request.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        if (request.url().path() == QLatin1String("/api/clients"))
            reply(QStringLiteral("/api/clients"), 200,
                  request.method() == QHttpServerRequest::Method::Get ? listBody : createdBody);
        return TestHttpServer::handleRequest(request, socket);
    }
};
} // namespace

// Each test starts its own service, either the simulated process or a scripted ClientsService, and
// then starts the fixture against it.
class TestClientsScreen : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void contentFollowsTheState_data();
    void contentFollowsTheState();
    void tableButtonsAndContextMenu();
    void rowActionsStayWholeAtAnyWidth_data();
    void rowActionsStayWholeAtAnyWidth();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void addFlowCreatesReloadsThenAssignsOneAtATime();
    void createdRowShowsItsCampaigns();
    void failedCreationShowsTheErrorAndAssignsNothing();
    void emptiedEmailIsLeftOutOfTheUpdate();
    void closingDuringAFlowStaysQuiet();

private:
    ClientsScreen* openScreen();
    // Reaches the table through screen, view and content; valid only while m_screen is set.
    ClientsTable* table() const { return m_screen->view()->content()->table(); }
    QString message() const;
    QRect buttonRect(int row, ClientAction action) const;
    QMenu* openContextMenu(int row, bool keyboard);

    std::unique_ptr<SimProcess> m_sim;
    ClientsFixture m_fixture;
    ClientsScreen* m_screen = nullptr;
};

// The screen was created with the fixture's root as its parent, so only the pointer is dropped
// here. The fixture stops before the simulated service is reset.
void TestClientsScreen::cleanup()
{
    m_screen = nullptr;
    m_fixture.stop();
    m_sim.reset();
}

// The screen joins the root's layout and is shown. If the window is not exposed, only a warning is
// logged and the test goes on.
ClientsScreen* TestClientsScreen::openScreen()
{
    m_screen = new ClientsScreen(m_fixture.root.get());
    m_fixture.root->layout()->addWidget(m_screen);
    m_fixture.root->show();
    if (!QTest::qWaitForWindowExposed(m_fixture.root.get()))
        qWarning() << "window not exposed";
    return m_screen;
}

// The text of the message bar currently shown on the root, or empty when there is none.
QString TestClientsScreen::message() const
{
    MessageBar* bar = MessageBar::current(m_fixture.root.get());
    return bar ? bar->text() : QString();
}

// Recomputes the delegate's button layout from the action cell's visual rect and that cell's
// actions. It returns a null rect when the row does not offer the action, which the tests use to
// check that a button is absent.
QRect TestClientsScreen::buttonRect(int row, ClientAction action) const
{
    const QModelIndex cell = table()->model()->index(row, ClientsTableModel::ActionColumn);
    for (const auto& [a, rect] : ClientsTableDelegate::buttonRects(table()->visualRect(cell),
                                                                   ClientsTableDelegate::actionsOf(cell))) {
        if (a == action)
            return rect;
    }
    return {};
}

// The keyboard path focuses the table, makes the row current and presses Shift+F10. The mouse path
// sends a context-menu event at the centre of the row's city cell. Either way the menu is found by
// its object name, and null means none opened.
QMenu* TestClientsScreen::openContextMenu(int row, bool keyboard)
{
    ClientsTable* view = table();
    if (keyboard) {
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        const QPoint at = view->visualRect(view->model()->index(row, ClientsTableModel::CityColumn)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
    }
    return m_screen->findChild<QMenu*>(QStringLiteral("clientContextMenu"));
}

void TestClientsScreen::contentFollowsTheState_data()
{
    // An empty fault means no fault is set, so the account's empty client list gives the "empty"
    // page.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::newRow("no clients") << QString() << QStringLiteral("empty")
                                << QStringLiteral("No clients available");
    QTest::newRow("service error") << QStringLiteral("empty503") << QStringLiteral("error")
                                   << QStringLiteral("Error: Server error (503)");
    QTest::newRow("session gone") << QStringLiteral("unauthorized") << QStringLiteral("error")
                                  << QStringLiteral("Error: Invalid token");
}

void TestClientsScreen::contentFollowsTheState()
{
    QFETCH(QString, fault);
    QFETCH(QString, page);
    QFETCH(QString, text);
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    const SimProcess::Account account = m_sim->createAccount();
    if (!fault.isEmpty()) {
        QJsonObject faultRule;
        faultRule.insert(QStringLiteral("path"), QStringLiteral("clients"));
        faultRule.insert(QStringLiteral("kind"), fault);
        QVERIFY(m_sim->setFault(faultRule));
    }
    m_fixture.start(m_sim->host(), account.token);
    openScreen();
    ClientsContent* content = m_screen->view()->content();
    // Checked without waiting, right after opening, because the load starts as soon as the screen
    // exists.
    QCOMPARE(content->currentPage(), QStringLiteral("loading")); // the load starts at once
    QTRY_COMPARE(content->currentPage(), page);
    QCOMPARE(content->messageText(), text);
    saveSnapshot(m_screen, QStringLiteral("clients_") + page);
}

void TestClientsScreen::tableButtonsAndContextMenu()
{
    // The Demo seed gives 60 clients, some with an e-mail and some without.
    m_sim = std::make_unique<SimProcess>(SimProcess::Seed::Demo);
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_fixture.start(m_sim->host(), demoToken(*m_sim));
    openScreen();
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));
    ClientsTableModel* model = m_screen->view()->content()->model();
    QCOMPARE(model->rowCount(), 60);
    saveSnapshot(m_fixture.root.get(), QStringLiteral("clients_table"));

    // The conditional picks which index receives the row, and the loop stops once both are set.
    // For example, if rows 0 and 1 have an e-mail and row 2 has none, withEmail ends at 1 and
    // withoutEmail at 2.
    int withEmail = -1;
    int withoutEmail = -1;
    for (int row = 0; row < model->rowCount() && (withEmail < 0 || withoutEmail < 0); ++row)
        (model->clientAt(row).email ? withEmail : withoutEmail) = row;
    QVERIFY(withEmail >= 0 && withoutEmail >= 0);

    // The context menu offers the row's actions, by mouse and by keyboard.
    const QStringList all{"Send SMS", "Send Email", "Edit", "Delete"};
    const QStringList noEmail{"Send SMS", "Edit", "Delete"};
    // Both rows are tried by mouse and by keyboard. Each menu is closed and the test waits until
    // it is gone, so the next findChild cannot return the old menu.
    for (const bool keyboard : {false, true}) {
        for (const int row : {withEmail, withoutEmail}) {
            QMenu* menu = openContextMenu(row, keyboard);
            QVERIFY(menu);
            QStringList entries;
            for (QAction* action : menu->actions())
                entries.append(action->text());
            QCOMPARE(entries, row == withEmail ? all : noEmail);
            QCOMPARE(table()->currentIndex().row(), row);
            if (row == withEmail && !keyboard)
                saveSnapshot(menu, QStringLiteral("clients_context_menu"));
            menu->close();
            QTRY_VERIFY(!m_screen->findChild<QMenu*>(QStringLiteral("clientContextMenu")));
        }
    }

    // The delegate's buttons, with their labels as tooltips: no "Send Email" without an e-mail.
    QVERIFY(buttonRect(withoutEmail, ClientAction::SendEmail).isNull());
    // Scrolls the row into view so that the button rects fall inside the viewport and the help
    // events hit them.
    table()->scrollTo(model->index(withEmail, 0));
    for (const ClientAction action : ClientActions::available(model->clientAt(withEmail))) {
        const QRect button = buttonRect(withEmail, action);
        QVERIFY(!button.isNull());
        QHelpEvent help(QEvent::ToolTip, button.center(), table()->viewport()->mapToGlobal(button.center()));
        QApplication::sendEvent(table()->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), plainToolTip(ClientActions::label(action)));
    }
    // The accessibility audit lists controls with no accessible name, and the list must be empty.
    QCOMPARE(controlsWithoutAccessibleName(m_screen).join(u", "), QString());
    // "Send SMS" opens the sending dialog.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      buttonRect(withEmail, ClientAction::SendSms).center());
    auto* sms = m_screen->findChild<clients::SendSmsDialog*>();
    QVERIFY(sms);
    QCOMPARE(sms->windowTitle(), QStringLiteral("Send SMS"));
    QCOMPARE(sms->recipientField()->text(), model->clientAt(withEmail).mobile);
    // Rejecting the dialog sends nothing, so no message bar appears.
    sms->reject();
    QTRY_VERIFY(!m_screen->findChild<clients::SendSmsDialog*>());
    QCOMPARE(message(), QString()); // nothing was sent

    // "Edit" in the menu opens the edit dialog with the row's client.
    QMenu* menu = openContextMenu(withEmail, false);
    // Index 2 is "Edit" in the with-e-mail menu order checked above.
    menu->actions().at(2)->trigger();
    auto* edit = m_screen->findChild<EditClientDialog*>();
    QVERIFY(edit);
    QCOMPARE(edit->form()->nameField()->text(), model->clientAt(withEmail).name);
    edit->reject();

    // "Send Email" opens the e-mail form for the row's client; a send reaches the service and the screen
    // says so.
    const Client mailed = model->clientAt(withEmail);
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      buttonRect(withEmail, ClientAction::SendEmail).center());
    auto* email = m_screen->findChild<SendEmailDialog*>();
    QVERIFY(email);
    QCOMPARE(email->windowTitle(), QStringLiteral("Send Email"));
    QCOMPARE(email->findChild<QLabel*>(QStringLiteral("targetText"))->text(),
             QStringLiteral("To: ") + mailed.name + QStringLiteral(" (") + *mailed.email + u')');
    email->subjectField()->setText(QStringLiteral("Your order"));
    email->messageField()->setPlainText(QStringLiteral("It has shipped."));
    QTest::mouseClick(email->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(message(), QStringLiteral("Email sent successfully"));
    QCOMPARE(MessageBar::current(m_fixture.root.get())->kind(), MessageBar::Kind::Success);
    QTRY_VERIFY(!m_screen->findChild<SendEmailDialog*>());
}

void TestClientsScreen::rowActionsStayWholeAtAnyWidth_data()
{
    QTest::addColumn<QSize>("size");
    // The main window's minimum size; 800x600 in the narrow layout; 1280x800 beside the sidebar.
    QTest::newRow("minimum window") << QSize(480, 560);
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x800") << QSize(1030, 740);
}

void TestClientsScreen::rowActionsStayWholeAtAnyWidth()
{
    QFETCH(QSize, size);
    m_sim = std::make_unique<SimProcess>(SimProcess::Seed::Demo);
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_fixture.start(m_sim->host(), demoToken(*m_sim));
    openScreen();
    // The resize comes after the screen opens, and the size is awaited before any geometry is
    // measured.
    m_fixture.root->resize(size);
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));
    QTRY_COMPARE(m_fixture.root->size(), size);
    ClientsTableModel* model = m_screen->view()->content()->model();
    QVERIFY(model->rowCount() > 0);
    saveSnapshot(m_fixture.root.get(),
                 QStringLiteral("clients_table_%1x%2").arg(size.width()).arg(size.height()));

    // Every button of every row lies inside the table's view, whole, once scrolled to (in a narrow window
    // the table scrolls sideways rather than cutting every column).
    const QRect view = table()->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Each row is scrolled to its action column first; in a narrow window the table scrolls
        // sideways.
        table()->scrollTo(model->index(row, ClientsTableModel::ActionColumn));
        for (const ClientAction action : ClientActions::available(model->clientAt(row))) {
            const QRect button = buttonRect(row, action);
            QVERIFY2(view.contains(button),
                     qPrintable(QStringLiteral("row %1, %2: %3,%4 %5x%6 outside %7 wide")
                                    .arg(row)
                                    .arg(ClientActions::label(action))
                                    .arg(button.x())
                                    .arg(button.y())
                                    .arg(button.width())
                                    .arg(button.height())
                                    .arg(view.width())));
        }
    }

    // A cut text shows its whole text as the tooltip; a text shown whole has none.
    table()->scrollTo(model->index(0, 0));
    const QFontMetrics metrics(table()->font());
    for (int column : {int(ClientsTableModel::NameColumn), int(ClientsTableModel::EmailColumn)}) {
        const QModelIndex cell = model->index(0, column);
        const QString text = cell.data().toString();
        const QRect rect = table()->visualRect(cell);
        // A text counts as cut when it is wider than the cell less one and a half paddings. For
        // example, a cell 120 wide with a padding of 8 leaves 120 - 8 - 4 = 108 pixels of room.
        const bool cut = metrics.horizontalAdvance(text) > rect.width() - ClientsTableDelegate::kCellPadding -
                                                               ClientsTableDelegate::kCellPadding / 2;
        // Hides any tooltip left over from the previous column and waits until it is gone, so a
        // stale tooltip is not read as this cell's.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QHelpEvent help(QEvent::ToolTip, rect.center(), table()->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(table()->viewport(), &help);
        if (cut)
            QTRY_COMPARE(QToolTip::text(), plainToolTip(text));
        else
            QVERIFY(!QToolTip::isVisible());
    }

    // Column titles read whole at any width, with no tooltip: the columns keep their least widths.
    table()->scrollTo(model->index(0, 0));
    QHeaderView* header = table()->horizontalHeader();
    const QFontMetrics titleMetrics(header->font());
    for (int column = 0; column < ClientsTableModel::ColumnCount; ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        // Every title plus a 20-pixel margin must fit its section, even for sections scrolled out
        // of view.
        QVERIFY2(titleMetrics.horizontalAdvance(title) + 20 <= header->sectionSize(column),
                 qPrintable(title));
        // A help event is sent only to sections that lie wholly inside the header's viewport.
        if (header->sectionViewportPosition(column) < 0 ||
            header->sectionViewportPosition(column) + header->sectionSize(column) >
                header->viewport()->width())
            continue; // scrolled out of view
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &help);
        QVERIFY(!QToolTip::isVisible());
    }
}

void TestClientsScreen::deleteAsksFirst_data()
{
    // An empty answer means the dialog is dismissed with Escape rather than by a button.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("delete") << QStringLiteral("deleteButton") << true;
    QTest::newRow("cancel") << QStringLiteral("cancelButton") << false;
    QTest::newRow("dismissed") << QString() << false;
}

void TestClientsScreen::deleteAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    m_sim = std::make_unique<SimProcess>(SimProcess::Seed::Demo);
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_fixture.start(m_sim->host(), demoToken(*m_sim));
    openScreen();
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));
    ClientsTableModel* model = m_screen->view()->content()->model();
    // The client is copied before the deletion changes the model.
    const Client victim = model->clientAt(1);

    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, buttonRect(1, ClientAction::Delete).center());
    auto* confirm = m_screen->findChild<ConfirmDeleteDialog*>();
    QVERIFY(confirm);
    QCOMPARE(confirm->windowTitle(), QStringLiteral("Delete Client"));
    QCOMPARE(confirm->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Are you sure you want to delete ") + victim.name + u'?');
    saveSnapshot(confirm, QStringLiteral("clients_delete_confirm"));
    if (answer.isEmpty())
        QTest::keyClick(confirm, Qt::Key_Escape);
    else
        QTest::mouseClick(confirm->findChild<QPushButton*>(answer), Qt::LeftButton);

    if (deleted) {
        QTRY_COMPARE(message(), QStringLiteral("Client deleted successfully"));
        // One row fewer than the 60 demo clients.
        QCOMPARE(model->rowCount(), 59);
        QVERIFY(!model->clients().contains(victim));
    } else {
        // Waits long enough for any request or message to appear, since in this row nothing should
        // appear.
        QTest::qWait(200);
        QCOMPARE(message(), QString());
        QCOMPARE(model->rowCount(), 60);
    }
}

// The scripted service returns client 77 for both create and list. Campaign 3 never answers,
// campaign 1 answers 404 and campaign 2 accepts, which checks that failed assignments are logged
// and the flow goes on.
void TestClientsScreen::addFlowCreatesReloadsThenAssignsOneAtATime()
{
    ClientsService service;
    service.createdBody = envelope(clientJson(77, QStringLiteral("Ann"), QJsonValue::Null));
    service.listBody = envelope(QJsonArray{clientJson(77, QStringLiteral("Ann"), QJsonValue::Null)});
    service.reply(
        QStringLiteral("/api/campaigns"), 200,
        envelope(QJsonArray{campaignJson(1, QStringLiteral("One")), campaignJson(2, QStringLiteral("Two")),
                            campaignJson(3, QStringLiteral("Three"))}));
    // Campaign 3 never answers (the request times out), campaign 1 refuses, campaign 2 accepts.
    service.script(QStringLiteral("/api/campaigns/3/assign-client"),
                   {200, {}, {}, ScriptedResponse::Mode::Hang});
    service.reply(QStringLiteral("/api/campaigns/1/assign-client"), 404,
                  R"({"status":0,"message":"Campaign not found."})");
    service.reply(QStringLiteral("/api/campaigns/2/assign-client"), 200, R"({"status":1,"message":"ok"})");
    m_fixture.start(service.hostAndPort(), QStringLiteral("t"));
    // A 1500 ms timeout turns campaign 3's hanging request into a "Time Out" error, well within
    // the 10-second wait below.
    m_fixture.service->setTimeout(std::chrono::milliseconds(1500));
    openScreen();
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));

    QTest::mouseClick(m_screen->view()->addButton(), Qt::LeftButton);
    auto* dialog = m_screen->findChild<AddClientDialog*>();
    QVERIFY(dialog);
    // The campaign list is loaded by the dialog (the "GET /api/campaigns" request below) and must
    // finish before it can be clicked.
    QTRY_VERIFY(!dialog->campaignSelection()->isLoading());
    QTest::keyClicks(dialog->form()->nameField(), QStringLiteral("Ann"));
    QTest::keyClicks(dialog->form()->mobileField(), QStringLiteral("+61411000077"));
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    QListView* list = dialog->campaignSelection()->list();
    // Assignments follow the click order, so the requests go to 3, 1 and then 2.
    for (const int row : {2, 0, 1}) // Three, One, Two
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    // Both warnings are expected, set before "Create" triggers them.
    QTest::ignoreMessage(QtWarningMsg, "Error assigning campaign 3: Time Out");
    QTest::ignoreMessage(QtWarningMsg, "Error assigning campaign 1: Campaign not found.");
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton); // "Create"

    // The second assignment waits for the first to end.
    QTRY_VERIFY(service.requestLines().contains(QStringLiteral("POST /api/campaigns/3/assign-client")));
    // While campaign 3 hangs, no request for campaign 1 has left, which proves the assignments run
    // one at a time and no message is shown yet.
    QTest::qWait(400);
    QVERIFY(!service.requestLines().contains(QStringLiteral("POST /api/campaigns/1/assign-client")));
    QCOMPARE(message(), QString());

    QTRY_COMPARE_WITH_TIMEOUT(message(), QStringLiteral("Client created successfully"), 10000);
    QCOMPARE(MessageBar::current(m_fixture.root.get())->kind(), MessageBar::Kind::Success);
    // The first clients GET is the screen's load and the campaigns GET is the dialog's list. The
    // create POST is followed by a reload, then the three assignments, then a final reload that
    // picks up the campaigns.
    QCOMPARE(service.requestLines(),
             (QStringList{"GET /api/clients", "GET /api/campaigns", "POST /api/clients", "GET /api/clients",
                          "POST /api/campaigns/3/assign-client", "POST /api/campaigns/1/assign-client",
                          "POST /api/campaigns/2/assign-client", "GET /api/clients"}));
    const QList<RecordedRequest> requests = service.requests();
    // QJsonObject keys come out sorted, so this reads as only name and mobile: the empty optional
    // fields are left out of the create body.
    QCOMPARE(QJsonDocument::fromJson(requests.at(2).body).object().keys(), (QStringList{"mobile", "name"}));
    // Requests 4 to 6 are the three assignment POSTs, each carrying the created client's id 77.
    for (int i = 4; i < 7; ++i) {
        const QJsonValue clientId =
            QJsonDocument::fromJson(requests.at(i).body).object().value(QStringLiteral("client_id"));
        QVERIFY(clientId.isDouble()); // an integer, not text
        QCOMPARE(clientId.toInteger(), 77);
    }
}

// Bo already exists and VIP is made through the service, so the screen starts with one row.
void TestClientsScreen::createdRowShowsItsCampaigns()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    const SimProcess::Account account = m_sim->createAccount(SimProcess::Premium);
    QJsonObject existing;
    existing.insert(QStringLiteral("name"), QStringLiteral("Bo"));
    existing.insert(QStringLiteral("mobile"), QStringLiteral("+61411000002"));
    QCOMPARE(m_sim->request("POST", QStringLiteral("clients"), existing, account.token).status, 200);
    QJsonObject campaign;
    campaign.insert(QStringLiteral("name"), QStringLiteral("VIP"));
    const qint64 campaignId = m_sim->request("POST", QStringLiteral("campaigns"), campaign, account.token)
                                  .data()
                                  .toObject()
                                  .value(QStringLiteral("id"))
                                  .toInteger();
    m_fixture.start(m_sim->host(), account.token);
    openScreen();
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));

    NewClient values;
    values.details.name = QStringLiteral("Ann");
    values.details.mobile = QStringLiteral("+61411000001");
    values.campaignIds = {campaignId};
    // The flow is awaited directly instead of clicked through the dialog.
    awaitTask(m_screen->view()->addClient(values));
    QCOMPARE(message(), QStringLiteral("Client created successfully"));
    // The new row shows its campaign at once, not "-" until the screen is opened again.
    QCOMPARE(table()->model()->rowCount(), 2);
    QCOMPARE(table()->model()->index(0, 0).data().toString(), QStringLiteral("Ann"));
    // Column 5 shows the campaign names: the new row at the top reads "VIP", while Bo, who has no
    // campaigns, reads "-".
    QCOMPARE(table()->model()->index(0, 5).data().toString(), QStringLiteral("VIP"));
    QCOMPARE(table()->model()->index(1, 5).data().toString(), QStringLiteral("-"));
}

// Ann's mobile is already taken, so creating her again must fail before any assignment is tried.
void TestClientsScreen::failedCreationShowsTheErrorAndAssignsNothing()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    const SimProcess::Account account = m_sim->createAccount(SimProcess::Premium);
    QJsonObject existing;
    existing.insert(QStringLiteral("name"), QStringLiteral("Ann"));
    existing.insert(QStringLiteral("mobile"), QStringLiteral("+61411000001"));
    QCOMPARE(m_sim->request("POST", QStringLiteral("clients"), existing, account.token).status, 200);
    QJsonObject campaign;
    campaign.insert(QStringLiteral("name"), QStringLiteral("VIP"));
    const qint64 campaignId = m_sim->request("POST", QStringLiteral("campaigns"), campaign, account.token)
                                  .data()
                                  .toObject()
                                  .value(QStringLiteral("id"))
                                  .toInteger();
    m_fixture.start(m_sim->host(), account.token);
    openScreen();
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));

    NewClient values;
    values.details.name = existing.value(QStringLiteral("name")).toString();
    values.details.mobile = existing.value(QStringLiteral("mobile")).toString();
    values.campaignIds = {campaignId};
    awaitTask(m_screen->view()->addClient(values));
    // The error appears in both the message bar and the table area's message.
    QCOMPARE(message(), QStringLiteral("Error: The mobile has already been taken."));
    QCOMPARE(MessageBar::current(m_fixture.root.get())->kind(), MessageBar::Kind::Error);
    QCOMPARE(m_screen->view()->content()->messageText(),
             QStringLiteral("Error: The mobile has already been taken."));
    const SimProcess::Reply stored =
        m_sim->request("GET", QStringLiteral("campaigns/%1").arg(campaignId), {}, account.token);
    // A user_count still at 0 proves the failed creation assigned no campaign.
    QCOMPARE(stored.data().toObject().value(QStringLiteral("user_count")).toInteger(), 0);
}

void TestClientsScreen::emptiedEmailIsLeftOutOfTheUpdate()
{
    ClientsService service;
    // Client 5 has an e-mail, which the edit below clears.
    const QJsonObject client = clientJson(5, QStringLiteral("Ann"), QStringLiteral("ann@example.com"));
    service.listBody = envelope(QJsonArray{client});
    service.reply(QStringLiteral("/api/clients/5"), 200, envelope(client));
    m_fixture.start(service.hostAndPort(), QStringLiteral("t"));
    openScreen();
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("table"));

    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, buttonRect(0, ClientAction::Edit).center());
    auto* dialog = m_screen->findChild<EditClientDialog*>();
    QVERIFY(dialog);
    dialog->form()->emailField()->clear();
    QTest::keyClicks(dialog->form()->cityField(), QStringLiteral("Perth"));
    QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
    QTRY_COMPARE(message(), QStringLiteral("Client updated successfully"));

    // The update is a PUT to the client's id, followed by one reload.
    QCOMPARE(service.requestLines(),
             (QStringList{"GET /api/clients", "PUT /api/clients/5", "GET /api/clients"}));
    const QJsonObject body = QJsonDocument::fromJson(service.requests().at(1).body).object();
    // The keys are sorted, so the emptied e-mail is absent from the body, neither empty nor null,
    // while the new city is sent.
    QCOMPARE(body.keys(), (QStringList{"city", "mobile", "name"}));
    QCOMPARE(body.value(QStringLiteral("city")).toString(), QStringLiteral("Perth"));
}

void TestClientsScreen::closingDuringAFlowStaysQuiet()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    const SimProcess::Account account = m_sim->createAccount();
    m_fixture.start(m_sim->host(), account.token);
    openScreen();
    // The empty page is awaited before the fault is set, and the fault applies only to POST, so
    // the initial GET is not slowed.
    QTRY_COMPARE(m_screen->view()->content()->currentPage(), QStringLiteral("empty"));
    QJsonObject fault;
    fault.insert(QStringLiteral("path"), QStringLiteral("clients"));
    fault.insert(QStringLiteral("method"), QStringLiteral("POST"));
    fault.insert(QStringLiteral("kind"), QStringLiteral("slow"));
    fault.insert(QStringLiteral("delay_ms"), 300);
    // The POST is held for 300 ms, so the screen is deleted while the creation is in flight.
    QVERIFY(m_sim->setFault(fault));

    NewClient values;
    values.details.name = QStringLiteral("Ann");
    values.details.mobile = QStringLiteral("+61411000001");
    bool finished = false;
    // The view pointer and the values are coroutine parameters, stored in the coroutine's frame;
    // only "finished" is captured by reference, and it lives until the end of the test.
    auto run = [&finished](ClientsView* view, NewClient v) -> QCoro::Task<> {
        co_await view->addClient(v);
        finished = true;
    };
    auto task = run(m_screen->view(), values);
    // Deleting the screen mid-flow must leave the awaiting coroutine able to finish without a
    // message being shown.
    delete m_screen;
    m_screen = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);
    QCOMPARE(message(), QString());
    // The creation itself went through; only the screen is gone.
    QTRY_COMPARE(m_sim->request("GET", QStringLiteral("clients"), {}, account.token).data().toArray().size(),
                 1);
}

QTEST_MAIN(TestClientsScreen)
#include "tst_clients_screen.moc"
