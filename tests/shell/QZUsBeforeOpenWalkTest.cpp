// The trader's walk to a US stock's page, against the sandbox broker on
// loopback. Before New York opens: after the day roll the page shows "--"
// for the day's open, high and low, the bar over the book stands still
// through the push rounds while the market is closed, and once the market
// trades the open shows. While it trades: every tick in the page's list,
// pushed or answered, shows its New York time. After the close: the US
// dashboard's after-hours tab ranks the prices the stocks' own after-hours
// panels show. The US dashboard built behind the watchlist before the open
// shows the day's minutes in its chart when first shown after it. Started on
// its own clock, as on the wall clock: every one of the five days traded.

#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineChartRecordEntity.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/panel/QZBeforeAfterTimeChartVC.h"
#include "charts/timeshare/QZBeforeAfterTimeChart.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "market/hot/QZHotMarketChartVC.h"
#include "market/hot/QZHotMarketContainer.h"
#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/hot/QZHotMarketZdLogic.h"
#include "market/hot/QZHotMarketZdVC.h"
#include "market/module/QZMarketVC.h"
#include "market/us/QZUSMarket.h"
#include "market/widgets/QZMarketTabView.h"
#include "protocol/Push.h"
#include "quote/QZSubStockPanelVC.h"
#include "quote/detail/QZStockDetailVC.h"
#include "quote/detail/QZStockInfoHeader.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeCell.h"
#include "quote/ticks/PerTradeVC.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxPrePostMinutes.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZSegmentView.h"
#include "uikit/views/QZTabView.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace us_before_open_walk_test {

using Market = SandboxMarketClock::Market;

class QZUsBeforeOpenWalkTest : public qz::test::TraderWalkFixture
{
protected:
    QZMainWindowCtr *ctr() const { return root->mainWindowCtr(); }

    void runFrom(const QDate &day, int hour, int minute)
    {
        SandboxMarketClock::of(&sandbox.broker)
            ->runFrom(QDateTime(day, QTime(hour, minute), SandboxMarketClock::zone(Market::US))
                          .toMSecsSinceEpoch());
    }

    // The market steps only when the walk pushes: from the next US trading
    // day at hour:minute in New York, after three rounds; that day.
    QDate stepFromNextTradingDay(int hour, int minute)
    {
        sandbox.broker.setPushInterval(0);
        const QDate day = SandboxTradingCalendar::nextTradingDay(
            Market::US, SandboxMarketClock::of(&sandbox.broker)->tradingDay(Market::US));
        runFrom(day, hour, minute);
        for (int i = 0; i < 3; ++i)
            sandbox.broker.pushNow();
        return day;
    }

