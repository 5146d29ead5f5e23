/*
 * Defines lcSim; by default only its warnings and worse are shown.
 */
#include "sim_logging.h"

Q_LOGGING_CATEGORY(lcSim, "tavri.sim", QtWarningMsg)
