#pragma once

#include "blocs/plans/plans_state.h"
#include "core/action_result.h"
#include "core/cubit.h"
#include "models/plan_edit.h"

#include <memory>
#include <qcorotask.h>

class PlansRepository;
class ServiceClient;

// The service's plans for the administrator: load them, change one plan's price and limits.
class PlansCubit : public Cubit<PlansState>
{
    Q_OBJECT
public:
    // Builds its own PlansRepository over the session's service client.
    explicit PlansCubit(ServiceClient& service, QObject* parent = nullptr);
    ~PlansCubit() override;

    // Loads every plan. A failure keeps the previous list and comes back with its text.
    QCoro::Task<ActionResult> loadPlans();
    // Sends the plan's new values (the screen then shows the outcome and loads the plans again). Ignored
    // while another change is being sent.
    QCoro::Task<ActionResult> updatePlan(qint64 id, PlanEdit data);

private:
    std::unique_ptr<PlansRepository> m_repository;
};
