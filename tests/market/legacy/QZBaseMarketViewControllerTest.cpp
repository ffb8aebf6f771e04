/*
 * Runs the older board screens as real widgets on the sandbox session and compares their rows,
 * cells, menus, layout and outgoing requests with what the sandbox holds. A screen is built and
 * shown by show(), then settleOn() waits until its logic has no request pending, and rows are read
 * after that wait. The tests act through the screen, its table or its logic(), and settle again
 * before checking. Delays run on m_scheduler, which a test moves by hand, so an answer arriving
 * and a delay expiring are two separate steps. The last test saves pictures in two skins.
 */
#include "tests/market/legacy/QZLegacyBoardWidgetFixture.h"
#include "tests/market/legacy/QZLegacyMenuPicture.h"
#include "tests/support/QZAlertSeed.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/legacy/QZBaseMarketViewController.h"
#include "market/legacy/QZLegacyCellViews.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/views/QZHeaderColumn.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

using Board = SandboxHKBoards::Board;

class QZBaseMarketViewControllerTest : public QZLegacyBoardWidgetFixture
{
protected:
    // viewDidAppear() is called by hand after show(). The screen may come back with its first
    // requests still under way, so callers settle before they touch any row.
    template <class Screen> std::unique_ptr<Screen> show()
    {
        auto screen = std::make_unique<Screen>(services());
        screen->resize(1280, 640);
        // Stands in for popping the menu up, so no test blocks on an open menu. The lambda holds
        // this, so the fixture must outlive the screen; the tests keep their screens in locals.
        screen->setMenuExec([this](QMenu *menu, const QPoint &) {
            execed.clear();
            for (QAction *a : menu->actions())
                execed.append(a->text());
        });
        screen->show();
        screen->viewDidAppear();
        return screen;
    }
    // The right click on the header column, then its menu as shown.
    void rightClickHeader(QZBaseMarketViewController *screen, const QString &identifier)
    {
        // Lives on the stack, so the pointer is good for this call alone. An empty identifier
        // becomes nullptr, which stands for a right click past the last column.
        qz::QZHeaderColumn column;
        column.identifier = identifier;
        screen->validateMenuForTableColumn(screen->columnMenu(), identifier.isEmpty() ? nullptr : &column);
        // QMenu emits this when it pops up, and here it never does. Emitting it by hand lets its
        // listeners run before a test reads which items are enabled.
        Q_EMIT screen->columnMenu()->aboutToShow();
    }
    // Titles of the last menu run through the lambda in show(); cleared on each run, so menus do
    // not add up.
    QStringList execed;
};

