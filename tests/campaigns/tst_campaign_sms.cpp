// The campaign SMS form: the recipients it collects, the order of its checks, and what it sends, against a
// scripted local service.
#include "blocs/campaigns/campaign_sms_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "clients/clients_fixture.h"
#include "models/campaign.h"
#include "repositories/gateway_repository.h"
#include "repositories/template_repository.h"
#include "support/accessibility_audit.h"
#include "support/test_http_server.h"
#include "views/campaigns/send_campaign_sms_dialog.h"
#include "widgets/field_combo_box.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/sending_options.h"
#include "widgets/sms_length_counter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Wraps data in an object with status 1 and a "data" key, as compact JSON. It is used for the
// template, campaign and send replies, while the device list is a bare array.
QByteArray envelope(const QJsonValue& data)
{
    QJsonObject object;
    object.insert(QStringLiteral("status"), 1);
    object.insert(QStringLiteral("data"), data);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// One device entry; is_active decides whether the form lists it.
QJsonObject device(qint64 id, const QString& name, bool active)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("is_active"), active);
    json.insert(QStringLiteral("created_at"), QStringLiteral("2025-01-01T00:00:00Z"));
    return json;
}

// The device list is replied to as a bare JSON array, without the envelope.
QByteArray devicesBody(const QJsonArray& devices)
{
    return QJsonDocument(devices).toJson(QJsonDocument::Compact);
}

// A campaign whose members have the given numbers; no "clients" key at all when mobiles is none.
QJsonObject campaignJson(qint64 id, const QString& name, const std::optional<QStringList>& mobiles)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("user_count"), 40); // deliberately not the members' count
    json.insert(QStringLiteral("created_at"), QStringLiteral("2025-01-01T00:00:00Z"));
    json.insert(QStringLiteral("updated_at"), QStringLiteral("2025-01-01T00:00:00Z"));
    // Members get ids from 100 upward and names "Member 100", "Member 101" and so on, in the order
    // of mobiles, each keeping its mobile even when empty.
    if (mobiles) {
        QJsonArray clients;
        qint64 clientId = 100;
        for (const QString& mobile : *mobiles) {
            QJsonObject client;
            client.insert(QStringLiteral("id"), clientId);
            client.insert(QStringLiteral("name"), QStringLiteral("Member %1").arg(clientId++));
            client.insert(QStringLiteral("mobile"), mobile);
            clients.append(client);
        }
        json.insert(QStringLiteral("clients"), clients);
    }
    return json;
}

// The scripted campaign id; kCampaignPath must carry the same number.
constexpr qint64 kCampaignId = 7;
const QString kDevicesPath = QStringLiteral("/api/v1/gateway/devices");
const QString kCampaignPath = QStringLiteral("/api/campaigns/7");
QString sendPath(qint64 deviceId)
{
    return QStringLiteral("/api/v1/gateway/devices/%1/send-sms").arg(deviceId);
}
} // namespace

// Tests the form against a local HTTP server that answers each path with a scripted reply and
// records every request. It also tests the cubit's static recipient and check functions without
// widgets.
class TestCampaignSms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recipientsKeepRepeatsAndDropEmptyNumbers_data();
    void recipientsKeepRepeatsAndDropEmptyNumbers();
    void checksRunInOrder_data();
    void checksRunInOrder();

    void loadsDevicesThenTheCampaignAndSendsOneRequest();
    void closedSendingOptionsKeepTheOneRequest();
    void formAnswersTheChecksInOrder_data();
    void formAnswersTheChecksInOrder();
    void failedLoadLeavesNoDeviceAndNoRecipient();
    void failedSendKeepsTheForm();
    void sendInFlightIgnoresASecondPressAndClosingIsSafe();

