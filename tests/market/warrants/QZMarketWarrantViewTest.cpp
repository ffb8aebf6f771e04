/*
 * Drives the warrant list's view the way a member does, with clicks, menus, keys and hiding, and
 * checks the effect in the view, in the queries the sandbox recorded and in what is painted. SetUp
 * loads a full list for one security; a test then acts on the view, waits until its logic has its
 * answers, and compares. Two logics are alive at once: the fixture's own and the view's. Inherited
 * helpers such as settle() and column() look at the fixture's, so these tests go through
 * view->logic(), while queries() reads the broker and covers both.
 */
#include "tests/market/warrants/QZMarketWarrantTestFixture.h"
#include "tests/support/QZGridPaintWatch.h"

#include "market/warrants/QZMarketWarrant.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

using qz::test::SandboxQuoteSession;

class QZMarketWarrantViewTest : public QZMarketWarrantTestFixture
{
protected:
    void SetUp() override
    {
        QZMarketWarrantTestFixture::SetUp();
        view = std::make_unique<QZMarketWarrant>(true, services());
        view->resize(1200, 420);
        view->show();
        view->lifetime().appear();
        view->setModel(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
        ASSERT_TRUE(settleView());
        // The tests address rows up to 23 by number, so a shorter list has to stop them here.
        ASSERT_EQ(view->logic()->data.size(), 100);
    }
    void TearDown() override
    {
        // The view uses the connection and the callbacks of the base fixture, so it goes first.
        view.reset();
        QZMarketWarrantTestFixture::TearDown();
    }
    // Covers the list and its further pages, not refreshes or marks; a test that depends on those
    // waits for them itself.
    bool settleView()
    {
        QZMarketWarrantLogic *asking = view->logic();
        return SandboxQuoteSession::waitFor([asking] {
            QObject *owner = asking->lifetime().owner();
            return !qz::Request::isPending(owner, QStringLiteral("warrantList"))
                   && !qz::Request::isPending(owner, QStringLiteral("warrantPage"));
        });
    }
    // Compares the whole title and returns null when no item has it.
    QAction *action(QMenu *menu, const char *title)
    {
        for (QAction *a : menu->actions())
            if (a->text() == QString::fromUtf8(title))
                return a;
        return nullptr;
    }
    std::unique_ptr<QZMarketWarrant> view;
};

TEST_F(QZMarketWarrantViewTest, TogglesAndMaturityAskAgainAndRebuildColumns)
{
    // Drops the query made in SetUp, so what is recorded from here on stems from the clicks.
    sandbox.broker.clearRecords();
    // Bulls only: the CBBC set.
    view->toggle(0)->click();
    view->toggle(1)->click();
    view->toggle(3)->click();
    ASSERT_TRUE(settleView());
    EXPECT_EQ(view->grid()->numberOfColumns(), 27);
    EXPECT_EQ(view->logic()->currentWarrantCbbcStatus, "2");
    ASSERT_FALSE(queries().isEmpty());
    // Several clicks may have sent several queries; the last one has to carry the final state,
    // with bu alone of these three still on.
    EXPECT_EQ(queries().last().dc(), "0");
    EXPECT_EQ(queries().last().bu(), "1");
    EXPECT_EQ(queries().last().be(), "0");
    QSet<QString> types;
    for (const QZMraketSocketModel &row : view->logic()->data)
        types.insert(row.warrantType);
    // Comparing the whole set also fails on an empty list, which a check inside the loop would let
    // through.
    EXPECT_EQ(types, QSet<QString>{QStringLiteral("3")});
    QAction *band = action(view->maturityBox()->menu(), "3个月内");
    ASSERT_NE(band, nullptr);
    band->trigger();
    ASSERT_TRUE(settleView());
    EXPECT_EQ(queries().last().datetype(), "2");
    EXPECT_EQ(view->maturityBox()->text(), "3个月内");
    // The header menu of the set: 26 items.
    ASSERT_NE(view->headerMenu(), nullptr);
    EXPECT_EQ(view->headerMenu()->actions().size(), 26);
}

TEST_F(QZMarketWarrantViewTest, ARowMenuCommandKeepsTheClickedWarrant)
{
    QStringList traded;
    // Notes trades by module number and ignores other modules and calls without a stock. It refers
    // to a local list; the fixture's TearDown clears the handler.
    QZMainWindowHook::setSwithToModuleHandler([&traded](qint64 module, const QZStockItem *stock) {
        if (module == 5 && stock)
            traded << stock->securityCode();
    });
    // Copied now, because the rows are about to be replaced.
    const QString clicked = view->logic()->data.at(5).securityCode();
    QMenu *menu = view->setupRightClickMenuForRow(5);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(view->grid()->selectedRowIndexes().firstIndex(), 5);
    ASSERT_NE(action(menu, "添加自选"), nullptr);
    ASSERT_NE(action(menu, "股票预警"), nullptr);
    // An answer during the menu's event loop replaces the rows.
    view->setModel(QZStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
    ASSERT_TRUE(settleView());
    // Makes sure the case is real: the selected row must now hold another warrant, or a command
    // that looked its stock up only when triggered would pass as well.
    ASSERT_NE(view->logic()->data.at(view->logic()->selectRow).securityCode(), clicked);
    action(menu, "交易")->trigger();
    EXPECT_EQ(traded, QStringList{clicked});
    // Below the last row: no menu.
    EXPECT_EQ(view->setupRightClickMenuForRow(view->logic()->data.size()), nullptr);
}

TEST_F(QZMarketWarrantViewTest, DoubleClickReturnAndArrowKeys)
{
    QList<QZStockItem> opened;
    view->setHkMarketWarrantBlock([&opened](const QZStockItem &item) { opened << item; });
    QTest::qWait(10);
    view->grid()->setSelectedRowIndexes(qz::QZIndexSet(3));
    // No mouse event is passed, so the row to open comes from the selection made above.
    view->didMouseDoubleClick(view->grid(), nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].securityCode(), view->logic()->data.at(3).securityCode());
    QTest::keyClick(view->grid(), Qt::Key_Return);
    EXPECT_EQ(opened.size(), 2);

    // Down moves the selection; the report comes 0.1 s after the last press.
    reports = 0;
    // The fixture counts the reports of its own logic, so the view's logic needs a connection of
    // its own. It is made after the double click and Return, which keeps their effects out of the
    // count.
    QObject::connect(view->logic(), &QZMarketWarrantLogic::sendData, [this](const QVariantMap &) { ++reports; });
    view->grid()->setFocus();
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(view->grid(), Qt::Key_Down);
    // Starts at row 3, and 20 presses lead to 23.
    EXPECT_EQ(view->logic()->selectRow, 23);
    EXPECT_EQ(reports, 0);
    // Time is virtual and stood still during the presses. One step past the delay yields a single
    // report for all 20 of them.
    m_scheduler.advance(QZMarketWarrantLogic::kSettleMs + 1);
    EXPECT_EQ(reports, 1);
    // The selected row is scrolled into view.
    const qz::QZTableGridRowRange shown = view->grid()->rowsInRect(view->grid()->visibleRect());
    // The range is half open: location 10 with length 14 covers rows 10 to 23.
    EXPECT_GE(23, shown.location);
    EXPECT_LT(23, shown.location + shown.length);
    // Right scrolls the wide table by 100 points, Left back.
    const double x = view->grid()->contentOffset().x();
    QTest::keyClick(view->grid(), Qt::Key_Right);
    EXPECT_EQ(view->grid()->contentOffset().x(), x + 100);
    QTest::keyClick(view->grid(), Qt::Key_Left);
    EXPECT_EQ(view->grid()->contentOffset().x(), x);
}

TEST_F(QZMarketWarrantViewTest, HidingTheTabReleasesItsRequests)
{
    holdQueries(5000);
    view->toggle(0)->click();
    // Without a request known to be waiting, the count of 0 after hiding would hold even if
    // nothing were released.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return qz::Request::pendingCount(view->logic()->lifetime().owner()) > 0; }));
    view->hide();
    EXPECT_FALSE(view->lifetime().isShown());
    // Checked without a wait, so the release has to happen within hide() itself.
    EXPECT_EQ(qz::Request::pendingCount(view->logic()->lifetime().owner()), 0);
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    view->show();
    EXPECT_TRUE(view->lifetime().isShown());
}

// On screen a refresh draws again only the cells whose value changed, and
// what the window shows then equals the list drawn afresh, with the new
// values read back through the grid's data source.
TEST_F(QZMarketWarrantViewTest, ARefreshRedrawsOnlyTheChangedCellsAndShowsTheNewValues)
{
    // Widgets are painted on screen only once the window is exposed; the counts below would mean
    // nothing before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QZTableGrid *grid = view->grid();
    QWidget *content = grid->contentView();
    QApplication::processEvents();
    QZGridPaintWatch paints(content);
    const auto paint = [&paints] { return paints.painted(); };
    // Turns a cell's frame in the scrolled table into window pixels, rounding outwards. A frame
    // from x 240.5 to 300.5 with an offset of 100 becomes 140.5 to 200.5 and then 140 to 201.
    const auto cellRect = [grid](qint64 column, qint64 row) {
        return grid->contentView()->frameOfCellAtColumn(column, row).translated(-grid->contentOffset()).toAlignedRect();
    };
    const auto expectNothingStale = [this, &paints] { paints.expectNothingStale(view.get()); };
    QZMarketWarrantLogic *logic = view->logic();
    // Handing in the same security again refreshes the shown rows. The wait includes the marks,
    // since an answer arriving later could still change cells after the painting was read.
    const auto refresh = [this, logic] {
        view->setModel(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
        ASSERT_TRUE(SandboxQuoteSession::waitFor([logic] {
            QObject *owner = logic->lifetime().owner();
            return !qz::Request::isPending(owner, QStringLiteral("warrantRefresh"))
                   && !qz::Request::isPending(owner, QStringLiteral("warrantMarks"));
        }));
    };
    // The result is dropped on purpose: the first drawing must not count towards the refresh that
    // follows.
    paint();
    expectNothingStale();
    const qz::QZTableGridRowRange rows = grid->rowsInRect(grid->visibleRect());
    ASSERT_GT(rows.length, 5);

    // The same values: nothing drawn.
    refresh();
    // The market was not stepped in between, so a repaint here would come from equal values.
    EXPECT_TRUE(paint().isEmpty());

    // Prices are kept by position on screen, not by row number: with the first visible row at 3,
    // row 5 is found at index 2.
    std::vector<QString> before;
    for (qint64 row = rows.location; row < rows.location + rows.length; ++row)
        before.push_back(logic->data.at(row).lastPrice);
    for (int i = 0; i < 30; ++i)
        sandbox.broker.market().step();
    refresh();
    const QRegion painted = paint();
    EXPECT_FALSE(painted.isEmpty());
    qint64 lastPrice = -1, number = -1;
    // Columns are found by identifier because their set changes with the filters. A missing one
    // stays at -1 and stops the test before it is used as an index.
    for (qint64 c = 0; c < qint64(logic->columns.size()); ++c) {
        if (logic->columns.at(c).identifier == QLatin1String("lastPrice"))
            lastPrice = c;
        if (logic->columns.at(c).identifier == QLatin1String("num"))
            number = c;
    }
    ASSERT_GE(lastPrice, 0);
    ASSERT_GE(number, 0);
    int moved = 0;
    for (qint64 row = rows.location; row < rows.location + rows.length && row < logic->data.size(); ++row) {
        // The row numbers never change: never drawn again.
        EXPECT_FALSE(painted.intersects(cellRect(number, row))) << row;
        const QString price = logic->data.at(row).lastPrice;
        // An empty price is shown as two dashes, so that is what the data source has to return.
        EXPECT_EQ(view->objectValueForColumn(grid, lastPrice, row).value_or(QVariant()).toString(),
                  price.isEmpty() ? QStringLiteral("--") : price);
        if (price != before.at(size_t(row - rows.location))) {
            ++moved;
            // A row cut off at the edge can be painted only inside the content, so the cell is
            // clipped first. What remains must be covered completely; touching the painted region
            // is not enough.
            const QRect cell = cellRect(lastPrice, row).intersected(content->rect());
            EXPECT_TRUE(QRegion(cell).subtracted(painted).isEmpty()) << row;
        }
    }
    // If no visible price had moved, the redraw check in the loop would not have run at all.
    EXPECT_GT(moved, 0);
    expectNothingStale();
}

} // namespace
