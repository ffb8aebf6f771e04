#pragma once

#include "shell/mainwindow/QZTradeWatchlistPanel.h"

// For a test that counts what reaches each panel: the trade cards get the
// recording stand-in in the watchlist's place while this lives.
namespace qz::test {

struct TradeWatchlistStandIn
{
    TradeWatchlistStandIn() { QZTradePanelFactory::setWatchlistPanelMaker({}); }
    ~TradeWatchlistStandIn() { QZTradePanelFactory::setWatchlistPanelMaker(qzMakeTradeWatchlistPanel); }
    TradeWatchlistStandIn(const TradeWatchlistStandIn &) = delete;
    TradeWatchlistStandIn &operator=(const TradeWatchlistStandIn &) = delete;
};

} // namespace qz::test
