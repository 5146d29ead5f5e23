#include "views/dashboard/dashboard_cards.h"

namespace {
using K = DashboardIcons::Kind;
using S = DashboardStats;
using T = HomeScreenType;

const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kPurple(0x9C, 0x27, 0xB0);
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kCyan(0x00, 0xBC, 0xD4);
const QColor kPink(0xE9, 0x1E, 0x63);
const QColor kTeal(0x00, 0x96, 0x88);
const QColor kIndigo(0x3F, 0x51, 0xB5);
const QColor kDeepOrange(0xFF, 0x57, 0x22);
const QColor kAmber(0xFF, 0xC1, 0x07);

const QString kAllTime = QStringLiteral("All time");
const QString kToday = QStringLiteral("Today");
const QString kAllUsers = QStringLiteral("All users");
} // namespace

QList<DashboardCardSpec> DashboardCards::business()
{
    return {
        {QStringLiteral("Total Clients"), &S::totalClients, std::nullopt, K::People, kBlue, T::clients},
        {QStringLiteral("Total Campaigns"), &S::totalCampaigns, std::nullopt, K::Campaign, kPurple,
         T::campaigns},
        {QStringLiteral("Total Messages Sent"), &S::totalMessages, kAllTime, K::CheckCircle, kGreen,
         std::nullopt},
        {QStringLiteral("Messages Sent Today"), &S::messagesToday, kToday, K::Send, kOrange, std::nullopt},
        {QStringLiteral("Total Emails Sent"), &S::totalEmails, kAllTime, K::Email, kCyan, std::nullopt},
        {QStringLiteral("Emails Sent Today"), &S::emailsToday, kToday, K::EmailRead, kPink, std::nullopt},
        {QStringLiteral("Appointments"), nullptr, std::nullopt, K::Clock, kTeal, std::nullopt},
        {QStringLiteral("Total Staff"), nullptr, std::nullopt, K::Badge, kIndigo, std::nullopt},
    };
}

QList<DashboardCardSpec> DashboardCards::myDashboard()
{
    return {
        {QStringLiteral("Pending Customers"), &S::pendingCustomers, std::nullopt, K::PendingActions, kOrange,
         T::customers},
        {QStringLiteral("Total Customers"), &S::totalCustomers, std::nullopt, K::People, kBlue, T::customers},
        {QStringLiteral("My Devices"), &S::myDevices, std::nullopt, K::AndroidPhone, kPurple, T::gateway},
        {QStringLiteral("My Templates"), &S::myTemplates, std::nullopt, K::Document, kTeal, T::templates},
        {QStringLiteral("My Campaigns"), &S::myCampaigns, std::nullopt, K::Campaign, kDeepOrange,
         T::campaigns},
        {QStringLiteral("My Total Messages"), &S::myTotalMessages, kAllTime, K::CheckCircle, kGreen,
         std::nullopt},
        {QStringLiteral("My Messages Today"), &S::myMessagesToday, kToday, K::Send, kOrange, std::nullopt},
    };
}

QList<DashboardCardSpec> DashboardCards::systemWide()
{
    return {
        {QStringLiteral("Total Devices"), &S::allDevices, kAllUsers, K::AndroidPhone, kIndigo, std::nullopt},
        {QStringLiteral("Total SMS Sent"), &S::allMessages, kAllUsers, K::Message, kCyan, std::nullopt},
        {QStringLiteral("SMS Sent Today"), &S::allMessagesToday, kAllUsers, K::Today, kAmber, std::nullopt},
    };
}

QString DashboardCards::valueText(const DashboardCardSpec& card, const std::optional<DashboardStats>& stats)
{
    if (!card.counter || !stats)
        return QStringLiteral("0");
    const std::optional<qint64>& value = (*stats).*card.counter;
    return QString::number(value.value_or(0));
}
