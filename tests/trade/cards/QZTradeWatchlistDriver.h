#pragma once

#include "watchlist/compact/QZFasterOptionalStockListBaseVC.h"
#include "watchlist/compact/QZFasterOptionalVC.h"

// Drives a trade card's compact watchlist as its first list does when the
// member picks a row, clicks it or asks to trade a row.
namespace qz::test {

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

} // namespace qz::test
