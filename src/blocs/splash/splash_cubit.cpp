#include "blocs/splash/splash_cubit.h"

#include "repositories/local_repository.h"

#include <QLoggingCategory>
#include <QPointer>
#include <qcorotimer.h>

Q_LOGGING_CATEGORY(lcSplash, "tavri.splash", QtWarningMsg)

namespace {
std::chrono::milliseconds g_delay = SplashCubit::kDefaultDelay;
}

SplashCubit::SplashCubit(LocalRepository& localRepository, QObject* parent)
    : Cubit<SplashState>(SplashInitial{}, parent), m_local(localRepository)
{
    init();
}

void SplashCubit::setDelay(std::chrono::milliseconds delay)
{
    g_delay = delay;
}

std::chrono::milliseconds SplashCubit::delay()
{
    return g_delay;
}

QCoro::Task<> SplashCubit::init()
{
    QPointer<SplashCubit> self(this);
    co_await QCoro::sleepFor(g_delay);
    if (!self)
        co_return;
    if (hasStoredSession())
        publish(NavigateToHomeState{});
    else
        publish(NavigateToLoginScreenState{});
}

bool SplashCubit::hasStoredSession() const
{
    try {
        return m_local.isUserLoggedIn() && m_local.getUser().has_value();
    } catch (const std::exception& e) {
        // An unreadable session is no session: sign in again.
        qCWarning(lcSplash) << "The stored session cannot be read:" << e.what();
        return false;
    }
}
