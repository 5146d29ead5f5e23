/*
 * Maps each home selection to a newly built screen owned by parent. Every listed case builds a
 * PlaceholderScreen titled after its entry. Only the dashboard's title depends on isSuperAdmin.
 */
#include "views/home/home_content_factory.h"

#include "views/common/placeholder_screen.h"

QWidget* buildHomeContent(HomeScreenType type, bool isSuperAdmin, QWidget* parent)
{
    switch (type) {
    case HomeScreenType::dashboard:
        // Super administrators get "Service dashboard" in place of "Dashboard".
        return new PlaceholderScreen(
            isSuperAdmin ? QStringLiteral("Service dashboard") : QStringLiteral("Dashboard"), parent);
    case HomeScreenType::gateway:
        return new PlaceholderScreen(QStringLiteral("Devices"), parent);
    case HomeScreenType::clients:
        return new PlaceholderScreen(QStringLiteral("Clients"), parent);
    case HomeScreenType::customers:
        return new PlaceholderScreen(QStringLiteral("Customers"), parent);
    case HomeScreenType::messages:
        return new PlaceholderScreen(QStringLiteral("Messages"), parent);
    case HomeScreenType::templates:
        return new PlaceholderScreen(QStringLiteral("Templates"), parent);
    case HomeScreenType::campaigns:
        return new PlaceholderScreen(QStringLiteral("Campaigns"), parent);
    case HomeScreenType::shortUrls:
        return new PlaceholderScreen(QStringLiteral("Short URLs"), parent);
    case HomeScreenType::mailbox:
        return new PlaceholderScreen(QStringLiteral("Mailbox"), parent);
    case HomeScreenType::apiSettings:
        return new PlaceholderScreen(QStringLiteral("API Settings"), parent);
    case HomeScreenType::planManagement:
        return new PlaceholderScreen(QStringLiteral("Plan Management"), parent);
    case HomeScreenType::myAccount:
        return new PlaceholderScreen(QStringLiteral("My Account"), parent);
    case HomeScreenType::profile:
        return new PlaceholderScreen(QStringLiteral("Profile"), parent);
    }
    // Reached only for a value outside the listed enumerators, which falls back to the dashboard
    // placeholder without the super-admin title.
    return new PlaceholderScreen(QStringLiteral("Dashboard"), parent);
}
