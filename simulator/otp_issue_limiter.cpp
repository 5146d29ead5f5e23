/*
 * Tracks code issues per normalised address, as a hash of timestamp lists kept oldest first, and
 * refuses an address once it holds the maximum inside the sliding window.
 */
#include "otp_issue_limiter.h"

#include <algorithm>

namespace {

constexpr qsizetype kSweepThreshold = 1024; // e-mail addresses kept before expired ones are swept

} // namespace

OtpIssueLimiter::OtpIssueLimiter(int maxIssues, qint64 windowMs)
    : m_maxIssues(maxIssues), m_windowMs(windowMs)
{
    m_clock.start();
}

void OtpIssueLimiter::forgetExpired(qint64 now)
{
    for (auto it = m_issues.begin(); it != m_issues.end();) {
        QList<qint64>& times = it.value();
        times.erase(times.begin(),
                    std::find_if(times.begin(), times.end(), [&](qint64 t) { return now - t < m_windowMs; }));
        it = times.isEmpty() ? m_issues.erase(it) : std::next(it);
    }
}

bool OtpIssueLimiter::tryIssue(const QString& email, qint64* retryAfterSeconds)
{
    const qint64 now = m_clock.elapsed();
    // Stale entries of other addresses are swept only once the hash grows large, so memory stays
    // bounded without scanning on every call.
    if (m_issues.size() >= kSweepThreshold)
        forgetExpired(now);
    QList<qint64>& times = m_issues[email.trimmed().toLower()];
    while (!times.isEmpty() && now - times.first() >= m_windowMs)
        times.removeFirst();
    if (times.size() >= m_maxIssues) {
        if (retryAfterSeconds)
            *retryAfterSeconds = qMax<qint64>(1, (times.first() + m_windowMs - now + 999) / 1000);
        return false;
    }
    times.append(now);
    return true;
}
