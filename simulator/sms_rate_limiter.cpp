/*
 * Enforces --sms-rate with a sliding sixty-second window per device, kept as a list of monotonic
 * send times in milliseconds, oldest first. admit drops expired stamps, then accepts or refuses
 * the whole batch. retryAfterSeconds works from the oldest stamp left.
 */
#include "sms_rate_limiter.h"

namespace {
constexpr qint64 kWindowMs = 60000;
}

SmsRateLimiter::SmsRateLimiter(int perMinute) : m_perMinute(perMinute)
{
    // A monotonic clock, so changes to the wall clock do not move the window.
    m_clock.start();
}

void SmsRateLimiter::forgetOld(QList<qint64>& stamps) const
{
    const qint64 now = m_clock.elapsed();
    qsizetype old = 0;
    // Stamps are appended in time order, so the expired ones always form a prefix.
    while (old < stamps.size() && now - stamps.at(old) >= kWindowMs)
        ++old;
    stamps.remove(0, old);
}

bool SmsRateLimiter::admit(qint64 device, int count)
{
    if (m_perMinute <= 0)
        return true;
    QList<qint64>& stamps = m_sent[device];
    forgetOld(stamps);
    // With a limit of 10 and 8 recent sends, a count of 2 is admitted; a count of 3 is refused and
    // nothing is recorded.
    if (stamps.size() + count > m_perMinute)
        return false;
    const qint64 now = m_clock.elapsed();
    for (int i = 0; i < count; ++i)
        stamps.append(now);
    return true;
}

int SmsRateLimiter::retryAfterSeconds(qint64 device) const
{
    const auto it = m_sent.constFind(device);
    if (it == m_sent.constEnd() || it->isEmpty())
        return 1;
    // Time until the oldest stamp leaves the window, rounded up: 1500 ms left gives 2 seconds.
    // This method does not drop old stamps, so an expired oldest stamp gives a negative wait and
    // the minimum of 1.
    const qint64 wait = kWindowMs - (m_clock.elapsed() - it->first());
    return int(qMax<qint64>(1, (wait + 999) / 1000));
}
