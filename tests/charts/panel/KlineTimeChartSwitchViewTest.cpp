// The chart panel's widgets on the offscreen platform: tab clicks build the
// chart of the tab and release the others, the minute menu retitles the
// sixth tab, the expand buttons flip their looks and tell the owner, keys
// reach the chart of the tab, and the strip follows the search and, on an
// index, lights what is drawn.

#include "tests/charts/panel/PanelViewFixture.h"

#include "charts/panel/KlineTimeChartSwitchViewDelegate.h"
#include "common/QZMainWindowHook.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZMultiSelSegmentView.h"
#include "uikit/views/QZTipsButton.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace panel_test {

namespace {

// Clicks and keys are sent to a panel whose data the tests supply themselves, and the outcome is
// read in four places: the panel's model, its child widgets, the stored preferences and the
// owner's callbacks. The recorder here keeps the callbacks in order, so a test can check both what
// was told and that nothing more was. A tab click changes the model's chart type, swaps the chart
// widget and stores the type, and the strip of panes exists alongside a K-line. Preferences that
// matter are set before the panel is made.
struct RecordingOwner : KlineTimeChartSwitchViewDelegate
{
    std::vector<qint64> switches;
    std::vector<bool> left;
    std::vector<bool> right;
    int doubleClicks = 0;
    void klineTimeChartSwitchViewSwitchType(KlineTimeChartSwitchView *, qint64 type) override
    {
        switches.push_back(type);
    }
    void klineTimeChartSwitchViewLeftExpand(bool expand) override { left.push_back(expand); }
    void klineTimeChartSwitchViewRightExpand(bool expand) override { right.push_back(expand); }
    void klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView *) override { ++doubleClicks; }
};

} // namespace

TEST_F(PanelViewFixture, TabClicksBuildOnlyTheChartOfTheTab)
{
    auto panel = make();
    RecordingOwner owner;
    panel->setDelegate(&owner);
    ASSERT_TRUE(panel->timeChartView());
    EXPECT_FALSE(panel->btnDrawView()->isVisibleTo(panel.get()));

    // Tab positions and chart types agree for the first tabs, so position 2 gives type 2, and that
    // same number is what gets stored.
    clickTab(*panel, 2);
    EXPECT_EQ(panel->model().chartViewType(), 2);
    EXPECT_FALSE(panel->timeChartView());
    ASSERT_TRUE(panel->currentKlineView());
    ASSERT_TRUE(panel->techIdxMenu());
    EXPECT_TRUE(panel->btnDrawView()->isVisibleTo(panel.get()));
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZStockMainChartType")), QVariant(2));

    // The strip lies under the K-line, 25 high; the chart fills the rest.
    const QRectF strip = panel->subviewFrame(panel->techIdxMenu());
    // Frames count upwards from the bottom edge, so y 0 is the strip and the chart starts on top
    // of it at 25. For a panel 600 high the chart is 525 high and ends at 550, leaving 50 above
    // it.
    EXPECT_EQ(strip, QRectF(0, 0, panel->width(), 25));
    EXPECT_EQ(panel->subviewFrame(panel->currentKlineView()), QRectF(0, 25, panel->width(), panel->height() - 75));

    clickTab(*panel, 1);
    EXPECT_FALSE(panel->currentKlineView());
    EXPECT_FALSE(panel->techIdxMenu());
    EXPECT_TRUE(panel->fiveDayTimeChartView());
    // The recorder was attached after the panel was made, and the list holds the two clicks alone:
    // the chart the panel starts with is not among them.
    EXPECT_EQ(owner.switches, (std::vector<qint64>{2, 1}));

    // The sixth tab opens the last minute type, 1 minute at first.
    clickTab(*panel, 5);
    EXPECT_EQ(panel->model().chartViewType(), 5);
    EXPECT_TRUE(panel->currentKlineView());
    // The owner is declared after the panel and so is destroyed before it. Detaching it keeps the
    // panel from holding a pointer to a dead object while it is torn down.
    panel->setDelegate(nullptr);
}

TEST_F(PanelViewFixture, MinuteMenuRetitlesTheSixthTabAndOpensItsType)
{
    auto panel = make();
    clickTab(*panel, 2);
    QTest::mouseClick(panel->btnFoldDown(), Qt::LeftButton);
    ASSERT_TRUE(panel->minutesKMenu());
    const QList<QAction *> items = panel->minutesKMenu()->actions();
    ASSERT_EQ(items.size(), 6);
    // After day K no minute item is marked.
    for (QAction *item : items)
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
    // The menu is closed first and the action triggered directly, so the test does not depend on
    // where the item lies on screen.
    panel->minutesKMenu()->hide();
    items.at(2)->trigger();
    // Minute types start at 5, so menu item 2 is type 5 + 2 = 7. All of them share the sixth tab,
    // whose index therefore stays 5 while the type changes.
    EXPECT_EQ(panel->model().chartViewType(), 7);
    EXPECT_EQ(panel->tabMenu()->buttonWithIndex(5)->title(), QStringLiteral("15分    "));
    EXPECT_EQ(panel->tabMenu()->currentIndex(), 5);

    // Back on the time-share tab the menu still marks 15 minutes.
    clickTab(*panel, 0);
    // Filling the menu again sets the marks from the model. The actions are then read from the
    // menu once more, not from the earlier list, whose pointers need not outlive a refill.
    panel->fillMinutesMenu();
    EXPECT_TRUE(panel->minutesKMenu()->actions().at(2)->isChecked());
    EXPECT_EQ(panel->model().chartViewType(), 0);
}

