/*
 * Tracks the selected home screen and, after rememberIn, stores each selection under the user's
 * e-mail.
 */
#include "blocs/home/home_cubit.h"

#include "core/platform/window_settings.h"

HomeCubit::HomeCubit(QObject* parent) : Cubit<HomeState>(HomeInitial{}, parent)
{
    setPublishEqualStates(true);
}

void HomeCubit::updateTab(HomeScreenType type)
{
    publish(HomeTabChanged{type});
    if (m_settings)
        m_settings->setLastEntry(m_email, toString(type));
}

void HomeCubit::rememberIn(WindowSettings& settings, const QString& email)
{
    m_settings = nullptr;
    const QString kept = settings.lastEntry(email);
    // Tries every screen type up to profile against the kept name; an empty or unknown name
    // publishes nothing.
    for (int i = 0; i <= int(HomeScreenType::profile); ++i)
        if (const auto type = HomeScreenType(i); !kept.isEmpty() && toString(type) == kept)
            publish(HomeTabChanged{type});
    m_settings = &settings;
    m_email = email;
}
