/*
 * Builds the Send tab's card and connects it to two state holders. The card holds a heading, a
 * device selector, a recipient picker, a composer and a busy-aware send button. A
 * RecipientDirectoryCubit, owned by the tab, fills the picker's client list. The shared
 * MessagingCubit redraws the devices and the button whenever it changes, and reports each send
 * outcome. send() checks the inputs and passes one request to the shared cubit. onStateChanged
 * shows each success or error once, then acknowledges it with clearSuccess or clearError so later
 * changes do not show it again.
 */
#include "views/messaging/send_sms_tab.h"

#include "blocs/gateway/recipient_directory_cubit.h"
#include "blocs/messaging/messaging_cubit.h"
#include "core/provided_objects.h"
#include "repositories/client_repository.h"
#include "views/messaging/device_selector.h"
#include "views/messaging/message_composer.h"
#include "views/messaging/tab_card.h"
#include "views/messaging/tab_heading.h"
#include "widgets/card_panel.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/recipient_picker.h"

#include <QLineEdit>
#include <QVBoxLayout>

SendSmsTab::SendSmsTab(MessagingCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(&cubit),
      m_directory(new RecipientDirectoryCubit(ProvidedObjects::of<ClientRepository>(parent), this))
{
    setObjectName(QStringLiteral("sendSmsTab"));
    auto* page = new TabCard(this);
    QWidget* card = page->card();
    QVBoxLayout* layout = page->body();
    layout->addWidget(new TabHeading(QStringLiteral("message"), QStringLiteral("Send SMS"),
                                     QStringLiteral("Send a message to any recipient(s)"), card));
    m_devices = new DeviceSelector(cubit, DeviceSelector::Loading::Spinner, card);
    layout->addWidget(m_devices);
    m_picker = new RecipientPicker(card);
    layout->addWidget(m_picker);
    m_composer = new MessageComposer(card);
    layout->addWidget(m_composer);
    m_send = new LoadingButton(QStringLiteral("Send Message"), card);
    m_send->setObjectName(QStringLiteral("sendMessageButton"));
    m_send->setFixedHeight(48);
    connect(m_send, &QPushButton::clicked, this, &SendSmsTab::send);
    layout->addWidget(m_send);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page);

    // Connected before loadClients() below, so the first client list the directory publishes
    // reaches the picker.
    connect(m_directory, &CubitBase::changed, this,
            [this] { m_picker->setClients(m_directory->state().clients); });
    connect(m_cubit, &CubitBase::changed, this, &SendSmsTab::onStateChanged);
    // Only drawn now: a message or error published before the tab existed is not this tab's to show.
    render();
    m_directory->loadClients();
}

void SendSmsTab::send()
{
    // A click while a request is in flight does nothing, so repeated clicks cannot start a second
    // send.
    if (m_cubit->state().isSending)
        return;
    const QStringList recipients = m_picker->numbers();
    const QString message = m_composer->text();
    // Both checks are on length only: a message of just spaces is not empty and is sent.
    if (recipients.isEmpty() || message.isEmpty()) {
        MessageBar::show(this, QStringLiteral("Please add recipients and message"));
        return;
    }
    // The picker and composer keep their contents here; they are emptied only when the success
    // state arrives.
    m_cubit->sendSms(message, recipients);
}

void SendSmsTab::render()
{
    const MessagingState& state = m_cubit->state();
    m_devices->render(state);
    m_send->setLoading(state.isSending);
}

void SendSmsTab::onStateChanged()
{
    render();
    const MessagingState& state = m_cubit->state();
    // Success is checked first; an error set in the same state is not shown on this change.
    if (state.sendSuccess) {
        MessageBar::show(this, QStringLiteral("SMS sent successfully!"), MessageBar::Kind::Success);
        m_picker->clear();
        m_composer->clear();
        // Without this acknowledgement, the same success would be shown again, and the inputs
        // emptied again, on the next state change.
        m_cubit->clearSuccess();
    } else if (state.error) {
        MessageBar::showError(this, QStringLiteral("Error: ") + *state.error);
        m_cubit->clearError();
    }
}
