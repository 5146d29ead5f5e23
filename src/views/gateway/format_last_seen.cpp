/*
 * Turns the gap between two instants into a short relative label, using whole units truncated
 * towards zero.
 */
#include "views/gateway/format_last_seen.h"

QString formatLastSeen(const QDateTime& lastSeen, const QDateTime& now)
{
    // Example: 5400 s gives minutes 90, hours 1 and days 0, so the result is "1h ago".
    const qint64 seconds = lastSeen.msecsTo(now) / 1000;
    const qint64 minutes = seconds / 60;
    const qint64 hours = seconds / 3600;
    const qint64 days = seconds / 86400;
    if (minutes < 1)
        return QStringLiteral("Just now");
    if (hours < 1)
        return QString::number(minutes) + QStringLiteral("m ago");
    if (days >= 1)
        return QString::number(days) + QStringLiteral("d ago");
    return QString::number(hours) + QStringLiteral("h ago");
}
