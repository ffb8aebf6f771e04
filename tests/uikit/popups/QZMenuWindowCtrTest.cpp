/*
 * Tests cascading menus: where windows open and how high they are, when a submenu opens and
 * closes, and what the delegate hears. Most tests share a parent of four rows whose row 1 leads to
 * a child menu, with one log taking the reports of both in order. Earlier tests call the menu's
 * pointer methods directly, later ones send Qt events through the windows. A submenu opens only
 * after the pointer has rested on its row, so tests move first and then advance the virtual clock
 * by kSubmenuRestMs. The placement arithmetic is tested by itself, without windows.
 */
#include "platform/QZVirtualTime.h"
#include "uikit/popups/QZMenuDefaultCell.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuPlacement.h"
#include "uikit/popups/QZMenuTableView.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/popups/QZMenuWindowDelegate.h"
#include "uikit/views/QZBorderlessWindow.h"
#include "uikit/views/RoundWindowFrameView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Items = QList<std::shared_ptr<QZMenuItem>>;

// Records the menu's reports with the menu's name.
class MenuLog : public QObject, public QZMenuWindowDelegate
{
public:
    QStringList calls;
    bool closeAfterChoice = true;
    // Starts at -2 because -1 already means "no row" in the table, so a menu that never asked can
    // be told from one that asked about no row.
    int chosenRow = -2;

    void popMenuWillClose(QZMenuWindowCtr *menu) override { calls.append(menu->objectName() + QStringLiteral(" close")); }
    // The answer decides whether a choice closes the menu. Both menus of the fixture ask the same
    // log, so chosenRow holds the last row asked about, whichever menu it was in.
    bool popMenuShouldCloseAfterSelectingRow(QZMenuWindowCtr *, int row) override
    {
        chosenRow = row;
        return closeAfterChoice;
    }
    void popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item, bool atIcon) override
    {
        // One arg() call with three values fills all places in a single pass, so a title
        // containing something like %3 isn't replaced in turn.
        calls.append(QStringLiteral("%1 click %2 %3").arg(menu->objectName(), item->title, atIcon ? "icon" : "row"));
    }
};

// A lone "-" becomes a separator, which takes up a row index of its own: in MA, 指标, -, BOLL the
// last title is row 3, not 2.
Items titled(const QStringList &titles)
{
    Items items;
    for (const QString &title : titles)
        items.append(title == QStringLiteral("-") ? QZMenuItem::seperatorItem() : QZMenuItem::initWithTitle(title));
    return items;
}

// A row's middle as the frame view reports it: window point, y up.
QPointF windowPointOfRow(QZMenuWindowCtr &menu, int row, double x = 20)
{
    const QRectF rect = menu.tableView()->rectOfRow(row);
    const QPointF inWindow = menu.tableView()->mapTo(menu.window(), QPointF(x, rect.center().y()));
    // Turns Qt's downward y into an upward one: in the parent, 102 high, a point 43 below the top
    // becomes 59. It reads the height at the time of the call, so a point taken before the window
    // is resized no longer fits its row.
    return QPointF(inWindow.x(), menu.window()->height() - inWindow.y());
}

class QZMenuWindowCtrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.setObjectName(QStringLiteral("parent"));
        child = std::make_shared<QZMenuWindowCtr>();
        child->setObjectName(QStringLiteral("child"));
        parent.setMenuDelegate(&log);
        child->setMenuDelegate(&log);
        // Only the widths last. Setting the items gives the window its height, 102 for the parent
        // in place of 10.
        parent.setFrame(QRectF(0, 0, 120, 10));
        child->setFrame(QRectF(0, 0, 100, 10));
        child->setMenuItems(titled({QStringLiteral("分时"), QStringLiteral("日K")}));
        Items items = titled({QStringLiteral("MA"), QStringLiteral("指标"), QStringLiteral("-"), QStringLiteral("BOLL")});
        // The item shares ownership of the child with the fixture, so a test that replaces the
        // parent's items doesn't destroy it.
        items[1]->submenu = child;
        parent.setMenuItems(items);
    }

    // Runs after a test stopped by an ASSERT as well, so tests needn't close the fixture's menus
    // themselves. A menu a test makes on its own is not covered.
    void TearDown() override
    {
        child->closeWindow();
        parent.closeWindow();
    }

    // The move starts the rest and the advance completes it; without the advance the child stays
    // closed. The default point leaves room on the right: the parent opens at x 98 and the child
    // at 216.
    void openSubmenu(const QPointF &at = QPointF(100, 100))
    {
        parent.popUpContextMenuAtPoint(at);
        parent.mouseMovedIntoLocation(windowPointOfRow(parent, 1));
        time.advance(QZMenuWindowCtr::kSubmenuRestMs);
    }

    // Destruction runs from the bottom up, so the clock and the log outlive both menus that use
    // them.
    QZVirtualTimeScope time;
    MenuLog log;
    QZMenuWindowCtr parent;
    std::shared_ptr<QZMenuWindowCtr> child;
};

TEST(QZMenuPlacementTest, HeightsOfRowsSeparatorsAndTheETFTopLevel)
{
    using P = qz::QZMenuPlacement;
    // An empty menu is just 2 high: the 8 at the bottom is added only when there are rows.
    EXPECT_DOUBLE_EQ(P::menuHeight(0, {}, false, false), 2);
    EXPECT_DOUBLE_EQ(P::menuHeight(0, {28, 8, 28}, false, false), 2 + 64 + 8);
    // The first argument is extra height above the rows, added as it is: 68 here.
    EXPECT_DOUBLE_EQ(P::menuHeight(30, {28}, false, false), 30 + 2 + 28 + 8);
    // The top-level ETF menu has a fixed height whatever its rows add up to; the same rows in a
    // submenu, marked by the last flag, give the usual sum of 58.
    EXPECT_DOUBLE_EQ(P::menuHeight(0, {24, 24}, true, false), 208);
    EXPECT_DOUBLE_EQ(P::menuHeight(0, {24, 24}, true, true), 2 + 48 + 8);
}

TEST(QZMenuPlacementTest, BelowThePointAndLeftOfTheParentOnOverflow)
{
    using P = qz::QZMenuPlacement;
    // A menu starts 2 to the left of the point it is asked for. The last argument is the parent's
    // width, -1 where there is no parent.
    const auto menu = P::frameAt(QPointF(100, 50), 120, 80, 800, false, -1);
    EXPECT_EQ(menu.rect, QRectF(98, 50, 120, 80));
    EXPECT_FALSE(menu.overflow);
    const auto submenu = P::frameAt(QPointF(220, 60), 100, 40, 800, true, 120);
    // A submenu is also raised by 5, so 220, 60 becomes 218, 55. Its right edge at 318 is well
    // within 800.
    EXPECT_EQ(submenu.rect, QRectF(218, 55, 100, 40));
    const auto left = P::frameAt(QPointF(750, 60), 100, 40, 800, true, 120);
    EXPECT_TRUE(left.overflow);
    // On the right it would reach 748 + 100 = 848, past 800. It moves back by the parent's width
    // and its own plus 2, to x 528.
    EXPECT_EQ(left.rect, QRectF(750 - 120 - 100 - 2, 55, 100, 40));
    // A top-level menu keeps its place and only reports the overflow.
    const auto top = P::frameAt(QPointF(750, 60), 100, 40, 800, false, 120);
    EXPECT_TRUE(top.overflow);
    EXPECT_EQ(top.rect.x(), 748);
}

