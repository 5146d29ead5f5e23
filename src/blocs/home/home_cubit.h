#pragma once

#include "blocs/home/home_state.h"
#include "core/cubit.h"

// The home shell's selection: one per home screen, starting on the dashboard.
class HomeCubit : public Cubit<HomeState>
{
    Q_OBJECT
public:
    explicit HomeCubit(QObject* parent = nullptr);

    HomeScreenType selected() const { return selectedScreen(state()); }
    // Publishes HomeTabChanged with type, every time (a repeated selection is published too).
    void updateTab(HomeScreenType type);
};
