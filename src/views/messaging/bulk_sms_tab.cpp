/*
 * Puts the bulk tab together and owns its BulkSelection, which the client panel and the chips only
 * read. Every change to the selection goes through a handler here, which then calls
 * selectionChanged to redraw the panel, the chips and the sending-options preview. Clients come
 * from a RecipientDirectoryCubit made by the tab. Its changed signal replaces the clients and
 * applies numbers waiting from preselect. send hands the numbers to the MessagingCubit as one
 * request, or to SendJobs when the sending options make a job. The cubit's outcome comes back
 * through onStateChanged.
 */
#include "views/messaging/bulk_sms_tab.h"

#include "blocs/gateway/recipient_directory_cubit.h"
#include "blocs/messaging/messaging_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "core/provided_objects.h"
#include "repositories/client_repository.h"
#include "views/messaging/bulk_client_panel.h"
#include "views/messaging/bulk_selection_chips.h"
#include "views/messaging/device_selector.h"
#include "views/messaging/message_composer.h"
#include "views/messaging/tab_card.h"
#include "views/messaging/tab_heading.h"
#include "widgets/card_panel.h"
#include "widgets/icons.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/sending_options.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcorotask.h>

BulkSmsTab::BulkSmsTab(MessagingCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(&cubit),
      m_directory(new RecipientDirectoryCubit(ProvidedObjects::of<ClientRepository>(parent), this))
{
    setObjectName(QStringLiteral("bulkSmsTab"));
    auto* page = new TabCard(this);
    QWidget* card = page->card();
    QVBoxLayout* layout = page->body();
    layout->addWidget(new TabHeading(QStringLiteral("send_to_mobile"), QStringLiteral("Bulk SMS Send"),
                                     QStringLiteral("Send messages to multiple recipients at once"), card));
    m_devices = new DeviceSelector(cubit, DeviceSelector::Loading::EmptyBox, card);
    layout->addWidget(m_devices);

    auto* recipients = new QVBoxLayout;
    recipients->setSpacing(8);
    auto* label = new QLabel(QStringLiteral("Select Recipients"), card);
    label->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 13px; font-weight: 600; color: @bodyText;")));
    recipients->addWidget(label);
    recipients->addWidget(buildSearchField(card));
    // m_search exists only after buildSearchField, so the buddy is set here.
    label->setBuddy(m_search);
    m_panel = new BulkClientPanel(m_selection, card);
    // Hidden until the search field is clicked or typed in (setListVisible).
    m_panel->setVisible(false);
    connect(m_panel, &BulkClientPanel::selectAllToggled, this, [this] {
        m_selection.toggleAll();
        selectionChanged();
    });
    connect(m_panel, &BulkClientPanel::clientToggled, this, [this](const QString& number, bool checked) {
        m_selection.setSelected(number, checked);
        selectionChanged();
    });
    recipients->addWidget(m_panel);
    m_chips = new BulkSelectionChips(card);
    // When the last chip disappears, the focus returns to the search field.
    m_chips->setFallbackFocus(m_search);
    connect(m_chips, &BulkSelectionChips::removeRequested, this, [this](const QString& number) {
        m_selection.setSelected(number, false);
        selectionChanged();
    });
    recipients->addWidget(m_chips);
    layout->addLayout(recipients);

    m_composer = new MessageComposer(card);
    layout->addWidget(m_composer);
    // Sending options and the message preview exist only when a SendJobs object is provided;
    // elsewhere m_options stays null, and the code checks for it.
    m_jobs = ProvidedObjects::maybeOf<SendJobs>(parent);
    if (m_jobs) {
        m_options = new SendingOptions(card);
        layout->addWidget(m_options);
        // The preview follows typing only when the composer has a QPlainTextEdit child; selection
        // changes refresh it in selectionChanged.
        if (auto* edit = m_composer->findChild<QPlainTextEdit*>())
            connect(edit, &QPlainTextEdit::textChanged, this,
                    [this] { m_options->preview(m_composer->text(), addressees()); });
    }
    m_send = new LoadingButton(QStringLiteral("Send Bulk SMS"), card);
    m_send->setObjectName(QStringLiteral("sendBulkButton"));
    m_send->setFixedHeight(48);
    connect(m_send, &QPushButton::clicked, this, &BulkSmsTab::send);
    layout->addWidget(m_send);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page);

    connect(m_cubit, &CubitBase::changed, this, &BulkSmsTab::onStateChanged);
    // Only drawn now: a message or error published before the tab existed is not this tab's to show.
    render();
    loadClients();
}

