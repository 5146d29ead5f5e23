// A device's message log page: pages of 20 loaded as the list is scrolled to within 200 pixels of its end,
// the trailing progress row, the empty text, failures, what each message card shows, that the log is a
// view over a model (many pages add rows, not widgets), and the CSV export of the whole log.
#include "gateway_session.h"

#include "blocs/gateway/gateway_cubit.h"
#include "core/navigator.h"
#include "repositories/gateway_repository.h"
#include "support/accessibility_audit.h"
#include "support/test_http_server.h"
#include "views/gateway/device_message_list_model.h"
#include "views/gateway/messages_screen.h"
#include "widgets/export_options_dialog.h"
#include "widgets/message_bar.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
// The path for device 5's messages. open() creates the screen for device 5, so every page request
// goes to this path.
const QString kPath = QStringLiteral("/api/v1/gateway/devices/5/messages");

// Builds a response body with `count` messages numbered from `first`. Addresses carry the number
// padded to four digits, and every number divisible by 3 is "received" while the others are
// "sent". For example, page(5, 40) gives numbers 40 to 44, of which only 42 is received.
QByteArray page(int count, int first = 0)
{
    QJsonArray data;
    for (int i = first; i < first + count; ++i)
        data.append(QJsonObject{{"id", i},
                                {"device_id", 5},
                                {"address", QStringLiteral("+6140000%1").arg(i, 4, 10, QLatin1Char('0'))},
                                {"body", QStringLiteral("Message number %1").arg(i)},
                                {"type", i % 3 == 0 ? "received" : "sent"},
                                {"status", "delivered"},
                                {"created_at", "2026-03-05T14:07:09.000000Z"}});
    return QJsonDocument(QJsonObject{{"data", data}, {"current_page", 1}}).toJson(QJsonDocument::Compact);
}
} // namespace

// init gives each test a fresh server, session, cubit and root. The screen itself is only created
// by open(), so each test can set its replies first.
class TestMessagesScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shortFirstPageIsTheLast();
    void fullPagesLoadMoreNearTheEnd();
    void emptyLog_data();
    void emptyLog();
    void failedPageKeepsWhatWasLoaded();
    void firstPageShowsProgressThenFailure();
    void cardsShowDirectionAddressAndTime();
    void backArrowClosesThePage();
    void manyPagesAddRowsNotWidgets();
    void exportWritesTheWholeLog();

private:
    MessagesScreen* open();
    // Counts messages only. The model's rowCount also includes the trailing progress row while
    // more pages may exist.
    int cardCount() const { return m_screen->model()->messageCount(); }
    QString cardText(int row, DeviceMessageListModel::Role role) const
    {
        return m_screen->model()->index(row).data(role).toString();
    }
    // Counts only requests to kPath, so other requests to the server do not affect page counts.
    int pageRequests() const
    {
        int n = 0;
        for (const RecordedRequest& r : m_server->requests())
            n += r.url.path() == kPath;
        return n;
    }
    // Takes the query of the last request of any path.
    QString lastPageQuery() const { return QUrlQuery(m_server->lastRequest().url).query(); }
    bool moreRowShown() const
    {
        const auto* row = m_screen->findChild<QWidget*>("loadingMoreRow");
        // The row must be visible within the screen and the model must also hold the extra row, so
        // a stale widget alone does not count.
        return row && row->isVisibleTo(m_screen) && m_screen->model()->hasMoreRow();
    }
    QString messageText() const
    {
        MessageBar* bar = MessageBar::current(m_root.get());
        return bar ? bar->text() : QString();
    }
    // Scrolls to `distance` pixels before the end of the list (once it can scroll).
    void scrollToEndMinus(int distance)
    {
        QScrollBar* bar = m_screen->scrollBar();
        // Waits until the list can scroll more than 400 pixels, so the 200/201-pixel distances
        // land in a scrollable range.
        QTRY_VERIFY(bar->maximum() > 400);
        bar->setValue(bar->maximum() - distance);
    }

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<GatewaySession> m_session;
    std::unique_ptr<GatewayCubit> m_cubit;
    std::unique_ptr<QWidget> m_root;
    Navigator* m_navigator = nullptr;
    MessagesScreen* m_screen = nullptr;
};

void TestMessagesScreen::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_session = std::make_unique<GatewaySession>(QStringLiteral("token"));
    // The cubit is built over a repository on the session's service and shared with the screen
    // opened later.
    m_cubit = std::make_unique<GatewayCubit>(GatewayRepository(*m_session->service));
    m_root = m_session->makeRoot(QSize(900, 700));
    auto* layout = new QVBoxLayout(m_root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(m_root.get());
    layout->addWidget(m_navigator);
    // A placeholder home page goes first, so the messages screen becomes the second page at depth
    // 2.
    m_navigator->push(new QLabel(QStringLiteral("home"), m_navigator), QStringLiteral("/home"));
}