private:
    SendCampaignSmsDialog* openDialog(const QString& name = QStringLiteral("Spring sale"));
    QString message(QWidget* anchor) const;
    QList<RecordedRequest> requestsTo(const QString& path) const;
    // Scripts the device list and the campaign reply in one call.
    void scriptService(const QJsonArray& devices, const std::optional<QStringList>& mobiles);

    std::unique_ptr<TestHttpServer> m_server;
    ClientsFixture m_fixture;
    std::unique_ptr<TemplateRepository> m_templates;
};

void TestCampaignSms::init()
{
    m_server = std::make_unique<TestHttpServer>();
    // Each test gets a fresh server, and the fixture is pointed at its host, port and a token.
    m_fixture.start(m_server->hostAndPort(), QStringLiteral("token-1"));
    m_templates = std::make_unique<TemplateRepository>(*m_fixture.service);
    // Providing the template repository lets the form's template selector load.
    m_fixture.root->findChild<ProvidedObjects*>()->provide(*m_templates);
    // The template selector's reads: no templates.
    m_server->reply(QStringLiteral("/api/templates"), 200, envelope(QJsonArray()));
    m_fixture.root->show();
}

void TestCampaignSms::cleanup()
{
    // The fixture stops before the template repository and the server it talks to are destroyed.
    m_fixture.stop();
    m_templates.reset();
    m_server.reset();
}

void TestCampaignSms::scriptService(const QJsonArray& devices, const std::optional<QStringList>& mobiles)
{
    m_server->reply(kDevicesPath, 200, devicesBody(devices));
    // The campaign reply is always named "Spring sale" and has id kCampaignId.
    m_server->reply(kCampaignPath, 200,
                    envelope(campaignJson(kCampaignId, QStringLiteral("Spring sale"), mobiles)));
}

SendCampaignSmsDialog* TestCampaignSms::openDialog(const QString& name)
{
    Campaign campaign;
    campaign.id = kCampaignId;
    campaign.name = name;
    // The recipients field does not show this figure or the server's user_count of 40. With
    // userCount fixed at 3, the field still reads "1 clients" or "0 clients" depending on the
    // numbers loaded.
    campaign.userCount = 3;
    auto* cubit =
        new CampaignSmsCubit(GatewayRepository(*m_fixture.service), *m_fixture.campaigns, kCampaignId);
    auto* dialog = new SendCampaignSmsDialog(campaign, cubit, m_fixture.root.get());
    dialog->open();
    // Waits up to 10 s for loading; on timeout it only warns and lets the checks fail.
    if (!QTest::qWaitFor([dialog] { return !dialog->isLoading(); }, 10000))
        qWarning("the campaign SMS form did not finish loading");
    return dialog;
}

QString TestCampaignSms::message(QWidget* anchor) const
{
    // Returns the text of the message bar currently shown for the widget, or an empty string if
    // none is shown.
    MessageBar* bar = MessageBar::current(anchor);
    return bar ? bar->text() : QString();
}

QList<RecordedRequest> TestCampaignSms::requestsTo(const QString& path) const
{
    QList<RecordedRequest> found;
    // Matches on the URL path only, so query strings and methods are ignored.
    for (const RecordedRequest& request : m_server->requests())
        if (request.url.path() == path)
            found.append(request);
    return found;
}

void TestCampaignSms::recipientsKeepRepeatsAndDropEmptyNumbers_data()
{
    // The rows show four rules. Repeats are kept in order. Empty numbers are dropped. A single
    // space is kept, since nothing is trimmed. An empty member list and a missing "clients" key
    // both give no recipients.
    QTest::addColumn<std::optional<QStringList>>("mobiles");
    QTest::addColumn<QStringList>("recipients");
    const QString a = QStringLiteral("+61411000001");
    const QString b = QStringLiteral("+61411000002");
    QTest::newRow("in order") << std::optional<QStringList>(QStringList{a, b}) << QStringList{a, b};
    QTest::newRow("a repeated number twice")
        << std::optional<QStringList>(QStringList{a, b, a}) << QStringList{a, b, a};
    QTest::newRow("empty numbers left out")
        << std::optional<QStringList>(QStringList{QString(), a, QString()}) << QStringList{a};
    QTest::newRow("a space is a number")
        << std::optional<QStringList>(QStringList{QStringLiteral(" ")}) << QStringList{QStringLiteral(" ")};
    QTest::newRow("no member has a number")
        << std::optional<QStringList>(QStringList{QString(), QString()}) << QStringList{};
    QTest::newRow("no members") << std::optional<QStringList>(QStringList{}) << QStringList{};
    QTest::newRow("no clients key") << std::optional<QStringList>() << QStringList{};
}

