// Short links: the card's date and short link, the repository's requests, the state holder's states and
// error texts (every error published, even a repeated one), and the screen with its create dialog, copy and
// delete, against a local server.
#include "gateway/gateway_session.h"

#include "blocs/short_urls/short_urls_cubit.h"
#include "core/apis.h"
#include "core/iso_date_time.h"
#include "core/platform/platform_services.h"
#include "support/accessibility_audit.h"
#include "support/recording_clipboard.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"
#include "views/short_urls/create_short_url_dialog.h"
#include "views/short_urls/short_url_list_model.h"
#include "views/short_urls/short_urls_screen.h"
#include "views/short_urls/url_card.h"
#include "views/short_urls/url_card_delegate.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/list_state_pages.h"
#include "widgets/message_bar.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <ctime>

namespace {
// The bare path keys the default list reply. With "POST " in front, it keys a reply that applies
// only to creation.
const QString kUrls = QStringLiteral("/api/short-urls");

// The short code is "ab" + id + "cd", so id 2 gives "ab2cd", the value copyAndDelete expects on
// the clipboard. Title and clicks are optional so tests can cover cards without them. The screen
// then shows no title and "0 clicks".
QJsonObject link(qint64 id, bool withTitle, bool withClicks)
{
    QJsonObject object{{"id", id},
                       {"user_id", 1},
                       {"short_code", QStringLiteral("ab%1cd").arg(id)},
                       {"original_url",
                        QStringLiteral("https://shop.test/spring-sale/landing?utm_source=sms&id=%1").arg(id)},
                       {"created_at", "2024-03-05T10:00:00Z"}};
    if (withTitle)
        object.insert("title", QStringLiteral("Spring sale %1").arg(id));
    if (withClicks)
        object.insert("clicks", 42);
    return object;
}

// Wraps data in the service's reply shape, with status 1 and the payload under "data", as compact
// JSON.
QByteArray envelope(const QJsonValue& data)
{
    return QJsonDocument(QJsonObject{{"status", 1}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The default list, set up in init: one link with a title and clicks and one without either. Tests
// therefore expect "loaded 2" after any reload.
QByteArray twoLinks()
{
    return envelope(QJsonArray{link(1, true, true), link(2, false, false)});
}

// Turns a state into text so StateRecorder sequences can be compared as string lists. The final
// branch assumes that any state not matched above is ShortUrlsError.
QString describe(const ShortUrlsState& state)
{
    if (std::holds_alternative<ShortUrlsInitial>(state))
        return QStringLiteral("initial");
    if (std::holds_alternative<ShortUrlsLoading>(state))
        return QStringLiteral("loading");
    if (const auto* loaded = std::get_if<ShortUrlsLoaded>(&state))
        return QStringLiteral("loaded %1").arg(loaded->urls.size());
    return QStringLiteral("error: ") + std::get<ShortUrlsError>(state).message;
}

// Method and path only, with no query or host, so request sequences compare as simple strings like
// "DELETE /api/short-urls/12".
QString line(const RecordedRequest& request)
{
    return QString::fromLatin1(request.method) + u' ' + request.url.path();
}
} // namespace

// Registers MessageBar::Kind so it can be used as a QTest data column in createSaysSo_data.
Q_DECLARE_METATYPE(MessageBar::Kind)

class TestShortUrls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formatDate_data();
    void formatDate();
    void shortLinkHasNoScheme();
    void repositoryRequests_data();
    void repositoryRequests();
    void createErrorTexts_data();
    void createErrorTexts();
    void everyErrorIsPublished();
    void failedDeleteKeepsTheError();
    void screenShowsTheLinks();
    void cardsTellEverythingTheyShow();
    void createDialog();
    void createSaysSo_data();
    void createSaysSo();
    void copyAndDelete();
    void repeatedErrorsShowTheirBar();

private:
    ShortUrlsScreen* showScreen();

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<GatewaySession> m_session;
    std::unique_ptr<QWidget> m_root;
    RecordingClipboard* m_clipboard = nullptr;
};

void TestShortUrls::initTestCase()
{
    // Dates are shown as they were read, whatever the machine's zone.
    qputenv("TZ", "Pacific/Honolulu");
    tzset();
    // The clipboard is registered once for the whole run. Only a raw pointer is kept, and init
    // clears the recorded texts before each test.
    auto clipboard = std::make_unique<RecordingClipboard>();
    m_clipboard = clipboard.get();
    PlatformServices::registerClipboard(std::move(clipboard));
}

// Each test gets a fresh server answering the list path with twoLinks, a new session and a 900×600
// root.
void TestShortUrls::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_server->reply(kUrls, 200, twoLinks());
    m_session = std::make_unique<GatewaySession>(QStringLiteral("token"));
    m_root = m_session->makeRoot(QSize(900, 600));
    m_clipboard->texts.clear();
}

// Teardown runs in reverse of creation, so the widgets go before the session and the server they
// were built on.
void TestShortUrls::cleanup()
{
    m_root.reset();
    m_session.reset();
    m_server.reset();
}

ShortUrlsScreen* TestShortUrls::showScreen()
{
    // The layout makes the screen fill the root. Each test calls this at most once, on the root
    // that init made for it.
    auto* layout = new QVBoxLayout(m_root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ShortUrlsScreen(m_root.get());
    layout->addWidget(screen);
    m_root->show();
    return screen;
}

void TestShortUrls::formatDate_data()
{
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("expected");
    // Day and month are written without leading zeros. The last two rows check that a late UTC
    // time and a value without a zone both keep the day as written.
    QTest::newRow("5 March 2024") << "2024-03-05T10:00:00Z"
                                  << "5/3/2024";
    QTest::newRow("two-digit day and month") << "2024-12-25T08:00:00Z"
                                             << "25/12/2024";
    QTest::newRow("late UTC evening stays that day") << "2024-01-31T23:30:00Z"
                                                     << "31/1/2024";
    QTest::newRow("local value") << "2026-07-04T00:10:00"
                                 << "4/7/2026";
}

void TestShortUrls::formatDate()
{
    QFETCH(QString, iso);
    const std::optional<DateTime> date = IsoDateTime::parse(iso);
    QVERIFY(date);
    QTEST(UrlCard::formatDate(*date), "expected");
}

void TestShortUrls::shortLinkHasNoScheme()
{
    ShortUrl url;
    url.shortCode = QStringLiteral("x1Y2z");
    // The short link is host and port, then "/api/", then the code, with no scheme in front.
    QCOMPARE(UrlCard::shortLink(url), m_server->hostAndPort() + QStringLiteral("/api/x1Y2z"));
    QVERIFY(!UrlCard::shortLink(url).contains(QLatin1String("://")));
}

void TestShortUrls::repositoryRequests_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QByteArray>("body");
    // The expected bodies show the title sent untrimmed as " Sale " and the URL with its space
    // kept. Without a title, the "title" key is left out entirely.
    QTest::newRow("create with a title")
        << "createTitled" << QStringList{"POST /api/short-urls", "GET /api/short-urls"}
        << QByteArray("{\"original_url\":\"https://a.test/x y\",\"title\":\" Sale \"}");
    QTest::newRow("create without a title")
        << "create" << QStringList{"POST /api/short-urls", "GET /api/short-urls"}
        << QByteArray("{\"original_url\":\"https://a.test/x y\"}");
    QTest::newRow("delete") << "delete" << QStringList{"DELETE /api/short-urls/12", "GET /api/short-urls"}
                            << QByteArray();
}

void TestShortUrls::repositoryRequests()
{
    QFETCH(QString, action);
    QFETCH(QStringList, requests);
    QFETCH(QByteArray, body);
    m_server->reply(QStringLiteral("/api/short-urls/12"), 200, R"({"status":1,"message":"Deleted"})");
    ShortUrlsCubit cubit(*m_session->service);
    StateRecorder<ShortUrlsState> recorder(cubit);
    if (action == QLatin1String("delete")) {
        awaitTask(cubit.deleteUrl(12));
    } else {
        // The answer to the POST is one link (the list answer would not do): it is read and dropped.
        m_server->reply(QStringLiteral("POST ") + kUrls, 200, envelope(link(3, false, false)));
        QVERIFY(awaitTask(cubit.createUrl(QStringLiteral("https://a.test/x y"),
                                          action == QLatin1String("createTitled")
                                              ? std::optional<QString>(QStringLiteral(" Sale "))
                                              : std::nullopt)));
    }
    QStringList sent;
    for (const RecordedRequest& request : m_server->requests())
        sent << line(request);
    QCOMPARE(sent, requests);
    // The first recorded request is the write itself. A DELETE carries no body, so an empty
    // QByteArray is expected.
    QCOMPARE(m_server->requests().first().body, body);
    // A successful create or delete publishes no state of its own. Only the reload's loading and
    // loaded states are recorded.
    QCOMPARE(recorder.described(describe), (QStringList{"loading", "loaded 2"}));
}

void TestShortUrls::createErrorTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    // A 403 passes the service's text through only in the plan-limit case. Any other 403, a 422
    // with field errors, or a bare 500 all show the fixed text.
    QTest::newRow("limit reached: the service's text")
        << 403 << QByteArray(R"({"message":"Short URL limit reached for your plan: 10"})")
        << "Short URL limit reached for your plan: 10";
    QTest::newRow("other case: the fixed text")
        << 403 << QByteArray(R"({"message":"Limit Reached"})") << "Failed to create short URL";
    QTest::newRow("validation") << 422
                                << QByteArray(R"({"message":"Invalid","errors":{"original_url":["Bad"]}})")
                                << "Failed to create short URL";
    QTest::newRow("server error") << 500 << QByteArray() << "Failed to create short URL";
}

