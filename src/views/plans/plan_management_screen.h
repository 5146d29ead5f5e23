#pragma once

#include "blocs/plans/plans_state.h"
#include "models/plan_edit.h"

#include <QWidget>
#include <qcorotask.h>

class PlanCard;
class PlansCubit;
class QStackedWidget;
class QVBoxLayout;

// The administrator's plan management: every plan of the service as a card, each edited in
// EditPlanDialog. Build it under a widget that provides the ServiceClient; the plans load at once.
class PlanManagementScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PlanManagementScreen(QWidget* parent);

    PlansCubit* cubit() const { return m_cubit; }
    const PlansState& state() const;
    QList<PlanCard*> cards() const { return m_cards; }

    // Loads the plans; a failure shows "Failed to load plans: ..." and keeps the cards shown before.
    QCoro::Task<> loadPlans();
    // Opens the editor for plan; a saved change is sent, announced and followed by a new load.
    void editPlan(const Plan& plan);
    QCoro::Task<> updatePlan(qint64 id, PlanEdit values);

private:
    void render();
    void rebuildCards(const QList<Plan>& plans);

    PlansCubit* m_cubit;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_cardsPage = nullptr;
    QVBoxLayout* m_cardsLayout = nullptr;
    QList<PlanCard*> m_cards;
    QList<Plan> m_shown;
};