void TestCampaignSms::recipientsKeepRepeatsAndDropEmptyNumbers()
{
    QFETCH(std::optional<QStringList>, mobiles);
    QFETCH(QStringList, recipients);
    const Campaign campaign = Campaign::fromJson(campaignJson(1, QStringLiteral("c"), mobiles));
    // fromJson must keep "no clients key" apart from "empty clients list"; this is checked before
    // the recipients themselves.
    QCOMPARE(campaign.clients.has_value(), mobiles.has_value());
    QCOMPARE(CampaignSmsCubit::recipientsOf(campaign), recipients);
}

void TestCampaignSms::checksRunInOrder_data()
{
    // checkSend reports only the first problem, checked in this order: message, then device, then
    // recipients. For example, "nothing at all" names only the message, and "no device, no
    // recipient" names only the device.
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("deviceId");
    QTest::addColumn<qsizetype>("recipientCount");
    QTest::addColumn<QString>("problem");
    const std::optional<qint64> none;
    const std::optional<qint64> some(4);
    QTest::newRow("nothing at all") << QString() << none << qsizetype(0) << "Please enter a message";
    QTest::newRow("no message") << QString() << some << qsizetype(2) << "Please enter a message";
    QTest::newRow("no device, no recipient") << "Hi" << none << qsizetype(0) << "Please select a device";
    QTest::newRow("no recipient") << "Hi" << some << qsizetype(0) << "No recipients in this campaign";
    // A single space counts as a message, so this row passes.
    QTest::newRow("a space is a message") << " " << some << qsizetype(1) << QString();
    QTest::newRow("ready") << "Hi" << some << qsizetype(3) << QString();
}

void TestCampaignSms::checksRunInOrder()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, deviceId);
    QFETCH(qsizetype, recipientCount);
    QFETCH(QString, problem);
    // value_or turns "no problem" into an empty string, which matches the empty problem of the
    // passing rows.
    QCOMPARE(CampaignSmsCubit::checkSend(text, deviceId, recipientCount).value_or(QString()), problem);
}

