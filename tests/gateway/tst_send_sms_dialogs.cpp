// The two SMS dialogs against the local service: the client dialog (enabled devices only, the first
// preselected, its checks, success and failure, busy while sending, closed mid-send) and the device dialog
// (recipients picked and typed, one request for all, closed on success with the message shown on the
// screen, errors kept open). What was sent is read back from the device's message log.
#include "signed_in_sim.h"

#include "blocs/gateway/gateway_cubit.h"
#include "blocs/gateway/recipient_directory_cubit.h"
#include "blocs/gateway/send_sms_cubit.h"
#include "core/apis.h"
#include "support/accessibility_audit.h"
#include "support/sim_process.h"
#include "views/gateway/device_card.h"
#include "views/gateway/devices_list.h"
#include "views/gateway/gateway_dashboard_screen.h"
#include "views/gateway/send_sms_dialog.h"
#include "widgets/field_combo_box.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/recipient_chip.h"
#include "widgets/recipient_picker.h"
#include "widgets/send_sms_dialog.h"
#include "widgets/sms_length_counter.h"
#include "widgets/template_dropdown.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// Each test starts a fresh local service in init() and stops it in cleanup(), so the devices,
// clients and message logs never carry over from one test to the next.
class TestSendSmsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clientDialogOffersEnabledDevices();
    void clientDialogChecks_data();
    void clientDialogChecks();
    void clientDialogSendsAndIsDelivered();
    void clientDialogFailureStaysOpen();
    void clientDialogBusyAndClosedMidSend();
    void deviceDialogSendsToEveryRecipient();
    void deviceDialogFieldsNeverOverlapInTheSmallestWindow();
    void deviceDialogNeedsRecipientsAndMessage();
    void deviceDialogErrorKeepsEverything();
    void deviceDialogTemplateGetsFirstRecipientName();

private:
    clients::SendSmsDialog* openClientDialog(const QString& phone, const QString& name);
    gateway::SendSmsDialog* openDeviceDialog(qint64 device);
    // A hidden bar counts as no message, so a bar left over from an earlier check reads as an
    // empty string.
    QString message(QWidget* anchor) const
    {
        MessageBar* bar = MessageBar::current(anchor);
        return bar && bar->isVisible() ? bar->text() : QString();
    }

    // The fixture holds the root window, the signed-in session, the simulated service and the
    // account token that the tests use for direct requests.
    SignedInSim m_fx;
    // Set only by openDeviceDialog. It is cleared in cleanup so no test sees the screen of the one
    // before.
    GatewayDashboardScreen* m_screen = nullptr;
};

void TestSendSmsDialogs::init()
{
    // The window is opened at 1100 × 760.
    QVERIFY2(m_fx.start(QSize(1100, 760)), "the local service did not start");
}

void TestSendSmsDialogs::cleanup()
{
    m_screen = nullptr;
    m_fx.stop();
}

clients::SendSmsDialog* TestSendSmsDialogs::openClientDialog(const QString& phone, const QString& name)
{
    m_fx.root->show();
    // The cubit talks to the same service that the fixture's session uses, so devices registered
    // through m_fx appear in the dialog.
    auto* cubit = new SendSmsCubit(GatewayRepository(*m_fx.session->service));
    auto* dialog = new clients::SendSmsDialog(phone, name, cubit, m_fx.root.get());
    dialog->open();
    // A timeout only warns, so the test's own comparisons report what went wrong instead of this
    // helper.
    if (!QTest::qWaitFor([dialog] { return !dialog->isLoadingDevices(); }, 10000))
        qWarning() << "devices never loaded";
    return dialog;
}

