// 200 drawings of all eleven kinds over the K-line chart's 10,000 day bars in
// a 1600 x 900 view, most of them among the newest 600 bars: making the
// drawings' painters anew with their spots converted (what every redraw
// does), painting a frame with them at a close zoom (level 5, about 190 bars
// in view) and fully zoomed out, and one frame of a drag of one drawing
// (the move and the repaint). The frames come twice: as a push into the
// newest bar, whose redraw makes the painters anew from the same items and
// whose paint covers the newest bars' columns (the layer lays down the
// picture it kept there), and as a whole frame with every drawing painted
// anew, what a zoom, a scroll or a restyle costs.
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/drawing/QZKDrawItem.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineDrawLayer.h"

#include "BenchChartBars.h"
#include "BenchChartViews.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int kDrawViewWidth = 1600;
constexpr int kDrawViewHeight = 900;
constexpr int kDrawings = 200;

QList<QZKDrawItemPtr> benchDrawings(const QList<KLineChartRecordEntity> &records)
{
    static const int points[12] = {0, 2, 2, 2, 1, 3, 2, 3, 3, 1, 1, 1};
    QList<QZKDrawItemPtr> items;
    const qsizetype n = records.size();
    for (int k = 0; k < kDrawings; ++k) {
        QZKDrawItemPtr item = QZKDrawItem::make();
        const qint64 kind = 1 + k % 11;
        item->setDrawType(kind);
        item->setLineType(k % 4);
        item->setLineWidth(1 + k % 3);
        const qsizetype anchor = n - 1 - (qsizetype(k) * 37) % 600;
        for (int p = 0; p < points[kind]; ++p) {
            const qsizetype bar = std::max<qsizetype>(0, anchor - p * 9);
            item->spotsArray().append({records[bar].date, QString::number(95 + (k % 10) + p * 2.5, 'f', 3)});
        }
        if (kind == QZKDrawItem::Text)
            item->tagsArray().append({QStringLiteral("关注这里的支撑位"), QStringLiteral("12")});
        items.append(item);
    }
    return items;
}

std::unique_ptr<QZKlineChart> drawingsBenchChart(qint64 level, bool withDrawings = true)
{
    auto chart = benchShownKlineChart(benchDayKlineEntity(false), QSize(kDrawViewWidth, kDrawViewHeight), level);
    if (withDrawings)
        chart->setDrawItems(benchDrawings(chart->model().records()));
    return chart;
}

void drawingsRebuild(benchmark::State &state, qint64 level)
{
    auto chart = drawingsBenchChart(level);
    for (auto _ : state) {
        chart->_drawDrawView();
        benchmark::DoNotOptimize(chart->drawLayer().drawViews().data());
    }
    state.counters["painters"] = double(chart->drawLayer().drawViews().size());
    state.counters["bars"] = double(chart->model().visibleBarFramesRange().length);
}

void drawingsPaint(benchmark::State &state, qint64 level, bool withDrawings = true, bool keep = true)
{
    auto chart = drawingsBenchChart(level, withDrawings);
    chart->drawLayer().setKeepsStillDrawings(keep);
    QImage image = benchChartImage(state, QSize(kDrawViewWidth, kDrawViewHeight));
    chart->render(&image);
    std::optional<BenchPush> push;
    if (keep)
        push.emplace(*chart);
    const std::function<void()> frame = [&] {
        if (push) {
            // A push: its redraw makes the painters anew, the window paints
            // what it asked for.
            const QRegion area = (*push)();
            chart->render(&image, area.boundingRect().topLeft(), area);
            benchmark::DoNotOptimize(image.constBits());
            return;
        }
        // Every drawing anew in a whole frame, as after a zoom or a scroll.
        chart->_drawDrawView();
        QPainter painter(&image);
        chart->paintDocument(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    };
    for (auto _ : state)
        frame();
    // The painter alone draws every drawing anew.
    reportKlineLeads(state, frame,
                     [&](bool alone) { chart->drawLayer().setKeepsStillDrawings(!alone && keep); });
    state.counters["painters"] = double(chart->drawLayer().drawViews().size());
}

void BM_DrawingsRebuildLevel5(benchmark::State &state) { drawingsRebuild(state, 5); }
BENCHMARK(BM_DrawingsRebuildLevel5)->Unit(benchmark::kMillisecond);

void BM_DrawingsRebuildFullZoomOut(benchmark::State &state) { drawingsRebuild(state, 1); }
BENCHMARK(BM_DrawingsRebuildFullZoomOut)->Unit(benchmark::kMillisecond);

void BM_DrawingsFrameLevel5(benchmark::State &state) { drawingsPaint(state, 5); }
BENCHMARK(BM_DrawingsFrameLevel5)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DrawingsFrameFullZoomOut(benchmark::State &state) { drawingsPaint(state, 1); }
BENCHMARK(BM_DrawingsFrameFullZoomOut)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_DrawingsAnewFrameLevel5(benchmark::State &state) { drawingsPaint(state, 5, true, false); }
BENCHMARK(BM_DrawingsAnewFrameLevel5)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_DrawingsAnewFrameFullZoomOut(benchmark::State &state) { drawingsPaint(state, 1, true, false); }
BENCHMARK(BM_DrawingsAnewFrameFullZoomOut)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// The same frames without drawings: what the drawings add is the difference.
void BM_DrawingsNoneFrameLevel5(benchmark::State &state) { drawingsPaint(state, 5, false); }
BENCHMARK(BM_DrawingsNoneFrameLevel5)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_DrawingsNoneFrameFullZoomOut(benchmark::State &state) { drawingsPaint(state, 1, false); }
BENCHMARK(BM_DrawingsNoneFrameFullZoomOut)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// One step of a whole-drawing drag of the newest segment, then the repaint.
void BM_DrawingsDragFrameLevel5(benchmark::State &state)
{
    auto chart = drawingsBenchChart(5);
    qz::QZKlineDrawLayer &layer = chart->drawLayer();
    const QZKDrawItemPtr segment = chart->drawItems().first();
    const QZKDrawCoord a = segment->spotsCoords()[0];
    const QZKDrawCoord b = segment->spotsCoords()[1];
    const QPointF middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    if (!layer.mousePress(layer.toDocument(middle), 1)) {
        state.SkipWithError("the segment was not hit");
        return;
    }
    QImage image(kDrawViewWidth, kDrawViewHeight, QImage::Format_ARGB32_Premultiplied);
    double dx = 0;
    for (auto _ : state) {
        dx = dx > 40 ? 0 : dx + 1;
        layer.mouseDrag(layer.toDocument(middle + QPointF(-dx, dx / 2)));
        QPainter painter(&image);
        chart->paintDocument(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    layer.mouseRelease(layer.toDocument(middle));
}
BENCHMARK(BM_DrawingsDragFrameLevel5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runChartViewBenchmarks(argc, argv); }