void TestCampaignSms::loadsDevicesThenTheCampaignAndSendsOneRequest()
{
    const QString a = QStringLiteral("+61411000001");
    const QString b = QStringLiteral("+61411000002");
    // Device 3 is inactive, so the box lists only 5 and 9, and device 5, the first active one,
    // starts selected. A send reply is scripted for device 5 only.
    QJsonArray devices{device(3, QStringLiteral("Office phone"), false),
                       device(5, QStringLiteral("Shop phone"), true),
                       device(9, QStringLiteral("Spare"), true)};
    // The mobiles a, empty, b, a give three recipients: the empty one is dropped and the repeat of
    // a is kept.
    scriptService(devices, QStringList{a, QString(), b, a});
    m_server->reply(sendPath(5), 200, envelope(QJsonObject()));

    SendCampaignSmsDialog* dialog = openDialog();
    QSignalSpy accepted(dialog, &QDialog::accepted);
    // One after the other: the devices, then the campaign.
    QCOMPARE(m_server->requests().size() >= 2, true);
    QStringList order;
    // Template reads and paths under "/api/user" are skipped, so only the form's own loads are
    // compared. The first two of those must be the devices, then the campaign.
    for (const RecordedRequest& request : m_server->requests())
        if (request.url.path() != QLatin1String("/api/templates") &&
            !request.url.path().startsWith(u"/api/user"))
            order.append(request.url.path());
    QCOMPARE(order.mid(0, 2), (QStringList{kDevicesPath, kCampaignPath}));

    QCOMPARE(dialog->campaignField()->text(), QStringLiteral("Spring sale"));
    QVERIFY(dialog->campaignField()->isReadOnly());
    QCOMPARE(dialog->recipientsField()->text(), QStringLiteral("3 clients"));
    QVERIFY(dialog->recipientsField()->isReadOnly());
    QCOMPARE(dialog->deviceBox()->count(), 2);
    QCOMPARE(dialog->deviceBox()->itemText(0), QStringLiteral("Shop phone"));
    QCOMPARE(dialog->deviceBox()->itemText(1), QStringLiteral("Spare"));
    QCOMPARE(dialog->selectedDeviceId(), std::optional<qint64>(5));
    QVERIFY(dialog->deviceBox()->isVisible());
    QVERIFY(!dialog->noDevicesLabel()->isVisible());
    // Send is the default button and Cancel is not auto-default, so Return triggers Send.
    QVERIFY(dialog->sendButton()->isDefault());
    QVERIFY(!dialog->cancelButton()->autoDefault());
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    QVERIFY(dialog->messageField()->hasFocus());

    // A 146-character text. The counter must read exactly what SmsLengthCounter::lineFor(146)
    // gives.
    const QString text = QString(146, u'x');
    dialog->messageField()->setPlainText(text);
    QCOMPARE(dialog->counter()->text(), SmsLengthCounter::lineFor(146));
    // A picture of the form is saved only when the snapshot directory variable is set.
    if (!qEnvironmentVariableIsEmpty("TAVRI_SNAPSHOT_DIR"))
        dialog->grab().save(qEnvironmentVariable("TAVRI_SNAPSHOT_DIR") + QStringLiteral("/campaign_sms.png"));

    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(accepted.size(), 1);
    // Exactly one POST reaches the device's send path, carrying the text as typed and the
    // recipients a, b, a.
    const QList<RecordedRequest> sends = requestsTo(sendPath(5));
    QCOMPARE(sends.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sends.first().body).object();
    QCOMPARE(body.value(QStringLiteral("message")).toString(), text);
    QCOMPARE(body.value(QStringLiteral("recipients")).toArray(), (QJsonArray{a, b, a}));
    QCOMPARE(sends.first().method, QByteArray("POST"));
    delete dialog;
}

void TestCampaignSms::closedSendingOptionsKeepTheOneRequest()
{
    // With the application's sending jobs at hand the form offers "Sending options"; left closed, the
    // send is still the one request, and no job starts.
    QTemporaryDir dir;
    // The jobs and their temporary journal are locals. The dialog is deleted at the end of the
    // test, before they go out of scope.
    SendJobs jobs(*m_fixture.service, *m_fixture.local);
    jobs.openJournal(dir.filePath(QStringLiteral("journal.sqlite")));
    m_fixture.root->findChild<ProvidedObjects*>()->provide(jobs);
    const QString a = QStringLiteral("+61411000001");
    const QString b = QStringLiteral("+61411000002");
    scriptService(QJsonArray{device(5, QStringLiteral("Shop phone"), true)}, QStringList{a, b, a});
    m_server->reply(sendPath(5), 200, envelope(QJsonObject()));

    SendCampaignSmsDialog* dialog = openDialog();
    QVERIFY(dialog->sendingOptions());
    QVERIFY(!dialog->sendingOptions()->makesJob());
    QSignalSpy accepted(dialog, &QDialog::accepted);
    // The placeholder is sent unfilled, because the closed options leave personalisation off.
    QTest::keyClicks(dialog->messageField(), "Hi {{client_name}}");
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(accepted.size(), 1);
    QVERIFY(!dialog->startedJob());
    QVERIFY(!jobs.current());
    const QList<RecordedRequest> sends = requestsTo(sendPath(5));
    QCOMPARE(sends.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sends.first().body).object();
    QCOMPARE(body.value(QStringLiteral("message")).toString(), QStringLiteral("Hi {{client_name}}"));
    QCOMPARE(body.value(QStringLiteral("recipients")).toArray(), (QJsonArray{a, b, a}));
    delete dialog;
}