gateway::SendSmsDialog* TestSendSmsDialogs::openDeviceDialog(qint64 device)
{
    m_screen = new GatewayDashboardScreen(m_fx.root.get());
    // Adding the screen to the root's layout reparents it to the root, so it goes away with the
    // fixture.
    m_fx.root->layout()->addWidget(m_screen);
    m_fx.root->show();
    // The device cards exist only once the dashboard's cubit reaches GatewayLoaded, so the search
    // for the card waits for that state.
    if (!QTest::qWaitFor([this] { return std::holds_alternative<GatewayLoaded>(m_screen->cubit().state()); },
                         10000))
        qWarning() << "devices never loaded";
    DeviceCard* card = nullptr;
    // Looks for the card whose device id matches; with no such card, or no send button on it, the
    // caller gets nullptr and fails at its QVERIFY.
    for (DeviceCard* each : m_screen->devicesList()->cards()) {
        if (each->device().id == device)
            card = each;
    }
    if (!card)
        return nullptr;
    auto* send = card->findChild<QPushButton*>(QStringLiteral("sendSmsButton"));
    if (!send)
        return nullptr;
    QTest::mouseClick(send, Qt::LeftButton);
    // The dialog is looked up as a child of the screen, so the send button must open it with the
    // screen as an ancestor.
    auto* dialog = m_screen->findChild<gateway::SendSmsDialog*>();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        qWarning() << "dialog not exposed";
    return dialog;
}

void TestSendSmsDialogs::clientDialogOffersEnabledDevices()
{
    // Disabled devices are registered before, between and after enabled ones, so the list must
    // drop them wherever they sit and keep the order of registration.
    m_fx.registerDevice("Off first", false);
    m_fx.registerDevice("Counter");
    m_fx.registerDevice("Off middle", false);
    const qint64 van = m_fx.registerDevice("Van");
    clients::SendSmsDialog* dialog = openClientDialog("+61400000001", "Alice");
    QCOMPARE(dialog->width(), 500);
    FieldComboBox* box = dialog->deviceBox();
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names.append(box->itemText(i));
    QCOMPARE(names, QStringList({"Counter", "Van"}));
    // The first enabled device is preselected.
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(dialog->recipientField()->text(), QStringLiteral("+61400000001"));
    QVERIFY(dialog->recipientField()->isReadOnly());
    QCOMPARE(dialog->recipientField()->accessibleName(), QStringLiteral("Recipient"));
    QCOMPARE(box->accessibleName(), QStringLiteral("Select Device"));
    QVERIFY(dialog->sendButton()->isDefault());
    QVERIFY(!dialog->cancelButton()->autoDefault());
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    saveSnapshot(dialog, QStringLiteral("client_send_sms_dialog"));

    // The choice is the device sent through.
    box->setCurrentIndex(1);
    QTest::keyClicks(dialog->messageField(), "Van says hi");
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), 10000);
    QCOMPARE(m_fx.deviceLog(van).size(), 1);

    // Cancel closes without a result.
    clients::SendSmsDialog* second = openClientDialog("+61400000001", "Alice");
    // The spy proves that Cancel emits no accepted signal at all, not just that the result ends up
    // Rejected.
    QSignalSpy accepted(second, &QDialog::accepted);
    QTest::mouseClick(second->cancelButton(), Qt::LeftButton);
    QVERIFY(!second->isVisible());
    QCOMPARE(second->result(), int(QDialog::Rejected));
    QCOMPARE(accepted.size(), 0);
}

void TestSendSmsDialogs::clientDialogChecks_data()
{
    QTest::addColumn<bool>("enabledDevice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no message") << true << ""
                                << "Please enter a message";
    // Both checks fail here, and the message check wins, so the message is checked before the
    // device.
    QTest::newRow("no message checked first") << false << ""
                                              << "Please enter a message";
    QTest::newRow("no enabled device") << false << "Hello"
                                       << "Please select a device";
}

void TestSendSmsDialogs::clientDialogChecks()
{
    QFETCH(bool, enabledDevice);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const qint64 device = m_fx.registerDevice("Only", enabledDevice);
    clients::SendSmsDialog* dialog = openClientDialog("+61400000001", "Alice");
    // The only device is listed when enabled and left out when not.
    QCOMPARE(dialog->deviceBox()->count(), enabledDevice ? 1 : 0);
    QTest::keyClicks(dialog->messageField(), typed);
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // This is read right after the click with no wait, so both checks run in the dialog before
    // anything reaches the service; the empty device log confirms that nothing was sent.
    QCOMPARE(message(dialog), expected);
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_fx.deviceLog(device).size(), 0);
}