void TestShortUrls::createErrorTexts()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    ShortUrlsCubit cubit(*m_session->service);
    StateRecorder<ShortUrlsState> recorder(cubit);
    ScriptedResponse refusal;
    refusal.status = status;
    refusal.body = answer;
    m_server->script(QStringLiteral("POST ") + kUrls, refusal);
    // createUrl yields false on refusal. The recorded states show the error published first, then
    // the list reloaded.
    QVERIFY(!awaitTask(cubit.createUrl(QStringLiteral("https://a.test"), std::nullopt)));
    // The error, then the list comes back.
    QCOMPARE(recorder.described(describe), (QStringList{"error: " + message, "loading", "loaded 2"}));
}

void TestShortUrls::everyErrorIsPublished()
{
    // Both loads fail the same way. The recorder must see the identical error twice, so a repeated
    // state is still emitted.
    m_server->reply(kUrls, 500, R"({"message":"Service down"})");
    ShortUrlsCubit cubit(*m_session->service);
    StateRecorder<ShortUrlsState> recorder(cubit);
    awaitTask(cubit.loadUrls());
    awaitTask(cubit.loadUrls());
    QCOMPARE(recorder.described(describe),
             (QStringList{"loading", "error: Service down", "loading", "error: Service down"}));
    // Payloads of the wrong shape fail the load.
    m_server->reply(kUrls, 200, envelope(QJsonObject{{"urls", QJsonArray{}}}));
    awaitTask(cubit.loadUrls());
    QVERIFY(recorder.described(describe).last().startsWith(
        QStringLiteral("error: Invalid value for \"payload\"")));
}