void TestCampaignSms::formAnswersTheChecksInOrder_data()
{
    // Each row gives the device's active flag, the member mobiles, the typed text, the expected
    // recipients field text and the expected message-bar answer. The rows cover the check order
    // seen in checksRunInOrder, now through the form.
    QTest::addColumn<bool>("activeDevice");
    QTest::addColumn<QStringList>("mobiles");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("recipientsText");
    QTest::addColumn<QString>("answer");
    const QStringList someone{QStringLiteral("+61411000001")};
    const QStringList nobody{QString(), QString()};
    QTest::newRow("empty message first") << false << nobody << QString() << "0 clients"
                                         << "Please enter a message";
    QTest::newRow("no active device") << false << someone << "Hello"
                                      << "1 clients"
                                      << "Please select a device";
    QTest::newRow("no device before no recipient") << false << nobody << "Hello"
                                                   << "0 clients"
                                                   << "Please select a device";
    QTest::newRow("members without numbers") << true << nobody << "Hello"
                                             << "0 clients"
                                             << "No recipients in this campaign";
}

void TestCampaignSms::formAnswersTheChecksInOrder()
{
    QFETCH(bool, activeDevice);
    QFETCH(QStringList, mobiles);
    QFETCH(QString, text);
    QFETCH(QString, recipientsText);
    QFETCH(QString, answer);
    // Only one device is scripted, so the active flag alone decides whether any device can be
    // chosen.
    scriptService(QJsonArray{device(5, QStringLiteral("Shop phone"), activeDevice)}, mobiles);

    SendCampaignSmsDialog* dialog = openDialog();
    QCOMPARE(dialog->recipientsField()->text(), recipientsText);
    // Without an active device, the "no devices" label replaces the device box.
    QCOMPARE(dialog->noDevicesLabel()->isVisible(), !activeDevice);
    QCOMPARE(dialog->deviceBox()->isVisible(), activeDevice);
    if (!activeDevice)
        QCOMPARE(dialog->noDevicesLabel()->text(), QStringLiteral("No active devices available"));
    dialog->messageField()->setPlainText(text);
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // The refused send shows its reason and leaves the form open; no request reaches the send
    // path.
    QCOMPARE(message(dialog), answer);
    QVERIFY(dialog->isVisible());
    QVERIFY(requestsTo(sendPath(5)).isEmpty());
    delete dialog;
}

