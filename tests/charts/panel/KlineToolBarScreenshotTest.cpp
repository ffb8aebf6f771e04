// Pictures of the chart tool bar and the right-click menu on sandbox data in
// both skins: day K of 00700.HK with the MA legend and the log axis label,
// the K-line right-click menu with its axis submenu open, and the intraday
// strip with two superimposed stocks' chips.

#include "tests/charts/panel/PanelSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "charts/panel/KlineToolBarVC.h"
#include "common/QZPreferenceManager.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace panel_test {

namespace {

// Drives a real panel window through one fixed sequence per skin and saves a picture at each stop.
// The preferences and the skin are set before the panel is built; then come the day K view, the
// overlay menu, the right-click menu with its submenu, and the intraday strip with two chips and
// with one. Each menu is hidden before the next step, and the panel is destroyed at the end so
// that the next skin starts with a new one.
class ToolBarScreenshot : public qz::test::ScreenshotFixture<PanelSandboxFixture>
{
protected:
    // Menus are top-level windows of their own, which QWidget::grab() on the panel would not
    // include, so the area is taken from the screen.
    QPixmap grabArea(const QRect &area)
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }

    // The ASSERT macros return from the function they stand in, which is why this one returns
    // void.
    void shoot(qint64 skinID, const QString &skinName)
    {
        applySkin(skinID);
        // Parks the pointer outside the panel, which covers 20 to 1220 across and 20 to 660 down,
        // so that no hover effect gets into the pictures.
        QCursor::setPos(1910, 1070);
        QZPreferenceManager::setPreferenceValue(QVariantList{1}, QStringLiteral("QZKLineTechIdxTypes"));
        QZPreferenceManager::setPreferenceValue(16, QStringLiteral("QZKLineMainTechIdxType"));
        // 1 puts the log axis label on the tool bar; the last line of this method sets the
        // preference back to 0.
        QZPreferenceManager::setPreferenceValue(1, QStringLiteral("QZKLineCoordsType"));
        QZPreferenceManager::setPreferenceValue(0, QStringLiteral("QZKLineCoordsScaleType"));
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->setSupportMenu(true);
        panel->resize(1200, 640);
        panel->move(20, 20);
        panel->show();
        // A window that is not exposed yet has nothing on the screen to grab.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        ASSERT_TRUE(openDayK());
        QTest::qWait(100);
        EXPECT_TRUE(panel->grab().save(screenshotPath(QStringLiteral("chart-toolbar-dayk-%1.png").arg(skinName))));

        // The overlay menu under its button.
        KlineToolBarVC *bar = panel->klineToolBar();
        QTest::mouseClick(bar->btnTechNam(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(bar->techTypeMenu());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar->techTypeMenu()));
        QTest::qWait(150);
        // The union with the menu's frame keeps the whole menu in the picture even where it
        // reaches below the 200 points taken here.
        const QRect barArea(panel->mapToGlobal(QPoint(0, 0)), QSize(600, 200));
        EXPECT_TRUE(grabArea(barArea.united(bar->techTypeMenu()->frameGeometry()))
                        .save(screenshotPath(QStringLiteral("chart-toolbar-overlay-menu-%1.png").arg(skinName))));
        // An open popup would take the mouse and keyboard input meant for the next steps.
        bar->techTypeMenu()->hide();

        // The right-click menu where the pointer is, then its axis submenu.
        const QPoint at = panel->mapToGlobal(QPoint(520, 260));
        QCursor::setPos(at);
        // The event is sent straight to the panel, so it has to carry both the local and the
        // global position itself.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(520, 260), at);
        QCoreApplication::sendEvent(panel.get(), &event);
        ASSERT_TRUE(waitFor([&] { return panel->rightMenu() && panel->rightMenu()->isVisible(); }));
        QMenu *menu = panel->rightMenu();
        QAction *coords = nullptr;
        // The submenu's entry is found by its title, so the order of the menu may change but this
        // text may not.
        for (QAction *item : menu->actions())
            if (item->text() == QStringLiteral("坐标转换"))
                coords = item;
        ASSERT_TRUE(coords && coords->menu());
        // With the pointer away from the menu, hovering cannot move the selection; the submenu is
        // opened by key from the active entry instead.
        QCursor::setPos(1910, 1070);
        menu->setActiveAction(coords);
        QTest::keyClick(menu, Qt::Key_Right);
        ASSERT_TRUE(waitFor([&] { return coords->menu()->isVisible(); }));
        QTest::qWait(150);
        const QRect area = panel->frameGeometry().united(coords->menu()->frameGeometry());
        EXPECT_TRUE(grabArea(area).save(screenshotPath(QStringLiteral("chart-rightmenu-axis-%1.png").arg(skinName))));
        // The submenu goes before its parent, the reverse of how they were opened.
        coords->menu()->hide();
        menu->hide();

        // The intraday strip with two chips, as the superimposition hands them.
        QTest::mouseClick(panel->tabMenu()->buttonWithIndex(0), Qt::LeftButton);
        // The view or its data may still be missing right after the tab click, so both are checked
        // for null until the first record arrives.
        ASSERT_TRUE(waitFor([&] {
            const KLineChartEntity *e = panel->timeChartView() ? panel->timeChartView()->timeChartEntity() : nullptr;
            return e && e->recordCount() > 0;
        }));
        panel->klineToolBar()->setArrFsSuperimposeItems(
            {QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("20000")),
             QZStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"),
                                       QStringLiteral("10000"))});
        QTest::qWait(100);
        EXPECT_TRUE(panel->grab(QRect(0, 0, 700, 120))
                        .save(screenshotPath(QStringLiteral("chart-toolbar-intraday-chips-%1.png").arg(skinName))));
        // One chip brings the reverse button; the full-range label moves it on.
        panel->klineToolBar()->setArrFsSuperimposeItems({QZStockItem::itemWithCode(
            QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("20000"))});
        panel->klineToolBar()->setIsFullCoordinate(true);
        QTest::qWait(100);
        EXPECT_TRUE(panel->grab(QRect(0, 0, 700, 120))
                        .save(screenshotPath(QStringLiteral("chart-toolbar-intraday-one-chip-%1.png").arg(skinName))));
        // The panel is told that it disappears while it still exists, and only then destroyed.
        panel->kineTimechartViewWillDisappear();
        panel.reset();
        QZPreferenceManager::setPreferenceValue(0, QStringLiteral("QZKLineCoordsType"));
    }
};

TEST_F(ToolBarScreenshot, DayKToolBarTheAxisSubmenuAndIntradayChipsInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace

} // namespace panel_test