void TestShortUrls::failedDeleteKeepsTheError()
{
    // A failed delete publishes only the error, with no loading state. Only one request is made,
    // so no reload follows.
    m_server->reply(QStringLiteral("/api/short-urls/9"), 404, R"({"message":"Short URL not found"})");
    ShortUrlsCubit cubit(*m_session->service);
    StateRecorder<ShortUrlsState> recorder(cubit);
    awaitTask(cubit.deleteUrl(9));
    QCOMPARE(recorder.described(describe), QStringList{"error: Short URL not found"});
    QCOMPARE(m_server->requests().size(), 1);
}

void TestShortUrls::screenShowsTheLinks()
{
    ShortUrlsScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    QCOMPARE(screen->model()->rowCount(), 2);
    const QModelIndex titled = screen->model()->index(0, 0);
    const QModelIndex plain = screen->model()->index(1, 0);
    QCOMPARE(titled.data(ShortUrlListModel::TitleRole).toString(), QStringLiteral("Spring sale 1"));
    QCOMPARE(titled.data(ShortUrlListModel::ClicksRole).toString(), QStringLiteral("42 clicks"));
    QVERIFY(plain.data(ShortUrlListModel::TitleRole).isNull());
    QCOMPARE(plain.data(ShortUrlListModel::ClicksRole).toString(), QStringLiteral("0 clicks"));
    QCOMPARE(plain.data(ShortUrlListModel::DateRole).toString(), QStringLiteral("5/3/2024"));
    // The titled card needs an extra line for its title, so its row must be taller than the plain
    // one.
    QVERIFY(screen->list()->visualRect(titled).height() > screen->list()->visualRect(plain).height());
    saveSnapshot(m_root.get(), QStringLiteral("short_urls_list"));
    QCOMPARE(controlsWithoutAccessibleName(screen), QStringList());

    // An empty list switches the body from the list to the message label.
    m_server->reply(kUrls, 200, envelope(QJsonArray{}));
    awaitTask(screen->cubit().loadUrls());
    QCOMPARE(screen->body()->currentWidget(), screen->messageLabel());
    QCOMPARE(screen->messageLabel()->text(), QStringLiteral("No URLs yet"));
}

