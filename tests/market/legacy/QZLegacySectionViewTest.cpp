/*
 * Drives the section screens and the index-list grid with made-up mouse and key events and
 * compares tables, sorting and menus with the sandbox's data. show() replaces the menu executor,
 * so a right click leaves its menu's titles in execed. Each step that asks the server is followed
 * by settleOn, because rows and columns are checked only once the answers are in. The last test
 * saves pictures of the same screens in two skins.
 */
#include "tests/market/legacy/QZLegacyMenuPicture.h"
#include "tests/market/legacy/QZLegacySectionTestFixture.h"
#include "tests/support/QZAlertSeed.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/legacy/QZHKMarketConcept.h"
#include "market/legacy/QZHKMarketIndexListVC.h"
#include "market/legacy/QZHKMarketIndustry.h"
#include "market/legacy/QZLegacySectionView.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "session/records/QZSortMethod.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/views/QZHeaderColumn.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

class QZLegacySectionViewTest : public QZLegacySectionTestFixture
{
protected:
    // Takes ownership and hands it back, so the screen is a local of the test and dies before the
    // fixture that the menu callback points to. viewDidAppear is called by hand after show().
    template <class Screen> std::unique_ptr<Screen> show(std::unique_ptr<Screen> screen)
    {
        screen->resize(1280, 640);
        screen->setMenuExec([this](QMenu *menu, const QPoint &) {
            // Cleared at each menu, so execed holds the titles of the latest one only.
            execed.clear();
            for (QAction *a : menu->actions())
                execed.append(a->text());
        });
        screen->show();
        screen->viewDidAppear();
        return screen;
    }
    // The two overloads differ only in the logic type they wait on. A false result means the wait
    // ended with requests still pending.
    bool settleOn(QZLegacySectionView *screen)
    {
        QZLegacySectionLogic *l = screen->logic();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }
    bool settleOn(QZHKMarketIndexListVC *screen)
    {
        QZLegacyIndexListLogic *l = screen->logic();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }
    // Scrolled to the end of what is loaded and let go, as the wheel does.
    void scrollToEnd(QZLegacySectionView *screen)
    {
        QZScrollView *scroll = screen->marketVc()->tableviewScrollView();
        // The begin and end handlers are called directly because no wheel event is sent. The end
        // call comes after the offset is set, so it sees the new position.
        screen->scrollViewBeginScroll(scroll);
        // The document's full height lies beyond the top of the last screenful, so the request is
        // for the very end whatever the row count.
        scroll->setContentOffset({0, double(scroll->documentView()->height())});
        screen->scrollViewScrollDidEnd(scroll);
    }
    // Returns the titles of the disabled items. The validation gets the clicked column first, then
    // aboutToShow is emitted by hand since the menu is never popped up; the enabled states are
    // read after both.
    QStringList rightClickHeader(QZLegacySectionView *screen, const QString &identifier)
    {
        qz::QZHeaderColumn column;
        column.identifier = identifier;
        screen->validateMenuForTableColumn(screen->columnMenu(), &column);
        Q_EMIT screen->columnMenu()->aboutToShow();
        QStringList off;
        for (QAction *a : screen->columnMenu()->actions())
            if (!a->isEnabled())
                off << a->text();
        return off;
    }
    void rightClickRow(QZLegacySectionView *screen, int row)
    {
        // The table is fetched from the screen at each call and not kept, and the event's position
        // is in that table's coordinates.
        QZTableView *table = screen->marketVc()->tableView();
        const QPointF at = table->rectOfRow(row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, table->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        screen->tableViewDidRightMouseDown(table, &press);
    }
    // A click on the grid's header title of the column, as the mouse ends it.
    void clickGridHeader(QZHKMarketIndexListVC *screen, const QString &identifier)
    {
        QZTableGrid *grid = screen->tableGrid();
        // Looked up by identifier at each click because the column set changes with the list type.
        // -1 means the current list has no such column, and the assertion then ends this helper
        // before any click.
        qint64 column = -1;
        for (qint64 i = 0; i < screen->logic()->numberOfColumns(); ++i)
            if (screen->logic()->identifierAt(i) == identifier)
                column = i;
        ASSERT_GE(column, 0);
        const QPointF at = grid->headerRectOfColumn(column).center();
        // On a release Qt names the button let go in button(), while buttons() no longer contains
        // it; hence LeftButton followed by NoButton.
        QMouseEvent up(QEvent::MouseButtonRelease, at, grid->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        grid->mouseUp(&up, grid);
    }
    // Returned by value, so an order taken before a column move can be compared with the one after
    // it.
    static QStringList columnIds(QZLegacySectionView *screen) { return screen->columnOrder(); }

    QStringList execed;
};

// Checks the block list as it first opens, then moves a column, right-clicks a row and takes the
// Level-2 right away.
TEST_F(QZLegacySectionViewTest, IndustryBlocksWithTheirMenus)
{
    auto screen = show(std::make_unique<QZHKMarketIndustry>(services()));
    ASSERT_TRUE(settleOn(screen.get()));
    QZTableView *table = screen->marketVc()->tableView();
    EXPECT_EQ(table->numberOfColumns(), 17);
    EXPECT_EQ(table->numberOfRows(), screen->logic()->data.size());
    EXPECT_GT(table->numberOfRows(), 10);
    EXPECT_EQ(screen->industryStockCode(), "");
    EXPECT_EQ(screen->bmpVC(), nullptr);
    // The header menu of the blocks: 13 items, the clicked column's off.
    EXPECT_EQ(screen->columnMenu()->actions().size(), 13);
    EXPECT_EQ(rightClickHeader(screen.get(), "turnOver"), QStringList{"成交额"});
    // The column moves relative to the header right-clicked just before. The last price ends
    // directly behind turnover, 7 after 6, while in the constituents test the moved column takes
    // the clicked one's place and pushes it right.
    screen->one("最新价");
    QStringList ids = columnIds(screen.get());
    EXPECT_EQ(ids.indexOf("lastPrice"), 7);
    EXPECT_EQ(ids.indexOf("turnOver"), 6);
    // The row menu of a block: no alert item.
    rightClickRow(screen.get(), 2);
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易"}));
    // The right click also selects its row, and the selection stays after the menu.
    EXPECT_EQ(screen->logic()->selectRow, 2);
    // Without the Level-2 right, the bar below the table.
    UserModel::currentUser()->setCanReadLv2(false);
    // The bar is expected only after this notification, so changing the right is followed by
    // posting it.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificaitonLev2Switch"));
    ASSERT_TRUE(screen->bmpVC());
    EXPECT_EQ(screen->bmpVC()->height(), QZLegacySectionView::kBarHeight);
    // The current user is reached statically and not owned by the screen, so the right is given
    // back.
    UserModel::currentUser()->setCanReadLv2(true);
}

// A concept section with pages of 30 rows, so that a block of 76 members already reaches a third
// page.
class QZSmallPageConcept : public QZLegacySectionView
{
public:
    explicit QZSmallPageConcept(QZLegacyListServices services)
        : QZLegacySectionView(small(), std::move(services))
    {
    }
    // Static because it runs in the base class's initializer, before there is an object to call it
    // on.
    static QZLegacySectionPolicy small()
    {
        QZLegacySectionPolicy p = QZLegacySectionPolicy::hkConcept();
        p.pageSize = 30;
        return p;
    }
};

// Opens a large block from the keyboard, pages to its end, and checks quoting, menus and column
// moves there before going back to the block list.
TEST_F(QZLegacySectionViewTest, ConstituentsAtPageThreeWithBothMenus)
{
    auto screen = show(std::make_unique<QZSmallPageConcept>(services()));
    ASSERT_TRUE(settleOn(screen.get()));
    // The search stops at the first block with at least 76 members. Two full pages take 60 of
    // them, which leaves 16 or more for page three.
    qint64 big = -1;
    for (qint64 i = 0; i < screen->logic()->data.size() && big < 0; ++i)
        if (SandboxHKSections::constituents(screen->logic()->data.at(i).securityCode()).size() > 75)
            big = i;
    ASSERT_GE(big, 0);
    QZTableView *table = screen->marketVc()->tableView();
    table->selectRowIndexes({int(big)}, false);
    // Return opens the block of the row selected just before, so the selection has to come first.
    QTest::keyClick(screen.get(), Qt::Key_Return);
    ASSERT_TRUE(settleOn(screen.get()));
    // Fetched again after the block has opened, so the checks don't rest on the table of the block
    // list.
    table = screen->marketVc()->tableView();
    EXPECT_EQ(table->numberOfColumns(), 27);
    EXPECT_EQ(table->numberOfRows(), 30);
    // Page one is already in, so two rounds bring pages two and three. Each is settled before the
    // next scroll, which needs the longer document to reach the new end.
    for (int page = 2; page <= 3; ++page) {
        scrollToEnd(screen.get());
        ASSERT_TRUE(settleOn(screen.get()));
    }
    // Three pages hold at most 90 rows: a block of 80 members shows 80, one of 120 shows 90.
    EXPECT_EQ(table->numberOfRows(), std::min<qsizetype>(
                                         90, SandboxHKSections::constituents(screen->logic()->blockCode()).size()));
    // The rows shown at the end are quoted.
    sandbox.broker.clearRecords();
    // Brings the visible range up to date before the refresh, which is expected to send a single
    // detail request.
    screen->updateVisibleRows();
    screen->refreshHKMarketAllData();
    ASSERT_TRUE(settleOn(screen.get()));
    ASSERT_EQ(blockDetailsAsked().size(), 1u);
    EXPECT_GT(screen->logic()->visibleRows().first, 30);
    // Both menus of a block's stocks.
    EXPECT_EQ(screen->columnMenu()->actions().size(), 24);
    // This click also fixes the target of the column move further down, where 上市日期 goes to this
    // column's place.
    EXPECT_EQ(rightClickHeader(screen.get(), "highAndLowLimited"), QStringList{"涨幅"});
    // Row 61 counts from 0 and so lies on the third page, rows 60 to 89. The block's minimum of 76
    // members guarantees that it exists.
    rightClickRow(screen.get(), 61);
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易", "股票预警"}));
    // 上市日期 to the place of 涨跌幅: those between shift right.
    const QStringList before = columnIds(screen.get());
    screen->one("上市日期");
    const QStringList after = columnIds(screen.get());
    EXPECT_EQ(after.indexOf("ssrq"), before.indexOf("highAndLowLimited"));
    EXPECT_EQ(after.indexOf("highAndLowLimited"), before.indexOf("highAndLowLimited") + 1);
    // Esc back to the blocks rebuilds the 17 columns.
    screen->logic()->setBlockCode("");
    EXPECT_EQ(screen->marketVc()->tableView()->numberOfColumns(), 17);
    EXPECT_EQ(screen->columnMenu()->actions().size(), 13);
}

// Follows one grid from the list of indexes to the constituents of one index, then clicks headers
// to check the order of the rows held by the logic.
TEST_F(QZLegacySectionViewTest, IndexListGridSortsHereAndFreezesThreeColumns)
{
    auto screen = show(std::make_unique<QZHKMarketIndexListVC>(services()));
    ASSERT_TRUE(settleOn(screen.get()));
    QZTableGrid *grid = screen->tableGrid();
    EXPECT_EQ(grid->numberOfColumns(), 15);
    EXPECT_EQ(grid->numberOfFreezedColumns(), 3);
    // The grid object stays the same while its columns go from 15 to 27 and its rows become the
    // constituents of HSI.HK.
    screen->setListType(1);
    ASSERT_TRUE(settleOn(screen.get()));
    EXPECT_EQ(grid->numberOfColumns(), 27);
    EXPECT_EQ(grid->numberOfRows(), SandboxHKSections::constituents("HSI.HK").size());
    QZLegacyIndexListLogic *logic = screen->logic();
    // Compares each row with the one before it using the program's own sort function. A positive
    // result means the pair is out of order; equal values pass, and so does a list of fewer than
    // two rows.
    const auto sortedBy = [logic](const char *key, bool largestFirst) {
        for (qsizetype i = 1; i < logic->dataArrM.size(); ++i) {
            // The second argument is the opposite of largestFirst, so gainers first passes false.
            const int c = QZSortMethod::sortKey(key, !largestFirst, logic->dataArrM.at(i - 1), logic->dataArrM.at(i));
            if (c > 0)
                return false;
        }
        return true;
    };
    // A first click on this column sorts largest first and a second one turns it round.
    clickGridHeader(screen.get(), "highAndLowLimited");
    EXPECT_TRUE(sortedBy("highAndLowLimited", true)); // gainers first
    clickGridHeader(screen.get(), "highAndLowLimited");
    EXPECT_TRUE(sortedBy("highAndLowLimited", false)); // losers first
    clickGridHeader(screen.get(), "turnOver");
    EXPECT_TRUE(sortedBy("turnOver", true));
    // Coming back from another column keeps the direction this one had, smallest first, instead of
    // flipping it or starting over.
    clickGridHeader(screen.get(), "highAndLowLimited");
    EXPECT_TRUE(sortedBy("highAndLowLimited", false)); // its last direction
    // After all the sorting the selection is on the first row.
    EXPECT_EQ(logic->selectRow, 0);
    // "num" counts from 1 whatever the order.
    EXPECT_EQ(logic->cellValue(0, 0).text, "1");
    // The header menu of the grid: one item a column, in order.
    ASSERT_TRUE(screen->headerMenu());
    EXPECT_EQ(screen->headerMenu()->actions().size(), 27);
    // A right click on a constituent: the three items.
    QMouseEvent press(QEvent::MouseButtonPress, grid->frameOfCellAtColumn(4, 2).center(), QPointF(), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // The handler is called directly. The event's global position can stay at the origin because
    // the replaced menu executor ignores the point it is given.
    screen->didRightMouseDown(grid, &press);
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易", "股票预警"}));
}

// ---- Pictures for people -----------------------------------------------------------------

using QZLegacySectionScreenshotTest = qz::test::ScreenshotFixture<QZLegacySectionViewTest>;

// Goes into the file names, so the pictures of one skin don't overwrite those of the other. Any id
// but 0 counts as dark.
const char *sectionSkinName(qint64 skinId) { return skinId == 0 ? "white" : "dark"; }

// Checks that the screens settle and the pictures can be written; no pixels are compared.
TEST_F(QZLegacySectionScreenshotTest, SectionsAndTheIndexGridInEachSkin)
{
    // Some trading first, so volumes and turnover are not all 0.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        // Applied before the screens are made. Each screen lives in its own block and is gone
        // before the next skin comes.
        applySkin(skinId);
        {
            auto screen = show(std::make_unique<QZHKMarketIndustry>(services()));
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->selectionChanged(1, true);
            // Lets queued events run before the grab, so updates posted by the selection can be in
            // the picture.
            QTest::qWait(20);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-hk-industry-blocks-%1.png").arg(sectionSkinName(skinId)))));
            // A block's stocks, a bell on one, the column menu open.
            screen->marketVc()->tableView()->selectRowIndexes({0}, false);
            QTest::keyClick(screen.get(), Qt::Key_Return);
            ASSERT_TRUE(settleOn(screen.get()));
            // Seeded only now because the stock's code is known once the block's rows are in. The
            // sign refresh has to follow it for the bell to be fetched.
            qzSeedAlert(sandbox.broker, QString::fromLatin1(kLegacyMember),
                        screen->logic()->data.at(1).securityCode());
            screen->updateVisibleRows();
            screen->refreshStockWarningSign();
            screen->refreshHKMarketAllData();
            ASSERT_TRUE(settleOn(screen.get()));
            rightClickHeader(screen.get(), "turnOver");
            // Puts the menu at the left edge of column 11, measured on the table as it stands
            // after the block opened.
            const QPoint at(int(screen->marketVc()->tableView()->rectOfColumn(11).left()), 25);
            EXPECT_TRUE(legacyMenuPicture(screen.get(), screen->columnMenu(), at)
                            .save(screenshotPath(
                                QStringLiteral("legacy-hk-industry-stocks-menu-%1.png").arg(sectionSkinName(skinId)))));
        }
        {
            auto screen = show(std::make_unique<QZHKMarketIndexListVC>(services()));
            ASSERT_TRUE(settleOn(screen.get()));
            screen->setListType(1);
            ASSERT_TRUE(settleOn(screen.get()));
            // One click on a fresh screen, so the picture shows the largest gainers first.
            clickGridHeader(screen.get(), "highAndLowLimited");
            // Scrolled sideways to the sorted column: the first three stay.
            screen->tableGrid()->setContentOffset({172, 0});
            screen->tableGrid()->setSelectedRowIndexes(qz::QZIndexSet(2));
            QTest::qWait(30);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-hk-index-hsi-grid-%1.png").arg(sectionSkinName(skinId)))));
        }
    }
}

} // namespace