void TestSendSmsDialogs::clientDialogSendsAndIsDelivered()
{
    const qint64 device = m_fx.registerDevice("Counter");
    clients::SendSmsDialog* dialog = openClientDialog("+61400000001", "Alice");
    QSignalSpy accepted(dialog, &QDialog::accepted);
    // Spaces alone are a message, sent as typed.
    QTest::keyClicks(dialog->messageField(), "   ");
    // Three spaces count as three characters and fill one message.
    QCOMPARE(dialog->counter()->text(), QStringLiteral("3 characters • 1 message"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 10000);
    const QJsonArray log = m_fx.deviceLog(device);
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.at(0).toObject().value("address").toString(), QStringLiteral("+61400000001"));
    // The body arrives untrimmed.
    QCOMPARE(log.at(0).toObject().value("body").toString(), QStringLiteral("   "));
}

void TestSendSmsDialogs::clientDialogFailureStaysOpen()
{
    const qint64 device = m_fx.registerDevice("Counter");
    clients::SendSmsDialog* dialog = openClientDialog("+61400000001", "Alice");
    // Disabled after the dialog listed it: the service refuses the send.
    m_fx.sim->request("PATCH", QStringLiteral("v1/gateway/devices/%1/status").arg(device),
                      QJsonObject{{"isActive", false}}, m_fx.account.token);
    QTest::keyClicks(dialog->messageField(), "Hello");
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(message(dialog),
                              QStringLiteral("Error: This device is disabled. Enable it to send messages."),
                              10000);
    QCOMPARE(MessageBar::current(dialog)->kind(), MessageBar::Kind::Error);
    QVERIFY(dialog->isVisible());
    // After the error the typed text is kept and both buttons are enabled again, so the user can
    // retry or cancel.
    QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Hello"));
    QVERIFY(dialog->sendButton()->isEnabled());
    QVERIFY(dialog->cancelButton()->isEnabled());
}

