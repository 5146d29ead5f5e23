#pragma once

#include <QLoggingCategory>

// Request and gateway diagnostics of the simulator; quiet unless enabled with
// QT_LOGGING_RULES="tavri.sim.debug=true". Never logs tokens, passwords or bodies.
Q_DECLARE_LOGGING_CATEGORY(lcSim)
