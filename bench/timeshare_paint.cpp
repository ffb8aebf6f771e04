// Painting the intraday chart: a full Hong Kong day (331 minutes) at a panel's
// size and at full screen, and one push redraw (the last minute's price and
// volume change, then reload and paint), one cross-hair move (the minute
// selection, labels, tips box and repaint, also over a day with three
// superimposed securities) and a day with three superimposed
// securities (reload and paint). Frame times are reported as the
// median of all frames, in milliseconds. The paint and the push redraw run
// at device pixel ratios 1 and 2, each beside the painter alone drawing it.

#include "bench/BenchLead.h"
#include "bench/BenchWidgetMain.h"
#include "charts/timeshare/QZBeforeAfterTimeChart.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeChartTipsView.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/QZFlipGeometry.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

KLineChartEntity hongKongDay()
{
    KLineChartEntity entity;
    entity.setStockcode(QStringLiteral("00700.HK"));
    entity.setDataType(QStringLiteral("10000"));
    entity.setYClose(QStringLiteral("300.200"));
    QList<TimeChartRecordEntity> minutes;
    for (int i = 0; i < 331; ++i) {
        TimeChartRecordEntity m;
        const double price = 300.2 + 3 * std::sin(i * 0.05) + std::sin(i * 0.31);
        m.price = QString::number(price, 'f', 3);
        m.averagePrice = QString::number(300.2 + 1.5 * std::sin(i * 0.03), 'f', 4);
        m.volume = QString::number(20000 + qint64(15000 * std::abs(std::sin(i * 0.13))));
        m.date = QStringLiteral("%1:%2").arg(9 + i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        minutes.push_back(m);
    }
    entity.records = minutes;
    return entity;
}

// A day of n minutes of another security, swinging about its close.
KLineChartEntity otherDay(const QString &code, const QString &dataType, double close, int n, double phase)
{
    KLineChartEntity entity;
    entity.setStockcode(code);
    entity.setDataType(dataType);
    entity.setYClose(QString::number(close, 'f', 3));
    entity.high = QString::number(close * 1.02, 'f', 3);
    entity.low = QString::number(close * 0.985, 'f', 3);
    QList<TimeChartRecordEntity> minutes;
    for (int i = 0; i < n; ++i) {
        TimeChartRecordEntity m;
        m.price = QString::number(close * (1 + 0.012 * std::sin(i * 0.04 + phase) + 0.003 * std::sin(i * 0.27)), 'f', 3);
        m.averagePrice = m.price;
        m.volume = QString::number(10000 + qint64(8000 * std::abs(std::sin(i * 0.11 + phase))));
        minutes.push_back(m);
    }
    entity.records = minutes;
    return entity;
}

// A Hong Kong stock, an A-share (lined up across the lunch breaks and the
// earlier close) and an index, superimposed.
qz::QZTimeChartModel::Superimpose threeSuperimposed()
{
    return qz::QZTimeChartModel::Superimpose{QZKlineTimeDrawObj::klineTimeDrawObjWithStock(
                                                 otherDay("00005.HK", "10000", 60.05, 331, 0.7)),
                                             QZKlineTimeDrawObj::klineTimeDrawObjWithStock(
                                                 otherDay("600519.SH", "30000", 1726.0, 241, 1.9)),
                                             QZKlineTimeDrawObj::klineTimeDrawObjWithStock(
                                                 otherDay("HSI.HK", "10001", 17047.39, 331, 2.6))};
}

// A push as the live data makes it: the last minute's price and volume
// change in place, then a reload.
void pushLastMinute(QZTimeChart &chart, int tick)
{
    TimeChartRecordEntity &last =
        chart.mutableTimeChartEntity()->recordsOf<TimeChartRecordEntity>()->last();
    last.price = QString::number(300.2 + (tick % 7) * 0.2, 'f', 3);
    last.volume = QString::number(20000 + (tick % 11) * 1000);
    chart.reloadData();
}

template <class Frame>
void runFrames(benchmark::State &state, Frame frame)
{
    std::vector<double> times;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    if (!times.empty())
        state.counters["frame_median_ms"] = times[times.size() / 2];
}

// The same frame drawn by Qt's painter alone: a call per grid line, per
// volume bar and per text, a path per line, antialiased throughout, nothing
// kept or snapped.
void timeSharePainterAlone(QImage &image, const QZTimeChart &chart)
{
    const qz::QZTimeChartModel &model = chart.model();
    const double height = chart.height();
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(chart.rect(), skin->colorForName(qz::kTheme_kmain_bg));
    const QColor grid = skin->colorForName(qz::kTheme_l_kgrid_split);
    for (const qz::QZTimeChartModel::GridLine &line : model.gridLines()) {
        painter.setPen(QPen(grid, line.width));
        painter.drawLine(QZFlipGeometry::toQt(line.line, height, false));
    }
    const QRectF priceArea = QZFlipGeometry::toQt(model.priceFrame(), height, false);
    const QPointF origin = model.priceFrame().topLeft();
    const auto pathOf = [&](const QList<QPointF> &points) {
        QPainterPath path;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPointF p = QZFlipGeometry::toQt(points[i] + origin, height, false);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        return path;
    };
    painter.save();
    painter.setClipRect(priceArea);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(skin->colorForName(qz::kTheme_l_vline), model.lineWidth()));
    painter.drawPath(pathOf(model.averagePath()));
    const QColor lineColor = skin->colorForName(qz::kTheme_l_curline);
    if (!model.pricePath().isEmpty()) {
        QPainterPath shade = pathOf(model.pricePath());
        shade.lineTo(
            QZFlipGeometry::toQt(QPointF(model.pricePath().last().x(), 0) + origin, height, false));
        shade.lineTo(QZFlipGeometry::toQt(origin, height, false));
        shade.closeSubpath();
        QLinearGradient gradient(priceArea.topLeft(), priceArea.bottomLeft());
        gradient.setColorAt(0, QColor(lineColor.red(), lineColor.green(), lineColor.blue(), 26));
        gradient.setColorAt(1, QColor(lineColor.red(), lineColor.green(), lineColor.blue(), 0));
        painter.fillPath(shade, gradient);
    }
    painter.setPen(QPen(lineColor, model.lineWidth()));
    painter.drawPath(pathOf(model.pricePath()));
    painter.restore();
    const QRectF volumeFrame = model.volumeFrame();
    const QColor rise = skin->colorForName(qz::kTheme_main_rise);
    const QColor fall = skin->colorForName(qz::kTheme_main_fall);
    for (const qz::QZTimeChartMinuteEntry &entry : *model.pointArray()) {
        if (entry.empty)
            continue;
        const QRectF bar(volumeFrame.x() + entry.volumePoint.x(), 0, model.volBarWidth(),
                         entry.volumePoint.y());
        painter.fillRect(QZFlipGeometry::toQt(bar.translated(0, volumeFrame.y()), height, false),
                         entry.rise ? rise : fall);
    }
    QFont font = chart.font();
    const auto text = [&](const qz::QZPaintedText &tag) {
        if (!tag.isVisible() || tag.text.isEmpty())
            return;
        font.setPixelSize(qRound(tag.fontSize));
        painter.setFont(font);
        painter.setPen(tag.color);
        painter.drawText(QZFlipGeometry::toQt(tag.frame, height, false), int(tag.alignment),
                         tag.text);
    };
    for (const qz::QZPaintedText &tag : model.tags().leftTagsDict())
        text(tag);
    for (const qz::QZPaintedText &tag : model.tags().rightTagsDict())
        text(tag);
    for (const qz::QZPaintedText &tag : model.sessions().timeTipsLbl())
        text(tag);
}

