/*
 * Loads the dashboard counters through DashboardRepository and publishes a state whose loading
 * flag ends false whether the request succeeded or failed.
 */
#include "blocs/dashboard/dashboard_cubit.h"

#include "core/error_text.h"
#include "repositories/dashboard_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcDashboard, "tavri.dashboard", QtWarningMsg)

DashboardCubit::DashboardCubit(DashboardRepository& repository, QObject* parent)
    : Cubit(DashboardState{}, parent), m_repository(repository)
{
}

QCoro::Task<> DashboardCubit::loadStats()
{
    QPointer<DashboardCubit> self(this);
    try {
        DashboardStats stats = co_await m_repository.getDashboardStats();
        // If the cubit was destroyed during the request, nothing is published and the loading flag
        // is left as it was.
        if (!self)
            co_return;
        publish(DashboardState{std::move(stats), false});
    } catch (...) {
        if (!self)
            co_return;
        // No message on the screen: every card then reads "0".
        qCWarning(lcDashboard) << "loading the dashboard failed:" << errorText(std::current_exception());
        publish(DashboardState{std::nullopt, false});
    }
}
