// The K-line's live redraw recomputes the overlay and every pane's indicator
// from the first bar a merge or the timer changed, and leaves the same texts
// and numbers as a recompute over all bars.

#include "charts/kline/QZKlineChartLive.h"
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/data/KLineValueText.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "charts/live/LiveClockTime.h"
#include "platform/QZVirtualTime.h"
#include "tests/charts/ChartTechModelsScope.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Bars = QList<KLineChartRecordEntity>;

// Bars of one Hong Kong security, every `minutes` minutes from 2024-01-02
// 09:30 (or one a day when minutes is 0), closes on a wave.
KLineChartEntity liveBars(qint64 entityType, int count, int minutes)
{
    KLineChartEntity entity;
    entity.setStockcode(QStringLiteral("00700.HK"));
    entity.entityType = entityType;
    entity.marketType = 0;
    entity.stockType = 2;
    entity.mainTechIdxType = 16;
    entity.volCharts = QList<qint64>{0, 1, 2};
    Bars bars;
    for (int i = 0; i < count; ++i) {
        KLineChartRecordEntity bar;
        const double close = 300 + 20 * std::sin(i / 9.0) + (i % 7) * 0.3;
        bar.price = QString::number(close, 'f', 2);
        bar.open = QString::number(close - 0.8, 'f', 2);
        bar.high = QString::number(close + 1.1, 'f', 2);
        bar.low = QString::number(close - 1.9, 'f', 2);
        bar.yClose = bars.isEmpty() ? bar.open : bars.last().price;
        bar.volume = QString::number(100000 + (i * 7919) % 50000);
        bar.amount = QString::number((100000 + (i * 7919) % 50000) * close, 'f', 1);
        bar.floatShare = QStringLiteral("1000000");
        const qint64 at =
            minutes == 0 ? qint64(i - count) * 86400 : qint64(i - count + 1) * minutes * 60;
        const QDateTime time =
            QDateTime(QDate(2024, 1, 2), QTime(10, 30), QTimeZone("Asia/Hong_Kong")).addSecs(at);
        bar.timestamp = QString::number(time.toMSecsSinceEpoch());
        bar.date = time.toString(minutes == 0 ? QStringLiteral("yyyy-MM-dd")
                                              : QStringLiteral("yyyy-MM-dd HH:mm"));
        bars.append(bar);
    }
    entity.records = bars;
    entity.count = count;
    KLineCommon::_calculateTechIndex(16, &entity, true);
    for (qint64 kind : *entity.volCharts)
        KLineCommon::_calculateTechIndex(kind, &entity, true);
    return entity;
}

class KlineChartLive : public ::testing::Test
{
protected:
    void show(const KLineChartEntity &entity)
    {
        chart.setAttribute(Qt::WA_DontShowOnScreen);
        chart.resize(900, 600);
        chart.show();
        chart.drawKLineChart(entity, true, true);
        chart.setupKlinePush();
        ASSERT_NE(chart.live(), nullptr);
    }

    KLineChartEntity &shown() { return chart.model().kLineEntity(); }

    // The shown bars as a recompute over all of them leaves them.
    Bars recomputedInFull()
    {
        KLineChartEntity full = shown();
        KLineCommon::_calculateTechIndex(full.mainTechIdxType, &full, true);
        for (qint64 kind : *full.volCharts)
            KLineCommon::_calculateTechIndex(kind, &full, true);
        return *full.recordsOf<KLineChartRecordEntity>();
    }

    void expectAsAFullRun(const char *after)
    {
        const Bars expected = recomputedInFull();
        const Bars &bars = *shown().recordsOf<KLineChartRecordEntity>();
        ASSERT_EQ(bars.size(), expected.size()) << after;
        for (qsizetype i = 0; i < bars.size(); ++i)
            ASSERT_EQ(bars[i], expected[i]) << after << ", bar " << i;
        // The chart's own numbers follow the newest bar.
        ASSERT_EQ(chart.model().barNumbers().size(), size_t(bars.size())) << after;
        EXPECT_EQ(chart.model().barNumbers().back().close,
                  KLineValueText::floatValue(bars.last().price))
            << after;
        EXPECT_EQ(chart.model().barNumbers().back().ma[0],
                  KLineValueText::floatValue(bars.last().maObj->ma1))
            << after;
    }

    QZVirtualTimeScope time{QZVirtualClock::kDefaultStartMSecs, QTimeZone("Asia/Hong_Kong")};
    ChartTechModelsScope models;
    QZKlineChart chart{true, true};
};

