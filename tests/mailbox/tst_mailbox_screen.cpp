// The mailbox screen and its dialogs against a local server: the lists and their states, the tabs, the read
// filter and the search, the cards' delete, the detail dialog (marking read, reply, the sent variant, a huge
// body), and composing (checks, "Sending...", success and failure).
#include "gateway/gateway_session.h"

#include "blocs/mailbox/mailbox_cubit.h"
#include "core/provided_objects.h"
#include "my_app.h"
#include "support/accessibility_audit.h"
#include "support/test_app.h"
#include "support/test_http_server.h"
#include "views/mailbox/compose_email_dialog.h"
#include "views/mailbox/email_card_delegate.h"
#include "views/mailbox/email_detail_dialog.h"
#include "views/mailbox/email_list_model.h"
#include "views/mailbox/mailbox_header.h"
#include "views/mailbox/mailbox_screen.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/field_combo_box.h"
#include "widgets/list_state_pages.h"
#include "widgets/message_bar.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Paths of the two lists; the per-id action paths sit below them.
const QString kReceived = QStringLiteral("/api/received-emails");
const QString kSent = QStringLiteral("/api/sent-emails");

// Record 1 is named "Nadia Karim"; any other id gets a name that looks like HTML and a subject
// that already starts with "Re: ". received_at is three hours before the real clock, so the card
// shows a time of day.
QJsonObject receivedEmail(qint64 id, bool read, const QJsonValue& body)
{
    QJsonObject email{
        {"id", id},
        {"user_id", 1},
        {"from_email", QStringLiteral("client%1@shop.test").arg(id)},
        {"from_name", id == 1 ? QStringLiteral("Nadia Karim") : QStringLiteral("<b>Bold</b> Ltd")},
        {"to_email", "me@tavri.test"},
        {"subject",
         id == 1 ? QStringLiteral("Order #1042 arrived damaged") : QStringLiteral("Re: Quote for 200 units")},
        {"is_read", read},
        {"received_at", QDateTime::currentDateTimeUtc().addSecs(-3600 * 3).toString(Qt::ISODate)}};
    // An undefined body leaves body_text out entirely, and the detail dialog then falls back to
    // "No content".
    if (!body.isUndefined())
        email.insert("body_text", body);
    return email;
}

// A sent record nine days old, addressed to "Omar Buyer", which the card shows as month and day.
QJsonObject sentEmail(qint64 id)
{
    return QJsonObject{{"id", id},
                       {"user_id", 1},
                       {"from_email", "me@tavri.test"},
                       {"to_email", "buyer@shop.test"},
                       {"to_name", "Omar Buyer"},
                       {"subject", "Your invoice"},
                       {"body_text", "Please find the invoice attached."},
                       {"sent_at", QDateTime::currentDateTimeUtc().addDays(-9).toString(Qt::ISODate)}};
}

// One page whose total equals the number of records, inside the success envelope.
QByteArray listBody(const QJsonArray& data)
{
    const QJsonObject page{{"data", data}, {"current_page", 1}, {"last_page", 1}, {"total", data.size()}};
    return QJsonDocument(QJsonObject{{"status", 1}, {"data", page}}).toJson(QJsonDocument::Compact);
}

// Two records: id 1 is unread and has a body, id 2 is read and has none. They appear on the screen
// as rows 0 and 1 in that order.
QByteArray inbox()
{
    return listBody(QJsonArray{
        receivedEmail(
            1, false,
            QStringLiteral("Hello,\nthe parcel arrived with a broken corner and two items are missing. "
                           "Could you send replacements? I attach photos of the box.")),
        receivedEmail(2, true, QJsonValue::Undefined)});
}

// Method, path and the fully encoded query, the form every request check in this file compares
// against.
QString line(const RecordedRequest& request)
{
    QString text = QString::fromLatin1(request.method) + u' ' + request.url.path();
    if (request.url.hasQuery())
        text += u'?' + request.url.query(QUrl::FullyEncoded);
    return text;
}

