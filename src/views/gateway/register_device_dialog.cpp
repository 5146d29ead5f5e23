/*
 * Collects a device name, asks GatewayCubit to register it, and switches to a key view when the
 * cubit's state becomes DeviceRegistered. generateApiKey refuses re-entry, marks the dialog busy
 * and awaits the cubit. onStateChanged, connected to the cubit's changed signal, then clears busy
 * and either builds the key view once or shows the GatewayError message. The key stays in m_apiKey
 * for copyKey. The cubit is held through a QPointer, so each handler returns early once the cubit
 * is gone.
 */
#include "views/gateway/register_device_dialog.h"

#include "blocs/gateway/gateway_cubit.h"
#include "core/error_text.h"
#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "views/gateway/api_key_text.h"
#include "views/gateway/qr_code_widget.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/dialog_title_bar.h"
#include "widgets/icons.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcRegisterDevice, "tavri.gateway.register", QtWarningMsg)

namespace {
// A plain-text, word-wrapping label with the given sheet, used for the key view's captions.
QLabel* textLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}
} // namespace

RegisterDeviceDialog::RegisterDeviceDialog(GatewayCubit& cubit, QWidget* parent)
    : QDialog(parent), m_cubit(&cubit)
{
    setObjectName(QStringLiteral("registerDeviceDialog"));
    setWindowTitle(QStringLiteral("Register New Device"));
    setModal(true);
    setMaximumWidth(kMaxWidth);
    setStyleSheet(QStringLiteral("#registerDeviceDialog { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(16);
    auto* title = new DialogTitleBar(QStringLiteral("Register New Device"), QString(), this);
    connect(title, &DialogTitleBar::closeRequested, this, &QDialog::reject);
    layout->addWidget(title);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildForm());
    layout->addWidget(m_pages);

    // Must follow buildForm, which is where m_generate is created.
    DialogKeys::install(this, m_generate);
    // Every state change of the shared cubit arrives here, including ones this dialog did not
    // cause; onStateChanged picks out the two it reacts to.
    connect(&cubit, &CubitBase::changed, this, &RegisterDeviceDialog::onStateChanged);
    // Opens at full width with the height the form page asks for.
    resize(kMaxWidth, sizeHint().height());
}

QWidget* RegisterDeviceDialog::buildForm()
{
    auto* form = new QWidget(m_pages);
    form->setObjectName(QStringLiteral("registerForm"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_name = new QLineEdit(form);
    layout->addWidget(DialogStyle::fieldLabel(QStringLiteral("Device Name"), form, m_name));
    m_name->setObjectName(QStringLiteral("deviceNameField"));
    m_name->setPlaceholderText(QStringLiteral("e.g., My Phone"));
    m_name->setAccessibleName(QStringLiteral("Device Name"));
    layout->addWidget(m_name);
    layout->addSpacing(12);
    m_generate = new LoadingButton(QStringLiteral("Generate API Key"), form);
    ButtonStyle::makeDark(m_generate);
    m_generate->setObjectName(QStringLiteral("generateApiKeyButton"));
    m_generate->setMinimumHeight(44);
    connect(m_generate, &QPushButton::clicked, this, [this] { generateApiKey(); });
    layout->addWidget(m_generate);
    return form;
}

QWidget* RegisterDeviceDialog::buildKeyView(const QString& key)
{
    auto* view = new QWidget(m_pages);
    view->setObjectName(QStringLiteral("keyView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(
        textLabel(QStringLiteral("Scan this QR code with your mobile app:"),
                  Palette::sheet(QStringLiteral("font-size: 15px; font-weight: 600; color: @text;")), view));
    // A 200-pixel square; the widget chooses a whole device-pixel scale inside it.
    auto* qr = new QrCodeWidget(key, 200, view);
    qr->setObjectName(QStringLiteral("apiKeyQrCode"));
    layout->addWidget(qr, 0, Qt::AlignHCenter);

    auto* box = new QFrame(view);
    box->setObjectName(QStringLiteral("apiKeyBox"));
    box->setStyleSheet(Palette::sheet(QStringLiteral(
        "#apiKeyBox { background: @headerGrey; border: 1px solid @border; border-radius: 8px; }")));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 8, 8, 12);
    boxLayout->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->addWidget(
        textLabel(QStringLiteral("API Key:"),
                  Palette::sheet(QStringLiteral("font-size: 13px; font-weight: bold; color: @bodyText;")),
                  box),
        1);
    auto* copy = new QToolButton(box);
    copy->setObjectName(QStringLiteral("copyApiKeyButton"));
    copy->setIcon(Icons::icon(QStringLiteral("content_copy"), Palette::kBlue));
    copy->setIconSize(QSize(18, 18));
    copy->setAutoRaise(true);
    copy->setToolTip(QStringLiteral("Copy to clipboard"));
    copy->setAccessibleName(QStringLiteral("Copy to clipboard"));
    connect(copy, &QToolButton::clicked, this, &RegisterDeviceDialog::copyKey);
    head->addWidget(copy);
    boxLayout->addLayout(head);
    boxLayout->addWidget(new ApiKeyText(key, box));
    layout->addWidget(box);
    layout->addWidget(textLabel(QStringLiteral("Or enter this API key manually in the mobile app"),
                                Palette::sheet(QStringLiteral("font-size: 12px; color: @mutedText;")), view));
    return view;
}

QCoro::Task<> RegisterDeviceDialog::generateApiKey()
{
    // Does nothing while a registration runs, after a key has arrived (the view switches only
    // once), or when the cubit has been destroyed.
    if (m_busy || m_apiKey || !m_cubit)
        co_return;
    // The name is used untrimmed, so a name of only spaces passes the empty check.
    const QString name = m_name->text();
    if (name.isEmpty()) {
        MessageBar::show(this, QStringLiteral("Please enter device name"));
        co_return;
    }
    // The dialog can be closed and deleted while suspended at the await. The QPointer tells the
    // catch block whether this still exists before it touches any member.
    QPointer<RegisterDeviceDialog> self(this);
    // On a normal return busy stays set; onStateChanged clears it when the cubit reports
    // DeviceRegistered or GatewayError.
    setBusy(true);
    try {
        co_await m_cubit->registerDevice(name);
    } catch (...) {
        // The state holder turns failures into GatewayError; this is only a safety net.
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcRegisterDevice) << "registration failed:" << text;
        setBusy(false);
        MessageBar::showError(this, QStringLiteral("Failed to register device: ") + text);
    }
}

void RegisterDeviceDialog::onStateChanged()
{
    if (!m_cubit)
        return;
    const GatewayState& state = m_cubit->state();
    if (const auto* registered = std::get_if<DeviceRegistered>(&state)) {
        // Later DeviceRegistered states are ignored, so the key view is built and added once.
        if (m_apiKey)
            return;
        // A device without an API key gives an empty string. That still switches the view and, by
        // setting m_apiKey, blocks any further generation.
        m_apiKey = registered->device.apiKey.value_or(QString());
        setBusy(false);
        QWidget* view = buildKeyView(*m_apiKey);
        m_pages->addWidget(view);
        m_pages->setCurrentWidget(view);
        // The height only grows: it becomes the larger of the current height and the key view's
        // hint, so the QR code fits without shrinking a taller window.
        resize(width(), qMax(height(), sizeHint().height()));
    } else if (const auto* error = std::get_if<GatewayError>(&state)) {
        setBusy(false);
        MessageBar::showError(this, error->message);
    }
}

void RegisterDeviceDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_generate->setLoading(busy);
}

void RegisterDeviceDialog::copyKey()
{
    // Before a key arrives there is nothing to copy and no message is shown.
    if (!m_apiKey)
        return;
    PlatformServices::clipboard().setSecret(*m_apiKey);
    MessageBar::show(this, QStringLiteral("API Key copied to clipboard"), MessageBar::Kind::Info,
                     kCopiedMessageMs);
}