// Takes each board through its first page, two more pages, a quote refresh and a header sort.
// Every step settles before the next, as the next one works on the rows the last answer left.
TEST_F(QZBaseMarketViewControllerTest, EachBoardFillsPagesToItsThirdAndSorts)
{
    struct Case
    {
        const char *name;
        // A function rather than a ready screen, so the board is created inside the loop, after
        // the records are cleared, and its requests are the ones recorded.
        std::function<std::unique_ptr<QZBaseMarketViewController>()> make;
        int number;
        Board board;
    };
    const Case cases[] = {
        {"main", [this] { return show<QZMarketMb>(); }, SandboxHKBoards::kMainBoardRequest, Board::Main},
        {"gem", [this] { return show<QZHKMarketGem>(); }, SandboxHKBoards::kGemRequest, Board::Gem},
        {"all", [this] { return show<QZHKAllStocks>(); }, SandboxHKBoards::kAllListRequest, Board::All},
        {"etf", [this] { return show<QZHKMarketETF>(); }, SandboxHKBoards::kEtfRequest, Board::Etf},
    };
    for (const Case &c : cases) {
        sandbox.broker.clearRecords();
        auto screen = c.make();
        ASSERT_TRUE(settleOn(screen.get())) << c.name;
        QZTableView *table = screen->leftTableContentView()->tableView();
        EXPECT_EQ(table->numberOfRows(), 100) << c.name;
        EXPECT_EQ(table->selectedRow(), 0) << c.name;
        EXPECT_EQ(screen->bmpSwithVc(), nullptr);
        // The advance lets the hold that follows a page answer run out before the next scroll.
        // With the first page of 100, two rounds bring at most 300 rows.
        for (int page = 2; page <= 3; ++page) {
            scrollToEnd(screen.get());
            ASSERT_TRUE(settleOn(screen.get()));
            m_scheduler.advance(QZLegacyListLogic::kReleaseMs);
        }
        // A board shorter than three pages ends at its own size: 180 members would give 180 rows,
        // 1000 would give 300. The type is spelled out for std::min because the literal is an int
        // and total is not.
        const qint64 total = SandboxHKBoards::members(sandbox.broker.market(), c.board).size();
        EXPECT_EQ(table->numberOfRows(), std::min<qint64>(300, total)) << c.name;
        // The quotes of the rows now on screen, at the end of the list.
        screen->logic()->refreshStockListDetail();
        ASSERT_TRUE(settleOn(screen.get()));
        const auto windows = detailsAsked();
        ASSERT_FALSE(windows.isEmpty()) << c.name;
        // A first row above 100 shows that the visible range followed the scroll; a range left on
        // the first page would fail here. The quote request must cover just that many rows.
        const auto [first, count] = screen->logic()->visibleRows();
        EXPECT_GT(first, 100) << c.name;
        EXPECT_EQ(windows.last().size(), count) << c.name;
        // A header click asks every loaded row again in the new order.
        screen->logic()->headerClicked("turnOver");
        ASSERT_TRUE(settleOn(screen.get()));
        // The sort goes out as one request for as many rows as are loaded, so 300 rows held give a
        // limit of "300" and not three pages of 100.
        EXPECT_EQ(asked(c.number).last().limit, QString::number(std::min<qint64>(300, total))) << c.name;
        EXPECT_EQ(table->numberOfRows(), std::min<qint64>(300, total)) << c.name;
        // The sandbox is asked directly for the one row that should lead, in falling order, since
        // a first click on a header sorts that way.
        const auto expected = SandboxHKBoards::page(sandbox.broker.market(), c.board, "turnOver", "DESC", 0, 1);
        EXPECT_EQ(screen->logic()->leftDataArr.at(0).securityCode(),
                  QString::fromStdString(expected.data(0).securitycode()))
            << c.name;
    }
}

TEST_F(QZBaseMarketViewControllerTest, BasicMemberSeesTheBarUnderTheTable)
{
    // Set before the screen is built, because the right decides the size of the first page: 20
    // rows here instead of 100.
    UserModel::currentUser()->setCanReadLv2(false);
    auto screen = show<QZHKMarketGem>();
    ASSERT_TRUE(settleOn(screen.get()));
    QApplication::processEvents();
    QZBMPSwithVC *bar = screen->bmpSwithVc();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), QZBaseMarketViewController::kBarHeight);
    // QRect::bottom() is the last row of pixels inside the rectangle. With the bar's top at 600, a
    // table that just touches it ends at 599, which the next check accepts.
    EXPECT_EQ(bar->geometry().bottom(), screen->leftView()->rect().bottom());
    EXPECT_LE(screen->leftTableContentView()->geometry().bottom(), bar->geometry().top());
    EXPECT_EQ(screen->leftTableContentView()->tableView()->numberOfRows(), 20);
    // Granted: the bar goes and the table reaches the bottom.
    UserModel::currentUser()->setCanReadLv2(true);
    // The right is changed before the switch is posted, so whatever answers the switch already
    // reads the new value.
    QZBMPSwitchHandle::postLev2Switch(true);
    ASSERT_TRUE(settleOn(screen.get()));
    QApplication::processEvents();
    EXPECT_EQ(screen->bmpSwithVc(), nullptr);
    EXPECT_EQ(screen->leftTableContentView()->geometry().bottom(), screen->leftView()->rect().bottom());
    // The next 100 by code follow the 20 held.
    const auto &rows = screen->logic()->leftDataArr;
    ASSERT_EQ(rows.size(), 120);
    // Strictly rising codes rule out repeats as well as disorder. Asking again from offset 0 would
    // bring the first 20 twice and fail here.
    for (int i = 1; i < rows.size(); ++i)
        ASSERT_LT(rows.at(i - 1).securityCode(), rows.at(i).securityCode()) << i;
    EXPECT_EQ(asked(SandboxHKBoards::kGemRequest).last().offset, "20");
}

