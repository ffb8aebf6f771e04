// The orders and positions widgets: the modify window made once with one
// stack entry, the row menus' enabling, the clipboard menu, columns kept.

#include "trade/orders/QZOrderListView.h"
#include "platform/QZNamedClipboard.h"
#include "session/member/UserModel.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/orders/QZOrderListVC.h"
#include "trade/orders/QZTradeListGridView.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/ticket/QZTradeModVC.h"
#include "uikit/QZStackArea.h"
#include "uikit/QZStaleVeil.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/TipsWindow.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OrderViewPrompts : public QZTradeListPrompts
{
public:
    bool confirm(const QString &, const QString &, bool *) override { return false; }
    void fail(const QString &, const QString &) override {}
    bool isSuppressed(const QString &) override { return false; }
    void setSuppressed(const QString &) override {}
};

// Only the id, the cancellable flag and the type number vary; the rest is fixed, so a difference
// between two rows' menus can come only from those three.
OrderVo viewOrder(const char *id, int cancellable, const char *typeNum)
{
    OrderVo order;
    order.set_entrustid(id);
    order.set_stockcode("00700.HK");
    order.set_stockname("腾讯控股");
    order.set_status("2");
    order.set_canbecanceled(cancellable);
    order.set_entrusttypenum(typeNum);
    order.set_entrustprice("280.000");
    order.set_entrustamount("100");
    order.set_entrustbs("1");
    return order;
}

// Joins each entry's text with "+" for enabled or "-" for disabled, as in "改单-", so one list
// comparison covers wording, order and state. The menu is dereferenced at once: rows that give no
// menu have to be compared with nullptr instead.
QStringList enabledItems(QMenu *menu)
{
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->text() + (action->isEnabled() ? "+" : "-");
    return items;
}

// The row's icon cell (column "handle") in the grid's content view; empty
// without that column.
QRectF handleCell(QZOrderListView &view, qint64 row)
{
    // The grid's own origin, seen from the viewport, lies above it by whatever the header takes
    // up. Adding that offset turns the frame from grid to viewport coordinates: with a header 24
    // high, a cell at y 54 in the grid is at y 30 here. Mouse events sent to the viewport need the
    // latter.
    QZTableGrid *grid = view.orderTableGrid();
    // Looked up by identifier, so the tests hold wherever the icon column stands.
    for (qint64 c = 0; c < qint64(grid->gridColumns()->size()); ++c)
        if (grid->gridColumns()->at(c)->identifier() == "handle")
            return grid->frameOfCellAtColumn(c, row).translated(
                grid->viewport()->mapFrom(grid, QPointF(0, 0)));
    return {};
}

} // namespace