    // Signed in, on AAPL's page; false with the failure.
    bool signInOnApple()
    {
        signIn();
        if (HasFatalFailure())
            return false;
        ctr()->swithToModule(QZMainWindowCtr::kStockModule,
                             QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
        const bool shown =
            QTest::qWaitFor([&] { return ctr()->stockDetailVc() != nullptr; }, kWaitMs);
        EXPECT_TRUE(shown) << "no page of AAPL";
        return shown;
    }

    QZStockFiveLevView *book() const
    {
        // A US stock's book stands in the page's funds container.
        QZStockDetailVC *detail = ctr()->stockDetailVc();
        QWidget *funds = detail ? detail->part(qz::DetailPart::FundInflow) : nullptr;
        return funds ? funds->findChild<QZStockFiveLevView *>() : nullptr;
    }
};

TEST_F(QZUsBeforeOpenWalkTest,
       BeforeTheOpenThePageShowsNoOpenAndAStillBookThenTheOpenAtTheFirstTrades)
{
    // A US session that traded, then the next trading day at 05:00 in New
    // York: rolled at 04:00, its open at 09:30. The market steps only when
    // the walk pushes.
    const QDate next =
        SandboxTradingCalendar::nextTradingDay(Market::US, stepFromNextTradingDay(14, 0));
    runFrom(next, 5, 0);
    ASSERT_EQ(SandboxMarketClock::of(&sandbox.broker)->phase(Market::US),
              SandboxMarketClock::Phase::BeforeOpen);
    // The round that tells the market's new phase, before the page opens:
    // the page it tells rebuilds its market part.
    sandbox.broker.pushNow();
    const SandboxQuote carried = *sandbox.broker.market().quote(QStringLiteral("AAPL"));
    if (!signInOnApple())
        return;

    const QString close = SandboxMarket::priceText(carried.last, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detailField("昨    收") == close; }, kWaitMs))
        << "the previous close shows " << detailField("昨    收").toStdString();
    EXPECT_EQ(detailField("今    开"), QStringLiteral("--"));
    EXPECT_EQ(detailField("最    高"), QStringLiteral("--"));
    EXPECT_EQ(detailField("最    低"), QStringLiteral("--"));

    // The bar over the book through push rounds of the closed market.
    ASSERT_TRUE(QTest::qWaitFor([&] { return book() && !book()->buyArray().isEmpty(); }, kWaitMs));
    QZStockFiveLevView *levels = book();
    QSet<QString> shown{levels->lblBuy1Percent()};
    for (int i = 0; i < 5; ++i) {
        sandbox.broker.pushNow();
        QTest::qWait(300);
        shown.insert(levels->lblBuy1Percent());
    }
    EXPECT_EQ(shown.size(), 1)
        << "the closed market's bar moved: "
        << QStringList(shown.begin(), shown.end()).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(detailField("今    开"), QStringLiteral("--"));
    picture(QStringLiteral("us-before-open-01-aapl"));

    // The market opens and trades: the day's open shows.
    runFrom(next, 9, 31);
    for (int i = 0; i < 3; ++i)
        sandbox.broker.pushNow();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return detailField("今    开") != QLatin1String("--"); }, kWaitMs));
    EXPECT_NE(detailField("最    高"), QStringLiteral("--"));
    EXPECT_NE(detailField("最    低"), QStringLiteral("--"));
    picture(QStringLiteral("us-before-open-02-aapl-opened"));

    // On 1分, the bars the server answers: the day's first opens at the
    // page's open (it once opened at its minute's close).
    KlineTimeChartSwitchView *panel = ctr()->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    panel->minutesItemClick(5);
    const QString today = next.toString(QStringLiteral("yyyy-MM-dd"));
    const KLineChartRecordEntity *first = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            first = nullptr;
            QZKlineChart *kline = panel->currentKlineView();
            if (!kline || kline->model().kLineEntity().entityType != 5 ||
                kline->model().kLineEntity().stockcode() != QLatin1String("AAPL"))
                return false;
            for (const KLineChartRecordEntity &bar :
                 *kline->model().kLineEntity().recordsOf<KLineChartRecordEntity>())
                if (!first && bar.date.startsWith(today))
                    first = &bar;
            return first != nullptr;
        },
        kWaitMs))
        << "no 1-minute bar of " << today.toStdString();
    EXPECT_EQ(QString(first->open).toStdString(), detailField("今    开").toStdString())
        << QString(first->date).toStdString();
    picture(QStringLiteral("us-before-open-03-aapl-one-minute"));
}

