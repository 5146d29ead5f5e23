#pragma once

#include "models/dashboard_stats.h"

#include <qcorotask.h>

class ServiceClient;

// Service operations of this feature; every request goes through the session's service client.
class DashboardRepository
{
public:
    explicit DashboardRepository(ServiceClient& service) : m_service(service) {}

    // The usage counters of the signed-in user (and, for an administrator, of the whole service).
    QCoro::Task<DashboardStats> getDashboardStats();

private:
    ServiceClient& m_service;
};
