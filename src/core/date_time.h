#pragma once

#include <QDateTime>
#include <QString>

// A point in time as the service sends it: a QDateTime (millisecond precision) plus the
// microseconds below the millisecond, so that a value read from JSON and written back keeps
// every digit. Two values are equal when they name the same microsecond and are both UTC or
// both local (a UTC value never equals a local one).
class DateTime
{
public:
    DateTime() = default;
    // extraMicros is the sub-millisecond part, 0..999.
    explicit DateTime(const QDateTime& dateTime, int extraMicros = 0);

    // The current time in UTC, to the millisecond.
    static DateTime currentUtc();

    bool isValid() const { return m_dateTime.isValid(); }
    bool isUtc() const { return m_dateTime.timeSpec() == Qt::UTC; }
    const QDateTime& toQDateTime() const { return m_dateTime; }
    int extraMicros() const { return m_extraMicros; }
    qint64 toMicrosSinceEpoch() const;

    DateTime toUtc() const;
    DateTime toLocalTime() const;

    // ISO-8601 extended form with milliseconds, microseconds only when not zero, "Z" for UTC:
    // "2026-03-05T14:07:09.123Z", "2026-03-05T14:07:09.123456Z", local "2026-03-05T14:07:09.123".
    QString toIsoString() const;

    friend bool operator==(const DateTime& a, const DateTime& b)
    {
        return a.m_extraMicros == b.m_extraMicros && a.m_dateTime.timeSpec() == b.m_dateTime.timeSpec() &&
               a.m_dateTime == b.m_dateTime;
    }
    // Orders by instant (time zone ignored).
    friend bool operator<(const DateTime& a, const DateTime& b)
    {
        return a.toMicrosSinceEpoch() < b.toMicrosSinceEpoch();
    }

private:
    QDateTime m_dateTime;
    int m_extraMicros = 0;
};

size_t qHash(const DateTime& value, size_t seed = 0) noexcept;
