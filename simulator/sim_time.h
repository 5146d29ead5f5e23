#pragma once

#include <QDateTime>
#include <QString>

// Time stamps as the service writes them: UTC, ISO 8601 with milliseconds and "Z".
// Stored in SQLite in the same form, so text order is time order.
class SimTime
{
public:
    static QDateTime now();
    static QString iso(const QDateTime& time);
    static QString nowIso();
    static QString isoIn(qint64 seconds); // now + seconds
    static QString todayPrefix();         // "yyyy-MM-dd" of the current UTC day
};
