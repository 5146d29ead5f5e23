/*
 * Builds the campaigns screen's objects: a CampaignsCubit around the CampaignRepository found from
 * parent, a finder over that cubit, and the view. It hands the finder to the view and starts
 * loading at once. The destructor closes both state holders, finder first.
 */
#include "views/campaigns/campaigns_screen.h"

#include "blocs/campaigns/campaign_finder_cubit.h"
#include "blocs/campaigns/campaigns_cubit.h"
#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "views/campaigns/campaigns_view.h"
#include "widgets/palette.h"

#include <QVBoxLayout>

CampaignsScreen::CampaignsScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new CampaignsCubit(ProvidedObjects::of<CampaignRepository>(parent), this)),
      m_finder(new CampaignFinderCubit(*m_cubit, this)), m_view(new CampaignsView(*m_cubit, this))
{
    setObjectName(QStringLiteral("campaignsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Palette::sheet(QStringLiteral("QWidget#campaignsScreen { background: @pageBackground; }")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The finder is handed over before loading starts, so the find bar is connected when the first
    // state arrives.
    m_view->showFinder(*m_finder);
    m_cubit->loadCampaigns();
}

CampaignsScreen::~CampaignsScreen()
{
    // The finder was built on the cubit, so it is closed before the cubit.
    m_finder->close();
    m_cubit->close();
}
