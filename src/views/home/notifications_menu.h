#pragma once

#include "blocs/notifications/notification_item.h"

#include <QList>
#include <QMenu>

// The bell's panel: the new items, newest first, each opening where it can be read; "No new notifications"
// when there are none. A menu, so the keyboard and assistive technology reach every entry.
class NotificationsMenu : public QMenu
{
    Q_OBJECT
public:
    NotificationsMenu(const QList<NotificationItem>& items, QWidget* parent);

    // "New e-mail from Alice: Hello" / "SMS from +15550100 on Shop phone: Hi": plain text, one line.
    static QString entryText(const NotificationItem& item);

signals:
    void itemChosen(const NotificationItem& item);
};
