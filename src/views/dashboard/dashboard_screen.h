#pragma once

#include "views/dashboard/dashboard_screen_base.h"

// The business user's dashboard: eight cards (clients, campaigns, messages and e-mails sent, two fixed ones).
class DashboardScreen : public DashboardScreenBase
{
    Q_OBJECT
public:
    // Finds the DashboardRepository (and, for taps, the home shell's HomeCubit) above parent.
    explicit DashboardScreen(QWidget* parent);

protected:
    QWidget* buildContent(const std::optional<DashboardStats>& stats) override;
};