// Polls for up to 5 seconds for a visible child of type T under parent and returns null on
// timeout, so callers check the pointer with QVERIFY.
template <typename T> T* waitForDialog(QWidget* parent)
{
    T* dialog = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            dialog = parent->findChild<T*>();
            return dialog && dialog->isVisible();
        },
        5000);
    return shown ? dialog : nullptr;
}
} // namespace

class TestMailboxScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheInbox();
    void errorAndEmptyStates_data();
    void errorAndEmptyStates();
    void tabsFilterAndSearch();
    void deleteFromTheCard();
    void openingAnUnreadEmailMarksItRead();
    void readAndSentDetails();
    void replyPrefillsCompose();
    void composeChecksAndSends();
    void failedSendKeepsTheForm();
    void hugeBodyOpensWithoutStalling();
    void everyControlHasAName();
    void rootAndScreenInstances();

private:
    MailboxScreen* showScreen();
    QStringList requestsSince(qsizetype index) const;

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<GatewaySession> m_session;
    std::unique_ptr<QWidget> m_root;
};

// A fresh server per test, with a two-record inbox and a one-record sent list, and a root window
// of 1100 by 640.
void TestMailboxScreen::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_server->reply(kReceived, 200, inbox());
    m_server->reply(kSent, 200, listBody(QJsonArray{sentEmail(5)}));
    m_session = std::make_unique<GatewaySession>(QStringLiteral("token"));
    m_root = m_session->makeRoot(QSize(1100, 640));
}

// The root goes first, taking the screen and any open dialogs with it, before the session and the
// server.
void TestMailboxScreen::cleanup()
{
    m_root.reset();
    m_session.reset();
    m_server.reset();
}

// Fills the root with a new screen and shows it; the screen is a child of the root, so resetting
// m_root deletes it.
MailboxScreen* TestMailboxScreen::showScreen()
{
    auto* layout = new QVBoxLayout(m_root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new MailboxScreen(m_root.get());
    layout->addWidget(screen);
    m_root->show();
    return screen;
}

// Request lines from index onward, so a test can check only what one action caused.
QStringList TestMailboxScreen::requestsSince(qsizetype index) const
{
    QStringList lines;
    for (qsizetype i = index; i < m_server->requests().size(); ++i)
        lines << line(m_server->requests().at(i));
    return lines;
}

void TestMailboxScreen::showsTheInbox()
{
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    // Showing the screen issues a single inbox request for page 1 with no filter.
    QCOMPARE(requestsSince(0), QStringList{"GET /api/received-emails?page=1"});
    QCOMPARE(screen->model()->rowCount(), 2);
    const QModelIndex first = screen->model()->index(0, 0);
    QCOMPARE(first.data(EmailListModel::HeadingRole).toString(), QStringLiteral("Nadia Karim"));
    QVERIFY(first.data(EmailListModel::UnreadRole).toBool());
    // Row 1 has no body, so it has no preview.
    QVERIFY(screen->model()->index(1, 0).data(EmailListModel::PreviewRole).isNull());
    // Both cards have their own height: the one without a body is shorter.
    QVERIFY(screen->list()->visualRect(first).height() >
            screen->list()->visualRect(screen->model()->index(1, 0)).height());
    MailboxHeader* header = screen->header();
    QVERIFY(header->readFilter()->isVisible());
    QCOMPARE(header->readFilter()->currentText(), QStringLiteral("All"));
    saveSnapshot(m_root.get(), QStringLiteral("mailbox_inbox"));
    // The search field keeps a fixed width of 300 pixels.
    QCOMPARE(header->searchField()->width(), 300);
    // The screen fits the home shell's narrow layout (below 900 wide) without widening the window.
    QVERIFY2(screen->minimumSizeHint().width() <= 780,
             qPrintable(QString::number(screen->minimumSizeHint().width())));
}

void TestMailboxScreen::errorAndEmptyStates_data()
{
    // An empty list shows a message; a payload without total shows the error text with "Error: "
    // in front.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << listBody({}) << "No emails yet";
    QTest::newRow("without total") << QByteArray(
                                          R"({"status":1,"data":{"data":[],"current_page":1,"last_page":1}})")
                                   << "Error: Missing value for \"total\": expected integer";
}

void TestMailboxScreen::errorAndEmptyStates()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    m_server->reply(kReceived, 200, body);
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->messageLabel());
    QCOMPARE(screen->messageLabel()->text(), text);
    // The message is plain text, so text from the server is never rendered as markup.
    QCOMPARE(screen->messageLabel()->textFormat(), Qt::PlainText);
}

