#pragma once

#include <QWidget>

class CampaignFinderCubit;
class CampaignsCubit;
class CampaignsView;

// The home shell's campaigns screen: its own CampaignsCubit around the application's CampaignRepository,
// loaded at once, shown by CampaignsView.
class CampaignsScreen : public QWidget
{
    Q_OBJECT
public:
    // Finds the CampaignRepository and the AuthRepository above parent.
    explicit CampaignsScreen(QWidget* parent);
    ~CampaignsScreen() override;

    CampaignsCubit& cubit() const { return *m_cubit; }
    CampaignsView* view() const { return m_view; }
    CampaignFinderCubit& finder() const { return *m_finder; }

private:
    CampaignsCubit* m_cubit;
    CampaignFinderCubit* m_finder;
    CampaignsView* m_view;
};
