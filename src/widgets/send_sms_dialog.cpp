/*
 * Builds and drives the single-SMS dialog from one cubit's state. The constructor stacks a loading
 * page (index 0) and the form page (index 1), connects the cubit's changed signal to render and
 * then starts loading devices. render switches pages, fills the device drop-down once the devices
 * arrive, and follows the sending flag. send validates the form, awaits the cubit's send and
 * either accepts or shows the error. reject passes through DiscardChangesGuard, so Cancel, Escape
 * and closing the window all ask first.
 */
#include "widgets/send_sms_dialog.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_style.h"

#include "blocs/gateway/send_sms_cubit.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/field_combo_box.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/sms_encoding_line.h"
#include "widgets/sms_length_counter.h"
#include "widgets/spinner_widget.h"
#include "widgets/template_dropdown.h"
#include "widgets/text_lines.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace clients {

namespace {
constexpr int kMessageLines = 5;

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    return DialogStyle::fieldLabel(text, parent);
}
} // namespace

SendSmsDialog::SendSmsDialog(const QString& phoneNumber, const QString& recipientName, SendSmsCubit* cubit,
                             QWidget* parent)
    : QDialog(parent), m_phoneNumber(phoneNumber), m_recipientName(recipientName), m_cubit(cubit)
{
    // The cubit becomes the dialog's child and is deleted together with it.
    m_cubit->setParent(this);
    setObjectName(QStringLiteral("clientSendSmsDialog"));
    setWindowTitle(QStringLiteral("Send SMS"));
    setModal(true);
    setFixedWidth(DialogFit::fittingWidth(parent, kWidth));
    setStyleSheet(QStringLiteral("#clientSendSmsDialog { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Page 0 is the spinner and page 1 the form; render chooses between them from loadingDevices.
    m_pages = new QStackedWidget(this);
    auto* loading = new QWidget(m_pages);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->setContentsMargins(24, 40, 24, 40);
    auto* spinner = new SpinnerWidget(36, Palette::kDarkBlue, loading);
    spinner->setObjectName(QStringLiteral("devicesLoadingIndicator"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_pages->addWidget(loading);
    m_pages->addWidget(buildForm());
    layout->addWidget(m_pages);

    // Connecting before loadDevices means no state change is missed, and the first render shows
    // whichever page the state calls for before loading starts.
    connect(m_cubit, &CubitBase::changed, this, &SendSmsDialog::render);
    render();
    m_cubit->loadDevices();
}

QWidget* SendSmsDialog::buildForm()
{
    auto* form = new QWidget(m_pages);
    form->setObjectName(QStringLiteral("sendSmsForm"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Send SMS"), form);
    ButtonStyle::makeDialogTitle(title);
    layout->addWidget(title);
    layout->addSpacing(8);

    // The fields scroll when the window is too low for them (a template's fields make the form taller); the
    // title and the buttons stay in view.
    auto* body = new QWidget(form);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(8);
    fields->addWidget(fieldLabel(QStringLiteral("Recipient"), body));
    m_recipient = new QLineEdit(m_phoneNumber, body);
    m_recipient->setObjectName(QStringLiteral("recipientField"));
    m_recipient->setReadOnly(true);
    m_recipient->setAccessibleName(QStringLiteral("Recipient"));
    fields->addWidget(m_recipient);

    fields->addWidget(fieldLabel(QStringLiteral("Select Device"), body));
    m_devices = new FieldComboBox(form);
    m_devices->setObjectName(QStringLiteral("deviceBox"));
    m_devices->setAccessibleName(QStringLiteral("Select Device"));
    fields->addWidget(m_devices);

    // The message field has to exist before the template drop-down, which writes into it. It is
    // added to the layout only after the drop-down, so it appears below it.
    m_message = new QPlainTextEdit(form);
    m_template = new TemplateDropdown(m_message, m_recipientName, body);
    fields->addWidget(m_template);

    fields->addWidget(fieldLabel(QStringLiteral("Message"), body));
    m_message->setObjectName(QStringLiteral("messageField"));
    m_message->setAccessibleName(QStringLiteral("Message"));
    m_message->setTabChangesFocus(true);
    // The field is sized to five text lines; the form scrolls rather than grows when templates add
    // fields.
    TextLines::setHeightInLines(m_message, kMessageLines);
    fields->addWidget(m_message);
    m_counter = new SmsLengthCounter(form);
    m_counter->setObjectName(QStringLiteral("smsLengthCounter"));
    // The counter and the encoding line both watch the same field, so each edit updates both
    // lines.
    m_counter->follow(m_message);
    fields->addWidget(m_counter);
    auto* encoding = new SmsEncodingLine(form);
    encoding->follow(m_message);
    fields->addWidget(encoding);
    layout->addWidget(DialogFit::install(this, body));
    layout->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), form);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    // Without auto-default, Enter pressed while Cancel has focus does not cancel the dialog.
    m_cancel->setAutoDefault(false);
    ButtonStyle::makeText(m_cancel);
    // reject is virtual, so this connection reaches the override below and its "Discard changes?"
    // check.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_send = new LoadingButton(QStringLiteral("Send"), form);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setProperty("primary", false);
    ButtonStyle::makeDark(m_send);
    m_send->setMinimumWidth(90);
    // The coroutine's task is discarded; send keeps running on its own across its co_await.
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    DialogKeys::install(this, m_send);
    // Works together with the reject override, which asks the guard before closing.
    DiscardChangesGuard::install(this);
    buttons->addWidget(m_send);
    layout->addLayout(buttons);
    return form;
}

bool SendSmsDialog::isLoadingDevices() const
{
    return m_cubit->state().loadingDevices;
}

void SendSmsDialog::render()
{
    const SendSmsState& state = m_cubit->state();
    m_pages->setCurrentIndex(state.loadingDevices ? 0 : 1);
    // m_shownDevices stays -1 until the first render after loading, so the drop-down is filled
    // once only. Later renders, for example when sending toggles, leave the user's choice alone.
    // With two devices it becomes 2 and the first is selected; with none the index is -1, and send
    // then asks for a device.
    if (!state.loadingDevices && m_shownDevices < 0) {
        m_shownDevices = int(state.devices.size());
        for (const DeviceModel& device : state.devices)
            m_devices->addItem(device.name, device.id);
        m_devices->setCurrentIndex(state.devices.isEmpty() ? -1 : 0);
        m_message->setFocus();
    }
    m_cancel->setEnabled(!state.sending);
    m_send->setLoading(state.sending);
    // The loading page and the form have different heights, so the dialog refits after every
    // render.
    adjustSize();
}

QCoro::Task<> SendSmsDialog::send()
{
    // A second click while a send is running, or before the devices are in, does nothing.
    if (m_cubit->state().sending || m_cubit->state().loadingDevices)
        co_return;
    const QString message = m_message->toPlainText();
    // Only a fully empty message is refused; a message of spaces alone passes.
    if (message.isEmpty()) {
        MessageBar::show(this, QStringLiteral("Please enter a message"));
        co_return;
    }
    if (m_devices->currentIndex() < 0) {
        MessageBar::show(this, QStringLiteral("Please select a device"));
        co_return;
    }
    const qint64 deviceId = m_devices->currentData().toLongLong();
    // The dialog can be closed and destroyed while the send is awaited; self becomes null then,
    // and nothing afterwards touches it.
    QPointer<SendSmsDialog> self(this);
    const ActionResult result = co_await m_cubit->send(deviceId, message, m_phoneNumber);
    if (!self)
        co_return;
    // A result that has neither succeeded nor failed leaves the dialog open with no message.
    if (result.succeeded())
        accept();
    else if (result.failed())
        MessageBar::showError(this, QStringLiteral("Error: ") + result.error);
}

} // namespace clients

// Cancel, Escape and the window's close all arrive here; the dialog closes only when the guard
// allows it.
void clients::SendSmsDialog::reject()
{
    if (DiscardChangesGuard::allowsClose(this))
        QDialog::reject();
}