// Pushed US ticks carried the time of day alone, where the US list reads the
// time from the date on: every tick pushed after the page opened showed no
// time.
TEST_F(QZUsBeforeOpenWalkTest, WhileNewYorkTradesEveryTickInTheListShowsItsTime)
{
    sandbox.broker.setPushInterval(0);
    const QDate traded = SandboxTradingCalendar::nextTradingDay(
        Market::US, SandboxMarketClock::of(&sandbox.broker)->tradingDay(Market::US));
    runFrom(traded, 14, 0);
    if (!signInOnApple())
        return;
    PerTradeVC *ticks = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ticks = nullptr;
            for (PerTradeVC *panel : ctr()->window()->findChildren<PerTradeVC *>())
                if (panel->isVisible() && panel->item().securityCode() == QLatin1String("AAPL"))
                    ticks = panel;
            return ticks && !ticks->model().dataArray().isEmpty();
        },
        kWaitMs))
        << "no ticks of AAPL";
    const QString answered = ticks->model().dataArray().constLast().time;
    for (int i = 0; i < 5; ++i) {
        sandbox.broker.pushNow();
        QTest::qWait(100);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ticks->model().dataArray().constLast().time != answered; }, kWaitMs))
        << "no tick pushed after " << answered.toStdString();

    const qz::PerTradeModel &model = ticks->model();
    const QRegularExpression timeOfDay(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    QString newest;
    for (int column = 0; column < model.columnNum(); ++column)
        for (int row = 0; row < model.rowNum(); ++row) {
            if (model.tickIndex(column, row) < 0)
                continue;
            PerTradeCell cell;
            model.configCell(cell, column, row, false);
            EXPECT_TRUE(timeOfDay.match(cell.timeTxt).hasMatch())
                << "column " << column << " row " << row << ": \"" << cell.timeTxt.toStdString()
                << "\" for "
                << model.dataArray().at(model.tickIndex(column, row)).time.toStdString();
            newest = cell.timeTxt;
        }
    // The newest is the market's last trade, in New York's time.
    const SandboxQuote last = *sandbox.broker.market().quote(QStringLiteral("AAPL"));
    EXPECT_EQ(newest, QDateTime::fromMSecsSinceEpoch(last.timestamp, QTimeZone("America/New_York"))
                          .toString(QStringLiteral("HH:mm:ss")));
    picture(QStringLiteral("us-trading-aapl-ticks"));
}

