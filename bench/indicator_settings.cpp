// Indicator settings changes reaching the charts: two chart panels on the same
// 10,000 day bars, each with its settings window and all 17 editors made. A
// colour drag of 600 changes (60 a second for 10 s) on an MA line, and an MA
// period typed digit by digit. Main-thread time of one change, from the
// colour panel's or the field's signal to both panels' repainted K-lines,
// painted once each as a window paints them; the median and the 99th
// percentile are reported.
#include "charts/kline/QZKlineChart.h"
#include "bench/BenchChartPanel.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/settings/QZTechColorPanel.h"
#include "charts/settings/QZTechEditorTables.h"
#include "charts/settings/QZTechIndexEditorView.h"
#include "charts/settings/QZTechnicalIndexVC.h"
#include "charts/settings/QZTechnicalIndicatorWindow.h"

#include "BenchChartBars.h"
#include "BenchChartViews.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Counts the paint events of a chart's viewport, to check that every change
// timed was painted.
class SettingsBenchPaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

constexpr int kSettingsViewWidth = 1200;
constexpr int kSettingsViewHeight = 700;


struct SettingsBenchPanels
{
    SettingsBenchPanels()
    {
        services.hqInited = [] { return false; };
        services.canReadLv2 = [] { return true; };
        services.preference = [this](const QString &key) { return prefs.value(key); };
        services.setPreference = [this](const QVariant &value, const QString &key) { prefs[key] = value; };
        services.reqForSystemTime = [] {};
        const HqHistoryQueryKlineResponse held = chartParseDayAnswer();
        for (auto &panel : panels) {
            panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false, nullptr, services);
            panel->setAttribute(Qt::WA_DontShowOnScreen);
            panel->resize(kSettingsViewWidth, kSettingsViewHeight);
            panel->show();
            panel->setStockItem(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
            panel->setChartViewType(2);
            QCoreApplication::processEvents();
            panel->chartDataHandlerDidReceiveKLineData(nullptr, &held, benchDayKlineAsked(*panel));
            QCoreApplication::processEvents();
            panel->klineChartDidClickConfigVol(nullptr, 16);
            QZTechnicalIndicatorWindow *wc = panel->techIdxConfigWc();
            wc->setAttribute(Qt::WA_DontShowOnScreen);
            for (const QString &name : qz::TechEditorTables::techNameArr())
                wc->selectTechType(name);
            wc->selectTechType(QStringLiteral("MA"));
        }
        QCoreApplication::processEvents();
        for (auto &panel : panels)
            panel->currentKlineView()->viewport()->installEventFilter(&painted);
    }

    // The deferred redraws and the paint they ask for, through the window's
    // own repaint as on screen.
    void repaint() { QCoreApplication::processEvents(); }

    // Fails the run unless each change painted both K-lines.
    void checkPainted(benchmark::State &state) const
    {
        if (painted.paints < 2 * int(state.iterations()))
            state.SkipWithError("a change was not painted");
    }

    QZTechIndexEditorView *firstMA() const
    {
        return panels[0]->techIdxConfigWc()->techVc()->editorForName(QStringLiteral("MA"));
    }

    QVariantMap prefs{{QStringLiteral("QZKLineTechIdxTypes"), QVariantList{1, 2, 3}},
                      {QStringLiteral("QZKLineMainTechIdxType"), 16},
                      {QStringLiteral("SelectRevertRightsType"), 1}};
    qz::KlineTimeChartSwitchServices services;
    std::unique_ptr<KlineTimeChartSwitchView> panels[2];
    SettingsBenchPaintCounter painted;
};

// Times each change of the run, then reports the median and the 99th percentile.
template <typename Change>
void timeSettingsChanges(benchmark::State &state, Change change)
{
    std::vector<double> millis;
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        change(step++);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (millis.empty())
        return;
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
}

void BM_IndicatorColourDrag(benchmark::State &state)
{
    SettingsBenchPanels bench;
    bench.firstMA()->colorButtonWithTitle(QStringLiteral("MA2"))->click();
    QColorDialog *dialog = qz::TechColorPanel::shared()->dialog();
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    timeSettingsChanges(state, [&](int step) {
        dialog->setCurrentColor(QColor::fromHsv((step * 3) % 360, 200, 230));
        bench.repaint();
    });
    bench.checkPainted(state);
    qz::TechColorPanel::shared()->hide();
}
BENCHMARK(BM_IndicatorColourDrag)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_IndicatorPeriodTyped(benchmark::State &state)
{
    SettingsBenchPanels bench;
    QLineEdit *field = bench.firstMA()->fieldWithTag(0);
    const QStringList keystrokes{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("120"),
                                 QStringLiteral("12"), QStringLiteral("1"), QString()};
    timeSettingsChanges(state, [&](int step) {
        // The field shows the keystroke before it reports it.
        const QString text = keystrokes.at(step % keystrokes.size());
        field->setText(text);
        Q_EMIT field->textEdited(text);
        bench.repaint();
    });
    bench.checkPainted(state);
}
BENCHMARK(BM_IndicatorPeriodTyped)->Unit(benchmark::kMillisecond)->Iterations(60);

// The settings side alone: the same drag with the two windows over plain
// windows, no chart listening, so the store, the post and the other window's
// re-read are what is measured.
void BM_IndicatorColourDragSettingsOnly(benchmark::State &state)
{
    QWidget owners[2];
    std::unique_ptr<QZTechnicalIndicatorWindow> windows[2];
    for (int i = 0; i < 2; ++i) {
        owners[i].setAttribute(Qt::WA_DontShowOnScreen);
        owners[i].show();
        windows[i] = std::make_unique<QZTechnicalIndicatorWindow>(QRect(0, 0, 600, 390), &owners[i]);
        windows[i]->setAttribute(Qt::WA_DontShowOnScreen);
        windows[i]->openWindow();
        for (const QString &name : qz::TechEditorTables::techNameArr())
            windows[i]->selectTechType(name);
        windows[i]->selectTechType(QStringLiteral("MA"));
    }
    windows[0]->techVc()->editorForName(QStringLiteral("MA"))->colorButtonWithTitle(QStringLiteral("MA2"))->click();
    QColorDialog *dialog = qz::TechColorPanel::shared()->dialog();
    timeSettingsChanges(state, [&](int step) { dialog->setCurrentColor(QColor::fromHsv((step * 3) % 360, 200, 230)); });
    qz::TechColorPanel::shared()->hide();
    windows[0].reset();
    windows[1].reset();
}
BENCHMARK(BM_IndicatorColourDragSettingsOnly)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

int main(int argc, char **argv) { return runChartViewBenchmarks(argc, argv); }
