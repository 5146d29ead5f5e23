#pragma once

#include "models/campaign.h"
#include "views/campaigns/edit_campaign_selection.h"

#include <QDialog>
#include <qcorotask.h>

class CampaignRepository;
class MemberCheckList;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class SpinnerWidget;

// Renames a campaign and changes its members, and saves the change itself. Opened with the campaign as
// fetched by id (its members are the starting selection); emits saved() and closes after a successful save.
class EditCampaignDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    EditCampaignDialog(Campaign campaign, CampaignRepository& repository, QWidget* parent);

    const EditCampaignSelection& selection() const { return m_selection; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }

    // Checks the name, then sends the name as typed and the selected ids.
    QCoro::Task<> save();

signals:
    void saved();

private:
    // Messages show at the bottom of the window that opened the dialog, leaving the dialog's buttons free.
    QWidget* messageAnchor() { return parentWidget() ? parentWidget() : this; }
    QCoro::Task<> loadClients();
    QWidget* buildClientsArea();
    void refilter();
    void renderChecks();
    void renderSaving();

    Campaign m_campaign;
    CampaignRepository& m_repository;
    EditCampaignSelection m_selection;
    QLineEdit* m_name;
    QStackedWidget* m_clientsPages;
    QLineEdit* m_search = nullptr;
    MemberCheckList* m_list = nullptr;
    QLabel* m_selectedCount = nullptr;
    QPushButton* m_cancel;
    QPushButton* m_save;
    SpinnerWidget* m_saveSpinner;
    bool m_loading = true;
    bool m_saving = false;
};
