// The e-mail forms for one client and for a whole campaign: their checks, what goes on the wire, the busy
// state and the failure text, against a scripted local service.
#include "blocs/campaigns/campaign_email_sender.h"
#include "blocs/clients/client_email_sender.h"
#include "clients/clients_fixture.h"
#include "models/campaign.h"
#include "support/accessibility_audit.h"
#include "support/test_http_server.h"
#include "views/campaigns/send_campaign_email_dialog.h"
#include "views/clients/send_email_dialog.h"
#include "widgets/message_bar.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
// Tests the single-client and campaign e-mail dialogs through their shared EmailComposeDialog
// interface, with most tests data-driven by Kind. Each test gets a fresh TestHttpServer and a
// clients fixture that points at it; openDialog builds the dialog for the kind with its sender for
// client 42 or campaign 9, and sends() keeps only the recorded requests to that kind's path. A
// test scripts the reply for that path before opening the dialog, then fills the fields, presses
// buttons or keys, and checks both the widgets and what reached the server. okBody is the success
// envelope the scripted server returns.
QByteArray okBody()
{
    return QByteArrayLiteral(R"({"status":1,"message":"Email sent","data":null})");
}

// Picks which dialog a data row exercises; Q_DECLARE_METATYPE below lets it be a QTest data
// column.
enum class Kind
{
    Client,
    Campaign
};
} // namespace

Q_DECLARE_METATYPE(Kind)

class TestSendEmailDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsWhereTheMailGoes_data();
    void showsWhereTheMailGoes();
    void checksBothFieldsThenSendsAsTyped_data();
    void checksBothFieldsThenSendsAsTyped();
    void failureKeepsTheForm_data();
    void failureKeepsTheForm();
    void busyWhileSendingAndClosingGivesNoResult_data();
    void busyWhileSendingAndClosingGivesNoResult();

private:
    EmailComposeDialog* openDialog(Kind kind);
    static QString pathFor(Kind kind);
    static void addKinds();
    QList<RecordedRequest> sends(Kind kind) const;

    std::unique_ptr<TestHttpServer> m_server;
    ClientsFixture m_fixture;
};

void TestSendEmailDialogs::init()
{
    m_server = std::make_unique<TestHttpServer>();
    // The fixture talks to the scripted server, so every request it makes is recorded there.
    m_fixture.start(m_server->hostAndPort(), QStringLiteral("token-1"));
    m_fixture.root->show();
}

void TestSendEmailDialogs::cleanup()
{
    m_fixture.stop();
    m_server.reset();
}

// Shared by the tests whose only column is the kind.
void TestSendEmailDialogs::addKinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("client") << Kind::Client;
    QTest::newRow("campaign") << Kind::Campaign;
}

QString TestSendEmailDialogs::pathFor(Kind kind)
{
    // These paths must carry the ids that openDialog passes to the senders (42 and 9), or sends()
    // finds nothing.
    return kind == Kind::Client ? QStringLiteral("/api/clients/42/send-email")
                                : QStringLiteral("/api/campaigns/9/send-email");
}

QList<RecordedRequest> TestSendEmailDialogs::sends(Kind kind) const
{
    QList<RecordedRequest> found;
    // Other requests the fixture makes are ignored, so only the e-mail posts are counted.
    for (const RecordedRequest& request : m_server->requests())
        if (request.url.path() == pathFor(kind))
            found.append(request);
    return found;
}

EmailComposeDialog* TestSendEmailDialogs::openDialog(Kind kind)
{
    EmailComposeDialog* dialog = nullptr;
    if (kind == Kind::Client) {
        // The markup in the name checks that the target label shows it as plain text, not as bold.
        dialog = new SendEmailDialog(QStringLiteral("ana@example.com"), QStringLiteral("Ana <b>Silva</b>"),
                                     new ClientEmailSender(*m_fixture.clients, 42), m_fixture.root.get());
    } else {
        Campaign campaign;
        campaign.id = 9;
        campaign.name = QStringLiteral("Winter promo");
        // userCount becomes the "Recipients: 12 users" detail line.
        campaign.userCount = 12;
        dialog = new SendCampaignEmailDialog(campaign, new CampaignEmailSender(*m_fixture.campaigns, 9),
                                             m_fixture.root.get());
    }
    dialog->open();
    // Only warns, so the test's own checks report the failure.
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("the e-mail dialog was not exposed");
    return dialog;
}

void TestSendEmailDialogs::showsWhereTheMailGoes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("detail");
    // The client dialog has no detail line; the null string matches a missing detail label, which
    // compares as empty below.
    QTest::newRow("client") << Kind::Client << "Send Email"
                            << "To: Ana <b>Silva</b> (ana@example.com)" << QString();
    QTest::newRow("campaign") << Kind::Campaign << "Send Email to Campaign"
                              << "Campaign: Winter promo"
                              << "Recipients: 12 users";
}

