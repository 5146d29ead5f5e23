#pragma once

#include "blocs/campaigns/campaign_members_state.h"
#include "core/action_result.h"
#include "core/cubit.h"

#include <qcorotask.h>

#include <memory>

class CampaignRepository;
class UserRepository;

// The state holder of the campaign dialogs: reads the candidates for a campaign's members (the business's
// clients, or for an administrator the service's customers) and saves an edited campaign. A failed read
// leaves the list empty; the dialogs then show nothing more.
class CampaignMembersCubit : public Cubit<CampaignMembersState>
{
    Q_OBJECT
public:
    // The business's dialogs: clients and saving through the campaign repository.
    explicit CampaignMembersCubit(CampaignRepository& campaigns, QObject* parent = nullptr);
    // The administrator's dialog: customers through its own user repository.
    explicit CampaignMembersCubit(std::unique_ptr<UserRepository> users, QObject* parent = nullptr);
    ~CampaignMembersCubit() override;

    // The business's clients ("campaign-clients"); loading is cleared in either case.
    QCoro::Task<> loadClients();
    // The service's customers ("users"); loading is cleared in either case.
    QCoro::Task<> loadUsers();
    // Sends the campaign's name as typed and its member ids; ignored while a save runs.
    QCoro::Task<ActionResult> updateCampaign(qint64 id, QString name, QList<qint64> clientIds);

private:
    // Publishes loading, reads with read(), keeps the list with store(state, list), clears loading.
    template <typename Read, typename Store> QCoro::Task<> load(Read read, Store store);

    CampaignRepository* m_campaigns = nullptr;
    std::unique_ptr<UserRepository> m_users;
};
