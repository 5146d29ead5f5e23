/*
 * Builds the administrator's dashboard content: a "My Dashboard" heading over a grid of the
 * own-figures table, then a "System-Wide Statistics" heading over a grid of the service-wide
 * table, both fed the same stats record.
 */
#include "views/dashboard/super_admin_dashboard_screen.h"

#include "views/dashboard/stat_card_grid.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// A bold 20-point plain-text heading, so titles are never read as rich text.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("dashboardHeading"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSize(20);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(Palette::sheet(QStringLiteral("color: @text;")));
    return label;
}
} // namespace

SuperAdminDashboardScreen::SuperAdminDashboardScreen(QWidget* parent) : DashboardScreenBase(parent)
{
    setObjectName(QStringLiteral("superAdminDashboardScreen"));
}

QWidget* SuperAdminDashboardScreen::buildContent(const std::optional<DashboardStats>& stats)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(heading(QStringLiteral("My Dashboard"), content));
    layout->addWidget(new StatCardGrid(DashboardCards::myDashboard(), stats, content));
    // Adds 16 pixels on top of the layout's 16-pixel spacing to set the two sections apart.
    layout->addSpacing(16);
    layout->addWidget(heading(QStringLiteral("System-Wide Statistics"), content));
    layout->addWidget(new StatCardGrid(DashboardCards::systemWide(), stats, content));
    layout->addStretch(1);
    return content;
}
