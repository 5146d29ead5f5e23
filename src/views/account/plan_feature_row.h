#pragma once

#include <QWidget>

struct PlanFeature;

// One feature of a plan card: a check mark, the label, and the value at the right. The free plan's rows are
// grey; the paid ones have a green check and a blue value.
class PlanFeatureRow : public QWidget
{
    Q_OBJECT
public:
    PlanFeatureRow(const PlanFeature& feature, bool muted, QWidget* parent);
};
