#pragma once

#include "models/dashboard_stats.h"

#include <qcorotask.h>

class AuthRepository;

// Service operations of this feature; every request goes through a fresh client of the session context.
class DashboardRepository
{
public:
    explicit DashboardRepository(AuthRepository& authRepository) : m_auth(authRepository) {}

    AuthRepository& authRepository() const { return m_auth; }

    // The usage counters of the signed-in user (and, for an administrator, of the whole service).
    QCoro::Task<DashboardStats> getDashboardStats();

private:
    AuthRepository& m_auth;
};
