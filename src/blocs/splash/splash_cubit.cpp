#include "blocs/splash/splash_cubit.h"

#include "repositories/local_repository.h"

#include <QPointer>
#include <QTimer>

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

void SplashCubit::init()
{
    // A timer owned by the holder: closing the splash early drops the decision with it. The decision also
    // waits for the session store to be open (it opens while the splash shows).
    QTimer::singleShot(g_delay, this, [this] {
        m_local.whenOpened([self = QPointer<SplashCubit>(this)] {
            if (!self)
                return;
            if (self->hasStoredSession())
                self->publish(NavigateToHomeState{});
            else
                self->publish(NavigateToLoginScreenState{});
        });
    });
}

bool SplashCubit::hasStoredSession() const
{
    // An unreadable stored user reads as none: sign in again.
    return m_local.isUserLoggedIn() && m_local.getUser().has_value();
}