// A picture of the chart's size at the benchmark's device pixel ratio (its
// third argument).
QImage timeSharePicture(const benchmark::State &state, const QWidget &chart)
{
    const double ratio = double(state.range(2));
    QImage image(chart.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// A panel's size and full screen, each at device pixel ratios 1 and 2.
void timeShareAtRatios(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)
        ->Args({439, 300, 1})
        ->Args({1600, 900, 1})
        ->Args({439, 300, 2})
        ->Args({1600, 900, 2})
        ->ArgNames({"w", "h", "ratio"})
        ->MinTime(1.0);
}

void benchTimeSharePaint(benchmark::State &state)
{
    QZTimeChart chart;
    chart.resize(int(state.range(0)), int(state.range(1)));
    chart.drawTimeChart(hongKongDay(), true, false);
    QImage image = timeSharePicture(state, chart);
    const auto frame = [&] {
        // A redraw with unchanged data: the whole chart is painted again,
        // not the picture the cross-hair paints over.
        chart.setDrawSuperimposeTags(chart.drawSuperimposeTags());
        chart.render(&image);
    };
    runFrames(state, frame);
    benchReportLead(state, benchLeadRounds(frame, [&] { timeSharePainterAlone(image, chart); }), 5);
}

BENCHMARK(benchTimeSharePaint)->Apply(timeShareAtRatios);

void benchTimeSharePushRedraw(benchmark::State &state)
{
    QZTimeChart chart;
    chart.resize(int(state.range(0)), int(state.range(1)));
    chart.drawTimeChart(hongKongDay(), true, false);
    QImage image = timeSharePicture(state, chart);
    int tick = 0;
    const auto push = [&] { pushLastMinute(chart, ++tick); };
    const auto frame = [&] {
        push();
        chart.render(&image);
    };
    runFrames(state, frame);
    benchReportLead(state,
                    benchLeadRounds(frame,
                                    [&] {
                                        push();
                                        timeSharePainterAlone(image, chart);
                                    }),
                    5);
}
BENCHMARK(benchTimeSharePushRedraw)->Apply(timeShareAtRatios);

void benchTimeShareCrossHairMove(benchmark::State &state)
{
    QZTimeChart chart;
    chart.resize(int(state.range(0)), int(state.range(1)));
    if (state.range(2))
        chart.setArrSuperimpose(threeSuperimposed());
    chart.drawTimeChart(hongKongDay(), true, false);
    chart.updateTipsLine(true);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const QRectF area = chart.model().priceFrame();
    const double y = chart.height() - (area.y() + area.height() * 0.4);
    // The cursor over the chart, so the parts stay shown.
    QCursor::setPos(chart.mapToGlobal(QPoint(chart.width() / 2, int(y))));
    int step = 0;
    runFrames(state, [&] {
        // Across the day in uneven strides, so every move lands on another minute.
        step = (step + 37) % 331;
        const QPointF at(area.x() + area.width() * (step + 0.5) / 331.0, y);
        QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &move);
        chart.render(&image);
    });
    if (!chart.tipsView())
        state.SkipWithError("the cross-hair did not follow the pointer");
}
BENCHMARK(benchTimeShareCrossHairMove)
    ->Unit(benchmark::kMillisecond)
    ->Args({439, 300, 0})
    ->Args({1600, 900, 0})
    ->Args({439, 300, 1})
    ->Args({1600, 900, 1})
    ->ArgNames({"w", "h", "superimposed"})
    ->MinTime(1.0);

