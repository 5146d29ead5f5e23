#include "views/clients/clients_screen.h"

#include "blocs/clients/clients_cubit.h"
#include "core/event_bus.h"
#include "core/events/clients_changed_event.h"
#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "views/clients/clients_view.h"
#include "widgets/palette.h"

#include <QVBoxLayout>

ClientsScreen::ClientsScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new ClientsCubit(ProvidedObjects::of<ClientRepository>(parent),
                                                ProvidedObjects::of<CampaignRepository>(parent), this)),
      m_view(new ClientsView(*m_cubit, this))
{
    setObjectName(QStringLiteral("clientsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#clientsScreen { background: @headerGrey; }")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_cubit->loadClients();
    // An import adds clients behind this screen's back.
    if (EventBus* bus = ProvidedObjects::maybeOf<EventBus>(parent))
        bus->on<ClientsChangedEvent>(this, [this](const ClientsChangedEvent&) { m_cubit->loadClients(); });
}

ClientsScreen::~ClientsScreen()
{
    m_cubit->close();
}