void TestMessagesScreen::cleanup()
{
    // The widgets go before the cubit they use, and the cubit before the session and server its
    // requests rely on.
    m_root.reset();
    m_cubit.reset();
    m_session.reset();
    m_server.reset();
}

MessagesScreen* TestMessagesScreen::open()
{
    // The name "Pixel 7" is what the CSV export writes in its device column.
    m_screen = new MessagesScreen(*m_cubit, 5, QStringLiteral("Pixel 7"), m_navigator);
    m_navigator->push(m_screen);
    m_root->show();
    if (!QTest::qWaitForWindowExposed(m_root.get()))
        qWarning() << "window not exposed";
    return m_screen;
}

void TestMessagesScreen::shortFirstPageIsTheLast()
{
    // 19 messages are fewer than the page size of 20, so the first page is also the last.
    m_server->reply(kPath, 200, page(19));
    open();
    QTRY_COMPARE(cardCount(), 19);
    QVERIFY(!m_screen->isLoading());
    QVERIFY(!m_screen->hasMorePages());
    QVERIFY(!moreRowShown());
    // The first request asks for page 1 with 20 messages per page.
    QCOMPARE(lastPageQuery(), QStringLiteral("page=1&per_page=20"));

    // Scrolling to the very end after a short page makes no further request.
    scrollToEndMinus(0);
    QTest::qWait(100);
    QCOMPARE(pageRequests(), 1);
}

void TestMessagesScreen::fullPagesLoadMoreNearTheEnd()
{
    m_server->reply(kPath, 200, page(20));
    open();
    QTRY_COMPARE(cardCount(), 20);
    QVERIFY(m_screen->hasMorePages());
    QVERIFY(moreRowShown());
    saveSnapshot(m_root.get(), QStringLiteral("messages_page"));

    // 201 pixels before the end is not near enough; 200 is.
    scrollToEndMinus(201);
    QTest::qWait(100);
    QCOMPARE(pageRequests(), 1);
    // The next page's reply is set before the scroll that triggers it.
    m_server->reply(kPath, 200, page(20, 20));
    scrollToEndMinus(200);
    QTRY_COMPARE(cardCount(), 40);
    QCOMPARE(pageRequests(), 2);
    QCOMPARE(lastPageQuery(), QStringLiteral("page=2&per_page=20"));

    // A short page of 5 ends the log at 45 messages.
    m_server->reply(kPath, 200, page(5, 40));
    scrollToEndMinus(0);
    QTRY_COMPARE(cardCount(), 45);
    QCOMPARE(lastPageQuery(), QStringLiteral("page=3&per_page=20"));
    QVERIFY(!m_screen->hasMorePages());
    QVERIFY(!moreRowShown());
    // The counter moves past page 3 even though no fourth page will be fetched.
    QCOMPARE(m_screen->nextPage(), 4);

    // The messages keep their arrival order.
    for (int i = 0; i < 45; ++i)
        QCOMPARE(cardText(i, DeviceMessageListModel::AddressRole),
                 QStringLiteral("+6140000%1").arg(i, 4, 10, QLatin1Char('0')));

    // After the last page, scrolling to the end sends nothing new.
    scrollToEndMinus(0);
    QTest::qWait(100);
    QCOMPARE(pageRequests(), 3);
}

void TestMessagesScreen::emptyLog_data()
{
    // All three bodies are treated as an empty log, not as a failure.
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty data") << QByteArray(R"({"data":[]})");
    QTest::newRow("null data") << QByteArray(R"({"data":null})");
    QTest::newRow("no data") << QByteArray(R"({"total":0})");
}

void TestMessagesScreen::emptyLog()
{
    QFETCH(QByteArray, body);
    m_server->reply(kPath, 200, body);
    open();
    QTRY_VERIFY(!m_screen->isLoading());
    // An empty first page still counts as loaded, so the next page would be 2.
    QCOMPARE(m_screen->nextPage(), 2);
    auto* empty = m_screen->findChild<QLabel*>("noMessagesText");
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(), QStringLiteral("No messages yet"));
    QCOMPARE(cardCount(), 0);
    // No message bar appears for an empty log.
    QCOMPARE(messageText(), QString());
}

