#pragma once

#include "blocs/plans/my_account_state.h"

#include <QFrame>

class QLabel;

// The premium user's current plan above the plan cards: a gold star, "Current Plan: <name>" and, when the
// plan has an end, "Valid until <MMM dd, yyyy>".
class CurrentPlanBanner : public QFrame
{
    Q_OBJECT
public:
    explicit CurrentPlanBanner(QWidget* parent);

    void render(const MyAccountState& state);
    QString planText() const;
    QString validUntilText() const; // empty when hidden

    // "Premium Plus", "Premium", "Custom", else "Free".
    static QString planName(const QString& planType);

private:
    QLabel* m_plan;
    QLabel* m_validUntil;
};
