// The five-day tab and day K of the chart panel end to end against the
// sandbox broker, as the running program draws them: five distinct days side
// by side, each inside its own fifth of the chart with its minutes left to
// right and a date under it; and a day K whose newest bar is the sandbox's
// trading day while the market trades, which the live quotes then move.

#include "tests/charts/kline/KlineNewestBarAtTheAxis.h"
#include "tests/charts/panel/PanelSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "charts/data/FiveDayTimeChartRecordEntity.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxSecurity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

namespace panel_test {

namespace {

class FiveDayPanelSandbox : public PanelSandboxFixture
{
protected:
    void makePanel()
    {
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->resize(1000, 600);
        panel->show();
        panel->kineTimechartViewWillAppear();
    }

    // Opens the five-day tab of the security; the chart once its days are in.
    QZFiveDayTimeChart *openFiveDay(const QString &code)
    {
        open(code);
        QTest::mouseClick(panel->tabMenu()->buttonWithIndex(1), Qt::LeftButton);
        QZFiveDayTimeChart *chart = nullptr;
        const bool in = waitFor([&] {
            chart = panel->fiveDayTimeChartView();
            const KLineChartEntity *e = chart ? chart->timeChartEntity() : nullptr;
            const auto *days = e ? e->recordsOf<FiveDayTimeChartRecordEntity>() : nullptr;
            return e && e->stockcode() == code && days && days->size() == 5;
        });
        return in ? chart : nullptr;
    }

    // Two steps out with the tool bar's button, past the panel's gate on
    // K-line requests; true once the older page asked for is in front of the
    // first page's 400 bars.
    bool zoomOutToLevelTwoAndPageBack()
    {
        QZKlineChart *chart = panel->currentKlineView();
        m_scheduler.advance(2100);
        chart->shrinkKline();
        chart->shrinkKline();
        if (chart->model().kLineLvl() != 2 || !waitFor([&] { return chartBars() > 400; }))
            return false;
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        return true;
    }

