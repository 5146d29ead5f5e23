#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <functional>

// Slows down password guessing on one e-mail address, whichever machine guesses: after
// `freeFailures` failed sign-ins in a row every attempt on the address is refused until a
// delay has passed. The delay starts at `firstDelayMs` and doubles with each further
// failure, up to `maxDelayMs`; a successful sign-in forgets the address, and so does an
// hour without a failure once the delay has passed. Letter case and surrounding spaces do
// not make another address.
class SignInThrottle
{
public:
    struct Settings
    {
        int freeFailures = 5;
        qint64 firstDelayMs = 2000;
        qint64 maxDelayMs = 15 * 60 * 1000;
    };
    using Clock = std::function<qint64()>; // milliseconds, never going back

    // Without a clock, the time since construction.
    explicit SignInThrottle(Settings settings, Clock clock = {});

    // How long an attempt on `email` must still wait (0: it may be judged now).
    qint64 waitMs(const QString& email);
    void recordFailure(const QString& email);
    void recordSuccess(const QString& email);

    static constexpr qint64 kForgetAfterMs = 60 * 60 * 1000;

private:
    struct Failures
    {
        int count = 0;
        qint64 last = 0;        // time of the last failure
        qint64 lockedUntil = 0; // no attempt is judged before this time
    };

    static QString keyOf(const QString& email);
    bool isForgotten(const Failures& failures, qint64 now) const;
    void forgetQuiet(qint64 now);

    Settings m_settings;
    Clock m_clock;
    QElapsedTimer m_elapsed;
    QHash<QString, Failures> m_failures;
};
