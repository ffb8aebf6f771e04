// The trading page's card strip with 40 cards: the pointer moving from tab
// to tab (the hover colour and the close button following it) and the whole
// strip drawn again, so hovering the strip never costs a frame.

#include "bench/BenchWidgetMain.h"

#include "trade/cards/QZTradeTabCards.h"
#include "trade/cards/QZTradeTabView.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>

#include <chrono>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<QZTradeTabView> benchTabStrip(int cards)
{
    QStringList names{QStringLiteral("港股交易"), QStringLiteral("美股交易")};
    for (int i = 1; names.size() < cards; ++i)
        names.append(QStringLiteral("自定义%1").arg(i));
    std::unique_ptr<QZTradeTabView> strip(QZTradeTabView::tradePageStrip(names, nullptr));
    strip->resize(1900, QZTradeTabView::kStripHeight);
    strip->show();
    strip->setSelectIndex(5);
    QApplication::processEvents();
    return strip;
}

void benchTabStripHoverRepaint(benchmark::State &state)
{
    auto strip = benchTabStrip(40);
    QImage image(strip->size(), QImage::Format_ARGB32_Premultiplied);
    const QList<QZTradeTabCards *> tabs = strip->tabCards();
    std::vector<double> frames;
    qsizetype hovered = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tabs.at(hovered), &leave);
        hovered = (hovered + 1) % tabs.size();
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(tabs.at(hovered), &enter);
        strip->render(&image);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = sortedPercentile(frames, 0.5);
    state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
}
BENCHMARK(benchTabStripHoverRepaint)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
