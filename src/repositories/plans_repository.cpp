#include "repositories/plans_repository.h"

#include "core/apis.h"
#include "core/json_reader.h"
#include "repositories/service_client.h"

QCoro::Task<QList<Plan>> PlansRepository::getPlans()
{
    const QueryParameters noQuery;
    const ResponseRules rules = ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
    const QJsonValue payload = co_await m_service.get(QStringLiteral("plans"), noQuery, rules);
    co_return Plan::listFromJson(JsonReader::requireArray(payload));
}

QCoro::Task<QJsonObject> PlansRepository::updatePlan(qint64 id, PlanEdit data)
{
    // The keys go out in the editor's order.
    const JsonBody body = data.toJsonBody();
    const QJsonValue payload = co_await m_service.put(Apis::plan(id), body);
    co_return JsonReader::requireObject(payload);
}
