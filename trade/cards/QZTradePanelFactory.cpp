#include "trade/cards/QZTradePanelFactory.h"

#include "trade/cards/QZDragView.h"
#include "trade/cards/panels/QZFasterOptionalVC.h"
#include "trade/cards/panels/QZQuoteVC.h"
#include "trade/chartpanel/QZTradeChartsVC.h"
#include "trade/orders/QZAccountInfoVC.h"
#include "trade/orders/QZAccountsListView.h"
#include "trade/orders/QZOrderListVC.h"

using FactoryKinds = QZTradePanelKinds;

namespace {

// The order ticket's slot: the ticket's own widget takes it once it is in
// the tree; until then a sized panel of the ticket's name.
QZTradeCardPanel *factoryTicket(const QZTradePanelFactory::Request &r, QZDragView *frame)
{
    (void)frame;
    const qint64 marketType = r.marketType;
    auto *ticket = new qz::TradeCardPlaceholder(
        FactoryKinds::kTicket, marketType == 0 ? QStringLiteral("港股交易") : QStringLiteral("美股交易"));
    return ticket;
}

} // namespace

QRect QZTradePanelFactory::panelRect(const QSizeF &frameSize)
{
    return QRect(2, 2, int(frameSize.width()) - 4, int(frameSize.height()) - 4);
}

QZTradeCardPanel *QZTradePanelFactory::build(FactoryKinds::Card card, const Request &r,
                                             QZDragView *frame)
{
    const QString &c = r.className;
    QZTradeCardPanel *panel = nullptr;
    qz::TradeCardPlaceholder *placeholder = nullptr;
    if (c == FactoryKinds::kWatchlist) {
        auto *w = new QZFasterOptionalVC();
        w->setType(0);
        placeholder = w;
    } else if (c == FactoryKinds::kChart) {
        auto *chart = QZTradeChartsVC::initWithTradeChartsStockItem(r.stockItem, r.panelStyle);
        if (r.isInitialize)
            chart->InitializeStyleTypeKline(r.panelStyle);
        placeholder = chart;
    } else if (c == FactoryKinds::kQuote) {
        auto *quote = QZQuoteVC::initWithQuoteStockItem(r.stockItem, r.panelStyle);
        if (r.isInitialize)
            quote->InitializeStyleTypeKline(r.panelStyle);
        quote->setStockItem(r.stockItem);
        placeholder = quote;
    } else if (c == FactoryKinds::kTicket) {
        // The ticket's size is its layout's, whatever frame was asked.
        QRectF f = frame->frameRect();
        f.setSize(FactoryKinds::ticketSize(r.panelStyle));
        frame->setFrameRect(f);
        panel = factoryTicket(r, frame);
        placeholder = dynamic_cast<qz::TradeCardPlaceholder *>(panel);
    } else if (c == FactoryKinds::kFunds) {
        placeholder = QZAccountInfoVC::initStcokMarketType(r.marketType, false);
    } else if (c == FactoryKinds::kPositions) {
        placeholder = new QZAccountsListView(QRect(), r.marketType, false, r.columns);
    } else if (c == FactoryKinds::kOrders) {
        placeholder = QZOrderListVC::createOrderInfoVCWithMarketType(r.marketType, false, r.columns);
    } else {
        return nullptr;
    }
    if (!panel)
        panel = placeholder;
    if (placeholder)
        placeholder->setIsShowDelBtn(true);
    const FactoryKinds::Limits limits = FactoryKinds::limits(c, card);
    frame->setAllowZoom(limits.allowZoom);
    frame->setMinSize(limits.minSize);
    frame->setMaxSize(limits.maxSize);
    frame->setPanelView(panel->panelView());
    return panel;
}
