/*
 * Produces UTC time stamps from the system clock in one fixed ISO 8601 form, with milliseconds and
 * a trailing Z.
 */
#include "sim_time.h"

#include <QTimeZone>

QDateTime SimTime::now()
{
    return QDateTime::currentDateTimeUtc();
}

QString SimTime::iso(const QDateTime& time)
{
    // toUTC first, so an input in any time zone prints its UTC instant with fixed-width fields.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

QString SimTime::nowIso()
{
    return iso(now());
}

QString SimTime::isoIn(qint64 seconds)
{
    return iso(now().addSecs(seconds));
}

QString SimTime::todayPrefix()
{
    return now().date().toString(Qt::ISODate);
}
