// The panel's interval statistics: arming lays the rubber band over the
// K-line chart for one drag, the chart's range opens the pop-up, closing
// either the pop-up or the band closes the other, and a new security clears
// everything.

#include "tests/charts/panel/PanelExtentDrag.h"
#include "tests/charts/panel/PanelViewFixture.h"

#include "charts/kline/QZExtentMaskView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KLineStatisticsVC.h"
#include "charts/panel/QZDragMaskView.h"
#include "charts/panel/QZStockSuperImposeWC.h"
#include "charts/timeshare/QZTimeChart.h"
#include "uikit/views/QZAlertWindow.h"

#include <QAbstractButton>
#include <QTest>

namespace panel_test {

namespace {

using PanelExtent = PanelViewFixture;

TEST_F(PanelExtent, ADraggedSpanOpensTheStatisticsAndClosingEitherSideClosesBoth)
{
    auto panel = make();
    clickTab(*panel, 2);
    answerDayK(*panel, 60);
    ASSERT_TRUE(panel->currentKlineView());
    ASSERT_TRUE(dragStatisticsOverBars(*panel, 0, 4));

    // One drag per arming.
    EXPECT_EQ(panel->klineState(), 0);
    EXPECT_FALSE(panel->currentDragMaskView()->isVisible());
    KLineStatisticsVC *pop = panel->statisticsView();
    ASSERT_TRUE(pop->isShown());
    EXPECT_EQ(pop->lblWinTitle()->text(), QStringLiteral("00700.HK 区间统计"));
    EXPECT_EQ(pop->lblPeriodCount()->text(), QStringLiteral("5"));
    EXPECT_EQ(pop->dataItem().periodCount, 5);
    ASSERT_TRUE(panel->currentKlineView()->currentExtentMaskView());

    // The pop-up's close button removes the band.
    QTest::mouseClick(pop->myWinCtr()->getWindowCloseButton(), Qt::LeftButton);
    EXPECT_FALSE(pop->isShown());
    EXPECT_FALSE(panel->currentKlineView()->currentExtentMaskView());

    // The band's close box closes the pop-up.
    ASSERT_TRUE(dragStatisticsOverBars(*panel, 0, 2));
    ASSERT_TRUE(pop->isShown());
    EXPECT_EQ(pop->lblPeriodCount()->text(), QStringLiteral("3"));
    panel->currentKlineView()->cleanExtentMaskState();
    EXPECT_FALSE(pop->isShown());
}

TEST_F(PanelExtent, ANewSecurityClearsTheBandThePopUpAndTheArming)
{
    auto panel = make();
    clickTab(*panel, 2);
    answerDayK(*panel, 60);
    ASSERT_TRUE(dragStatisticsOverBars(*panel, 0, 3));
    ASSERT_TRUE(panel->statisticsView()->isShown());
    panel->setKlineState(1);
    panel->setStockItem(QZStockItem::itemWithCode(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
    EXPECT_EQ(panel->klineState(), 0);
    EXPECT_FALSE(panel->currentDragMaskView()->isVisible());
    EXPECT_FALSE(panel->statisticsView()->isShown());
    EXPECT_FALSE(panel->currentKlineView()->currentExtentMaskView());
}

TEST_F(PanelExtent, ArmingOnATimeShareTabWaitsForTheNextKLineTab)
{
    auto panel = make();
    panel->setKlineState(2);
    EXPECT_FALSE(panel->currentDragMaskView() && panel->currentDragMaskView()->isVisible());
    clickTab(*panel, 2);
    answerDayK(*panel, 30);
    ASSERT_TRUE(panel->currentDragMaskView());
    EXPECT_TRUE(panel->currentDragMaskView()->isVisible());
    EXPECT_EQ(panel->currentDragMaskView()->geometry(), panel->currentKlineView()->geometry());
    clickTab(*panel, 0);
    EXPECT_FALSE(panel->currentDragMaskView()->isVisible());
    EXPECT_EQ(panel->klineState(), 2);
}

} // namespace

} // namespace panel_test


namespace panel_test {

namespace {

using PanelSuperimposeWindow = PanelViewFixture;

TEST_F(PanelSuperimposeWindow, CustomChoiceOpensTheWindowAndAnAutomaticOneClosesIt)
{
    auto panel = make();
    panel->_handleStockSuperimpose(0);
    QZStockSuperImposeWC *wc = panel->currentStockSuperimposeWc();
    ASSERT_TRUE(wc);
    EXPECT_TRUE(wc->isVisible());
    EXPECT_EQ(wc->size(), QSize(250, 250));
    EXPECT_EQ(wc->model().currentStockCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(wc->lblCount()->text(), QStringLiteral("0/3"));
    panel->_handleStockSuperimpose(1);
    EXPECT_FALSE(wc->isVisible());
    EXPECT_EQ(panel->timeChartView()->arrSuperimpose().size(), 1);
    ASSERT_EQ(panel->superimposeChips().size(), 1);
    EXPECT_EQ(panel->superimposeChips().first().code, QStringLiteral("HSI.HK"));
    panel->_handleStockSuperimpose(4);
    EXPECT_TRUE(panel->timeChartView()->arrSuperimpose().isEmpty());
    // Leaving the time-share tabs for a K-line closes an open window.
    panel->_handleStockSuperimpose(0);
    ASSERT_TRUE(wc->isVisible());
    clickTab(*panel, 2);
    EXPECT_FALSE(wc->isVisible());
}

TEST_F(PanelSuperimposeWindow, RightMenuChoicesReachTheSuperimposeAndTheIntervalSelection)
{
    auto panel = make();
    const qint64 superimpose = qz::KlineRightMenuModel::kFsdj;
    panel->rightMenuClick(superimpose + 1);
    EXPECT_TRUE(panel->superimpose().indexSuperimposeState());
    EXPECT_TRUE(panel->rightMenuContext().indexSuperimposeState);
    EXPECT_EQ(panel->timeChartView()->arrSuperimpose().size(), 1);
    panel->rightMenuClick(superimpose + 4);
    EXPECT_FALSE(panel->rightMenuContext().indexSuperimposeState);
    EXPECT_TRUE(panel->timeChartView()->arrSuperimpose().isEmpty());

    clickTab(*panel, 2);
    answerDayK(*panel, 30);
    panel->rightMenuClick(4); // "区间统计"
    EXPECT_EQ(panel->klineState(), 2);
    ASSERT_TRUE(panel->currentDragMaskView());
    EXPECT_TRUE(panel->currentDragMaskView()->isVisible());
}

TEST_F(PanelSuperimposeWindow, TagsSwitchReachesTheTimeShareChartAndAMissingValueIsOn)
{
    auto panel = make();
    ASSERT_TRUE(panel->timeChartView());
    QZPreferenceManager::setPreferenceValue(false, QStringLiteral("QZStockImposeTagsSwitch"));
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("QZStockImposeTagsSwitchNotiy"));
    EXPECT_FALSE(panel->timeChartView()->drawSuperimposeTags());
    QZPreferenceManager::removePreferenceValueByKey(QStringLiteral("QZStockImposeTagsSwitch"));
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("QZStockImposeTagsSwitchNotiy"));
    EXPECT_TRUE(panel->timeChartView()->drawSuperimposeTags());
}

} // namespace

} // namespace panel_test
