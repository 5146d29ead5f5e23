/*
 * Builds the clients screen: a clients cubit over the repositories found above the parent, a
 * finder cubit over that cubit, a segments cubit over a store chosen by session and user, and the
 * view bound to the cubit. Clients are loaded in the constructor, and again each time the event
 * bus reports a change to clients. The destructor closes the three cubits, the finder before the
 * clients cubit it was built over.
 */
#include "views/clients/clients_screen.h"

#include "blocs/clients/client_finder_cubit.h"
#include "blocs/clients/clients_cubit.h"
#include "blocs/clients/segments_cubit.h"
#include "core/event_bus.h"
#include "core/events/clients_changed_event.h"
#include "core/platform/session_scope.h"
#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/local_repository.h"
#include "repositories/segment_store.h"
#include "views/clients/clients_view.h"
#include "widgets/palette.h"

#include <QVBoxLayout>

namespace {
// Without a local repository or a signed-in user, the store file is chosen with user id 0.
std::unique_ptr<SegmentStore> segmentStoreFor(const QWidget* parent)
{
    const LocalRepository* local = ProvidedObjects::maybeOf<LocalRepository>(parent);
    const std::optional<User> user = local ? local->getUser() : std::nullopt;
    return std::make_unique<SegmentStore>(
        SegmentStore::fileFor(SessionScope::current(), user ? user->id : 0));
}
} // namespace

// Member order matters: m_finder is built from *m_cubit, so m_cubit must be declared, and so
// initialised, before it.
ClientsScreen::ClientsScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new ClientsCubit(ProvidedObjects::of<ClientRepository>(parent),
                                                ProvidedObjects::of<CampaignRepository>(parent), this)),
      m_finder(new ClientFinderCubit(*m_cubit, this)),
      m_segments(new SegmentsCubit(segmentStoreFor(parent), this)), m_view(new ClientsView(*m_cubit, this))
{
    setObjectName(QStringLiteral("clientsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("#clientsScreen { background: @headerGrey; }")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->showFinder(*m_finder, *m_segments);
    m_cubit->loadClients();
    // An import adds clients behind this screen's back.
    if (EventBus* bus = ProvidedObjects::maybeOf<EventBus>(parent))
        bus->on<ClientsChangedEvent>(this, [this](const ClientsChangedEvent&) { m_cubit->loadClients(); });
}

// The finder is closed before the clients cubit it was created over.
ClientsScreen::~ClientsScreen()
{
    m_finder->close();
    m_segments->close();
    m_cubit->close();
}
