#pragma once

#include "blocs/home/home_state.h"
#include "core/cubit.h"

#include <QString>

class WindowSettings;

// The home shell's selection: one per home screen, starting on the dashboard.
class HomeCubit : public Cubit<HomeState>
{
    Q_OBJECT
public:
    explicit HomeCubit(QObject* parent = nullptr);

    HomeScreenType selected() const { return selectedScreen(state()); }
    // Publishes HomeTabChanged with type, every time (a repeated selection is published too).
    void updateTab(HomeScreenType type);
    // Keeps the selected entry of the user (by e-mail) in settings from now on, and returns to the one kept
    // from an earlier run.
    void rememberIn(WindowSettings& settings, const QString& email);

private:
    WindowSettings* m_settings = nullptr;
    QString m_email;
};