void benchTimeShareModelReload(benchmark::State &state)
{
    qz::QZTimeChartModel model([] { return QDate(2024, 1, 2); });
    model.resize(QSizeF(439, 300));
    model.drawTimeChart(hongKongDay(), true);
    runFrames(state, [&] { model.reloadData(); });
}
BENCHMARK(benchTimeShareModelReload)->Unit(benchmark::kMillisecond);

// A full Hong Kong day with a Hong Kong stock, an A-share (lined up across
// the lunch breaks and the earlier close) and an index superimposed: the
// reload (ranges, common scale, alignment, mapping) and the paint.
void benchTimeShareSuperimposed(benchmark::State &state)
{
    QZTimeChart chart;
    chart.resize(int(state.range(0)), int(state.range(1)));
    chart.setArrSuperimpose(threeSuperimposed());
    chart.drawTimeChart(hongKongDay(), true, false);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    runFrames(state, [&] {
        chart.reloadData();
        chart.render(&image);
    });
}
BENCHMARK(benchTimeShareSuperimposed)
    ->Unit(benchmark::kMillisecond)
    ->Args({439, 300})
    ->Args({1600, 900})
    ->ArgNames({"w", "h"})
    ->MinTime(1.0);

// A push's redraw with three superimposed securities: the last minute of
// the chart's own security changes, at ratios 1 and 2.
void benchTimeShareSuperimposedPush(benchmark::State &state)
{
    QZTimeChart chart;
    chart.resize(int(state.range(0)), int(state.range(1)));
    chart.setArrSuperimpose(threeSuperimposed());
    chart.drawTimeChart(hongKongDay(), true, false);
    QImage image = timeSharePicture(state, chart);
    int tick = 0;
    runFrames(state, [&] {
        pushLastMinute(chart, ++tick);
        chart.render(&image);
    });
}
BENCHMARK(benchTimeShareSuperimposedPush)->Apply(timeShareAtRatios);