TEST_F(QZMenuWindowCtrTest, HeightFollowsRowsSeparatorsAndTheETFVariant)
{
    // That is 2, three rows of 28, a separator of 8 and 8 at the bottom: 102.
    EXPECT_EQ(parent.window()->height(), 2 + 3 * 28 + 8 + 8);
    EXPECT_EQ(parent.tableView()->rectOfRow(3).top(), 28 * 2 + 8);
    parent.setIsUSETF(true);
    // The same items are set again after the flag, and the rows then measure 24 instead of 28.
    parent.setMenuItems(parent.menuItems());
    EXPECT_EQ(parent.tableView()->rectOfRow(1).height(), 24);
    parent.popUpContextMenuAtPoint(QPointF(50, 50));
    EXPECT_EQ(parent.window()->height(), 208);
    // The flag is set on each menu separately. As a submenu the child still gets its height from
    // its rows, 58, not the fixed 208.
    child->setIsUSETF(true);
    child->setMenuItems(child->menuItems());
    parent.mouseMovedIntoLocation(windowPointOfRow(parent, 1));
    time.advance(QZMenuWindowCtr::kSubmenuRestMs);
    ASSERT_TRUE(child->isOpen());
    EXPECT_EQ(child->window()->height(), 2 + 2 * 24 + 8);
}

TEST_F(QZMenuWindowCtrTest, OpensBelowThePointAndTheSubmenuBesideItsRow)
{
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    EXPECT_EQ(parent.window()->geometry().topLeft(), QPoint(98, 100));
    EXPECT_TRUE(parent.isOpen());
    // 15 has all four bits set. A submenu on the right loses the lowest bit, 14, and one on the
    // left loses the third instead, 11.
    EXPECT_EQ(parent.frameView()->cornerMask(), 15);
    parent.mouseMovedIntoLocation(windowPointOfRow(parent, 1));
    time.advance(QZMenuWindowCtr::kSubmenuRestMs);
    ASSERT_TRUE(child->isOpen());
    EXPECT_EQ(child->parentMenu(), &parent);
    const QPoint rowTop = parent.tableView()->mapToGlobal(parent.tableView()->rectOfRow(1).topLeft().toPoint());
    // The submenu overlaps its parent by 2, at x 216, and stands 5 above the top of the row that
    // opened it.
    EXPECT_EQ(child->window()->geometry().topLeft(), QPoint(98 + 120 - 2, rowTop.y() - 5));
    EXPECT_EQ(child->frameView()->cornerMask(), 14);
}

TEST_F(QZMenuWindowCtrTest, ASubmenuPastTheScreenEdgeOpensLeftWithTheLeftMask)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The parent fits, ending 32 short of the screen's edge, but a child 100 wide beside it would
    // not.
    const double x = screen.x() + screen.width() - 150;
    openSubmenu(QPointF(x, 100));
    ASSERT_TRUE(child->isOpen());
    const int parentLeft = parent.window()->x();
    // Adds up to parentLeft - 102, so the child's right edge ends 2 short of the parent's left
    // edge.
    EXPECT_EQ(child->window()->x(), parentLeft + 120 - 120 - 100 - 2);
    EXPECT_EQ(child->frameView()->cornerMask(), 11);
}

TEST_F(QZMenuWindowCtrTest, TheSubmenuOpensOnlyAfterTheRestAndMovesRestartIt)
{
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    parent.mouseMovedIntoLocation(windowPointOfRow(parent, 1));
    time.advance(100);
    // Still the same row, only 10 further right, yet it starts the rest anew. Otherwise the child
    // would be open at the check 200 ms after the first move; it opens by 150 ms after this one.
    parent.mouseMovedIntoLocation(windowPointOfRow(parent, 1, 30));
    time.advance(100);
    EXPECT_FALSE(child->isOpen());
    time.advance(50);
    EXPECT_TRUE(child->isOpen());
    EXPECT_EQ(parent.openSubmenuItem(), parent.menuItems()[1]);
    // A rest on a row without a submenu opens nothing.
    child->closeWindow();
    log.calls.clear();
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    parent.mouseMovedIntoLocation(windowPointOfRow(parent, 0));
    // Far longer than the rest, so a submenu that was merely late would show up too.
    time.advance(1000);
    EXPECT_FALSE(child->isOpen());
}

