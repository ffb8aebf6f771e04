// The trader's walk through a Hong Kong afternoon after a half day, against
// the sandbox broker on loopback: the intraday chart's first minute after the
// lunch break trades like the others, and the five-day chart leaves the half
// day's afternoon empty. On a half day's afternoon the index future's
// intraday chart ends at noon with its ticks, and on a full day it trades to
// 16:00 with them; in its evening it opens the next day at the close. After
// the close, the Shanghai index's afternoon opens where its morning closed.
// A page open over the noon close learns it.

#include "charts/data/FiveDayTimeChartRecordEntity.h"
#include "charts/data/KLineChartEntity.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartLive.h"
#include "charts/live/LiveClockTime.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZFiveDayTimeChartModel.h"
#include "charts/timeshare/QZTimeChart.h"
#include "quote/detail/QZStockDetailVC.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"
#include "uikit/views/QZSegmentView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QEnterEvent>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace half_day_walk_test {

class QZHalfDayWalkTest : public qz::test::TraderWalkFixture
{
protected:
    // Signed in at the Hong Kong moment, the market stepping only when the
    // walk pushes, on the security's page; its chart panel, or null with
    // the failure.
    KlineTimeChartSwitchView *openPageAt(const QDate &day, const QTime &time,
                                         const QZStockItem &item)
    {
        SandboxMarketClock::of(&sandbox.broker)
            ->runFrom(QDateTime(day, time, QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
        sandbox.broker.setPushInterval(0);
        signIn();
        if (HasFatalFailure())
            return nullptr;
        QZMainWindowCtr *ctr = root->mainWindowCtr();
        ctr->swithToModule(QZMainWindowCtr::kStockModule, item);
        const bool shown =
            QTest::qWaitFor([&] { return ctr->stockDetailVc() != nullptr; }, kWaitMs);
        EXPECT_TRUE(shown) << "no page of " << item.securityCode().toStdString();
        KlineTimeChartSwitchView *panel =
            shown ? ctr->stockDetailVc()->klineTimeChartView() : nullptr;
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // The clock half a minute past New Year's Eve's noon close, and the
    // round that tells it.
    void passTheHalfDaysClose()
    {
        SandboxMarketClock::of(&sandbox.broker)
            ->runFrom(QDateTime(QDate(2026, 12, 31), QTime(12, 0, 30), QTimeZone("Asia/Hong_Kong"))
                          .toMSecsSinceEpoch());
        sandbox.broker.pushNow();
    }
    // The page at that moment on its 分时, or null with the failure.
    KlineTimeChartSwitchView *openIntradayAt(const QDate &day, const QTime &time,
                                             const QZStockItem &item)
    {
        KlineTimeChartSwitchView *panel = openPageAt(day, time, item);
        if (panel)
            panel->tabMenu()->selectSeg(0);
        return panel;
    }
    KlineTimeChartSwitchView *openIndexFutureIntradayAt(const QDate &day, const QTime &time)
    {
        return openIntradayAt(day, time, indexFuture());
    }
    static QZStockItem indexFuture()
    {
        return QZStockItem::itemWithCode(QLatin1String(SandboxMarketStatus::kIndexFutureCode),
                                         "恒指期货", "10009");
    }
    // The last minute with volume, null without one.
    static const TimeChartRecordEntity *lastTraded(const QList<TimeChartRecordEntity> &minutes)
    {
        const TimeChartRecordEntity *traded = nullptr;
        for (const TimeChartRecordEntity &m : minutes)
            if (m.volume.toLongLong() > 0)
                traded = &m;
        return traded;
    }
};

TEST_F(QZHalfDayWalkTest, TheAfternoonOpensAtTheDaysRateAndTheHalfDaysAfternoonStaysEmpty)
{
    // Monday 28 December 2026 at 14:00 in Hong Kong: the five days before
    // hold Christmas Eve, which closed at noon.
    KlineTimeChartSwitchView *panel =
        openPageAt(QDate(2026, 12, 28), QTime(14, 0),
                   QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    if (!panel)
        return;

    panel->tabMenu()->selectSeg(0);
    {
        SCOPED_TRACE("分时");
        const auto minutes = [&]() -> const QList<TimeChartRecordEntity> * {
            const KLineChartEntity *e =
                panel->timeChartView() ? panel->timeChartView()->timeChartEntity() : nullptr;
            return e ? e->recordsOf<TimeChartRecordEntity>() : nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && minutes()->size() > 180; }, kWaitMs));
        QList<qint64> volumes;
        qint64 afterLunch = -1;
        for (const TimeChartRecordEntity &m : *minutes()) {
            volumes.append(m.volume.toLongLong());
            if (m.date == QLatin1String("13:01"))
                afterLunch = m.volume.toLongLong();
        }
        std::sort(volumes.begin(), volumes.end());
        const qint64 median = volumes.at(volumes.size() / 2);
        ASSERT_GT(median, 0);
        ASSERT_GE(afterLunch, 0) << "no 13:01 minute";
        EXPECT_LT(afterLunch, 8 * median)
            << "13:01 traded " << afterLunch << ", the median minute " << median;
        picture(QStringLiteral("half-day-01-intraday"));
    }

    panel->tabMenu()->selectSeg(1);
    {
        SCOPED_TRACE("五日");
        const auto fiveDays = [&]() -> const QList<FiveDayTimeChartRecordEntity> * {
            const KLineChartEntity *e = panel->fiveDayTimeChartView()
                                            ? panel->fiveDayTimeChartView()->timeChartEntity()
                                            : nullptr;
            return e ? e->recordsOf<FiveDayTimeChartRecordEntity>() : nullptr;
        };
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return fiveDays() && fiveDays()->size() == 5; }, kWaitMs));
        qsizetype halfDay = -1;
        for (qsizetype d = 0; d < fiveDays()->size(); ++d)
            if (fiveDays()->at(d).date.contains(QLatin1String("1224")))
                halfDay = d;
        ASSERT_GE(halfDay, 0) << "Christmas Eve is not among the five days";
        ASSERT_LT(halfDay, 4);
        // The lines' first run ends with Christmas Eve's last point.
        const qz::QZFiveDayTimeChartModel &drawn = panel->fiveDayTimeChartView()->model();
        ASSERT_EQ(drawn.pathRuns().size(), 2);
        qsizetype before = 0;
        for (qsizetype d = 0; d <= halfDay; ++d)
            for (const TimeChartRecordEntity &m : fiveDays()->at(d).records)
                before += m.emptyRecord ? 0 : 1;
        EXPECT_EQ(drawn.pathRuns().first().second, before);
        picture(QStringLiteral("half-day-02-five-day"));
    }
}

