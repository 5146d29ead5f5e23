// The messaging screen against the local service: only the shown tab exists and each is built afresh
// (typed text gone, clients and history reloaded), a send from the send tab and a bulk send reach the
// device's log, "Select All" over a filtered list, a hundred chips at most for a larger selection (all of it
// sent), the no-device error, and the history rows with their device tags. With TAVRI_SNAPSHOT_DIR set it
// also writes the three tabs as pictures.
#include "../gateway/signed_in_sim.h"

#include "blocs/messaging/messaging_cubit.h"
#include "core/apis.h"
#include "support/accessibility_audit.h"
#include "support/sim_process.h"
#include "views/messaging/bulk_client_list_model.h"
#include "views/messaging/bulk_client_panel.h"
#include "views/messaging/bulk_selection_chips.h"
#include "views/messaging/bulk_sms_tab.h"
#include "views/messaging/device_selector.h"
#include "views/messaging/message_composer.h"
#include "views/messaging/message_history_model.h"
#include "views/messaging/message_history_tab.h"
#include "views/messaging/messaging_content.h"
#include "views/messaging/messaging_screen.h"
#include "views/messaging/send_sms_tab.h"
#include "widgets/check_list_view.h"
#include "widgets/export_options_dialog.h"
#include "widgets/field_combo_box.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/recipient_chip.h"
#include "widgets/recipient_picker.h"

#include "blocs/messaging/bulk_recipients_handoff.h"
#include "core/provided_objects.h"
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A click on the box itself (a check box takes clicks on its mark and label only).
void tick(QCheckBox* box)
{
    // x = 10 lands on the check mark in a left-to-right layout, at half the box's height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
}
} // namespace

class TestMessagingScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsAreBuiltAfreshWhenShown();
    void sendTabReachesTheDevice();
    void sendTabChecksItsInputs();
    void withoutDevicesSendingAsksForADevice();
    void bulkSelectAllCoversEveryClient();
    void bulkSendReachesTheDeviceAndEmptiesTheTab();
    void bulkChipsStopAtAHundredButTheSendTakesEveryone();
    void historyTagsRowsWithTheirDevice();
    void historyFailureShowsNoMessage();
    void historyPicksItsDeviceAndNamesClients();
    void numbersHandedOverAreChosenInTheBulkTab();
    void historyExportsDeviceNumberTextStatusAndTime();

