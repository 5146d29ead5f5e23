/*
 * Converts DashboardStats to and from JSON, driven by one list, kCounters, that pairs each key
 * with its member. The read table, toJson and qHash all loop over that list. A new counter
 * therefore needs a member, an entry in kCounters and a matching array size.
 */
#include "models/dashboard_stats.h"

#include "core/json_fields.h"
#include "core/json_records.h"
#include "models/json_writer.h"

#include <QHash>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Counter = std::optional<qint64> DashboardStats::*;

// Every counter with its key, in the service's order.
constexpr std::array<std::pair<QLatin1StringView, Counter>, 18> kCounters{{
    {"total_clients"_L1, &DashboardStats::totalClients},
    {"total_campaigns"_L1, &DashboardStats::totalCampaigns},
    {"total_customers"_L1, &DashboardStats::totalCustomers},
    {"pending_customers"_L1, &DashboardStats::pendingCustomers},
    {"total_devices"_L1, &DashboardStats::totalDevices},
    {"total_templates"_L1, &DashboardStats::totalTemplates},
    {"total_messages"_L1, &DashboardStats::totalMessages},
    {"messages_today"_L1, &DashboardStats::messagesToday},
    {"total_emails"_L1, &DashboardStats::totalEmails},
    {"emails_today"_L1, &DashboardStats::emailsToday},
    {"my_devices"_L1, &DashboardStats::myDevices},
    {"my_templates"_L1, &DashboardStats::myTemplates},
    {"my_campaigns"_L1, &DashboardStats::myCampaigns},
    {"my_total_messages"_L1, &DashboardStats::myTotalMessages},
    {"my_messages_today"_L1, &DashboardStats::myMessagesToday},
    {"all_devices"_L1, &DashboardStats::allDevices},
    {"all_messages"_L1, &DashboardStats::allMessages},
    {"all_messages_today"_L1, &DashboardStats::allMessagesToday},
}};

const JsonReader::Table<DashboardStats>& table()
{
    // Built once, on the first call, by copying each pair of kCounters into a field list; no
    // presence is given, so every counter gets the table's default.
    static const JsonReader::Table<DashboardStats> fields = [] {
        QList<JsonReader::Field<DashboardStats>> counters;
        for (const auto& [key, counter] : kCounters)
            counters.append({key, counter});
        return JsonReader::Table<DashboardStats>(counters);
    }();
    return fields;
}
} // namespace

DashboardStats DashboardStats::fromJson(JsonObjectView& json)
{
    DashboardStats stats;
    JsonFields::read(table(), json.object(), stats);
    return stats;
}

DashboardStats DashboardStats::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<DashboardStats>(json);
}

QJsonObject DashboardStats::toJson() const
{
    QJsonObject json;
    // Key order follows kCounters, and JsonWriter::value turns each optional counter into a JSON
    // value.
    for (const auto& [key, counter] : kCounters)
        json.insert(key, JsonWriter::value(this->*counter));
    return json;
}

size_t qHash(const DashboardStats& stats, size_t seed) noexcept
{
    for (const auto& [key, counter] : kCounters) {
        const auto& value = stats.*counter;
        // An absent counter still contributes a fixed constant rather than being skipped, so it
        // still moves the seed.
        const size_t h = value ? qHash(*value) : size_t(0x5bd1e995);
        // Each counter's hash is folded into the running seed with shifts, so the result depends
        // on the order of kCounters as well as on the values.
        seed ^= h + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    }
    return seed;
}