TEST_F(QZMenuWindowCtrTest, MovingBackToAnotherParentRowClosesTheSubmenuAlone)
{
    openSubmenu();
    ASSERT_TRUE(child->isOpen());
    log.calls.clear();
    // The same parent row: nothing.
    const auto toChild = [this](int parentRow) {
        // The child expects window coordinates with y up even for a point outside itself. The
        // parent lies to its left, so x comes out negative.
        const QPointF screen = parent.tableView()->mapToGlobal(
            QPointF(20, parent.tableView()->rectOfRow(parentRow).center().y()));
        const QRect frame = child->window()->geometry();
        return QPointF(screen.x() - frame.x(), frame.y() + frame.height() - screen.y());
    };
    // Row 1 is the row that opened the child, so the pointer may go back to it without closing
    // anything.
    child->mouseMovedOutOfViewToLoc(toChild(1));
    EXPECT_TRUE(child->isOpen());
    child->mouseMovedOutOfViewToLoc(toChild(0));
    EXPECT_FALSE(child->isOpen());
    EXPECT_TRUE(parent.isOpen());
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("child close")});
    // The parent takes over the hover at once, with no rest to wait for.
    EXPECT_EQ(parent.mouseOverRow(), 0);
    EXPECT_EQ(parent.openSubmenuItem(), nullptr);
}

TEST_F(QZMenuWindowCtrTest, AChoiceInTheSubmenuClosesTheWholeCascade)
{
    openSubmenu();
    ASSERT_TRUE(child->isOpen());
    log.calls.clear();
    child->mouseDownAtLocation(windowPointOfRow(*child, 1));
    // The click is reported before any window closes, and the cascade then closes from the inside
    // out. A delegate acting on the click still finds both menus open.
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("child click 日K row"), QStringLiteral("child close"),
                                      QStringLiteral("parent close")}));
    EXPECT_EQ(log.chosenRow, 1);
    EXPECT_FALSE(child->isOpen());
    EXPECT_FALSE(parent.isOpen());
}

TEST_F(QZMenuWindowCtrTest, PressesOnTheDetailIconBelowTheRowsAndOnDisabledRows)
{
    Items items = titled({QStringLiteral("A"), QStringLiteral("B")});
    items[0]->showDetailIcon = true;
    items[1]->enabled = false;
    parent.setMenuItems(items);
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    auto *cell = qobject_cast<QZMenuDefaultCell *>(parent.tableView()->viewAtColumn(0, 0, false));
    ASSERT_NE(cell, nullptr);
    parent.mouseMovedIntoLocation(windowPointOfRow(parent, 0));
    const QPointF icon = cell->subImgView()->geometry().center();
    // Only x comes from the icon, mapped from the cell to the table; y stays the row's middle.
    parent.mouseDownAtLocation(windowPointOfRow(parent, 0, cell->mapTo(parent.tableView(), icon).x()));
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("parent click A icon")});
    // The log would answer yes to closing, so what keeps the menu open here is the press being on
    // the icon.
    EXPECT_TRUE(parent.isOpen());
    EXPECT_EQ(parent.mouseOverRow(), 0);

    log.calls.clear();
    // Two below the last row falls in the 8 left free at the bottom: inside the window but on no
    // row, so the press is ignored.
    const double below = parent.tableView()->mapTo(parent.window(), QPointF(0, parent.tableView()->yPositionPastLastRow() + 2)).y();
    parent.mouseDownAtLocation(QPointF(20, parent.window()->height() - below));
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(parent.isOpen());

    // A disabled row never lights up, yet a press on it is a choice.
    parent.mouseMovedIntoLocation(windowPointOfRow(parent, 1));
    auto *disabled = qobject_cast<QZMenuDefaultCell *>(parent.tableView()->viewAtColumn(0, 1, false));
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(disabled->highLight());
    EXPECT_EQ(disabled->titleColor(), QZMenuDefaultCell::lightGrey());
    parent.mouseDownAtLocation(windowPointOfRow(parent, 1));
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("parent click B row"), QStringLiteral("parent close")}));
    EXPECT_FALSE(parent.isOpen());
}

