/*
 * Serves the campaign dialogs from one of two sources, set by the constructor: a borrowed campaign
 * repository for clients and saving, or an owned user repository for customers. loadClients and
 * loadUsers hand a reader and a storer to the shared load template, which publishes the loading
 * flag around the read and records the result or the error. updateCampaign does the same with the
 * saving flag. loadClients and updateCampaign dereference m_campaigns and loadUsers uses m_users;
 * each one is null under the other constructor.
 */
#include "blocs/campaigns/campaign_members_cubit.h"

#include "core/error_text.h"
#include "repositories/campaign_repository.h"
#include "repositories/user_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcCampaignMembers, "tavri.campaigns.members", QtWarningMsg)

CampaignMembersCubit::CampaignMembersCubit(CampaignRepository& campaigns, QObject* parent)
    : Cubit(CampaignMembersState{}, parent), m_campaigns(&campaigns)
{
}

CampaignMembersCubit::CampaignMembersCubit(std::unique_ptr<UserRepository> users, QObject* parent)
    : Cubit(CampaignMembersState{}, parent), m_users(std::move(users))
{
}

CampaignMembersCubit::~CampaignMembersCubit() = default;

template <typename Read, typename Store> QCoro::Task<> CampaignMembersCubit::load(Read read, Store store)
{
    QPointer<CampaignMembersCubit> self(this);
    // The state is read again after each await, so a change published meanwhile is not overwritten
    // by the copy taken before.
    CampaignMembersState next = state();
    next.loading = true;
    publish(next);
    try {
        auto list = co_await read();
        if (!self)
            co_return;
        next = state();
        store(next, std::move(list));
        // Success clears the last error. On failure the stored list keeps its previous value.
        next.error.clear();
    } catch (...) {
        if (!self)
            co_return;
        next = state();
        next.error = errorText(std::current_exception());
        qCInfo(lcCampaignMembers) << "members not loaded:" << next.error;
    }
    next.loading = false;
    publish(next);
}

QCoro::Task<> CampaignMembersCubit::loadClients()
{
    // The lambda captures the raw pointer, not this.
    CampaignRepository* campaigns = m_campaigns;
    return load(
        [campaigns] { return campaigns->getClientsForDropdown(); },
        [](CampaignMembersState& state, QList<Client> clients) { state.clients = std::move(clients); });
}

QCoro::Task<> CampaignMembersCubit::loadUsers()
{
    UserRepository* users = m_users.get();
    return load([users] { return users->getUsers(); },
                [](CampaignMembersState& state, QList<User> list) { state.users = std::move(list); });
}

QCoro::Task<ActionResult> CampaignMembersCubit::updateCampaign(qint64 id, QString name,
                                                               QList<qint64> clientIds)
{
    // A second save while one runs returns Ignored and publishes nothing.
    if (state().saving)
        co_return ActionResult::ignored();
    QPointer<CampaignMembersCubit> self(this);
    CampaignMembersState saving = state();
    saving.saving = true;
    publish(saving);
    bool failed = false;
    QString error;
    try {
        co_await m_campaigns->updateCampaign(id, name, clientIds);
    } catch (...) {
        failed = true;
        error = errorText(std::current_exception());
        qCWarning(lcCampaignMembers) << "saving the campaign failed:" << error;
    }
    if (self) {
        CampaignMembersState saved = state();
        saved.saving = false;
        // Failure stores the error text, and success stores an empty one, clearing any earlier
        // error.
        saved.error = error;
        publish(saved);
    }
    // The result comes from locals, so it is returned even if the holder was destroyed during the
    // save.
    co_return failed ? ActionResult::failure(error) : ActionResult::success();
}