// New Year's Eve closes at noon: the index future's chart went on through
// the afternoon to 16:30, while its ticks ended before noon.
TEST_F(QZHalfDayWalkTest, TheIndexFuturesHalfDayEndsAtNoon)
{
    const QString code = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    KlineTimeChartSwitchView *panel = openIndexFutureIntradayAt(QDate(2026, 12, 31), QTime(14, 0));
    if (!panel)
        return;
    const auto minutes = [&] { return panelMinutes(panel, code); };
    // The evening before and the morning to noon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && minutes()->size() > 465; }, kWaitMs));
    picture(QStringLiteral("half-day-03-index-future"));
    // The last traded minute is noon's, at the future's last price. The
    // client's own clock may add the minute under way at that price, as its
    // trading hours know no early close; the answer has no afternoon.
    const TimeChartRecordEntity *traded = lastTraded(*minutes());
    qsizetype afternoon = 0;
    for (const TimeChartRecordEntity &m : *minutes())
        afternoon += m.date > QLatin1String("12:00") && m.date < QLatin1String("17:00");
    ASSERT_NE(traded, nullptr);
    EXPECT_EQ(traded->date, QStringLiteral("12:00"));
    const SandboxQuote future = *sandbox.broker.market().quote(code);
    EXPECT_EQ(traded->price, SandboxMarket::priceText(future.last, 0));
    EXPECT_LE(afternoon, 1) << "of " << minutes()->size() << " minutes";
}