void TestMessagesScreen::failedPageKeepsWhatWasLoaded()
{
    m_server->reply(kPath, 200, page(20));
    open();
    QTRY_COMPARE(cardCount(), 20);

    // An error page in place of JSON: the raw read fails to decode.
    m_server->reply(kPath, 500, "<html>boom</html>");
    // Scrolling fully to the end asks for page 2, which this time fails.
    scrollToEndMinus(0);
    QTRY_VERIFY(messageText().startsWith(QStringLiteral("Error loading messages: FormatException: ")));
    QCOMPARE(MessageBar::current(m_root.get())->kind(), MessageBar::Kind::Error);
    QCOMPARE(cardCount(), 20);
    // The failure neither advances the page counter nor clears hasMorePages, and the first 20
    // cards stay.
    QCOMPARE(m_screen->nextPage(), 2);
    QVERIFY(m_screen->hasMorePages());
    QVERIFY(!m_screen->isLoading());

    // The failed page is asked for again by a later scroll.
    m_server->reply(kPath, 200, page(3, 20));
    // 100 pixels from the end is within the 200-pixel threshold, so this scroll asks for page 2
    // again.
    m_screen->scrollBar()->setValue(m_screen->scrollBar()->maximum() - 100);
    QTRY_COMPARE(cardCount(), 23);
    QCOMPARE(lastPageQuery(), QStringLiteral("page=2&per_page=20"));

    // A page whose element lacks "created_at" fails as a whole.
    m_server->reply(kPath, 200, R"({"data":[{"address":"+1","body":"x"}]})");
    // The page of 3 was short, so scrolling would no longer load anything. loadMessages is
    // therefore called directly.
    QCOMPARE(m_screen->hasMorePages(), false);
    awaitTask(m_screen->loadMessages());
    // One element without "created_at" rejects the whole page, so the count stays at 23.
    QVERIFY(messageText().contains(QStringLiteral("created_at")));
    QCOMPARE(cardCount(), 23);
}

void TestMessagesScreen::firstPageShowsProgressThenFailure()
{
    // A 1-second timeout, combined with a reply that never comes, forces the timeout path.
    m_session->service->setTimeout(std::chrono::milliseconds(1000));
    m_server->script(kPath, ScriptedResponse{200, {}, {}, ScriptedResponse::Mode::Hang});
    open();
    QVERIFY(m_screen->isLoading());
    QVERIFY(m_screen->findChild<QWidget*>("messagesProgress")->isVisible());
    QVERIFY(!m_screen->findChild<QLabel*>("noMessagesText")->isVisible());
    // A second call while the first runs does nothing.
    awaitTask(m_screen->loadMessages());
    QTRY_COMPARE(pageRequests(), 1);

    // After the timeout the empty text shows, and the counter stays at page 1 for a later retry.
    QTRY_COMPARE(messageText(), QStringLiteral("Error loading messages: Time Out"));
    QVERIFY(m_screen->findChild<QLabel*>("noMessagesText")->isVisible());
    QCOMPARE(m_screen->nextPage(), 1);
    QCOMPARE(pageRequests(), 1);
}

