#pragma once

#include "models/plan.h"

#include <QFrame>

class QPushButton;

// One plan on the plan management screen: its title with an "Edit" button, then its price and daily limits,
// then its campaign, device and short-URL limits as sent.
class PlanCard : public QFrame
{
    Q_OBJECT
public:
    PlanCard(const Plan& plan, QWidget* parent);

    const Plan& plan() const { return m_plan; }
    QPushButton* editButton() const { return m_edit; }

signals:
    void editRequested(const Plan& plan);

private:
    Plan m_plan;
    QPushButton* m_edit;
};