// A full day's index future trades with the stocks' tape, to 16:00: after
// it its chart stands at its last price, untraded, as its quote and ticks
// do. It once drew minutes on to 16:30 that traded a wandering price and
// volume, beside a quote and ticks that had stopped at 16:00.
TEST_F(QZHalfDayWalkTest, TheIndexFuturesFullDayStandsUntradedAfterTheStocksClose)
{
    const QString code = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    KlineTimeChartSwitchView *panel = openIndexFutureIntradayAt(QDate(2026, 12, 30), QTime(16, 20));
    if (!panel)
        return;
    const auto minutes = [&] { return panelMinutes(panel, code); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && minutes()->size() > 820; }, kWaitMs));
    picture(QStringLiteral("half-day-06-index-future-after-the-close"));
    const SandboxQuote future = *sandbox.broker.market().quote(code);
    const QString last = SandboxMarket::priceText(future.last, 0);
    const TimeChartRecordEntity *traded = lastTraded(*minutes());
    qsizetype afterTheClose = 0;
    for (const TimeChartRecordEntity &m : *minutes()) {
        if (m.date > QLatin1String("16:00") && m.date < QLatin1String("17:00")) {
            ++afterTheClose;
            EXPECT_EQ(m.price, last) << m.date.toStdString();
            EXPECT_EQ(m.volume.toLongLong(), 0) << m.date.toStdString();
        }
    }
    ASSERT_NE(traded, nullptr);
    EXPECT_EQ(traded->date, QStringLiteral("16:00"));
    EXPECT_EQ(traded->price, last);
    EXPECT_GE(afterTheClose, 19);
}

// New Year's Eve's afternoon, with the Hang Seng index's page open: the
// clock once added an untraded minute to its intraday chart every minute
// past noon, so a flat line crept across the closed afternoon and the
// cross-hair read the hour now. The chart's snapshot tells the market
// closed; the chart keeps the morning.
TEST_F(QZHalfDayWalkTest, TheHalfDaysAfternoonAddsNoMinuteToTheIntradayChart)
{
    const QString code = QStringLiteral("HSI.HK");
    KlineTimeChartSwitchView *panel = openIntradayAt(
        QDate(2026, 12, 31), QTime(14, 0), QZStockItem::itemWithCode(code, "恒生指数", "10001"));
    if (!panel)
        return;
    const auto minutes = [&] { return panelMinutes(panel, code); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && minutes()->size() > 150; }, kWaitMs));
    QZTimeChart *chart = panel->timeChartView();
    ASSERT_NE(chart->live(), nullptr);
    // The chart's own snapshot, as its live data asked it, tells the close
    // and stays over the minutes' redraws.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return chart->timeChartEntity()->tradeStatusCode() == QLatin1String("5"); }, kWaitMs))
        << chart->timeChartEntity()->tradeStatusCode().toStdString();
    const QString last = minutes()->last().date;
    // The timer waits for the snapshot, so not even the minute under way.
    EXPECT_EQ(last, QStringLiteral("12:00"));
    // Half an hour on by the clock.
    const qz::LiveClockTime later{2026, 12, 31, 14, 30, 0};
    EXPECT_EQ(chart->timeChartEntity()->time.toStdString(), "20261231");
    chart->live()->roll(later, later);
    EXPECT_EQ(minutes()->last().date, last);

    // On 1分 the K-line's timer once opened a bar each minute of the
    // afternoon too.
    panel->minutesItemClick(5);
    QZKlineChart *kline = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            kline = panel->currentKlineView();
            return kline && kline->model().kLineEntity().entityType == 5 &&
                   !kline->model().records().isEmpty() &&
                   kline->model().kLineEntity().tradeStatusCode() == QLatin1String("5");
        },
        kWaitMs));
    const qsizetype bars = kline->model().kLineEntity().recordCount();
    EXPECT_EQ(
        kline->model().kLineEntity().recordsOf<KLineChartRecordEntity>()->last().date.right(5),
        QStringLiteral("12:00"));
    kline->live()->roll(later, later);
    EXPECT_EQ(kline->model().kLineEntity().recordCount(), bars);
}