TEST_F(KlineChartLive, QuotesIntoTheLastDayBarRecomputeAsAFullRun)
{
    show(liveBars(2, 400, 0));
    const char *prices[] = {"331.20", "329.85", "335.00", "310.10"};
    for (const char *price : prices) {
        shown().price = QString::fromLatin1(price);
        shown().high = QStringLiteral("336.00");
        shown().low = QStringLiteral("309.00");
        shown().tradingCount = QStringLiteral("2500000");
        shown().tradingAmount = QStringLiteral("800000000");
        ASSERT_TRUE(chart.live()->mergeQuote(shown()));
        chart.live()->redraw();
        expectAsAFullRun(price);
    }
    // The MACD pane reads the newest bar's value again.
    const QZKlineTechIdxView *macd = chart.volChartViews().at(1);
    const KLineChartRecordEntity &newest = shown().recordsOf<KLineChartRecordEntity>()->last();
    EXPECT_GE(macd->model().maxValue(),
              std::fabs(KLineValueText::floatValue(newest.macdObj->macd)));
}

TEST_F(KlineChartLive, BarsOpenedByTheTimerAndByQuotesRecomputeAsAFullRun)
{
    // 1-minute bars up to 10:30 of a Hong Kong trading morning.
    show(liveBars(5, 300, 1));
    const auto at = [](int hour, int minute, int seconds) {
        return *qz::LiveClockTime::fromTimestamp(
            KLineCommon::timeStampFrome(2024, 1, 2, hour, minute, seconds), 0);
    };
    chart.live()->roll(at(10, 30, 5), at(10, 30, 5));
    ASSERT_EQ(shown().recordCount(), 301);
    expectAsAFullRun("the timer's bar");

    struct Quote
    {
        const char *what;
        const char *price;
        int seconds; // after 10:31
        qsizetype bars;
    };
    const Quote quotes[] = {
        {"a quote opening a bar", "333.30", 10, 302},
        {"a quote into the newest bar", "328.10", 40, 302},
    };
    for (const Quote &q : quotes) {
        shown().price = QString::fromLatin1(q.price);
        shown().timestamp = KLineCommon::timeStampFrome(2024, 1, 2, 10, 31, q.seconds);
        ASSERT_TRUE(chart.live()->mergeQuote(shown())) << q.what;
        chart.live()->redraw();
        ASSERT_EQ(shown().recordCount(), q.bars) << q.what;
        expectAsAFullRun(q.what);
    }
}

// A half day's afternoon lies in the fixed trading hours: a minute chart
// whose snapshot tells its market closed today opens no bar by the timer or
// by a quote; yesterday's closed snapshot says nothing of today.
TEST_F(KlineChartLive, AMinuteChartOfAMarketClosedTodayOpensNoBar)
{
    show(liveBars(5, 300, 1));
    const auto at = [](int hour, int minute, int seconds) {
        return *qz::LiveClockTime::fromTimestamp(
            KLineCommon::timeStampFrome(2024, 1, 2, hour, minute, seconds), 0);
    };
    shown().setTradeStatusCode(QStringLiteral("5"));
    shown().time = QStringLiteral("20240102");
    chart.live()->roll(at(10, 30, 5), at(10, 30, 5));
    EXPECT_EQ(shown().recordCount(), 300);
    shown().price = QStringLiteral("333.30");
    shown().timestamp = KLineCommon::timeStampFrome(2024, 1, 2, 10, 31, 10);
    EXPECT_FALSE(chart.live()->mergeQuote(shown()));
    EXPECT_EQ(shown().recordCount(), 300);

    shown().time = QStringLiteral("20240101");
    chart.live()->roll(at(10, 30, 5), at(10, 30, 5));
    EXPECT_EQ(shown().recordCount(), 301);
}

TEST_F(KlineChartLive, BarsChangedElsewhereAndANewPaneKindAreRecomputedInFull)
{
    show(liveBars(2, 300, 0));
    chart.live()->redraw();
    // Changed behind the live updates' back and announced to the chart.
    shown().recordsOf<KLineChartRecordEntity>()->first().price = QStringLiteral("250.00");
    chart.model().recordsChanged();
    chart.live()->redraw();
    expectAsAFullRun("a change elsewhere");

    // A pane switched to RSI, which the live updates never computed.
    shown().volCharts = QList<qint64>{0, 3, 2};
    shown().price = QStringLiteral("301.00");
    shown().tradingCount = QStringLiteral("2500000");
    shown().tradingAmount = QStringLiteral("800000000");
    ASSERT_TRUE(chart.live()->mergeQuote(shown()));
    chart.live()->redraw();
    expectAsAFullRun("another pane kind");
}

} // namespace
