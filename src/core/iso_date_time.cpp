/*
 * Reads and writes the ISO-8601 text of DateTime values. parseText runs over a bounds-checked
 * Cursor, so the same code serves UTF-16 and Latin-1 input; text with "Z" or an offset becomes UTC
 * milliseconds by plain calendar arithmetic, and text without a zone becomes this machine's local
 * wall-clock time through localTime. format writes into a fixed stack buffer with appendDigits and
 * adds "Z" to every value it does not keep local.
 */
#include "core/iso_date_time.h"

#include <QDate>
#include <QTime>

#include <type_traits>

namespace {

constexpr qint64 kMsecsPerDay = 86'400'000;
// 0001-01-01T00:00:00Z and 10000-01-01T00:00:00Z: the instants four-digit years can write.
constexpr qint64 kFirstMsecs = -62'135'596'800'000;
constexpr qint64 kEndMsecs = 253'402'300'800'000;

// Days from 1970-01-01 to the given proleptic Gregorian date (Howard Hinnant's algorithm).
constexpr qint64 daysFromCivil(int y, int m, int d)
{
    // Counts years from March, so the leap day is the last day of its year: January and February
    // belong to the year before.
    y -= m <= 2;
    // Rounds toward minus infinity for negative years, so each 400-year era starts on a multiple
    // of 400.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Trace for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
    // 135080 - 719468 = 0; 2000-03-01 gives 11017.
    return era * 146097 + doe - 719468;
}

constexpr bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(int y, int m)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Expects m in 1..12, which parseText checks first; in 2000 February has 29 days, in 1900 it
    // has 28.
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

// A cursor over the text (UTF-16 or Latin-1 units); every read checks the bounds.
template <typename Char> class Cursor
{
public:
    Cursor(const Char* data, qsizetype size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos == m_size; }
    // At the end peek gives a null unit, which no accept call in the parser asks for, so a read
    // past the end fails as a mismatch.
    char16_t peek() const { return m_pos < m_size ? unit(m_pos) : u'\0'; }
    bool accept(char16_t c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    bool isDigitAhead() const { return isDigit(peek()); }

    // Reads exactly `count` digits; -1 when they are not all there.
    int digits(int count)
    {
        // On failure the position does not move.
        if (m_size - m_pos < count)
            return -1;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = unit(m_pos + i);
            if (!isDigit(c))
                return -1;
            value = value * 10 + (c - u'0');
        }
        m_pos += count;
        return value;
    }

    // Reads a fraction of any length (at least one digit) as microseconds, truncated.
    int fractionMicros()
    {
        static constexpr int kScale[] = {0, 100'000, 10'000, 1'000, 100, 10, 1};
        int micros = 0;
        int count = 0;
        while (m_pos < m_size && isDigit(unit(m_pos))) {
            if (count < 6) {
                micros = micros * 10 + (unit(m_pos) - u'0');
                ++count;
            }
            ++m_pos;
        }
        // Digits after the sixth are consumed but dropped: ".5" gives 500000 and ".1234567" gives
        // 123456.
        return count > 0 ? micros * kScale[count] : -1;
    }

private:
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    char16_t unit(qsizetype pos) const
    {
        // Goes through the unsigned type so that a Latin-1 byte above 127 is not sign-extended
        // where char is signed.
        return char16_t(static_cast<std::make_unsigned_t<Char>>(m_data[pos]));
    }

    const Char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

void appendDigits(char16_t*& out, int value, int width)
{
    // Fills the width right to left with zero padding: 7 at width 3 is "007"; the caller picks a
    // width the value fits.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

// A wall-clock time of this machine's zone. One the clocks skip when they go forward names no instant (Qt
// gives an invalid value): it is read with the offset in force before the change, so it lands as far after
// the gap as it was into it ("02:30" on the night of a change at 02:00 is "03:30").
QDateTime localTime(QDate date, QTime time)
{
    const QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid())
        return local;
    const QDateTime wallClockAsUtc(date, time, Qt::UTC);
    // The offset one day earlier stands for the offset before the change. Trace: clocks going from
    // +01:00 to +02:00 at 02:00, wall "02:30" is first taken as 02:30Z; minus 3600 s that is
    // 01:30Z, which is 03:30 local after the change.
    const int offsetBefore = wallClockAsUtc.addDays(-1).toLocalTime().offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(wallClockAsUtc.toMSecsSinceEpoch() - offsetBefore * qint64(1000),
                                          Qt::LocalTime);
}

template <typename Char> std::optional<DateTime> parseText(Cursor<Char> in)
{
    const int year = in.digits(4);
    // Year 0000 is refused, and so are missing digits (-1).
    if (year < 1 || !in.accept(u'-'))
        return std::nullopt;
    const int month = in.digits(2);
    if (month < 1 || month > 12 || !in.accept(u'-'))
        return std::nullopt;
    const int day = in.digits(2);
    if (day < 1 || day > daysInMonth(year, month))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, micros = 0;
    bool hasZone = false;
    int offsetMinutes = 0;
    // Minutes, seconds and a fraction are each optional in turn, so "2026-03-05T14" is read as
    // 14:00; date-only text is local midnight.
    if (in.accept(u'T') || in.accept(u' ')) {
        hour = in.digits(2);
        if (hour < 0 || hour > 23)
            return std::nullopt;
        if (in.accept(u':')) {
            minute = in.digits(2);
            if (minute < 0 || minute > 59)
                return std::nullopt;
            if (in.accept(u':')) {
                second = in.digits(2);
                if (second < 0 || second > 59)
                    return std::nullopt;
                if (in.accept(u'.') || in.accept(u',')) {
                    micros = in.fractionMicros();
                    if (micros < 0)
                        return std::nullopt;
                }
            }
        }
        // A zone only follows a time.
        if (in.accept(u'Z') || in.accept(u'z')) {
            hasZone = true;
        } else if (in.peek() == u'+' || in.peek() == u'-') {
            const int sign = in.peek() == u'-' ? -1 : 1;
            in.accept(in.peek());
            const int offsetHours = in.digits(2);
            if (offsetHours < 0 || offsetHours > 23)
                return std::nullopt;
            int offsetMins = 0;
            // The offset minutes may follow a colon or come straight after the hours, so "+05",
            // "+0530" and "+05:30" are all read.
            if (in.accept(u':') || in.isDigitAhead()) {
                offsetMins = in.digits(2);
                if (offsetMins < 0 || offsetMins > 59)
                    return std::nullopt;
            }
            hasZone = true;
            offsetMinutes = sign * (offsetHours * 60 + offsetMins);
        }
    }
    if (!in.atEnd())
        return std::nullopt;

    const int millis = micros / 1000;
    const int extraMicros = micros % 1000;
    if (hasZone) {
        const qint64 msecs = daysFromCivil(year, month, day) * kMsecsPerDay +
                             ((hour * 60 + minute - offsetMinutes) * 60 + second) * qint64(1000) + millis;
        if (msecs < kFirstMsecs || msecs >= kEndMsecs)
            return std::nullopt; // an offset moved it out of the years the written form has
        return DateTime(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC), extraMicros);
    }
    return DateTime(localTime(QDate(year, month, day), QTime(hour, minute, second, millis)), extraMicros);
}

} // namespace

std::optional<DateTime> IsoDateTime::parse(QStringView text)
{
    return parseText(Cursor<char16_t>(text.utf16(), text.size()));
}

std::optional<DateTime> IsoDateTime::parse(QLatin1StringView text)
{
    return parseText(Cursor<char>(text.data(), text.size()));
}

QString IsoDateTime::format(const DateTime& value)
{
    if (!value.isValid())
        return {};
    QDateTime dt = value.toQDateTime();
    const bool local = dt.timeSpec() == Qt::LocalTime;
    // Values with a fixed offset or a named zone are written as UTC so that the "Z" suffix holds.
    if (!local && dt.timeSpec() != Qt::UTC)
        dt = dt.toUTC();
    const QDate date = dt.date();
    const QTime time = dt.time();

    // "+YYYYYY-MM-DDTHH:MM:SS.mmmuuuZ" is the longest form.
    char16_t buffer[32];
    char16_t* out = buffer;
    const int year = date.year();
    // Years outside 0..9999 take a sign and six digits, the expanded form.
    if (year >= 0 && year <= 9999) {
        appendDigits(out, year, 4);
    } else {
        *out++ = year < 0 ? u'-' : u'+';
        appendDigits(out, year < 0 ? -year : year, 6);
    }
    *out++ = u'-';
    appendDigits(out, date.month(), 2);
    *out++ = u'-';
    appendDigits(out, date.day(), 2);
    *out++ = u'T';
    appendDigits(out, time.hour(), 2);
    *out++ = u':';
    appendDigits(out, time.minute(), 2);
    *out++ = u':';
    appendDigits(out, time.second(), 2);
    *out++ = u'.';
    appendDigits(out, time.msec(), 3);
    if (value.extraMicros() != 0)
        appendDigits(out, value.extraMicros(), 3);
    if (!local)
        *out++ = u'Z';
    return QString(reinterpret_cast<const QChar*>(buffer), out - buffer);
}