void TestMailboxScreen::tabsFilterAndSearch()
{
    MailboxScreen* screen = showScreen();
    MailboxHeader* header = screen->header();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());

    // Switching to Sent loads the sent list, hides the read filter and heads the cards with the
    // recipient and the send icon.
    QTest::mouseClick(header->sentButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->model()->isSent());
    QCOMPARE(m_server->lastRequest().url.path(), kSent);
    QVERIFY(header->sentButton()->isChecked());
    QVERIFY(!header->readFilter()->isVisible());
    QCOMPARE(screen->model()->index(0, 0).data(EmailListModel::HeadingRole).toString(),
             QStringLiteral("Omar Buyer"));
    QCOMPARE(screen->model()->index(0, 0).data(EmailListModel::IconRole).toString(), QStringLiteral("send"));
    saveSnapshot(m_root.get(), QStringLiteral("mailbox_sent"));

    // A search typed on the Sent tab searches the inbox, and the screen shows the inbox.
    const qsizetype before = m_server->requests().size();
    header->searchField()->setFocus();
    QTest::keyClicks(header->searchField(), QStringLiteral("damaged"));
    QTest::keyClick(header->searchField(), Qt::Key_Return);
    QTRY_VERIFY(!screen->model()->isSent() && screen->body()->currentWidget() == screen->list());
    QCOMPARE(requestsSince(before), QStringList{"GET /api/received-emails?page=1&search=damaged"});
    QVERIFY(header->inboxButton()->isChecked());
    QVERIFY(header->readFilter()->isVisible());

    // Choosing a filter loads without the search, and the field shows that the list is not searched.
    emit header->readFilter()->activated(1);
    QTRY_COMPARE(line(m_server->lastRequest()),
                 QStringLiteral("GET /api/received-emails?page=1&is_read=false"));
    QCOMPARE(header->readFilter()->currentText(), QStringLiteral("Unread"));
    QCOMPARE(header->searchField()->text(), QString());
    emit header->readFilter()->activated(2);
    QTRY_COMPARE(line(m_server->lastRequest()),
                 QStringLiteral("GET /api/received-emails?page=1&is_read=true"));

    // Back to the inbox tab: no filter, no search.
    QTest::mouseClick(header->sentButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->model()->isSent());
    // Leaving the inbox tab and coming back drops the read filter set above and resets the combo
    // box to "All".
    QTest::mouseClick(header->inboxButton(), Qt::LeftButton);
    QTRY_COMPARE(line(m_server->lastRequest()), QStringLiteral("GET /api/received-emails?page=1"));
    QTRY_COMPARE(header->readFilter()->currentText(), QStringLiteral("All"));
}

