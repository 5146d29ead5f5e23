#include "repositories/plans_repository.h"

#include "core/apis.h"
#include "core/json_reader.h"
#include "repositories/list_answer.h"
#include "repositories/service_client.h"

namespace {
// The general way of reading the list, for answers the direct path leaves to it.
QList<Plan> plansOf(const QJsonValue& payload)
{
    return Plan::listFromJson(JsonReader::requireArray(payload));
}
} // namespace

QCoro::Task<QList<Plan>> PlansRepository::getPlans()
{
    const QueryParameters noQuery;
    const ResponseRules rules = ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
    EventBus* const eventBus = &m_service.eventBus(); // the repository may go first
    QByteArray body = co_await m_service.getBody(QStringLiteral("plans"), noQuery, rules);
    co_return co_await ListAnswer::read<Plan>(std::move(body), eventBus, &plansOf);
}

QCoro::Task<QJsonObject> PlansRepository::updatePlan(qint64 id, PlanEdit data)
{
    // The keys go out in the editor's order.
    const JsonBody body = data.toJsonBody();
    const QJsonValue payload = co_await m_service.put(Apis::plan(id), body);
    co_return JsonReader::requireObject(payload);
}