void TestShortUrls::cardsTellEverythingTheyShow()
{
    ShortUrlsScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(screen->list());
    QVERIFY(list && list->tableInterface());
    QCOMPARE(screen->model()->rowCount(), 2);
    for (int row = 0; row < screen->model()->rowCount(); ++row) {
        const QModelIndex index = screen->model()->index(row, 0);
        QAccessibleInterface* card = list->tableInterface()->cellAt(row, 0);
        QVERIFY(card);
        const QString told = card->text(QAccessible::Name) + u'\n' + card->text(QAccessible::Description);
        // What the delegate paints.
        QStringList painted;
        // These are the texts the delegate paints. A null role, such as the plain link's title, is
        // skipped, so at least four of the five remain. Each must appear in the card's accessible
        // name or description.
        for (const int role : {int(ShortUrlListModel::TitleRole), int(ShortUrlListModel::OriginalUrlRole),
                               int(ShortUrlListModel::ShortLinkRole), int(ShortUrlListModel::ClicksRole),
                               int(ShortUrlListModel::DateRole)})
            if (!index.data(role).isNull())
                painted << index.data(role).toString();
        QVERIFY(painted.size() >= 4);
        for (const QString& text : painted)
            QVERIFY2(told.contains(text), qPrintable(text + QStringLiteral(" missing from ") + told));
    }
}

void TestShortUrls::createDialog()
{
    ShortUrlsScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    auto* dialog = screen->findChild<CreateShortUrlDialog*>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->width(), CreateShortUrlDialog::kWidth);
    const qsizetype before = m_server->requests().size();
    // Empty address: nothing happens, no message.
    QTest::keyClicks(dialog->titleField(), QStringLiteral("Only a title"));
    QTest::keyClick(dialog->titleField(), Qt::Key_Return);
    QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_server->requests().size(), before);
    QVERIFY(!MessageBar::current(dialog));
    saveSnapshot(dialog, QStringLiteral("short_urls_create"));
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());

    // The dialog closes at once; the request and the reload follow.
    ScriptedResponse hanging;
    hanging.mode = ScriptedResponse::Mode::Hang;
    // The list path is set to hang, so the create request is never answered. The dialog must
    // already be closed without waiting for it.
    m_server->script(kUrls, hanging);
    QTest::keyClicks(dialog->originalUrlField(), QStringLiteral("https://shop.test/a"));
    QTest::keyClick(dialog->originalUrlField(), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QTRY_COMPARE(m_server->requests().size(), before + 1);
    // The body carries the title typed earlier along with the new address.
    QCOMPARE(m_server->lastRequest().body,
             QByteArray("{\"original_url\":\"https://shop.test/a\",\"title\":\"Only a title\"}"));

    // Escape cancels a second one.
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->findChild<CreateShortUrlDialog*>() &&
                screen->findChild<CreateShortUrlDialog*>()->isVisible());
    QTest::keyClick(screen->findChild<CreateShortUrlDialog*>(), Qt::Key_Escape);
    // After Escape the dialog is not just hidden: findChild no longer finds it.
    QTRY_VERIFY(!screen->findChild<CreateShortUrlDialog*>());
}

