// The single-chart controller's widget: one chart view of its type filling
// it, and a double click anywhere on it flipping the cross-hair once.

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineTimeChartFactory.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "platform/QZNotificationCenter.h"
#include "uikit/views/QZMultiSelSegmentView.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Builds controllers on services backed by an in-memory map instead of the program's settings, so
// a test can read back from prefs exactly what a controller stored.
class FactoryWidgetTest : public ::testing::Test
{
protected:
    std::unique_ptr<KLineTimeChartFactory> make(qint64 type)
    {
        // The lambdas capture the fixture, so a factory must not outlive it; a unique_ptr local to
        // a test body is destroyed before the fixture is.
        qz::KLineTimeChartFactoryServices s;
        s.preference = [this](const QString &key) { return prefs.value(key); };
        s.setPreference = [this](const QVariant &value, const QString &key) { prefs[key] = value; };
        s.isGreyMarketStock = [](const QString &) { return false; };
        std::unique_ptr<KLineTimeChartFactory> factory(KLineTimeChartFactory::chartWithType(
            type, QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), true,
            false, nullptr, s));
        factory->resize(600, 320);
        factory->show();
        return factory;
    }
    QVariantMap prefs;
};

TEST_F(FactoryWidgetTest, OneChartOfItsTypeFillsIt)
{
    auto time = make(0);
    EXPECT_TRUE(time->timeChartView());
    EXPECT_FALSE(time->kLineChartView());
    // A widget's geometry is in its parent's coordinates, so it equals rect() only when the chart
    // starts at (0, 0) and takes the full 600 by 320.
    EXPECT_EQ(time->chartView()->geometry(), time->rect());
    auto five = make(1);
    EXPECT_TRUE(five->fiveDayTimeChartView());
    auto day = make(2);
    ASSERT_TRUE(day->kLineChartView());
    EXPECT_EQ(day->chartView()->geometry(), day->rect());
    ASSERT_TRUE(day->techIdxMenu()) << "built, given no place";
    EXPECT_EQ(day->model().volCharts(), QList<qint64>{0});
}

TEST_F(FactoryWidgetTest, ADoubleClickFlipsTheCrossHairOnce)
{
    for (const qint64 type : {0, 2}) {
        prefs.clear();
        auto factory = make(type);
        // A scroll area receives mouse input through its viewport, so the K-line's clicks are sent
        // there and not to the chart itself.
        QWidget *target = type == 2 ? factory->kLineChartView()->viewport() : factory->chartView();
        // The K-line passes a double click up when its button comes up, as
        // the platform's release after it does.
        const auto doubleClick = [&] {
            QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(300, 150));
            QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(300, 150));
        };
        doubleClick();
        // The preference starts unset, so one flip stores true; a double click acted on twice
        // would flip it back and read false here.
        EXPECT_EQ(prefs.value("QZShowCrossCurveLine"), QVariant(true)) << type;
        doubleClick();
        EXPECT_EQ(prefs.value("QZShowCrossCurveLine"), QVariant(false)) << type;
    }
}

TEST_F(FactoryWidgetTest, TheLevel2SwitchReloadsFullyOnlyWhileShown)
{
    auto factory = make(2);
    factory->resetStockWithItem(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    // The flag has to be down before the first post, or the two checks that follow the posts would
    // prove nothing.
    ASSERT_FALSE(factory->model().changeStock());
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificaitonLev2Switch"));
    EXPECT_FALSE(factory->model().changeStock()) << "not observed before it appears";
    factory->viewWillAppear();
    EXPECT_TRUE(factory->model().isVisible());
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificaitonLev2Switch"));
    // The flag is read straight after the post, with no event loop run between, so the observer
    // must be called within the post itself.
    EXPECT_TRUE(factory->model().changeStock());
    factory->viewWillDisappear();
    EXPECT_FALSE(factory->model().isVisible());
}

} // namespace
