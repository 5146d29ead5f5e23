// The gateway screen against the local service with its demo data: device cards, the status switch, delete
// with confirmation, the covering layer while loading, the list's empty and error states, "Download App",
// registering a device and showing an API key, and opening a device's messages over the home shell.
#include "gateway_session.h"

#include "blocs/gateway/device_messages_cubit.h"
#include "blocs/gateway/gateway_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/platform/platform_services.h"
#include "support/accessibility_audit.h"
#include "support/pending_requests.h"
#include "support/recording_clipboard.h"
#include "support/recording_url_opener.h"
#include "support/sim_process.h"
#include "support/test_http_server.h"
#include "views/gateway/api_key_dialog.h"
#include "views/gateway/api_key_text.h"
#include "views/gateway/device_card.h"
#include "views/gateway/devices_list.h"
#include "views/gateway/gateway_dashboard_screen.h"
#include "views/gateway/messages_screen.h"
#include "views/gateway/qr_code_widget.h"
#include "views/gateway/register_device_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/message_bar.h"
#include "widgets/toggle_switch.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Collects each card's device name in the list's own card order, so one comparison checks both
// which devices are shown and the order in which they appear.
QStringList cardNames(DevicesList* list)
{
    QStringList names;
    for (DeviceCard* card : list->cards())
        names.append(card->device().name);
    return names;
}

// Returns a placeholder that names the missing label instead of dereferencing null, so a failed
// QCOMPARE shows which object name was not found.
QString labelText(QWidget* parent, const char* name)
{
    auto* label = parent->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}
} // namespace

// Each test starts its own simulated service, or a local HTTP server for canned replies, and then
// builds a fresh window around the screen. cleanup releases these pieces in a fixed order after
// every test.
class TestGatewayDashboardScreen : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and installs new recording clipboard and URL-opener services, so each
    // test sees only its own clipboard writes and URL requests.
    void init();
    void cleanup();

    void demoDevicesShowAsCards();
    void switchAsksForTheNegatedFlag();
    void deleteAsksFirst();
    void coveringLayerWhileLoading();
    void emptyAndErrorStates();
    void apiKeyButtonOnlyWithKey();
    void downloadOpensOnlyWhenPossible_data();
    void downloadOpensOnlyWhenPossible();
    void registerShowsTheNewKey();
    void failedRegistrationStaysOnTheForm();
    void messagesOpenOverTheShell();

private:
    // Must run before open(), because it sets m_token and points the API layer at the started
    // process.
    void startSim(SimProcess::Seed seed);
    GatewayDashboardScreen* open();
    DevicesList* list() const { return m_screen->devicesList(); }
    // Looks the layer up by object name and returns null if the screen has no child named
    // "loadingOverlay".
    QWidget* overlay() const { return m_screen->findChild<QWidget*>("loadingOverlay"); }
    // The default type is QAbstractButton, so most lookups can be clicked directly. When nothing
    // matches, the object name is written to the log before null is returned, which shows which
    // lookup failed.
    template <typename T = QAbstractButton> T* child(QWidget* parent, const char* name) const
    {
        auto* widget = parent->findChild<T*>(QLatin1String(name));
        if (!widget)
            qWarning() << "no widget named" << name;
        return widget;
    }
    // Returns an empty string when no message bar is showing. Tests compare against this to assert
    // that no message appeared.
    QString messageText(QWidget* anchor) const
    {
        MessageBar* bar = MessageBar::current(anchor);
        return bar ? bar->text() : QString();
    }
    // Polls the cubit's current state for up to 10 seconds until it holds the GatewayLoaded
    // alternative.
    bool waitLoaded() const
    {
        return QTest::qWaitFor(
            [this] { return std::holds_alternative<GatewayLoaded>(m_screen->cubit().state()); }, 10000);
    }
    // Clicks "Register Device" and returns the dialog, or null if none was created.
    RegisterDeviceDialog* openRegisterDialog();

    // Owns the simulated service process. It is reset last in cleanup, after everything that sends
    // requests to it.
    std::unique_ptr<SimProcess> m_sim;
    QString m_token;
    // Created lazily in open() from whatever m_token holds at that moment.
    std::unique_ptr<GatewaySession> m_session;
    // Owns the whole widget tree. The raw widget pointers below all point into it.
    std::unique_ptr<QWidget> m_root;
    Navigator* m_navigator = nullptr;
    QWidget* m_shell = nullptr;
    GatewayDashboardScreen* m_screen = nullptr;
    // The recorder itself is owned by PlatformServices after init; this raw pointer is only for
    // reading what was recorded.
    RecordingClipboard* m_clipboard = nullptr;
    RecordingUrlOpener* m_opener = nullptr;
};