// At 18:00 the index future's evening has opened the next day, which the
// sandbox's market does not trade: its 分时 is that evening at the close,
// untraded, and its 五日 ends with the day that closed at 16:30. The evening
// once drew the closed day's walk and volume again, and the five days left
// the closed day out.
TEST_F(QZHalfDayWalkTest, TheIndexFuturesEveningOpensTheNextDayAtTheClose)
{
    const QString code = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    KlineTimeChartSwitchView *panel = openIndexFutureIntradayAt(QDate(2026, 12, 29), QTime(18, 0));
    if (!panel)
        return;
    const auto minutes = [&] { return panelMinutes(panel, code); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && minutes()->size() >= 40; }, kWaitMs));
    picture(QStringLiteral("half-day-04-index-future-evening"));
    const SandboxQuote future = *sandbox.broker.market().quote(code);
    const QString close = SandboxMarket::priceText(future.last, 0);
    for (const TimeChartRecordEntity &m : *minutes()) {
        EXPECT_EQ(m.price, close) << m.date.toStdString();
        EXPECT_EQ(m.volume.toLongLong(), 0) << m.date.toStdString();
    }

    panel->tabMenu()->selectSeg(1);
    const auto fiveDays = [&] { return panelFiveDays(panel, code); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return fiveDays() && fiveDays()->size() == 5; }, kWaitMs));
    picture(QStringLiteral("half-day-05-index-future-evening-five-day"));
    EXPECT_TRUE(fiveDays()->at(3).date.contains(QLatin1String("1229")))
        << fiveDays()->at(3).date.toStdString();
    EXPECT_TRUE(fiveDays()->at(4).date.contains(QLatin1String("1230")))
        << fiveDays()->at(4).date.toStdString();
    EXPECT_EQ(fiveDays()->at(3).records.size(), 211);
}

// The index future's evening is held on the evening of the trading day
// before, and not at all after a half day. On Monday 28 December 2026,
// after Christmas Eve closed at noon, its 分时 and 五日 have no evening
// trades; Monday the 21st's evening, in its 五日, was held on Friday the
// 18th. Its evenings once stood on the calendar day before: the Sunday, and
// Christmas Day, with their trades.
TEST_F(QZHalfDayWalkTest, TheIndexFuturesEveningIsHeldOnTheTradingDayBefore)
{
    const QString code = QLatin1String(SandboxMarketStatus::kIndexFutureCode);
    const QDate monday(2026, 12, 28);
    KlineTimeChartSwitchView *panel = openPageAt(monday, QTime(14, 0), indexFuture());
    if (!panel)
        return;
    const QTimeZone zone("Asia/Hong_Kong");
    const auto at = [&zone](const QString &timestamp) {
        return QDateTime::fromMSecsSinceEpoch(timestamp.toLongLong(), zone);
    };
    const QDateTime dayOpens(monday, QTime(9, 15), zone);
    const QString preClose =
        SandboxMarket::priceText(sandbox.broker.market().quote(code)->preClose, 0);

    panel->tabMenu()->selectSeg(0);
    const auto minutes = [&] { return panelMinutes(panel, code); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && minutes()->size() > 600; }, kWaitMs));
    picture(QStringLiteral("half-day-06-index-future-after-half-day"));
    qsizetype evening = 0;
    qint64 traded = 0;
    QStringList eveningTrades;
    for (const TimeChartRecordEntity &m : *minutes()) {
        if (at(m.timestamp) >= dayOpens) {
            traded += m.volume.toLongLong();
            continue;
        }
        ++evening;
        if (m.volume.toLongLong() != 0 || m.price != preClose)
            eveningTrades.append(m.date + QLatin1Char(' ') + m.price + QLatin1Char(' ') + m.volume);
    }
    EXPECT_EQ(evening, 465);
    EXPECT_GT(traded, 0);
    EXPECT_TRUE(eveningTrades.isEmpty())
        << eveningTrades.size() << " evening minutes traded, the first "
        << eveningTrades.first().toStdString();

    panel->tabMenu()->selectSeg(1);
    const auto fiveDays = [&] { return panelFiveDays(panel, code); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return fiveDays() && fiveDays()->size() == 5; }, kWaitMs));
    picture(QStringLiteral("half-day-07-index-future-evenings-five-day"));
    const FiveDayTimeChartRecordEntity &first = fiveDays()->first();
    ASSERT_TRUE(first.date.contains(QLatin1String("1221"))) << first.date.toStdString();
    ASSERT_FALSE(first.records.isEmpty());
    EXPECT_EQ(at(first.records.first().timestamp).date(), QDate(2026, 12, 18));
    QStringList weekend;
    for (const FiveDayTimeChartRecordEntity &day : *fiveDays()) {
        for (const TimeChartRecordEntity &m : day.records) {
            const QDateTime when = at(m.timestamp);
            // The small hours of a Friday's evening fall on the Saturday.
            if (!m.emptyRecord &&
                (when.date().dayOfWeek() == Qt::Sunday ||
                 (when.date().dayOfWeek() == Qt::Saturday && when.time() > QTime(1, 0))))
                weekend.append(day.date + QLatin1Char(' ') + m.date);
        }
    }
    EXPECT_TRUE(weekend.isEmpty())
        << weekend.size() << " points at the weekend, the first " << weekend.first().toStdString();
    qint64 eveningVolume = 0;
    for (const TimeChartRecordEntity &m : fiveDays()->last().records)
        eveningVolume += !m.emptyRecord && at(m.timestamp) < dayOpens ? m.volume.toLongLong() : 0;
    EXPECT_EQ(eveningVolume, 0);
}

