/*
 * Builds the campaign SMS dialog around a CampaignSmsCubit whose state drives what is shown. Each
 * changed signal calls render, which switches between the spinner and the form, updates the
 * recipient count and the device list, and reflects sending on the buttons. The constructor lays
 * out the form, renders once and starts loadData. handleSend validates the input, then either
 * sends one request through the cubit or, when the sending options make a job, hands the
 * recipients to SendJobs. The cubit is reparented to the dialog, so the dialog owns it.
 */
#include "views/campaigns/send_campaign_sms_dialog.h"

#include "blocs/campaigns/campaign_sms_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "core/provided_objects.h"
#include "widgets/button_style.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/field_combo_box.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/sending_options.h"
#include "widgets/sms_encoding_line.h"
#include "widgets/sms_length_counter.h"
#include "widgets/spinner_widget.h"
#include "widgets/template_dropdown.h"
#include "widgets/text_lines.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    return DialogStyle::fieldLabel(text, parent, buddy);
}

QLineEdit* readOnlyField(const QString& objectName, const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(name);
    field->setReadOnly(true);
    return field;
}
} // namespace

SendCampaignSmsDialog::SendCampaignSmsDialog(const Campaign& campaign, CampaignSmsCubit* cubit,
                                             QWidget* parent)
    : QDialog(parent), m_cubit(cubit), m_pages(new QStackedWidget(this)),
      m_campaignField(readOnlyField(QStringLiteral("campaignField"), QStringLiteral("Campaign"), this)),
      m_recipientsField(readOnlyField(QStringLiteral("recipientsField"), QStringLiteral("Recipients"), this)),
      m_devices(new FieldComboBox(this)),
      m_noDevices(new QLabel(QStringLiteral("No active devices available"), this)),
      m_message(new QPlainTextEdit(this)), m_counter(new SmsLengthCounter(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_send(new LoadingButton(QStringLiteral("Send to All"), this))
{
    // Reparenting makes the dialog the cubit's Qt parent, so the cubit is deleted together with
    // the dialog.
    m_cubit->setParent(this);
    setObjectName(QStringLiteral("sendCampaignSmsDialog"));
    setWindowTitle(QStringLiteral("Send Campaign SMS"));
    setModal(true);
    setFixedWidth(DialogFit::fittingWidth(parent, kWidth));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    // Page 0 is this spinner and page 1 the form; render chooses between them from state.loading.
    auto* loading = new QWidget(m_pages);
    auto* centre = new QGridLayout(loading);
    auto* spinner = new SpinnerWidget(36, Palette::kBlue, loading);
    spinner->setObjectName(QStringLiteral("loadingProgress"));
    centre->addWidget(spinner, 0, 0, Qt::AlignCenter);
    loading->setMinimumHeight(160);

    auto* form = new QWidget(m_pages);
    auto* title = new QLabel(QStringLiteral("Send Campaign SMS"), form);
    ButtonStyle::makeDialogTitle(title);
    m_campaignField->setParent(form);
    m_campaignField->setText(campaign.name);
    m_recipientsField->setParent(form);
    m_devices->setParent(form);
    m_devices->setObjectName(QStringLiteral("deviceBox"));
    m_devices->setAccessibleName(QStringLiteral("Select Device"));
    m_noDevices->setParent(form);
    m_noDevices->setObjectName(QStringLiteral("noDevicesText"));
    m_noDevices->setTextFormat(Qt::PlainText);
    m_noDevices->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @error;")));
    m_message->setParent(form);
    m_message->setObjectName(QStringLiteral("messageField"));
    m_message->setAccessibleName(QStringLiteral("Message"));
    m_message->setTabChangesFocus(true);
    TextLines::setHeightInLines(m_message, kMessageLines);
    // The template dropdown is given the message field to work on.
    m_templates = new TemplateDropdown(m_message, std::nullopt, form);
    m_counter->setParent(form);
    m_counter->setObjectName(QStringLiteral("lengthCounter"));
    m_counter->follow(m_message);

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAutoDefault(false);
    ButtonStyle::makeText(m_cancel);
    m_send->setObjectName(QStringLiteral("sendButton"));
    ButtonStyle::makeDark(m_send);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda starts the handleSend coroutine and does not keep the task it returns.
    connect(m_send, &QPushButton::clicked, this, [this] { handleSend(); });
    DialogKeys::install(this, m_send);
    DiscardChangesGuard::install(this);

    auto* deviceCaption = DialogStyle::fieldLabel(QStringLiteral("Select Device"), form, m_devices);
    deviceCaption->setObjectName(QStringLiteral("deviceCaption"));

    // The fields scroll when the window is too low for them (a template's fields make the form taller); the
    // title and the buttons stay in view.
    auto* body = new QWidget(form);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(6);
    fields->addWidget(caption(QStringLiteral("Campaign"), m_campaignField, body));
    fields->addWidget(m_campaignField);
    fields->addWidget(caption(QStringLiteral("Recipients"), m_recipientsField, body));
    fields->addWidget(m_recipientsField);
    fields->addWidget(deviceCaption);
    fields->addWidget(m_devices);
    fields->addWidget(m_noDevices);
    fields->addWidget(m_templates);
    fields->addWidget(caption(QStringLiteral("Message"), m_message, body));
    fields->addWidget(m_message);
    fields->addWidget(m_counter);
    auto* encoding = new SmsEncodingLine(form);
    encoding->follow(m_message);
    fields->addWidget(encoding);
    // The send can become a sending job that outlives the dialog.
    m_jobs = ProvidedObjects::maybeOf<SendJobs>(parent);
    if (m_jobs) {
        m_options = new SendingOptions(body);
        fields->addWidget(m_options);
        // The preview depends on both the message text and the loaded recipients, so it is
        // refreshed on every edit and on every cubit change.
        auto previewNow = [this] { m_options->preview(m_message->toPlainText(), addressees()); };
        connect(m_message, &QPlainTextEdit::textChanged, this, previewNow);
        connect(m_cubit, &CubitBase::changed, this, previewNow);
    }

    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(6);
    formLayout->addWidget(title);
    formLayout->addSpacing(8);
    formLayout->addWidget(DialogFit::install(this, body));
    formLayout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    formLayout->addLayout(buttons);
    // Only the device choice's caption follows whether there is a choice.
    connect(m_cubit, &CubitBase::changed, deviceCaption,
            [this, deviceCaption] { deviceCaption->setVisible(!m_cubit->state().devices.isEmpty()); });

    m_pages->addWidget(loading);
    m_pages->addWidget(form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(m_pages);

    connect(m_cubit, &CubitBase::changed, this, &SendCampaignSmsDialog::render);
    // Rendering once now makes the widgets match the cubit's current state before any change
    // arrives. The load is then started without being awaited.
    render();
    loadData();
}

bool SendCampaignSmsDialog::isLoading() const
{
    return m_cubit->state().loading;
}

std::optional<qint64> SendCampaignSmsDialog::selectedDeviceId() const
{
    const int index = m_devices->currentIndex();
    const auto& devices = m_cubit->state().devices;
    // An empty combo (index -1) or an index beyond the loaded devices gives none.
    if (index < 0 || index >= devices.size())
        return std::nullopt;
    return devices.at(index).id;
}

void SendCampaignSmsDialog::render()
{
    const CampaignSmsState& state = m_cubit->state();
    // The page is chosen again on every render, so the form appears as soon as state.loading turns
    // false.
    m_pages->setCurrentIndex(state.loading ? 0 : 1);
    // The field shows the number of recipient numbers in the state; for example, 3 numbers read "3
    // clients".
    m_recipientsField->setText(QString::number(state.recipients.size()) + QStringLiteral(" clients"));
    // The list is rebuilt only when the devices change, so a choice survives other changes.
    QStringList names;
    for (const CampaignSmsDevice& device : state.devices)
        names.append(device.name);
    QStringList shown;
    for (int i = 0; i < m_devices->count(); ++i)
        shown.append(m_devices->itemText(i));
    // For example, a change that only sets sending keeps the same names, and the user's choice
    // stays. A different device list is replaced, and the combo's first item becomes the choice.
    if (names != shown) {
        m_devices->clear();
        m_devices->addItems(names); // the first becomes the choice
    }
    // Exactly one of the combo and the "No active devices available" label is visible.
    m_devices->setVisible(!state.devices.isEmpty());
    m_noDevices->setVisible(state.devices.isEmpty());
    m_send->setLoading(state.sending);
    m_cancel->setEnabled(!state.sending);
    if (state.sending)
        m_send->setEnabled(false);
}

QCoro::Task<> SendCampaignSmsDialog::loadData()
{
    // The QPointer notices if the dialog is deleted during the await, so nothing is touched
    // afterwards.
    QPointer<SendCampaignSmsDialog> self(this);
    const ActionResult result = co_await m_cubit->load();
    if (!self)
        co_return;
    // The form replaces the spinner page: focus goes to the message, never to a hidden control.
    m_message->setFocus();
    // On failure the form is still shown, with the error in the message bar.
    if (result.failed())
        MessageBar::showError(this, QStringLiteral("Error loading data: ") + result.error);
}

QCoro::Task<> SendCampaignSmsDialog::handleSend()
{
    // A second press while a send is running is ignored.
    if (m_cubit->state().sending)
        co_return;
    const QString message = m_message->toPlainText();
    const std::optional<qint64> deviceId = selectedDeviceId();
    // checkSend returns the text to show, or none when the send may go ahead. A problem is shown
    // with show, not showError, and the dialog stays open.
    if (const auto problem =
            CampaignSmsCubit::checkSend(message, deviceId, m_cubit->state().recipients.size())) {
        MessageBar::show(this, *problem);
        co_return;
    }
    // With options that make a job, the dialog accepts only when the job started. If the job is
    // refused, the dialog stays open with the error shown.
    if (m_options && m_options->makesJob()) {
        if (startJob(message, *deviceId))
            accept();
        co_return;
    }
    QPointer<SendCampaignSmsDialog> self(this);
    const ActionResult result = co_await m_cubit->send(*deviceId, message);
    // isVisible catches a dialog that was closed but not deleted while the request ran.
    if (!self || !isVisible())
        co_return; // gone or closed while sending: no result any more
    // A result that neither succeeded nor failed neither closes the dialog nor shows anything.
    if (result.succeeded())
        accept();
    else if (result.failed())
        MessageBar::showError(this, QStringLiteral("Error: ") + result.error);
}

QList<SendJobBuilder::Addressee> SendCampaignSmsDialog::addressees() const
{
    const CampaignSmsState& state = m_cubit->state();
    QList<SendJobBuilder::Addressee> list;
    list.reserve(state.recipients.size());
    // Numbers and members are paired by position. A number gets a client record only when the
    // member at the same index has that mobile. For example, numbers [A, B] with one member whose
    // mobile is A give A with its record and B with none.
    for (qsizetype i = 0; i < state.recipients.size(); ++i) {
        const QString& number = state.recipients.at(i);
        const bool known = i < state.members.size() && state.members.at(i).mobile == number;
        list.append({number, known ? std::optional<Client>(state.members.at(i)) : std::nullopt});
    }
    return list;
}

bool SendCampaignSmsDialog::startJob(const QString& message, qint64 deviceId)
{
    // The chosen device first; spreading takes the other active ones in turn.
    QList<qint64> devices{deviceId};
    // For example, devices 1, 2 and 3 with device 2 chosen give the order 2, 1, 3.
    for (const CampaignSmsDevice& device : m_cubit->state().devices)
        if (device.id != deviceId)
            devices.append(device.id);
    const QList<SendJobRecipient> recipients =
        SendJobBuilder::build(message, addressees(), m_options->settings(devices));
    // The journal is opened for the signed-in account only when none is open yet, before the job
    // starts.
    if (!m_jobs->hasJournal())
        m_jobs->openForSignedInAccount();
    // When start refuses, the dialog stays open with the error shown, and m_startedJob stays
    // false.
    if (!m_jobs->start(message, recipients, m_options->pacing())) {
        MessageBar::showError(this, QStringLiteral("Error: a sending job is already under way"));
        return false;
    }
    // startedJob reports this afterwards, so the caller can tell a started job from a direct send.
    m_startedJob = true;
    return true;
}

void SendCampaignSmsDialog::reject()
{
    // DiscardChangesGuard decides whether the dialog may close. When closing is not allowed, the
    // dialog stays open and the base reject is skipped.
    if (DiscardChangesGuard::allowsClose(this))
        QDialog::reject();
}
