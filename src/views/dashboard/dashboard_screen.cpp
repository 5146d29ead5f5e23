/*
 * Builds the business user's dashboard content: the business card table in one StatCardGrid with
 * 24-pixel margins, and a stretch below it that holds the grid at the top.
 */
#include "views/dashboard/dashboard_screen.h"

#include "views/dashboard/stat_card_grid.h"

#include <QVBoxLayout>

DashboardScreen::DashboardScreen(QWidget* parent) : DashboardScreenBase(parent)
{
    setObjectName(QStringLiteral("dashboardScreen"));
}

QWidget* DashboardScreen::buildContent(const std::optional<DashboardStats>& stats)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(new StatCardGrid(DashboardCards::business(), stats, content));
    layout->addStretch(1);
    return content;
}
