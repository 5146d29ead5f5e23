// The ISO-8601 reader and writer. Text: what the reader accepts is written, and the written text reads back
// to the same value and is written the same again. Values: any UTC instant of the years 0001 to 9999, with
// microseconds, is written as text the reader reads back to it. (A local value is a wall-clock time, which
// only the text form makes: the hour a clock goes back names two instants.)
#include "core/iso_date_time.h"
#include "fuzz_target.h"

#include <cstring>
#include <ctime>

namespace {
// 0001-01-01T00:00:00Z and 10000-01-01T00:00:00Z: the instants four-digit years can write.
constexpr qint64 kFirstMsecs = -62'135'596'800'000;
constexpr qint64 kEndMsecs = 253'402'300'800'000;

void checkRoundTrip(const DateTime& value)
{
    const QString written = IsoDateTime::format(value);
    const std::optional<DateTime> read = IsoDateTime::parse(written);
    FUZZ_REQUIRE(read.has_value());
    FUZZ_REQUIRE(*read == value);
    FUZZ_REQUIRE(IsoDateTime::format(*read) == written);
}

void checkText(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    const std::optional<DateTime> value = IsoDateTime::parse(text);
    if (!value)
        return;
    FUZZ_REQUIRE(value->isValid());
    FUZZ_REQUIRE(value->extraMicros() >= 0 && value->extraMicros() < 1000);
    checkRoundTrip(*value);
}

void checkValue(const uint8_t* data, size_t size)
{
    if (size < 10)
        return;
    qint64 raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    const quint64 span = quint64(kEndMsecs - kFirstMsecs);
    const qint64 msecs = kFirstMsecs + qint64(quint64(raw) % span);
    const int extraMicros = (data[8] | data[9] << 8) % 1000;
    checkRoundTrip(DateTime(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC), extraMicros));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A zone with summer time: local times that do not exist or exist twice.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] == 'V')
        checkValue(data + 1, size - 1);
    else
        checkText(data, size);
    return 0;
}
