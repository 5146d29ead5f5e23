#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>

// An optional limit of SMS per device and minute (--sms-rate). A send that would take a
// device over the limit in the last sixty seconds is refused as a whole; 0 turns it off.
class SmsRateLimiter
{
public:
    explicit SmsRateLimiter(int perMinute);

    // True when `count` more messages fit for `device` now; they are then counted.
    bool admit(qint64 device, int count);
    // Seconds until one more message for `device` would fit (at least 1).
    int retryAfterSeconds(qint64 device) const;

private:
    void forgetOld(QList<qint64>& stamps) const;

    int m_perMinute;
    QElapsedTimer m_clock;
    QHash<qint64, QList<qint64>> m_sent; // device -> send times in ms, one per message
};
