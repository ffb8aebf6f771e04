// A page of history arriving at the chart panel: 400 older day bars put in
// front of the 10,000 the day K-line holds, the MA overlay and the MACD, KDJ
// and RSI panes recomputed over all 10,400, and the deferred redraw and
// paint of the visible range in a 1600 x 900 panel. Main-thread time of one
// page, from the answer's arrival to the painted picture; the median and the
// 99th percentile are reported. Each page starts from the same 10,000 bars.
#include "charts/kline/QZKlineChart.h"
#include "bench/BenchChartPanel.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/params/QZTechInfoPreferences.h"
#include "session/member/QZMemberProviders.h"

#include "BenchChartBars.h"
#include "BenchChartViews.h"

#include <QApplication>
#include <QImage>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 900;
constexpr int kPageBars = 400;

// The 400 days before the held bars.
HqHistoryQueryKlineResponse olderPage()
{
    HqHistoryQueryKlineResponse page;
    for (int i = 0; i < kPageBars; ++i) {
        HqKlineDataVo *row = page.add_data();
        const QDate day = QDate(1990, 1, 2).addDays(i - kPageBars);
        row->set_klinedate(day.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        row->set_open(chartParsePrice(i));
        row->set_high(chartParsePrice(i + 3));
        row->set_low(chartParsePrice(i - 3));
        row->set_close(chartParsePrice(i + 1));
        row->set_preclose(chartParsePrice(i - 1));
        row->set_volume(std::to_string(1000000 + 37 * i));
        row->set_turnover(std::to_string(123456789.25 + i));
        row->set_timestamp(std::to_string(kChartParseStart + qint64(i - kPageBars) * 86400000));
    }
    return page;
}


void BM_ChartPanelOlderPage(benchmark::State &state)
{
    QVariantMap prefs{{QStringLiteral("QZKLineTechIdxTypes"), QVariantList{1, 2, 3}},
                      {QStringLiteral("QZKLineMainTechIdxType"), 16},
                      {QStringLiteral("SelectRevertRightsType"), 1}};
    qz::KlineTimeChartSwitchServices services;
    services.hqInited = [] { return false; }; // nothing leaves: the answers are handed in
    services.canReadLv2 = [] { return true; };
    services.preference = [&prefs](const QString &key) { return prefs.value(key); };
    services.setPreference = [&prefs](const QVariant &value, const QString &key) { prefs[key] = value; };
    services.reqForSystemTime = [] {};
    KlineTimeChartSwitchView panel(QString(), true, true, 0, false, nullptr, services);
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.resize(kViewWidth, kViewHeight);
    panel.show();
    panel.setStockItem(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    panel.setChartViewType(2);
    QCoreApplication::processEvents();

    const HqHistoryQueryKlineResponse held = chartParseDayAnswer();
    const HqHistoryQueryKlineResponse page = olderPage();
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> millis;
    for (auto _ : state) {
        state.PauseTiming();
        panel.chartDataHandlerDidReceiveKLineData(nullptr, &held, benchDayKlineAsked(panel, 0));
        QCoreApplication::processEvents();
        const qint64 offset = panel.model().entity()->recordCount();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        panel.chartDataHandlerDidReceiveKLineData(nullptr, &page, benchDayKlineAsked(panel, offset));
        // The deferred redraw.
        QCoreApplication::processEvents();
        panel.currentKlineView()->render(&image);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(image.constBits());
    }
    if (!millis.empty()) {
        std::sort(millis.begin(), millis.end());
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    }
    state.counters["bars"] = double(panel.currentKlineView()->model().records().size());
}
BENCHMARK(BM_ChartPanelOlderPage)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char **argv) { return runChartViewBenchmarks(argc, argv); }
