// The order history's local filter per keystroke: the filter over the fetched
// rows (orders and deals), both grids reloaded and the visible part painted.

#include "bench/BenchWidgetMain.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "session/member/UserModel.h"
#include "uikit/grid/QZTableGrid.h"

#include <QImage>
#include <QLineEdit>

#include <algorithm>

#include <chrono>
#include <vector>

namespace {

// Measures how long the history panel takes to answer one change of its search text.
// historyBenchRows makes the orders and deals, and the panel's logic takes them page by page
// through its answer methods. The sender stands where requests would go out: it sends nothing and
// keeps the latest query of each kind, with which the next page is answered. Loading ends before
// timing starts, so a frame holds the text change and the drawing of both grids.
class HistoryBenchSender : public QZHistoryOrderSender
{
public:
    QZHistoryQuery lastOrders;
    QZHistoryQuery lastDeals;
    void requestHistoryOrders(const QZHistoryQuery &q) override { lastOrders = q; }
    void requestHistoryDeals(const QZHistoryQuery &q) override { lastDeals = q; }
};

// The code follows i % 3000 + 1 and the name i % 8, so row 699 is 00700.HK with the name 友邦保险.
// Codes repeat from row 3000 on.
QList<OrderVo> historyBenchRows(int count, bool deals)
{
    static const char *const names[] = {"腾讯控股", "汇丰控股", "阿里巴巴-SW", "友邦保险", "香港交易所",
                                        "Apple Café", "Tesla", "Microsoft"};
    QList<OrderVo> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        OrderVo row;
        row.set_stockcode(QStringLiteral("%1.HK").arg(i % 3000 + 1, 5, 10, QLatin1Char('0')).toStdString());
        row.set_stockname(names[i % 8]);
        row.set_entrustbs(i % 2 ? "1" : "2");
        row.set_entrustprice("300.200");
        row.set_entrustamount("1000");
        row.set_businessamount("1000");
        row.set_businessprice("300.200");
        row.set_businessbalance("300200");
        row.set_date("24-01-12");
        row.set_entrusttime("10:15:30");
        row.set_businesstime(deals ? "10:15:31" : "");
        row.set_entrusttype("增强限价盘");
        // Runs down from count to 1, so no two rows of one list share a value.
        row.set_queryparamstr(std::to_string(count - i));
        if (deals) {
            row.mutable_farevo()->set_fare0("90.00");
            row.mutable_farevo()->set_faret("427.55");
        }
        rows << row;
    }
    return rows;
}

// Each keystroke of typing a code, a name and clearing, as a member does.
void benchHistoryFilterKeystroke(benchmark::State &state)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    // Declared before the panel, which is given its address, so that it is destroyed after the
    // panel.
    HistoryBenchSender sender;
    QZHistoryOrderListVC panel(0, false, {}, nullptr, &sender);
    panel.resize(1200, 700);
    panel.show();
    QApplication::processEvents();
    const int rows = int(state.range(0));
    // The fetched rows arrive in pages of 200, each asked from the grid's
    // bottom, as the history pages them.
    using Grid = QZHistoryOrderLogic::Grid;
    for (const Grid grid : {Grid::Orders, Grid::Deals}) {
        const bool deals = grid == Grid::Deals;
        // An odd total gives its extra row to the deals: 5001 makes 2500 orders and 2501 deals.
        const QList<OrderVo> all = historyBenchRows(deals ? rows - rows / 2 : rows / 2, deals);
        for (int from = 0; from < all.size(); from += 200) {
            // mid stops at the end of the list: 2500 rows make 12 pages of 200 and one of 100.
            const QList<OrderVo> page = all.mid(from, 200);
            if (deals)
                panel.logic()->dealsAnswered(sender.lastDeals, page);
            else
                panel.logic()->ordersAnswered(sender.lastOrders, page);
            // First a stop away from the bottom, then one at it: 9200 + 400 is exactly 9600.
            panel.logic()->scrollDidEnd(grid, 100, 9600, 400);
            panel.logic()->scrollDidEnd(grid, 9200, 9600, 400);
        }
    }
    // Neighbouring keys differ, also where the last "" wraps to "0", so no step sets the text
    // already there.
    const QStringList keys = {"0", "00", "007", "0070", "00700", "0070", "007", "00", "0", "",
                              "腾", "腾讯", "腾", "", "a", "ap", "app", "appl", "apple", "apple c",
                              "apple ca", "apple caf", "apple cafe", "", ".", ".h", ".hk", ""};
    // Made once, after the panel is laid out, so that no frame pays for allocating them.
    QImage orderImage(panel.orderTableGrid()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage dealImage(panel.transactionTableGrid()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    int k = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        panel.searchLabel()->setText(keys[k++ % keys.size()]);
        panel.orderTableGrid()->render(&orderImage);
        panel.transactionTableGrid()->render(&dealImage);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        // With an even number of frames this is the upper of the two middle ones: index 2 of 4.
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    state.counters["rows"] = double(panel.logic()->entrustArray().size() + panel.logic()->deliverArray().size());
    // The current user outlives this function, so the login set at the start is taken back for
    // whatever runs next.
    UserModel::currentUser()->setHasLoginStockAccount(false);
}
BENCHMARK(benchHistoryFilterKeystroke)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
