// The tool bar and the right-click menu inside the chart panel: the face
// follows the tab, the code and legend follow the chart, Ctrl+B and Ctrl+A
// go through the tool bar, its overlay, zoom and adjustment reach the panel,
// and a right click builds the menu of the family whose choices reach the
// charts, the tool bar, the preferences and the main window at once.

#include "tests/charts/panel/PanelViewFixture.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/panel/KlineToolBarVC.h"
#include "charts/timeshare/QZTimeChart.h"
#include "common/QZMainWindowHook.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/views/HoverButton.h"
#include "uikit/views/QZBaseView.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZMultiSelSegmentView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <vector>

namespace panel_test {

namespace {

// The tests open a menu with a real context-menu event, find an item by its title, trigger it, and
// read the effect back from the chart, the tool bar, the panel's model and the preferences. A menu
// is fetched again for each choice, so its titles and check marks show the state the choice before
// left. What reaches the main window goes through the static handlers of QZMainWindowHook, which
// outlast a test unless they are taken away.
class PanelMenuFixture : public PanelViewFixture
{
protected:
    void TearDown() override
    {
        // Handlers set by a test capture its locals by reference, and those are gone by now.
        // Clearing comes before the base teardown so that nothing done there can call into them.
        QZMainWindowHook::clearHandlers();
        PanelViewFixture::TearDown();
    }

    // A right click in the middle of the panel, then the deferred opening.
    static QMenu *rightClick(KlineTimeChartSwitchView &panel)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, panel.rect().center(),
                                panel.mapToGlobal(panel.rect().center()));
        // sendEvent returns once the panel has handled the event, so an event on the stack is
        // enough. The opening itself is only queued by then, so the event loop must run before
        // rightMenu() is read.
        QCoreApplication::sendEvent(&panel, &event);
        QCoreApplication::processEvents();
        return panel.rightMenu();
    }

    // Top level only: a submenu counts by its own title and a separator as "-". An expected list
    // without "-" therefore also proves that the menu has no separators.
    static QStringList titles(const QMenu *menu)
    {
        QStringList out;
        for (const QAction *item : menu->actions())
            out.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return out;
    }

    // Depth first, in menu order, null when nothing matches. "对数坐标" is not among the top titles of
    // the K-line menu, so it is reached through the recursion. If a title occurred twice, the
    // first in this order would win, even one inside an earlier submenu.
    static QAction *find(const QMenu *menu, const QString &title)
    {
        for (QAction *item : menu->actions()) {
            if (item->text() == title)
                return item;
            if (item->menu())
                if (QAction *inner = find(item->menu(), title))
                    return inner;
        }
        return nullptr;
    }

    // A missing or non-numeric value also reads as 0, so the tests that expect 0 check the panel's
    // model as well.
    static qint64 prefInt(const char *key)
    {
        return QZPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key)).toLongLong();
    }
};

TEST_F(PanelMenuFixture, ToolBarFaceFollowsTheTabAndShowsTheCodeAndTheLegendOfTheChart)
{
    auto panel = make();
    KlineToolBarVC *bar = panel->klineToolBar();
    ASSERT_TRUE(bar);
    // isVisibleTo() asks only about hiding below the panel, so it holds whether or not the window
    // is on screen. The strip shows while the bar is hidden, so it cannot be a child of the bar: a
    // hidden parent would hide it too.
    EXPECT_TRUE(bar->timeChartBar()->isVisibleTo(panel.get()));
    EXPECT_FALSE(bar->isVisibleTo(panel.get()));
    // The strip lies between the tabs and the chart, 20 high.
    EXPECT_EQ(QRect(bar->timeChartBar()->mapTo(panel.get(), QPoint(0, 0)), bar->timeChartBar()->size()),
              QRect(0, 30, panel->width(), 20));

    clickTab(*panel, 2);
    EXPECT_TRUE(bar->isVisibleTo(panel.get()));
    EXPECT_FALSE(bar->timeChartBar()->isVisibleTo(panel.get()));
    EXPECT_EQ(QRect(bar->mapTo(panel.get(), QPoint(0, 0)), bar->size()), QRect(0, 30, panel->width(), 20));
    // The overlay type must agree as soon as the K-line face shows, before any bars have come.
    EXPECT_EQ(bar->currentTechIdxType(), panel->model().mainTechIdxType());
    answerDayK(*panel, 120);
    EXPECT_EQ(bar->lblCode()->text(), QStringLiteral("00700.HK"));
    // The chart hands the last bar to the legend.
    EXPECT_TRUE(bar->currentRecord().has_value());
    EXPECT_TRUE(bar->lblMA(0)->text().startsWith(QStringLiteral("MA"))) << bar->lblMA(0)->text().toStdString();

    // A new security empties the legend.
    panel->setStockItem(QZStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"),
                                                  QStringLiteral("10000")));
    // No answer follows this reload, so the legend must be emptied by the switch itself and not by
    // the new security's bars.
    panel->reloadData();
    EXPECT_FALSE(bar->currentRecord().has_value());
    EXPECT_TRUE(bar->lblMA(0)->text().isEmpty());
}

