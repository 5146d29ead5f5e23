#pragma once

#include "blocs/notifications/notification_item.h"

#include <QList>

// What is new for the user: the items newer than when they last looked, newest first; failing while the
// last poll failed (the count stays what it was).
struct NotificationsState
{
    QList<NotificationItem> items;
    bool failing = false;
    bool operator==(const NotificationsState&) const = default;
};