TEST_F(QZMenuWindowCtrTest, TheOwnerCanKeepTheMenuOpenAfterAChoice)
{
    // The row is still reported as chosen; only the closing depends on this answer.
    log.closeAfterChoice = false;
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    parent.mouseDownAtLocation(windowPointOfRow(parent, 3));
    EXPECT_EQ(log.chosenRow, 3);
    EXPECT_TRUE(parent.isOpen());
}

TEST_F(QZMenuWindowCtrTest, ReloadDataReopensAtTheLastOrigin)
{
    parent.popUpContextMenuAtPoint(QPointF(140, 90));
    parent.closeWindow();
    // No point is passed, so the menu goes back to the one it last opened at, and x is again 140 -
    // 2. Its height follows the new single row.
    parent.reloadData(titled({QStringLiteral("X")}));
    EXPECT_TRUE(parent.isOpen());
    EXPECT_EQ(parent.window()->geometry().topLeft(), QPoint(138, 90));
    EXPECT_EQ(parent.window()->height(), 2 + 28 + 8);
    EXPECT_EQ(parent.tableView()->numberOfRows(), 1);
}

TEST_F(QZMenuWindowCtrTest, EscapeOnReleaseClosesAndAGoneDelegateIsForgotten)
{
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    // The release alone is enough; no press comes before it.
    QTest::keyRelease(parent.frameView(), Qt::Key_Escape);
    EXPECT_FALSE(parent.isOpen());
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("parent close")});

    auto gone = std::make_unique<MenuLog>();
    parent.setMenuDelegate(gone.get());
    // The delegate is destroyed while still set, and the menu's reference turns null without
    // anyone clearing it.
    gone.reset();
    EXPECT_EQ(parent.menuDelegate(), nullptr);
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    parent.mouseDownAtLocation(windowPointOfRow(parent, 0));
    // With no delegate to ask, a choice closes the menu.
    EXPECT_FALSE(parent.isOpen());
}

TEST_F(QZMenuWindowCtrTest, RowsAreMadeByKindAndTheHoverRowIsLit)
{
    Items items{QZMenuItem::initWithTitle(QStringLiteral("A")), QZMenuItem::seperatorItem(),
                QZMenuItem::drawEditLineItem(2, 3), QZMenuItem::initWithCode(QStringLiteral("00700"), QStringLiteral("腾讯"), QStringLiteral("HK"))};
    // Set before the items are handed over, so that the row is made as a search cell.
    items[3]->itemType = 1;
    parent.setHoverColor(QColor(Qt::red));
    parent.setMenuItems(items);
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    QZTableView *table = parent.tableView();
    EXPECT_EQ(QZTableView::identifier(table->viewAtColumn(0, 0, false)), QStringLiteral("QZMenuDefaultCell"));
    EXPECT_EQ(QZTableView::identifier(table->viewAtColumn(0, 1, false)), QStringLiteral("QZMenuSeparatorCell"));
    EXPECT_EQ(QZTableView::identifier(table->viewAtColumn(0, 2, false)), QStringLiteral("QZMenuEditLineCell"));
    EXPECT_EQ(QZTableView::identifier(table->viewAtColumn(0, 3, false)), QStringLiteral("QZMenuSearchCell"));
    EXPECT_EQ(table->rectOfRow(1).height(), 8);
    parent.mouseMovedIntoLocation(windowPointOfRow(parent, 0));
    auto *first = qobject_cast<QZMenuDefaultCell *>(table->viewAtColumn(0, 0, false));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->highLight());
    EXPECT_EQ(first->highLightBgColor(), QColor(Qt::red));
    // Even rows take oddColor, odd rows eventColor.
    parent.setOddColor(QColor(1, 2, 3));
    parent.setEventColor(QColor(4, 5, 6));
    // -1 takes the highlight off row 0, which would otherwise show the hover colour instead of the
    // row's own.
    parent.highlightMenuItemAtIndex(-1);
    EXPECT_EQ(qobject_cast<QZMenuDefaultCell *>(table->viewAtColumn(0, 0, false))->bgColor(), QColor(1, 2, 3));
    // Row 3 is a search cell, so this cast works only as long as that cell derives from
    // QZMenuDefaultCell.
    EXPECT_EQ(qobject_cast<QZMenuDefaultCell *>(table->viewAtColumn(0, 3, false))->bgColor(), QColor(4, 5, 6));
}

