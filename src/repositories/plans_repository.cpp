#include "repositories/plans_repository.h"

#include "core/apis.h"
#include "core/json_reader.h"
#include "repositories/service_client.h"

QCoro::Task<QList<Plan>> PlansRepository::getPlans()
{
    const QJsonValue payload = co_await m_service.get(QStringLiteral("plans"));
    co_return Plan::listFromJson(JsonReader::requireArray(payload));
}

QCoro::Task<QJsonObject> PlansRepository::updatePlan(qint64 id, PlanEdit data)
{
    // Written by hand so that the keys go out in the editor's order.
    const QByteArray body = data.toJsonBody();
    const QJsonValue payload =
        co_await m_service.send("PUT", Apis::plan(id), body, ResponseRules::standard());
    co_return JsonReader::requireObject(payload);
}
