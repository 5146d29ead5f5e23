/*
 * Runs sign-in and sign-up through the repository, publishing AuthLoading, then a result state. A
 * single-shot timer started by the session store's keyring-wait listener replaces the loading note
 * when a wait lasts longer than kKeyringWaitMs. Each operation checks that the cubit still exists
 * after awaiting before publishing.
 */
#include "blocs/auth/auth_cubit.h"

#include "core/error_text.h"
#include "repositories/local_repository.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAuthCubit, "tavri.auth.state", QtWarningMsg)

QString stateName(const AuthState& state)
{
    // Indexed by the variant's alternative index, so the order must match AuthState's order.
    static const char* const names[] = {"AuthInitial", "AuthLoading", "AuthSuccess", "AuthError", "OtpSent"};
    return QString::fromLatin1(names[state.index()]);
}

AuthCubit::AuthCubit(AuthRepository& repository, LocalRepository& localRepository, QObject* parent)
    : Cubit<AuthState>(AuthInitial{}, parent), m_repository(repository), m_local(localRepository),
      m_keyringWait(new QTimer(this))
{
    m_keyringWait->setSingleShot(true);
    m_keyringWait->setInterval(kKeyringWaitMs);
    // A timeout outside AuthLoading publishes nothing.
    connect(m_keyringWait, &QTimer::timeout, this, [this] {
        // Only a running operation says what it waits for.
        if (std::holds_alternative<AuthLoading>(state()))
            publish(AuthLoading{keyringWaitNote()});
    });
    // Cleared in the destructor, so the store never calls back into a destroyed cubit.
    m_local.setKeyringWaitListener([this](bool waiting) { onKeyringWait(waiting); });
}

AuthCubit::~AuthCubit()
{
    m_local.setKeyringWaitListener({});
}

void AuthCubit::onKeyringWait(bool waiting)
{
    // The timer starts on each wait and stops when the wait ends, so a short wait never shows the
    // note.
    if (waiting)
        m_keyringWait->start();
    else
        m_keyringWait->stop();
}

void AuthCubit::publishSignedIn(const AuthResponse& response)
{
    AuthSuccess success{response.user, response.token};
    // The flag is set once, so only the first sign-in of a run that the store does not keep
    // carries the notice.
    if (!m_local.persistsSession() && !m_toldSessionNotKept) {
        m_toldSessionNotKept = true;
        success.sessionNotKept = true;
    }
    publish(success);
}

void AuthCubit::checkAuthStatus()
{
    if (!m_repository.isUserLoggedIn())
        return;
    const std::optional<User> user = m_repository.getUser();
    if (!user)
        return;
    // The token comes from the session store, not the repository.
    publish(AuthSuccess{*user, m_local.getToken()});
}

void AuthCubit::publishError(std::exception_ptr error)
{
    const QString text = errorText(error);
    qCWarning(lcAuthCubit) << text;
    publish(AuthError{text});
}

QCoro::Task<> AuthCubit::login(QString email, QString password)
{
    QPointer<AuthCubit> self(this);
    publish(AuthLoading{});
    try {
        const AuthResponse response = co_await m_repository.login(email, password);
        if (!self)
            co_return;
        publishSignedIn(response);
    } catch (...) {
        if (!self)
            co_return;
        publishError(std::current_exception());
    }
}

QCoro::Task<> AuthCubit::sendSignupOtp(QString email)
{
    QPointer<AuthCubit> self(this);
    publish(AuthLoading{});
    try {
        co_await m_repository.sendSignupOtp(email);
        if (!self)
            co_return;
        publish(OtpSent{});
    } catch (...) {
        if (!self)
            co_return;
        publishError(std::current_exception());
    }
}

QCoro::Task<> AuthCubit::verifySignupOtp(SignupDetails details)
{
    QPointer<AuthCubit> self(this);
    publish(AuthLoading{});
    try {
        const AuthResponse response = co_await m_repository.verifySignupOtp(details);
        if (!self)
            co_return;
        // The registration-pending screen follows, not a session: the notice is kept for the first sign-in.
        publish(AuthSuccess{response.user, response.token});
    } catch (...) {
        if (!self)
            co_return;
        publishError(std::current_exception());
    }
}
