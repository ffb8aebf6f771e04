// Today's order grid: paint of its visible part with 500 orders in its 11
// columns, and the grouping of a 500-row orders answer with the redraw that
// follows it, so a refresh per order push never costs a frame.

#include "bench/BenchWidgetMain.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListView.h"
#include "uikit/grid/QZTableGrid.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Times the order grid offscreen, first drawing unchanged rows, then taking in a new answer and
// drawing the result. A shared fixture shows the view with 500 generated orders and keeps an image
// of the grid's size to draw into. Each pass is timed by the wall clock into a list, from which
// the median and 99th percentile are reported. The prompts passed to the view answer at once, so
// no dialog can halt a run.
class BenchOrderPrompts : public QZTradeListPrompts
{
public:
    bool confirm(const QString &, const QString &, bool *) override { return false; }
    void fail(const QString &, const QString &) override {}
    bool isSuppressed(const QString &) override { return true; }
    void setSuppressed(const QString &) override {}
};

// Ids and prices depend on the index alone, while shift moves every order to another status. Order
// 0 has status "2" with shift 0, "7" with shift 1 and "8" with shift 2, so answers with different
// shifts update the same orders.
QList<OrderVo> benchOrders(int count, int shift)
{
    // Both arrays are indexed by the same k, so they must keep the same order and length, and that
    // length must match the % 6 below.
    static const char *statuses[] = {"2", "7", "8", "6", "5", "9"};
    static const char *descs[] = {"已报", "部分成交", "已成交", "已撤单", "部成部撤", "已拒绝"};
    QList<OrderVo> orders;
    for (int i = 0; i < count; ++i) {
        const int k = (i + shift) % 6;
        OrderVo order;
        order.set_entrustid(std::to_string(100000 + i));
        order.set_stockcode(i % 2 ? "00700.HK" : "09988.HK");
        order.set_stockname(i % 2 ? "腾讯控股" : "阿里巴巴-W");
        order.set_entrustbs(i % 3 ? "1" : "2");
        order.set_status(statuses[k]);
        order.set_statusdesc(descs[k]);
        order.set_canbecanceled(k < 2 ? 1 : 0);
        order.set_entrustprice(QString::number(280 + i * 0.2, 'f', 3).toStdString());
        order.set_entrustamount(std::to_string(100 * (1 + i % 40)));
        // Repeats the ordered amount's formula, so an order with k == 2 is filled in full: index
        // 41 gives 200 in both fields.
        order.set_businessamount(k == 2 ? std::to_string(100 * (1 + i % 40)) : "0");
        order.set_businessprice(k == 2 ? "280.400" : "");
        order.set_entrusttime("10:31:02");
        order.set_entrusttypenum(i % 7 ? "2" : "6");
        order.set_entrusttype("增强限价盘");
        order.set_remarktype(k == 5 ? "1" : "0");
        orders.append(order);
    }
    return orders;
}

struct OrderGridFixture
{
    OrderGridFixture() : view(0, 12, false, {}, nullptr, &prompts)
    {
        view.resize(900, 600);
        view.show();
        QApplication::processEvents();
        view.logic()->ordersAnswered("K", benchOrders(500, 0));
        QApplication::processEvents();
        // Made last, once the view is laid out, because it takes the grid's size. That is the
        // widget's own size, not the height of 500 rows.
        image = QImage(view.orderTableGrid()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    // Must stay above the view, which receives its address: members are built in this order and
    // destroyed in reverse.
    BenchOrderPrompts prompts;
    QZOrderListView view;
    QImage image;
};

// Sorts the caller's list in place, so the order of the samples is lost. With 200 samples the
// median is index 100, the upper of the middle two, and the 99th percentile is index 198.
void reportOrderFrames(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

// The visible part of the 500-row order grid, drawn again.
void benchOrderGridPaint(benchmark::State &state)
{
    OrderGridFixture fixture;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.view.orderTableGrid()->render(&fixture.image);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    reportOrderFrames(state, frames);
}
// Two seconds at least, so the 99th percentile rests on many samples.
BENCHMARK(benchOrderGridPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A 500-row orders answer grouped by status, the filter applied, the grid
// reloaded and its visible part drawn.
void benchOrderAnswerRedraw(benchmark::State &state)
{
    OrderGridFixture fixture;
    // Built ahead of the loop to keep their cost out of the timing. Neither uses the fixture's
    // shift of 0, so even the first round changes every status.
    const QList<OrderVo> answers[2] = {benchOrders(500, 1), benchOrders(500, 2)};
    fixture.view.logic()->setFilter(QZOrderListLogic::kPending);
    std::vector<double> frames;
    int round = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        // Alternates the two answers, so each round moves all orders to another status group
        // instead of repeating the last one.
        fixture.view.logic()->ordersAnswered("K", answers[round++ % 2]);
        fixture.view.orderTableGrid()->render(&fixture.image);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    reportOrderFrames(state, frames);
}
BENCHMARK(benchOrderAnswerRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
