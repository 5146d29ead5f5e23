#pragma once

#include "models/campaign.h"
#include "views/campaigns/add_campaign_result.h"
#include "views/campaigns/campaign_action.h"

#include <QWidget>
#include <qcorotask.h>

class AuthRepository;
class CampaignRepository;
class CampaignsCubit;
class CampaignsTable;
class CampaignsTableModel;
class QLabel;
class QStackedWidget;

// The campaigns screen's content: the header with "Add Campaign", then, by state, a progress indicator,
// "Error: " and the message, "No campaigns available", or the table; and the flows of the row actions.
class CampaignFindBar;
class CampaignFinderCubit;

class CampaignsView : public QWidget
{
    Q_OBJECT
public:
    enum Page
    {
        InitialPage,
        LoadingPage,
        ErrorPage,
        EmptyPage,
        TablePage
    };

    // Finds the AuthRepository (for the signed-in user) and the CampaignRepository (for the dialogs' state
    // holders) above parent.
    CampaignsView(CampaignsCubit& cubit, QWidget* parent);

    CampaignsTable* table() const { return m_table; }
    // Puts the search and sort bar (CampaignFindBar) above the table, which then shows the finder's rows.
    void showFinder(CampaignFinderCubit& finder);
    CampaignFindBar* findBar() const { return m_findBar; }
    Page currentPage() const;

    void showAddCampaignDialog();
    QCoro::Task<> showEditCampaignDialog(qint64 campaignId);
    void confirmDeleteCampaign(const Campaign& campaign);
    void showSendCampaignEmailDialog(const Campaign& campaign);
    void showSendCampaignSmsDialog(const Campaign& campaign);
    void showExportMembersDialog(const Campaign& campaign);
    // Reads the campaign's members and writes them to a CSV file (the clients' export columns).
    QCoro::Task<> exportMembers(qint64 campaignId, QString path, bool withByteOrderMark);

private:
    QWidget* buildHeader();
    void render();
    void onAction(CampaignAction action, int row);
    bool isSuperAdmin() const;
    QCoro::Task<> createCampaign(AddCampaignResult result);
    QCoro::Task<> deleteCampaign(qint64 id);

    CampaignsCubit& m_cubit;
    AuthRepository& m_auth;
    CampaignRepository& m_campaigns;
    QStackedWidget* m_pages;
    QLabel* m_error;
    CampaignsTableModel* m_model;
    CampaignsTable* m_table;
    CampaignFindBar* m_findBar = nullptr;
};
