#pragma once

#include "models/dashboard_stats.h"

#include <optional>

// What a dashboard shows: the counters once loaded (absent before, and after a failed load), and
// whether the load is still running (true from the start).
struct DashboardState
{
    std::optional<DashboardStats> stats;
    bool loading = true;

    bool operator==(const DashboardState&) const = default;
};
