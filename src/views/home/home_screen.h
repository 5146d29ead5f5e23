#pragma once

#include "enums/home_screen_type.h"

#include "blocs/notifications/notification_item.h"

#include <QHash>
#include <QWidget>

#include <optional>

#include "blocs/messaging/bulk_recipients_handoff.h"

class AuthCubit;
class DesktopNotifier;
class NotificationsCubit;
class HomeAppBar;
class HomeCubit;
class HomeDrawer;
class HomeSidebar;
class QVBoxLayout;
class SessionExpiry;

// The route "/home": the sidebar (or, 900 units wide or less, the side panel behind the menu button),
// the top bar and the selected feature screen. Provides its HomeCubit to everything inside it.
class HomeScreen : public QWidget
{
    Q_OBJECT
public:
    // More than this width shows the fixed sidebar.
    static constexpr int kNarrowMaxWidth = 900;

    explicit HomeScreen(QWidget* parent);
    ~HomeScreen() override;

    bool isWideLayout() const { return m_wide; }
    QWidget* content() const { return m_content; }
    // Builds the shown screen afresh, which loads it again.
    void reloadContent();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void showContent(HomeScreenType type);
    void applyLayout(bool wide);
    void showNotifications();
    void openNotification(const NotificationItem& item);
    void notifyDesktop(const QList<NotificationItem>& items);

    HomeCubit* m_cubit;
    BulkRecipientsHandoff m_bulkRecipients;
    NotificationsCubit* m_notifications = nullptr;
    DesktopNotifier* m_notifier = nullptr;
    QHash<QString, NotificationItem> m_notified; // by the key given to the desktop notification
    AuthCubit& m_auth;
    SessionExpiry* m_expiry;
    HomeSidebar* m_sidebar;
    HomeAppBar* m_appBar;
    QWidget* m_contentArea;
    QVBoxLayout* m_contentLayout;
    HomeDrawer* m_drawer;
    QWidget* m_content = nullptr;
    std::optional<HomeScreenType> m_shown;
    bool m_wide = true;
};