// The after-hours tab of the US dashboard listed the day's movers at their
// closing prices, the same as the tab beside it: it ranks the after-hours
// prices and changes, and the top riser's page shows the same in its panel.
TEST_F(QZUsBeforeOpenWalkTest, AfterTheCloseTheAfterHoursTabRanksTheAfterHoursPrices)
{
    const QDate traded = stepFromNextTradingDay(14, 0);
    // Held at 17:00, so the after-hours minutes stay the same while compared.
    SandboxMarketClock *clock = SandboxMarketClock::of(&sandbox.broker);
    clock->setPinnedMSecsSinceEpoch(
        QDateTime(traded, QTime(17, 0), SandboxMarketClock::zone(Market::US)).toMSecsSinceEpoch());
    signIn();
    if (HasFatalFailure())
        return;
    QZMarketVC *market = ctr()->marketVc();
    ASSERT_NE(market, nullptr);
    market->tabMenu()->selectTab(2);
    QZUSMarket *us = market->usMarket();
    ASSERT_NE(us, nullptr);
    us->marketTabView()->selectSeg(0);
    QZHotMarketZdVC *zd = us->hotView()->logic()->hotMarketZdVC();
    QZHotMarketZdLogic *movers = zd->logic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return movers->DESCArray.size() == 10; }, kWaitMs));
    ASSERT_EQ(movers->tabTitles().value(1), QStringLiteral("盘后涨跌幅"));
    const QList<QZHotMarketZdLogic::Row> daysRisers = movers->DESCArray;
    zd->tabMenu()->selectTab(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return movers->currentTab() == 1 && movers->DESCArray.size() == 10 &&
                   movers->ASCArray.size() == 10;
        },
        kWaitMs));

    const SandboxMarket &quotes = sandbox.broker.market();
    int unlikeTheDay = 0;
    for (const bool descending : {true, false}) {
        double previous = descending ? 1e9 : -1e9;
        for (const QZHotMarketZdLogic::Row &row : movers->rows(descending)) {
            SCOPED_TRACE(row.securityCode.toStdString());
            const auto panel = SandboxPrePostMinutes::minutes(quotes, row.securityCode,
                                                              clock->currentMSecsSinceEpoch());
            ASSERT_TRUE(panel && panel->data_size() > 0);
            EXPECT_EQ(row.lastPrice.toStdString(), panel->pdate().lastprice());
            EXPECT_EQ(row.highAndLowLimited.toStdString(), panel->pdate().highandlowlimited());
            const double percent = row.highAndLowLimited.toDouble();
            EXPECT_TRUE(descending ? percent <= previous : percent >= previous) << percent;
            previous = percent;
            unlikeTheDay += row.lastPrice !=
                            SandboxMarket::priceText(quotes.quote(row.securityCode)->last,
                                                     quotes.security(row.securityCode)->decimals);
        }
    }
    EXPECT_GT(unlikeTheDay, 10) << "the rows show the closing prices";
    EXPECT_NE(movers->DESCArray.constFirst().securityCode, daysRisers.constFirst().securityCode);
    picture(QStringLiteral("us-after-hours-movers"));

    // The top riser's page: its after-hours panel reads the list's price.
    const std::optional<QZStockItem> top = movers->itemAt(true, 0);
    ASSERT_TRUE(top.has_value());
    const QString price = movers->DESCArray.constFirst().lastPrice;
    ctr()->swithToModule(QZMainWindowCtr::kStockModule, *top);
    QZBeforeAfterTimeChartVC *afterHours = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (QZBeforeAfterTimeChartVC *vc :
                 ctr()->window()->findChildren<QZBeforeAfterTimeChartVC *>())
                if (vc->isVisible() && vc->latestPriceLabel()->text().startsWith(price))
                    afterHours = vc;
            return afterHours != nullptr;
        },
        kWaitMs))
        << "no after-hours panel reads " << price.toStdString();
    if (afterHours) {
        EXPECT_EQ(afterHours->pTypeLabel()->text(), QStringLiteral("盘后"));
    }
    QTest::qWait(1000); // the page's charts fill in before the picture
    picture(QStringLiteral("us-after-hours-top-riser"));

    // The next riser's page while its after-hours answer is lost: the panel
    // shows none of the top riser's figures under the next one's name.
    const std::optional<QZStockItem> next = movers->itemAt(true, 1);
    ASSERT_TRUE(next.has_value() && afterHours);
    SandboxFaults lost;
    lost.silentRequest = SandboxPrePostMinutes::kRequest;
    sandbox.broker.setFaults(SandboxChannel::Quote, lost);
    ctr()->swithToModule(QZMainWindowCtr::kStockModule, *next);
    ASSERT_EQ(ctr()->stockDetailVc()->stockItem().securityCode(), next->securityCode());
    QTest::qWait(300);
    ASSERT_TRUE(afterHours->stockItem().has_value());
    EXPECT_EQ(afterHours->stockItem()->securityCode(), next->securityCode());
    EXPECT_EQ(afterHours->latestPriceLabel()->text(), QStringLiteral("--"))
        << "the price of " << top->securityCode().toStdString();
    EXPECT_EQ(afterHours->volValueLabel()->text(), QStringLiteral("--"));
    const KLineChartEntity *drawn = afterHours->beforeAfterTimeChartView()->timeChartEntity();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->stockcode(), next->securityCode());
    EXPECT_EQ(drawn->recordCount(), 0);
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
}