void TestShortUrls::createSaysSo_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MessageBar::Kind>("kind");
    QTest::newRow("created") << 200 << "Short URL created successfully" << MessageBar::Kind::Success;
    QTest::newRow("refused") << 500 << "Failed to create short URL" << MessageBar::Kind::Error;
}

void TestShortUrls::createSaysSo()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(MessageBar::Kind, kind);
    ShortUrlsScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    // A refused create gets an empty body, so the fixed failure text is expected.
    m_server->reply(QStringLiteral("POST ") + kUrls, status,
                    status == 200 ? envelope(link(3, false, false)) : QByteArray());
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    auto* dialog = screen->findChild<CreateShortUrlDialog*>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QTest::keyClicks(dialog->originalUrlField(), QStringLiteral("https://shop.test/a"));
    QTest::keyClick(dialog->originalUrlField(), Qt::Key_Return);
    QTRY_VERIFY(MessageBar::current(screen) && MessageBar::current(screen)->text() == message);
    QCOMPARE(MessageBar::current(screen)->kind(), kind);
}

void TestShortUrls::copyAndDelete()
{
    m_server->reply(QStringLiteral("/api/short-urls/2"), 200, R"({"status":1,"message":"Deleted"})");
    ShortUrlsScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    // The second card's rect is used for both the copy and the delete button, so both act on link
    // 2.
    const QRect row = screen->list()->visualRect(screen->model()->index(1, 0));
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                      UrlCardDelegate::copyButtonRect(row, false).center());
    QCOMPARE(m_clipboard->text(), m_server->hostAndPort() + QStringLiteral("/api/ab2cd"));
    QCOMPARE(MessageBar::current(screen)->text(), QStringLiteral("Copied to clipboard"));
    // Ctrl+C on the focused card copies too.
    screen->list()->setFocus();
    screen->list()->setCurrentIndex(screen->model()->index(0, 0));
    // Ctrl+C acts on the current index, here the first card, so it copies "ab1cd" rather than the
    // last clicked card's link.
    QTest::keyClick(screen->list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_clipboard->text(), m_server->hostAndPort() + QStringLiteral("/api/ab1cd"));

    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                      UrlCardDelegate::deleteButtonRect(row, false).center());
    auto* confirm = screen->findChild<ConfirmDeleteDialog*>();
    QVERIFY(confirm);
    QTRY_VERIFY(confirm->isVisible());
    QCOMPARE(confirm->windowTitle(), QStringLiteral("Delete Short URL"));
    QCOMPARE(confirm->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Are you sure you want to delete this short URL?"));
    saveSnapshot(confirm, QStringLiteral("short_urls_delete_confirm"));
    const qsizetype before = m_server->requests().size();
    QTest::mouseClick(confirm->deleteButton(), Qt::LeftButton);
    // Confirming sends the DELETE and then the reload, so two requests are expected, with the
    // DELETE first.
    QTRY_COMPARE(m_server->requests().size(), before + 2);
    QCOMPARE(line(m_server->requests().at(before)), QStringLiteral("DELETE /api/short-urls/2"));
}

void TestShortUrls::repeatedErrorsShowTheirBar()
{
    m_server->reply(kUrls, 500, R"({"message":"Service down"})");
    ShortUrlsScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->messageLabel());
    QCOMPARE(screen->messageLabel()->text(), QStringLiteral("Error: Service down"));
    // A QPointer is used because the first bar may be deleted once it is replaced.
    QPointer<MessageBar> first = MessageBar::current(screen);
    QVERIFY(first);
    QCOMPARE(first->text(), QStringLiteral("Service down"));
    QCOMPARE(first->kind(), MessageBar::Kind::Error);
    saveSnapshot(m_root.get(), QStringLiteral("short_urls_error"));
    awaitTask(screen->cubit().loadUrls());
    // The second load fails with the same text but must raise a new bar rather than leave the
    // first one showing.
    QTRY_VERIFY(MessageBar::current(screen) && MessageBar::current(screen) != first.data());
    QCOMPARE(MessageBar::current(screen)->text(), QStringLiteral("Service down"));
}

QTEST_MAIN(TestShortUrls)
#include "tst_short_urls.moc"
