/*
 * Builds a menu that deletes itself on close. It has one action per notification, each emitting
 * itemChosen with its item, or a single disabled placeholder when the list is empty.
 */
#include "views/home/notifications_menu.h"

NotificationsMenu::NotificationsMenu(const QList<NotificationItem>& items, QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("notificationsMenu"));
    setAccessibleName(QStringLiteral("Notifications"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (items.isEmpty()) {
        addAction(QStringLiteral("No new notifications"))->setEnabled(false);
        return;
    }
    for (const NotificationItem& item : items) {
        // "&" would make a mnemonic of the next letter.
        QString text = entryText(item);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = addAction(text);
        // The item is captured by value, so each action emits its own copy after the loop's
        // reference is gone.
        connect(action, &QAction::triggered, this, [this, item] { emit itemChosen(item); });
    }
}

QString NotificationsMenu::entryText(const NotificationItem& item)
{
    // Any kind other than email is worded as an SMS.
    const QString what = item.kind == NotificationItem::Kind::email ? QStringLiteral("New e-mail from ")
                                                                    : QStringLiteral("SMS from ");
    return what + item.title + QStringLiteral(": ") + item.text;
}