private:
    // Creates the screen in the fixture's window and, unless told otherwise, waits for a device to
    // be chosen.
    MessagingScreen* openScreen(bool waitForDevices = true);
    QString message() const
    {
        // A hidden bar reads as "no message", so the tests can compare against an empty string.
        MessageBar* bar = MessageBar::current(m_fx.root.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    // Gives null when the shown tab is of another type, because qobject_cast fails.
    template <typename Tab> Tab* tab() const { return qobject_cast<Tab*>(m_screen->content()->currentTab()); }

    SignedInSim m_fx;
    MessagingScreen* m_screen = nullptr;
};

void TestMessagingScreen::init()
{
    // Each test starts its own local service and a 1000 by 900 window.
    QVERIFY2(m_fx.start(QSize(1000, 900)), "the local service did not start");
}

void TestMessagingScreen::cleanup()
{
    // The pointer is cleared before the fixture stops, so no test uses a dead screen.
    m_screen = nullptr;
    m_fx.stop();
}

MessagingScreen* TestMessagingScreen::openScreen(bool waitForDevices)
{
    m_screen = new MessagingScreen(m_fx.root.get());
    m_fx.root->layout()->addWidget(m_screen);
    m_fx.root->show();
    // Warnings stand in for QVERIFY here because QVERIFY returns from the function, which cannot
    // compile in one that returns a pointer.
    if (!QTest::qWaitForWindowExposed(m_fx.root.get()))
        qWarning() << "window not exposed";
    // Waits up to 10 s for a chosen device. Tests without a device pass false, since this wait
    // would never end for them.
    if (waitForDevices &&
        !QTest::qWaitFor([this] { return m_screen->cubit().state().selectedDeviceId.has_value(); }, 10000))
        qWarning() << "devices never loaded";
    return m_screen;
}

void TestMessagingScreen::tabsAreBuiltAfreshWhenShown()
{
    // Van is registered second; the checks below take its id to be pixel + 1.
    const qint64 pixel = m_fx.registerDevice("Pixel");
    m_fx.registerDevice("Van");
    m_fx.addClient("Alice", "+61400000001");
    openScreen();
    QTabBar* tabs = m_screen->content()->tabBar();
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, QStringList({"Send", "Bulk Send", "History"}));
    QCOMPARE(tabs->currentIndex(), 0);

    // Type into the send tab, then leave it: only the shown tab exists.
    QPointer<SendSmsTab> send = tab<SendSmsTab>();
    QVERIFY(send);
    QTRY_VERIFY(send->picker()->suggestions()->model()->rowCount() == 1); // its clients are loaded
    // Typing a number and pressing Return adds it as a recipient.
    QTest::keyClicks(send->picker()->searchField(), "+61400000009");
    QTest::keyClick(send->picker()->searchField(), Qt::Key_Return);
    QCOMPARE(send->picker()->numbers(), QStringList({"+61400000009"}));
    QTest::keyClicks(send->composer()->messageField(), "draft");
    // Every control on the screen must carry an accessible name.
    QCOMPARE(controlsWithoutAccessibleName(m_screen), QStringList());
    saveSnapshot(m_fx.root.get(), QStringLiteral("messaging_send_tab"));

    tabs->setCurrentIndex(MessagingContent::BulkSend);
    // The QPointer turns null once the send tab is destroyed. The deletion may be deferred, so it
    // is polled.
    QTRY_VERIFY(!send);
    QVERIFY(tab<BulkSmsTab>());
    // No send tab survives anywhere under the screen.
    QCOMPARE(m_screen->findChildren<SendSmsTab*>().size(), 0);
    // The device choice belongs to the screen and survives the switch.
    BulkSmsTab* bulk = tab<BulkSmsTab>();
    QCOMPARE(bulk->deviceSelector()->comboBox()->currentText(), QStringLiteral("Pixel"));
    // Setting the index from code does not emit activated, so the user's choice is imitated by
    // emitting it by hand.
    bulk->deviceSelector()->comboBox()->setCurrentIndex(1);
    emit bulk->deviceSelector()->comboBox()->activated(1);
    // Index 1 is Van, whose id is pixel + 1.
    QCOMPARE(m_screen->cubit().state().selectedDeviceId, std::optional<qint64>(pixel + 1));

    tabs->setCurrentIndex(MessagingContent::Send);
    SendSmsTab* fresh = tab<SendSmsTab>();
    QVERIFY(fresh);
    // A fresh send tab: no numbers, an empty composer, and the screen's chosen device.
    QVERIFY(fresh->picker()->numbers().isEmpty());
    QVERIFY(fresh->composer()->text().isEmpty());
    QCOMPARE(fresh->deviceSelector()->comboBox()->currentText(), QStringLiteral("Van"));

    // The history is read when the tab is shown, and again on every return (a message sent meanwhile
    // appears).
    tabs->setCurrentIndex(MessagingContent::History);
    MessageHistoryTab* history = tab<MessageHistoryTab>();
    QVERIFY(history);
    // Van has no messages yet, so the empty page shows.
    QTRY_COMPARE_WITH_TIMEOUT(history->currentPage(), QStringLiteral("empty"), 10000);
    // A message is sent straight to the service, outside the screen, while the history tab is
    // open.
    m_fx.sim->request(
        "POST", QStringLiteral("v1/gateway/devices/%1/send-sms").arg(pixel + 1),
        QJsonObject{{"recipients", QJsonArray{"+61400000002"}}, {"message", "Behind the screen"}},
        m_fx.account.token);
    // Leaving and returning rebuilds the history tab, which reads the history again.
    tabs->setCurrentIndex(MessagingContent::Send);
    tabs->setCurrentIndex(MessagingContent::History);
    history = tab<MessageHistoryTab>();
    // The rebuilt tab is a new object, so the pointer is fetched again.
    QTRY_COMPARE_WITH_TIMEOUT(history->model()->rowCount(), 1, 10000);
    QCOMPARE(history->currentPage(), QStringLiteral("list"));
    QCOMPARE(history->model()->messageAt(0).body, QStringLiteral("Behind the screen"));
}

