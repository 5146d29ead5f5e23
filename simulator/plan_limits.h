#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class SimDatabase;

// The limits of the caller's plan (the plans table, editable by the administrator).
// A free account, or one whose premium flag is off, gets the "free" plan's limits;
// administrators have none. -1 means unlimited.
class PlanLimits
{
public:
    enum class Kind
    {
        SmsPerDay,
        EmailsPerDay,
        Campaigns,
        Devices,
        ShortUrls
    };

    explicit PlanLimits(SimDatabase& db);

    // The refusal text when `adding` more items would pass the limit; nothing when allowed.
    std::optional<QString> check(const QVariantMap& user, Kind kind, qint64 adding = 1) const;

private:
    qint64 used(qint64 userId, Kind kind) const;
    SimDatabase& m_db;
};