void TestSendEmailDialogs::showsWhereTheMailGoes()
{
    QFETCH(Kind, kind);
    QFETCH(QString, title);
    QFETCH(QString, target);
    QFETCH(QString, detail);
    EmailComposeDialog* dialog = openDialog(kind);
    QCOMPARE(dialog->width(), EmailComposeDialog::kWidth);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), title);
    auto* targetLabel = dialog->findChild<QLabel*>(QStringLiteral("targetText"));
    QCOMPARE(targetLabel->text(), target);
    QCOMPARE(targetLabel->textFormat(), Qt::PlainText);
    auto* detailLabel = dialog->findChild<QLabel*>(QStringLiteral("detailText"));
    QCOMPARE(detailLabel ? detailLabel->text() : QString(), detail);
    QCOMPARE(dialog->subjectField()->accessibleName(), QStringLiteral("Subject"));
    QCOMPARE(dialog->messageField()->accessibleName(), QStringLiteral("Message"));
    QVERIFY(dialog->sendButton()->isDefault());
    // Cancel must not be auto-default, so Enter keeps going to Send, the default button.
    QVERIFY(!dialog->cancelButton()->autoDefault());
    QVERIFY(!dialog->subjectErrorLabel()->isVisible());
    QVERIFY(!dialog->messageErrorLabel()->isVisible());
    // Every control must carry an accessible name; the helper returns those that don't.
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    QVERIFY(dialog->subjectField()->hasFocus());
    // A snapshot is saved only when the directory variable is set, named after the data tag.
    if (!qEnvironmentVariableIsEmpty("TAVRI_SNAPSHOT_DIR"))
        dialog->grab().save(qEnvironmentVariable("TAVRI_SNAPSHOT_DIR") +
                            QStringLiteral("/email_%1.png").arg(QTest::currentDataTag()));
    delete dialog;
}

void TestSendEmailDialogs::checksBothFieldsThenSendsAsTyped_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("subjectMissing");
    QTest::addColumn<bool>("messageMissing");
    for (Kind kind : {Kind::Client, Kind::Campaign}) {
        // The prefix keeps row names unique across the two kinds.
        const QByteArray tag = kind == Kind::Client ? "client: " : "campaign: ";
        QTest::newRow(tag + "both empty") << kind << QString() << QString() << true << true;
        QTest::newRow(tag + "no subject") << kind << QString() << "Body" << true << false;
        QTest::newRow(tag + "no message") << kind << "Hello" << QString() << false << true;
        // Whitespace counts as content: neither field is trimmed before the required check.
        QTest::newRow(tag + "spaces are content") << kind << "   "
                                                  << " \n " << false << false;
        // Leading and trailing spaces, blank lines and the {{name}} placeholder must all reach the
        // server unchanged.
        QTest::newRow(tag + "sent as typed") << kind << "  Hi {{name}} "
                                             << "Line 1\n\nLine 3  " << false << false;
    }
}

