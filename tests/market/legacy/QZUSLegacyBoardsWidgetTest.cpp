// The older US boards as widgets against the sandbox: each filled to its
// third page as the member scrolls, sorted from its header, with the column
// chooser and the row menu opened where the member right-clicks.

#include "tests/market/legacy/QZLegacyMenuPicture.h"
#include "tests/market/legacy/QZLegacyBoardWidgetFixture.h"
#include "tests/market/lists/QZStockListGridTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/legacy/QZUSLegacyBoards.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "uikit/views/QZCustomTableHeaderView.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

using UsList = SandboxUSAShareLists::UsList;

// Shows real board widgets and sends them mouse and context-menu events. Menus are caught by hooks
// instead of popping up, and their titles are left in rowMenu and chooser for the test to read.
class QZUSLegacyBoardsWidgetTest : public QZLegacyBoardWidgetFixture
{
protected:
    // Builds the board, puts the menu hooks in place and then shows it. The first page is still on
    // its way on return, so callers settle before they look at rows. The screen belongs to the
    // caller, and its hooks write to this fixture, which must outlive it.
    template <class Board> std::unique_ptr<QZBaseMarketViewController> show()
    {
        auto screen = std::make_unique<Board>(services());
        screen->resize(1280, 640);
        // Stands in for running the menu, which would wait for a click that no one makes.
        screen->setMenuExec([this](QMenu *menu, const QPoint &) { rowMenu = titlesOf(menu); });
        screen->leftTableContentView()->headerView()->setMenuExec(
            [this](QMenu *menu, const QPoint &) {
                // As the menu about to pop up validates its items.
                Q_EMIT menu->aboutToShow();
                // Read after aboutToShow, because that signal is what switches the clicked
                // column's item off; titles taken earlier would show it as on.
                chooser = titlesOf(menu);
            });
        screen->show();
        screen->viewDidAppear();
        return screen;
    }
    // Puts the enabled state into the text, so one list comparison covers both: a disabled item
    // reads "最新价 (off)".
    static QStringList titlesOf(QMenu *menu)
    {
        QStringList out;
        for (QAction *a : menu->actions())
            out.append(a->text() + (a->isEnabled() ? "" : " (off)"));
        return out;
    }
    // Looks the column up in the current order, so the point stays right after a column has been
    // moved. The identifier must be one of the screen's columns, as indexOf() gives -1 for others.
    static QPoint headerPoint(QZBaseMarketViewController *screen, const QString &identifier)
    {
        const qint64 column = screen->columnOrder().indexOf(identifier);
        return screen->leftTableContentView()->headerView()->headerRectOfColumn(column).center().toPoint();
    }
    // A left click on the column's header.
    static void clickHeader(QZBaseMarketViewController *screen, const QString &identifier)
    {
        QTest::mouseClick(screen->leftTableContentView()->headerView(), Qt::LeftButton, {},
                          headerPoint(screen, identifier));
    }
    // A right click on the column's header: the chooser as it pops up.
    static void rightClickHeader(QZBaseMarketViewController *screen, const QString &identifier)
    {
        QWidget *header = screen->leftTableContentView()->headerView();
        const QPoint at = headerPoint(screen, identifier);
        // Sent as an event of its own because a right click simulated through QTest does not
        // produce a context-menu event. It carries the position in the header's own coordinates
        // and on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->mapToGlobal(at));
        QApplication::sendEvent(header, &event);
    }
    // Reads the change as a number, so that "-1.25%" becomes -1.25 and sorts below "0.50%", which
    // comparing the texts would not ensure. Text that is no number counts as 0.
    static double changeOf(const QZLegacyListLogic *logic, qint64 row)
    {
        return QString(logic->leftDataArr.at(row).highAndLowLimited).remove('%').toDouble();
    }

    // Both lists keep the titles of the last menu until another opens, so a test clears them first
    // to be sure that what it reads is new.
    QStringList rowMenu;
    QStringList chooser;
};

// Holds functions instead of finished values: make builds the screen when its turn comes, and
// members counts the stocks in the market as it stands after paging.
struct UsBoardWidgetCase
{
    const char *name;
    std::function<std::unique_ptr<QZBaseMarketViewController>()> make;
    qint32 number;
    std::function<qint64(const SandboxMarket &)> members;
};

