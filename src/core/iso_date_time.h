#pragma once

#include "core/date_time.h"

#include <QLatin1StringView>
#include <QStringView>

#include <optional>

// ISO-8601 reading and writing of the service's date-times, by hand: QDateTime::fromString is
// far too slow for lists of a hundred thousand records.
class IsoDateTime
{
public:
    // Accepts "YYYY-MM-DD", optionally followed by "T" (or a space) and "HH", "HH:MM" or
    // "HH:MM:SS" with an optional fraction of any length after "." or "," (kept to the
    // microsecond, further digits dropped), optionally followed by "Z" (or "z") or an offset "±HH",
    // "±HH:MM", "±HHMM" after the time. With a zone the result is UTC, without one it is local time.
    // Anything else (including out-of-range fields such as "2026-02-30", and an offset that moves the time
    // out of the years 0001 to 9999) gives nullopt. A local time the clocks skip reads as the time as far
    // after the change as it was into the skipped hour.
    static std::optional<DateTime> parse(QStringView text);
    // The same for a text in Latin-1 (the service's dates are ASCII), read without widening it.
    static std::optional<DateTime> parse(QLatin1StringView text);

    // Extended form with milliseconds, microseconds added when not zero, "Z" for UTC values;
    // other Qt::TimeSpec values are written in UTC, local times without a suffix. Invalid: empty text.
    static QString format(const DateTime& value);
};