TEST_F(QZBaseMarketViewControllerTest, ChooserMovesTheChosenColumnToTheRightClickedOne)
{
    auto screen = show<QZMarketMb>();
    ASSERT_TRUE(settleOn(screen.get()));
    rightClickHeader(screen.get(), "lastPrice");
    // Collected by title, since the menu's actions carry titles while the columns go by
    // identifier.
    QStringList off;
    for (QAction *a : screen->columnMenu()->actions())
        if (!a->isEnabled())
            off.append(a->text());
    EXPECT_EQ(off, QStringList{"最新价"});
    EXPECT_EQ(screen->columnMenu()->actions().size(), 24);
    for (QAction *a : screen->columnMenu()->actions())
        if (a->text() == QStringLiteral("成交量"))
            a->trigger();
    const QStringList order = screen->columnOrder();
    // The chosen column takes the place of the right-clicked one, index 3, and pushes it one to
    // the right, to 4.
    EXPECT_EQ(order.at(3), "volume");
    EXPECT_EQ(order.at(4), "lastPrice");
    // The moved column still draws its own cells, and its item is the one
    // off when its header is right-clicked where it now stands.
    QZTableView *table = screen->leftTableContentView()->tableView();
    table->reloadData();
    EXPECT_EQ(screen->leftTableContentView()->identifierAt(3), "volume");
    rightClickHeader(screen.get(), "volume");
    for (QAction *a : screen->columnMenu()->actions())
        EXPECT_EQ(a->isEnabled(), a->text() != QStringLiteral("成交量")) << a->text().toStdString();
    // Past the last column: everything enabled, nothing moves.
    rightClickHeader(screen.get(), QString());
    // With no column under the click there is no place to move to, so the choice is dropped. The
    // order is compared with the copy taken after the first move.
    screen->chooseColumn("振幅");
    EXPECT_EQ(screen->columnOrder(), order);
}

TEST_F(QZBaseMarketViewControllerTest, PaintedRowsShowTheCoreCellsThroughMergesScrollsAndColumnMoves)
{
    auto screen = show<QZMarketMb>();
    ASSERT_TRUE(settleOn(screen.get()));
    QZBaseMarketTableVc *wrapper = screen->leftTableContentView();
    QZTableView *table = wrapper->tableView();
    // Every cell on screen as the core makes it; the texts, for comparing.
    const auto expectShown = [&](const char *step) {
        QStringList texts;
        const QZTableView::RowRange rows = table->rowsInRect(table->visibleRect());
        // Without this check a table showing no rows would pass, as the loops below would compare
        // nothing.
        EXPECT_GT(rows.length, 10) << step;
        const QList<QZStockItem> watchlist = screen->logic()->watchlistNow();
        for (int row = rows.location; row < rows.location + rows.length; ++row) {
            for (int column = 0; column < table->numberOfColumns(); ++column) {
                const auto shown = wrapper->shownCell(column, row);
                if (!shown) {
                    // A fatal gtest assertion can't be used in a lambda that returns a value, so
                    // the failure is added by hand and the texts so far are returned.
                    ADD_FAILURE() << step << ": row " << row << " is not painted";
                    return texts;
                }
                const QString id = wrapper->identifierAt(column);
                // Both sides go through the same painted form, so text and styling are compared
                // together and not the text alone.
                EXPECT_EQ(*shown, QZLegacyCellViews::paintedCell(screen->logic()->cellFor(id, row, watchlist)))
                    << step << ": row " << row << " " << id.toStdString() << " shows " << shown->text.toStdString();
                texts.append(shown->text);
            }
        }
        return texts;
    };
    const QStringList first = expectShown("first page");
    // Moves the market on so that the quotes differ from the first page. The rows take the new
    // values from the refresh that follows, not from the steps themselves.
    for (int i = 0; i < 20; ++i)
        sandbox.broker.market().step();
    screen->logic()->refreshStockListDetail();
    ASSERT_TRUE(settleOn(screen.get()));
    // The lambda proves that the views match the model; the changed texts prove that the model
    // itself took new quotes.
    EXPECT_NE(expectShown("quotes merged"), first);
    // Rows scrolled in take views the rows scrolled out left.
    wrapper->tableviewScrollView()->setContentOffset({0, 24.0 * 40});
    // The offset is 24 * 40 = 960 points, forty rows down and well inside the 100 loaded. This
    // call brings the row views up to date with it.
    screen->updateVisibleRows();
    expectShown("scrolled");
    rightClickHeader(screen.get(), "lastPrice");
    screen->chooseColumn("成交量");
    ASSERT_EQ(wrapper->identifierAt(4), "lastPrice");
    expectShown("column moved");
}

