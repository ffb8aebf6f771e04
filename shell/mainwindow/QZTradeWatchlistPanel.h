#pragma once

#include "trade/cards/QZTradeCardPanelOf.h"
#include "trade/cards/QZTradePanelFactory.h"
#include "watchlist/compact/QZFasterOptionalVC.h"

#include <QPointer>

// The compact watchlist as a trade card's panel, with the card's closures:
// the trade module may not name the watchlist, so the composition makes it.
inline QZTradeCardPanel *qzMakeTradeWatchlistPanel(const QZTradePanelFactory::Request &r)
{
    auto *w = new QZFasterOptionalVC();
    w->setType(0);
    w->setIsShowDelBtn(true);
    w->refreshAllStock();
    QPointer<QZFasterOptionalVC> guard(w);
    w->setFastHandleBlock(r.onWatchlistClick);
    if (r.onWatchlistSelect)
        w->setFastOpHandle([guard, select = r.onWatchlistSelect](const QZStockItem &s) {
            if (guard)
                select(guard, s);
        });
    w->setFastOpDealHandle(r.onWatchlistDeal);
    return new qz::TradeCardPanelOf<QZFasterOptionalVC>(w);
}
