#pragma once

#include "views/campaigns/add_campaign_result.h"
#include "views/campaigns/add_campaign_selection.h"
#include "views/campaigns/campaign_members_dialog.h"

class MemberCheckList;
class QCheckBox;
class QLineEdit;

// A new campaign made of the business's clients. Reads the clients through its state holder when it opens
// (only a progress indicator until then); "Create" closes it with completed(name, clients in selection
// order).
class AddCampaignDialog : public CampaignMembersDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    // Takes over members, which reads the clients.
    AddCampaignDialog(CampaignMembersCubit* members, QWidget* parent);

    const AddCampaignSelection& selection() const { return m_selection; }

signals:
    void completed(const AddCampaignResult& result);

private:
    void renderMembers() override;
    QWidget* buildForm();
    void refilter();
    void renderChecks();
    void create();

    AddCampaignSelection m_selection;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_selectAll = nullptr;
    MemberCheckList* m_list = nullptr;
    bool m_shown = false;
};
