#pragma once

#include "shell/mainwindow/QZTradeWatchlistPanel.h"
#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"
#include "watchlist/compact/QZFasterOptionalVC.h"

// The compact watchlist in the trade cards' tests, as the composition gives
// it: its install, a driver that acts as its first list does when the member
// picks a row, clicks it or asks to trade a row, and the recording stand-in
// for a test that counts what reaches each panel.
namespace qz::test {

inline void installTradeWatchlistPanel()
{
    QZTradePanelFactory::setWatchlistPanelMaker(qzMakeTradeWatchlistPanel);
}

inline QZFasterOptionalListLogic::Handlers &tradeWatchlistHandlers(QZFasterOptionalVC *watchlist)
{
    return watchlist->viewControllers().first()->logic().handlers();
}

inline void tradeWatchlistSelect(QZFasterOptionalVC *watchlist, const QZStockItem &stock)
{
    if (auto &h = tradeWatchlistHandlers(watchlist).stockListHandle)
        h(stock);
}

inline void tradeWatchlistClick(QZFasterOptionalVC *watchlist)
{
    if (auto &h = tradeWatchlistHandlers(watchlist).stockHandleBlock)
        h();
}

inline void tradeWatchlistDeal(QZFasterOptionalVC *watchlist, const QZStockItem &stock)
{
    if (auto &h = tradeWatchlistHandlers(watchlist).stockListDealHanle)
        h(stock);
}


struct TradeWatchlistStandIn
{
    TradeWatchlistStandIn() { QZTradePanelFactory::setWatchlistPanelMaker({}); }
    ~TradeWatchlistStandIn() { installTradeWatchlistPanel(); }
    TradeWatchlistStandIn(const TradeWatchlistStandIn &) = delete;
    TradeWatchlistStandIn &operator=(const TradeWatchlistStandIn &) = delete;
};

} // namespace qz::test
