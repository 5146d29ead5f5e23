#pragma once

#include "models/plan.h"

#include <QList>
#include <QString>

// What the plan management screen shows: the plans of the last successful load, and whether a load runs.
struct PlansState
{
    bool loading = true;   // a load is running (or has not run yet)
    QList<Plan> plans;     // the plans of the last successful load; a failed load keeps them
    QString error;         // the last failed load's text form; empty after a success
    bool updating = false; // a plan change is being sent

    bool operator==(const PlansState&) const = default;
};