// Takes each of the six boards through paging, sorting both ways and both menus, on a new screen
// for each board.
TEST_F(QZUSLegacyBoardsWidgetTest, EachBoardPagesToItsThirdSortsFromTheHeaderAndOpensItsMenus)
{
    const auto us = [](UsList list) {
        // The list is captured by value, since the returned function is called after us() has
        // ended.
        return [list](const SandboxMarket &m) { return qint64(SandboxUSAShareLists::usMembers(m, list).size()); };
    };
    const UsBoardWidgetCase cases[] = {
        {"nasdaq", [this] { return show<QZNasdaqMarket>(); }, SandboxUSAShareLists::kUsMarketRequest,
         us(UsList::Nasdaq)},
        {"nyse", [this] { return show<QZNYSEMarket>(); }, SandboxUSAShareLists::kUsMarketRequest,
         us(UsList::Nyse)},
        {"amex", [this] { return show<QZAMEXMarket>(); }, SandboxUSAShareLists::kUsMarketRequest,
         us(UsList::Amex)},
        {"ccs", [this] { return show<QZCcsMarket>(); }, SandboxUSAShareLists::kChinaConceptRequest,
         us(UsList::ChinaConcept)},
        {"all", [this] { return show<QZUSAllStocks>(); }, SandboxHKBoards::kAllListRequest,
         us(UsList::All)},
        {"etf", [this] { return show<QZUSETFMarket>(); }, SandboxUSAShareLists::kUsEtfRequest,
         [](const SandboxMarket &m) { return qint64(SandboxUSAShareLists::etfMembers(m, "", "0").size()); }},
    };
    for (const UsBoardWidgetCase &c : cases) {
        // Cleared before the screen is made, so that pages.at(0) below is this board's first page
        // and not a request of the board before it.
        sandbox.broker.clearRecords();
        auto screen = c.make();
        ASSERT_TRUE(settleOn(screen.get())) << c.name;
        QZLegacyListLogic *core = screen->logic();
        QZTableView *table = screen->leftTableContentView()->tableView();
        ASSERT_EQ(table->numberOfRows(), 100) << c.name;
        EXPECT_EQ(table->selectedRow(), 0) << c.name;
        // Scrolls twice for pages 2 and 3. After each answer the scheduler moves on by kReleaseMs
        // before the next scroll is made.
        for (int page = 2; page <= 3; ++page) {
            scrollToEnd(screen.get());
            ASSERT_TRUE(settleOn(screen.get())) << c.name;
            m_scheduler.advance(QZLegacyListLogic::kReleaseMs);
        }
        const qint64 total = c.members(sandbox.broker.market());
        // Three pages hold at most 300 rows, but a board may have fewer members: 250 members give
        // 250 rows, 1000 give 300.
        const qint64 loaded = std::min<qint64>(300, total);
        EXPECT_EQ(table->numberOfRows(), loaded) << c.name;
        const QList<QZStockGridAsked> pages = stockGridRequestsAsked(sandbox.broker, c.number);
        ASSERT_GE(pages.size(), 3) << c.name;
        EXPECT_EQ(pages.at(1).offset, "100") << c.name;
        // The rows by code, as the server pages them, and the table shows
        // each row's own cells.
        for (qint64 i = 1; i < core->leftDataArr.size(); ++i)
            ASSERT_LT(core->leftDataArr.at(i - 1).securityCode(), core->leftDataArr.at(i).securityCode())
                << c.name << " " << i;
        const QList<QZStockItem> watch = core->watchlistNow();
        EXPECT_EQ(core->cellFor("securityCode", loaded - 1, watch).text, core->leftDataArr.last().securityCode())
            << c.name;
        // Row numbers count from 1, so the last row of 300, at index 299, shows "300".
        EXPECT_EQ(core->cellFor("num", loaded - 1, watch).text, QString::number(loaded)) << c.name;

        // Sorted from the header: largest change first, then the other way.
        clickHeader(screen.get(), "highAndLowLimited");
        ASSERT_TRUE(settleOn(screen.get())) << c.name;
        const QList<QZStockGridAsked> sorts = stockGridRequestsAsked(sandbox.broker, c.number);
        EXPECT_EQ(sorts.last().key, "highAndLowLimited") << c.name;
        EXPECT_EQ(sorts.last().order, "DESC") << c.name;
        // Sorting brings back as many rows as were loaded and does not fall back to the first 100.
        EXPECT_EQ(table->numberOfRows(), loaded) << c.name;
        EXPECT_EQ(core->sortedColumn(), "highAndLowLimited") << c.name;
        for (qint64 i = 1; i < core->leftDataArr.size(); ++i)
            ASSERT_GE(changeOf(core, i - 1), changeOf(core, i)) << c.name << " " << i;
        clickHeader(screen.get(), "highAndLowLimited");
        ASSERT_TRUE(settleOn(screen.get())) << c.name;
        EXPECT_EQ(stockGridRequestsAsked(sandbox.broker, c.number).last().order, "ASC") << c.name;
        // Comparing the two ends is enough here to show that the order has turned round; equal
        // changes are allowed.
        EXPECT_LE(changeOf(core, 0), changeOf(core, core->leftDataArr.size() - 1)) << c.name;

        // The chooser on the change column: its 24 items, that one off.
        chooser.clear();
        rightClickHeader(screen.get(), "highAndLowLimited");
        ASSERT_EQ(chooser.size(), 24) << c.name;
        // Compares the whole filtered list, so a second item switched off would fail as well as
        // none.
        EXPECT_EQ(chooser.filter(" (off)"), QStringList{"涨幅 (off)"}) << c.name;
        // The row menu on a row: that row selected, its stock offered.
        rowMenu.clear();
        rightClickRow(screen.get(), 7);
        EXPECT_EQ(core->leftTableSelectedRow, 7) << c.name;
        ASSERT_FALSE(rowMenu.isEmpty()) << c.name;
        // The add item comes first as long as the stock in that row is not in the watchlist.
        EXPECT_EQ(rowMenu.first(), "添加自选") << c.name;
        EXPECT_TRUE(rowMenu.contains("交易")) << c.name;
    }
}

