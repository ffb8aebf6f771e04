// The member's alert list reloaded with 500 alerts: rows built, laid out and
// painted, as after an alert push refetches it. Aim: one frame (16 ms).

#include "bench/BenchWidgetMain.h"
#include "alerts/QZStockMyWarningVC.h"

#include <QImage>
#include <QPainter>

namespace {

StockRemindListResponse benchAlertList(int count, int shift)
{
    StockRemindListResponse list;
    for (int i = 0; i < count; ++i) {
        StockRemindVo *vo = list.add_data();
        vo->set_id(std::to_string(9001 + i));
        vo->set_stockcode(i % 2 ? "00700.HK" : "AAPL");
        vo->set_stockname(i % 2 ? "腾讯控股" : "苹果");
        vo->set_datatype(i % 2 ? "10000" : "20000");
        vo->set_remindtype(1 + (i + shift) % 8);
        vo->set_remindvalue(std::to_string(100 + i));
        vo->set_status((i + shift) % 3 ? 1 : 0);
    }
    return list;
}

void BM_AlertListReload500(benchmark::State &state)
{
    QZStockMyWarningVC page;
    page.resize(540, 360);
    page.show();
    const StockRemindListResponse lists[2] = {benchAlertList(500, 0), benchAlertList(500, 1)};
    QImage target(page.size(), QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (auto _ : state) {
        page.logic().showList(lists[n++ % 2]);
        QApplication::processEvents(); // the old rows go
        QPainter painter(&target);
        page.render(&painter);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_AlertListReload500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
