/*
 * Defines the logging category behind the grid's warnings, named "lanzhou.grid".
 */
#include "uikit/grid/QZGridLog.h"

Q_LOGGING_CATEGORY(lcGrid, "lanzhou.grid")
