/*
 * Supplies the factory and refresh functions through which container screens create and update
 * their fund flow, ranking and news views. Each connect function fills the empty slots of a hooks
 * struct with lambdas. The make lambdas capture the connection pointer and return a plain QWidget;
 * the matching refresh lambdas get that widget back and cast it to its real type before passing
 * the stock on. The capital chart travels differently, as a bundle of its view and three
 * callbacks, which the fund flow panel calls without knowing the chart's class. The connection is
 * held as a raw pointer, so it has to outlive the hooks and the views made with it.
 */
#include "quote/detail/QZDetailPiecesHooks.h"

#include "charts/timeshare/QZTodayCapitalChartVC.h"
#include "quote/detail/IndexStockList.h"
#include "quote/detail/IndexStockListDelegate.h"
#include "quote/detail/QZFundFlowVC.h"
#include "quote/detail/QZFundInflowVC.h"
#include "quote/detail/QZStockFast.h"
#include "quote/detail/StockNewsView.h"

#include <QPointer>

namespace qz {

namespace {

// Hands a side list's double click to a function; lives as the list's child.
class IndexStockListSelection : public QObject, public IndexStockListDelegate
{
public:
    IndexStockListSelection(std::function<void(const QZStockItem &)> didSelect, QObject *parent)
        : QObject(parent), m_didSelect(std::move(didSelect))
    {
    }
    void indexStockList(IndexStockList *, const QZStockItem &stock) override
    {
        // With an empty function a double click does nothing; calling an empty std::function would
        // throw.
        if (m_didSelect)
            m_didSelect(stock);
    }

private:
    std::function<void(const QZStockItem &)> m_didSelect;
};

} // namespace

std::function<QZFundFlowCapitalChart(const QZStockItem &, QWidget *)> capitalChartMaker(QZSocketManager *sockets)
{
    return [sockets](const QZStockItem &item, QWidget *host) {
        auto *chart = new QZTodayCapitalChartVC(item, host, sockets);
        // The callbacks below are copied into the panel and do not own the chart, which belongs to
        // its host. The QPointer turns null when the chart is deleted, and each callback then does
        // nothing.
        QPointer<QZTodayCapitalChartVC> held(chart);
        return QZFundFlowCapitalChart{chart,
                                      [held](const QZStockItem &next) {
                                          if (held)
                                              held->setStockItem(next);
                                      },
                                      [held] {
                                          if (held)
                                              held->reloadData();
                                      },
                                      [held](bool shown) {
                                          if (!held)
                                              return;
                                          if (shown)
                                              held->lifetime().appear();
                                          else
                                              held->lifetime().disappear();
                                      }};
    };
}

void connectFundFlowHooks(QZFundInflowHooks &hooks, QZSocketManager *sockets)
{
    // A hook the caller has set beforehand stays, so a container can replace one piece and still
    // get the defaults for the others.
    if (!hooks.makeFundFlow)
        hooks.makeFundFlow = [sockets](const QZStockItem &stock, QWidget *parent) -> QWidget * {
            QZFundFlowServices services;
            services.sockets = sockets;
            services.capitalChart = capitalChartMaker(sockets);
            return QZFundFlowVC::initWithStockItem(stock, services, parent);
        };
    if (!hooks.refreshFundFlow)
        hooks.refreshFundFlow = [](QWidget *view, const std::optional<QZStockItem> &stock) {
            // The cast gives null for a null widget or one of another class, for instance a view
            // made by a caller's own make hook, and the refresh is then skipped.
            if (auto *panel = qobject_cast<QZFundFlowVC *>(view))
                panel->refreshFundFlowData(stock);
        };
    if (!hooks.makeIndexStockList)
        hooks.makeIndexStockList = [sockets](std::function<void(const QZStockItem &)> didSelect,
                                             QWidget *parent) -> QWidget * {
            auto *list = IndexStockList::indexStockList(parent);
            list->setListType(IndexStockListModel::IndustryRank);
            list->setSockets(sockets);
            // The list is passed as the adapter's parent, so the adapter is deleted with it and
            // needs no owner of its own.
            list->setDelegate(new IndexStockListSelection(std::move(didSelect), list));
            return list;
        };
    if (!hooks.refreshIndexStockList)
        hooks.refreshIndexStockList = [](QWidget *view, const QZStockItem &stock) {
            if (auto *list = qobject_cast<IndexStockList *>(view))
                list->refreshWithStock(stock);
        };
}

void connectNewsHooks(QZStockFastHooks &hooks, QZSocketManager *sockets)
{
    // The unnamed number is not used when the view is made; the list type reaches the view only
    // through refreshNewsView.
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
