#include "repositories/dashboard_repository.h"

#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "repositories/auth_repository.h"

QCoro::Task<DashboardStats> DashboardRepository::getDashboardStats()
{
    const QJsonValue payload =
        co_await m_auth.apiProvider().get(ApiProvider::getUri(QStringLiteral("dashboard")));
    if (!payload.isObject())
        throw JsonTypeError(QStringLiteral("payload"), QStringLiteral("object"),
                            JsonReader::typeName(payload.type()));
    co_return DashboardStats::fromJson(payload.toObject());
}