void TestMessagingScreen::sendTabReachesTheDevice()
{
    const qint64 pixel = m_fx.registerDevice("Pixel");
    m_fx.addClient("Alice", "+61400000001");
    openScreen();
    SendSmsTab* send = tab<SendSmsTab>();
    QTRY_COMPARE(send->picker()->suggestions()->model()->rowCount(), 1);
    // A click in the search field opens the suggestions.
    QTest::mouseClick(send->picker()->searchField(), Qt::LeftButton);
    QTRY_VERIFY(send->picker()->suggestions()->isVisible());
    // Suggestion 0 is Alice, the only client.
    send->picker()->pickClient(0);
    QTest::keyClicks(send->picker()->searchField(), "+61400000002");
    // The button adds the typed number as a second recipient.
    QTest::mouseClick(send->picker()->addNumberButton(), Qt::LeftButton);
    QCOMPARE(send->picker()->numbers(), QStringList({"+61400000001", "+61400000002"}));
    QTest::keyClicks(send->composer()->messageField(), "Doors open at 9");
    QTest::mouseClick(send->sendButton(), Qt::LeftButton);
    // The button shows loading right after the click, before any reply.
    QVERIFY(send->sendButton()->isLoading());

    QTRY_COMPARE_WITH_TIMEOUT(message(), QStringLiteral("SMS sent successfully!"), 10000);
    QVERIFY(send->picker()->numbers().isEmpty());
    QVERIFY(send->picker()->searchField()->text().isEmpty());
    QVERIFY(send->composer()->text().isEmpty());
    // The tab acknowledges the success once it has shown the message.
    QVERIFY(!m_screen->cubit().state().sendSuccess);
    QTRY_VERIFY_WITH_TIMEOUT(!send->sendButton()->isLoading(), 10000);

    // Both numbers went through the device, with the text as typed; the history was reloaded.
    const QJsonArray log = m_fx.deviceLog(pixel);
    // One log entry per number.
    QCOMPARE(log.size(), 2);
    QStringList addresses;
    for (const QJsonValue& entry : log) {
        addresses << entry.toObject().value("address").toString();
        QCOMPARE(entry.toObject().value("body").toString(), QStringLiteral("Doors open at 9"));
    }
    // Sorted, because the device's log order is not pinned.
    addresses.sort();
    QCOMPARE(addresses, QStringList({"+61400000001", "+61400000002"}));
    // The history reload after the send brings both messages.
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->cubit().state().messages.size(), 2, 10000);
}

void TestMessagingScreen::sendTabChecksItsInputs()
{
    const qint64 pixel = m_fx.registerDevice("Pixel");
    openScreen();
    SendSmsTab* send = tab<SendSmsTab>();
    // No recipient, then no message: nothing is sent.
    QTest::keyClicks(send->composer()->messageField(), "Hello");
    QTest::mouseClick(send->sendButton(), Qt::LeftButton);
    // The check runs before any request, so the message is already there.
    QCOMPARE(message(), QStringLiteral("Please add recipients and message"));
    send->composer()->clear();
    QTest::keyClicks(send->picker()->searchField(), "+61400000001");
    QTest::keyClick(send->picker()->searchField(), Qt::Key_Return);
    QTest::mouseClick(send->sendButton(), Qt::LeftButton);
    QCOMPARE(message(), QStringLiteral("Please add recipients and message"));
    // The wait gives a wrongly sent message time to reach the device's log.
    QTest::qWait(100);
    QCOMPARE(m_fx.deviceLog(pixel).size(), 0);

    // A refused send keeps everything for another try.
    m_fx.sim->request("PATCH", QStringLiteral("v1/gateway/devices/%1/status").arg(pixel),
                      QJsonObject{{"isActive", false}}, m_fx.account.token);
    QTest::keyClicks(send->composer()->messageField(), "Hello");
    QTest::mouseClick(send->sendButton(), Qt::LeftButton);
    // Refusals are shown with an "Error: " prefix followed by the server's text.
    QTRY_VERIFY_WITH_TIMEOUT(message().startsWith(QStringLiteral("Error: ")), 10000);
    QVERIFY(!m_screen->cubit().state().error); // shown once, then acknowledged
    QCOMPARE(send->picker()->numbers(), QStringList({"+61400000001"}));
    QCOMPARE(send->composer()->text(), QStringLiteral("Hello"));
    // The loading state ends after the refusal, so another try is possible.
    QVERIFY(!send->sendButton()->isLoading());
}