TEST_F(QZBaseMarketViewControllerTest, RowMenuActsOnTheRightClickedRow)
{
    auto screen = show<QZHKAllStocks>();
    ASSERT_TRUE(settleOn(screen.get()));
    QZLegacyListLogic *l = screen->logic();
    // Filled after settling, because the code of row 2 is known only then. Row 2 therefore offers
    // removal and row 6 offers adding.
    watchlist = {QZStockItem::itemWithCode(l->leftDataArr.at(2).securityCode(), l->leftDataArr.at(2).name, "10000")};
    rightClickRow(screen.get(), 2);
    EXPECT_EQ(execed, (QStringList{"删除自选", "交易", "股票预警"}));
    // Table and logic both hold the row straight after the click, with no scheduler time passed.
    EXPECT_EQ(screen->leftTableContentView()->tableView()->selectedRow(), 2);
    EXPECT_EQ(l->leftTableSelectedRow, 2);
    rightClickRow(screen.get(), 6);
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易", "股票预警"}));
    // The removal asks without the question image on this board.
    rightClickRow(screen.get(), 2);
    // Starts as true, so the check below also fails if the question is never asked.
    bool icon = true;
    screen->setConfirm([&icon](const QZStockItem &, bool withIcon) {
        icon = withIcon;
        return true;
    });
    for (QAction *a : screen->rightClickMenu()->actions())
        if (a->text() == QStringLiteral("删除自选"))
            a->trigger();
    EXPECT_FALSE(icon);
    EXPECT_EQ(removed, QStringList{watchlist.at(0).securityCode()});
    // Trade opens the fast trade on the row's stock.
    QList<qint64> modules;
    // The handler keeps a reference to the local list, so no switch may reach it once this test
    // has returned.
    QZMainWindowHook::setSwithToModuleHandler([&modules](qint64 module, const QZStockItem *) { modules.append(module); });
    for (QAction *a : screen->rightClickMenu()->actions())
        if (a->text() == QStringLiteral("交易"))
            a->trigger();
    EXPECT_EQ(modules, QList<qint64>{5});
}

