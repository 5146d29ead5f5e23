#pragma once

#include "enums/home_screen_type.h"
#include "models/dashboard_stats.h"
#include "widgets/icons.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// What one dashboard card shows and where a tap on it leads.
struct DashboardCardSpec
{
    QString title;
    std::optional<qint64> DashboardStats::*counter = nullptr; // none: the card always reads "0"
    std::optional<QString> subtitle;
    QString icon; // an icon name (widgets/icons.h)
    QColor accent;
    std::optional<HomeScreenType> target; // none: the card does not react to taps
};

// The card tables of the two dashboards, in display order.
class DashboardCards
{
public:
    static QList<DashboardCardSpec> business();
    static QList<DashboardCardSpec> myDashboard(); // the administrator's own figures
    static QList<DashboardCardSpec> systemWide();  // the administrator's service-wide figures

    // The counter in decimal; "0" when the card has no counter, the record is absent or the counter is.
    static QString valueText(const DashboardCardSpec& card, const std::optional<DashboardStats>& stats);
};