void benchTimeShareSuperimposedReload(benchmark::State &state)
{
    qz::QZTimeChartModel model([] { return QDate(2024, 1, 2); });
    model.resize(QSizeF(439, 300));
    model.setArrSuperimpose(threeSuperimposed());
    model.drawTimeChart(hongKongDay(), true);
    runFrames(state, [&] { model.reloadData(); });
}
BENCHMARK(benchTimeShareSuperimposedReload)->Unit(benchmark::kMillisecond);

} // namespace

// ---- Five-day chart ---------------------------------------------------------------
// Five Hong Kong days (415 points) with two superimposed securities (an
// A-share lined up with the Hong Kong day, and the index), painted at full
// screen into an image; and the same with a reload before each paint.

namespace {

KLineChartEntity fiveDays(const QString &code, qint64 marketType, qint64 stockType, double close, int perDay,
                          double phase)
{
    KLineChartEntity entity;
    entity.setStockcode(code);
    entity.marketType = marketType;
    entity.stockType = stockType;
    entity.setYClose(QString::number(close, 'f', 3));
    QList<FiveDayTimeChartRecordEntity> days;
    for (int d = 0; d < 5; ++d) {
        FiveDayTimeChartRecordEntity day;
        day.date = QStringLiteral("2024010%1").arg(2 + d);
        day.yClose = QString::number(close * (1 + 0.004 * d), 'f', 3);
        for (int i = 0; i < perDay; ++i) {
            TimeChartRecordEntity m;
            const double t = d * perDay + i;
            m.price = QString::number(close * (1 + 0.015 * std::sin(t * 0.03 + phase) + 0.004 * std::sin(t * 0.41)), 'f', 3);
            m.averagePrice = QString::number(close * (1 + 0.01 * std::sin(t * 0.02 + phase)), 'f', 3);
            m.volume = QString::number(20000 + qint64(15000 * std::abs(std::sin(t * 0.13))));
            m.date = QStringLiteral("01/0%1 %2").arg(2 + d).arg(i);
            day.records.push_back(m);
        }
        days.push_back(day);
    }
    entity.records = days;
    return entity;
}

QZFiveDayTimeChart *fiveDayChart()
{
    auto *chart = new QZFiveDayTimeChart;
    chart->resize(1600, 900);
    chart->setArrSuperimpose(qz::QZFiveDayTimeChartModel::Superimpose{
        QZKlineTimeDrawObj::klineTimeDrawObjWithStock(fiveDays("600519.SH", 1, 0, 1726.0, 61, 1.9)),
        QZKlineTimeDrawObj::klineTimeDrawObjWithStock(fiveDays("HSI.HK", 0, 1, 17047.39, 83, 2.6))});
    chart->drawFiveDayTimeChart(fiveDays("00700.HK", 0, 0, 300.2, 83, 0.0), true, false);
    return chart;
}

void benchFiveDayPaint(benchmark::State &state)
{
    std::unique_ptr<QZFiveDayTimeChart> chart(fiveDayChart());
    QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
    runFrames(state, [&] { chart->render(&image); });
}
BENCHMARK(benchFiveDayPaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void benchFiveDayReloadAndPaint(benchmark::State &state)
{
    std::unique_ptr<QZFiveDayTimeChart> chart(fiveDayChart());
    QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
    runFrames(state, [&] {
        chart->reloadData();
        chart->render(&image);
    });
}
BENCHMARK(benchFiveDayReloadAndPaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

// ---- The US pre-market chart: a full period of 330 minutes at the panel's
// size, painted again, and redrawn for a new answer as its panel does it.

namespace {

void benchPreMarketPaint(benchmark::State &state)
{
    QZBeforeAfterTimeChart chart;
    chart.resize(360, 250);
    chart.setPType(QStringLiteral("-1"));
    const KLineChartEntity period = otherDay(QStringLiteral("AAPL"), QStringLiteral("20000"), 185.64, 330, 0.0);
    chart.drawTimeChart(period, true, true);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const bool answer = state.range(0) != 0;
    runFrames(state, [&] {
        if (answer) {
            chart.setVolumeHeight(76);
            chart.setUp();
            chart.drawTimeChart(period, true, true);
        }
        chart.render(&image);
    });
}
BENCHMARK(benchPreMarketPaint)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->ArgName("answer")->MinTime(1.0);

} // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