TEST(QZOrderListViewTest, RowMenusEnableByTheOrder)
{
    // Declared before the view because the view is given its address; locals are destroyed in
    // reverse order, so the pointer stays valid for the view's whole life.
    OrderViewPrompts prompts;
    QZOrderListView view(0, 12, false, {}, nullptr, &prompts);
    view.logic()->ordersAnswered("K", {viewOrder("a", 1, "2"), viewOrder("b", 1, "6"), viewOrder("c", 0, "2")});
    struct Case
    {
        int row;
        QStringList items;
    };
    // Row 0 can be cancelled and is of type 2, so both actions are on. Row 1 can be cancelled too,
    // but its type 6 turns off modifying alone. Row 2 cannot be cancelled, which turns off both.
    // Buying, selling and the quote do not depend on the order's state.
    const QList<Case> cases = {
        {0, {"改单+", "撤单+", "买入+", "卖出+", "查看报价+"}},
        {1, {"改单-", "撤单+", "买入+", "卖出+", "查看报价+"}},
        {2, {"改单-", "撤单-", "买入+", "卖出+", "查看报价+"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(enabledItems(view.rowMenu(false, c.row)), c.items);
    }
    // Three orders fill rows 0 to 2, so row 3 is the first one past the end; it gives no menu at
    // all, not an empty one.
    EXPECT_EQ(view.rowMenu(false, 3), nullptr);
    // With true as its first argument rowMenu reads the deals instead of the orders. A deal's menu
    // leaves out modify and cancel altogether rather than showing them disabled.
    view.logic()->dealsAnswered("K", {viewOrder("d", 0, "")});
    EXPECT_EQ(enabledItems(view.rowMenu(true, 0)), (QStringList{"买入+", "卖出+", "查看报价+"}));
}

TEST(QZOrderListViewTest, ModifyWindowIsMadeOnceWithOneStackEntry)
{
    OrderViewPrompts prompts;
    QZOrderListView view(0, 12, false, {}, nullptr, &prompts);
    // A second modifiable order, with its own id, is what shows later that the window was refilled
    // and not just raised again.
    OrderVo second = viewOrder("b", 1, "2");
    second.set_entrustprice("281.000");
    view.logic()->ordersAnswered("K", {viewOrder("a", 1, "2"), second, viewOrder("c", 1, "6")});
    QZStackArea *stack = QZStackArea::shareStackManager();
    // The stack is shared by the whole process and may already hold entries, so the size is taken
    // first and later sizes are compared with it or with the size after opening.
    const qsizetype before = stack->stackArray().size();

    view.changeSingleAction(0);
    ASSERT_NE(view.modOrderWindow(), nullptr);
    // Kept as a raw pointer to compare identity: the second modify must come back with this very
    // window.
    qz::FloatingWindow *window = view.modOrderWindow()->window();
    EXPECT_EQ(view.modOrderWindow()->titleName(), "改单(港股)");
    EXPECT_TRUE(window->isVisible());
    // Its prices are veiled with the others' while the connections are down.
    EXPECT_NE(window->findChild<qz::StaleVeil *>(), nullptr);
    // Centred on the screen, give or take a point of rounding.
    if (QScreen *screen = view.screen()) {
        EXPECT_LE((window->geometry().center() - screen->availableGeometry().center()).manhattanLength(), 2);
    }
    EXPECT_EQ(view.tradeModVc()->logic().modOrderModel().entrustid(), "a");
    const qsizetype opened = stack->stackArray().size();
    // The bound is capped at two: an empty stack must hold at least 1 entry after opening, one
    // with 1 entry at least 2, and one that already held 5 is still only asked for 2. The exact
    // growth is therefore not fixed here; the next check, that the window is on top, is the strict
    // one.
    EXPECT_GE(opened, qMin<qsizetype>(before + 1, 2));
    EXPECT_EQ(stack->getTop()->object, window);

    // Another row while the window is open: same window and same stack size, and only the order
    // behind it changes, from "a" to "b". A second window or a second entry would fail here.
    view.changeSingleAction(1);
    EXPECT_EQ(view.modOrderWindow()->window(), window);
    EXPECT_EQ(stack->stackArray().size(), opened);
    EXPECT_EQ(view.tradeModVc()->logic().modOrderModel().entrustid(), "b");
    // Type 6 is not modified.
    view.changeSingleAction(2);
    EXPECT_EQ(view.tradeModVc()->logic().modOrderModel().entrustid(), "b");

    view.closeAmendOrderWindow();
    EXPECT_FALSE(window->isVisible());
    // getTop() may give null once the last entry is gone, hence the test before reading its
    // object. Other windows may remain on the stack, as long as this one is not on top.
    EXPECT_NE(stack->getTop() ? stack->getTop()->object.data() : nullptr, window);
}

TEST(QZOrderListViewTest, UsWindowTitle)
{
    OrderViewPrompts prompts;
    // The view's first argument picks the market in the title: 2 gives "美股" here, where 0 gave
    // "港股" in the test above. The order's type 3 is modifiable just as type 2 is, otherwise no
    // window would be made.
    QZOrderListView view(2, 12, false, {}, nullptr, &prompts);
    view.logic()->ordersAnswered("P", {viewOrder("a", 1, "3")});
    view.changeSingleAction(0);
    ASSERT_NE(view.modOrderWindow(), nullptr);
    EXPECT_EQ(view.modOrderWindow()->titleName(), "改单(美股)");
    view.closeAmendOrderWindow();
}

TEST(QZOrderListViewTest, PasteOnlyAfterThePanelWasCopied)
{
    UserModel::currentUser()->setHasLoginStockAccount(false);
    QZAccountsListView view(QRect(0, 0, 600, 300), 0, false, {});
    QZNamedClipboard *clipboard = QZNamedClipboard::pasteboardWithName("DealClipboard");
    struct Case
    {
        QString copied;
        bool paste;
    };
    // Nothing copied, another panel's name, and the positions panel's own class name: only the
    // last enables paste, so the menu compares the name and does not merely look for content.
    for (const Case &c : QList<Case>{{"", false}, {"QZOrderListVC", false}, {"QZAccountsListView", true}}) {
        SCOPED_TRACE(c.copied.toStdString());
        // The named clipboard keeps its content between rounds, so each case starts from an empty
        // one. For the first case nothing is written afterwards, which tests a cleared clipboard
        // and not one holding an empty text.
        clipboard->clearContents();
        if (!c.copied.isEmpty())
            clipboard->setString(c.copied);
        // The menu is asked for again in each round, after the clipboard has changed; entry 1 is
        // paste.
        EXPECT_EQ(view.clipboardMenu()->actions().at(1)->isEnabled(), c.paste);
    }
    // The last case leaves the panel's name behind, which would enable paste in a later test of
    // the same process.
    clipboard->clearContents();
}

TEST(QZOrderListViewTest, PanelsKeepTheirColumnsAndTabs)
{
    UserModel::currentUser()->setHasLoginStockAccount(false);
    QZAccountsListView positions(QRect(0, 0, 600, 300), 0, false, {});
    // The columns exist before any holding has arrived, while the row menu below needs a row and
    // is null until then.
    EXPECT_EQ(positions.columnConfiguration().size(), 9);
    EXPECT_EQ(positions.rowMenu(0), nullptr);
    HoldsVo hold;
    hold.set_stockcode("00700.HK");
    positions.logic()->holdingsAnswered("K", {hold});
    EXPECT_EQ(enabledItems(positions.rowMenu(0)),
              (QStringList{"买入+", "满仓买入+", "卖出+", "全部卖出+", "查看报价+"}));
    // The index counts from 0, so this is the fifth column; a change in the default order shows up
    // here even when the count stays at 9.
    EXPECT_EQ(positions.columnConfiguration().value(4).toMap().value("identif"), "yingKuiAmount");

    // The factory hands back a bare pointer and no parent is given, so the test owns the panel and
    // deletes it through the unique_ptr.
    std::unique_ptr<QZOrderListVC> panel(QZOrderListVC::createOrderInfoVCWithMarketType(0, false, {}));
    panel->resize(800, 400);
    EXPECT_EQ(panel->selectedTab(), 0);
    // The orders view keeps two grids, so its configuration is a list of lists: entry 0 holds 11
    // columns and entry 1 holds 7. The positions' configuration above is one flat list of records.
    EXPECT_EQ(panel->orderListView()->columnConfiguration().value(0).toList().size(), 11);
    EXPECT_EQ(panel->orderListView()->columnConfiguration().value(1).toList().size(), 7);
    panel->setSelectedTab(2);
    EXPECT_EQ(panel->selectedTab(), 2);
    // The panel itself is never shown, so isVisible() would be false for each child whatever the
    // tab. isVisibleTo() asks whether the list would show along with the panel, which is what the
    // tab decides.
    EXPECT_FALSE(panel->orderListView()->isVisibleTo(panel.get()));
}

TEST(QZOrderListViewTest, CellFontShrinksSoLargeFiguresShowWholeAtTheDefaultWidths)
{
    struct Case
    {
        const char *text;
        double width;
        bool fits;
        int largestPixels;
    };
    // The positions' 90-pt "盈亏", the history's "委托数量", the today
    // grid's 60-pt "状态" and what no size can hold.
    for (const Case &c : {Case{"1,234.568", 90, true, 12}, Case{"7,520,000.000", 90, true, 11},
                          Case{"1,000.00", 70, true, 12}, Case{"部分成交", 60, true, 11},
                          Case{"123,456,789,012.000", 90, false, 10}}) {
        SCOPED_TRACE(c.text);
        QZGridColumn column(QStringLiteral("c"));
        column.setCurrentWidth(c.width);
        // The room is the column's width less 16, so a width of 90 leaves 74 for the text and a
        // width of 60 leaves 44.
        const double room = qz::tradelist::textRoom(column);
        const QFont font = qz::tradelist::fittedFont(QString::fromUtf8(c.text), room);
        // An upper bound and not an exact size, since text widths differ with the fonts installed.
        // The lower bound of 10 is firm: shrinking stops there even if the text is still too wide.
        EXPECT_LE(font.pixelSize(), c.largestPixels);
        EXPECT_GE(font.pixelSize(), 10);
        // Compares the outcome with the expected one in both directions, so the last case must
        // really overflow its 74 at the smallest size.
        EXPECT_EQ(QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(c.text)) <= room, c.fits);
    }
    QZGridColumn column(QStringLiteral("c"));
    column.setCurrentWidth(60);
    // The second argument is taken off as well: 60 - 16 - 10 leaves 34.
    EXPECT_EQ(qz::tradelist::textRoom(column, 10), 60 - 16 - 10);
}

namespace {

// Notes the title of each question and still answers no, so a click on the cancel icon leaves a
// trace without cancelling anything.
class OrderViewConfirmLog : public OrderViewPrompts
{
public:
    QStringList asked;
    bool confirm(const QString &title, const QString &, bool *) override
    {
        asked << title;
        return false;
    }
};

// The orders list shown with two live orders of 00700, its prompts logged.
struct TwoLiveOrders
{
    TwoLiveOrders()
    {
        view.resize(900, 300);
        view.show();
        view.logic()->ordersAnswered("K", {viewOrder("a", 1, "2"), viewOrder("b", 1, "2")});
    }
    // Has to stay above the view: members are built in order of declaration and destroyed in
    // reverse, and the view's initializer takes this one's address.
    OrderViewConfirmLog prompts;
    QZOrderListView view{0, 12, false, {}, nullptr, &prompts};
};

} // namespace

TEST(QZOrderListViewTest, TheRowsIconsTakeTheClickOfTheirRow)
{
    TwoLiveOrders shown;
    QZOrderListView &view = shown.view;
    QWidget *content = view.orderTableGrid()->viewport();
    // Row 1 and not row 0, so that a click credited to the first row by mistake would show: its
    // order is "b".
    const QRectF cell = handleCell(view, 1);
    // Without the icon column the rectangle is empty and the clicks would land on arbitrary
    // points, so the test stops here.
    ASSERT_FALSE(cell.isEmpty());

    // The cancel icon at the cell's right end asks to cancel that row.
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(int(cell.right() - 13), int(cell.y() + 10)));
    // The whole log is compared, so one click must have asked exactly once.
    EXPECT_EQ(shown.prompts.asked, QStringList{"撤单确认"});
    // The modify icon at its left end opens the window for that row.
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(int(cell.x() + 13), int(cell.y() + 10)));
    ASSERT_NE(view.tradeModVc(), nullptr);
    EXPECT_EQ(view.tradeModVc()->logic().modOrderModel().entrustid(), "b");
    view.closeAmendOrderWindow();
}

