// A device's message log page: pages of 20 loaded as the list is scrolled to within 200 pixels of its end,
// the trailing progress row, the empty text, failures, and what each message card shows.
#include "gateway_session.h"

#include "blocs/gateway/gateway_cubit.h"
#include "core/navigator.h"
#include "repositories/gateway_repository.h"
#include "support/accessibility_audit.h"
#include "support/test_http_server.h"
#include "views/gateway/message_card.h"
#include "views/gateway/messages_screen.h"
#include "widgets/message_bar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
const QString kPath = QStringLiteral("/api/v1/gateway/devices/5/messages");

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

private:
    MessagesScreen* open();
    int cardCount() const { return m_screen->findChildren<MessageCard*>().size(); }
    int pageRequests() const
    {
        int n = 0;
        for (const RecordedRequest& r : m_server->requests())
            n += r.url.path() == kPath;
        return n;
    }
    QString lastPageQuery() const { return QUrlQuery(m_server->lastRequest().url).query(); }
    bool moreRowShown() const
    {
        return m_screen->findChild<QWidget*>("loadingMoreRow")->isVisibleTo(m_screen);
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
    m_cubit = std::make_unique<GatewayCubit>(GatewayRepository(*m_session->auth));
    m_root = m_session->makeRoot(QSize(900, 700));
    auto* layout = new QVBoxLayout(m_root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(m_root.get());
    layout->addWidget(m_navigator);
    m_navigator->push(new QLabel(QStringLiteral("home"), m_navigator), QStringLiteral("/home"));
}

void TestMessagesScreen::cleanup()
{
    m_root.reset();
    m_cubit.reset();
    m_session.reset();
    m_server.reset();
}

MessagesScreen* TestMessagesScreen::open()
{
    m_screen = new MessagesScreen(*m_cubit, 5, QStringLiteral("Pixel 7"), m_navigator);
    m_navigator->push(m_screen);
    m_root->show();
    if (!QTest::qWaitForWindowExposed(m_root.get()))
        qWarning() << "window not exposed";
    return m_screen;
}

void TestMessagesScreen::shortFirstPageIsTheLast()
{
    m_server->reply(kPath, 200, page(19));
    open();
    QTRY_COMPARE(cardCount(), 19);
    QVERIFY(!m_screen->isLoading());
    QVERIFY(!m_screen->hasMorePages());
    QVERIFY(!moreRowShown());
    QCOMPARE(lastPageQuery(), QStringLiteral("page=1&per_page=20"));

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
    m_server->reply(kPath, 200, page(20, 20));
    scrollToEndMinus(200);
    QTRY_COMPARE(cardCount(), 40);
    QCOMPARE(pageRequests(), 2);
    QCOMPARE(lastPageQuery(), QStringLiteral("page=2&per_page=20"));

    m_server->reply(kPath, 200, page(5, 40));
    scrollToEndMinus(0);
    QTRY_COMPARE(cardCount(), 45);
    QCOMPARE(lastPageQuery(), QStringLiteral("page=3&per_page=20"));
    QVERIFY(!m_screen->hasMorePages());
    QVERIFY(!moreRowShown());
    QCOMPARE(m_screen->nextPage(), 4);

    // The messages keep their arrival order.
    const QList<QJsonObject>& messages = m_screen->messages();
    QCOMPARE(messages.size(), 45);
    for (int i = 0; i < messages.size(); ++i)
        QCOMPARE(messages.at(i).value("id").toInt(), i);

    scrollToEndMinus(0);
    QTest::qWait(100);
    QCOMPARE(pageRequests(), 3);
}

void TestMessagesScreen::emptyLog_data()
{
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
    QCOMPARE(m_screen->nextPage(), 2);
    auto* empty = m_screen->findChild<QLabel*>("noMessagesText");
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(), QStringLiteral("No messages yet"));
    QCOMPARE(cardCount(), 0);
    QCOMPARE(messageText(), QString());
}

void TestMessagesScreen::failedPageKeepsWhatWasLoaded()
{
    m_server->reply(kPath, 200, page(20));
    open();
    QTRY_COMPARE(cardCount(), 20);

    // An error page in place of JSON: the raw read fails to decode.
    m_server->reply(kPath, 500, "<html>boom</html>");
    scrollToEndMinus(0);
    QTRY_VERIFY(messageText().startsWith(QStringLiteral("Error loading messages: FormatException: ")));
    QCOMPARE(MessageBar::current(m_root.get())->kind(), MessageBar::Kind::Error);
    QCOMPARE(cardCount(), 20);
    QCOMPARE(m_screen->nextPage(), 2);
    QVERIFY(m_screen->hasMorePages());
    QVERIFY(!m_screen->isLoading());

    // The failed page is asked for again by a later scroll.
    m_server->reply(kPath, 200, page(3, 20));
    m_screen->scrollBar()->setValue(m_screen->scrollBar()->maximum() - 100);
    QTRY_COMPARE(cardCount(), 23);
    QCOMPARE(lastPageQuery(), QStringLiteral("page=2&per_page=20"));

    // A page whose element lacks "created_at" fails as a whole.
    m_server->reply(kPath, 200, R"({"data":[{"address":"+1","body":"x"}]})");
    QCOMPARE(m_screen->hasMorePages(), false);
    awaitTask(m_screen->loadMessages());
    QVERIFY(messageText().contains(QStringLiteral("created_at")));
    QCOMPARE(cardCount(), 23);
}

void TestMessagesScreen::firstPageShowsProgressThenFailure()
{
    m_session->auth->setRequestTimeout(std::chrono::milliseconds(1000));
    m_server->script(kPath, ScriptedResponse{200, {}, {}, ScriptedResponse::Mode::Hang});
    open();
    QVERIFY(m_screen->isLoading());
    QVERIFY(m_screen->findChild<QWidget*>("messagesProgress")->isVisible());
    QVERIFY(!m_screen->findChild<QLabel*>("noMessagesText")->isVisible());
    // A second call while the first runs does nothing.
    awaitTask(m_screen->loadMessages());
    QTRY_COMPARE(pageRequests(), 1);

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
    const QList<MessageCard*> cards = m_screen->findChildren<MessageCard*>();
    auto text = [&](int i, const char* name) { return cards.at(i)->findChild<QLabel*>(name)->text(); };

    QCOMPARE(text(0, "messageDirection"), QStringLiteral("Sent to"));
    QCOMPARE(text(0, "messageAddress"), QStringLiteral("+61400000001"));
    QCOMPARE(text(0, "messageBody"), QStringLiteral("Hello"));
    QCOMPARE(text(0, "messageTime"), QStringLiteral("Mar 5, 14:07"));
    // A zone designator gives a UTC time.
    QCOMPARE(text(1, "messageDirection"), QStringLiteral("Received from"));
    QCOMPARE(text(1, "messageTime"), QStringLiteral("Dec 25, 18:59"));
    // No type means sent; no address or body means empty text; no zone stays local.
    QCOMPARE(text(2, "messageDirection"), QStringLiteral("Sent to"));
    QCOMPARE(text(2, "messageAddress"), QString());
    QCOMPARE(text(2, "messageBody"), QString());
    QCOMPARE(text(2, "messageTime"), QStringLiteral("Jan 9, 08:05"));
    // Any type other than "sent" reads as received.
    QCOMPARE(text(3, "messageDirection"), QStringLiteral("Received from"));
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
    QPointer<MessagesScreen> screen(m_screen);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(m_navigator->depth(), 1);
    QTRY_VERIFY(!screen);
}

QTEST_MAIN(TestMessagesScreen)
#include "tst_messages_screen.moc"
