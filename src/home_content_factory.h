#pragma once

#include "blocs/notifications/notification_item.h"
#include "enums/home_screen_type.h"

class QWidget;

// The home shell's content for a selection, built afresh (parent: the content area, so the screen finds the
// provided objects at once). Add each feature screen to the switch in the .cpp. It lives next to the
// application's routes (my_app.cpp) because, like them, it knows every feature screen: views/<area> never
// includes another area.
QWidget* buildHomeContent(HomeScreenType type, bool isSuperAdmin, QWidget* parent);

// Asks the shown content to open what the item is about: the e-mail's detail on the mailbox screen, the
// device's message log on the gateway screen. Other content is left as it is.
void openHomeItem(QWidget* content, const NotificationItem& item);
