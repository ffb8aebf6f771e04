// The Connect board, the index screens and the watchlist screens as widgets
// against the sandbox: pages, sorts, drags and the row menu.

#include "tests/market/legacy/QZLegacyMenuPicture.h"
#include "tests/market/legacy/QZLegacyTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/legacy/QZHKHSCEIIndexStocks.h"
#include "market/legacy/QZHKHSIIndexStocks.h"
#include "market/legacy/QZHKMarketTong.h"
#include "market/legacy/QZMarketAll.h"
#include "market/legacy/QZZxHkMarket.h"
#include "market/legacy/QZZxUSMarket.h"
#include "market/widgets/QZBaseMarketTableVc.h"
#include "sandbox/SandboxHKIndexes.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableView.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

// Builds real screens, acts on them as a member or host would, and checks both what the rows show
// and what was sent out. Each test gets its screen from show(), which plugs in recording
// callbacks, then calls the logic object or sends mouse events, and waits in settleOn() before
// reading rows that depend on a reply. The callbacks write into fields of the fixture through a
// captured this, so a screen must be gone before its fixture is. Watchlist tests call
// mixedWatchlist() before building the screen. The last test runs the same helpers through the
// screenshot fixture to save pictures for two skins.
class QZLegacyScreensWidgetTest : public QZLegacyTestFixture
{
protected:
    QZLegacyListServices screenServices()
    {
        QZLegacyListServices s = services();
        // Adds up items, not calls: one save of eight rows gives 8, and a second identical save
        // would give 16. A test can therefore tell a single save from a repeated one.
        s.saveDataArray = [this](const QList<QZStockItem> &items) { savedCount += int(items.size()); };
        s.uploadOrder = [this](const QString &text) { uploaded.append(text); };
        return s;
    }
    // The menu callback records the entries and returns, so no popup waits for a click during a
    // test. It clears the list first, which leaves execed describing the latest menu alone.
    // viewDidAppear() is called by hand after show(), and callers still have to settle whatever
    // requests that starts.
    template <class Screen> std::unique_ptr<Screen> show()
    {
        auto screen = std::make_unique<Screen>(screenServices());
        screen->resize(1280, 640);
        screen->setMenuExec([this](QMenu *menu, const QPoint &) {
            execed.clear();
            for (QAction *a : menu->actions())
                execed.append(a->text() + (a->isEnabled() ? "" : " (off)"));
        });
        screen->show();
        screen->viewDidAppear();
        return screen;
    }
    // Counts the requests held under the owner of this screen's logic, so another owner's traffic
    // does not matter. The condition also holds when nothing was sent, so a true result does not
    // prove that a request went out; the tests check rows or broker records for that.
    bool settleOn(QZBaseMarketViewController *screen)
    {
        QZLegacyListLogic *l = screen->logic();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }
    // An unknown code gives a default-constructed item rather than a failure.
    QZStockItem stock(const QString &code) const
    {
        const SandboxSecurity *s = sandbox.broker.market().security(code);
        return s ? QZStockItem::itemWithCode(s->securityCode, s->name, s->dataType) : QZStockItem();
    }
    // Finds the entry by its dataType, so no fixed code is needed here. The result is empty when
    // the sandbox has no such security.
    QString usBlock() const
    {
        for (const SandboxSecurity &s : sandbox.broker.market().securities())
            if (s.dataType == QLatin1String("20007"))
                return s.securityCode;
        return {};
    }
    // Builds eight entries whose order matters to the tests: the usBlock() entry is last, at row
    // 7. Markets are interleaved so that a board showing one market has to pick its stocks out of
    // the list, and each market board still needs three rows for the drag from row 2.
    void mixedWatchlist()
    {
        watchlist.clear();
        for (const QString &code : {QStringLiteral("00700.HK"), QStringLiteral("AAPL"), QStringLiteral("600000.SH"),
                                    QStringLiteral("00005.HK"), QStringLiteral("HSI.HK"), QStringLiteral("TSLA"),
                                    QStringLiteral("00388.HK"), usBlock()})
            watchlist.append(stock(code));
    }
    // Reads the order held by the logic, not the drawn cells, so tests compare the table's row
    // count separately.
    static QStringList codes(const QZLegacyListLogic *logic)
    {
        QStringList out;
        for (const auto &row : logic->leftDataArr)
            out.append(row.securityCode());
        return out;
    }
    // A left-button drag on the table from one row to another, as the
    // member's mouse makes it.
    static void drag(QZBaseMarketViewController *screen, int from, int to)
    {
        QZTableView *table = screen->leftTableContentView()->tableView();
        // Both centres are taken before the press, so the path stays fixed even if rows shift
        // while the drag is under way.
        const QPointF a = table->rectOfRow(from).center();
        const QPointF b = table->rectOfRow(to).center();
        QMouseEvent press(QEvent::MouseButtonPress, a, table->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(table, &press);
        // The pointer moves in quarters of the distance and ends exactly on the target. From row 2
        // to row 0 that is half a row height per step. The divisor is 4.0 because integer division
        // would keep the pointer at the start until the last step.
        for (int i = 1; i <= 4; ++i) {
            const QPointF at = a + (b - a) * (i / 4.0);
            // Qt reports a move with no causing button but with the left button held; the release
            // below is the reverse, with left as the cause and none still held.
            QMouseEvent move(QEvent::MouseMove, at, table->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(table, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, b, table->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(table, &release);
    }
    // Calls the screen's handler directly instead of sending the event through the table. The
    // event lives on the stack, so it is valid for this call alone. Tests read execed straight
    // afterwards.
    void rightClickRow(QZBaseMarketViewController *screen, int row)
    {
        QZTableView *table = screen->leftTableContentView()->tableView();
        const QPointF at = table->rectOfRow(row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, table->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        screen->tableViewDidRightMouseDown(table, &press);
    }
    // Matches the full title and returns null if none fits. It goes to the menu itself because
    // execed keeps texts, which cannot be triggered.
    static QAction *menuItem(QZBaseMarketViewController *screen, const QString &title)
    {
        for (QAction *a : screen->rightClickMenu()->actions())
            if (a->text() == title)
                return a;
        return nullptr;
    }

    // A disabled entry is stored with " (off)" appended, so comparing against plain titles also
    // checks that every entry is enabled.
    QStringList execed;
    QStringList uploaded;
    int savedCount = 0;
};

TEST_F(QZLegacyScreensWidgetTest, ConnectBoardPagesAndSortsOnTheServer)
{
    auto screen = show<QZHKMarketTong>();
    ASSERT_TRUE(settleOn(screen.get()));
    QZTableView *table = screen->leftTableContentView()->tableView();
    EXPECT_EQ(table->numberOfRows(), 100);
    EXPECT_EQ(table->selectedRow(), 0);
    QZScrollView *scroll = screen->leftTableContentView()->tableviewScrollView();
    // The offset is the full document height, which puts the view at the end before the reload
    // check is called by hand.
    scroll->setContentOffset({0, qreal(scroll->documentView()->height())});
    screen->scrollViewDidScrollToTriggerReload(scroll);
    ASSERT_TRUE(settleOn(screen.get()));
    EXPECT_EQ(table->numberOfRows(), 200);
    // The second page starts after the 100 rows already loaded.
    EXPECT_EQ(asked(SandboxHKBoards::kConnectRequest).last().offset, "100");
    // settleOn() waits for requests, not for scheduled time, so the interval is moved on by hand
    // before the header click.
    m_scheduler.advance(QZLegacyListLogic::kReleaseMs);
    screen->logic()->headerClicked("highAndLowLimited");
    ASSERT_TRUE(settleOn(screen.get()));
    // The expected order comes from the sandbox's own sort of the board, first 200 rows from
    // offset 0. Reordering just the rows already loaded would match only if they happened to be
    // the same 200.
    const auto sorted = SandboxHKBoards::page(sandbox.broker.market(), SandboxHKBoards::Board::Connect,
                                              "highAndLowLimited", "DESC", 0, 200);
    ASSERT_EQ(table->numberOfRows(), 200);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(screen->logic()->leftDataArr.at(i).securityCode(),
                  QString::fromStdString(sorted.data(i).securitycode()))
            << i;
    // Its menu: the board's three items.
    rightClickRow(screen.get(), 1);
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易", "股票预警"}));
}

TEST_F(QZLegacyScreensWidgetTest, HsiScreenShowsItsConstituentsAndTheirQuotes)
{
    auto screen = show<QZHKHSIIndexStocks>();
    ASSERT_TRUE(settleOn(screen.get()));
    QZTableView *table = screen->leftTableContentView()->tableView();
    EXPECT_EQ(table->numberOfRows(), 0) << "asked by its container, not at load";
    screen->logic()->refreshdata();
    ASSERT_TRUE(settleOn(screen.get()));
    EXPECT_EQ(table->numberOfRows(), SandboxHKIndexes::constituents("HSI.HK").size());
    // Drops the records of the loading requests, so the count below covers this one refresh.
    sandbox.broker.clearRecords();
    screen->logic()->refreshStockListDetail();
    ASSERT_TRUE(settleOn(screen.get()));
    ASSERT_EQ(detailsAsked().size(), 1);
    const auto [first, count] = screen->logic()->visibleRows();
    EXPECT_EQ(first, 0);
    // Quotes are requested for the rows in view, so the size is compared with the visible count
    // and not with the full list of constituents.
    EXPECT_EQ(detailsAsked()[0].size(), count);
    // Its menu has no alert item.
    rightClickRow(screen.get(), 2);
    EXPECT_EQ(execed, (QStringList{"添加自选", "交易"}));
    EXPECT_EQ(screen->logic()->leftTableSelectedRow, 2);
}

TEST_F(QZLegacyScreensWidgetTest, WatchlistBoardsTakeADragAndOpenTheirRowMenu)
{
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<QZBaseMarketViewController>()> make;
        // True where a drag must upload the order once and save every row; the other boards must
        // reorder without calling either callback.
        bool sends;
    };
    const Case cases[] = {
        {"all", [this] { return show<QZMarketAll>(); }, true},
        {"hk", [this] { return show<QZZxHkMarket>(); }, false},
        {"us", [this] { return show<QZZxUSMarket>(); }, false},
    };
    for (const Case &c : cases) {
        mixedWatchlist();
        // The counters belong to the fixture and would otherwise carry over from the previous
        // case.
        uploaded.clear();
        savedCount = 0;
        auto screen = c.make();
        QZLegacyListLogic *logic = screen->logic();
        // As a host loads them: the Hong Kong board drawn at its first build.
        logic->canReload = true;
        logic->requestStockList();
        logic->refreshStockListDetail();
        ASSERT_TRUE(settleOn(screen.get())) << c.name;
        // The refresh above was issued before the list had settled. This one runs with the rows in
        // place, ahead of the price check below.
        logic->refreshStockListDetail();
        ASSERT_TRUE(settleOn(screen.get())) << c.name;
        QZTableView *table = screen->leftTableContentView()->tableView();
        const QStringList before = codes(logic);
        ASSERT_GE(before.size(), 3) << c.name;
        ASSERT_EQ(table->numberOfRows(), before.size()) << c.name;
        EXPECT_FALSE(logic->leftDataArr.at(0).lastPrice.isEmpty()) << c.name << ": priced";

        drag(screen.get(), 2, 0);
        QStringList after = before;
        // With rows A, B, C, dragging row 2 to row 0 gives C, A, B.
        after.move(2, 0);
        EXPECT_EQ(codes(logic), after) << c.name;
        EXPECT_EQ(table->numberOfRows(), after.size()) << c.name;
        EXPECT_EQ(uploaded.size(), c.sends ? 1 : 0) << c.name;
        EXPECT_EQ(savedCount, c.sends ? after.size() : 0) << c.name;
        ASSERT_TRUE(settleOn(screen.get())) << c.name;

        rightClickRow(screen.get(), 1);
        EXPECT_EQ(execed, (QStringList{"交易", "删除自选", "查看报价", "置顶", "所属板块", "股票预警"})) << c.name;
        EXPECT_EQ(table->selectedRow(), 1) << c.name;
        // 查看报价 opens the table's own selected row.
        QList<QString> opened;
        // The handler is static and holds a reference to the local list, so it is reset below
        // before that list goes out of scope.
        QZMainWindowHook::setSwithToModuleHandler([&opened](qint64, const QZStockItem *s) {
            opened.append(s ? s->securityCode() : QString());
        });
        // The right click left row 1 selected. Selecting row 0 makes the two differ, so the result
        // shows which one the command reads.
        table->selectRowIndexes({0}, false);
        menuItem(screen.get(), "查看报价")->trigger();
        EXPECT_EQ(opened, QStringList{after.at(0)}) << c.name;
        QZMainWindowHook::setSwithToModuleHandler({});
        // 置顶 on row 2 shows the new order at once.
        rightClickRow(screen.get(), 2);
        menuItem(screen.get(), "置顶")->trigger();
        QStringList top = after;
        // Continuing from C, A, B, row 2 goes to the front and gives B, C, A. The check comes
        // before settling, so it cannot depend on a reply.
        top.move(2, 0);
        EXPECT_EQ(codes(logic), top) << c.name;
        EXPECT_EQ(table->selectedRow(), 0) << c.name;
        ASSERT_TRUE(settleOn(screen.get())) << c.name;
    }
}

TEST_F(QZLegacyScreensWidgetTest, WatchlistDeleteAsksWithTheQuestionAndRemovesTheStock)
{
    mixedWatchlist();
    auto screen = show<QZMarketAll>();
    screen->logic()->requestStockList();
    ASSERT_TRUE(settleOn(screen.get()));
    bool icon = false;
    QString askedCode;
    // Stands in for the dialog and answers yes, while keeping what it was asked.
    screen->setConfirm([&](const QZStockItem &stock, bool withIcon) {
        icon = withIcon;
        askedCode = stock.securityCode();
        return true;
    });
    rightClickRow(screen.get(), 3);
    // Read before the trigger, because afterwards row 3 holds a different stock.
    const QString code = screen->logic()->leftDataArr.at(3).securityCode();
    menuItem(screen.get(), "删除自选")->trigger();
    EXPECT_TRUE(icon);
    EXPECT_EQ(askedCode, code);
    EXPECT_EQ(removed, QStringList{code});
    EXPECT_FALSE(codes(screen->logic()).contains(code));
    // Eight entries less the deleted one. The last entry has moved from row 7 to row 6, which is
    // the row clicked next.
    EXPECT_EQ(screen->leftTableContentView()->tableView()->numberOfRows(), 7);
    // A block row's alert item is off.
    rightClickRow(screen.get(), 6);
    EXPECT_EQ(execed.last(), "股票预警 (off)");
}

using QZLegacyScreensScreenshotTest = qz::test::ScreenshotFixture<QZLegacyScreensWidgetTest>;

const char *legacyScreensSkin(qint64 skinId) { return skinId == 0 ? "white" : "black"; }

TEST_F(QZLegacyScreensScreenshotTest, ConnectIndexAndWatchlistInEachSkin)
{
    // Stepped once before the loop, so these steps are shared by both skins.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        // Applied before any screen is built, so each one is created under the skin it is pictured
        // in.
        applySkin(skinId);
        {
            auto screen = show<QZHKMarketTong>();
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->headerClicked("highAndLowLimited");
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->selectionChanged(2, true);
            // Lets the event loop run briefly so that queued repaints are handled before the grab.
            QTest::qWait(20);
            EXPECT_TRUE(screen->grab().save(
                screenshotPath(QStringLiteral("legacy-connect-board-%1.png").arg(legacyScreensSkin(skinId)))));
        }
        {
            auto screen = show<QZHKHSCEIIndexStocks>();
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->refreshdata();
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->refreshStockListDetail();
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->selectionChanged(0, true);
            QTest::qWait(20);
            EXPECT_TRUE(screen->grab().save(screenshotPath(
                QStringLiteral("legacy-hscei-constituents-%1.png").arg(legacyScreensSkin(skinId)))));
        }
        {
            mixedWatchlist();
            auto screen = show<QZMarketAll>();
            ASSERT_TRUE(settleOn(screen.get()));
            screen->logic()->refreshStockListDetail();
            ASSERT_TRUE(settleOn(screen.get()));
            QMenu *shown = nullptr;
            // Replaces the recording callback from show(), so execed is not updated here. The
            // pointer is used after the callback returns, which relies on the screen keeping its
            // menu alive.
            screen->setMenuExec([&shown](QMenu *menu, const QPoint &) { shown = menu; });
            rightClickRow(screen.get(), 4);
            ASSERT_TRUE(shown);
            QZTableView *table = screen->leftTableContentView()->tableView();
            // Beside the name, where the member clicked.
            const QPoint at = table->mapTo(screen.get(), QPoint(250, int(table->rectOfRow(4).center().y())));
            const QPixmap picture = legacyMenuPicture(screen.get(), shown, at);
            EXPECT_TRUE(picture.save(
                screenshotPath(QStringLiteral("legacy-market-all-row-menu-%1.png").arg(legacyScreensSkin(skinId)))));
        }
    }
}

} // namespace
