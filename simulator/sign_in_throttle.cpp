/*
 * Keeps failed sign-ins per normalised e-mail in a hash and derives each address's lockout from
 * them. An entry goes on success, when waitMs or recordFailure finds it an hour past both its last
 * failure and its lock, or in a sweep once the table holds 1024 addresses.
 */
#include "sign_in_throttle.h"

namespace {

constexpr qsizetype kSweepThreshold = 1024; // addresses kept before quiet ones are swept

} // namespace

SignInThrottle::SignInThrottle(Settings settings, Clock clock)
    : m_settings(settings), m_clock(std::move(clock))
{
    m_elapsed.start();
    if (!m_clock)
        m_clock = [this] { return m_elapsed.elapsed(); };
}

QString SignInThrottle::keyOf(const QString& email)
{
    return email.trimmed().toLower();
}

bool SignInThrottle::isForgotten(const Failures& failures, qint64 now) const
{
    return now - qMax(failures.last, failures.lockedUntil) >= kForgetAfterMs;
}

void SignInThrottle::forgetQuiet(qint64 now)
{
    for (auto it = m_failures.begin(); it != m_failures.end();)
        it = isForgotten(it.value(), now) ? m_failures.erase(it) : std::next(it);
}

qint64 SignInThrottle::waitMs(const QString& email)
{
    const qint64 now = m_clock();
    const auto it = m_failures.find(keyOf(email));
    if (it == m_failures.end())
        return 0;
    if (isForgotten(it.value(), now)) {
        m_failures.erase(it);
        return 0;
    }
    return qMax<qint64>(0, it->lockedUntil - now);
}

void SignInThrottle::recordFailure(const QString& email)
{
    const qint64 now = m_clock();
    if (m_failures.size() >= kSweepThreshold)
        forgetQuiet(now);
    Failures& failures = m_failures[keyOf(email)];
    // An address that went quiet is counted from scratch; a new entry already has count 0.
    if (failures.count > 0 && isForgotten(failures, now))
        failures = Failures{};
    ++failures.count;
    failures.last = now;
    const int beyond = failures.count - m_settings.freeFailures;
    if (beyond < 0)
        return;
    // first, 2 × first, 4 × first, ... without overflowing on a long run of failures.
    qint64 delay = m_settings.firstDelayMs;
    // With the default settings the fifth failure locks for 2000 ms, the sixth 4000, the
    // thirteenth 512000; at the fourteenth the doubling reaches 1024000 and is capped at 900000.
    for (int i = 0; i < beyond && delay < m_settings.maxDelayMs; ++i)
        delay *= 2;
    failures.lockedUntil = now + qMin(delay, m_settings.maxDelayMs);
}

void SignInThrottle::recordSuccess(const QString& email)
{
    m_failures.remove(keyOf(email));
}
