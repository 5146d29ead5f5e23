#pragma once

#include "models/campaign.h"
#include "views/campaigns/campaign_members_dialog.h"
#include "views/campaigns/edit_campaign_selection.h"

#include <qcorotask.h>

class MemberCheckList;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class SpinnerWidget;

// Renames a campaign and changes its members, and saves the change itself. Opened with the campaign as
// fetched by id (its members are the starting selection); reads the clients and saves through its state
// holder; emits saved() and closes after a successful save.
class EditCampaignDialog : public CampaignMembersDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    // Takes over members, which reads the clients and saves.
    EditCampaignDialog(Campaign campaign, CampaignMembersCubit* members, QWidget* parent);

    const EditCampaignSelection& selection() const { return m_selection; }
    bool isSaving() const;

    // Checks the name, then sends the name as typed and the selected ids.
    QCoro::Task<> save();

signals:
    void saved();

private:
    void renderMembers() override;
    QWidget* buildClientsArea();
    void refilter();
    void renderChecks();
    void renderCount();
    void renderSaving();

    Campaign m_campaign;
    EditCampaignSelection m_selection;
    QStackedWidget* m_clientsPages;
    QLineEdit* m_search = nullptr;
    MemberCheckList* m_list = nullptr;
    QLabel* m_selectedCount = nullptr;
    QPushButton* m_cancel;
    QPushButton* m_save;
    SpinnerWidget* m_saveSpinner;
    bool m_shown = false;
};