void TestGatewayDashboardScreen::init()
{
    // The raw pointer is taken before std::move, because after the move the unique_ptr is empty.
    auto clipboard = std::make_unique<RecordingClipboard>();
    m_clipboard = clipboard.get();
    PlatformServices::registerClipboard(std::move(clipboard));
    auto opener = std::make_unique<RecordingUrlOpener>();
    m_opener = opener.get();
    PlatformServices::registerUrlOpener(std::move(opener));
}

void TestGatewayDashboardScreen::startSim(SimProcess::Seed seed)
{
    // The Demo seed yields the three demo devices. The None seed yields an account with no
    // devices.
    m_sim = std::make_unique<SimProcess>(seed);
    // On failure, the message shows the process's own output.
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    // Points the app's API layer at the simulated host and web address, so the screen's requests
    // reach this process.
    Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
    // With the Demo seed the test logs in as the seeded demo user. Any other seed creates a fresh
    // Premium account and uses its token.
    if (seed == SimProcess::Seed::Demo) {
        const SimProcess::Reply login = m_sim->request(
            "POST", "login", QJsonObject{{"email", "demo@tavri.test"}, {"password", "demo1234"}});
        // An absent "token" field yields an empty string, which the QVERIFY below rejects.
        m_token = login.data().toObject().value("token").toString();
    } else {
        m_token = m_sim->createAccount(SimProcess::Premium).token;
    }
    QVERIFY(!m_token.isEmpty());
}

void TestGatewayDashboardScreen::cleanup()
{
    // Ends requests that are still in flight before any widget or session they report to is
    // destroyed.
    endPendingRequests();
    // The widgets go before the session that made their root, and the session goes before the
    // service process it talks to.
    m_root.reset();
    m_session.reset();
    m_sim.reset();
}