TEST_F(QZMenuWindowCtrTest, RealPointerMovesOpenTheSubmenuAndAPressOutsideClosesTheCascade)
{
    QWidget elsewhere;
    elsewhere.setGeometry(400, 300, 100, 100);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.window()));
    QZTableView *table = parent.tableView();
    const QPoint row1 = table->mapTo(parent.window(), table->rectOfRow(1).center().toPoint());
    // Through the window, as the platform delivers it.
    QTest::mouseMove(parent.window()->windowHandle(), row1);
    EXPECT_EQ(parent.mouseOverRow(), 1);
    time.advance(QZMenuWindowCtr::kSubmenuRestMs);
    ASSERT_TRUE(child->isOpen());
    log.calls.clear();
    // Presses a different window of the same application, outside both menus. The parent's closing
    // is polled for, since it need not be done when the click returns.
    QTest::mouseClick(elsewhere.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTRY_VERIFY(!parent.isOpen());
    EXPECT_FALSE(child->isOpen());
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("child close"), QStringLiteral("parent close")}));
}

TEST_F(QZMenuWindowCtrTest, RowsOfTheirOwnHeightsAreFoundByPoint)
{
    QZTableView *table = parent.tableView();
    // MA 0-28, 指标 28-56, separator 56-64, BOLL 64-92.
    const struct
    {
        // A row owns its top edge but not its bottom one: 27.9 is still row 0 while 28 is row 1,
        // and 92, the end of the last row, is no row at all.
        double y;
        int row;
    } cases[] = {{0, 0}, {27.9, 0}, {28, 1}, {56, 2}, {63.5, 2}, {64, 3}, {91, 3}, {92, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(table->rowAtPoint(QPointF(10, c.y)), c.row) << c.y;
    // The range is a first row and a count: 50 to 60 touches rows 1 and 2, so {1, 2}. The next one
    // spans exactly the separator, 56 to 64, and row 3, which merely touches its end, isn't
    // counted.
    EXPECT_EQ(table->rowsInRect(QRectF(0, 50, 10, 10)), (QZTableView::RowRange{1, 2}));
    EXPECT_EQ(table->rowsInRect(QRectF(0, 56, 10, 8)), (QZTableView::RowRange{2, 1}));
    EXPECT_EQ(table->yPositionPastLastRow(), 92);
    EXPECT_EQ(table->height(), 92);
}

TEST_F(QZMenuWindowCtrTest, TheGrabbedPointerBesideTheSubmenuClosesItOverAnotherParentRow)
{
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.window()));
    QZTableView *table = parent.tableView();
    QTest::mouseMove(parent.window()->windowHandle(),
                     table->mapTo(parent.window(), table->rectOfRow(1).center().toPoint()));
    time.advance(QZMenuWindowCtr::kSubmenuRestMs);
    ASSERT_TRUE(child->isOpen());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(child->window()));
    log.calls.clear();
    // The submenu on top holds the pointer: a move over the parent's first
    // row reaches it beside itself.
    const QPoint overRow0 = table->mapToGlobal(table->rectOfRow(0).center().toPoint());
    // The mapped point lies left of the child's own area, and it is the child that must pass the
    // move on to its parent.
    QTest::mouseMove(child->window()->windowHandle(), child->window()->mapFromGlobal(overRow0));
    EXPECT_FALSE(child->isOpen());
    EXPECT_TRUE(parent.isOpen());
    EXPECT_EQ(parent.mouseOverRow(), 0);
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("child close")});
}