TEST_F(PanelMenuFixture, CtrlBAndCtrlAAdjustThroughTheToolBarOnKLinesOnly)
{
    auto panel = make();
    KlineToolBarVC *bar = panel->klineToolBar();
    // On the intraday tab the key must leave the adjustment at its starting value, 1.
    panel->hotKeysForCtrB();
    EXPECT_EQ(bar->revRightsType(), 1);

    clickTab(*panel, 2);
    // The codes are 0 for 不复权, 1 for 前复权 and 2 for 后复权. Ctrl+B takes 1 to 0, Ctrl+A takes 0 to 2,
    // and a second Ctrl+A takes 2 back to 0, not to the 1 it all began with.
    ASSERT_EQ(panel->model().klineFqType(), 1);
    panel->hotKeysForCtrB();
    EXPECT_EQ(bar->lblFq()->text(), QStringLiteral("不复权"));
    EXPECT_EQ(prefInt("SelectRevertRightsType"), 0);
    EXPECT_EQ(panel->model().klineFqType(), 0);
    panel->hotKeysForCtrA();
    EXPECT_EQ(bar->lblFq()->text(), QStringLiteral("后复权"));
    EXPECT_EQ(panel->model().klineFqType(), 2);
    panel->hotKeysForCtrA();
    EXPECT_EQ(panel->model().klineFqType(), 0);

    // The menu's choice reaches the panel the same way.
    QTest::mouseClick(bar->btnFq(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(bar->menu());
    for (QAction *item : bar->menu()->actions())
        if (item->text() == QStringLiteral("前复权"))
            item->trigger();
    // trigger() runs the action without closing the popup, so the test hides it by hand.
    bar->menu()->hide();
    EXPECT_EQ(panel->model().klineFqType(), 1);
}

TEST_F(PanelMenuFixture, ToolBarOverlayAndZoomReachThePanelAndTheStripTellsTheToolBar)
{
    auto panel = make();
    clickTab(*panel, 3);
    answerDayK(*panel, 200);
    KlineToolBarVC *bar = panel->klineToolBar();
    QTest::mouseClick(bar->btnTechNam(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(bar->techTypeMenu());
    for (QAction *item : bar->techTypeMenu()->actions())
        if (item->text() == QStringLiteral("EMA"))
            item->trigger();
    bar->techTypeMenu()->hide();
    EXPECT_EQ(panel->model().mainTechIdxType(), 15);
    EXPECT_EQ(prefInt("QZKLineMainTechIdxType"), 15);

    // The strip's overlay segment ("MA" is its first) tells the tool bar.
    panel->techIdxMenu()->selectSegs({0}, true);
    QCoreApplication::processEvents();
    // EMA was 15 and MA is 16. The choice made in the strip must change the model and the tool
    // bar's title together, or the two controls would show different overlays.
    EXPECT_EQ(panel->model().mainTechIdxType(), 16);
    EXPECT_EQ(bar->btnTechNam()->title(), QStringLiteral("MA"));

    QZKlineChart *chart = panel->currentKlineView();
    const qint64 level = chart->model().kLineLvl();
    QTest::mouseClick(bar->btnAdd(), Qt::LeftButton);
    // The level stops at 10: from 5 the button gives 6, from 10 it stays at 10. The minus button
    // below returns to the starting level only because this step really moved, which needs a start
    // under 10.
    EXPECT_EQ(chart->model().kLineLvl(), std::min<qint64>(level + 1, 10));
    QTest::mouseClick(bar->btnMinus(), Qt::LeftButton);
    EXPECT_EQ(chart->model().kLineLvl(), level);
}

TEST_F(PanelMenuFixture, KLineMenuAxisAndStyleChoicesApplyAtOnceAndCarryTheirCodes)
{
    auto panel = make();
    // Without this the right click builds no menu at all, and rightClick() would return null.
    panel->setSupportMenu(true);
    clickTab(*panel, 2);
    answerDayK(*panel, 60);
    QMenu *menu = rightClick(*panel);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(titles(menu), (QStringList{"添加自选", "交易", "区间放大", "区间统计", "所属板块", "股票预警",
                                         "坐标转换", "K线类型"}));
    QAction *log = find(menu, QStringLiteral("对数坐标"));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->data().toLongLong(), 0x636F726C);
    // The check mark is read before the trigger, while the normal axis is still the current one.
    EXPECT_TRUE(find(menu, QStringLiteral("普通坐标"))->isChecked());
    log->trigger();
    menu->hide();

    QZKlineChart *chart = panel->currentKlineView();
    KlineToolBarVC *bar = panel->klineToolBar();
    EXPECT_EQ(chart->model().coordsType(), 1);
    EXPECT_EQ(bar->lblKCoordinateType()->text(), QStringLiteral("对数坐标"));
    EXPECT_EQ(prefInt("QZKLineCoordsType"), 1);

    menu = rightClick(*panel);
    EXPECT_TRUE(find(menu, QStringLiteral("对数坐标"))->isChecked());
    find(menu, QStringLiteral("百分比坐标"))->trigger();
    menu->hide();
    // The percent choice sets the scale tags and leaves the axis type alone, so both can hold at
    // once: the next panel below still opens with coordsType 1, the logarithmic axis.
    EXPECT_EQ(chart->model().scaleTagsType(), 2);
    EXPECT_EQ(prefInt("QZKLineCoordsScaleType"), 2);
    // Percent tags leave the tool bar's label as it was.
    EXPECT_EQ(bar->lblKCoordinateType()->text(), QStringLiteral("对数坐标"));

    menu = rightClick(*panel);
    QAction *ohlc = find(menu, QStringLiteral("美国线"));
    EXPECT_EQ(ohlc->data().toLongLong(), 0x6B547972);
    ohlc->trigger();
    menu->hide();
    EXPECT_EQ(chart->model().kDrawType(), 2);
    EXPECT_EQ(prefInt("QZKLineDrawType"), 2);

    menu = rightClick(*panel);
    find(menu, QStringLiteral("区间统计"))->trigger();
    menu->hide();
    EXPECT_EQ(panel->klineState(), 2);

    // The next panel opens with what was chosen.
    auto next = make();
    // This panel is given no bars, so the axis and the drawing type must be in place as soon as
    // its chart opens.
    clickTab(*next, 2);
    EXPECT_EQ(next->currentKlineView()->model().coordsType(), 1);
    EXPECT_EQ(next->currentKlineView()->model().kDrawType(), 2);
    EXPECT_EQ(next->klineToolBar()->lblKCoordinateType()->text(), QStringLiteral("对数坐标"));
}

TEST_F(PanelMenuFixture, TimeShareMenuFullRangeAxisReachesTheChartAndTheToolBar)
{
    auto panel = make();
    panel->setSupportMenu(true);
    QMenu *menu = rightClick(*panel);
    ASSERT_TRUE(menu);
    // The intraday family has no interval items and no K-line style; it offers the overlay of
    // another security instead.
    EXPECT_EQ(titles(menu), (QStringList{"添加自选", "交易", "所属板块", "股票预警", "坐标转换", "品种叠加"}));
    QAction *full = find(menu, QStringLiteral("满占坐标"));
    EXPECT_EQ(full->data().toLongLong(), 0x636F6F73);
    full->trigger();
    menu->hide();
    EXPECT_TRUE(panel->timeChartView()->isFullCoordinate());
    KlineToolBarVC *bar = panel->klineToolBar();
    EXPECT_EQ(bar->lblFsCoordinateType()->text(), QStringLiteral("满占坐标"));
    EXPECT_TRUE(bar->lblFsCoordinateType()->isVisibleTo(panel.get()));
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QStringLiteral("QZTimeChartFullCoordinate")), QVariant(true));

    // The five-day chart opens on the full-range axis too.
    clickTab(*panel, 1);
    EXPECT_TRUE(panel->fiveDayTimeChartView()->isFullCoordinate());
}

TEST_F(PanelMenuFixture, WatchlistTradeSectorAndAlertItemsReachTheMainWindow)
{
    // All handlers write into one list, so the comparison at the end checks the order of the calls
    // and that there were no others, not just their arguments.
    std::vector<std::pair<QString, qint64>> calls;
    QZMainWindowHook::setSwithToModuleHandler([&](qint64 module, const QZStockItem *stock) {
        calls.emplace_back(QStringLiteral("module:") + (stock ? stock->securityCode() : QString()), module);
    });
    QZMainWindowHook::setPopOptionalGroupWindowHandler([&](const QZStockItem &stock, qint64 type) {
        calls.emplace_back(QStringLiteral("group:") + stock.securityCode(), type);
    });
    QZMainWindowHook::setStockWarningHandler(
        [&](const QZStockItem &stock) { calls.emplace_back(QStringLiteral("warning:") + stock.securityCode(), 0); });
    QZMainWindowHook::setHoldControlRHandler([&] {
        // This handler is given no stock, so the panel must have set the selection through the
        // hook before it calls. The pointer is borrowed and is read at once, while the stock is
        // alive.
        const QZStockItem *selected = QZMainWindowHook::currentSelectedStockItem();
        calls.emplace_back(QStringLiteral("sections:") + (selected ? selected->securityCode() : QString()), 0);
    });
    const QZStockItem *selected = nullptr;
    QZMainWindowHook::setCurrentSelectedStockItemHandlers([&] { return selected; },
                                                          [&](const QZStockItem *s) { selected = s; });
    bool watched = false;
    auto panel = make();
    qz::KlineRightMenuServices services;
    // Both services read the flag by reference, so changing it later changes the next menu without
    // setting the services again.
    services.codeIsExist = [&](const QString &) { return watched; };
    services.isExist = [&](const QString &) { return watched; };
    panel->setRightMenuServices(services);
    panel->setSupportMenu(true);

    // A failed ASSERT leaves only this lambda, not the test, so the later choices still run and
    // the final list shows what was missed.
    const auto choose = [&](const QString &title) {
        QMenu *menu = rightClick(*panel);
        ASSERT_TRUE(menu);
        QAction *item = find(menu, title);
        ASSERT_TRUE(item) << title.toStdString();
        item->trigger();
        menu->hide();
    };
    choose(QStringLiteral("交易"));
    choose(QStringLiteral("添加自选"));
    choose(QStringLiteral("所属板块"));
    choose(QStringLiteral("股票预警"));
    // Now the security counts as watched: the next menu offers 删除自选 and 添加分组. The group window
    // tells the choices apart by number: 0 to add, 1 to delete, 3 for a new group.
    watched = true;
    choose(QStringLiteral("删除自选"));
    choose(QStringLiteral("添加分组"));
    EXPECT_EQ(calls, (std::vector<std::pair<QString, qint64>>{{"module:00700.HK", 5},
                                                              {"group:00700.HK", 0},
                                                              {"sections:00700.HK", 0},
                                                              {"warning:00700.HK", 0},
                                                              {"group:00700.HK", 1},
                                                              {"group:00700.HK", 3}}));
}

TEST_F(PanelMenuFixture, WindowVariantAddsStraightToTheWatchlistAndArmsTheInterval)
{
    auto panel = make();
    std::vector<QString> added;
    qz::KlineRightMenuServices services;
    services.isExist = [](const QString &) { return false; };
    services.addStock = [&](const QZStockItem &stock) { added.push_back(stock.securityCode()); };
    panel->setRightMenuServices(services);
    clickTab(*panel, 2);
    // This variant opens its own window of rows instead of a QMenu, and needs no setSupportMenu().
    panel->showCustomRightMenu();
    ASSERT_TRUE(panel->rightMenuWc());
    const auto rows = panel->rightMenuWc()->menuItems();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]->title, QStringLiteral("加入自选"));
    // The click is handed straight to the panel's handler, without a mouse event. The stock must
    // then arrive through the addStock service.
    panel->popMenuDidClickItem(panel->rightMenuWc(), rows[0], false);
    EXPECT_EQ(added, (std::vector<QString>{"00700.HK"}));
    panel->popMenuDidClickItem(panel->rightMenuWc(), rows[3], false);
    EXPECT_EQ(panel->klineState(), 2);
    panel->rightMenuWc()->closeWindow();
}

