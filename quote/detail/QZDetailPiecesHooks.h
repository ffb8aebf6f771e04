#pragma once

#include <functional>

class QWidget;
class QZSocketManager;
class QZStockItem;

namespace qz {

struct QZFundInflowHooks;
struct QZStockFastHooks;
struct QZFundFlowCapitalChart;

// The fund flow panel's capital chart: the day's capital-flow chart on the
// given connection.
std::function<QZFundFlowCapitalChart(const QZStockItem &, QWidget *)> capitalChartMaker(QZSocketManager *sockets);

// The detail page's pieces in their containers: the fund flow panel on the
// funds tab, and a news, announcement or report list on each of the
// information bar's first three tabs. Fills only the hooks left unset.
// The same-industry ranking of the order-book tab is an index side list of
// type 1 whose double click reports to the container.
void connectFundFlowHooks(QZFundInflowHooks &hooks, QZSocketManager *sockets);
void connectNewsHooks(QZStockFastHooks &hooks, QZSocketManager *sockets);

} // namespace qz