void TestSendSmsDialogs::clientDialogBusyAndClosedMidSend()
{
    const qint64 device = m_fx.registerDevice("Counter");
    clients::SendSmsDialog* dialog = openClientDialog("+61400000001", "Alice");
    // Delaying every send request for this device by 600 ms keeps the send in flight long enough
    // to inspect the busy state.
    QVERIFY(
        m_fx.sim->setFault(QJsonObject{{"path", QStringLiteral("v1/gateway/devices/%1/send*").arg(device)},
                                       {"kind", "slow"},
                                       {"delay_ms", 600}}));
    QTest::keyClicks(dialog->messageField(), "Once");
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // The busy state is checked without waiting, so it has to be set in the same event as the
    // click.
    QVERIFY(dialog->sendButton()->isLoading());
    QVERIFY(!dialog->sendButton()->isEnabled());
    QVERIFY(!dialog->cancelButton()->isEnabled());
    saveSnapshot(dialog, QStringLiteral("client_send_sms_dialog_sending"));
    // A second press (Enter on the default button) does nothing.
    QTest::keyClick(dialog, Qt::Key_Return);
    // This calls the cubit directly while a send is still in flight.
    dialog->cubit()->send(0, QStringLiteral("Twice"), QStringLiteral("+1"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->sendButton()->isLoading(), 10000);
    // One entry means the first send reached this device exactly once.
    QCOMPARE(m_fx.deviceLog(device).size(), 1);

    // Closed while the service is still answering: nothing runs for the gone dialog.
    clients::SendSmsDialog* second = openClientDialog("+61400000001", "Alice");
    QVERIFY(
        m_fx.sim->setFault(QJsonObject{{"path", QStringLiteral("v1/gateway/devices/%1/send*").arg(device)},
                                       {"kind", "slow"},
                                       {"delay_ms", 300}}));
    QTest::keyClicks(second->messageField(), "Gone");
    QTest::mouseClick(second->sendButton(), Qt::LeftButton);
    // The dialog is destroyed while its request is delayed by 300 ms on the service.
    delete second;
    // A second entry shows the service still delivered the send after the dialog was gone.
    QTRY_COMPARE_WITH_TIMEOUT(m_fx.deviceLog(device).size(), 2, 10000);
    // The wait is longer than the 300 ms delay, so the reply is handled while the test still runs;
    // any code that then touched the deleted dialog would run here.
    QTest::qWait(400);
}

void TestSendSmsDialogs::deviceDialogSendsToEveryRecipient()
{
    m_fx.addClient("Alice Brown", "+61400000001");
    m_fx.addClient("Bob Stone", "+61400000002");
    const qint64 device = m_fx.registerDevice("Counter");
    gateway::SendSmsDialog* dialog = openDeviceDialog(device);
    QVERIFY(dialog);
    RecipientPicker* picker = dialog->picker();
    // Both clients have to be loaded as suggestions before the search can pick one.
    QTRY_VERIFY_WITH_TIMEOUT(picker->suggestions()->model()->rowCount() == 2, 10000);
    QTest::mouseClick(picker->searchField(), Qt::LeftButton);
    QTest::keyClicks(picker->searchField(), "bob");
    // Picks the first suggestion left after filtering on "bob". That must be Bob Stone, as the
    // numbers below show.
    picker->pickClient(0);
    QTest::keyClicks(picker->searchField(), "0400-000-003");
    QTest::keyClick(picker->searchField(), Qt::Key_Return); // adds, never sends
    QVERIFY(dialog->isVisible());
    // The typed number is kept as typed, dashes included, after the picked client's number.
    QCOMPARE(picker->numbers(), QStringList({"+61400000002", "0400-000-003"}));
    QTest::keyClicks(dialog->messageField(), "Hello all");
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    QVERIFY(dialog->sendButton()->isDefault());
    // The dialog follows its content's height: no gap where the suggestions were.
    // The fields scroll inside the dialog: neither they nor the dialog are taller than what they hold.
    auto* body = dialog->findChild<QScrollArea*>(QStringLiteral("dialogBody"));
    QVERIFY(body);
    // Returns the height the fields need at the viewport's current width, using height-for-width
    // when the fields support it.
    const auto bodyHeight = [body] {
        const QWidget* fields = body->widget();
        const int width = body->viewport()->width();
        return fields->hasHeightForWidth() ? fields->heightForWidth(width) : fields->sizeHint().height();
    };
    // QTRY, because the layout settles over posted events; a viewport taller than its content
    // would leave a blank gap.
    QTRY_VERIFY(body->viewport()->height() <= bodyHeight());
    QTRY_VERIFY(dialog->height() <= dialog->layout()->totalSizeHint().height());
    // Nothing in the picker is drawn over anything else: each part below the one before, all inside it.
    {
        auto* heading = picker->findChild<QWidget*>(QStringLiteral("selectedRecipientsHeading"));
        auto* chips = picker->findChild<QWidget*>(QStringLiteral("recipientChips"));
        QVERIFY(heading && chips);
        QVERIFY(heading->isVisible() && chips->isVisible());
        // Laid out once the posted layout requests are handled.
        QTRY_VERIFY(heading->geometry().top() >= picker->searchField()->geometry().bottom());
        QVERIFY(chips->geometry().top() >= heading->geometry().bottom());
        // Geometries are relative to each widget's parent, so the chips are compared with the
        // picker's height and each chip with its container's height.
        QVERIFY(chips->geometry().bottom() < picker->height());
        for (RecipientChip* chip : picker->chips())
            QVERIFY(chip->geometry().bottom() < chips->height());
    }
    saveSnapshot(dialog, QStringLiteral("device_send_sms_dialog"));
    QPointer<gateway::SendSmsDialog> open(dialog); // closed dialogs delete themselves
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // The dialog passes when it is hidden or already deleted.
    QTRY_VERIFY_WITH_TIMEOUT(!open || !open->isVisible(), 10000);
    // After the dialog closes, the success message is shown by the screen's bar.
    QCOMPARE(message(m_screen), QStringLiteral("SMS sent successfully"));
    const QJsonArray log = m_fx.deviceLog(device);
    // One request for all recipients still leaves one log entry per recipient.
    QCOMPARE(log.size(), 2);
    QStringList addresses;
    for (const QJsonValue& entry : log) {
        addresses.append(entry.toObject().value("address").toString());
        QCOMPARE(entry.toObject().value("body").toString(), QStringLiteral("Hello all"));
    }
    // Sorted, so the test does not rely on the order in which the log records the two recipients.
    addresses.sort();
    QCOMPARE(addresses, QStringList({"+61400000002", "0400-000-003"}));
}

// In the smallest window, whatever the form shows (the suggestions, many recipients), no label or field is
// drawn over another: the fields scroll instead of being squeezed.
void TestSendSmsDialogs::deviceDialogFieldsNeverOverlapInTheSmallestWindow()
{
    m_fx.addClient("Alice Brown", "+61400000001");
    m_fx.addClient("Bob Stone", "+61400000002");
    const qint64 device = m_fx.registerDevice("Counter");
    // The root is resized to 480 × 560 before the dialog opens, so the dialog is laid out for that
    // window.
    m_fx.root->resize(480, 560);
    gateway::SendSmsDialog* dialog = openDeviceDialog(device);
    QVERIFY(dialog);
    RecipientPicker* picker = dialog->picker();
    QTRY_VERIFY_WITH_TIMEOUT(picker->suggestions()->model()->rowCount() == 2, 10000);
    // The content widget inside the scroll area is where the form's parts live and where their
    // overlaps are measured.
    auto* body = dialog->findChild<QScrollArea*>(QStringLiteral("dialogBody"))->widget();

    const auto overlaps = [body] {
        QList<QWidget*> parts;
        for (QWidget* w : body->findChildren<QWidget*>()) {
            // Only labels, line edits, combo boxes and scroll areas (the suggestion list among
            // them) count as parts.
            const bool part = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                              qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractScrollArea*>(w);
            // Only the form's own parts: not the icon inside the search field nor a chip's insides.
            if (part && w->isVisible() && w->parentWidget() != nullptr &&
                (w->parentWidget() == body || w->parentWidget()->parentWidget() == body))
                parts << w;
        }
        QStringList found;
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (qsizetype j = i + 1; j < parts.size(); ++j) {
                // Each rectangle is mapped into the body's coordinates, so parts with different
                // parents are compared in one coordinate system.
                const QRect a(parts[i]->mapTo(body, QPoint(0, 0)), parts[i]->size());
                const QRect b(parts[j]->mapTo(body, QPoint(0, 0)), parts[j]->size());
                if (a.intersects(b))
                    found << parts[i]->objectName() + QStringLiteral(" / ") + parts[j]->objectName();
            }
        return found;
    };
    // Lets posted layout requests run before the rectangles are measured.
    QTest::qWait(100);
    // The failure message names each overlapping pair by object name.
    QVERIFY2(overlaps().isEmpty(), qPrintable(overlaps().join(u", ")));
    QTest::mouseClick(picker->searchField(), Qt::LeftButton); // the suggestions open
    QTest::qWait(100);
    QVERIFY2(overlaps().isEmpty(), qPrintable(overlaps().join(u", ")));
    // Adds six typed numbers, 0400000010 to 0400000015, as chips, so the picker grows taller than
    // the small window leaves room for.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClicks(picker->searchField(), QStringLiteral("040000001%1").arg(i));
        QTest::keyClick(picker->searchField(), Qt::Key_Return);
    }
    // Opens the suggestions again on top of the six chips, the tallest the form gets in this test.
    QTest::mouseClick(picker->searchField(), Qt::LeftButton);
    QTest::qWait(100);
    QVERIFY2(overlaps().isEmpty(), qPrintable(overlaps().join(u", ")));
    saveSnapshot(dialog, QStringLiteral("device_send_sms_dialog_480x560"));
}