QWidget* BulkSmsTab::buildSearchField(QWidget* parent)
{
    m_search = new QLineEdit(parent);
    m_search->setObjectName(QStringLiteral("bulkSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search clients"));
    m_search->setAccessibleName(QStringLiteral("Select Recipients"));
    m_search->setAccessibleDescription(QStringLiteral("Search clients"));
    m_search->setMinimumHeight(40);
    // The left and right margins leave room for the search icon and the clear button placed inside
    // the field.
    m_search->setTextMargins(28, 0, 32, 0);
    auto* inner = new QHBoxLayout(m_search);
    inner->setContentsMargins(8, 0, 6, 0);
    inner->setSpacing(0);
    auto* icon = new QLabel(m_search);
    icon->setPixmap(Icons::pixmap(QStringLiteral("search"), Palette::kHintGrey, 18));
    inner->addWidget(icon);
    inner->addStretch();
    m_clear = new QToolButton(m_search);
    m_clear->setObjectName(QStringLiteral("bulkClearSearchButton"));
    m_clear->setIcon(Icons::icon(QStringLiteral("close"), Palette::kBodyText));
    m_clear->setIconSize(QSize(18, 18));
    m_clear->setAutoRaise(true);
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->setAccessibleName(QStringLiteral("Clear"));
    m_clear->setVisible(false);
    connect(m_clear, &QToolButton::clicked, this, &BulkSmsTab::clearSearch);
    inner->addWidget(m_clear);
    // Watched so that a mouse press in the field opens the list (eventFilter).
    m_search->installEventFilter(this);
    // Typing shows the list (even when the text becomes empty); any change refilters.
    connect(m_search, &QLineEdit::textEdited, this, [this] { setListVisible(true); });
    connect(m_search, &QLineEdit::textChanged, this, &BulkSmsTab::onSearchEdited);
    return m_search;
}

bool BulkSmsTab::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed, so the field still takes focus and places the cursor.
    if (watched == m_search && event->type() == QEvent::MouseButtonPress)
        setListVisible(true);
    return QWidget::eventFilter(watched, event);
}

void BulkSmsTab::loadClients()
{
    m_clientsLoading = true;
    // Re-applies the current wish to show the list, so the panel hides while the clients load.
    setListVisible(m_listVisible);
    connect(m_directory, &CubitBase::changed, this, [this] {
        m_selection.setClients(m_directory->state().clients);
        // Waiting numbers are applied only once the loaded list has clients; std::exchange empties
        // m_preselect, so they are applied only once. An empty result keeps them waiting.
        if (!m_preselect.isEmpty() && !m_selection.clients().isEmpty()) {
            for (const QString& number : std::exchange(m_preselect, {}))
                m_selection.setSelected(number, true);
        }
        m_panel->reloadClients();
        m_chips->render(m_selection);
    });
    // The handler runs when the load task ends, whether it succeeded or failed.
    QCoro::connect(m_directory->loadClients(), this, [this] {
        m_clientsLoading = false; // a failure only ends the loading
        setListVisible(m_listVisible);
    });
}

void BulkSmsTab::preselect(QStringList numbers)
{
    m_preselect = std::move(numbers);
    // If clients are already loaded, the numbers are selected now; otherwise the directory's
    // changed handler in loadClients applies them.
    if (!m_selection.clients().isEmpty()) {
        for (const QString& number : std::exchange(m_preselect, {}))
            m_selection.setSelected(number, true);
        selectionChanged();
    }
}

void BulkSmsTab::onSearchEdited()
{
    const QString text = m_search->text();
    if (text.isEmpty() && m_clear->hasFocus())
        m_search->setFocus(); // never leave focus on the button that hides
    m_clear->setVisible(!text.isEmpty());
    m_panel->setQuery(text);
}

