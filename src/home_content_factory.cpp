/*
 * Creates the content widget for a home screen and routes a notification to it. buildHomeContent
 * constructs a new screen for the given type, passing parent to its constructor. openHomeItem
 * later receives that widget and acts only when its concrete type fits the notification. E-mail
 * notifications go to a mailbox screen, and every other kind goes to a gateway dashboard.
 */
#include "home_content_factory.h"

#include "views/account/my_account_page.h"
#include "views/api_settings/api_docs_page.h"
#include "views/api_settings/api_settings_screen.h"
#include "views/campaigns/campaigns_screen.h"
#include "views/clients/clients_screen.h"
#include "views/customers/customers_screen.h"
#include "views/dashboard/dashboard_screen.h"
#include "views/dashboard/super_admin_dashboard_screen.h"
#include "views/gateway/gateway_dashboard_screen.h"
#include "views/mailbox/mailbox_screen.h"
#include "views/messaging/messaging_screen.h"
#include "views/plans/plan_management_screen.h"
#include "views/profile/profile_page.h"
#include "views/short_urls/short_urls_screen.h"
#include "views/templates/templates_screen.h"

QWidget* buildHomeContent(HomeScreenType type, bool isSuperAdmin, QWidget* parent)
{
    switch (type) {
    case HomeScreenType::dashboard:
        // The dashboard is the only screen that depends on the role.
        if (isSuperAdmin)
            return new SuperAdminDashboardScreen(parent);
        return new DashboardScreen(parent);
    case HomeScreenType::gateway:
        return new GatewayDashboardScreen(parent);
    case HomeScreenType::clients:
        return new ClientsScreen(parent);
    case HomeScreenType::customers:
        return new CustomersScreen(parent);
    case HomeScreenType::messages:
        return new MessagingScreen(parent);
    case HomeScreenType::templates:
        // "API Docs" opens the documentation page of the API settings area.
        return new TemplatesScreen(parent, [](QList<Template> templates, QWidget* pageParent) -> QWidget* {
            return new ApiDocsPage(std::move(templates), pageParent);
        });
    case HomeScreenType::campaigns:
        return new CampaignsScreen(parent);
    case HomeScreenType::shortUrls:
        return new ShortUrlsScreen(parent);
    case HomeScreenType::mailbox:
        return new MailboxScreen(parent);
    case HomeScreenType::apiSettings:
        return new ApiSettingsScreen(parent);
    case HomeScreenType::planManagement:
        return new PlanManagementScreen(parent);
    case HomeScreenType::myAccount:
        return new MyAccountPage(parent);
    case HomeScreenType::profile:
        return new ProfilePage(parent);
    }
    // Every case returns, so this is reached only for a value outside the enumerators.
    return new DashboardScreen(parent);
}

void openHomeItem(QWidget* content, const NotificationItem& item)
{
    // qobject_cast yields nullptr when content is another screen, so a notification for a screen
    // that is not shown does nothing.
    if (item.kind == NotificationItem::Kind::email) {
        if (auto* mailbox = qobject_cast<MailboxScreen*>(content))
            mailbox->openEmailById(item.id);
    } else if (auto* gateway = qobject_cast<GatewayDashboardScreen*>(content)) {
        gateway->openDeviceLog(item.id);
    }
}