TEST_F(QZMenuWindowCtrTest, ARealPressOnASubmenuRowChoosesIt)
{
    openSubmenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(child->window()));
    log.calls.clear();
    QZTableView *table = child->tableView();
    QTest::mouseClick(child->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      table->mapTo(child->window(), table->rectOfRow(0).center().toPoint()));
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("child click 分时 row"), QStringLiteral("child close"),
                                      QStringLiteral("parent close")}));
    EXPECT_FALSE(parent.isOpen());
}

TEST_F(QZMenuWindowCtrTest, EscapeClosesOnTheKeysReleaseOnly)
{
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.window()));
    // The key goes down first to show that a press alone leaves the menu open; closing waits for
    // the release.
    QTest::keyPress(parent.window()->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(parent.isOpen());
    QTest::keyRelease(parent.window()->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(parent.isOpen());
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("parent close")});
}

// Adds the two hover reports that MenuLog doesn't record, marked "rest" and "over" so one list
// shows which came first.
class ETFLog : public MenuLog
{
public:
    void popMenuMoveInItem(QZMenuWindowCtr *, const std::shared_ptr<QZMenuItem> &item) override
    {
        calls.append(QStringLiteral("rest ") + item->title);
    }
    void popETFMenuPopDownETFItem(QZMenuWindowCtr *, const std::shared_ptr<QZMenuItem> &item) override
    {
        calls.append(QStringLiteral("over ") + item->title);
    }
};

TEST_F(QZMenuWindowCtrTest, TheETFMenuReportsMovesAndTheRestOnItsRegionRow)
{
    ETFLog etf;
    // Declared after its log, so the menu goes first when the test ends.
    QZMenuWindowCtr menu;
    menu.setObjectName(QStringLiteral("etf"));
    menu.setMenuDelegate(&etf);
    menu.setIsUSETF(true);
    menu.setMenuItems(titled({QStringLiteral("热门ETF"), QStringLiteral("区域ETF"), QStringLiteral("算法")}));
    menu.popUpContextMenuAtPoint(QPointF(100, 100));
    menu.mouseMovedIntoLocation(windowPointOfRow(menu, 1));
    time.advance(QZMenuWindowCtr::kSubmenuRestMs);
    EXPECT_EQ(etf.calls, (QStringList{QStringLiteral("over 区域ETF"), QStringLiteral("rest 区域ETF")}));
    // Row 2 of the ETF menu keeps its highlight after the rest, submenu or not.
    menu.mouseMovedIntoLocation(windowPointOfRow(menu, 2));
    time.advance(QZMenuWindowCtr::kSubmenuRestMs);
    // Here openSubmenuItem gives an item that has no submenu, so in an ETF menu a non-null result
    // doesn't mean that a submenu window is open.
    EXPECT_EQ(menu.openSubmenuItem(), menu.menuItems()[2]);
    EXPECT_EQ(menu.window()->height(), 208);
    // TearDown closes only the fixture's two menus, not this one.
    menu.closeWindow();
}

TEST_F(QZMenuWindowCtrTest, TheAreaCodeMenuHasAGreyBorder)
{
    parent.setIsLoginAreaCode(true);
    parent.setBgColor(QColor(Qt::white));
    parent.popUpContextMenuAtPoint(QPointF(100, 100));
    QImage image(parent.window()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window's own background, so the border pixels must be
    // painted by a child widget over the transparent image.
    parent.window()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Halfway down keeps clear of the rounded corners, and the white background set above can't
    // pass for the border.
    EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(0xB6, 0xB6, 0xB6));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2), QColor(0xB6, 0xB6, 0xB6));
}

} // namespace