void TestCampaignSms::failedLoadLeavesNoDeviceAndNoRecipient()
{
    scriptService(QJsonArray{device(5, QStringLiteral("Shop phone"), true)},
                  QStringList{QStringLiteral("+1")});
    QJsonObject error;
    error.insert(QStringLiteral("message"), QStringLiteral("Campaign not found"));
    // The campaign load fails with 404 and an unwrapped error body. The form shows the server's
    // message after "Error loading data: ".
    m_server->reply(kCampaignPath, 404, QJsonDocument(error).toJson());

    SendCampaignSmsDialog* dialog = openDialog();
    QCOMPARE(message(dialog), QStringLiteral("Error loading data: Campaign not found"));
    // The device list loaded fine, yet the box stays empty. After the failed load, the check
    // reports the missing device rather than the missing recipients.
    QCOMPARE(dialog->deviceBox()->count(), 0);
    QVERIFY(dialog->noDevicesLabel()->isVisible());
    QCOMPARE(dialog->recipientsField()->text(), QStringLiteral("0 clients"));
    dialog->messageField()->setPlainText(QStringLiteral("Hello"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QCOMPARE(message(dialog), QStringLiteral("Please select a device"));
    delete dialog;
}

void TestCampaignSms::failedSendKeepsTheForm()
{
    scriptService(QJsonArray{device(5, QStringLiteral("Shop phone"), true)},
                  QStringList{QStringLiteral("+1")});
    QJsonObject error;
    error.insert(QStringLiteral("message"), QStringLiteral("Device offline"));
    // The send fails with 422 and an unwrapped error body, whose message the form shows after
    // "Error: ".
    m_server->reply(sendPath(5), 422, QJsonDocument(error).toJson());

    SendCampaignSmsDialog* dialog = openDialog();
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->messageField()->setPlainText(QStringLiteral("Hello {{x}}"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // QTRY waits for the asynchronous reply. Afterwards the form stays open, finished is never
    // emitted, and the text, device and recipients are all kept.
    QTRY_COMPARE(message(dialog), QStringLiteral("Error: Device offline"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Hello {{x}}"));
    QCOMPARE(dialog->selectedDeviceId(), std::optional<qint64>(5));
    QCOMPARE(dialog->recipientsField()->text(), QStringLiteral("1 clients"));
    // After the failure both buttons are enabled again and the loading state is gone, so the user
    // can retry.
    QVERIFY(dialog->sendButton()->isEnabled());
    QVERIFY(!dialog->sendButton()->isLoading());
    QVERIFY(dialog->cancelButton()->isEnabled());
    delete dialog;
}

void TestCampaignSms::sendInFlightIgnoresASecondPressAndClosingIsSafe()
{
    scriptService(QJsonArray{device(5, QStringLiteral("Shop phone"), true)},
                  QStringList{QStringLiteral("+1")});
    ScriptedResponse hang;
    // In Hang mode the server never answers the send, so the request stays in flight for the rest
    // of the test.
    hang.mode = ScriptedResponse::Mode::Hang;
    m_server->script(sendPath(5), hang);

    QPointer<SendCampaignSmsDialog> dialog = openDialog();
    QSignalSpy accepted(dialog.data(), &QDialog::accepted);
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    dialog->messageField()->setPlainText(QStringLiteral("Hello"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // Waits until exactly one send request has reached the server.
    QTRY_COMPARE(requestsTo(sendPath(5)).size(), 1);
    // While the request is out, Send shows loading, both buttons are disabled, and Send's
    // accessible name stays "Send to All".
    QVERIFY(dialog->sendButton()->isLoading());
    QVERIFY(!dialog->sendButton()->isEnabled());
    QVERIFY(!dialog->cancelButton()->isEnabled());
    QCOMPARE(dialog->sendButton()->accessibleName(), QStringLiteral("Send to All"));
    // A direct handleSend and a Return key press both come while the first request is out; after
    // 200 ms the server has still seen only one request.
    dialog->handleSend(); // a second press while the first is out
    QTest::keyClick(dialog, Qt::Key_Return);
    QTest::qWait(200);
    QCOMPARE(requestsTo(sendPath(5)).size(), 1);

    // Escape closes it at once, without a result; then it goes away while the request is still out.
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Escape rejects the form at once, even with the request still in flight.
    QCOMPARE(rejected.size(), 1);
    // The dialog is destroyed before the hanging request ends. When the request then ends with the
    // server, the dialog is already gone.
    delete dialog.data();
    m_server.reset(); // the hanging request ends now
    QTest::qWait(200);
    // No accepted signal was ever emitted: the send never succeeded, and the dialog was gone when
    // its request ended.
    QCOMPARE(accepted.size(), 0);
}

QTEST_MAIN(TestCampaignSms)
#include "tst_campaign_sms.moc"
