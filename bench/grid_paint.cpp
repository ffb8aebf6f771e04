/*
 * Times a table grid of 20 columns, three of them frozen, through full repaints, scroll steps, key
 * presses and data reloads. Each benchmark builds a fixture that joins a synthetic data source to
 * a shown grid, and paints go into an image instead of waiting for the window. A repaint first
 * advances the source's frame number, which moves the blinking cells, and then renders the grid.
 * The painting benchmarks pass their step to a shared loop that takes wall-clock samples and
 * reports median and 99th percentile; the reload benchmark leaves the timing to the library.
 */
#include "bench/BenchWidgetMain.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridDataSource.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>


#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kGridPaintColumns = 20;
constexpr int kGridPaintFrozen = 3;

// Text values and, changing every frame, a rise or fall blink for about one
// visible cell in ten, as a market list answers during a push burst.
class GridPaintSource : public QZTableGridDataSource
{
public:
    // Texts and colours are prepared here so that a paint pays for neither number formatting nor
    // theme lookups. The texts run from 10.00 to 45.52.
    explicit GridPaintSource(qint64 rows) : m_rows(rows)
    {
        for (int i = 0; i < 97; ++i)
            m_texts.push_back(QVariant(QString::number(10 + i * 0.37, 'f', 2)));
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        m_rise = skin->colorForName(qz::kTheme_main_rise);
        m_fall = skin->colorForName(qz::kTheme_main_fall);
    }

    void nextFrame() { ++m_frame; }

    std::optional<qint64> numberOfRowsInTableGrid(QZTableGrid *) override { return m_rows; }
    std::optional<qint64> numberOfFreezedColumnsInTableGrid(QZTableGrid *) override { return kGridPaintFrozen; }
    std::optional<QVariant> objectValueForColumn(QZTableGrid *, qint64 column, qint64 row) override
    {
        // Spreads the 97 texts so that neighbouring cells differ: column 2, row 40 gives 102 % 97
        // = 5, the text 11.85.
        return m_texts[static_cast<size_t>((column * 31 + row) % 97)];
    }
    QColor blinkBgColorForColumn(QZTableGrid *, qint64 column, qint64 row) override
    {
        // Column 1, row 1 at frame 0 gives 10, so the cell blinks, and 10 / 10 is odd: a rise. At
        // frame 1 it gives 11 and the invalid colour means no blink; at frame 10 it gives 20, a
        // fall.
        const qint64 k = column * 7 + row * 3 + m_frame;
        if (k % 10 != 0)
            return QColor();
        return (k / 10) % 2 ? m_rise : m_fall;
    }

private:
    qint64 m_rows;
    qint64 m_frame = 0;
    std::vector<QVariant> m_texts;
    QColor m_rise;
    QColor m_fall;
};

struct GridPaintFixture
{
    explicit GridPaintFixture(qint64 rows) : source(rows)
    {
        auto columns = std::make_shared<qz::QZGridColumnArray>();
        for (int c = 0; c < kGridPaintColumns; ++c) {
            auto column = std::make_shared<QZGridColumn>(QStringLiteral("f%1").arg(c));
            column->setTitle(QStringLiteral("字段%1").arg(c));
            // Uneven widths from 60 to 120: column 2 gets 60 + 74 % 61 = 73.
            column->setCurrentWidth(60 + (c * 37) % 61);
            columns->push_back(column);
        }
        grid.setDataSource(&source);
        grid.setGridColumns(columns);
        grid.setAllowHoverState(true);
        grid.setHoverStateType(1);
        grid.setGridColor(QColor(220, 220, 220));
        grid.setSelectedColor(QColor(210, 225, 250));
        grid.resize(1600, 900);
        grid.show();
        QApplication::processEvents();
        grid.reloadData();
        QApplication::processEvents();
        // Made after the resize, so the image has the size that is painted.
        image = QImage(grid.size(), QImage::Format_ARGB32_Premultiplied);
    }

    void repaint()
    {
        source.nextFrame();
        // render paints the whole widget at once, dirty or not, so the sample does not depend on
        // the event loop.
        grid.render(&image);
    }