// Hovering an icon shows its tip 10 points below the icon, clear of the
// row's icons: mapped from the grid's corner it lay a header's height too
// high, over the icons, and a click on them went to the tip.
TEST(QZOrderListViewTest, AnIconsTipOpensBelowTheIconAndLeavesItsRowClear)
{
    TwoLiveOrders shown;
    QZOrderListView &view = shown.view;
    QWidget *content = view.orderTableGrid()->viewport();
    const QRectF cell = handleCell(view, 1);
    ASSERT_FALSE(cell.isEmpty());
    const struct
    {
        QPoint at;
        const char *tip;
    } icons[] = {{QPoint(int(cell.x() + 12), int(cell.y() + 10)), "改单"},
                 {QPoint(int(cell.right() - 12), int(cell.y() + 10)), "撤单"}};
    for (const auto &icon : icons) {
        SCOPED_TRACE(icon.tip);
        // The pointer is moved from one icon to the next without leaving the grid, so the second
        // round also checks that the tip moves along.
        QTest::mouseMove(content, icon.at);
        ASSERT_TRUE(view.tip().isVisible());
        const QRect tip = view.tip().window()->frameGeometry();
        // Brought to screen coordinates because the tip is a window of its own whose frame is
        // given in them.
        const QRect rowOnScreen(content->mapToGlobal(cell.topLeft().toPoint()),
                                cell.size().toSize());
        // The icon starts 4 below the cell's top and is 12 high, and the tip leaves a gap of 10:
        // for a cell at y 30 the tip's top is at 30 + 4 + 12 + 10 = 56 in the viewport, then
        // mapped to the screen.
        EXPECT_EQ(tip.top(), content->mapToGlobal(QPoint(0, int(cell.y()) + 4 + 12)).y() + 10);
        EXPECT_FALSE(tip.intersects(rowOnScreen)) << "the tip lies over its row";
    }
}
