/*
 * Defines the logging category under which watchlist messages can be filtered.
 */
#include "watchlist/QZWatchlistLog.h"

Q_LOGGING_CATEGORY(lcWatchlist, "lanzhou.watchlist")
