/*
 * Pairs a QDateTime with its sub-millisecond microseconds; every conversion carries the extra part
 * along unchanged, because changing the zone does not move the instant.
 */
#include "core/date_time.h"

#include "core/iso_date_time.h"

#include <QHash>

DateTime::DateTime(const QDateTime& dateTime, int extraMicros)
    : m_dateTime(dateTime), m_extraMicros(extraMicros)
{
    Q_ASSERT(extraMicros >= 0 && extraMicros < 1000);
}

DateTime DateTime::currentUtc()
{
    return DateTime(QDateTime::currentDateTimeUtc());
}

qint64 DateTime::toMicrosSinceEpoch() const
{
    if (!isValid())
        return 0;
    // Example: 1,000 ms with 5 extra micros gives 1,000,005; an invalid value gives 0.
    return m_dateTime.toMSecsSinceEpoch() * 1000 + m_extraMicros;
}

DateTime DateTime::toUtc() const
{
    return DateTime(m_dateTime.toUTC(), m_extraMicros);
}

DateTime DateTime::toLocalTime() const
{
    return DateTime(m_dateTime.toLocalTime(), m_extraMicros);
}

QString DateTime::toIsoString() const
{
    return IsoDateTime::format(*this);
}

size_t qHash(const DateTime& value, size_t seed) noexcept
{
    // Hashes the instant and the time spec, the parts operator== compares, so equal values hash
    // alike.
    return qHashMulti(seed, value.toMicrosSinceEpoch(), int(value.toQDateTime().timeSpec()));
}
