#pragma once

#include <QString>

// One new thing for the user: an unread inbox e-mail or an SMS a device of theirs received.
struct NotificationItem
{
    enum class Kind
    {
        email,
        sms
    };
    Kind kind = Kind::email;
    qint64 id = 0;       // the e-mail's id, or the device's id for an SMS
    qint64 atMicros = 0; // when it arrived (microseconds since the epoch), for the order
    QString title;       // "Alice <alice@example.test>", or "+15550100 on Shop phone"
    QString text;        // the subject, or the message (plain, cut)
    bool operator==(const NotificationItem&) const = default;
};