    // Declared before the grid, which holds its address: members are destroyed in reverse order,
    // so the source outlives the grid.
    GridPaintSource source;
    QZTableGrid grid;
    QImage image;
};

// Median and 99th percentile of the frames, in milliseconds.
void reportGridFrames(benchmark::State &state, std::vector<double> &frames)
{
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    // Index q times the count, held to the last sample: of 1,000 samples, 0.99 takes index 990; of
    // a single one, index 0.
    const auto at = [&](double q) {
        return frames[std::min(frames.size() - 1, static_cast<size_t>(q * static_cast<double>(frames.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
}

// Calls step once per iteration. The sample is stored after the second clock reading, so growing
// the vector is not in it.
template <typename Step>
void runGridFrames(benchmark::State &state, Step step)
{
    std::vector<double> frames;
    frames.reserve(4096);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    reportGridFrames(state, frames);
}

// (a) A full repaint of the visible area, blinks changing every frame.
void benchGridRepaint(benchmark::State &state)
{
    GridPaintFixture fixture(5000);
    runGridFrames(state, [&] { fixture.repaint(); });
}
BENCHMARK(benchGridRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// (b) Three rows down and back, each step with its repaint, at the top (0),
// the middle (1) and the end (2) of 5,000 and 50,000 rows.
void benchGridScrollStep(benchmark::State &state)
{
    GridPaintFixture fixture(state.range(0));
    QScrollBar *bar = fixture.grid.verticalScrollBar();
    const int rowStep = 3 * 24;
    // At the end the start lies one step above the maximum, so the step down lands on the last
    // position instead of being clamped to no movement.
    const int start = state.range(1) == 0 ? 0 : state.range(1) == 1 ? bar->maximum() / 2 : bar->maximum() - rowStep;
    bar->setValue(start);
    bool down = true;
    // Odd iterations go down and even ones return, so the view stays around its starting place
    // however many iterations run.
    runGridFrames(state, [&] {
        bar->setValue(down ? start + rowStep : start);
        down = !down;
        fixture.repaint();
    });
}
BENCHMARK(benchGridScrollStep)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{5000, 50000}, {0, 1, 2}})
    ->ArgNames({"rows", "place"})
    ->MinTime(1.0);

// (d) Down held on 5,000 rows: 1,000 presses, each with its repaint. The
// selection starts again at the top when it reaches the last row.
void benchGridDownPress(benchmark::State &state)
{
    GridPaintFixture fixture(5000);
    fixture.grid.setFocus();
    // A selected cell at the top gives the first press a row to move from.
    fixture.grid.setSelectedColumnIndexes(qz::QZIndexSet(0));
    fixture.grid.setSelectedRowIndexes(qz::QZIndexSet(0));
    // The key's own share, without the repaint.
    std::vector<double> keys;
    keys.reserve(1000);
    runGridFrames(state, [&] {
        // Guards runs longer than the table: 1,000 presses of one row each, from row 0, do not
        // reach the last of 5,000 rows. A reset would count in the step's sample but not in the
        // key's.
        if (fixture.grid.selectedRowIndexes().firstIndex() >= fixture.grid.numberOfRows() - 1)
            fixture.grid.setSelectedRowIndexes(qz::QZIndexSet(0));
        const auto begin = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // sendEvent returns only when the grid has handled the key, so the clock reading after it
        // covers the whole handling.
        QApplication::sendEvent(&fixture.grid, &press);
        keys.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        fixture.repaint();
    });
    std::sort(keys.begin(), keys.end());
    if (!keys.empty())
        state.counters["key_median_ms"] = keys[keys.size() / 2];
}
// The fixed count makes keys hold exactly 1,000 samples, the number reserved.
BENCHMARK(benchGridDownPress)->Unit(benchmark::kMillisecond)->Iterations(1000);

// (c) reloadData: the three counts and the sizes, no cell is asked.
void benchGridReloadData(benchmark::State &state)
{
    // No events are processed inside the loop, so a repaint that reloadData posts is not part of
    // the figure.
    GridPaintFixture fixture(5000);
    for (auto _ : state)
        fixture.grid.reloadData();
}
BENCHMARK(benchGridReloadData)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