    QDate tradingDay(const QString &code)
    {
        const SandboxSecurity *security = sandbox.broker.market().security(code);
        return SandboxChartHistory::tradeDate(*security,
                                              SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch());
    }
};

// Every drawn point of the chart, left to right in the order of the days and
// their minutes, must lie inside its day's fifth; the five date tags name five
// different days.
void expectDaysSideBySide(const QZFiveDayTimeChart &chart, const QString &code)
{
    SCOPED_TRACE(code.toStdString());
    const qz::QZFiveDayTimeChartModel &model = chart.model();
    ASSERT_TRUE(model.pointArray().has_value());
    const auto &days = *model.pointArray();
    ASSERT_EQ(days.size(), 5);
    const double W = model.priceFrame().width();
    const double D = W / 5;
    double previousX = -1;
    for (qsizetype d = 0; d < days.size(); ++d) {
        ASSERT_FALSE(days[d].isEmpty()) << d;
        for (qsizetype i = 0; i < days[d].size(); ++i) {
            const auto &e = days[d][i];
            if (e.empty)
                continue;
            const double x = e.pricePoint.x();
            ASSERT_GE(x, double(d) * D - 1e-6) << d << " " << i;
            ASSERT_LE(x, double(d + 1) * D + 1e-6) << d << " " << i;
            ASSERT_GE(x, previousX) << d << " " << i;
            previousX = x;
        }
    }
    const auto *records = chart.timeChartEntity()->recordsOf<FiveDayTimeChartRecordEntity>();
    QSet<QString> dates;
    for (const FiveDayTimeChartRecordEntity &day : *records)
        dates.insert(day.date);
    EXPECT_EQ(dates.size(), 5);
    ASSERT_EQ(model.timeTipsLbl().size(), 5);
    QSet<QString> tags;
    for (const qz::QZPaintedText &tag : model.timeTipsLbl()) {
        EXPECT_EQ(tag.text.size(), 5) << tag.text.toStdString(); // "MM-dd"
        tags.insert(tag.text);
    }
    EXPECT_EQ(tags.size(), 5);
    // Minute times run forward across the five days.
    qint64 previous = 0;
    for (const FiveDayTimeChartRecordEntity &day : *records) {
        for (const TimeChartRecordEntity &m : day.records) {
            const qint64 t = m.timestamp.toLongLong();
            ASSERT_GT(t, previous) << m.date.toStdString();
            previous = t;
        }
    }
}

TEST_F(FiveDayPanelSandbox, FiveDaysOfAStockAndAnIndexLieSideBySideWithTheirDates)
{
    makePanel();
    for (const QString &code :
         {QStringLiteral("00700.HK"), QStringLiteral("00005.HK"), QStringLiteral("HSI.HK")}) {
        QZFiveDayTimeChart *chart = openFiveDay(code);
        ASSERT_TRUE(chart) << code.toStdString();
        panel->repaint();
        expectDaysSideBySide(*chart, code);
        // The newest day is the sandbox's trading day.
        const auto *days = chart->timeChartEntity()->recordsOf<FiveDayTimeChartRecordEntity>();
        EXPECT_EQ(days->last().date, tradingDay(code).toString(QStringLiteral("yyyyMMdd")));
    }
}

// The detail page restores the last tab after asking the intraday chart: the
// five-day answer, not the intraday one, fills the five-day chart.
TEST_F(FiveDayPanelSandbox, RestoredFiveDayTabDrawsTheFiveDaysAfterTheIntradayRequest)
{
    makePanel();
    open(QStringLiteral("00700.HK"));
    panel->setChartViewType(1);
    QZFiveDayTimeChart *chart = nullptr;
    ASSERT_TRUE(waitFor([&] {
        chart = panel->fiveDayTimeChartView();
        const KLineChartEntity *e = chart ? chart->timeChartEntity() : nullptr;
        const auto *days = e ? e->recordsOf<FiveDayTimeChartRecordEntity>() : nullptr;
        return days && days->size() == 5;
    }));
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    expectDaysSideBySide(*chart, QStringLiteral("00700.HK"));
}

TEST_F(FiveDayPanelSandbox, DayKEndsWithTheTradingDayAndItsLiveQuote)
{
    makePanel();
    ASSERT_TRUE(openDayK());
    QZKlineChart *day = panel->currentKlineView();
    const QList<KLineChartRecordEntity> &bars = day->model().records();
    const QString today = tradingDay(QStringLiteral("00700.HK")).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(bars.last().date.left(10), today);
    EXPECT_LT(bars.at(bars.size() - 2).date.left(10), today);
    // Yesterday's bar closes at today's previous close; the quotes move today's.
    const std::optional<SandboxQuote> q = sandbox.broker.market().quote(QStringLiteral("00700.HK"));
    ASSERT_TRUE(q);
    EXPECT_DOUBLE_EQ(bars.at(bars.size() - 2).price.toDouble(), double(q->preClose) / 1000.0);
}

// Zoomed out (with the tool bar's button, the pointer off the chart) past the
// 400 bars held, day K pages back, and once the older bars are in the
// newest bar is by the price axis again.
TEST_F(FiveDayPanelSandbox, DayKZoomedOutPastItsBarsPagesBackAndEndsAtThePriceAxis)
{
    makePanel();
    ASSERT_TRUE(openDayK());
    // Level 2: 400 slots of 2 end well before the axis of a 1000-wide panel.
    ASSERT_TRUE(zoomOutToLevelTwoAndPageBack());
    EXPECT_EQ(chartBars(), 800);
    qz::test::expectNewestBarByThePriceAxis(panel->currentKlineView()->model());
}

// Month K of a stock listed in 1986, zoomed out with the tool bar's button
// past the 400 months of the first page, pages back to its listing, and once
// the older months are in the newest month is by the price axis again.
TEST_F(FiveDayPanelSandbox, MonthKZoomedOutPastItsBarsPagesBackAndEndsAtThePriceAxis)
{
    QString code;
    for (const SandboxSecurity &s : sandbox.broker.market().securities()) {
        if (s.dataType == QLatin1String("10000") &&
            s.listingDate.startsWith(QLatin1String("1986"))) {
            code = s.securityCode;
            break;
        }
    }
    ASSERT_FALSE(code.isEmpty());
    makePanel();
    // 900 wide: at level 2 the 400 months of the first page stop short of
    // the axis and the 450 or so since 1986 reach it.
    panel->resize(900, 600);
    open(code);
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(4), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return chartBars() == 400; })) << code.toStdString();
    ASSERT_TRUE(zoomOutToLevelTwoAndPageBack()) << chartBars();
    const qz::QZKlineChartModel &model = panel->currentKlineView()->model();
    qz::test::expectNewestBarByThePriceAxis(model);
    // The oldest month is the month of the listing.
    EXPECT_EQ(model.records().first().date.left(4), QStringLiteral("1986"));
}