void TestSendSmsDialogs::deviceDialogNeedsRecipientsAndMessage()
{
    const qint64 device = m_fx.registerDevice("Counter");
    gateway::SendSmsDialog* dialog = openDeviceDialog(device);
    QVERIFY(dialog);
    QCOMPARE(dialog->messageField()->placeholderText(), QStringLiteral("Enter your message"));
    QTest::keyClicks(dialog->messageField(), "Hello");
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // A message without any recipient is refused by the dialog.
    QCOMPARE(message(dialog), QStringLiteral("Please add recipients and message"));
    RecipientPicker* picker = dialog->picker();
    QTest::keyClicks(picker->searchField(), "+61400000009");
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    // A chip that is added and then removed leaves the picker empty again, which must be refused
    // the same way.
    QTest::mouseClick(picker->chips().at(0)->removeButton(), Qt::LeftButton);
    QTRY_VERIFY(picker->numbers().isEmpty());
    // Hiding the bar makes message() return empty, so the next comparison only passes if the
    // second click shows the message again.
    MessageBar::current(dialog)->hide();
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QCOMPARE(message(dialog), QStringLiteral("Please add recipients and message"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_fx.deviceLog(device).size(), 0);
}

void TestSendSmsDialogs::deviceDialogErrorKeepsEverything()
{
    const qint64 device = m_fx.registerDevice("Counter");
    gateway::SendSmsDialog* dialog = openDeviceDialog(device);
    QVERIFY(dialog);
    m_fx.sim->request("PATCH", QStringLiteral("v1/gateway/devices/%1/status").arg(device),
                      QJsonObject{{"isActive", false}}, m_fx.account.token);
    // The 400 ms delay keeps the refused send in flight long enough to see the busy state before
    // the error.
    QVERIFY(
        m_fx.sim->setFault(QJsonObject{{"path", QStringLiteral("v1/gateway/devices/%1/send*").arg(device)},
                                       {"kind", "slow"},
                                       {"delay_ms", 400}}));
    RecipientPicker* picker = dialog->picker();
    QTest::keyClicks(picker->searchField(), "+61400000009");
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    QTest::keyClicks(dialog->messageField(), "Hello");
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog->sendButton()->isLoading());
    QVERIFY(!dialog->sendButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(message(dialog),
                              QStringLiteral("Error: This device is disabled. Enable it to send messages."),
                              10000);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->sendButton()->isLoading());
    // The recipients and the text both survive the error.
    QCOMPARE(picker->numbers(), QStringList{"+61400000009"});
    QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Hello"));
}

