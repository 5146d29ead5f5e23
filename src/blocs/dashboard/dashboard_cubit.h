#pragma once

#include "blocs/dashboard/dashboard_state.h"
#include "core/cubit.h"

#include <qcorotask.h>

class DashboardRepository;

// The state of one dashboard screen: loads the counters once; a failure leaves them absent, silently.
class DashboardCubit : public Cubit<DashboardState>
{
    Q_OBJECT
public:
    explicit DashboardCubit(DashboardRepository& repository, QObject* parent = nullptr);

    // Asks the service for the counters; ends with loading false, with or without them.
    QCoro::Task<> loadStats();

private:
    DashboardRepository& m_repository;
};