void TestMessagesScreen::cardsShowDirectionAddressAndTime()
{
    m_server->reply(kPath, 200, R"({"data":[
        {"address":"+61400000001","body":"Hello","type":"sent","created_at":"2026-03-05T14:07:09Z"},
        {"address":"+61400000002","body":"Reply","type":"received","created_at":"2026-12-25T23:59:00.123456+05:00"},
        {"address":null,"created_at":"2026-01-09T08:05:00"},
        {"address":"+61400000004","body":"Queued","type":"pending","created_at":"2026-03-05T00:00:00Z"}]})");
    open();
    QTRY_COMPARE(cardCount(), 4);
    using R = DeviceMessageListModel;
    auto text = [&](int i, R::Role role) { return cardText(i, role); };

    QCOMPARE(text(0, R::DirectionRole), QStringLiteral("Sent to"));
    QCOMPARE(text(0, R::AddressRole), QStringLiteral("+61400000001"));
    QCOMPARE(text(0, R::BodyRole), QStringLiteral("Hello"));
    QCOMPARE(text(0, R::TimeRole), QStringLiteral("Mar 5, 14:07"));
    // A zone designator gives a UTC time.
    QCOMPARE(text(1, R::DirectionRole), QStringLiteral("Received from"));
    // 23:59 at +05:00 is 18:59 in UTC on the same day.
    QCOMPARE(text(1, R::TimeRole), QStringLiteral("Dec 25, 18:59"));
    // No type means sent; no address or body means empty text; no zone stays local.
    QCOMPARE(text(2, R::DirectionRole), QStringLiteral("Sent to"));
    QCOMPARE(text(2, R::AddressRole), QString());
    QCOMPARE(text(2, R::BodyRole), QString());
    // With no zone, the time is shown as written.
    QCOMPARE(text(2, R::TimeRole), QStringLiteral("Jan 9, 08:05"));
    // Any type other than "sent" reads as received.
    QCOMPARE(text(3, R::DirectionRole), QStringLiteral("Received from"));
    // What a screen reader reads for a card.
    QCOMPARE(m_screen->model()->index(0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Sent to +61400000001, Mar 5, 14:07, Hello"));
    // Four messages are fewer than 20, so this page is the last.
    QVERIFY(!m_screen->hasMorePages());
    saveSnapshot(m_root.get(), QStringLiteral("messages_cards"));
}

void TestMessagesScreen::backArrowClosesThePage()
{
    m_server->reply(kPath, 200, page(2));
    open();
    QTRY_COMPARE(cardCount(), 2);
    QCOMPARE(m_navigator->depth(), 2);
    QCOMPARE(controlsWithoutAccessibleName(m_screen), QStringList());
    auto* back = m_screen->findChild<QToolButton*>("backButton");
    QCOMPARE(back->accessibleName(), QStringLiteral("Back"));
    // A QPointer shows when the popped screen has been deleted.
    QPointer<MessagesScreen> screen(m_screen);
    QTest::mouseClick(back, Qt::LeftButton);
    // The depth drops immediately, while deletion happens later, hence the QTRY.
    QCOMPARE(m_navigator->depth(), 1);
    QTRY_VERIFY(!screen);
}

void TestMessagesScreen::manyPagesAddRowsNotWidgets()
{
    m_server->reply(kPath, 200, page(20));
    open();
    // The tester checks every signal and row change the model emits and reports violations as test
    // failures.
    QAbstractItemModelTester tester(m_screen->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE(cardCount(), 20);
    QVERIFY(qobject_cast<QListView*>(m_screen->list()));
    QCOMPARE(m_screen->list()->model(), m_screen->model());
    // Counts the widgets after one page, to compare after 99 more pages.
    const qsizetype widgetsAfterOnePage = m_screen->findChildren<QWidget*>().size();

    // The server keeps answering with the same 20-message page. Together with the first page that
    // makes 100 pages, 2000 messages, and a next page of 101.
    for (int i = 1; i < 100; ++i)
        awaitTask(m_screen->loadMessages());
    QCOMPARE(cardCount(), 2000);
    QCOMPARE(m_screen->model()->rowCount(), 2001); // and the trailing progress row
    QCOMPARE(m_screen->nextPage(), 101);
    // The rows are drawn, not built: loading more pages creates no widget.
    QCOMPARE(m_screen->findChildren<QWidget*>().size(), widgetsAfterOnePage);

    // Scrolling to the end shows the progress row and asks for the next page.
    m_server->reply(kPath, 200, page(3, 2000));
    // A final short page of 3 ends the log.
    scrollToEndMinus(0);
    QTRY_COMPARE(cardCount(), 2003);
    QVERIFY(!m_screen->hasMorePages());
    QVERIFY(!moreRowShown());
    // The last message is number 2002, so new rows are appended after the existing 2000.
    QCOMPARE(cardText(2002, DeviceMessageListModel::AddressRole), QStringLiteral("+61400002002"));
}

void TestMessagesScreen::exportWritesTheWholeLog()
{
    m_server->reply(kPath, 200, page(20));
    open();
    QTRY_COMPARE(cardCount(), 20);
    // The export reads the pages not scrolled to yet: one more, short page.
    m_server->reply(kPath, 200, page(5, 20));
    QPushButton* button = m_screen->exportButton();
    QCOMPARE(button->accessibleName(), QStringLiteral("Export messages"));
    QTest::mouseClick(button, Qt::LeftButton);
    ExportOptionsDialog* dialog = nullptr;
    // The assignment inside the condition keeps the dialog pointer once it exists and is visible.
    QTRY_VERIFY((dialog = m_screen->findChild<ExportOptionsDialog*>()) && dialog->isVisible());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    dialog->findChild<QLineEdit*>(QStringLiteral("exportPath"))->setText(path);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(path));
    // The export button being enabled again marks the end of the export.
    QTRY_VERIFY(button->isEnabled());
    // Pages fetched by the export are also added to the list, giving 20 + 5 = 25.
    QCOMPARE(cardCount(), 25);
    QCOMPARE(lastPageQuery(), QStringLiteral("page=2&per_page=20"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line plus 25 message rows.
    QCOMPARE(lines.size(), 26);
    QCOMPARE(lines.at(0), QStringLiteral("device,number,text,status,time"));
    // Message 0 is "received" because 0 is divisible by 3.
    QVERIFY2(lines.at(1).startsWith(
                 QStringLiteral("Pixel 7,+61400000000,Message number 0,received,2026-03-05T14:07:09")),
             qPrintable(lines.at(1)));
    // Message 24 is "received" because 24 is divisible by 3.
    QVERIFY2(lines.at(25).startsWith(QStringLiteral("Pixel 7,+61400000024,Message number 24,received,")),
             qPrintable(lines.at(25)));
}

QTEST_MAIN(TestMessagesScreen)
#include "tst_messages_screen.moc"