void TestSendSmsDialogs::deviceDialogTemplateGetsFirstRecipientName()
{
    // The template is created through the service before the dialog loads its template list.
    m_fx.sim->request("POST", "templates",
                      QJsonObject{{"type", "SMS"}, {"name", "Greeting"}, {"message", "Hi {{client_name}}!"}},
                      m_fx.account.token);
    const qint64 device = m_fx.registerDevice("Counter");
    gateway::SendSmsDialog* dialog = openDeviceDialog(device);
    QVERIFY(dialog);
    QComboBox* combo = dialog->templateDropdown()->comboBox();
    QTRY_VERIFY_WITH_TIMEOUT(combo->findText("Greeting") >= 0, 10000);
    // No recipient: the template's own default.
    combo->setCurrentIndex(combo->findText("Greeting"));
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it is
    // emitted by hand to apply the template.
    emit combo->activated(combo->currentIndex());
    // With no recipient, {{client_name}} becomes "customer".
    QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Hi customer!"));
    RecipientPicker* picker = dialog->picker();
    QTest::keyClicks(picker->searchField(), "+61400000009");
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    // Switching to index 0 and back re-applies the template now that a recipient is present.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    combo->setCurrentIndex(combo->findText("Greeting"));
    emit combo->activated(combo->currentIndex());
    // The first recipient is a typed number that matches no client, and its name fills in as
    // "New".
    QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Hi New!"));
}

QTEST_MAIN(TestSendSmsDialogs)
#include "tst_send_sms_dialogs.moc"
