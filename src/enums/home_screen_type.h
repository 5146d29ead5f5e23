#pragma once

#include <QString>

// The screens of the home shell, in their fixed order.
enum class HomeScreenType
{
    dashboard,
    gateway,
    clients,
    customers,
    messages,
    templates,
    campaigns,
    shortUrls,
    mailbox,
    apiSettings,
    planManagement,
    myAccount,
    profile,
};

// "HomeScreenType." followed by the value's name ("HomeScreenType.dashboard").
QString toString(HomeScreenType type);
