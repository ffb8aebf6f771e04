#include "quote/detail/QZDetailPiecesHooks.h"

#include "quote/detail/QZFundFlowVC.h"
#include "quote/detail/QZFundInflowVC.h"
#include "quote/detail/QZStockFast.h"
#include "quote/detail/StockNewsView.h"

namespace qz {

void connectFundFlowHooks(QZFundInflowHooks &hooks, QZSocketManager *sockets)
{
    if (!hooks.makeFundFlow)
        hooks.makeFundFlow = [sockets](const QZStockItem &stock, QWidget *parent) -> QWidget * {
            QZFundFlowServices services;
            services.sockets = sockets;
            return QZFundFlowVC::initWithStockItem(stock, services, parent);
        };
    if (!hooks.refreshFundFlow)
        hooks.refreshFundFlow = [](QWidget *view, const std::optional<QZStockItem> &stock) {
            if (auto *panel = qobject_cast<QZFundFlowVC *>(view))
                panel->refreshFundFlowData(stock);
        };
}

void connectNewsHooks(QZStockFastHooks &hooks, QZSocketManager *sockets)
{
    if (!hooks.makeNewsView)
        hooks.makeNewsView = [sockets](const QZStockItem &stock, qint64, QWidget *parent) -> QWidget * {
            StockNewsServices services;
            services.sockets = sockets;
            return StockNewsView::newsViewWithStock(stock, services, parent);
        };
    if (!hooks.refreshNewsView)
        hooks.refreshNewsView = [](QWidget *view, const QZStockItem &stock, qint64 type) {
            if (auto *list = qobject_cast<StockNewsView *>(view))
                list->refreshWithStock(stock, type);
        };
}

} // namespace qz
