#pragma once

#include "blocs/customers/users_state.h"
#include "core/action_result.h"
#include "core/cubit.h"
#include "repositories/user_repository.h"

#include <QString>
#include <qcorotask.h>

// The customers screen's state holder: the service's accounts, and the administrator's actions on one of
// them, each followed by a reload of the whole list. Never throws: callers that must know the outcome get an
// ActionResult.
class UsersCubit : public Cubit<UsersState>
{
    Q_OBJECT
public:
    explicit UsersCubit(UserRepository repository, QObject* parent = nullptr);

    // Publishes UsersLoading, then UsersLoaded or UsersError.
    QCoro::Task<> loadUsers();
    // Approve, suspend, reactivate: the request (no UsersLoading first, the list stays until the reload),
    // then a reload. A failed request publishes UsersError.
    QCoro::Task<ActionResult> verifyUser(qint64 userId);
    QCoro::Task<ActionResult> suspendUser(qint64 userId);
    QCoro::Task<ActionResult> reactivateUser(qint64 userId);
    // Saves the e-mail sending configuration, then reloads and waits for the reload. A failed save leaves
    // the state alone and comes back only in the result. Ignored while another save runs.
    QCoro::Task<ActionResult> updateAwsConfig(qint64 userId, QString tenantName, QString configurationSet);
    bool isSavingConfig() const { return m_savingConfig; }

    // The repository the customer's e-mail sender works with.
    const UserRepository& repository() const { return m_repository; }

private:
    enum class Action
    {
        Verify,
        Suspend,
        Reactivate
    };
    QCoro::Task<ActionResult> runAction(Action action, qint64 userId);

    UserRepository m_repository;
    bool m_savingConfig = false;
};