// Row 1 (id 2) is deleted once with the mouse, then the keyboard path is checked with a cancel and
// a confirm.
void TestMailboxScreen::deleteFromTheCard()
{
    m_server->reply(QStringLiteral("/api/received-emails/2"), 200, R"({"status":1,"message":"deleted"})");
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    const QRect row = screen->list()->visualRect(screen->model()->index(1, 0));
    // The click goes to the centre of the delete button's rectangle, computed from row 1's visual
    // rectangle.
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                      EmailCardDelegate::deleteButtonRect(row).center());
    auto* confirm = waitForDialog<ConfirmDeleteDialog>(screen);
    QVERIFY(confirm);
    QCOMPARE(confirm->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Are you sure you want to delete this email?"));
    QVERIFY(!screen->findChild<EmailDetailDialog*>()); // the button does not open the e-mail
    saveSnapshot(confirm, QStringLiteral("mailbox_delete_confirm"));
    const qsizetype before = m_server->requests().size();
    QTest::mouseClick(confirm->deleteButton(), Qt::LeftButton);
    // A confirmed delete sends DELETE for id 2 and reloads the first page. The server still lists
    // both records, so row 1 exists again afterwards.
    QTRY_COMPARE(requestsSince(before),
                 (QStringList{"DELETE /api/received-emails/2", "GET /api/received-emails?page=1"}));

    // From the keyboard: Delete on the focused card asks, and after the reload the list has the focus on the
    // same row again.
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    screen->list()->setFocus();
    screen->list()->setCurrentIndex(screen->model()->index(1, 0));
    QTest::keyClick(screen->list(), Qt::Key_Delete);
    confirm = waitForDialog<ConfirmDeleteDialog>(screen);
    QVERIFY(confirm);
    QTest::keyClick(confirm, Qt::Key_Return); // Enter keeps what is there
    QTRY_VERIFY(!screen->findChild<ConfirmDeleteDialog*>());
    // Nothing was sent after the cancel: the count still covers only the first DELETE and its
    // reload.
    QCOMPARE(m_server->requests().size(), before + 2);
    QTest::keyClick(screen->list(), Qt::Key_Delete);
    confirm = waitForDialog<ConfirmDeleteDialog>(screen);
    QVERIFY(confirm);
    QTest::mouseClick(confirm->deleteButton(), Qt::LeftButton);
    // The confirmed second delete adds its DELETE and reload, four requests since before.
    QTRY_COMPARE(m_server->requests().size(), before + 4);
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    // After the reload the list holds the window's focus, and the current row stays at 1.
    QTRY_COMPARE(screen->window()->focusWidget(), screen->list());
    QCOMPARE(screen->list()->currentIndex().row(), 1);
}

void TestMailboxScreen::openingAnUnreadEmailMarksItRead()
{
    m_server->reply(QStringLiteral("/api/received-emails/1/read"), 200, R"({"status":1,"message":"ok"})");
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    const qsizetype before = m_server->requests().size();
    // A point 60 by 30 pixels in from the first card's top-left corner opens the card for record
    // 1, which is unread.
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {},
                      screen->list()->visualRect(screen->model()->index(0, 0)).topLeft() + QPoint(60, 30));
    auto* detail = waitForDialog<EmailDetailDialog>(screen);
    QVERIFY(detail);
    QCOMPARE(detail->bodyView()->toPlainText().left(6), QStringLiteral("Hello,"));
    QVERIFY(detail->bodyView()->isReadOnly());
    // The name widget is found by its object name and read through its text property.
    QCOMPARE(detail->findChild<QWidget*>(QStringLiteral("emailName"))->property("text").toString(),
             QStringLiteral("Nadia Karim"));
    // Opening an unread e-mail sends the PATCH for its id and then reloads the inbox.
    QTRY_COMPARE(requestsSince(before),
                 (QStringList{"PATCH /api/received-emails/1/read", "GET /api/received-emails?page=1"}));
    QVERIFY(detail->isVisible()); // the reload behind it leaves the dialog open
    saveSnapshot(detail, QStringLiteral("mailbox_detail"));

    // A read e-mail is not marked again.
    detail->reject();
    QTRY_VERIFY(!screen->findChild<EmailDetailDialog*>());
    const qsizetype after = m_server->requests().size();
    // Row 1 is record 2, which the server lists as read, so opening it must send nothing.
    screen->showEmailDetail(1);
    QVERIFY(waitForDialog<EmailDetailDialog>(screen));
    // Gives any request time to go out before the count is compared.
    QTest::qWait(100);
    QCOMPARE(m_server->requests().size(), after);
    // Escape closes it.
    QTest::keyClick(screen->findChild<EmailDetailDialog*>(), Qt::Key_Escape);
    QTRY_VERIFY(!screen->findChild<EmailDetailDialog*>());
}

