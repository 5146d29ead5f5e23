/*
 * Builds the gateway's main screen: a heading with refresh, download and register actions, the
 * devices list, and a loading overlay. It owns a GatewayCubit that the list and the dialogs share.
 * Each state change runs render(), which toggles the overlay and the header buttons and then
 * completes any pending request to open a device's message log. The screen loads devices once at
 * the end of construction and closes the cubit in its destructor.
 */
#include "views/gateway/gateway_dashboard_screen.h"

#include "blocs/gateway/gateway_cubit.h"
#include "blocs/gateway/recipient_directory_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/platform/platform_services.h"
#include "core/platform/url_opener.h"
#include "core/provided_objects.h"
#include "repositories/client_repository.h"
#include "repositories/service_client.h"
#include "views/gateway/devices_list.h"
#include "views/gateway/loading_overlay.h"
#include "views/gateway/messages_screen.h"
#include "views/gateway/register_device_dialog.h"
#include "views/gateway/send_sms_dialog.h"
#include "widgets/heading_row_layout.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/screen_shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Logs warnings and more severe messages by default; the category can be made more verbose through
// Qt logging rules.
Q_LOGGING_CATEGORY(lcGatewayScreen, "tavri.gateway.screen", QtWarningMsg)

namespace {
QLabel* headingLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}
} // namespace

// The service client is looked up from the parent, since that lookup happens while this widget is
// still being constructed.
GatewayDashboardScreen::GatewayDashboardScreen(QWidget* parent)
    : QWidget(parent),
      m_cubit(new GatewayCubit(GatewayRepository(ProvidedObjects::of<ServiceClient>(parent)), this))
{
    setObjectName(QStringLiteral("gatewayDashboardScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#gatewayDashboardScreen { background: @headerGrey; }")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 0);
    layout->setSpacing(20);
    layout->addWidget(buildHeading());
    m_list = new DevicesList(*m_cubit, this);
    // The list reports only messages and send SMS requests; status changes and deletions go from
    // the list straight to the cubit.
    connect(m_list, &DevicesList::messagesRequested, this, &GatewayDashboardScreen::openMessages);
    connect(m_list, &DevicesList::sendSmsRequested, this, &GatewayDashboardScreen::openSendSms);
    layout->addWidget(m_list, 1);

    // Created after the list, the overlay is a later sibling and is therefore stacked above it.
    m_overlay = new LoadingOverlay(this);
    connect(m_cubit, &CubitBase::changed, this, &GatewayDashboardScreen::render);
    render();
    // The connection and the first render come before the load, so the loading state it enters is
    // drawn.
    m_cubit->loadDevices();
}

GatewayDashboardScreen::~GatewayDashboardScreen()
{
    // The cubit is closed explicitly before the child objects are destroyed.
    m_cubit->close();
}

QWidget* GatewayDashboardScreen::buildHeading()
{
    // The buttons go under the title when the window is too narrow for both on one line.
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("gatewayHeading"));
    auto* titles = new QWidget(row);
    auto* layout = new QHBoxLayout(titles);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(headingLabel(
        QStringLiteral("SMS Gateway"),
        Palette::sheet(QStringLiteral("font-size: 26px; font-weight: bold; color: @text;")), titles));
    layout->addWidget(headingLabel(
        QStringLiteral("/"), Palette::sheet(QStringLiteral("font-size: 22px; color: @hintGrey;")), titles));
    layout->addWidget(headingLabel(
        QStringLiteral("My Devices"),
        Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @bodyText;")), titles));
    layout->addStretch();

    auto* buttons = new QWidget(row);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(10);
    // The heading layout receives the titles first and the buttons second.
    auto* rowLayout = new HeadingRowLayout(row, 10);
    rowLayout->addWidget(titles);
    rowLayout->addWidget(buttons);

    auto* refresh = new QToolButton(buttons);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setIcon(Icons::icon(QStringLiteral("refresh"), Palette::kBodyText));
    refresh->setIconSize(QSize(22, 22));
    refresh->setAutoRaise(true);
    refresh->setToolTip(QStringLiteral("Refresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setStyleSheet(
        Palette::sheet(QStringLiteral("QToolButton { border: none; padding: 8px; border-radius: 18px; } "
                                      "QToolButton:hover { background: @border; }")));
    // Refresh reloads the same cubit that the list draws from.
    connect(refresh, &QToolButton::clicked, this, [this] { m_cubit->loadDevices(); });
    m_refresh = refresh;
    buttonsLayout->addWidget(refresh);

    auto* download = new QPushButton(QStringLiteral("Download App"), buttons);
    download->setObjectName(QStringLiteral("downloadAppButton"));
    download->setAccessibleName(QStringLiteral("Download App"));
    download->setIcon(Icons::buttonIcon(QStringLiteral("download"), Palette::kBlue));
    download->setIconSize(Icons::buttonIconSize());
    download->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { border: 1px solid @blue; color: @blue; background: white; border-radius: 8px; "
        "padding: 9px 16px; font-size: 14px; font-weight: 600; } QPushButton:hover { background: @lightBlue; "
        "}")));
    connect(download, &QPushButton::clicked, this, &GatewayDashboardScreen::openDownloadPage);
    buttonsLayout->addWidget(download);

    auto* registerButton = new QPushButton(QStringLiteral("Register Device"), buttons);
    registerButton->setObjectName(QStringLiteral("registerDeviceButton"));
    registerButton->setAccessibleName(QStringLiteral("Register Device"));
    // Marks the button as the target of the screen's "add" shortcut.
    ScreenShortcuts::markAdd(registerButton, QStringLiteral("Register Device"));
    registerButton->setIcon(Icons::buttonIcon(QStringLiteral("add"), Qt::white));
    registerButton->setIconSize(Icons::buttonIconSize());
    registerButton->setProperty("primary", true);
    registerButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 14px; padding: 10px 16px; }"));
    connect(registerButton, &QPushButton::clicked, this, &GatewayDashboardScreen::openRegisterDialog);
    m_register = registerButton;
    buttonsLayout->addWidget(registerButton);
    return row;
}

