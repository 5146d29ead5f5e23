#include "repositories/dashboard_repository.h"

#include "core/json_reader.h"
#include "repositories/record_answer.h"
#include "repositories/service_client.h"

namespace {
// The general way of reading the counters, for answers the direct path leaves to it.
DashboardStats statsOf(const QJsonValue& payload)
{
    return DashboardStats::fromJson(JsonReader::requireObject(payload));
}
} // namespace

QCoro::Task<DashboardStats> DashboardRepository::getDashboardStats()
{
    const QueryParameters noQuery;
    const ResponseRules rules = ResponseRules::standard();
    EventBus* const eventBus = &m_service.eventBus(); // the repository may go first
    QByteArray body = co_await m_service.getBody(QStringLiteral("dashboard"), noQuery, rules);
    co_return co_await RecordAnswer::read<DashboardStats>(std::move(body), eventBus, &statsOf);
}
