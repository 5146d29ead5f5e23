/*
 * Holds the customers screen's state and drives it through a UserRepository held by value. Each
 * coroutine takes a QPointer and a local copy of the repository before its first co_await, then
 * checks the pointer before touching state afterwards. The account actions share runAction, which
 * reports a failure both as UsersError and in the result, and reloads on success. updateAwsConfig
 * uses m_savingConfig to refuse overlapping saves.
 */
#include "blocs/customers/users_cubit.h"

#include "core/error_text.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcUsers, "tavri.customers", QtWarningMsg)

UsersCubit::UsersCubit(UserRepository repository, QObject* parent)
    : Cubit<UsersState>(UsersInitial{}, parent), m_repository(repository)
{
}

QCoro::Task<> UsersCubit::loadUsers()
{
    QPointer<UsersCubit> self(this);
    // A copy: the request must not reach into this holder once it is gone.
    UserRepository repository = m_repository;
    publish(UsersLoading{});
    try {
        QList<User> users = co_await repository.getUsers();
        if (!self)
            co_return;
        publish(UsersLoaded{std::move(users)});
    } catch (...) {
        const QString text = errorText(std::current_exception());
        if (!self)
            co_return;
        qCWarning(lcUsers).noquote() << "Loading the customers failed:" << text;
        publish(UsersError{text});
    }
}

QCoro::Task<ActionResult> UsersCubit::runAction(Action action, qint64 userId)
{
    QPointer<UsersCubit> self(this);
    UserRepository repository = m_repository;
    try {
        switch (action) {
        case Action::Verify:
            co_await repository.verifyUser(userId);
            break;
        case Action::Suspend:
            co_await repository.suspendUser(userId);
            break;
        case Action::Reactivate:
            co_await repository.reactivateUser(userId);
            break;
        }
    } catch (...) {
        // The text is computed first because the result carries it whether or not the cubit still
        // exists.
        const QString text = errorText(std::current_exception());
        if (self) {
            qCWarning(lcUsers).noquote() << "A customer action failed:" << text;
            publish(UsersError{text});
        }
        co_return ActionResult::failure(text);
    }
    // The reload is awaited, so the caller's result arrives only after the refreshed list or a
    // UsersError was published.
    if (self)
        co_await loadUsers();
    co_return ActionResult::success();
}

QCoro::Task<ActionResult> UsersCubit::verifyUser(qint64 userId)
{
    return runAction(Action::Verify, userId);
}

QCoro::Task<ActionResult> UsersCubit::suspendUser(qint64 userId)
{
    return runAction(Action::Suspend, userId);
}

QCoro::Task<ActionResult> UsersCubit::reactivateUser(qint64 userId)
{
    return runAction(Action::Reactivate, userId);
}

QCoro::Task<ActionResult> UsersCubit::updateAwsConfig(qint64 userId, QString tenantName,
                                                      QString configurationSet)
{
    // A second call during a save returns ignored without touching the flag, so the first save
    // still clears it.
    if (m_savingConfig)
        co_return ActionResult::ignored();
    QPointer<UsersCubit> self(this);
    UserRepository repository = m_repository;
    m_savingConfig = true;
    try {
        co_await repository.updateAwsConfig(userId, tenantName, configurationSet);
    } catch (...) {
        // Only the outcome is logged: the configuration's values stay out of the log.
        const QString text = errorText(std::current_exception());
        if (self) {
            qCWarning(lcUsers).noquote() << "Saving a customer's e-mail configuration failed:" << text;
            // The flag is reset on failure only while the cubit lives, which lets the
            // administrator retry.
            m_savingConfig = false;
        }
        co_return ActionResult::failure(text);
    }
    if (self)
        co_await loadUsers();
    // The flag stays set through the reload, so a save started during the reload is ignored as
    // well.
    if (self)
        m_savingConfig = false;
    co_return ActionResult::success();
}