class FiveDayPanelScreenshot : public qz::test::ScreenshotFixture<FiveDayPanelSandbox>
{
protected:
    void TearDown() override
    {
        FiveDayPanelSandbox::TearDown();
        applySkin(0);
    }
};

TEST_F(FiveDayPanelScreenshot, FiveDayAndDayKOfTheSandboxInBothSkins)
{
    for (qint64 skinID : {0, 1}) {
        applySkin(skinID);
        makePanel();
        const QString skinName = skinID ? QStringLiteral("dark") : QStringLiteral("white");
        for (const QString &code : {QStringLiteral("00700.HK"), QStringLiteral("HSI.HK")}) {
            ASSERT_TRUE(openFiveDay(code));
            QTest::qWait(50);
            EXPECT_TRUE(panel->grab().save(
                screenshotPath(QStringLiteral("panel_fiveday_%1-%2.png").arg(code.left(5), skinName))));
        }
        ASSERT_TRUE(openDayK());
        QTest::qWait(50);
        EXPECT_TRUE(panel->grab().save(screenshotPath(QStringLiteral("panel_dayk_00700-%1.png").arg(skinName))));
        panel.reset();
    }
}

// The five-minute chart with the cross-hair on its right half, and the
// market screen's small day K and intraday tiles, wide and empty.
TEST_F(FiveDayPanelScreenshot, MinuteKWithTheCrossHairAndTheMarketTiles)
{
    for (qint64 skinID : {0, 1}) {
        applySkin(skinID);
        makePanel();
        const QString skinName = skinID ? QStringLiteral("dark") : QStringLiteral("white");
        open(QStringLiteral("00700.HK"));
        panel->setChartViewType(6);
        ASSERT_TRUE(waitFor([&] { return chartBars() > 0; }));
        QZKlineChart *chart = panel->currentKlineView();
        QWidget *viewport = chart->viewport();
        for (double at : {0.8, 0.2}) {
            const QPoint p(int(viewport->width() * at), viewport->height() / 3);
            QEnterEvent enter(p, p, viewport->mapToGlobal(p));
            QApplication::sendEvent(chart, &enter);
            QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QTest::qWait(50);
            EXPECT_TRUE(panel->grab().save(screenshotPath(
                QStringLiteral("panel_5min_crosshair_%1-%2.png").arg(int(at * 10)).arg(skinName))));
        }
        // Zoomed out as far as it goes.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(panel.get(), Qt::Key_Down);
        QTest::qWait(50);
        EXPECT_TRUE(panel->grab().save(screenshotPath(QStringLiteral("panel_5min_zoomedout-%1.png").arg(skinName))));

        KlineTimeChartSwitchView tile(QString(), false, true, 0, false);
        tile.resize(320, 220);
        tile.setIsMarketKline(true);
        tile.show();
        tile.kineTimechartViewWillAppear();
        tile.setStockItem(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        tile.reloadData();
        QTest::qWait(50);
        EXPECT_TRUE(tile.grab().save(screenshotPath(QStringLiteral("tile_intraday_empty-%1.png").arg(skinName))));
        tile.setChartViewType(2);
        waitFor([&] { return tile.currentKlineView() && tile.currentKlineView()->model().records().size() > 0; });
        QTest::qWait(50);
        EXPECT_TRUE(tile.grab().save(screenshotPath(QStringLiteral("tile_dayk-%1.png").arg(skinName))));
        tile.kineTimechartViewWillDisappear();
        panel.reset();
    }
}

} // namespace

} // namespace panel_test