void BulkSmsTab::clearSearch()
{
    m_search->setFocus();
    // Clearing emits textChanged but not textEdited, so the list is not reopened; onSearchEdited
    // hides the clear button, and focus has already left it.
    m_search->clear();
    setListVisible(false);
}

void BulkSmsTab::setListVisible(bool visible)
{
    m_listVisible = visible;
    // The wish is stored even while loading, so the panel appears when loading ends if it was
    // asked for.
    const bool show = m_listVisible && !m_clientsLoading;
    // Focus is moved out before the panel hides, so it is not lost with a hidden widget.
    if (!show && m_panel->isAncestorOf(QApplication::focusWidget()))
        m_search->setFocus();
    m_panel->setVisible(show);
}

void BulkSmsTab::selectionChanged()
{
    m_panel->refresh();
    m_chips->render(m_selection);
    if (m_options)
        m_options->preview(m_composer->text(), addressees());
}

void BulkSmsTab::send()
{
    // No second send while the cubit reports a send in progress.
    if (m_cubit->state().isSending)
        return;
    const QString message = m_composer->text();
    if (m_selection.isEmpty() || message.isEmpty()) {
        MessageBar::show(this, QStringLiteral("Please select recipients and message"));
        return;
    }
    if (m_options && m_options->makesJob()) {
        startJob(message);
        return;
    }
    // The numbers are sent in selection order.
    m_cubit->sendSms(message, m_selection.numbers());
}

QList<SendJobBuilder::Addressee> BulkSmsTab::addressees() const
{
    QHash<QString, Client> byNumber;
    for (const Client& client : m_selection.clients())
        byNumber.insert(client.mobile, client);
    QList<SendJobBuilder::Addressee> list;
    for (const QString& number : m_selection.numbers()) {
        const auto it = byNumber.constFind(number);
        list.append({number, it != byNumber.constEnd() ? std::optional<Client>(*it) : std::nullopt});
    }
    return list;
}

void BulkSmsTab::startJob(const QString& message)
{
    const MessagingState& state = m_cubit->state();
    if (!state.selectedDeviceId) {
        MessageBar::show(this, QStringLiteral("Please select a device"));
        return;
    }
    // The selected device comes first, then every other active device in the state's order. The
    // selected one is included even when it is not active.
    QList<qint64> devices{*state.selectedDeviceId};
    for (const DeviceModel& device : state.devices)
        if (device.isActive && device.id != *state.selectedDeviceId)
            devices.append(device.id);
    const QList<SendJobRecipient> recipients =
        SendJobBuilder::build(message, addressees(), m_options->settings(devices));
    // The journal is opened only when a job is about to start and none is open yet.
    if (!m_jobs->hasJournal())
        m_jobs->openForSignedInAccount();
    // start returns false while another job runs; the selection and the message are kept, so the
    // user can try again.
    if (!m_jobs->start(message, recipients, m_options->pacing())) {
        MessageBar::showError(this, QStringLiteral("Error: a sending job is already under way"));
        return;
    }
    MessageBar::show(this, QStringLiteral("Sending started"), MessageBar::Kind::Success);
    // Cleared only after the job was accepted.
    m_selection.clear();
    selectionChanged();
    m_composer->clear();
}

void BulkSmsTab::render()
{
    const MessagingState& state = m_cubit->state();
    m_devices->render(state);
    m_send->setLoading(state.isSending);
}

void BulkSmsTab::onStateChanged()
{
    render();
    const MessagingState& state = m_cubit->state();
    // The success and the error are each acknowledged after being shown, so a later state change
    // does not show them again. Clearing the search text does not emit textEdited, so the list's
    // visibility is left as it was.
    if (state.sendSuccess) {
        MessageBar::show(this, QStringLiteral("Bulk SMS sent successfully!"), MessageBar::Kind::Success);
        m_selection.clear();
        selectionChanged();
        m_search->clear();
        m_composer->clear();
        m_cubit->clearSuccess();
    } else if (state.error) {
        MessageBar::showError(this, QStringLiteral("Error: ") + *state.error);
        m_cubit->clearError();
    }
}
