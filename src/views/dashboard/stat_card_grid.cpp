/*
 * Lays out one StatCard per card spec in a wrapping flow layout, filling in each value from the
 * stats record. Cards with a target get an action that asks the provided HomeCubit to switch tabs.
 */
#include "views/dashboard/stat_card_grid.h"

#include "blocs/home/home_cubit.h"
#include "core/provided_objects.h"
#include "views/dashboard/stat_card.h"
#include "widgets/flow_layout.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDashboard)

StatCardGrid::StatCardGrid(const QList<DashboardCardSpec>& cards, const std::optional<DashboardStats>& stats,
                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statCardGrid"));
    auto* layout = new FlowLayout(this, kSpacing);
    for (const DashboardCardSpec& card : cards) {
        std::function<void()> onTap;
        // Without a target onTap stays empty, so the card is not tappable.
        if (card.target)
            onTap = [this, target = *card.target] { select(target); };
        layout->addWidget(new StatCard(card.title, DashboardCards::valueText(card, stats), card.subtitle,
                                       card.icon, card.accent, std::move(onTap), this));
    }
}

void StatCardGrid::select(HomeScreenType target)
{
    // The home shell provides its HomeCubit to everything inside it.
    if (HomeCubit* home = ProvidedObjects::maybeOf<HomeCubit>(this))
        home->updateTab(target);
    else
        qCWarning(lcDashboard) << "no home shell to show" << toString(target);
}