TEST_F(PanelViewFixture, ExpandButtonsFlipTheirImageAndTipAndTellTheOwner)
{
    auto panel = make();
    RecordingOwner owner;
    panel->setDelegate(&owner);
    QTest::mouseClick(panel->btnLeftExpanded(), Qt::LeftButton);
    // The panel starts with both sides expanded, so the first click reports false. The flag is the
    // new state, while the tip names what the next click would do: after collapsing it offers to
    // expand.
    EXPECT_EQ(owner.left, std::vector<bool>{false});
    EXPECT_TRUE(panel->btnLeftExpanded()->imageName().contains(QStringLiteral("QZStock_leftExpand")));
    EXPECT_EQ(panel->btnLeftExpanded()->text(), QStringLiteral("展开左侧"));
    QTest::mouseClick(panel->btnLeftExpanded(), Qt::LeftButton);
    EXPECT_EQ(owner.left, (std::vector<bool>{false, true}));
    EXPECT_TRUE(panel->btnLeftExpanded()->imageName().contains(QStringLiteral("QZStock_leftShrink")));
    EXPECT_EQ(panel->btnLeftExpanded()->text(), QStringLiteral("收起左侧"));

    QTest::mouseClick(panel->btnRightExpanded(), Qt::LeftButton);
    EXPECT_EQ(owner.right, std::vector<bool>{false});
    EXPECT_EQ(panel->btnRightExpanded()->text(), QStringLiteral("展开右侧"));
    // The two sides are independent: the click on the right has added nothing to the left's two
    // entries.
    EXPECT_TRUE(owner.left.size() == 2);
    panel->setDelegate(nullptr);
}

TEST_F(PanelViewFixture, ALongerCodeMovesTheTabsRight)
{
    auto panel = make();
    const QRectF shortCode = panel->tabMenu()->geometry();
    panel->setStockItem(QZStockItem::itemWithCode(QStringLiteral("600519.SH"), QString(), QStringLiteral("30000")));
    panel->reloadData();
    const QRectF longCode = panel->tabMenu()->geometry();
    EXPECT_GT(longCode.x(), shortCode.x());
    // The tabs move but keep their size, so the longer code label pushes them along and does not
    // squeeze them.
    EXPECT_EQ(longCode.size(), QSizeF(315, 20));
    EXPECT_EQ(panel->lblCode()->text(), QStringLiteral("600519.SH"));
}

TEST_F(PanelViewFixture, UpZoomsOnlyAKline)
{
    auto panel = make();
    // On the time-share tab there is no K-line to zoom, and the key must leave the chart type
    // alone.
    QTest::keyClick(panel.get(), Qt::Key_Up);
    EXPECT_EQ(panel->model().chartViewType(), 0);
    clickTab(*panel, 2);
    answerDayK(*panel, 300);
    // The starting level is read, not assumed, and the keys are checked as one step up from it and
    // one step back.
    const qint64 level = panel->currentKlineView()->model().kLineLvl();
    QTest::keyClick(panel.get(), Qt::Key_Up);
    EXPECT_EQ(panel->currentKlineView()->model().kLineLvl(), level + 1);
    QTest::keyClick(panel.get(), Qt::Key_Down);
    EXPECT_EQ(panel->currentKlineView()->model().kLineLvl(), level);
}

TEST_F(PanelViewFixture, PageDownOpensTheNextStockAndNothingAtTheEnd)
{
    auto panel = make();
    std::vector<QString> opened;
    bool atEnd = false;
    // The first handler answers Page Up and the second Page Down. Returning true means the item
    // has been filled in and should be opened; false means there is nowhere to go, and the panel
    // must then open nothing.
    QZMainWindowHook::setMarketListNavigationHandlers(
        [](QZStockItem *) { return false; },
        [&](QZStockItem *item) {
            if (atEnd)
                return false;
            *item = QZStockItem::itemWithCode(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000"));
            return true;
        });
    QZMainWindowHook::setSwithToModuleHandler([&](qint64 module, const QZStockItem *stock) {
        EXPECT_EQ(module, QZMainWindowHook::kStockTab);
        opened.push_back(stock ? stock->securityCode() : QString());
    });
    QTest::keyClick(panel.get(), Qt::Key_PageDown);
    atEnd = true;
    QTest::keyClick(panel.get(), Qt::Key_PageDown);
    QTest::keyClick(panel.get(), Qt::Key_PageUp);
    // Three keys give one entry: the first Page Down opens a stock, the second meets the end of
    // the list, and Page Up is refused by its handler.
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("00005.HK")});
    // The handlers are held statically and capture this test's locals by reference, so they must
    // be gone before the test returns.
    QZMainWindowHook::clearHandlers();
}

