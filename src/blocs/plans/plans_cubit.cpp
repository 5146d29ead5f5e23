/*
 * Holds the administrator's plan list in PlansState and changes plans through its own
 * PlansRepository. loadPlans publishes the loading flag, then either the new list with the error
 * cleared or the failure text over the old list. updatePlan only toggles updating around its
 * request. It changes neither the list nor the error, so a reload shows the result.
 */
#include "blocs/plans/plans_cubit.h"

#include "core/error_text.h"
#include "repositories/plans_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPlans, "tavri.plans", QtWarningMsg)

PlansCubit::PlansCubit(ServiceClient& service, QObject* parent)
    : Cubit<PlansState>(PlansState{}, parent), m_repository(std::make_unique<PlansRepository>(service))
{
}

PlansCubit::~PlansCubit() = default;

QCoro::Task<ActionResult> PlansCubit::loadPlans()
{
    // Each use of members after the await is guarded, and a destroyed cubit returns without
    // publishing.
    QPointer<PlansCubit> self(this);
    PlansState loading = state();
    loading.loading = true;
    publish(loading);
    try {
        QList<Plan> plans = co_await m_repository->getPlans();
        // If the cubit was destroyed during the load, the call returns ignored and nothing is
        // published.
        if (!self)
            co_return ActionResult::ignored();
        PlansState next = state();
        next.loading = false;
        next.plans = std::move(plans);
        next.error.clear();
        publish(next);
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        // After destruction, the failure text still reaches the caller.
        if (!self)
            co_return ActionResult::failure(text);
        qCWarning(lcPlans) << "loading the plans failed:" << text;
        PlansState next = state();
        next.loading = false;
        next.error = text;
        publish(next);
        co_return ActionResult::failure(text);
    }
}

QCoro::Task<ActionResult> PlansCubit::updatePlan(qint64 id, PlanEdit data)
{
    // A second change is refused while one is being sent; loadPlans has no such guard.
    if (state().updating)
        co_return ActionResult::ignored();
    QPointer<PlansCubit> self(this);
    PlansState sending = state();
    sending.updating = true;
    publish(sending);
    try {
        co_await m_repository->updatePlan(id, data);
        if (!self)
            co_return ActionResult::ignored();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        if (!self)
            co_return ActionResult::failure(text);
        qCWarning(lcPlans) << "updating plan" << id << "failed:" << text;
        // A failure clears updating but leaves the plans and the error as they were; only the
        // returned result carries the text.
        PlansState next = state();
        next.updating = false;
        publish(next);
        co_return ActionResult::failure(text);
    }
    PlansState done = state();
    done.updating = false;
    publish(done);
    co_return ActionResult::success();
}