void TestSendEmailDialogs::checksBothFieldsThenSendsAsTyped()
{
    QFETCH(Kind, kind);
    QFETCH(QString, subject);
    QFETCH(QString, message);
    QFETCH(bool, subjectMissing);
    QFETCH(bool, messageMissing);
    // Success is scripted even for the invalid rows, so a request that slipped past the checks
    // would be accepted and caught by sends().
    m_server->reply(pathFor(kind), 200, okBody());
    EmailComposeDialog* dialog = openDialog(kind);
    QSignalSpy accepted(dialog, &QDialog::accepted);
    dialog->subjectField()->setText(subject);
    dialog->messageField()->setPlainText(message);
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);

    if (subjectMissing || messageMissing) {
        QCOMPARE(dialog->subjectErrorLabel()->isVisible(), subjectMissing);
        QCOMPARE(dialog->messageErrorLabel()->isVisible(), messageMissing);
        if (subjectMissing)
            QCOMPARE(dialog->subjectErrorLabel()->text(), QStringLiteral("Subject is required"));
        if (messageMissing)
            QCOMPARE(dialog->messageErrorLabel()->text(), QStringLiteral("Message is required"));
        if (subjectMissing && messageMissing && !qEnvironmentVariableIsEmpty("TAVRI_SNAPSHOT_DIR"))
            dialog->grab().save(qEnvironmentVariable("TAVRI_SNAPSHOT_DIR") +
                                QStringLiteral("/email_checks.png"));
        // Giving a wrongly issued request 100 ms to arrive before checking that none did.
        QTest::qWait(100);
        QVERIFY(sends(kind).isEmpty());
        QCOMPARE(accepted.size(), 0);
        QVERIFY(dialog->isVisible());
    } else {
        // A 200 reply accepts the dialog.
        QTRY_COMPARE(accepted.size(), 1);
        QCOMPARE(sends(kind).size(), 1);
        const RecordedRequest request = sends(kind).first();
        QCOMPARE(request.method, QByteArray("POST"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QCOMPARE(body.value(QStringLiteral("subject")).toString(), subject);
        QCOMPARE(body.value(QStringLiteral("body")).toString(), message);
        QVERIFY(!dialog->subjectErrorLabel()->isVisible());
        QVERIFY(!dialog->messageErrorLabel()->isVisible());
    }
    delete dialog;
}

void TestSendEmailDialogs::failureKeepsTheForm_data()
{
    addKinds();
}

void TestSendEmailDialogs::failureKeepsTheForm()
{
    QFETCH(Kind, kind);
    // A 500 carrying a message; the dialog shows it after the "Failed to send email: " prefix.
    m_server->reply(pathFor(kind), 500, QByteArrayLiteral(R"({"message":"Mail server unavailable"})"));
    EmailComposeDialog* dialog = openDialog(kind);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->subjectField()->setText(QStringLiteral("Subject"));
    dialog->messageField()->setPlainText(QStringLiteral("Message"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(MessageBar::current(dialog) != nullptr);
    QCOMPARE(MessageBar::current(dialog)->text(),
             QStringLiteral("Failed to send email: Mail server unavailable"));
    QCOMPARE(MessageBar::current(dialog)->kind(), MessageBar::Kind::Error);
    // finished never fires, so the dialog was neither accepted nor rejected and the typed text
    // stays.
    QCOMPARE(finished.size(), 0);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->subjectField()->text(), QStringLiteral("Subject"));
    QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Message"));
    QVERIFY(dialog->sendButton()->isEnabled());
    QCOMPARE(dialog->sendButton()->text(), QStringLiteral("Send"));
    QVERIFY(dialog->cancelButton()->isEnabled());
    delete dialog;
}

void TestSendEmailDialogs::busyWhileSendingAndClosingGivesNoResult_data()
{
    addKinds();
}

void TestSendEmailDialogs::busyWhileSendingAndClosingGivesNoResult()
{
    QFETCH(Kind, kind);
    // Hang keeps the request open, so the busy state can be observed.
    ScriptedResponse hang;
    hang.mode = ScriptedResponse::Mode::Hang;
    m_server->script(pathFor(kind), hang);
    QPointer<EmailComposeDialog> dialog = openDialog(kind);
    // Closing now deletes the dialog, which the QPointer turns into null.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy accepted(dialog.data(), &QDialog::accepted);
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    dialog->subjectField()->setText(QStringLiteral("Subject"));
    dialog->messageField()->setPlainText(QStringLiteral("Message"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // Waits until the request has reached the server before checking the busy state.
    QTRY_COMPARE(sends(kind).size(), 1);
    QVERIFY(dialog->isSending());
    QCOMPARE(dialog->sendButton()->text(), QStringLiteral("Sending..."));
    QVERIFY(!dialog->sendButton()->isEnabled());
    QVERIFY(!dialog->cancelButton()->isEnabled());
    if (!qEnvironmentVariableIsEmpty("TAVRI_SNAPSHOT_DIR"))
        dialog->grab().save(qEnvironmentVariable("TAVRI_SNAPSHOT_DIR") +
                            QStringLiteral("/email_sending.png"));
    // Neither a direct handleSend nor Enter in the subject may send a second request while one is
    // out; the count stays at 1.
    dialog->handleSend();               // a second press while the first is out
    dialog->subjectField()->setFocus(); // Enter typed in the subject field
    QTest::keyClick(dialog->subjectField(), Qt::Key_Return);
    QTest::qWait(200);
    QCOMPARE(sends(kind).size(), 1);

    // The X closes it at once, without a result, while the request is still out.
    auto* close = dialog->findChild<QToolButton*>(QStringLiteral("dialogCloseButton"));
    // The title-bar close stays enabled even though Cancel is disabled while sending.
    QVERIFY(close && close->isEnabled());
    QTest::mouseClick(close, Qt::LeftButton);
    // rejected fires at once on the click, before the request ends.
    QCOMPARE(rejected.size(), 1);
    QTRY_VERIFY(dialog.isNull()); // deleted on close
    // Destroying the server ends the hanging request after the dialog is gone; waiting afterwards
    // shows that the late reply never accepts it.
    m_server.reset();             // the hanging request ends now
    QTest::qWait(200);
    QCOMPARE(accepted.size(), 0);
}

QTEST_MAIN(TestSendEmailDialogs)
#include "tst_send_email_dialogs.moc"