// Follows a chosen column through the column order, the table and the header, so that the three
// cannot drift apart.
TEST_F(QZUSLegacyBoardsWidgetTest, ChoosingAColumnMovesItBeforeTheRightClickedOne)
{
    auto screen = show<QZNasdaqMarket>();
    ASSERT_TRUE(settleOn(screen.get()));
    rightClickHeader(screen.get(), "lastPrice");
    ASSERT_EQ(chooser.filter(" (off)"), QStringList{"最新价 (off)"});
    // Taken before the choice, because the right-clicked column's old index is where the chosen
    // one must arrive.
    const QStringList before = screen->columnOrder();
    screen->chooseColumn("成交量");
    const QStringList after = screen->columnOrder();
    const qsizetype at = before.indexOf("lastPrice");
    // The chosen column comes from further right, so it takes this index and pushes lastPrice one
    // place on.
    EXPECT_EQ(after.at(at), "volume");
    EXPECT_EQ(after.at(at + 1), "lastPrice");
    EXPECT_EQ(screen->leftTableContentView()->identifierAt(int(at)), "volume");
    // The moved column still sorts by its own key.
    clickHeader(screen.get(), "volume");
    ASSERT_TRUE(settleOn(screen.get()));
    // The click point comes from the new order, so this also shows that the header maps the place
    // to the moved column and not to the one that stood there before.
    EXPECT_EQ(stockGridRequestsAsked(sandbox.broker, SandboxUSAShareLists::kUsMarketRequest).last().key, "volume");
}

using QZUSLegacyBoardsScreenshotTest = qz::test::ScreenshotFixture<QZUSLegacyBoardsWidgetTest>;

// Gives the skin's part of the picture's file name: 0 is "white", any other id "dark".
const char *usLegacyBoardsSkin(qint64 skinId) { return skinId == 0 ? "white" : "dark"; }

// Saves three pictures per skin. Each board lives in its own block, so it is gone before the next
// one is shown.
TEST_F(QZUSLegacyBoardsScreenshotTest, NasdaqByChangeEtfAndAllUsWithTheChooser)
{
    // Some trading first, so volumes and changes are not all 0.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        // Applied before any screen of this pass is made, so the boards are built under the skin
        // that their file names state.
        applySkin(skinId);
        {
            auto screen = show<QZNasdaqMarket>();
            ASSERT_TRUE(settleOn(screen.get()));
            clickHeader(screen.get(), "highAndLowLimited");
            ASSERT_TRUE(settleOn(screen.get()));
            // Asks for quotes of the visible rows after the sort, so the picture shows the prices
            // of the rows now on screen.
            screen->logic()->refreshStockListDetail();
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->selectionChanged(2, true);
            // Lets the event loop run for a moment, so that pending layout and painting are done
            // before the grab.
            QTest::qWait(20);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-us-nasdaq-by-change-%1.png").arg(usLegacyBoardsSkin(skinId)))));
        }
        {
            auto screen = show<QZUSETFMarket>();
            ASSERT_TRUE(settleOn(screen.get()));
            QTest::qWait(20);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-us-etf-board-%1.png").arg(usLegacyBoardsSkin(skinId)))));
        }
        {
            auto screen = show<QZUSAllStocks>();
            ASSERT_TRUE(settleOn(screen.get()));
            QMenu *shown = nullptr;
            // Replaces the hook set by show(), because the picture needs the menu itself and not
            // its titles.
            screen->leftTableContentView()->headerView()->setMenuExec(
                [&shown](QMenu *menu, const QPoint &) {
                    Q_EMIT menu->aboutToShow();
                    shown = menu;
                });
            rightClickHeader(screen.get(), "turnOver");
            // Shows that the hook ran during the click just sent, as the menu is drawn from this
            // pointer below.
            ASSERT_TRUE(shown);
            // Just under the right-clicked header, as the menu opens there.
            QWidget *header = screen->leftTableContentView()->headerView();
            const QPoint at =
                header->mapTo(screen.get(), QPoint(headerPoint(screen.get(), "turnOver").x(), header->height()));
            // The point is in the screen's coordinates: the middle of the turnOver column across,
            // and the header's lower edge down.
            const QPixmap picture = legacyMenuPicture(screen.get(), shown, at);
            EXPECT_TRUE(picture.save(
                screenshotPath(QStringLiteral("legacy-us-all-chooser-%1.png").arg(usLegacyBoardsSkin(skinId)))));
        }
    }
}

} // namespace
