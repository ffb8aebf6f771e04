// The warrant screener's result grid: a filter answer of 2,000 codes turned
// into the code list with the server sort sent, a 150-record detail answer
// merged with the window re-sorted and the grid reloaded, and the paint of
// the 40 visible rows. Records come from the sandbox's warrants at a moving
// market, under codes of their own so that 2,000 are distinct. No server:
// the requests fail at once, and their log lines are turned off.

#include "bench/BenchWidgetMain.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxWarrants.h"
#include "screener/warrants/QZWarrantStrategyTableVC.h"
#include "uikit/grid/QZTableGrid.h"

#include "WarrantMessages.pb.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QLoggingCategory>
#include <QTimeZone>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kWarrantScreenBenchCodes = 2000;
constexpr int kWarrantScreenBenchDetailRows = 150;
constexpr int kWarrantScreenBenchVisibleRows = 40;

struct WarrantScreenFixture
{
    WarrantScreenFixture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("lanzhou.protocol.info=false\nlanzhou.protocol.warning=false"));
        for (int i = 0; i < 30; ++i)
            market.step();
        const QDate today = QDateTime::currentDateTime().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
        std::vector<HqWarrantDataVO> records;
        for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
            if (auto vo = SandboxWarrants::record(market, t, today))
                records.push_back(*vo);
        for (int i = 0; i < kWarrantScreenBenchCodes; ++i) {
            const QString code = QString::number(60000 + i) + QStringLiteral(".HK");
            model.append(QVariantMap{{QStringLiteral("code"), code},
                                     {QStringLiteral("dataType"), QStringLiteral("10003")},
                                     {QStringLiteral("securityName"), QStringLiteral("沙盒购%1").arg(i)}});
            if (i < kWarrantScreenBenchDetailRows) {
                HqWarrantDataVO vo = records[size_t(i) % records.size()];
                vo.set_securitycode(code.toStdString());
                *detail.add_data() = vo;
            }
        }
        QZWarrantResultServices services;
        services.canReadLv2 = [] { return true; };
        vc = std::make_unique<QZWarrantStrategyTableVC>(true, nullptr, services);
        vc->resize(1600, int(QZWarrantStrategyTableVC::kCountLineHeight + QZTableGrid::kHeaderHeight
                             + kWarrantScreenBenchVisibleRows * 24 + 2));
        vc->show();
        QApplication::processEvents();
        image = QImage(vc->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // The first sort answer's rows: the codes in the filter's order.
    void showCodes()
    {
        QZWarrantResultLogic *logic = vc->logic();
        logic->dataArrM = logic->onlyCodesNamesArr;
        logic->isFirstReq = true;
        logic->lastRefLocation = 0;
        logic->lastRefLength = kWarrantScreenBenchDetailRows;
    }

    SandboxMarket market;
    QVariantList model;
    HqWarrantDataResponse detail;
    std::unique_ptr<QZWarrantStrategyTableVC> vc;
    QImage image;
};

double warrantScreenBenchMs(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void warrantScreenBenchReport(benchmark::State &state, const char *name, std::vector<double> &samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters[std::string(name) + "_median_ms"] = samples[samples.size() / 2];
    state.counters[std::string(name) + "_p99_ms"] = sortedPercentile(samples, 0.99);
    state.counters[std::string(name) + "_max_ms"] = samples.back();
}

// 2,000 codes of a filter answer into the code list, the 119 built and sent.
void benchWarrantScreenFilterAnswer(benchmark::State &state)
{
    WarrantScreenFixture fixture;
    std::vector<double> samples;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.vc->configStrategyTableData(fixture.model);
        samples.push_back(warrantScreenBenchMs(begin));
    }
    state.counters["codes"] = double(fixture.vc->logic()->onlyCodesNamesArr.size());
    warrantScreenBenchReport(state, "filter", samples);
}
BENCHMARK(benchWarrantScreenFilterAnswer)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A 150-record plain refresh merged, the window re-sorted, the grid reloaded.
void benchWarrantScreenMergeAndReload(benchmark::State &state)
{
    WarrantScreenFixture fixture;
    fixture.vc->configStrategyTableData(fixture.model);
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.showCodes();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        fixture.vc->logic()->pbRefWarrantDetailListCallBack(fixture.detail, QZWarrantResultLogic::Detail::Plain);
        samples.push_back(warrantScreenBenchMs(begin));
    }
    warrantScreenBenchReport(state, "merge", samples);
}
BENCHMARK(benchWarrantScreenMergeAndReload)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The 40 visible rows drawn whole.
void benchWarrantScreenPaint(benchmark::State &state)
{
    WarrantScreenFixture fixture;
    fixture.vc->configStrategyTableData(fixture.model);
    fixture.showCodes();
    fixture.vc->logic()->pbRefWarrantDetailListCallBack(fixture.detail, QZWarrantResultLogic::Detail::Plain);
    QApplication::processEvents();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        fixture.vc->render(&fixture.image);
        samples.push_back(warrantScreenBenchMs(begin));
    }
    warrantScreenBenchReport(state, "paint", samples);
}
BENCHMARK(benchWarrantScreenPaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
