// Pictures of the five-day chart of a Hong Kong stock from sandbox-shaped
// days, with an A-share and the Hang Seng index superimposed and the
// cross-hair shown, in each skin; and the same data checked without pictures.

#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChartTipsView.h"

#include "tests/charts/timeshare/FiveDayTestData.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QTest>

namespace fiveday_screenshot {

qz::QZFiveDayTimeChartModel::Superimpose superimposed(const QList<KLineChartEntity> &entities)
{
    qz::QZFiveDayTimeChartModel::Superimpose objects;
    for (const KLineChartEntity &e : entities)
        objects.push_back(QZKlineTimeDrawObj::klineTimeDrawObjWithStock(e));
    return objects;
}

class FiveDaySandboxDays : public QZSetterFixture
{
protected:
    struct Set
    {
        KLineChartEntity main;
        QList<KLineChartEntity> others;
    };
    std::optional<Set> days()
    {
        SandboxMarket market;
        auto main = qz::test::sandboxFiveDays(market, "00700.HK", 0, 0);
        auto ashare = qz::test::sandboxFiveDays(market, "600519.SH", 1, 0);
        auto index = qz::test::sandboxFiveDays(market, "HSI.HK", 0, 1);
        if (!main || !ashare || !index)
            return std::nullopt;
        return Set{*main, {*ashare, *index}};
    }
};

TEST_F(FiveDaySandboxDays, SandboxDaysFillEveryHongKongSlotAndLineUpTheAShare)
{
    std::optional<Set> set = days();
    ASSERT_TRUE(set.has_value());
    const auto *mainDays = set->main.recordsOf<FiveDayTimeChartRecordEntity>();
    ASSERT_EQ(mainDays->size(), 5);
    for (const FiveDayTimeChartRecordEntity &day : *mainDays)
        EXPECT_EQ(day.records.size(), 83);
    QZFiveDayTimeChart chart;
    chart.resize(720, 380);
    chart.setArrSuperimpose(superimposed(set->others));
    chart.drawFiveDayTimeChart(set->main, true, false);
    ASSERT_EQ(chart.arrSuperimpose().size(), 2);
    const auto &ashare = *chart.arrSuperimpose().first();
    ASSERT_TRUE(ashare.fiveDayPointArray.has_value());
    // 61 A-share points, the lunch repeated and padded to the Hong Kong day.
    for (const auto &day : *ashare.fiveDayPointArray)
        EXPECT_EQ(day.size(), 83);
    // Both share the main line's percentage band.
    const double up = (chart.model().maxValue() - chart.model().yCloseValue()) / chart.model().yCloseValue();
    for (const auto &obj : chart.arrSuperimpose())
        EXPECT_NEAR((obj->maxValue - obj->yClose) / obj->yClose, up, 1e-9);
}

// A half day's afternoon is drawn as empty as today's afternoon still to
// come, in each skin: no price line, average line or fill across it.
TEST_F(FiveDaySandboxDays, AHalfDaysAfternoonIsAsEmptyAsTodaysAfternoon)
{
    QList<FiveDayTimeChartRecordEntity> days;
    QList<double> morning;
    for (int i = 0; i < 31; ++i)
        morning.push_back(10.0 + 0.01 * (i % 7));
    days.push_back(qz::test::fiveDayDay("20241223", "10", QList<double>(83, 10)));
    days.push_back(qz::test::fiveDayDay("20241224", "10", morning));
    days.push_back(qz::test::fiveDayDay("20241227", "10", QList<double>(83, 10.1)));
    days.push_back(qz::test::fiveDayDay("20241230", "10", QList<double>(83, 10)));
    days.push_back(qz::test::fiveDayDay("20241231", "10", morning));
    const KLineChartEntity entity = qz::test::fiveDayEntity("00700.HK", 0, 0, days);
    for (const int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        applySkin(skin);
        QZFiveDayTimeChart chart;
        chart.resize(720, 380);
        // The index superimposed on the same days stops at noon too.
        KLineChartEntity index = qz::test::fiveDayEntity("HSI.HK", 0, 1, days);
        chart.setArrSuperimpose(superimposed({index}));
        chart.drawFiveDayTimeChart(entity, true, false);
        ASSERT_EQ(chart.model().superimposeLines().size(), 1u);
        EXPECT_EQ(chart.model().superimposeLines().front().segments.size(), 2);
        const QImage picture = chart.grab().toImage();
        const qz::QZFiveDayTimeChartModel &model = chart.model();
        const double dayWidth = model.priceFrame().width() / 5;
        // Slot 60 of 83 is mid-afternoon.
        const auto column = [&](int day) {
            return qRound(model.priceFrame().x() + day * dayWidth + 60 * model.volBarWidth());
        };
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            differing += picture.pixel(column(1), y) != picture.pixel(column(4), y);
        EXPECT_EQ(differing, 0);
    }
    applySkin(0);
}

class FiveDayScreenshot : public qz::test::ScreenshotFixture<FiveDaySandboxDays>
{
protected:
    void TearDown() override
    {
        FiveDaySandboxDays::TearDown();
        applySkin(0);
    }
};

TEST_F(FiveDayScreenshot, HongKongWithTwoSuperimposedAndTheCrossHair)
{
    std::optional<Set> set = days();
    ASSERT_TRUE(set.has_value());
    for (qint64 skinID : {0, 1}) {
        applySkin(skinID);
        QZFiveDayTimeChart chart;
        chart.setGeometry(80, 80, 900, 420);
        chart.setUp();
        chart.setArrSuperimpose(superimposed(set->others));
        chart.drawFiveDayTimeChart(set->main, true, false);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        // The pointer on the fourth day, a little above the middle.
        const QRectF pf = chart.model().priceFrame();
        const QPoint at(qRound(pf.x() + pf.width() * 0.68), qRound(420 - pf.y() - pf.height() * 0.62));
        QTest::mouseMove(chart.windowHandle(), QPoint(1, 1));
        QTest::mouseMove(chart.windowHandle(), at);
        QTest::qWait(50);
        EXPECT_NE(chart.tipsView(), nullptr);
        const QString file = QStringLiteral("fiveday_superimposed_crosshair-%1.png").arg(skinID ? "dark" : "white");
        EXPECT_TRUE(chart.grab().save(screenshotPath(file)));
        chart.close();
    }
}

} // namespace fiveday_screenshot