void TestMailboxScreen::readAndSentDetails()
{
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    // Row 1 is record 2, which has neither a body nor a plain-looking name.
    screen->showEmailDetail(1);
    auto* received = waitForDialog<EmailDetailDialog>(screen);
    QVERIFY(received);
    // A received e-mail's dialog has reply and delete buttons; the sent one at row 0 below has
    // neither.
    QVERIFY(received->replyButton() && received->deleteButton());
    QCOMPARE(received->replyButton()->accessibleName(), QStringLiteral("Reply"));
    // Neither "body_text" nor "body_html".
    QCOMPARE(received->bodyView()->toPlainText(), QStringLiteral("No content"));
    // The sender's name looks like markup: it is shown as written.
    auto* name = received->findChild<QLabel*>(QStringLiteral("emailName"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    // The accessible name carries the raw string, tags included.
    QCOMPARE(name->accessibleName(), QStringLiteral("<b>Bold</b> Ltd"));
    received->reject();
    QTRY_VERIFY(!screen->findChild<EmailDetailDialog*>());

    QTest::mouseClick(screen->header()->sentButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->model()->isSent() && screen->body()->currentWidget() == screen->list());
    screen->showEmailDetail(0);
    auto* sent = waitForDialog<EmailDetailDialog>(screen);
    QVERIFY(sent);
    QVERIFY(!sent->replyButton() && !sent->deleteButton());
    QCOMPARE(sent->findChild<QLabel*>(QStringLiteral("emailName"))->accessibleName(),
             QStringLiteral("To: Omar Buyer"));
    saveSnapshot(sent, QStringLiteral("mailbox_sent_detail"));
    sent->reject();
}

void TestMailboxScreen::replyPrefillsCompose()
{
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    screen->showEmailDetail(1); // subject "Re: Quote for 200 units"
    auto* detail = waitForDialog<EmailDetailDialog>(screen);
    QVERIFY(detail);
    QTest::mouseClick(detail->replyButton(), Qt::LeftButton);
    auto* compose = waitForDialog<ComposeEmailDialog>(screen);
    QVERIFY(compose);
    // Pressing Reply hides the detail dialog while compose is shown.
    QTRY_VERIFY(!detail->isVisible());
    // The fields come from the sender: the address, the name as written (tags kept), and the
    // subject with one more "Re: " added. The message starts empty.
    QCOMPARE(compose->toEmailField()->text(), QStringLiteral("client2@shop.test"));
    QCOMPARE(compose->toNameField()->text(), QStringLiteral("<b>Bold</b> Ltd"));
    QCOMPARE(compose->subjectField()->text(), QStringLiteral("Re: Re: Quote for 200 units"));
    QCOMPARE(compose->messageField()->toPlainText(), QString());
    QCOMPARE(compose->width(), ComposeEmailDialog::kWidth);
    saveSnapshot(compose, QStringLiteral("mailbox_reply"));
    compose->reject();

    // A reply to an e-mail without a sender's address starts empty.
    ReplyData noAddress{std::nullopt, QStringLiteral("Nobody"), QStringLiteral("Hi")};
    // Built directly rather than through a detail dialog. Without an address every field stays
    // empty, even though a name and a subject are given.
    ComposeEmailDialog empty(screen->cubit(), noAddress, screen);
    QCOMPARE(empty.toEmailField()->text(), QString());
    QCOMPARE(empty.toNameField()->text(), QString());
    QCOMPARE(empty.subjectField()->text(), QString());
}

void TestMailboxScreen::composeChecksAndSends()
{
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    QTest::mouseClick(screen->header()->composeButton(), Qt::LeftButton);
    auto* compose = waitForDialog<ComposeEmailDialog>(screen);
    QVERIFY(compose);
    const qsizetype before = m_server->requests().size();

    // Enter presses "Send": nothing is filled in, so every required field says so.
    QTest::keyClick(compose->toEmailField(), Qt::Key_Return);
    // All three required fields show "Required"; the to-name field is not among them.
    for (const char* name : {"toEmailError", "subjectError", "messageError"}) {
        auto* error = compose->findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(error->isVisible(), name);
        QCOMPARE(error->text(), QStringLiteral("Required"));
    }
    saveSnapshot(compose, QStringLiteral("mailbox_compose_required"));
    // A form that fails its checks sends nothing.
    QCOMPARE(m_server->requests().size(), before);

    // Spaces count as text; the address is not checked.
    QTest::keyClicks(compose->toEmailField(), QStringLiteral("not-an-address"));
    QTest::keyClicks(compose->subjectField(), QStringLiteral(" "));
    compose->messageField()->setPlainText(QStringLiteral("Line 1\nLine 2"));
    // The reload after the send gets two sent records, which the last check looks for.
    m_server->reply(kSent, 200, listBody(QJsonArray{sentEmail(5), sentEmail(6)}));
    // The answer cannot come before the event loop runs again: the dialog shows it is sending.
    QTest::mouseClick(compose->sendButton(), Qt::LeftButton);
    QCOMPARE(compose->sendButton()->text(), QStringLiteral("Sending..."));
    // Send and Cancel are both disabled while the request is out.
    QVERIFY(!compose->sendButton()->isEnabled() && !compose->cancelButton()->isEnabled());
    saveSnapshot(compose, QStringLiteral("mailbox_compose_sending"));
    QTest::mouseClick(compose->sendButton(), Qt::LeftButton); // a second press is ignored
    // The dialog deletes itself once it closes.
    const QPointer<ComposeEmailDialog> composeAlive = compose;
    // The QPointer turns null once the dialog is deleted, so the wait accepts either a deleted
    // dialog or a hidden one.
    QTRY_VERIFY_WITH_TIMEOUT(!composeAlive || !composeAlive->isVisible(), 10000);
    QCOMPARE(MessageBar::current(screen)->text(), QStringLiteral("Email sent successfully"));
    const QStringList sent = requestsSince(before);
    // Only one POST is sent despite two presses, followed by the reload of the sent list.
    QCOMPARE(sent, (QStringList{"POST /api/sent-emails", "GET /api/sent-emails?page=1"}));
    // to_name is left out because the name field was empty, and the one-space subject is sent
    // unchanged.
    QCOMPARE(m_server->requests().at(before).body,
             QByteArray(R"({"to_email":"not-an-address","subject":" ","body_text":"Line 1\nLine 2"})"));
    // The screen's own list shows what was sent.
    QTRY_VERIFY(screen->model()->isSent() && screen->model()->rowCount() == 2);
    // A successful send switches the screen to the Sent tab.
    QVERIFY(screen->header()->sentButton()->isChecked());
}

void TestMailboxScreen::failedSendKeepsTheForm()
{
    // Every request to the sent path now fails with 429, the POST included.
    m_server->reply(kSent, 429, R"({"message":"Daily e-mail limit reached"})");
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    screen->showCompose(std::nullopt);
    auto* compose = waitForDialog<ComposeEmailDialog>(screen);
    QVERIFY(compose);
    QTest::keyClicks(compose->toEmailField(), QStringLiteral("a@x.test"));
    QTest::keyClicks(compose->subjectField(), QStringLiteral("Hi"));
    compose->messageField()->setPlainText(QStringLiteral("Body"));
    QTest::mouseClick(compose->sendButton(), Qt::LeftButton);
    // The button text going back to "Send" marks the end of the failed request.
    QTRY_COMPARE(compose->sendButton()->text(), QStringLiteral("Send"));
    QVERIFY(compose->isVisible());
    QVERIFY(compose->sendButton()->isEnabled());
    // The failure is shown on the dialog's own message bar, with "Failed to send: " in front of
    // the server's message.
    QCOMPARE(MessageBar::current(compose)->text(),
             QStringLiteral("Failed to send: Daily e-mail limit reached"));
    QCOMPARE(compose->toEmailField()->text(), QStringLiteral("a@x.test"));
    QCOMPARE(compose->messageField()->toPlainText(), QStringLiteral("Body"));
    // The list behind is untouched by a failed send.
    QCOMPARE(screen->body()->currentWidget(), screen->list());
    QVERIFY(!screen->model()->isSent());
    // The form holds what the user typed: Escape asks first, and "Discard" closes it.
    const QPointer<ComposeEmailDialog> composeAlive = compose;
    // Escape opens a modal confirmation that runs its own event loop. This timer is queued before
    // the key press, so it fires inside that loop and presses the discard button.
    QTimer::singleShot(0, this, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->findChild<QPushButton*>(QStringLiteral("discardButton"))->click();
    });
    QTest::keyClick(compose, Qt::Key_Escape);
    QTRY_VERIFY(!composeAlive || !composeAlive->isVisible());
}

void TestMailboxScreen::hugeBodyOpensWithoutStalling()
{
    // 5 * 1024 * 1024 = 5,242,880 characters on a single line.
    const QString huge(5 * 1024 * 1024, QLatin1Char('z'));
    m_server->reply(kReceived, 200, listBody(QJsonArray{receivedEmail(1, true, huge)}));
    MailboxScreen* screen = showScreen();
    // Twenty seconds leave time for the large list reply to arrive and be parsed.
    QTRY_VERIFY_WITH_TIMEOUT(screen->body()->currentWidget() == screen->list(), 20000);
    QCoreApplication::processEvents();

    // The longest gap between the ticks of a 10 ms timer while the dialog opens, shows and is scrolled.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    // Each tick records the gap since the previous one, so a blocked event loop shows up as one
    // long gap.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    ticker.start();
    // Opening is delayed by 20 ms, so the ticker is already running while the dialog is built.
    QTimer::singleShot(20, screen, [screen] { screen->showEmailDetail(0); });
    EmailDetailDialog* detail = waitForDialog<EmailDetailDialog>(screen);
    QVERIFY(detail);
    detail->resize(900, 700);
    QTest::qWait(300);
    // Moving the cursor to the end scrolls through the whole shown text.
    detail->bodyView()->moveCursor(QTextCursor::End);
    QTest::qWait(300);
    ticker.stop();
    // Counts the stretch after the last tick as well.
    longest = qMax(longest, clock.elapsed() - last);
    qInfo("longest event-loop gap while a 5 MB single-line body opened: %lld ms", longest);
    // A gap of 1.5 seconds or more fails the test.
    QVERIFY2(longest < 1500, qPrintable(QString::number(longest)));
    // The shown body ends with the shortened note, which cites the original 5,242,880 characters.
    QVERIFY(detail->bodyView()->toPlainText().endsWith(QStringLiteral("of 5,242,880 characters.]")));
    saveSnapshot(detail, QStringLiteral("mailbox_huge_body"));
}

void TestMailboxScreen::everyControlHasAName()
{
    MailboxScreen* screen = showScreen();
    QTRY_COMPARE(screen->body()->currentWidget(), screen->list());
    // The screen, the detail dialog for row 0 and the compose dialog are each checked for controls
    // without an accessible name.
    QCOMPARE(controlsWithoutAccessibleName(screen), QStringList());
    screen->showEmailDetail(0);
    auto* detail = waitForDialog<EmailDetailDialog>(screen);
    QVERIFY(detail);
    QCOMPARE(controlsWithoutAccessibleName(detail), QStringList());
    detail->reject();
    screen->showCompose(std::nullopt);
    auto* compose = waitForDialog<ComposeEmailDialog>(screen);
    QVERIFY(compose);
    QCOMPARE(controlsWithoutAccessibleName(compose), QStringList());
    compose->reject();
}

void TestMailboxScreen::rootAndScreenInstances()
{
    // The application's instance is made at the first lookup and stays the same.
    TestMachine machine;
    TestApp app(machine);
    // The first lookup creates the instance, and the second must return the same pointer.
    MailboxCubit* rootCubit = app.root()->providedObjects()->find<MailboxCubit>();
    QVERIFY(rootCubit);
    QCOMPARE(app.root()->providedObjects()->find<MailboxCubit>(), rootCubit);
    // Nothing has loaded it yet, so it is still in its initial state.
    QVERIFY(std::holds_alternative<MailboxInitial>(rootCubit->state()));

    // Below the mailbox screen, its own instance is found.
    MailboxScreen* screen = showScreen();
    // A lookup from a widget below the screen returns the screen's own cubit, not the root's.
    QCOMPARE(&ProvidedObjects::of<MailboxCubit>(screen->list()), &screen->cubit());
}

QTEST_MAIN(TestMailboxScreen)
#include "tst_mailbox_screen.moc"
