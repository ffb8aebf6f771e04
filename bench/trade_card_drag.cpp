// A trade card's frames: one move step of a frame with snapping among 40
// panels (the other frames read once, as the press does), and
// the build of a 40-panel card from the layout store (and its teardown).

#include "bench/BenchTradeCard.h"
#include "bench/BenchWidgetMain.h"

#include "trade/cards/QZDragLogic.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/cards/QZTradeLayoutStore.h"
#include "trade/cards/QZTradePanelKinds.h"

#include <QCoreApplication>
#include <QList>
#include <QRectF>
#include <QThreadPool>
#include <QVariant>

#include <memory>

namespace {

// The frames of the card's panels but one, as the card hands a press its
// other frames.
QList<QRectF> benchOtherFrames(const QVariant &layout, qsizetype own)
{
    const QVariantList control = layout.toList().value(0).toMap().value("control").toList();
    QList<QRectF> frames;
    for (qsizetype i = 0; i < control.size(); ++i)
        if (i != own)
            frames.append(QZTradeLayoutStore::frameOf(control.at(i).toList()));
    return frames;
}

void benchDragMoveStep(benchmark::State &state)
{
    const QVariant layout = benchCardLayout();
    QZDragLogic drag;
    drag.isCanDrag = true;
    drag.isHasAdsorb = true;
    QRectF frame(465, 295, 225, 285);
    drag.press(QPointF(10, 280), QPointF(475, 300), frame,
               [&] { return benchOtherFrames(layout, 18); });
    double mouseX = 475;
    int step = 0;
    for (auto _ : state) {
        // Back and forth along the row, crossing edges to snap to.
        mouseX += (step++ / 50) % 2 ? -3 : 3;
        const auto origin = drag.moveStep(QPointF(mouseX, 300), frame, QSizeF(1900, 1100));
        if (origin)
            frame.moveTopLeft(*origin);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(benchDragMoveStep)->Unit(benchmark::kMicrosecond);

void benchCardBuild(benchmark::State &state)
{
    auto value = std::make_shared<QVariant>(benchCardLayout());
    for (auto _ : state) {
        auto card = std::make_unique<QZHkTradeVC>(nullptr, benchStore(value));
        card->loadViewIfNeeded();
        benchmark::DoNotOptimize(card->dragViewArray().size());
        card.reset();
        // What the event loop does between two cards, so that one build
        // does not meet the work the ones before left behind.
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(benchCardBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
