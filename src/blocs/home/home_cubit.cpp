#include "blocs/home/home_cubit.h"

HomeCubit::HomeCubit(QObject* parent) : Cubit<HomeState>(HomeInitial{}, parent)
{
    setPublishEqualStates(true);
}

void HomeCubit::updateTab(HomeScreenType type)
{
    publish(HomeTabChanged{type});
}
