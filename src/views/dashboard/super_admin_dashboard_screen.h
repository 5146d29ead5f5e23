#pragma once

#include "views/dashboard/dashboard_screen_base.h"

// The administrator's dashboard: "My Dashboard" with their own figures and the customers, then
// "System-Wide Statistics" over every user of the service.
class SuperAdminDashboardScreen : public DashboardScreenBase
{
    Q_OBJECT
public:
    // Finds the DashboardRepository (and, for taps, the home shell's HomeCubit) above parent.
    explicit SuperAdminDashboardScreen(QWidget* parent);

protected:
    QWidget* buildContent(const std::optional<DashboardStats>& stats) override;
};
