/*
 * Holds the fixed card tables for the dashboards and turns a card's counter into its displayed
 * number. Each entry pairs a title with a pointer to a DashboardStats member, an optional
 * subtitle, an icon name, an accent colour and an optional screen that a tap leads to.
 * StatCardGrid reads these specs and asks valueText for each card's figure, so table order is
 * display order.
 */
#include "views/dashboard/dashboard_cards.h"

#include "widgets/palette.h"

namespace {
using S = DashboardStats;
using T = HomeScreenType;

// Short local names for the palette accents used in the tables below.
const QColor kBlue = Palette::kAccentBlue;
const QColor kPurple = Palette::kAccentPurple;
const QColor kGreen = Palette::kAccentGreen;
const QColor kOrange = Palette::kAccentOrange;
const QColor kCyan = Palette::kAccentCyan;
const QColor kPink = Palette::kAccentPink;
const QColor kTeal = Palette::kAccentTeal;
const QColor kIndigo = Palette::kAccentIndigo;
const QColor kDeepOrange = Palette::kAccentDeepOrange;
const QColor kAmber = Palette::kAccentAmber;

// Subtitles shared by several cards.
const QString kAllTime = QStringLiteral("All time");
const QString kToday = QStringLiteral("Today");
const QString kAllUsers = QStringLiteral("All users");
} // namespace

// Two cards (Appointments, Total Staff) have no counter, so valueText shows "0" for them, and only
// the clients and campaigns cards carry a tap target.
QList<DashboardCardSpec> DashboardCards::business()
{
    return {
        {QStringLiteral("Total Clients"), &S::totalClients, std::nullopt, QStringLiteral("people_filled"),
         kBlue, T::clients},
        {QStringLiteral("Total Campaigns"), &S::totalCampaigns, std::nullopt,
         QStringLiteral("campaign_filled"), kPurple, T::campaigns},
        {QStringLiteral("Total Messages Sent"), &S::totalMessages, kAllTime, QStringLiteral("check_circle"),
         kGreen, std::nullopt},
        {QStringLiteral("Messages Sent Today"), &S::messagesToday, kToday, QStringLiteral("send"), kOrange,
         std::nullopt},
        {QStringLiteral("Total Emails Sent"), &S::totalEmails, kAllTime, QStringLiteral("email"), kCyan,
         std::nullopt},
        {QStringLiteral("Emails Sent Today"), &S::emailsToday, kToday, QStringLiteral("mark_email_read"),
         kPink, std::nullopt},
        {QStringLiteral("Appointments"), nullptr, std::nullopt, QStringLiteral("schedule"), kTeal,
         std::nullopt},
        {QStringLiteral("Total Staff"), nullptr, std::nullopt, QStringLiteral("badge"), kIndigo,
         std::nullopt},
    };
}

// Every card here has a counter; the first five lead to screens, and the two message counts do
// not.
QList<DashboardCardSpec> DashboardCards::myDashboard()
{
    return {
        {QStringLiteral("Pending Customers"), &S::pendingCustomers, std::nullopt,
         QStringLiteral("pending_actions"), kOrange, T::customers},
        {QStringLiteral("Total Customers"), &S::totalCustomers, std::nullopt, QStringLiteral("people_filled"),
         kBlue, T::customers},
        {QStringLiteral("My Devices"), &S::myDevices, std::nullopt, QStringLiteral("phone_android"), kPurple,
         T::gateway},
        {QStringLiteral("My Templates"), &S::myTemplates, std::nullopt, QStringLiteral("description"), kTeal,
         T::templates},
        {QStringLiteral("My Campaigns"), &S::myCampaigns, std::nullopt, QStringLiteral("campaign_filled"),
         kDeepOrange, T::campaigns},
        {QStringLiteral("My Total Messages"), &S::myTotalMessages, kAllTime, QStringLiteral("check_circle"),
         kGreen, std::nullopt},
        {QStringLiteral("My Messages Today"), &S::myMessagesToday, kToday, QStringLiteral("send"), kOrange,
         std::nullopt},
    };
}

// None of these cards reacts to taps, and all three carry "All users" as subtitle.
QList<DashboardCardSpec> DashboardCards::systemWide()
{
    return {
        {QStringLiteral("Total Devices"), &S::allDevices, kAllUsers, QStringLiteral("phone_android"), kIndigo,
         std::nullopt},
        {QStringLiteral("Total SMS Sent"), &S::allMessages, kAllUsers, QStringLiteral("message"), kCyan,
         std::nullopt},
        {QStringLiteral("SMS Sent Today"), &S::allMessagesToday, kAllUsers, QStringLiteral("today"), kAmber,
         std::nullopt},
    };
}

QString DashboardCards::valueText(const DashboardCardSpec& card, const std::optional<DashboardStats>& stats)
{
    // A card without a counter, or a load that left no stats record, shows "0".
    if (!card.counter || !stats)
        return QStringLiteral("0");
    // Pointer-to-member access reads the member that card.counter names from the stats record, so
    // &S::totalEmails picks stats->totalEmails; an unset optional then shows as 0.
    const std::optional<qint64>& value = (*stats).*card.counter;
    return QString::number(value.value_or(0));
}