TEST_F(QZBaseMarketViewControllerTest, KeysOpenTheStockTheProfileOnceAndMoveTheTable)
{
    auto screen = show<QZMarketMb>();
    ASSERT_TRUE(settleOn(screen.get()));
    int windows = 0;
    QStringList loaded;
    // Counts how often a window is made and takes the place of loading a page. The widget has no
    // parent, which makes it a window of its own, as checked further down.
    screen->setF10Factory([&windows, &loaded] {
        ++windows;
        QZBaseMarketViewController::F10Window made;
        made.window = new QWidget;
        made.load = [&loaded](const QString &address) { loaded.append(address); };
        return made;
    });
    QList<qint64> modules;
    QZMainWindowHook::setSwithToModuleHandler([&modules](qint64 module, const QZStockItem *) { modules.append(module); });
    QZTableView *table = screen->leftTableContentView()->tableView();
    table->selectRowIndexes({3}, false);
    QTest::keyClick(screen.get(), Qt::Key_Return);
    EXPECT_EQ(modules, QList<qint64>{1});
    // The row of a stock: the window is made once and shown each time.
    m_scheduler.advance(QZLegacyListLogic::kSettleMs);
    // F10 works on the settled selection and not on the table's row, so the settle delay has to
    // pass before the key is pressed.
    ASSERT_TRUE(screen->logic()->currentSelectedStockItem);
    QTest::keyClick(screen.get(), Qt::Key_F10);
    QTest::keyClick(screen.get(), Qt::Key_F10);
    EXPECT_EQ(windows, 1);
    const auto top = QZStackArea::shareStackManager()->getTop();
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->isWindow());
    // An index row asks nothing.
    screen->logic()->currentSelectedStockItem = QZStockItem::itemWithCode("HSI", "恒生指数", "10001");
    // The type "10001" marks this item as an index, where the stocks here carry "10000"; the count
    // must stay at 1.
    QTest::keyClick(screen.get(), Qt::Key_F10);
    EXPECT_EQ(windows, 1);
    // Right then left: the table moves 100 points each way.
    QZScrollView *scroll = screen->leftTableContentView()->tableviewScrollView();
    QTest::keyClick(screen.get(), Qt::Key_Right);
    EXPECT_EQ(scroll->contentOffset().x(), 100);
    QTest::keyClick(screen.get(), Qt::Key_Left);
    EXPECT_EQ(scroll->contentOffset().x(), 0);
    // A page down moves the top by the visible height less the header.
    EXPECT_EQ(QZLegacyListLogic::pageTurningTableData(true, QRectF(0, 48, 800, 625)), QPointF(0, 648));
    // With 625 points visible and 25 taken by the header, a page is 600 points: 48 + 600 = 648
    // down, and 648 - 600 = 48 back up.
    EXPECT_EQ(QZLegacyListLogic::pageTurningTableData(false, QRectF(0, 648, 800, 625)), QPointF(0, 48));
}

using QZBaseMarketViewControllerScreenshotTest = qz::test::ScreenshotFixture<QZBaseMarketViewControllerTest>;

// Used in the picture names alone; any id other than 0 gives "black".
const char *legacySkinName(qint64 skinId) { return skinId == 0 ? "white" : "black"; }

TEST_F(QZBaseMarketViewControllerScreenshotTest, BoardsInEachSkin)
{
    // Some trading first, so volumes and turnover are not all 0.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        // Comes before any screen of the pass is built, so each one is created in the skin it is
        // saved in.
        applySkin(skinId);
        UserModel::currentUser()->setCanReadLv2(true);
        {
            auto screen = show<QZMarketMb>();
            ASSERT_TRUE(settleOn(screen.get()));
            // The alert is seeded once the code of row 1 is known. The sign then needs a request
            // and an answer of its own, hence the second settle.
            qzSeedAlert(sandbox.broker, QString::fromLatin1(kLegacyMember),
                        screen->logic()->leftDataArr.at(1).securityCode());
            screen->logic()->refreshStockWarningSign();
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->selectionChanged(3, true);
            screen->leftTableContentView()->tableView()->reloadData();
            // Real time, unlike m_scheduler: the event loop runs for 20 ms so that pending layout
            // and painting finish before the grab.
            QTest::qWait(20);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-main-board-lv2-%1.png").arg(legacySkinName(skinId)))));
        }
        UserModel::currentUser()->setCanReadLv2(false);
        {
            auto screen = show<QZHKMarketGem>();
            ASSERT_TRUE(settleOn(screen.get()));
            QTest::qWait(20);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-gem-bmp-bar-%1.png").arg(legacySkinName(skinId)))));
        }
        UserModel::currentUser()->setCanReadLv2(true);
        {
            auto screen = show<QZHKMarketETF>();
            ASSERT_TRUE(settleOn(screen.get()));
            rightClickHeader(screen.get(), "highAndLowLimited");
            QMenu *menu = screen->columnMenu();
            // Under the right-clicked header, as the menu opens there.
            const QPoint at(505, 25);
            // The menu is never popped up, so its picture is made from the screen, the menu and
            // this point.
            const QPixmap picture = legacyMenuPicture(screen.get(), menu, at);
            EXPECT_TRUE(picture.save(
                screenshotPath(QStringLiteral("legacy-etf-chooser-%1.png").arg(legacySkinName(skinId)))));
        }
    }
}

} // namespace