void TestMessagingScreen::withoutDevicesSendingAsksForADevice()
{
    // No device is registered, so waiting for a chosen one would time out.
    openScreen(false);
    SendSmsTab* send = tab<SendSmsTab>();
    // The list has finished loading, even though it came back empty.
    QTRY_VERIFY_WITH_TIMEOUT(!m_screen->cubit().state().isLoadingDevices, 10000);
    // The selector stays on screen with nothing in it.
    QCOMPARE(send->deviceSelector()->comboBox()->count(), 0);
    QVERIFY(send->deviceSelector()->comboBox()->isVisible());
    QTest::keyClicks(send->picker()->searchField(), "+61400000001");
    QTest::keyClick(send->picker()->searchField(), Qt::Key_Return);
    QTest::keyClicks(send->composer()->messageField(), "Hello");
    QTest::mouseClick(send->sendButton(), Qt::LeftButton);
    // The missing device is reported as an error at once, without waiting on the service.
    QCOMPARE(message(), QStringLiteral("Error: Please select a device"));
    QVERIFY(!m_screen->cubit().state().error);
}

void TestMessagingScreen::bulkSelectAllCoversEveryClient()
{
    m_fx.registerDevice("Pixel");
    m_fx.addClient("Alice", "+61400000001");
    m_fx.addClient("Bob", "+61400000002");
    m_fx.addClient("Carol", "+61400000003");
    openScreen();
    m_screen->content()->showTab(MessagingContent::BulkSend);
    BulkSmsTab* bulk = tab<BulkSmsTab>();
    // The clients are loaded before the list can be tested.
    QTRY_VERIFY_WITH_TIMEOUT(!bulk->clientsLoading(), 10000);
    BulkClientPanel* panel = bulk->clientPanel();
    // The client list stays hidden until the search field is tapped.
    QVERIFY(!panel->isVisible());
    // Tapping the field shows every client; a search narrows the rows.
    QTest::mouseClick(bulk->searchField(), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->model()->rowCount(), 3);
    // "bo" leaves only Bob. The Select All label still counts all three clients, not the rows
    // shown.
    QTest::keyClicks(bulk->searchField(), "bo");
    QCOMPARE(panel->model()->rowCount(), 1);
    QCOMPARE(panel->selectAllBox()->text(), QStringLiteral("Select All (3)"));
    QVERIFY(bulk->clearButton()->isVisible());

    // "Select All" takes all three, not only the one shown.
    tick(panel->selectAllBox());
    // In the service's order of the clients.
    QStringList serviceOrder;
    // The service's own order of the clients, read directly from it.
    for (const QJsonValue& each :
         m_fx.sim->request("GET", "clients", {}, m_fx.account.token).data().toArray())
        serviceOrder << each.toObject().value("mobile").toString();
    QCOMPARE(serviceOrder.size(), 3);
    // Select All takes the clients in the service's order.
    QCOMPARE(bulk->selection().numbers(), serviceOrder);
    QVERIFY(panel->selectAllBox()->isChecked());
    BulkSelectionChips* chips = bulk->selectionChips();
    QVERIFY(chips->isVisible());
    QCOMPARE(chips->summary()->text(), QStringLiteral("Selected: 3 recipients"));
    // A chip reads "name (number)".
    QCOMPARE(chips->chips().first()->label(),
             bulk->selection().nameOf(serviceOrder.first()) + " (" + serviceOrder.first() + ")");
    QVERIFY(!bulk->selection().nameOf(serviceOrder.first()).isEmpty());
    QCOMPARE(controlsWithoutAccessibleName(m_screen), QStringList());
    saveSnapshot(m_fx.root.get(), QStringLiteral("messaging_bulk_tab"));

    // A chip's cross removes its number; "Select All" then selects all again.
    QTest::mouseClick(chips->chips().at(1)->removeButton(), Qt::LeftButton);
    QTRY_COMPARE(bulk->selection().numbers(), QStringList({serviceOrder.at(0), serviceOrder.at(2)}));
    // Once a number is removed, Select All is no longer ticked.
    QVERIFY(!panel->selectAllBox()->isChecked());
    QCOMPARE(chips->summary()->text(), QStringLiteral("Selected: 2 recipients"));
    tick(panel->selectAllBox());
    // Ticking again brings back all three, including the one removed.
    QCOMPARE(bulk->selection().count(), 3);
    // Ticked again: empty.
    tick(panel->selectAllBox());
    QVERIFY(bulk->selection().isEmpty());
    QVERIFY(!chips->isVisible());

    // Ticking a row through its check mark.
    const QModelIndex bob = panel->model()->index(0);
    // The search is still "bo", so row 0 is Bob.
    QVERIFY(panel->model()->setData(bob, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(bulk->selection().numbers(), QStringList({"+61400000002"}));
    // The summary uses the singular for one recipient.
    QCOMPARE(chips->summary()->text(), QStringLiteral("Selected: 1 recipient"));

    // The clear button empties the search and hides the list.
    QTest::mouseClick(bulk->clearButton(), Qt::LeftButton);
    QVERIFY(bulk->searchField()->text().isEmpty());
    QVERIFY(!panel->isVisible());
    QVERIFY(!bulk->clearButton()->isVisible());
    // Typing shows it again, even when the text becomes empty.
    QTest::keyClicks(bulk->searchField(), "a");
    QTest::keyClick(bulk->searchField(), Qt::Key_Backspace);
    QVERIFY(panel->isVisible());
    // An empty search after typing lists all three clients again.
    QCOMPARE(panel->model()->rowCount(), 3);
}

void TestMessagingScreen::bulkSendReachesTheDeviceAndEmptiesTheTab()
{
    const qint64 pixel = m_fx.registerDevice("Pixel");
    m_fx.addClient("Alice", "+61400000001");
    m_fx.addClient("Bob", "+61400000002");
    openScreen();
    m_screen->content()->showTab(MessagingContent::BulkSend);
    BulkSmsTab* bulk = tab<BulkSmsTab>();
    QTRY_VERIFY_WITH_TIMEOUT(!bulk->clientsLoading(), 10000);
    QTest::mouseClick(bulk->sendButton(), Qt::LeftButton);
    // Nothing is selected and nothing is typed, so the send stops at this message.
    QCOMPARE(message(), QStringLiteral("Please select recipients and message"));

    QTest::mouseClick(bulk->searchField(), Qt::LeftButton);
    // "ali" shows only Alice, yet Select All takes both clients, which is why the log below holds
    // two entries.
    QTest::keyClicks(bulk->searchField(), "ali");
    tick(bulk->clientPanel()->selectAllBox());
    QTest::keyClicks(bulk->composer()->messageField(), "Sale today");
    QTest::mouseClick(bulk->sendButton(), Qt::LeftButton);
    QVERIFY(bulk->sendButton()->isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(message(), QStringLiteral("Bulk SMS sent successfully!"), 10000);
    // A successful bulk send empties the selection, the search and the composer.
    QVERIFY(bulk->selection().isEmpty());
    QVERIFY(bulk->searchField()->text().isEmpty());
    QVERIFY(bulk->composer()->text().isEmpty());
    QVERIFY(!bulk->selectionChips()->isVisible());
    QCOMPARE(m_fx.deviceLog(pixel).size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->cubit().state().messages.size(), 2, 10000);
}

void TestMessagingScreen::bulkChipsStopAtAHundredButTheSendTakesEveryone()
{
    const qint64 pixel = m_fx.registerDevice("Pixel");
    // 100 + 30 = 130 clients.
    const int clients = BulkSelectionChips::kMaxChips + 30;
    // The limit is pinned, so the literal 100 and 30 in the checks below hold.
    QCOMPARE(BulkSelectionChips::kMaxChips, 100);
    for (int i = 0; i < clients; ++i)
        m_fx.addClient(QStringLiteral("Client %1").arg(i),
                       QStringLiteral("+614000%1").arg(i, 5, 10, QLatin1Char('0')));
    openScreen();
    m_screen->content()->showTab(MessagingContent::BulkSend);
    BulkSmsTab* bulk = tab<BulkSmsTab>();
    QTRY_VERIFY_WITH_TIMEOUT(!bulk->clientsLoading(), 10000);
    QTest::mouseClick(bulk->searchField(), Qt::LeftButton);
    // One tick selects all 130 clients.
    tick(bulk->clientPanel()->selectAllBox());
    QCOMPARE(bulk->selection().count(), clients);

    BulkSelectionChips* chips = bulk->selectionChips();
    QCOMPARE(chips->summary()->text(), QStringLiteral("Selected: 130 recipients"));
    QCOMPARE(chips->chips().size(), 100);
    // No chip is kept beyond the hundred shown, not even a hidden one.
    QCOMPARE(chips->findChildren<RecipientChip*>().size(), 100);
    // The chips are the first hundred, in the selection's order.
    QCOMPARE(chips->chips().last()->number(), bulk->selection().numbers().at(99));
    QLabel* more = nullptr;
    // The "and N more" label is found among the direct children by its opening word.
    for (QLabel* label : chips->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text().startsWith(QLatin1String("and ")))
            more = label;
    QVERIFY(more);
    QCOMPARE(more->text(), QStringLiteral("and 30 more"));
    QVERIFY(more->isVisible());

    // A chip's cross: the next number gets a chip, and one fewer is left beyond the hundred.
    QTest::mouseClick(chips->chips().first()->removeButton(), Qt::LeftButton);
    QTRY_COMPARE(bulk->selection().count(), clients - 1);
    // The 101st number moves up, so there are still 100 chips, the last being the selection's
    // 100th number.
    QCOMPARE(chips->chips().size(), 100);
    QCOMPARE(chips->chips().last()->number(), bulk->selection().numbers().at(99));
    // 129 selected minus 100 chips leaves 29.
    QCOMPARE(more->text(), QStringLiteral("and 29 more"));
    // The numbers are captured before sending, because the tab empties on success.
    const QStringList sending = bulk->selection().numbers();

    QTest::keyClicks(bulk->composer()->messageField(), "Sale today");
    QTest::mouseClick(bulk->sendButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(message(), QStringLiteral("Bulk SMS sent successfully!"), 10000);
    // Every selected number was sent, not only the ones with a chip.
    const QJsonObject log =
        m_fx.sim
            ->request("GET", QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=100").arg(pixel),
                      {}, m_fx.account.token)
            .object();
    // The total from the first page counts every message on the device: 129.
    QCOMPARE(log.value("total").toInt(), clients - 1);
    QStringList logged;
    // Two pages of 100 cover all 129 entries.
    for (int page = 1; page <= 2; ++page)
        for (const QJsonValue& each :
             m_fx.sim
                 ->request("GET",
                           QStringLiteral("v1/gateway/devices/%1/messages?page=%2&per_page=100")
                               .arg(pixel)
                               .arg(page),
                           {}, m_fx.account.token)
                 .object()
                 .value("data")
                 .toArray())
            logged << each.toObject().value("address").toString();
    // Both lists are sorted because the log's order is not pinned.
    logged.sort();
    QStringList expected = sending;
    expected.sort();
    QCOMPARE(logged, expected);
}

void TestMessagingScreen::historyTagsRowsWithTheirDevice()
{
    const qint64 pixel = m_fx.registerDevice("Pixel");
    // The name carries markup, and the device tag below must return it exactly as registered.
    const qint64 van = m_fx.registerDevice("Van <b>2</b>");
    // Van gets two messages before the screen opens, so its history is not empty.
    m_fx.sim->request(
        "POST", QStringLiteral("v1/gateway/devices/%1/send-sms").arg(van),
        QJsonObject{{"recipients", QJsonArray{"+61400000001", "+61400000002"}},
                    {"message", "A long message that goes on and on so that the history row has to cut "
                                "it after two lines with an ellipsis, which is what the row promises "
                                "to do for every body whatever its length might be."}},
        m_fx.account.token);
    // Opening chooses Pixel, the first device.
    openScreen();
    // The history follows the chosen device: choosing one does not reload it; showing the tab does.
    m_screen->cubit().selectDevice(van);
    m_screen->content()->showTab(MessagingContent::History);
    MessageHistoryTab* history = tab<MessageHistoryTab>();
    // Both of Van's messages appear.
    QTRY_COMPARE_WITH_TIMEOUT(history->model()->rowCount(), 2, 10000);
    const QModelIndex row = history->model()->index(0);
    QCOMPARE(row.data(MessageHistoryModel::DeviceNameRole).toString(), QStringLiteral("Van <b>2</b>"));
    // Let the local gateway deliver them, then read again.
    QTest::qWait(400);
    m_screen->content()->showTab(MessagingContent::Send);
    m_screen->content()->showTab(MessagingContent::History);
    history = tab<MessageHistoryTab>();
    QTRY_COMPARE_WITH_TIMEOUT(history->model()->rowCount(), 2, 10000);
    // Once delivered, the rows still show as a list, not the empty page.
    QTRY_COMPARE_WITH_TIMEOUT(history->currentPage(), QStringLiteral("list"), 10000);
    saveSnapshot(m_fx.root.get(), QStringLiteral("messaging_history_tab"));
    // Pixel exists only so that Van is not the first device.
    Q_UNUSED(pixel);
}

void TestMessagingScreen::historyFailureShowsNoMessage()
{
    const qint64 pixel = m_fx.registerDevice("Pixel");
    openScreen();
    // The service answers the history path with an HTML page and status 500.
    QVERIFY(m_fx.sim->setFault(QJsonObject{
        {"path", QStringLiteral("v1/gateway/devices/%1/messages").arg(pixel)}, {"kind", "html500"}}));
    m_screen->content()->showTab(MessagingContent::History);
    MessageHistoryTab* history = tab<MessageHistoryTab>();
    QTRY_VERIFY_WITH_TIMEOUT(m_screen->cubit().state().error.has_value(), 10000);
    // A history failure leaves the empty page and shows no message bar.
    QCOMPARE(history->currentPage(), QStringLiteral("empty"));
    QCOMPARE(message(), QString());
    // The send tab built afterwards does not show an error published before it existed.
    m_screen->content()->showTab(MessagingContent::Send);
    QVERIFY(tab<SendSmsTab>());
    // The wait gives a stale error time to be shown, had the new tab picked it up.
    QTest::qWait(50);
    QCOMPARE(message(), QString());
    // The next change clears it.
    m_screen->cubit().selectDevice(pixel);
    m_screen->cubit().clearSuccess();
    // selectDevice publishes a new state without an error, and the check confirms the error is
    // gone.
    QVERIFY(!m_screen->cubit().state().error);
}

void TestMessagingScreen::historyPicksItsDeviceAndNamesClients()
{
    const qint64 pixel = m_fx.registerDevice("Pixel");
    const qint64 van = m_fx.registerDevice("Van");
    m_fx.addClient(QStringLiteral("Ann Lee"), QStringLiteral("+61400000001"));
    // More rows than the list shows at once.
    QJsonArray numbers;
    // Nine numbers, "+61400000001" to "+61400000009", more than the list shows at once.
    for (int i = 1; i <= 9; ++i)
        numbers.append(QStringLiteral("+6140000000%1").arg(i));
    m_fx.sim->request("POST", QStringLiteral("v1/gateway/devices/%1/send-sms").arg(van),
                      QJsonObject{{"recipients", numbers}, {"message", "Hi"}}, m_fx.account.token);
    openScreen();
    // Pixel, registered first, is chosen; the messages belong to Van.
    QCOMPARE(m_screen->cubit().state().selectedDeviceId, std::optional<qint64>(pixel));
    m_screen->content()->showTab(MessagingContent::History);
    MessageHistoryTab* history = tab<MessageHistoryTab>();
    // Pixel has no messages, so the empty page shows first.
    QTRY_COMPARE_WITH_TIMEOUT(history->currentPage(), QStringLiteral("empty"), 10000);

    // The device is chosen right here, and its history shows without leaving the tab.
    FieldComboBox* devices = history->deviceSelector()->comboBox();
    // The selector must be visible inside the history tab itself.
    QVERIFY(devices->isVisibleTo(history));
    QCOMPARE(devices->currentText(), QStringLiteral("Pixel"));
    QCOMPARE(devices->accessibleName(), QStringLiteral("Select Device"));
    devices->setFocus();
    // One Down key moves the focused box to Van, and the choice reaches the cubit with no further
    // step.
    QTest::keyClick(devices, Qt::Key_Down);
    QCOMPARE(m_screen->cubit().state().selectedDeviceId, std::optional<qint64>(van));
    // The tab is the same object; the device change does not rebuild it.
    QCOMPARE(tab<MessageHistoryTab>(), history);
    QTRY_COMPARE_WITH_TIMEOUT(history->model()->rowCount(), 9, 10000);
    QCOMPARE(history->currentPage(), QStringLiteral("list"));

    // The client's number carries the client's name; the other number none.
    for (int row = 0; row < 9; ++row) {
        const QModelIndex index = history->model()->index(row);
        const QString address = index.data(MessageHistoryModel::AddressRole).toString();
        // Polled, because the client names may arrive after the rows.
        QTRY_COMPARE_WITH_TIMEOUT(
            index.data(MessageHistoryModel::ClientNameRole).toString(),
            address == QLatin1String("+61400000001") ? QStringLiteral("Ann Lee") : QString(), 10000);
    }
    // Rows take the list's width: no horizontal scroll bar, even with a vertical one.
    QListView* list = history->list();
    // Nine rows overflow the list, so the vertical bar must appear.
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // A zero maximum shows the rows fit the width exactly.
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    saveSnapshot(m_fx.root.get(), QStringLiteral("messaging_history_device_picker"));
}

void TestMessagingScreen::numbersHandedOverAreChosenInTheBulkTab()
{
    m_fx.registerDevice("Pixel");
    m_fx.addClient("Alice", "+61400000001");
    m_fx.addClient("Bob", "+61400000002");
    m_fx.addClient("Carol", "+61400000003");
    // The home shell provides the hand-over; the clients screen put two numbers there.
    auto* shell = new QWidget(m_fx.root.get());
    BulkRecipientsHandoff handoff;
    (new ProvidedObjects(shell))->provide(handoff);
    // The numbers are put in before the screen exists, the third client first.
    handoff.put({QStringLiteral("+61400000003"), QStringLiteral("+61400000001")});
    auto* shellLayout = new QVBoxLayout(shell);
    m_fx.root->layout()->addWidget(shell);
    m_screen = new MessagingScreen(shell);
    shellLayout->addWidget(m_screen);
    m_fx.root->show();

    // With numbers waiting, the screen opens on Bulk Send instead of Send.
    QCOMPARE(m_screen->content()->tabBar()->currentIndex(), int(MessagingContent::BulkSend));
    BulkSmsTab* bulk = tab<BulkSmsTab>();
    QVERIFY(bulk);
    // Waits until all three clients are loaded.
    QTRY_COMPARE(bulk->selection().clients().size(), 3);
    // The selection keeps the hand-over's order, not the service's.
    QCOMPARE(bulk->selection().numbers(),
             (QStringList{QStringLiteral("+61400000003"), QStringLiteral("+61400000001")}));
    // The hand-over is emptied once the tab has taken the numbers.
    QVERIFY(!handoff.hasPending());
    // Deleting the shell also deletes its child screen, while the stack-held hand-over is still
    // alive; the pointer is then cleared so cleanup does not touch it.
    delete shell;
    m_screen = nullptr;
}

void TestMessagingScreen::historyExportsDeviceNumberTextStatusAndTime()
{
    const qint64 van = m_fx.registerDevice("Van 2");
    // The text begins with "=" and contains a comma and quotes, so the CSV quoting and the
    // leading-"=" handling are both exercised.
    m_fx.sim->request(
        "POST", QStringLiteral("v1/gateway/devices/%1/send-sms").arg(van),
        QJsonObject{{"recipients", QJsonArray{"+61400000001"}}, {"message", "=1+1, said \"Bo\""}},
        m_fx.account.token);
    openScreen();
    m_screen->cubit().selectDevice(van);
    m_screen->content()->showTab(MessagingContent::History);
    MessageHistoryTab* history = tab<MessageHistoryTab>();
    QTRY_COMPARE_WITH_TIMEOUT(history->currentPage(), QStringLiteral("list"), 10000);
    // Export becomes possible once rows have loaded.
    QTRY_VERIFY(history->exportButton()->isEnabled());
    QTest::mouseClick(history->exportButton(), Qt::LeftButton);
    ExportOptionsDialog* dialog = nullptr;
    // The dialog is created as a child of the history tab, so it is searched for there.
    QTRY_VERIFY((dialog = history->findChild<ExportOptionsDialog*>()) && dialog->isVisible());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    // The dialog's fields are found by their object names.
    dialog->findChild<QLineEdit*>(QStringLiteral("exportPath"))->setText(path);
    dialog->findChild<QCheckBox*>(QStringLiteral("bomCheck"))->setChecked(true);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file opens with the three bytes the bom option adds, and mid(3) skips them before the
    // text is split.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line and one message line.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("device,number,text,status,time"));
    // The status is read from the model, since delivery may have changed it since sending.
    const QString status = history->model()->messageAt(0).status;
    // The text gains a leading apostrophe because it begins with "=". The whole field is quoted
    // because of its comma, and each inner quote is doubled.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("Van 2,+61400000001,\"'=1+1, said \"\"Bo\"\"\",") +
                                    status + u','),
             qPrintable(lines.at(1)));
}

QTEST_MAIN(TestMessagingScreen)
#include "tst_messaging_screen.moc"
