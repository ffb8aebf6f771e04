/*
 * Turns the panel inside a card's frame into a clipboard description. The view's type decides the
 * class name and which of market, style and stock are read from it; what a kind lacks keeps the
 * default set beforehand.
 */
#include "trade/cards/QZTradeCardCopy.h"

#include "trade/cards/QZPanelClipboard.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeLayoutStore.h"
#include "trade/cards/QZTradePanelKinds.h"
#include "quote/card/QZQuoteVC.h"
#include "trade/chartpanel/QZTradeChartsVC.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"

namespace qz {

QVariantList QZTradeCardCopy::describe(QZTradeCardPanel *panel, const QSizeF &frameSize,
                                       const QSizeF &visibleSize)
{
    using Kinds = QZTradePanelKinds;
    // A null panel gives a null view, which fails every test below. The result still has five
    // slots, with an empty class name, the default stock and zeros.
    QWidget *view = panel ? panel->panelView() : nullptr;
    // Watchlist, funds, positions and order panels keep this stock in their description.
    QZStockItem stock = QZTradeLayoutStore::defaultStock();
    QString className(QStringLiteral(""));
    qint64 market = 0;
    qint64 style = 0;
    // The watchlist is known by its class name: the trade module does not name it.
    if (view && view->inherits("QZFasterOptionalVC")) {
        className = Kinds::kWatchlist;
        // The type is read as a Qt property because the class is not included here; a missing
        // property reads as 0.
        style = view->property("type").toLongLong();
    } else if (auto *chart = qobject_cast<QZTradeChartsVC *>(view)) {
        className = Kinds::kChart;
        style = chart->selectIndex();
        // A chart may have no stock yet; the default then stays in the slot.
        if (chart->hasStockItem())
            stock = chart->stockItem();
    } else if (auto *quote = qobject_cast<QZQuoteVC *>(view)) {
        className = Kinds::kQuote;
        style = quote->selectIndex();
        stock = quote->stockItem();
    } else if (auto *ticket = qobject_cast<QZBuyAndSellTradeVC *>(view)) {
        className = Kinds::kTicket;
        market = ticket->markType();
        style = ticket->showType();
        // The ticket's stock is tested before it is dereferenced, so a ticket without one also
        // keeps the default.
        if (ticket->logic().stockItem())
            stock = *ticket->logic().stockItem();
    } else if (auto *funds = qobject_cast<QZAccountInfoVC *>(view)) {
        className = Kinds::kFunds;
        market = funds->marketType();
    } else if (auto *positions = qobject_cast<QZAccountsListView *>(view)) {
        className = Kinds::kPositions;
        market = positions->markType();
    } else if (auto *orders = qobject_cast<QZOrderListVC *>(view)) {
        className = Kinds::kOrders;
        market = orders->markType();
    }
    // stockSlot reads the local stock during this call, so passing its address is enough.
    return QZPanelClipboard::selectedDescription(className, frameSize, visibleSize,
                                                 QZPanelClipboard::stockSlot(&stock), market, style);
}

} // namespace qz
