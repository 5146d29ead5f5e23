#pragma once

#include "models/plan.h"
#include "models/plan_edit.h"

#include <QJsonObject>
#include <QList>
#include <qcorotask.h>

class ServiceClient;

// The service's subscription plans: read them all, change one plan's price and limits (administrator).
// Keeps no state; every request goes through the session's service client.
class PlansRepository
{
public:
    explicit PlansRepository(ServiceClient& service) : m_service(service) {}

    // GET "plans": every plan in the service's order.
    QCoro::Task<QList<Plan>> getPlans();
    // PUT "plans/<id>" with the new values; gives the service's answer.
    QCoro::Task<QJsonObject> updatePlan(qint64 id, PlanEdit data);

private:
    ServiceClient& m_service;
};
