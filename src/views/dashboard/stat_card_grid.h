#pragma once

#include "views/dashboard/dashboard_cards.h"

#include <QWidget>

// Cards of one fixed size in rows that wrap, 16 apart both ways. A tap on a card with a target selects that
// screen in the home shell.
class StatCardGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 16;

    StatCardGrid(const QList<DashboardCardSpec>& cards, const std::optional<DashboardStats>& stats,
                 QWidget* parent);

private:
    void select(HomeScreenType target);
};
