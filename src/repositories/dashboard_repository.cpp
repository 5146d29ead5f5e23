#include "repositories/dashboard_repository.h"

#include "core/json_reader.h"
#include "repositories/service_client.h"

QCoro::Task<DashboardStats> DashboardRepository::getDashboardStats()
{
    const QJsonValue payload = co_await m_service.get(QStringLiteral("dashboard"));
    co_return DashboardStats::fromJson(JsonReader::requireObject(payload));
}