// The US dashboard is built behind the watchlist at sign-in, before New York
// opens, and its chart tile is answered an empty day. Shown first once the
// market trades, the tile kept that empty day: a quote merges only into a
// minute it holds, so nothing ever filled it while its price moved.
TEST_F(QZUsBeforeOpenWalkTest,
       TheDashboardsChartBuiltBeforeTheOpenShowsTheDaysMinutesWhenFirstShown)
{
    const QDate day = stepFromNextTradingDay(9, 25);
    signIn();
    if (HasFatalFailure())
        return;
    QZMarketVC *market = ctr()->marketVc();
    ASSERT_NE(market, nullptr);
    QZUSMarket *us = market->usMarket();
    ASSERT_NE(us, nullptr);
    QZSubStockPanelVC *tile = us->hotView()->logic()->marketChartVC()->panelVC();
    KlineTimeChartSwitchView *chart = tile->chartView();
    const auto minutes = [&]() -> const QList<TimeChartRecordEntity> * {
        return tile->stockItem() ? panelMinutes(chart, tile->stockItem()->securityCode()) : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() != nullptr; }, kWaitMs))
        << "the tile was never answered behind the watchlist";
    ASSERT_FALSE(tile->isVisible());
    EXPECT_TRUE(minutes()->isEmpty()) << "minutes before the open";

    // New York opens and trades while the tile is hidden; the open's
    // re-query push comes and goes before the member looks.
    QObject probe;
    int requeries = 0;
    qz::Push::observe(&probe, ToQueryBasicMsgType, [&] { ++requeries; });
    runFrom(day, 9, 32);
    for (int i = 0; i < 3; ++i)
        sandbox.broker.pushNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requeries > 0; }, kWaitMs));
    market->tabMenu()->selectTab(2);
    us->marketTabView()->selectSeg(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->isVisible(); }, kWaitMs));
    const QString code = tile->stockItem()->securityCode();
    SCOPED_TRACE(code.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return minutes() && !minutes()->isEmpty(); }, kWaitMs))
        << "the tile still shows an empty day";
    const SandboxMarket &quotes = sandbox.broker.market();
    const QString last =
        SandboxMarket::priceText(quotes.quote(code)->last, quotes.security(code)->decimals);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return minutes() && !minutes()->isEmpty() && minutes()->last().price == last; },
        kWaitMs))
        << "the last minute at "
        << (minutes() && !minutes()->isEmpty() ? minutes()->last().price.toStdString() : "")
        << ", the price " << last.toStdString();
    picture(QStringLiteral("us-dashboard-chart-after-the-open"));
}

// Started on its own clock before its day is seeded, as scripts/run starts
// the sandbox on the wall clock: at 16:28 in New York on the trading day
// after the one the trading-session clock stands on.
class QZUsStartedOnItsClockWalkTest : public QZUsBeforeOpenWalkTest
{
protected:
    void SetUp() override
    {
        m_sessionDay = SandboxMarketClock::of(&sandbox.broker)->tradingDay(Market::US);
        m_day = SandboxTradingCalendar::nextTradingDay(Market::US, m_sessionDay);
        runFrom(m_day, 16, 28);
        QZUsBeforeOpenWalkTest::SetUp();
    }

    QDate m_sessionDay;
    QDate m_day;
};

// The day the trading-session clock stood on was kept as a session the
// market never traded: the five-day chart drew the day before today flat,
// with no volume.
TEST_F(QZUsStartedOnItsClockWalkTest, EveryOneOfTheFiveDaysTraded)
{
    if (!signInOnApple())
        return;
    KlineTimeChartSwitchView *panel = ctr()->stockDetailVc()->klineTimeChartView();
    ASSERT_NE(panel, nullptr);
    // The page's intraday chart first, then the five days.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const KLineChartEntity *e =
                panel->timeChartView() ? panel->timeChartView()->timeChartEntity() : nullptr;
            return e && e->stockcode() == QLatin1String("AAPL") &&
                   e->recordsOf<TimeChartRecordEntity>() &&
                   !e->recordsOf<TimeChartRecordEntity>()->isEmpty();
        },
        kWaitMs));
    panel->tabMenu()->selectSeg(1);
    const auto fiveDays = [&]() -> const QList<FiveDayTimeChartRecordEntity> * {
        KlineTimeChartSwitchView *shown = ctr()->stockDetailVc()->klineTimeChartView();
        const KLineChartEntity *e = shown && shown->fiveDayTimeChartView()
                                        ? shown->fiveDayTimeChartView()->timeChartEntity()
                                        : nullptr;
        return e && e->stockcode() == QLatin1String("AAPL")
                   ? e->recordsOf<FiveDayTimeChartRecordEntity>()
                   : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return fiveDays() && fiveDays()->size() == 5; }, kWaitMs));
    EXPECT_EQ(fiveDays()->at(3).date, m_sessionDay.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(fiveDays()->at(4).date, m_day.toString(QStringLiteral("yyyyMMdd")));
    for (const FiveDayTimeChartRecordEntity &day : *fiveDays()) {
        SCOPED_TRACE(day.date.toStdString());
        ASSERT_FALSE(day.records.isEmpty());
        qint64 volume = 0;
        QSet<QString> prices;
        for (const TimeChartRecordEntity &minute : day.records) {
            volume += minute.volume.toLongLong();
            prices.insert(minute.price);
        }
        EXPECT_GT(volume, 0);
        EXPECT_GT(prices.size(), 1);
    }
    picture(QStringLiteral("us-started-on-its-clock-five-day"));
}