// After the close, the day seeded in full: the Shanghai index's afternoon
// opens a minute's move from where its morning closed. Its price once
// walked on over the lunch break, and its chart fell 1.2 % at 13:01.
TEST_F(QZHalfDayWalkTest, TheShanghaiIndexsAfternoonOpensWhereItsMorningClosed)
{
    const QString code = QStringLiteral("000001.SH");
    KlineTimeChartSwitchView *panel = openIntradayAt(
        QDate(2026, 12, 29), QTime(18, 0), QZStockItem::itemWithCode(code, "上证指数", "10001"));
    if (!panel)
        return;
    const auto minutes = [&] { return panelMinutes(panel, code); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && minutes()->size() == 241; }, kWaitMs));
    picture(QStringLiteral("half-day-06-shanghai-index-after-the-close"));
    QList<double> moves;
    double overLunch = -1;
    for (qsizetype m = 1; m < minutes()->size(); ++m) {
        const double before = minutes()->at(m - 1).price.toDouble();
        const double move = std::abs(minutes()->at(m).price.toDouble() - before) / before;
        if (minutes()->at(m - 1).date == QLatin1String("11:30"))
            overLunch = move;
        else
            moves.append(move);
    }
    ASSERT_GE(overLunch, 0) << "no 11:30 minute";
    std::sort(moves.begin(), moves.end());
    EXPECT_LE(overLunch, moves.constLast()) << "the largest move of a minute " << moves.constLast();
}

// New Year's Eve with 00700.HK's page open from the morning: the quote
// pushes carry no trading phase, so the page's snapshot still told 交易中
// after the noon close. Its header read 交易中 all afternoon, and at 13:00
// its intraday chart took a new untraded minute every minute. The sandbox
// tells the close, the page asks its snapshot again, and both keep to it.
TEST_F(QZHalfDayWalkTest, TheNoonCloseReachesAPageOpenFromTheMorning)
{
    const QString code = QStringLiteral("00700.HK");
    KlineTimeChartSwitchView *panel = openIntradayAt(
        QDate(2026, 12, 31), QTime(11, 58), QZStockItem::itemWithCode(code, "腾讯控股", "10000"));
    if (!panel)
        return;
    // A round in the morning, so the close is a change of phase.
    sandbox.broker.pushNow();
    const auto minutes = [&] { return panelMinutes(panel, code); };
    QZTimeChart *chart = panel->timeChartView();
    QLabel *status = root->mainWindowCtr()->stockDetailVc()->headerInfo()->lblStatus();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return minutes() && minutes()->size() > 100 && chart->live() &&
                   chart->timeChartEntity()->tradeStatusCode() == QLatin1String("3") &&
                   status->text() == QStringLiteral("交易中");
        },
        kWaitMs))
        << status->text().toStdString();
    // The morning's last minute opens as the clock passes 11:59, before the
    // close: a jump over it would race the close's snapshot against the push.
    SandboxMarketClock::of(&sandbox.broker)
        ->runFrom(QDateTime(QDate(2026, 12, 31), QTime(11, 59, 30), QTimeZone("Asia/Hong_Kong"))
                      .toMSecsSinceEpoch());
    sandbox.broker.pushNow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return minutes()->last().date == QLatin1String("12:00"); }, kWaitMs))
        << minutes()->last().date.toStdString();

    passTheHalfDaysClose();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return chart->timeChartEntity()->tradeStatusCode() == QLatin1String("5") &&
                   status->text() == QStringLiteral("已收盘");
        },
        kWaitMs))
        << chart->timeChartEntity()->tradeStatusCode().toStdString() << " "
        << status->text().toStdString();
    const QString last = minutes()->last().date;
    EXPECT_EQ(last, QStringLiteral("12:00"));
    const qz::LiveClockTime afternoon{2026, 12, 31, 13, 30, 0};
    chart->live()->roll(afternoon, afternoon);
    EXPECT_EQ(minutes()->last().date, last);
}

