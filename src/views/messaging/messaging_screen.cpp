#include "views/messaging/messaging_screen.h"

#include "blocs/messaging/bulk_recipients_handoff.h"
#include "blocs/messaging/messaging_cubit.h"
#include "blocs/send_jobs/send_jobs.h"
#include "core/provided_objects.h"
#include "repositories/service_client.h"
#include "views/messaging/bulk_sms_tab.h"
#include "views/messaging/messaging_content.h"
#include "widgets/palette.h"
#include "widgets/send_job_panel.h"

#include <QVBoxLayout>

MessagingScreen::MessagingScreen(QWidget* parent)
    : QWidget(parent),
      m_cubit(new MessagingCubit(GatewayRepository(ProvidedObjects::of<ServiceClient>(parent)), this))
{
    setObjectName(QStringLiteral("messagingScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#messagingScreen { background: @headerGrey; }")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The tabs are built with the screen as an ancestor, so they find the session's repositories.
    m_content = new MessagingContent(*m_cubit, this);
    // The sending job under way, whichever dialog started it.
    if (SendJobs* jobs = ProvidedObjects::maybeOf<SendJobs>(parent))
        layout->addWidget(new SendJobPanel(*jobs, this));
    layout->addWidget(m_content);
    // "Send SMS to these clients": the bulk tab opens with those clients chosen.
    if (auto* handoff = ProvidedObjects::maybeOf<BulkRecipientsHandoff>(parent);
        handoff && handoff->hasPending()) {
        m_content->showTab(MessagingContent::BulkSend);
        if (auto* bulk = qobject_cast<BulkSmsTab*>(m_content->currentTab()))
            bulk->preselect(handoff->take());
    }
    m_cubit->loadDevices();
}

MessagingScreen::~MessagingScreen()
{
    // The tabs go before the state holder they follow.
    delete m_content;
    m_cubit->close();
}
