#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

// Limits how many one-time codes may be issued for one e-mail address in a sliding window
// (sign-up and password reset together), whichever machine asks. A code is burnt after a
// few wrong attempts; without this limit a caller could re-issue codes and keep guessing,
// and a limit per client address would let it do so from several machines.
class OtpIssueLimiter
{
public:
    static constexpr int kMaxIssues = 5;
    static constexpr qint64 kWindowMs = 10 * 60 * 1000;

    explicit OtpIssueLimiter(int maxIssues = kMaxIssues, qint64 windowMs = kWindowMs);

    // Counts one issue for `email` and answers true, or answers false (counting nothing)
    // when the address used up its issues; *retryAfterSeconds then tells when the oldest one
    // leaves the window. Letter case and surrounding spaces do not make another address.
    bool tryIssue(const QString& email, qint64* retryAfterSeconds = nullptr);

private:
    void forgetExpired(qint64 now);

    int m_maxIssues;
    qint64 m_windowMs;
    QElapsedTimer m_clock;
    QHash<QString, QList<qint64>> m_issues; // address -> issue times (ms on m_clock), oldest first
};
