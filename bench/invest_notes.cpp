// The investment notes pane with 2,000 notes: one title-filter keystroke
// (search, sort, list reload, list painted) and one full sort by date, beside
// the exchange sort that parses two dates per comparison.

#include "bench/BenchWidgetMain.h"
#include "alerts/notes/QZInvestmentNotesLogic.h"
#include "alerts/notes/QZInvestmentNotesVC.h"
#include "common/CommonTools.h"
#include "uikit/views/QZAlertRowColorTbView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QDate>
#include <QImage>

#include <chrono>
#include <vector>

namespace {

// Times the notes pane on made-up notes: one change of the title filter with the list drawn, and
// the sort by date on its own. The same generator feeds the three benchmarks, so the logic's sort
// and the exchange sort get identical input and their times can be compared directly. The filter
// benchmark writes the notes straight into the pane's store, then drives the pane through its
// filter field.
QList<QZNotesModel> investNotesBenchRows(int count)
{
    static const char *const titles[] = {"腾讯季度业绩", "港股策略", "美股观察", "Tech weekly", "汇丰分红",
                                         "alpha ideas", "A股复盘", "期权笔记"};
    QList<QZNotesModel> notes;
    notes.reserve(count);
    const QDate first(2020, 1, 1);
    for (int i = 0; i < count; ++i) {
        QZNotesModel note;
        note.setGuid(QStringLiteral("G%1").arg(i));
        note.setStatus(QStringLiteral("0"));
        note.setTitle(QStringLiteral("%1 %2").arg(QString::fromUtf8(titles[i % 8])).arg(i));
        // Out of order, some written by the calendar with "-".
        const QDate day = first.addDays((i * 7919) % 1500);
        note.setDate(day.toString(i % 5 ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("yyyy-MM-dd")));
        // Each text contains 腾讯 but only one title in eight does, so matching titles alone leaves
        // 250 of 2,000 notes for that key.
        note.setCont(QStringLiteral("第%1篇笔记的内容，$腾讯控股(00700.HK)$ 关注回购。").arg(i));
        notes.append(note);
    }
    return notes;
}

void benchInvestNotesFilterKeystroke(benchmark::State &state)
{
    QZInvestmentNotesVC pane;
    pane.resize(900, 380);
    pane.show();
    pane.logic()->store().allNotes() = investNotesBenchRows(int(state.range(0)));
    // The shown notes start as the full list, as with no filter set.
    pane.logic()->store().notes() = pane.logic()->store().allNotes();
    QApplication::processEvents();
    // No key is empty and no two neighbours are equal, also from "al" back to "腾".
    const QStringList keys = {"腾", "腾讯", "腾讯季", "腾讯", "腾", "t", "te", "tec", "tech", "te", "a", "al"};
    // The list's visible part: the table itself is as tall as all its rows.
    QWidget *shown = pane.listView()->parentWidget();
    QImage image(shown->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    int k = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        pane.filterField()->setText(keys[k++ % keys.size()]);
        shown->render(&image);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(frames.begin(), frames.end());
    // Without a frame there is no middle element to read.
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = sortedPercentile(frames, 0.99);
    }
}
BENCHMARK(benchInvestNotesFilterKeystroke)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void benchInvestNotesSort(benchmark::State &state)
{
    const QList<QZNotesModel> notes = investNotesBenchRows(int(state.range(0)));
    for (auto _ : state) {
        // The list shares its data until the first write, so the sort works on its own copy and
        // the next iteration starts unsorted again. That copying is part of the measured time.
        QList<QZNotesModel> copy = notes;
        QZInvestmentNotesLogic::dataSort(copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(benchInvestNotesSort)->Arg(2000)->Unit(benchmark::kMillisecond);

// The exchange sort as first written: quadratic, two dates read per pair.
void benchInvestNotesExchangeSort(benchmark::State &state)
{
    const QList<QZNotesModel> notes = investNotesBenchRows(int(state.range(0)));
    for (auto _ : state) {
        QList<QZNotesModel> copy = notes;
        const qsizetype n = copy.size();
        // Pass k settles one more place at the end, so the inner loop shrinks by one each time.
        // There is no early exit: 2,000 notes take 1,999,000 comparisons.
        for (qsizetype k = 0; k < n; ++k)
            for (qsizetype j = 1; j < n - k; ++j)
                if (CommonTools::compareDate(copy.at(j - 1).Date() + QLatin1String(" 00:00:00"),
                                             copy.at(j).Date() + QLatin1String(" 00:00:00")) == -1)
                    copy.swapItemsAt(j - 1, j);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(benchInvestNotesExchangeSort)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