// Started on its own clock at 08:00 in New York, before the day opens: the
// sandbox once seeded each price at the one the day would open at, and the
// page read a change of the day with nothing traded.
class QZUsStartedBeforeTheOpenWalkTest : public QZUsBeforeOpenWalkTest
{
protected:
    void SetUp() override
    {
        const QDate sessionDay = SandboxMarketClock::of(&sandbox.broker)->tradingDay(Market::US);
        runFrom(SandboxTradingCalendar::nextTradingDay(Market::US, sessionDay), 8, 0);
        QZUsBeforeOpenWalkTest::SetUp();
    }
};

TEST_F(QZUsStartedBeforeTheOpenWalkTest, ThePageStandsAtThePreviousCloseUntilTheFirstTrade)
{
    ASSERT_EQ(SandboxMarketClock::of(&sandbox.broker)->phase(Market::US),
              SandboxMarketClock::Phase::BeforeOpen);
    sandbox.broker.setPushInterval(0);
    const SandboxQuote seeded = *sandbox.broker.market().quote(QStringLiteral("AAPL"));
    if (!signInOnApple())
        return;
    QZStockInfoHeader *header = ctr()->stockDetailVc()->headerInfo();
    const QString close = SandboxMarket::priceText(seeded.preClose, 2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return header && header->stockEntity().stockcode() == QLatin1String("AAPL") &&
                   detailField("昨    收") == close && !header->lblPrice()->text().isEmpty();
        },
        kWaitMs))
        << "the previous close shows " << detailField("昨    收").toStdString();
    EXPECT_EQ(header->lblPrice()
                  ->text()
                  .remove(QRegularExpression(QStringLiteral("[^0-9.]")))
                  .toStdString(),
              close.toStdString());
    EXPECT_EQ(header->lblZd()->text().count(QRegularExpression(QStringLiteral("[1-9]"))), 0)
        << header->lblZd()->text().toStdString();
    EXPECT_EQ(detailField("今    开"), QStringLiteral("--"));
    for (int i = 0; i < 3; ++i)
        sandbox.broker.pushNow();
    QTest::qWait(500);
    EXPECT_EQ(header->lblZd()->text().count(QRegularExpression(QStringLiteral("[1-9]"))), 0)
        << "a change through the closed market's pushes: " << header->lblZd()->text().toStdString();
    picture(QStringLiteral("us-started-before-the-open-aapl"));

    // It opens: the first trades give the day its open and its change.
    runFrom(SandboxMarketClock::of(&sandbox.broker)->tradingDay(Market::US), 9, 31);
    for (int i = 0; i < 3; ++i)
        sandbox.broker.pushNow();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return detailField("今    开") != QLatin1String("--"); }, kWaitMs));
}

} // namespace us_before_open_walk_test
