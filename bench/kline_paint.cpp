// The K-line chart with 10,000 day bars and the MA overlay in a 1600 x 900
// view: painting one frame at a close zoom (level 5, about 190 bars in view)
// and fully zoomed out (level 1, every point a bar), one zoom step (a reload
// of all slots with the anchoring) and one scroll step (a 50-point move and
// the redraw of the bars then in view), and a cross-hair move (hit test,
// reports, repaint of what it dirtied). The frames run at device pixel
// ratios 1 and 2, each beside the painter alone drawing it (BenchChartViews.h).
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "charts/params/QZTechInfoPreferences.h"
#include "session/member/QZMemberProviders.h"

#include "BenchChartBars.h"
#include "BenchChartViews.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 900;

// A shown chart at the given zoom level with the newest bars in view.
std::unique_ptr<QZKlineChart> benchChart(qint64 level)
{
    return benchShownKlineChart(benchDayKlineEntity(true), QSize(kViewWidth, kViewHeight), level);
}

void paintFrames(benchmark::State &state, qint64 level)
{
    auto chart = benchChart(level);
    QImage image = benchChartImage(state, QSize(kViewWidth, kViewHeight));
    const std::function<void()> frame = [&] {
        QPainter painter(&image);
        chart->paintDocument(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    };
    for (auto _ : state)
        frame();
    reportKlineLeads(state, frame);
    state.counters["bars"] = double(chart->model().visibleBarFramesRange().length);
    state.counters["overlayLines"] = double(chart->model().overlayLines().size());
}

// A quote push into the newest bar and the paint of what its redraw asked
// for, the chart without panes.
void pushFrames(benchmark::State &state, qint64 level)
{
    auto chart = benchChart(level);
    QCoreApplication::processEvents();
    QImage image = benchChartImage(state, QSize(kViewWidth, kViewHeight));
    chart->render(&image);
    BenchPush push(*chart);
    double columns = 0;
    const std::function<void()> frame = [&] {
        const QRegion area = push();
        columns = area.boundingRect().width();
        chart->render(&image, area.boundingRect().topLeft(), area);
        benchmark::DoNotOptimize(image.constBits());
    };
    for (auto _ : state)
        frame();
    state.counters["columns"] = columns;
    reportKlineLeads(state, frame);
    state.counters["bars"] = double(chart->model().visibleBarFramesRange().length);
}

// The whole chart with the VOL, MACD and KDJ panes under the bars, redrawn
// and painted as the window paints it (the panes are child views of the chart).
// Unmoved, the bars are redrawn as they stand (a push that moved nothing in
// view): the panes that show the same drawing keep their pictures. Moved, the
// view goes back and forth by 50 points, so every pane draws its series anew.
// Pushed, a quote moves the newest bar's close within its range, as the live
// chart merges and redraws it, and the window paints what the chart and its
// panes asked for.
enum class PanesFrame { Unmoved, Moved, Pushed };

void paintWithPanes(benchmark::State &state, qint64 level, PanesFrame frame = PanesFrame::Unmoved)
{
    auto chart = std::make_unique<QZKlineChart>(true, true);
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->resize(kViewWidth, kViewHeight);
    chart->show();
    QCoreApplication::processEvents();
    KLineChartEntity entity = benchDayKlineEntity(true);
    entity.volCharts = QList<qint64>{0, 1, 2};
    for (qint64 kind : *entity.volCharts)
        KLineCommon::_calculateTechIndex(kind, &entity, true);
    chart->drawKLineChart(entity, true, true);
    while (chart->model().kLineLvl() < level)
        chart->expandKline();
    while (chart->model().kLineLvl() > level)
        chart->shrinkKline();
    QCoreApplication::processEvents();
    QImage image = benchChartImage(state, QSize(kViewWidth, kViewHeight));
    const QPointF newest = chart->contentOffset();
    const QPointF older(std::max(0.0, newest.x() - 50), newest.y());
    bool back = true;
    BenchPush push(*chart);
    const std::function<void()> step = [&] {
        if (frame == PanesFrame::Pushed) {
            const QRegion area = push();
            chart->render(&image, area.boundingRect().topLeft(), area);
            benchmark::DoNotOptimize(image.constBits());
            return;
        }
        if (frame == PanesFrame::Moved) {
            // The scroll redraws the bars then in view.
            chart->setContentOffset(back ? older : newest);
            back = !back;
        } else {
            chart->drawKLineAtVisibleRect();
        }
        chart->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    };
    for (auto _ : state)
        step();
    reportKlineLeads(state, step);
    state.counters["bars"] = double(chart->model().visibleBarFramesRange().length);
    state.counters["panes"] = double(chart->viewport()->findChildren<QZKlineTechIdxView *>().size());
}

void BM_KlinePaintPanesLevel5(benchmark::State &state) { paintWithPanes(state, 5); }
BENCHMARK(BM_KlinePaintPanesLevel5)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_KlinePaintPanesFullZoomOut(benchmark::State &state) { paintWithPanes(state, 1); }
BENCHMARK(BM_KlinePaintPanesFullZoomOut)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_KlinePaintPanesLevel5Moved(benchmark::State &state) { paintWithPanes(state, 5, PanesFrame::Moved); }
BENCHMARK(BM_KlinePaintPanesLevel5Moved)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_KlinePaintPanesFullZoomOutMoved(benchmark::State &state) { paintWithPanes(state, 1, PanesFrame::Moved); }
BENCHMARK(BM_KlinePaintPanesFullZoomOutMoved)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_KlinePaintPanesLevel5Pushed(benchmark::State &state)
{
    paintWithPanes(state, 5, PanesFrame::Pushed);
}
BENCHMARK(BM_KlinePaintPanesLevel5Pushed)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_KlinePaintPanesFullZoomOutPushed(benchmark::State &state)
{
    paintWithPanes(state, 1, PanesFrame::Pushed);
}
BENCHMARK(BM_KlinePaintPanesFullZoomOutPushed)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_KlinePushLevel5(benchmark::State &state)
{
    pushFrames(state, 5);
}
BENCHMARK(BM_KlinePushLevel5)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_KlinePushFullZoomOut(benchmark::State &state)
{
    pushFrames(state, 1);
}
BENCHMARK(BM_KlinePushFullZoomOut)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_KlinePaintLevel5(benchmark::State &state) { paintFrames(state, 5); }
BENCHMARK(BM_KlinePaintLevel5)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_KlinePaintFullZoomOut(benchmark::State &state) { paintFrames(state, 1); }
BENCHMARK(BM_KlinePaintFullZoomOut)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// In and out between levels 4 and 5; each step reloads all 10,000 slots.
void BM_KlineZoomStep(benchmark::State &state)
{
    auto chart = benchChart(4);
    bool zoomIn = true;
    for (auto _ : state) {
        if (zoomIn)
            chart->expandKline();
        else
            chart->shrinkKline();
        zoomIn = !zoomIn;
    }
    state.counters["bars"] = double(chart->model().visibleBarFramesRange().length);
}
BENCHMARK(BM_KlineZoomStep)->Unit(benchmark::kMillisecond);

// Back and forth by 50 points in the middle of the data.
void BM_KlineScrollStep(benchmark::State &state)
{
    auto chart = benchChart(4);
    const double middle = chart->model().documentWidth() / 2;
    chart->setContentOffset(QPointF(middle, 0));
    bool right = true;
    for (auto _ : state) {
        chart->setContentOffset(QPointF(middle + (right ? 50 : 0), 0));
        right = !right;
    }
    state.counters["bars"] = double(chart->model().visibleBarFramesRange().length);
}
BENCHMARK(BM_KlineScrollStep)->Unit(benchmark::kMillisecond);

// A cross-hair move over three sub-panes (VOL, MACD, KDJ laid out by the
// model): the hit test, the reports to the owner and the panes, the tips box
// and the repaint of the viewport with its children. The pointer goes back
// and forth between two bars so every move changes the shown bar; the
// repaint is the one the window system would run for the move.
class BenchOwner : public QZKlineChartProtocol
{
public:
    qint64 reports = 0;
    void kLineChartLongPressedChanged(QZKlineChart *, const KLineChartRecordEntity &) override { ++reports; }
};

class BenchPanes : public qz::QZKlineCrossHairPanes
{
public:
    explicit BenchPanes(const QZKlineChart &chart)
        : m_chart(chart)
    {
    }
    qint64 reports = 0;
    void hoverToRecord(const KLineChartRecordEntity &) override { ++reports; }
    QList<QRectF> topBars() const override { return m_chart.crossHair().paneTopBars(); }

private:
    const QZKlineChart &m_chart;
};

// Counts the paints of the viewport, so a run shows the repaint happened.
class PaintCounter : public QObject
{
public:
    qint64 paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void crossHairMoves(benchmark::State &state, qint64 level)
{
    // The earlier cases ran no event loop, so the objects they left to
    // deleteLater still wait in the queue each move's sendPostedEvents walks;
    // the program's event loop deletes them as it goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto chart = std::make_unique<QZKlineChart>(true, true);
    chart->resize(kViewWidth, kViewHeight);
    chart->show();
    QCoreApplication::processEvents();
    KLineChartEntity entity = benchDayKlineEntity(true);
    entity.volCharts = QList<qint64>{0, 1, 2};
    chart->drawKLineChart(entity, true, true);
    while (chart->model().kLineLvl() < level)
        chart->expandKline();
    while (chart->model().kLineLvl() > level)
        chart->shrinkKline();
    BenchOwner owner;
    BenchPanes panes(*chart);
    chart->setScrollViewDelegate(&owner);
    chart->setCrossHairPanes(&panes);
    QWidget *viewport = chart->viewport();
    const QPointF points[2] = {QPointF(kViewWidth * 0.3, 200), QPointF(kViewWidth * 0.35, 260)};
    QEnterEvent enter(points[0], points[0], viewport->mapToGlobal(points[0]));
    QApplication::sendEvent(chart.get(), &enter);
    chart->updateTipsLine(true);
    QWindow *window = chart->windowHandle();
    for (int wait = 0; wait < 100 && !window->isExposed(); ++wait)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!window->isExposed())
        state.SkipWithError("the chart window is not exposed");
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;
    int i = 0;
    for (auto _ : state) {
        const QPointF point = points[i];
        i ^= 1;
        QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // The repaint the move asked for (the lines' strips, the box and the
        // tag), run now instead of at the window's next frame.
        QCoreApplication::sendPostedEvents();
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window, &frame);
    }
    state.counters["paints"] = double(counter.paints);
    viewport->removeEventFilter(&counter);
    state.counters["bars"] = double(chart->model().visibleBarFramesRange().length);
    state.counters["reports"] = double(owner.reports);
    chart->setCrossHairPanes(nullptr);
    chart->setScrollViewDelegate(nullptr);
}

void BM_KlineCrossHairMoveLevel5(benchmark::State &state) { crossHairMoves(state, 5); }
BENCHMARK(BM_KlineCrossHairMoveLevel5)->Unit(benchmark::kMillisecond);

void BM_KlineCrossHairMoveFullZoomOut(benchmark::State &state) { crossHairMoves(state, 1); }
BENCHMARK(BM_KlineCrossHairMoveFullZoomOut)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runChartViewBenchmarks(argc, argv); }
