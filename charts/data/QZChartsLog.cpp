/*
 * Defines the Qt logging category that lcCharts messages are filtered by.
 */
#include "charts/data/QZChartsLog.h"

Q_LOGGING_CATEGORY(lcCharts, "lanzhou.charts")
