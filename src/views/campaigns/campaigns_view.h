#pragma once

#include "models/campaign.h"
#include "views/campaigns/campaign_action.h"

#include <QVariantMap>
#include <QWidget>
#include <qcorotask.h>

class AuthRepository;
class CampaignsCubit;
class CampaignsTable;
class CampaignsTableModel;
class QLabel;
class QStackedWidget;

// The campaigns screen's content: the header with "Add Campaign", then, by state, a progress indicator,
// "Error: " and the message, "No campaigns available", or the table; and the flows of the row actions.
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

    // Finds the AuthRepository above parent.
    CampaignsView(CampaignsCubit& cubit, QWidget* parent);

    CampaignsTable* table() const { return m_table; }
    Page currentPage() const;

    // The member ids of an add dialog's result: its "clients", or its "users" when it has no "clients".
    static QList<qint64> memberIdsOf(const QVariantMap& result);

    void showAddCampaignDialog();
    QCoro::Task<> showEditCampaignDialog(qint64 campaignId);
    void confirmDeleteCampaign(const Campaign& campaign);
    void showSendCampaignEmailDialog(const Campaign& campaign);
    void showSendCampaignSmsDialog(const Campaign& campaign);

private:
    QWidget* buildHeader();
    void render();
    void onAction(CampaignAction action, int row);
    bool isSuperAdmin() const;
    QCoro::Task<> createCampaign(QVariantMap result);
    QCoro::Task<> deleteCampaign(qint64 id);

    CampaignsCubit& m_cubit;
    AuthRepository& m_auth;
    QStackedWidget* m_pages;
    QLabel* m_error;
    CampaignsTableModel* m_model;
    CampaignsTable* m_table;
};