TEST_F(PanelMenuFixture, APanelWithoutVolumesHasNoToolBarAndStillAdjustsOnCtrlB)
{
    qz::KlineTimeChartSwitchServices s;
    s.hqInited = [] { return true; };
    s.canReadLv2 = [] { return true; };
    s.reqForSystemTime = [] {};
    KlineTimeChartSwitchView panel(QString(), true, false, 0, false, nullptr, s);
    panel.resize(800, 500);
    panel.show();
    panel.setStockItem(hkStock());
    panel.reloadData();
    clickTab(panel, 2);
    answerDayK(panel, 30);
    EXPECT_EQ(panel.klineToolBar(), nullptr);
    ASSERT_TRUE(panel.currentKlineView());
    // There is no tool bar to go through here, so the panel itself must set both the model and the
    // preference to 0.
    panel.hotKeysForCtrB();
    EXPECT_EQ(panel.model().klineFqType(), 0);
    EXPECT_EQ(prefInt("SelectRevertRightsType"), 0);
}

TEST_F(PanelMenuFixture, WithoutMenuSupportARightClickOnlyFocusesThePanel)
{
    auto panel = make();
    EXPECT_EQ(rightClick(*panel), nullptr);
    // focusWidget() names the widget last given the focus inside the panel, even when its window
    // is not active, so the check does not depend on the window system.
    EXPECT_EQ(panel->focusWidget(), panel.get());
}

} // namespace

} // namespace panel_test