// The same noon close with 00700.HK's day chart dragged back into an older
// page: the close asks the page's chart again, and its newest page held only
// the first 400 bars. The older ones went, and the chart jumped to the
// newest. The page asked again reaches as far back as the member paged, and
// the chart stays on the bars in view.
TEST_F(QZHalfDayWalkTest, TheNoonCloseLeavesADayChartPagedBackOnTheBarsInView)
{
    KlineTimeChartSwitchView *panel =
        openPageAt(QDate(2026, 12, 31), QTime(11, 58),
                   QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    if (!panel)
        return;
    sandbox.broker.pushNow();
    QZKlineChart *chart = nullptr;
    const auto bars = [&]() -> qsizetype {
        chart = panel->currentKlineView();
        return chart ? chart->model().records().size() : 0;
    };
    // The page puts back its stored tab once built: the day tab until it stays.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (panel->model().chartViewType() != 2)
                panel->tabMenu()->selectSeg(2);
            return bars() >= 400 && !panel->model().changeKlineType();
        },
        kWaitMs))
        << bars() << " bars on type " << panel->model().chartViewType();
    const qsizetype firstPage = bars();
    const auto firstInView = [&] {
        const auto range = chart->model().visibleBarFramesRange();
        return range.location >= 0 && range.location < bars()
                   ? chart->model().records().at(range.location).date
                   : QString();
    };
    // By hand, to the first page's first bar: the older page comes in front
    // mid-drag. The drag went on from the document's left edge then, and
    // each move asked another page, to the very first bar.
    QWidget *viewport = chart->viewport();
    QEnterEvent enter(QPointF(20, 100), QPointF(20, 100), chart->mapToGlobal(QPointF(20, 100)));
    QApplication::sendEvent(chart, &enter);
    const int reach = int(std::ceil(chart->model().contentOffset().x()));
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, 100));
    QTest::mouseMove(viewport, QPoint(20 + reach, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bars() > firstPage; }, kWaitMs)) << firstPage;
    const qsizetype held = bars();
    for (int step = 1; step <= 5; ++step) {
        QTest::mouseMove(viewport, QPoint(20 + reach + 2 * step, 100));
        QTest::qWait(50);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(30 + reach, 100));
    EXPECT_EQ(bars(), held) << "the drag ran on into older pages";
    EXPECT_GT(chart->model().visibleBarFramesRange().location, held - firstPage - 20);
    // Back among the older page's bars.
    chart->setContentOffset(QPointF(chart->model().documentWidth() / 5, 0));
    QCoreApplication::processEvents();
    const QString before = firstInView();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_LT(chart->model().visibleBarFramesRange().location, held - firstPage);

    QLabel *status = root->mainWindowCtr()->stockDetailVc()->headerInfo()->lblStatus();
    passTheHalfDaysClose();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return status->text() == QStringLiteral("已收盘"); }, kWaitMs))
        << status->text().toStdString();
    // The day chart asked again at the same push: its answer and redraw.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->model().changeKlineType(); }, kWaitMs));
    QTest::qWait(200);
    EXPECT_EQ(bars(), held);
    EXPECT_EQ(firstInView().toStdString(), before.toStdString());
}

} // namespace half_day_walk_test
