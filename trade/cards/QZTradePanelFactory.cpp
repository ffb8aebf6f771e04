/*
 * Turns a class name into a live panel: build compares the request's name with the kind constants,
 * makes and configures the matching view and wraps it as a QZTradeCardPanel. The frame is input as
 * well as destination, since the chart and the quote take its identifier and the ticket resizes
 * it. Once a kind has matched, its limits go onto the frame and the wrapper's view is put inside.
 * The watchlist comes from a replaceable maker shared by the whole process, which has to be
 * installed before a card that needs it is built.
 */
#include "trade/cards/QZTradePanelFactory.h"

#include "trade/cards/QZDragView.h"
#include "trade/cards/QZDragViewDelegate.h"
#include "trade/cards/QZTradeCardPanelOf.h"
#include "trade/cards/QZTradeCardTicket.h"
#include "trade/cards/QZTradeCardPlaceholder.h"
#include "quote/card/QZQuoteVC.h"
#include "trade/chartpanel/QZTradeChartsVC.h"
#include "trade/funds/QZAccountInfoVC.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/orders/QZOrderListVC.h"

#include <QPointer>

using FactoryKinds = QZTradePanelKinds;

namespace {

// The order ticket, live, as the card's panel.
QZTradeCardPanel *factoryTicket(const QZTradePanelFactory::Request &r, QZDragView *frame)
{
    (void)frame;
    auto *ticket = QZBuyAndSellTradeVC::initWithPanelType(r.panelStyle, r.marketType, false);
    ticket->setIsShowDelBtn(true);
    ticket->setQzBuyAndSellTradeDelegate(r.ticketDelegate);
    return new QZTradeCardTicket(ticket);
}

// A function-local static is made on first use, so a maker can be installed even while other
// static objects are still being initialised.
std::function<QZTradeCardPanel *(const QZTradePanelFactory::Request &)> &watchlistPanelMaker()
{
    static std::function<QZTradeCardPanel *(const QZTradePanelFactory::Request &)> maker;
    return maker;
}

} // namespace

// Affects later builds only. Passing an empty function brings the placeholder back.
void QZTradePanelFactory::setWatchlistPanelMaker(std::function<QZTradeCardPanel *(const Request &)> maker)
{
    watchlistPanelMaker() = std::move(maker);
}

QRect QZTradePanelFactory::panelRect(const QSizeF &frameSize)
{
    // Fractions are cut before the margins come off: a frame of 180.9 x 275 gives 176 x 271 at (2,
    // 2). A side below 4 gives a negative length and so an empty rectangle.
    return QRect(2, 2, int(frameSize.width()) - 4, int(frameSize.height()) - 4);
}

// The frame must not be null and must carry its identifier before the call, because the chart and
// quote branches copy it once.
QZTradeCardPanel *QZTradePanelFactory::build(FactoryKinds::Card card, const Request &r,
                                             QZDragView *frame)
{
    const QString &c = r.className;
    QZTradeCardPanel *panel = nullptr;
    if (c == FactoryKinds::kWatchlist) {
        // The maker receives the whole request, including the watchlist closures that no other
        // branch reads. It must return a panel, as the result is dereferenced below.
        if (watchlistPanelMaker())
            panel = watchlistPanelMaker()(r);
        else
            panel = new qz::TradeCardPanelOf<qz::TradeCardPlaceholder>(
                new qz::TradeCardPlaceholder(FactoryKinds::kWatchlist, QStringLiteral("自选")));
    } else if (c == FactoryKinds::kChart) {
        auto *chart = QZTradeChartsVC::initWithTradeChartsStockItem(r.stockItem, r.panelStyle);
        chart->setIsShowDelBtn(true);
        chart->setIdentifier(frame->identifier());
        chart->setStockItem(r.stockItem);
        chart->setDelegate(r.chartDelegate);
        // The cards take nothing from the box's choice beyond the report.
        chart->setChartsVCBlock([](const QZStockItem &) {});
        // The chart is in the frame before its style is initialised; the quote branch keeps the
        // same order.
        frame->setPanelView(chart);
        if (r.isInitialize)
            chart->InitializeStyleTypeKline(r.panelStyle);
        panel = new qz::TradeCardPanelOf<QZTradeChartsVC>(chart);
    } else if (c == FactoryKinds::kQuote) {
        auto *quote = QZQuoteVC::initWithQuoteStockItem(r.stockItem, r.panelStyle);
        quote->setDelegate(r.quoteDelegate);
        quote->setIsShowDelBtn(true);
        frame->setPanelView(quote);
        // Added to its panel, the card builds its layout.
        quote->loadViewIfNeeded();
        quote->setIdentifier(frame->identifier());
        if (r.isInitialize)
            quote->InitializeStyleTypeKline(r.panelStyle);
        quote->setStockItem(r.stockItem);
        quote->setQuotecallBack([](const QZStockItem &) {});
        // A click in a module selects the card's panel.
        QPointer<QZDragView> host(frame);
        // The frame is held weakly, so a click that arrives after the frame is gone does nothing.
        // The delegate is looked up at the click, so one set on the frame after build is still
        // reached.
        quote->setQuoteVCBlock([host](QZQuoteVC *) {
            if (host && host->delegate())
                host->delegate()->clickSelectDragView(host);
        });
        panel = new qz::TradeCardPanelOf<QZQuoteVC>(quote);
    } else if (c == FactoryKinds::kTicket) {
        // The ticket's size is its layout's, whatever frame was asked.
        QRectF f = frame->frameRect();
        // Only the size changes: with style 0, a frame of 300 x 300 at (100, 50) becomes 180 x 275
        // at (100, 50).
        f.setSize(FactoryKinds::ticketSize(r.panelStyle));
        frame->setFrameRect(f);
        panel = factoryTicket(r, frame);
    } else if (c == FactoryKinds::kFunds) {
        auto *funds = QZAccountInfoVC::initStcokMarketType(r.marketType, false);
        funds->setIsShowDelBtn(true);
        panel = new qz::TradeCardPanelOf<QZAccountInfoVC>(funds);
    } else if (c == FactoryKinds::kPositions) {
        auto *positions = new QZAccountsListView(QRect(), r.marketType, false, r.columns);
        positions->setIsShowDelBtn(true);
        panel = new qz::TradeCardPanelOf<QZAccountsListView>(positions);
    } else if (c == FactoryKinds::kOrders) {
        auto *orders = QZOrderListVC::createOrderInfoVCWithMarketType(r.marketType, false, r.columns);
        orders->setIsShowDelBtn(true);
        panel = new qz::TradeCardPanelOf<QZOrderListVC>(orders);
    } else {
        // Returns before the limits are touched, so the frame keeps its zoom permission and sizes.
        // Callers must expect null.
        return nullptr;
    }
    // The card matters as well as the class: a quote may be zoomed in the Hong Kong and US cards
    // but not in the custom one.
    const FactoryKinds::Limits limits = FactoryKinds::limits(c, card);
    frame->setAllowZoom(limits.allowZoom);
    frame->setMinSize(limits.minSize);
    frame->setMaxSize(limits.maxSize);
    frame->setPanelView(panel->panelView());
    return panel;
}