TEST_F(PanelViewFixture, SearchResultTogglesThePaneOfItsKind)
{
    QZPreferenceManager::setPreferenceValue(QVariantList{14, 1}, QStringLiteral("QZKLineTechIdxTypes"));
    auto panel = make();
    clickTab(*panel, 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->model().volCharts(), (QList<qint64>{14, 1}));
    ASSERT_TRUE(panel->techIdxMenu()->selectedIndexes().count(qz::KlineTimeChartSwitchModel::menuIndexOfVolType(14)));
    // Kind 14 is already among the panes, so the search result removes it: {14, 1} becomes {1},
    // both in the model and in the stored preference. The value is posted as a qint64, the type
    // the pane kinds have in the model.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotifySearchResult"), QVariant::fromValue<qint64>(14));
    EXPECT_EQ(panel->model().volCharts(), QList<qint64>{1});
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZKLineTechIdxTypes")), QVariantList{1});
}

// An index's K-line draws its volume alone: coming from a stock's panes and
// after a click, the strip lights what is drawn, and the member's panes for
// stocks stay as they were.
TEST_F(PanelViewFixture, OnAnIndexTheStripKeepsLightingWhatIsDrawn)
{
    using Model = qz::KlineTimeChartSwitchModel;
    QZPreferenceManager::setPreferenceValue(QVariantList{2}, QStringLiteral("QZKLineTechIdxTypes"));
    auto panel = make();
    clickTab(*panel, 2);
    QCoreApplication::processEvents();
    // Strip positions are not pane kinds, so the kind goes through the model's mapping before it
    // is looked up in the selection.
    const auto lit = [&](qint64 kind) {
        return panel->techIdxMenu()->selectedIndexes().count(Model::menuIndexOfVolType(kind)) > 0;
    };
    ASSERT_TRUE(lit(2));
    // From the stock's KDJ to the index's volume.
    panel->setStockItem(QZStockItem::itemWithCode(
        QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
    QCoreApplication::processEvents();
    // volCharts is the member's choice and drawnVolCharts what the current security shows. On the
    // index the choice {2} stays while {0} is drawn, and the strip has to follow the second.
    ASSERT_EQ(panel->model().drawnVolCharts(), QList<qint64>{0});
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(2)) << "the stock's KDJ still lit on the index";
    // KDJ, chosen for stocks, clicked on the index.
    panel->techIdxMenu()->selectSegs({Model::menuIndexOfVolType(2)}, true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(lit(2)) << "lit though the index draws no KDJ";
    // VOL, drawn though not chosen, clicked off.
    panel->techIdxMenu()->deselectSegs({Model::menuIndexOfVolType(0)}, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lit(0)) << "unlit though the index still draws its volume";
    // Neither click on the index may reach the choice: selecting KDJ does not toggle it off, and
    // deselecting VOL changes nothing stored, so a stock opened later finds its KDJ.
    EXPECT_EQ(panel->model().volCharts(), QList<qint64>{2});
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZKLineTechIdxTypes")),
              QVariantList{2});
}

TEST_F(PanelViewFixture, DoubleClickTellsTheOwnerAndFlipsTheCrossHairWhenAllowed)
{
    auto panel = make();
    RecordingOwner owner;
    panel->setDelegate(&owner);
    QZPreferenceManager::setPreferenceValue(true, QStringLiteral("QZShowCrossCurveLine"));
    // The click lands on the chart, a child of the panel, and still has to reach the owner. The
    // cross-hair preference stays true because flipping it has not been allowed yet.
    QTest::mouseDClick(panel->timeChartView(), Qt::LeftButton);
    EXPECT_EQ(owner.doubleClicks, 1);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZShowCrossCurveLine")), QVariant(true));
    panel->setAllowCrossCurveLine(true);
    QTest::mouseDClick(panel->timeChartView(), Qt::LeftButton);
    EXPECT_EQ(owner.doubleClicks, 2);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZShowCrossCurveLine")), QVariant(false));
    // The flip must reach the chart on display as well as the stored preference, without the chart
    // being rebuilt.
    EXPECT_FALSE(panel->timeChartView()->showLines());
    panel->setDelegate(nullptr);
}

} // namespace panel_test
