/*
 * Maps each HomeScreenType to "HomeScreenType." followed by the enumerator's spelling. It uses a
 * switch with one case per value. The result reads like the value as written in code, prefix
 * included.
 */
#include "enums/home_screen_type.h"

QString toString(HomeScreenType type)
{
    // A value outside the enumerators, such as one cast from an integer, matches no case and keeps
    // this name, giving "HomeScreenType.dashboard".
    const char* name = "dashboard";
    switch (type) {
    case HomeScreenType::dashboard:
        name = "dashboard";
        break;
    case HomeScreenType::gateway:
        name = "gateway";
        break;
    case HomeScreenType::clients:
        name = "clients";
        break;
    case HomeScreenType::customers:
        name = "customers";
        break;
    case HomeScreenType::messages:
        name = "messages";
        break;
    case HomeScreenType::templates:
        name = "templates";
        break;
    case HomeScreenType::campaigns:
        name = "campaigns";
        break;
    case HomeScreenType::shortUrls:
        name = "shortUrls";
        break;
    case HomeScreenType::mailbox:
        name = "mailbox";
        break;
    case HomeScreenType::apiSettings:
        name = "apiSettings";
        break;
    case HomeScreenType::planManagement:
        name = "planManagement";
        break;
    case HomeScreenType::myAccount:
        name = "myAccount";
        break;
    case HomeScreenType::profile:
        name = "profile";
        break;
    }
    // The names are ASCII literals, so viewing them as Latin-1 reproduces them exactly.
    return QStringLiteral("HomeScreenType.") + QLatin1StringView(name);
}