void GatewayDashboardScreen::render()
{
    // The layer shows before the buttons are disabled and hides after they are enabled again, so the focused
    // button ("Refresh") is the one that gets the focus back.
    const bool loading = m_cubit->isLoading();
    if (loading)
        m_overlay->setVisible(true);
    m_refresh->setEnabled(!loading);
    m_register->setEnabled(!loading);
    if (!loading)
        m_overlay->setVisible(false);
    // Runs on every change so that a requested device log opens as soon as a load finishes.
    openPendingLog();
}

QUrl GatewayDashboardScreen::downloadUrl()
{
    // The address is built from the web address returned by Apis::webAddress().
    return QUrl(Apis::webAddress() + QStringLiteral("/downloads/tavri_sms_mobile.apk"));
}

void GatewayDashboardScreen::openDownloadPage()
{
    const QUrl url = downloadUrl();
    UrlOpener& opener = PlatformServices::urlOpener();
    // When the platform cannot open the URL, nothing happens and no message is shown.
    if (opener.canOpen(url))
        opener.open(url);
}

void GatewayDashboardScreen::openRegisterDialog()
{
    // The dialog works on the same cubit, so a registration shows up in this screen's list.
    auto* dialog = new RegisterDeviceDialog(*m_cubit, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void GatewayDashboardScreen::openMessages(const DeviceModel& device)
{
    // Without a navigator, the request is logged and dropped.
    Navigator* navigator = Navigator::of(this);
    if (!navigator) {
        qCWarning(lcGatewayScreen) << "no navigator to show the messages page on";
        return;
    }
    navigator->push(new MessagesScreen(*m_cubit, device.id, device.name, navigator));
}

// Stores the id and then either resolves it against the current state or starts a load, after
// which render() resolves it.
void GatewayDashboardScreen::openDeviceLog(qint64 deviceId)
{
    m_pendingLog = deviceId;
    // A list loaded earlier may miss a device registered since.
    if (m_cubit->isLoading())
        openPendingLog();
    else
        m_cubit->loadDevices();
}

// The request is one-shot. An error clears it, a state that is not loaded keeps it waiting, and a
// loaded list opens the matching device or shows a message when the id is missing.
void GatewayDashboardScreen::openPendingLog()
{
    if (!m_pendingLog)
        return;
    const GatewayState& state = m_cubit->state();
    if (std::holds_alternative<GatewayError>(state)) {
        m_pendingLog.reset(); // the error is shown in place of the list
        return;
    }
    const auto* loaded = std::get_if<GatewayLoaded>(&state);
    if (!loaded)
        return; // a load is under way
    const qint64 id = *m_pendingLog;
    m_pendingLog.reset();
    for (const DeviceModel& device : loaded->devices) {
        if (device.id == id) {
            openMessages(device);
            return;
        }
    }
    MessageBar::show(this, QStringLiteral("This device is no longer available"));
}

void GatewayDashboardScreen::openSendSms(const DeviceModel& device)
{
    // Each dialog gets a new recipient directory built from the ClientRepository provided for this
    // screen.
    auto* directory = new RecipientDirectoryCubit(ProvidedObjects::of<ClientRepository>(this));
    auto* dialog = new gateway::SendSmsDialog(*m_cubit, directory, device.id, device.name, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
