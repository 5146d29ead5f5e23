#pragma once

#include "views/campaigns/add_campaign_result.h"
#include "views/campaigns/campaign_members_dialog.h"
#include "views/campaigns/super_admin_campaign_selection.h"

class MemberCheckList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

// The administrator's "Add Campaign": members are chosen among the service's customers, with a status
// filter and a search, read through its state holder when it opens. "Create" closes it with completed(name,
// the chosen users in selection order).
class SuperAdminAddCampaignDialog : public CampaignMembersDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 600;

    // Takes over members, which reads the customers.
    SuperAdminAddCampaignDialog(CampaignMembersCubit* members, QWidget* parent);

    const SuperAdminCampaignSelection& selection() const { return m_selection; }
    // The chips after a customer's name: "Suspended", "Pending" (neither suspended nor verified), "Premium".
    static QList<MemberRow::Chip> chipsOf(const User& user);

signals:
    void completed(const AddCampaignResult& result);

private:
    void renderMembers() override;
    QWidget* buildForm();
    QLayout* buildFilterRow(QWidget* form);
    void refilter();
    void renderChecks();
    void renderCount();
    void create();

    SuperAdminCampaignSelection m_selection;
    QLineEdit* m_search = nullptr;
    QComboBox* m_status = nullptr;
    QLabel* m_selectedCount = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QStackedWidget* m_listPages = nullptr;
    MemberCheckList* m_list = nullptr;
    bool m_shown = false;
};