GatewayDashboardScreen* TestGatewayDashboardScreen::open()
{
    // apiKeyButtonOnlyWithKey sets m_token by hand before calling open, because this line builds
    // the session from the token.
    if (!m_session)
        m_session = std::make_unique<GatewaySession>(m_token);
    // The 1200 × 760 size matters to demoDevicesShowAsCards, because at this width all three
    // 350-pixel cards fit in one row.
    m_root = m_session->makeRoot(QSize(1200, 760));
    auto* layout = new QVBoxLayout(m_root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(m_root.get());
    layout->addWidget(m_navigator);
    // Stands in for the home shell: the screen lives inside the navigator's first page.
    m_shell = new QWidget(m_navigator);
    auto* shellLayout = new QVBoxLayout(m_shell);
    shellLayout->setContentsMargins(0, 0, 0, 0);
    // The shell is pushed as the first page, so a page pushed later makes the depth 2 and hides
    // the shell.
    m_navigator->push(m_shell, QStringLiteral("/home"));
    m_screen = new GatewayDashboardScreen(m_shell);
    shellLayout->addWidget(m_screen);
    m_root->show();
    // An unexposed window only produces a warning, so later checks of geometry or visibility fail
    // instead.
    if (!QTest::qWaitForWindowExposed(m_root.get()))
        qWarning() << "window not exposed";
    return m_screen;
}

void TestGatewayDashboardScreen::demoDevicesShowAsCards()
{
    startSim(SimProcess::Seed::Demo);
    open();
    QVERIFY(waitLoaded());
    // The expected order is the order in which the demo seed lists its devices.
    QCOMPARE(cardNames(list()),
             QStringList({"Pixel 7 (Front Counter)", "Galaxy A54 (Delivery Van)", "Moto G (Storeroom)"}));
    QVERIFY(!overlay()->isVisible());
    const QList<DeviceCard*> cards = list()->cards();
    // Every card has the fixed size of 350 × 180, which the wrap arithmetic below depends on.
    QCOMPARE(cards.first()->size(), QSize(350, 180));
    QCOMPARE(labelText(cards.at(0), "statusLabel"), QStringLiteral("Active"));
    QCOMPARE(labelText(cards.at(2), "statusLabel"), QStringLiteral("Inactive"));
    QVERIFY(child<ToggleSwitch>(cards.at(0), "statusSwitch")->isChecked());
    QVERIFY(!child<ToggleSwitch>(cards.at(2), "statusSwitch")->isChecked());
    // The demo devices were seen 0.01, 0.3 and 21 days before the service started.
    QCOMPARE(labelText(cards.at(0), "lastSeenLabel"), QStringLiteral("Last seen: 14m ago"));
    // 0.01 days is 14.4 minutes, shown as 14m; 0.3 days is 7.2 hours, shown as 7h. Each span is
    // shown in a single whole unit.
    QCOMPARE(labelText(cards.at(1), "lastSeenLabel"), QStringLiteral("Last seen: 7h ago"));
    QCOMPARE(labelText(cards.at(2), "lastSeenLabel"), QStringLiteral("Last seen: 21d ago"));
    // Flowing: 16 apart in a row; with room for only two, the third wraps to a row 16 below.
    QCOMPARE(cards.at(1)->x() - cards.at(0)->geometry().right() - 1, 16);
    QCOMPARE(cards.at(2)->x() - cards.at(1)->geometry().right() - 1, 16);
    QCOMPARE(cards.at(2)->y(), cards.at(0)->y());
    // Three cards need 3 × 350 + 2 × 16 = 1082 pixels, which is more than the narrower window
    // allows. Two cards need 716, so only the third card wraps.
    m_root->resize(1000, 760);
    // This is QTRY because the layout reacts to the resize asynchronously. The expected offset is
    // one card height plus one gap: 180 + 16 = 196.
    QTRY_COMPARE(cards.at(2)->y(), cards.at(0)->y() + 180 + 16);
    QCOMPARE(cards.at(2)->x(), cards.at(0)->x());
    QCOMPARE(cards.at(1)->y(), cards.at(0)->y());
    saveSnapshot(m_root.get(), QStringLiteral("gateway_dashboard_narrow"));
    // Restoring the width must bring the third card back into the first row.
    m_root->resize(1200, 760);
    QTRY_COMPARE(cards.at(2)->y(), cards.at(0)->y());
    saveSnapshot(m_root.get(), QStringLiteral("gateway_dashboard"));
    // The audit lists every control that has no accessible name; an empty list means every control
    // has one.
    QCOMPARE(controlsWithoutAccessibleName(m_root.get()), QStringList());
}

void TestGatewayDashboardScreen::switchAsksForTheNegatedFlag()
{
    startSim(SimProcess::Seed::Demo);
    open();
    QVERIFY(waitLoaded());
    // The first demo device is active, so clicking its switch asks the service to make it
    // inactive.
    QTest::mouseClick(child(list()->cards().at(0), "statusSwitch"), Qt::LeftButton);
    QVERIFY(waitLoaded());
    QCOMPARE(labelText(list()->cards().at(0), "statusLabel"), QStringLiteral("Inactive"));
    // Reads the device list straight from the service with the same token, so the change is
    // confirmed at the source and not just on the card.
    QCOMPARE(m_sim->request("GET", "v1/gateway/devices", {}, m_token)
                 .array()
                 .first()
                 .toObject()
                 .value("is_active"),
             QJsonValue(false));

    // The card's flag decides, not the switch's own new value: a switch already turned in the picture
    // still asks for the negation of what the card was built with.
    DeviceCard* off = list()->cards().at(2);
    auto* toggle = child<ToggleSwitch>(off, "statusSwitch");
    // This changes only the switch. The card was built from a device whose flag is off.
    toggle->setChecked(true);
    QTest::mouseClick(toggle, Qt::LeftButton); // the switch shows "off" now; the card's flag was off
    QVERIFY(waitLoaded());
    // "Active" shows that the request sent the negation of the card's own flag (off becomes on),
    // whatever the switch displayed.
    QCOMPARE(labelText(list()->cards().at(2), "statusLabel"), QStringLiteral("Active"));
}

void TestGatewayDashboardScreen::deleteAsksFirst()
{
    startSim(SimProcess::Seed::Demo);
    open();
    QVERIFY(waitLoaded());
    // Returns null when the menu has no delete action or its text is not exactly "Delete", so the
    // QVERIFY after the call fails instead of triggering some other action.
    auto deleteFromMenu = [&](int index) -> ConfirmDeleteDialog* {
        DeviceCard* card = list()->cards().at(index);
        auto* menuButton = child<QToolButton>(card, "deviceMenuButton");
        QAction* remove = menuButton->menu()->findChild<QAction*>("deleteDeviceAction");
        if (!remove || remove->text() != QStringLiteral("Delete"))
            return nullptr;
        remove->trigger();
        return m_screen->findChild<ConfirmDeleteDialog*>();
    };
    // A QPointer becomes null when the dialog is deleted, and QTRY_VERIFY(!dialog) waits for that.
    QPointer<ConfirmDeleteDialog> dialog = deleteFromMenu(1);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(
        labelText(dialog, "confirmText"),
        QStringLiteral(
            "Are you sure you want to delete \"Galaxy A54 (Delivery Van)\"? This action cannot be undone."));
    saveSnapshot(dialog, QStringLiteral("gateway_delete_dialog"));
    QTest::mouseClick(child(dialog, "cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    // The short wait gives any request the cancel might have sent time to come back, so the count
    // of 3 shows that cancelling removed nothing.
    QTest::qWait(50);
    QCOMPARE(list()->cards().size(), 3);

    dialog = deleteFromMenu(1);
    QVERIFY(dialog);
    // This confirmation deletes the middle device, leaving the first and the third in their
    // original order.
    QTest::mouseClick(child(dialog, "deleteButton"), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QVERIFY(waitLoaded());
    QCOMPARE(cardNames(list()), QStringList({"Pixel 7 (Front Counter)", "Moto G (Storeroom)"}));
}

void TestGatewayDashboardScreen::coveringLayerWhileLoading()
{
    startSim(SimProcess::Seed::Demo);
    open();
    QVERIFY(waitLoaded());
    auto* refresh = child(m_screen, "refreshButton");
    auto* registerButton = child(m_screen, "registerDeviceButton");
    QCOMPARE(refresh->toolTip(), QStringLiteral("Refresh"));
    QVERIFY(refresh->isEnabled() && registerButton->isEnabled());

    // The 800 ms delay on the device list GET keeps the reload running long enough to inspect the
    // loading state.
    QVERIFY(m_sim->setFault(
        QJsonObject{{"path", "v1/gateway/devices"}, {"method", "GET"}, {"kind", "slow"}, {"delay_ms", 800}}));
    // From the keyboard: the layer holds the focus, then gives it back to "Refresh".
    refresh->setFocus();
    // Space on the focused button triggers it, which goes through the keyboard path rather than a
    // mouse click.
    QTest::keyClick(refresh, Qt::Key_Space);
    QVERIFY(m_screen->cubit().isLoading());
    QVERIFY(overlay()->isVisible());
    QCOMPARE(m_root->focusWidget(), overlay());
    // The layer must cover the screen's whole rectangle, not just the list.
    QCOMPARE(overlay()->geometry(), m_screen->rect());
    QVERIFY(!refresh->isEnabled() && !registerButton->isEnabled());
    // The previous cards are gone while the reload runs, and the layer takes the clicks.
    QCOMPARE(list()->cards().size(), 0);
    // Whatever sits at the screen's centre must be the layer or the layer's own child at its
    // centre, so a click there cannot reach a card or a button underneath.
    QCOMPARE(m_screen->childAt(m_screen->rect().center()),
             overlay()->childAt(overlay()->rect().center()) ? overlay()->childAt(overlay()->rect().center())
                                                            : overlay());
    saveSnapshot(m_root.get(), QStringLiteral("gateway_loading"));
    QVERIFY(waitLoaded());
    QVERIFY(!overlay()->isVisible());
    QVERIFY(refresh->isEnabled() && registerButton->isEnabled());
    // All three cards are rebuilt once the slow reply arrives.
    QCOMPARE(list()->cards().size(), 3);
    // Focus returns to the control that held it before the layer appeared.
    QCOMPARE(m_root->focusWidget(), refresh);
}

void TestGatewayDashboardScreen::emptyAndErrorStates()
{
    // The fresh account has no devices, so the first load lands on the empty page.
    startSim(SimProcess::Seed::None);
    open();
    QVERIFY(waitLoaded());
    QVERIFY(child<QWidget>(m_screen, "devicesEmptyPage")->isVisible());
    QCOMPARE(labelText(m_screen, "noDevicesTitle"), QStringLiteral("No devices registered"));
    QCOMPARE(labelText(m_screen, "noDevicesHint"),
             QStringLiteral("Register your first device to start sending SMS"));
    QVERIFY(child(m_screen, "refreshButton")->isEnabled());
    QVERIFY(child(m_screen, "registerDeviceButton")->isEnabled());
    saveSnapshot(m_root.get(), QStringLiteral("gateway_empty"));

    // The expected text below shows that this fault's reply reaches the screen as a decoding
    // failure of the "devices" field, not as an authorization message.
    QVERIFY(m_sim->setFault(
        QJsonObject{{"path", "v1/gateway/devices"}, {"method", "GET"}, {"kind", "unauthorized"}}));
    QTest::mouseClick(child(m_screen, "refreshButton"), Qt::LeftButton);
    // The error state arrives asynchronously after the click, so the check has to poll.
    QTRY_VERIFY(std::holds_alternative<GatewayError>(m_screen->cubit().state()));
    QVERIFY(child<QWidget>(m_screen, "devicesErrorPage")->isVisible());
    QCOMPARE(labelText(m_screen, "devicesErrorText"),
             QStringLiteral(R"(Error: Invalid value for "devices": expected array, got object)"));
    saveSnapshot(m_root.get(), QStringLiteral("gateway_error"));
    // The retry loads successfully, so the test relies on the fault not applying to this second
    // request.
    QTest::mouseClick(child(m_screen, "retryButton"), Qt::LeftButton);
    QVERIFY(waitLoaded());
    QVERIFY(child<QWidget>(m_screen, "devicesEmptyPage")->isVisible());
}

void TestGatewayDashboardScreen::apiKeyButtonOnlyWithKey()
{
    // A canned HTTP server is used instead of the simulated service, so that device entries can
    // have keys that are null or absent.
    TestHttpServer server;
    server.configureApis();
    // Three devices: one with a string key, one with a null key, and one with no key field. Only
    // the first should get an API-key button.
    server.reply("/api/v1/gateway/devices", 200, R"([
        {"id":1,"name":"Keyed","apiKey":"gw_abc","is_active":true,"created_at":"2026-03-01T10:00:00Z"},
        {"id":2,"name":"Keyless","apiKey":null,"is_active":true,"created_at":"2026-03-01T10:00:00Z"},
        {"id":3,"name":"Absent","is_active":false,"created_at":"2026-03-01T10:00:00Z"}])");
    m_token = QStringLiteral("token");
    open();
    QVERIFY(waitLoaded());
    const QList<DeviceCard*> cards = list()->cards();
    QCOMPARE(cards.size(), 3);
    QVERIFY(cards.at(0)->findChild<QAbstractButton*>("apiKeyButton"));
    QVERIFY(!cards.at(1)->findChild<QAbstractButton*>("apiKeyButton"));
    QVERIFY(!cards.at(2)->findChild<QAbstractButton*>("apiKeyButton"));

    QTest::mouseClick(child(cards.at(0), "apiKeyButton"), Qt::LeftButton);
    // The dialog is created as a child of the card whose button was clicked.
    auto* dialog = cards.at(0)->findChild<ApiKeyDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    // The QR code and the visible text both carry the key exactly as the server sent it.
    QCOMPARE(child<QrCodeWidget>(dialog, "apiKeyQrCode")->text(), QStringLiteral("gw_abc"));
    QCOMPARE(child<ApiKeyText>(dialog, "apiKeyText")->text(), QStringLiteral("gw_abc"));
    saveSnapshot(dialog, QStringLiteral("gateway_api_key_dialog"));
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    QTest::mouseClick(child(dialog, "dialogCloseButton"), Qt::LeftButton);
    // Closing is checked by visibility here, not by deletion as in the register dialog test.
    QTRY_VERIFY(!dialog->isVisible());
}

void TestGatewayDashboardScreen::downloadOpensOnlyWhenPossible_data()
{
    QTest::addColumn<bool>("openable");
    QTest::newRow("browser available") << true;
    QTest::newRow("cannot open") << false;
}

void TestGatewayDashboardScreen::downloadOpensOnlyWhenPossible()
{
    QFETCH(bool, openable);
    startSim(SimProcess::Seed::None);
    // The recorder records every URL it is asked to open, but records it as opened only when
    // openable is true.
    m_opener->openable = openable;
    open();
    QTest::mouseClick(child(m_screen, "downloadAppButton"), Qt::LeftButton);
    // The download URL is the service's web address followed by a fixed path to the APK file.
    const QUrl expected(m_sim->webAddress().toString() + QStringLiteral("/downloads/tavri_sms_mobile.apk"));
    QCOMPARE(m_opener->asked, QList<QUrl>{expected});
    QCOMPARE(m_opener->opened, openable ? QList<QUrl>{expected} : QList<QUrl>{});
    // No message bar appears in either row, including the one where the URL could not be opened.
    QCOMPARE(messageText(m_root.get()), QString());
}

RegisterDeviceDialog* TestGatewayDashboardScreen::openRegisterDialog()
{
    QTest::mouseClick(child(m_screen, "registerDeviceButton"), Qt::LeftButton);
    // The dialog is created as a child of the screen. Null is returned if the click made no
    // dialog, for the caller's QVERIFY to catch.
    auto* dialog = m_screen->findChild<RegisterDeviceDialog*>();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        qWarning() << "dialog not exposed";
    return dialog;
}

void TestGatewayDashboardScreen::registerShowsTheNewKey()
{
    startSim(SimProcess::Seed::Demo);
    open();
    QVERIFY(waitLoaded());
    RegisterDeviceDialog* dialog = openRegisterDialog();
    QVERIFY(dialog);
    QCOMPARE(child<QLineEdit>(dialog, "deviceNameField")->placeholderText(),
             QStringLiteral("e.g., My Phone"));
    saveSnapshot(dialog, QStringLiteral("gateway_register_form"));
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());

    // Empty: asked to type a name, nothing sent.
    QTest::mouseClick(child(dialog, "generateApiKeyButton"), Qt::LeftButton);
    // With an empty name a prompt appears and no request starts, so the cubit never enters
    // loading.
    QCOMPARE(messageText(dialog), QStringLiteral("Please enter device name"));
    QVERIFY(!m_screen->cubit().isLoading());

    // Spaces count as a name and are sent as typed.
    QTest::keyClicks(child<QLineEdit>(dialog, "deviceNameField"), QStringLiteral("  "));
    QTest::mouseClick(child(dialog, "generateApiKeyButton"), Qt::LeftButton);
    // The dialog is busy immediately after the click, and the disabled button blocks a second
    // submission while it waits.
    QVERIFY(dialog->isBusy());
    QVERIFY(!child(dialog, "generateApiKeyButton")->isEnabled());
    QTRY_VERIFY(dialog->apiKey().has_value());
    QVERIFY(!dialog->isBusy());
    const QString key = *dialog->apiKey();
    // Keys issued by the service start with "gw_".
    QVERIFY(key.startsWith(QStringLiteral("gw_")));
    QVERIFY(child<QWidget>(dialog, "keyView")->isVisible());
    QCOMPARE(child<QrCodeWidget>(dialog, "apiKeyQrCode")->text(), key);
    QCOMPARE(child<ApiKeyText>(dialog, "apiKeyText")->text(), key);

    // The list behind the dialog reloads with the new device while the dialog stays.
    QVERIFY(waitLoaded());
    QCOMPARE(list()->cards().size(), 4);
    // The new device comes last, with its name stored exactly as typed, and carries the key the
    // dialog shows.
    QCOMPARE(list()->cards().last()->device().name, QStringLiteral("  "));
    QCOMPARE(list()->cards().last()->device().apiKey, key);
    QVERIFY(dialog->isVisible());

    if (MessageBar* bar = MessageBar::current(dialog))
        bar->hide(); // the earlier "Please enter device name" would cover the picture
    saveSnapshot(dialog, QStringLiteral("gateway_register_key"));
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    auto* copy = child(dialog, "copyApiKeyButton");
    QCOMPARE(copy->toolTip(), QStringLiteral("Copy to clipboard"));
    QTest::mouseClick(copy, Qt::LeftButton);
    // The copy is recorded once both as plain text and as secret text.
    QCOMPARE(m_clipboard->texts, QStringList{key});
    QCOMPARE(m_clipboard->secrets, QStringList{key}); // marked for clipboard managers
    QCOMPARE(messageText(dialog), QStringLiteral("API Key copied to clipboard"));

    // Closing deletes the register dialog, so a QPointer is needed to observe it going away.
    QPointer<RegisterDeviceDialog> guard(dialog);
    QTest::mouseClick(child(dialog, "dialogCloseButton"), Qt::LeftButton);
    QTRY_VERIFY(!guard);
}

void TestGatewayDashboardScreen::failedRegistrationStaysOnTheForm()
{
    startSim(SimProcess::Seed::None);
    open();
    QVERIFY(waitLoaded());
    RegisterDeviceDialog* dialog = openRegisterDialog();
    QVERIFY(dialog);
    // The fault has no method field and targets the register path; its kind is an HTML 500 reply.
    QVERIFY(m_sim->setFault(QJsonObject{{"path", "v1/gateway/devices/register"}, {"kind", "html500"}}));
    QTest::keyClicks(child<QLineEdit>(dialog, "deviceNameField"), QStringLiteral("Shop phone"));
    QTest::mouseClick(child(dialog, "generateApiKeyButton"), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isBusy());
    // The failure is shown with a "Server error: " prefix and the Error kind, while the dialog
    // stays on the form.
    QVERIFY(messageText(dialog).startsWith(QStringLiteral("Server error: ")));
    QCOMPARE(MessageBar::current(dialog)->kind(), MessageBar::Kind::Error);
    QVERIFY(!dialog->apiKey());
    QVERIFY(child<QWidget>(dialog, "registerForm")->isVisible());
    QVERIFY(child(dialog, "generateApiKeyButton")->isEnabled());
    // The typed name survives the failure, so a retry needs no retyping.
    QCOMPARE(child<QLineEdit>(dialog, "deviceNameField")->text(), QStringLiteral("Shop phone"));

    // Trying again works.
    QTest::mouseClick(child(dialog, "generateApiKeyButton"), Qt::LeftButton);
    QTRY_VERIFY(dialog->apiKey().has_value());
    QVERIFY(waitLoaded());
    QCOMPARE(cardNames(list()), QStringList{"Shop phone"});
}

void TestGatewayDashboardScreen::messagesOpenOverTheShell()
{
    startSim(SimProcess::Seed::Demo);
    open();
    QVERIFY(waitLoaded());
    // "Messages" pushes a MessagesScreen onto the navigator above the shell.
    QTest::mouseClick(child(list()->cards().at(0), "messagesButton"), Qt::LeftButton);
    QCOMPARE(m_navigator->depth(), 2);
    auto* page = qobject_cast<MessagesScreen*>(m_navigator->top());
    QVERIFY(page);
    QVERIFY(page->isVisible());
    // The navigator shows only its top page, so the shell with the dashboard is hidden.
    QVERIFY(!m_shell->isVisible());
    QCOMPARE(labelText(page, "deviceName"), QStringLiteral("Pixel 7 (Front Counter)"));
    // The demo's first device has 45 messages: a full first page of 20.
    QTRY_COMPARE(page->cubit().state().messages.size(), 20);
    // A full page of 20 means more pages may exist.
    QVERIFY(page->hasMorePages());
    saveSnapshot(m_root.get(), QStringLiteral("gateway_messages_demo"));

    // Going back pops the messages page, and the shell with its three cards shows again.
    QTest::mouseClick(child(page, "backButton"), Qt::LeftButton);
    QCOMPARE(m_navigator->depth(), 1);
    QVERIFY(m_shell->isVisible());
    QCOMPARE(list()->cards().size(), 3);

    // "Send SMS" opens the device's send dialog.
    QTest::mouseClick(child(list()->cards().at(1), "sendSmsButton"), Qt::LeftButton);
    // The send dialog is found by object name among the screen's children.
    auto* dialog = m_screen->findChild<QDialog*>("deviceSendSmsDialog");
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(dialog->findChild<QLabel*>() != nullptr);
    QStringList titles;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        titles.append(label->text());
    // On failure, the message lists every label text in the dialog.
    QVERIFY2(titles.contains(QStringLiteral("via Galaxy A54 (Delivery Van)")), qPrintable(titles.join(", ")));
    // The dialog is closed so it is not left open when cleanup destroys the window.
    dialog->close();
}

QTEST_MAIN(TestGatewayDashboardScreen)
#include "tst_gateway_dashboard_screen.moc"
