/*
 * Composes one message to send through one device. The constructor builds a scrolling body with
 * the recipient picker, template dropdown, message field, length counter and encoding line.
 * SendingOptions is added only when a SendJobs is provided above the parent. It then starts
 * loading clients, which reach the picker on each directory change. send either hands the message
 * to SendJobs as a job and closes at once, or calls GatewayCubit::sendSms and waits.
 * onGatewayChanged mirrors the cubit's loading state on the button and closes on SmsSent. event
 * keeps the window height matched to the layout, and reject consults DiscardChangesGuard.
 */
#include "views/gateway/send_sms_dialog.h"

#include "blocs/gateway/gateway_cubit.h"
#include "blocs/gateway/recipient_directory_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "core/provided_objects.h"
#include "widgets/button_style.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/discard_changes_guard.h"

#include "widgets/dialog_title_bar.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/recipient_picker.h"
#include "widgets/sending_options.h"
#include "widgets/sms_encoding_line.h"
#include "widgets/sms_length_counter.h"
#include "widgets/template_dropdown.h"
#include "widgets/text_lines.h"
#include <QLineEdit>
#include <QScrollArea>

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace gateway {

namespace {
// The visible height of the message field, in text lines.
constexpr int kMessageLines = 5;
}

SendSmsDialog::SendSmsDialog(GatewayCubit& cubit, RecipientDirectoryCubit* directory, qint64 deviceId,
                             const QString& deviceName, QWidget* parent)
    : QDialog(parent), m_cubit(&cubit), m_directory(directory), m_deviceId(deviceId)
{
    // Reparenting makes the dialog own the directory, so it is deleted with the dialog. directory
    // is dereferenced here unchecked and must not be null.
    m_directory->setParent(this);
    setObjectName(QStringLiteral("deviceSendSmsDialog"));
    setWindowTitle(QStringLiteral("Send SMS"));
    setModal(true);
    // The width is fixed once; only the height follows the content, in event().
    setFixedWidth(DialogFit::fittingWidth(parent, kMaxWidth));
    setStyleSheet(QStringLiteral("#deviceSendSmsDialog { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(12);
    auto* title = new DialogTitleBar(QStringLiteral("Send SMS"), QStringLiteral("via ") + deviceName, this);
    connect(title, &DialogTitleBar::closeRequested, this, &QDialog::reject);
    layout->addWidget(title);

    // The fields scroll when the window is too low for them (many recipients, a template's fields); the
    // title and the button stay in view.
    auto* body = new QWidget(this);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    m_picker = new RecipientPicker(this);
    connect(m_picker, &RecipientPicker::recipientsChanged, this, &SendSmsDialog::onRecipientsChanged);
    fields->addWidget(m_picker);

    m_message = new QPlainTextEdit(this);
    // Added before the "Message" label, so the template selector sits above the field it fills.
    m_template = new TemplateDropdown(m_message, std::nullopt, this);
    fields->addWidget(m_template);

    auto* label = DialogStyle::fieldLabel(QStringLiteral("Message"), this, m_message);
    fields->addWidget(label);
    m_message->setObjectName(QStringLiteral("messageField"));
    m_message->setPlaceholderText(QStringLiteral("Enter your message"));
    m_message->setAccessibleName(QStringLiteral("Message"));
    m_message->setTabChangesFocus(true);
    TextLines::setHeightInLines(m_message, kMessageLines);
    fields->addWidget(m_message);
    m_counter = new SmsLengthCounter(this);
    m_counter->setObjectName(QStringLiteral("smsLengthCounter"));
    m_counter->follow(m_message);
    fields->addWidget(m_counter);
    auto* encoding = new SmsEncodingLine(this);
    encoding->follow(m_message);
    fields->addWidget(encoding);
    // With several recipients the send can become a sending job that outlives the dialog.
    m_jobs = ProvidedObjects::maybeOf<SendJobs>(parent);
    if (m_jobs) {
        m_options = new SendingOptions(this);
        fields->addWidget(m_options);
        // Runs on both text and recipient changes, so the options always preview the current
        // message against the current numbers.
        auto previewNow = [this] { m_options->preview(m_message->toPlainText(), addressees()); };
        connect(m_message, &QPlainTextEdit::textChanged, this, previewNow);
        connect(m_picker, &RecipientPicker::recipientsChanged, this, previewNow);
    }

    layout->addWidget(DialogFit::install(this, body));

    m_send = new LoadingButton(QStringLiteral("Send SMS"), this);
    ButtonStyle::makeDark(m_send);
    m_send->setObjectName(QStringLiteral("sendSmsButton"));
    m_send->setMinimumHeight(44);
    connect(m_send, &QPushButton::clicked, this, &SendSmsDialog::send);
    DialogKeys::install(this, m_send);
    DiscardChangesGuard::install(this);
    // Enter in the picker adds the typed number; it never sends.
    DialogKeys::markSearchField(m_picker->searchField());
    layout->addWidget(m_send);

    connect(m_cubit, &CubitBase::changed, this, &SendSmsDialog::onGatewayChanged);
    connect(m_directory, &CubitBase::changed, this,
            [this] { m_picker->setClients(m_directory->state().clients); });
    // The cubit is shared, so a load already running when the dialog opens shows as busy at once.
    m_send->setLoading(m_cubit->isLoading());
    // Must follow the directory connection above, so no client update is missed.
    m_directory->loadClients();
}

void SendSmsDialog::send()
{
    // A send already under way keeps the cubit loading, which also blocks a second send.
    if (!m_cubit || m_cubit->isLoading())
        return;
    const QStringList recipients = m_picker->numbers();
    const QString message = m_message->toPlainText();
    // Both checks use the raw text, so a message of only spaces is accepted.
    if (recipients.isEmpty() || message.isEmpty()) {
        MessageBar::show(this, QStringLiteral("Please add recipients and message"));
        return;
    }
    // m_options exists only when m_jobs does, so m_jobs is valid inside this branch.
    if (m_options && m_options->makesJob()) {
        if (!m_jobs->hasJournal())
            m_jobs->openForSignedInAccount();
        const QList<SendJobRecipient> list =
            SendJobBuilder::build(message, addressees(), m_options->settings({m_deviceId}));
        // start fails when another job is running; the dialog then stays open with everything
        // entered.
        if (!m_jobs->start(message, list, m_options->pacing())) {
            MessageBar::showError(this, QStringLiteral("Error: a sending job is already under way"));
            return;
        }
        // The parent is taken before accept so the success message can appear on the screen behind
        // once the dialog has closed.
        QWidget* anchor = parentWidget();
        accept();
        if (anchor)
            MessageBar::show(anchor, QStringLiteral("Sending started"), MessageBar::Kind::Success);
        return;
    }
    // The outcome arrives later through onGatewayChanged.
    m_cubit->sendSms(m_deviceId, message, recipients);
}

QList<SendJobBuilder::Addressee> SendSmsDialog::addressees() const
{
    // Clients are indexed by mobile number; if two clients share a number, the later one replaces
    // the earlier. A typed number with no matching client gets nullopt.
    QHash<QString, Client> byNumber;
    if (m_directory)
        for (const Client& client : m_directory->state().clients)
            byNumber.insert(client.mobile, client);
    QList<SendJobBuilder::Addressee> list;
    for (const QString& number : m_picker->numbers()) {
        const auto it = byNumber.constFind(number);
        list.append({number, it != byNumber.constEnd() ? std::optional<Client>(*it) : std::nullopt});
    }
    return list;
}

void SendSmsDialog::onGatewayChanged()
{
    if (!m_cubit)
        return;
    m_send->setLoading(m_cubit->isLoading());
    if (!isVisible())
        return; // closed already: the reload after a send is none of its business
    const GatewayState& state = m_cubit->state();
    if (std::holds_alternative<SmsSent>(state)) {
        QWidget* anchor = parentWidget();
        accept();
        if (anchor)
            MessageBar::show(anchor, QStringLiteral("SMS sent successfully"), MessageBar::Kind::Success);
    } else if (const auto* error = std::get_if<GatewayError>(&state)) {
        MessageBar::showError(this, QStringLiteral("Error: ") + error->message);
    }
}

bool SendSmsDialog::event(QEvent* event)
{
    // The base class handles the event first; the height is then recomputed from the layout for
    // the current width.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest && layout()) {
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                         : layout()->totalSizeHint().height();
        // Skipping a zero height or an unchanged one avoids collapsing the window and avoids
        // repeated resizes. Example: a chip that wraps the picker onto a second row raises
        // totalHeightForWidth, and the dialog grows by that amount.
        if (height > 0 && height != this->height())
            resize(width(), height);
    }
    return handled;
}

void SendSmsDialog::onRecipientsChanged()
{
    // The template's client name follows the first picked recipient.
    m_template->setClientName(m_picker->firstDisplayName());
}

} // namespace gateway

void gateway::SendSmsDialog::reject()
{
    // The title bar's close is connected to QDialog::reject, which dispatches virtually to this
    // override, so it also passes through the guard.
    if (DiscardChangesGuard::allowsClose(this))
        QDialog::reject();
}
