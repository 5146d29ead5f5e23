#pragma once

#include "core/date_time.h"

#include <QFrame>

// One message of a device's log: a blue send icon and "Sent to" for type "sent", else a green inbox icon and
// "Received from"; the address in bold, the time ("MMM d, HH:mm" in the value's own zone) at the right, and
// the body below.
class MessageCard : public QFrame
{
    Q_OBJECT
public:
    MessageCard(const QString& address, const QString& body, const QString& type, const DateTime& createdAt,
                QWidget* parent = nullptr);

    // The time as the card shows it.
    static QString formatTime(const DateTime& createdAt);
};
