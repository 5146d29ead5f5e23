/*
 * Treats a sign-out event from the bus as a session expiry, but only while a signed-in session is
 * still recorded. In that case it remembers the user's e-mail and the open home entry, clears the
 * stored session, and then emits expired. notice reads the remembered e-mail. takeReturnEntry
 * hands out the saved entry once and clears both, whoever signs in.
 */
#include "blocs/auth/session_expiry.h"

#include "blocs/auth/auth_cubit.h"
#include "core/event_bus.h"
#include "core/events/user_logged_out_event.h"
#include "repositories/auth_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSessionExpiry, "tavri.auth.expiry", QtWarningMsg)

SessionExpiry::SessionExpiry(EventBus& bus, AuthCubit& auth, AuthRepository& repository, QObject* parent)
    : QObject(parent), m_auth(auth), m_repository(repository)
{
    bus.on<UserLoggedOutEvent>(this, [this](const UserLoggedOutEvent&) { onSignedOut(); });
}

std::optional<SessionExpiry::Notice> SessionExpiry::notice() const
{
    if (m_email.isEmpty())
        return std::nullopt;
    return Notice{expiredText(), m_email};
}

std::optional<HomeScreenType> SessionExpiry::takeReturnEntry(const QString& email)
{
    std::optional<HomeScreenType> entry;
    if (!m_email.isEmpty() && email.compare(m_email, Qt::CaseInsensitive) == 0)
        entry = m_returnEntry;
    m_email.clear();
    m_returnEntry.reset();
    return entry;
}

QCoro::Task<> SessionExpiry::onSignedOut()
{
    // Only a signed-in session expires: a 401 while signing in, or on the sign-out request itself (the
    // session store is already cleared by then), is the caller's to answer.
    const auto* success = std::get_if<AuthSuccess>(&m_auth.state());
    // m_ending drops a second event that arrives while forgetSession is still being awaited.
    if (m_ending || !success || !m_repository.isUserLoggedIn())
        co_return;
    // The await below can outlive this object; self becomes null if it is destroyed.
    QPointer<SessionExpiry> self(this);
    m_ending = true;
    m_email = success->user.email;
    m_returnEntry = m_openEntry;
    qCInfo(lcSessionExpiry) << "the service ended the session";
    co_await m_repository.forgetSession();
    if (!self)
        co_return;
    m_ending = false;
    m_openEntry.reset();
    emit expired();
}
