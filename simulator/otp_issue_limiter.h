#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>

// Limits how many one-time codes one client address may have issued in a sliding
// window (sign-up and password reset together). A code is burnt after a few wrong
// attempts; without this limit a caller could re-issue codes and keep guessing.
class OtpIssueLimiter
{
public:
    static constexpr int kMaxIssues = 5;
    static constexpr qint64 kWindowMs = 10 * 60 * 1000;

    explicit OtpIssueLimiter(int maxIssues = kMaxIssues, qint64 windowMs = kWindowMs);

    // Counts one issue for `address` and answers true, or answers false (counting
    // nothing) when the address used up its issues; *retryAfterSeconds then tells when
    // the oldest one leaves the window.
    bool tryIssue(const QHostAddress& address, qint64* retryAfterSeconds = nullptr);

private:
    static QString keyOf(const QHostAddress& address);
    void forgetExpired(qint64 now);

    int m_maxIssues;
    qint64 m_windowMs;
    QElapsedTimer m_clock;
    QHash<QString, QList<qint64>> m_issues; // address -> issue times (ms on m_clock), oldest first
};
