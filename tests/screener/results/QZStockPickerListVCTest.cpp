// The screener result list widget against the sandbox on 127.0.0.1, and its
// pictures for people.

#include "screener/results/QZStockPickerListVC.h"

#include "tests/screener/QZScreenerSandboxFixture.h"
#include "tests/screener/results/QZPickerTestWindow.h"
#include "tests/support/QZAlertSeed.h"
#include "tests/support/QZGridPaintWatch.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/support/QZWatchlistSeed.h"

#include "sandbox/SandboxMarket.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/QZStackArea.h"

#include "MemberDataMessages.pb.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"

#include "MemberDataMessages.pb.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The tests pass pick type "2" for Hong Kong lists and "3" for US ones. The default conditions are
// an empty JSON object, so a plan without a second argument sets no bounds of its own.
QZMyStrategyPlanModel pickerVCPlan(const QString &pickType, const QString &conditions = QStringLiteral("{}"))
{
    QZMyStrategyPlanModel plan;
    plan.setPickType(pickType);
    plan.setPickIndexInfo(conditions);
    return plan;
}

// A test calls make, sends a plan with requestStockPicker and waits on settled before it reads any
// row, because the answers come back through the event loop.
class QZStockPickerListVCTest : public QZScreenerSandboxFixture
{
protected:
    // The sockets are set before the widget is shown and told that it appeared, so requests
    // started by those steps have a connection to use. With true the refresh button stays hidden,
    // with false it shows. The caller owns the widget, which dies with the test's scope.
    std::unique_ptr<QZStockPickerListVC> make(bool isStockPickView)
    {
        auto vc = std::make_unique<QZStockPickerListVC>(isStockPickView);
        vc->logic()->setSockets(session.manager());
        vc->resize(1200, 640);
        vc->show();
        vc->viewDidAppear();
        return vc;
    }
    // Rows must be there and no request of this widget's logic may be pending. On a first query
    // the rows make it wait; on a repeat the old rows are still there, so only the pending count
    // does. A repeat must therefore be counted as pending before this is called. A plan that
    // matches nothing can never settle.
    bool settled(QZStockPickerListVC *vc)
    {
        return waitFor([vc] {
            return !vc->logic()->dataArrM.isEmpty() && qz::Request::pendingCount(vc->logic()->lifetime().owner()) == 0;
        });
    }
};

TEST_F(QZStockPickerListVCTest, TheCountLabelPaintsTheTotalInTheFocusColour)
{
    auto vc = make(true);
    EXPECT_FALSE(vc->btnRefresh()->isVisible());
    vc->requestStockPicker(pickerVCPlan("2"));
    ASSERT_TRUE(settled(vc.get()));
    const qint64 total = vc->logic()->stocksCount;
    ASSERT_GT(total, 0);
    const QString label = vc->lblstocksCount()->text();
    // QColor::name() gives the "#rrggbb" form that the span carries. The total is put in as plain
    // digits without group separators, so 1234 is looked for as "1234".
    const QString focus = skin()->colorForName("kTheme_t_focus").name();
    EXPECT_TRUE(label.contains(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(focus).arg(total)))
        << label.toStdString();
    EXPECT_TRUE(label.contains(QStringLiteral("共有")));
    EXPECT_TRUE(label.contains(QStringLiteral("只标的满足筛选条件")));
    EXPECT_EQ(vc->tableGrid()->numberOfRows(), vc->logic()->dataArrM.size());
    // No bar stands above the grid here; with one the grid would start at 50, as the next test
    // checks.
    EXPECT_EQ(vc->tableGrid()->geometry().top(), 0);

    // My screens shows the refresh button; it runs the plan again.
    auto mine = make(false);
    EXPECT_TRUE(mine->btnRefresh()->isVisible());
    mine->requestStockPicker(pickerVCPlan("3"));
    ASSERT_TRUE(settled(mine.get()));
    // Forgets the first query once it has settled, so the single request counted below can only
    // come from the click.
    sandbox.broker.clearRecords();
    QTest::mouseClick(mine->btnRefresh(), Qt::LeftButton);
    ASSERT_TRUE(settled(mine.get()));
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Quote, 10050).size(), 1);
}

TEST_F(QZStockPickerListVCTest, ABasicQuoteListShowsTheBarAboveTheGrid)
{
    // The flag sits on the shared current user, not on the widget, and is set before the widget
    // exists so that its first query already sees it.
    UserModel::currentUser()->setCanReadLv2(false);
    auto vc = make(true);
    vc->requestStockPicker(pickerVCPlan("2"));
    ASSERT_TRUE(settled(vc.get()));
    ASSERT_TRUE(vc->bmpVC());
    // The bar takes the full width at a height of 50, and the grid begins right under it at 50,
    // with no gap or overlap.
    EXPECT_EQ(vc->bmpVC()->geometry(), QRect(0, 0, vc->bottomView()->width(), 50));
    EXPECT_EQ(vc->tableGrid()->geometry().top(), 50);
    EXPECT_EQ(vc->tableGrid()->numberOfRows(), 20);
    // A US plan needs no bar.
    vc->requestStockPicker(pickerVCPlan("3"));
    // The same widget is used again on purpose: the bar of the first plan has to go and the grid
    // has to move back up to 0.
    ASSERT_TRUE(settled(vc.get()));
    EXPECT_FALSE(vc->bmpVC());
    EXPECT_EQ(vc->tableGrid()->geometry().top(), 0);
}

TEST_F(QZStockPickerListVCTest, KeysAndTheRowMenu)
{
    // Stays at -1 until the handler runs, so -1 after a key press means that no module was opened.
    qint64 module = -1;
    QZMainWindowHook::setSwithToModuleHandler([&module](qint64 m, const QZStockItem *) { module = m; });
    auto vc = make(true);
    vc->requestStockPicker(pickerVCPlan("2"));
    ASSERT_TRUE(settled(vc.get()));
    // Return with no row selected does nothing.
    EXPECT_EQ(vc->logic()->selectRow, -1);
    QTest::keyClick(vc->tableGrid(), Qt::Key_Return);
    EXPECT_EQ(module, -1);
    // An index row: F10 opens nothing.
    QZMraketSocketModel index;
    index.setSecurityCode("HSI");
    index.dataType = "10001";
    vc->logic()->dataArrM[0] = index;
    // Row 2 is selected first, so the step to row 0 is a change from another row, and selectRow
    // has to follow it.
    vc->tableGrid()->setSelectedRowIndexes(qz::QZIndexSet(2));
    vc->tableGrid()->setSelectedRowIndexes(qz::QZIndexSet(0));
    EXPECT_EQ(vc->logic()->selectRow, 0);
    // The stack may be empty, so both states are compared: first whether there is a top at all,
    // then whether it is the same object. F10 still counts as handled, since handleKey returns
    // true.
    const auto top = QZStackArea::shareStackManager()->getTop();
    EXPECT_TRUE(vc->handleKey(Qt::Key_F10));
    const auto after = QZStackArea::shareStackManager()->getTop();
    EXPECT_EQ(top.has_value(), after.has_value());
    if (top && after) {
        EXPECT_EQ(top->object, after->object);
    }
    // Row 1 still holds a stock from the sandbox, unlike the index put into row 0, and Return on
    // it reaches the handler with module 1.
    vc->tableGrid()->setSelectedRowIndexes(qz::QZIndexSet(1));
    EXPECT_EQ(vc->logic()->selectRow, 1);
    QTest::keyClick(vc->tableGrid(), Qt::Key_Return);
    EXPECT_EQ(module, 1);

    // Called directly with a row number, without a click. A row past the end, such as 9999, gives
    // a null menu instead of an empty one.
    QMenu *menu = vc->setupRightClickMenu(1);
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction *a : menu->actions())
        titles.append(a->text());
    EXPECT_EQ(titles, (QStringList{"添加自选", "股票预警", "交易"}));
    EXPECT_FALSE(vc->setupRightClickMenu(9999));
    vc->viewDidDisappear();
    const auto pushed = QZStackArea::shareStackManager()->getTop();
    // Once the widget has disappeared, it is the top entry of the stack, and the entry carries the
    // plan's pick type "2" as its first level menu.
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->object, vc.get());
    EXPECT_EQ(pushed->firstLevelMenu, "2");
}

// A right-click opens the row's menu, and its commands act on that row's
// security, also when the results are answered again while the menu shows
// (a new quote connection asks them afresh and takes the selection away).
TEST_F(QZStockPickerListVCTest, TheRowMenuActsOnTheRightClickedRowsSecurity)
{
    QString warned;
    QZMainWindowHook::setStockWarningHandler(
        [&warned](const QZStockItem &stock) { warned = stock.securityCode(); });
    auto vc = make(true);
    vc->requestStockPicker(pickerVCPlan("2"));
    ASSERT_TRUE(settled(vc.get()));
    QZTableGrid *grid = vc->tableGrid();
    // Not row 0, so a command that fell back to the first row would give another code and fail.
    const qint64 row = 1;
    // Copied before the results are asked again, so the final comparison does not depend on what
    // the row holds by then.
    const QString code = vc->logic()->dataArrM.at(row).securityCode();
    // rectOfRow is in the grid's coordinates, but the click is sent to the content view, so the
    // point has to be mapped into that child first.
    const QPoint at = grid->contentView()->mapFrom(grid, grid->rectOfRow(row).center().toPoint());
    QTest::mouseClick(grid->contentView(), Qt::RightButton, Qt::NoModifier, at);
    QMenu *menu = vc->rightClickMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(grid->selectedRowIndexes().firstIndex(), row);
    // The warning command is second in the menu; the text check stops the test if the order
    // changes, before a wrong command is triggered.
    QAction *warning = menu->actions().at(1);
    ASSERT_EQ(warning->text(), QStringLiteral("股票预警"));

    // Asks for the results again while the menu is open. The action is triggered only after the
    // new answer has settled, so it has to remember its security and cannot rely on the selection.
    vc->logic()->hqInitSuccess();
    ASSERT_TRUE(settled(vc.get()));
    warning->trigger();
    menu->hide();
    EXPECT_EQ(warned, code);
}

using QZStockPickerListScreenshotTest = qz::test::ScreenshotFixture<QZStockPickerListVCTest>;

const char *pickerVCSkinName(qint64 skinId) { return skinId == 0 ? "white" : "dark"; }

// Saves four pictures, one for each pair of skin and quote level, for example
// screener-results-hk-level2-white.png. Skin and level are set before the widget is made.
TEST_F(QZStockPickerListScreenshotTest, HongKongLevel2AndBasicQuoteLists)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        applySkin(skinId);
        for (const bool level2 : {true, false}) {
            UserModel::currentUser()->setCanReadLv2(level2);
            auto vc = make(false);
            vc->resize(1400, 700);
            // Level 2: the stocks at the price of a delayed one, so its
            // mark shows; basic quotes: a wide screen.
            QString conditions = QStringLiteral(R"({"lastPrice":["1",""],"roe":["5",""]})");
            if (level2) {
                const SandboxMarket &market = sandbox.broker.market();
                for (const SandboxSecurity &s : market.securities()) {
                    if (s.dataType == QLatin1String("10000") && !s.realTime) {
                        // The sandbox keeps prices in thousandths, so a last of 10000 is 10.0 and
                        // the bounds become "9.800" and "10.200". The band of 2 percent each way
                        // keeps the delayed stock itself in the result. The first match ends the
                        // search.
                        const double price = double(market.quote(s.securityCode)->last) / 1000.0;
                        conditions = QStringLiteral(R"({"lastPrice":["%1","%2"]})")
                                         .arg(price * 0.98, 0, 'f', 3)
                                         .arg(price * 1.02, 0, 'f', 3);
                        break;
                    }
                }
            }
            vc->requestStockPicker(pickerVCPlan("2", conditions));
            ASSERT_TRUE(settled(vc.get()));
            // A bell on the second row, the first row in the watchlist.
            const auto &rows = vc->logic()->dataArrM;
            // The pictures use rows 0, 1 and 2: watchlist, bell and selection, each on a row of
            // its own so that the marks do not cover each other.
            ASSERT_GE(rows.size(), 3);
            qzSeedAlert(sandbox.broker, QString::fromLatin1(kMember), rows.at(1).securityCode());
            qzSeedWatchlist({QZStockItem::itemWithCode(rows.at(0).securityCode(), rows.at(0).name, "10000")});
            vc->logic()->refreshStockWarningSign();
            ASSERT_TRUE(settled(vc.get()));
            if (level2) {
                vc->logic()->refreshTableList();
                ASSERT_TRUE(settled(vc.get()));
            } else {
                vc->logic()->refreshBMP();
                ASSERT_TRUE(settled(vc.get()));
            }
            vc->tableGrid()->setSelectedRowIndexes(qz::QZIndexSet(2));
            // Runs the event loop briefly so that pending layout and paint work is done before the
            // grab.
            QTest::qWait(30);
            const QString name = QStringLiteral("screener-results-%1-%2.png")
                                     .arg(level2 ? QStringLiteral("hk-level2") : QStringLiteral("hk-basic"),
                                          QLatin1String(pickerVCSkinName(skinId)));
            EXPECT_TRUE(vc->grab().save(screenshotPath(name)));
            qzForgetWatchlist();
        }
    }
}

} // namespace

namespace {

// The prefix "U" and the width 4 match the codes U0000 to U0059 that the test lists. A movedRow of
// -1 changes no row; otherwise that one row gets the given price.
HqDetailBySecurityCodesResponse pickerVCWindow(int count, int movedRow = -1, const char *price = "")
{
    return qzPickerTestWindow(count, QStringLiteral("U"), 4, "", "20000", movedRow, price);
}

// A window answer that only changes a price draws that cell again, and what
// the window shows equals the list drawn afresh with the new price.
TEST_F(QZStockPickerListVCTest, AWindowAnswerRedrawsOnlyTheChangedCells)
{
    // Made without make(), so no sockets are set and the rows come only from the answers handed in
    // below.
    auto vc = std::make_unique<QZStockPickerListVC>(false);
    vc->resize(1200, 640);
    vc->show();
    // Qt paints only exposed windows, so the paint watch would have nothing to record before this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.get()));
    QZStockPickerListLogic *logic = vc->logic();
    logic->marketType = 2;
    // Scrolling while the rows come: nothing is asked of a server.
    logic->isScrollViewing = true;
    StockPickerQueryListResponse codes;
    codes.set_totalcount("60");
    for (int i = 0; i < 60; ++i)
        codes.add_stockcode(QStringLiteral("U%1").arg(i, 4, 10, QLatin1Char('0')).toStdString());
    logic->configTableViewData(codes);
    logic->isScrollViewing = false;
    // Set by hand because no window request was sent; it covers the 60 rows of the answers that
    // follow.
    logic->lastRefRange = {0, 60};
    logic->detailAnswer(pickerVCWindow(60), QZStockPickerListLogic::DetailKind::Window);
    // Lets the first full paint happen before the watch starts.
    QApplication::processEvents();

    QZTableGrid *grid = vc->tableGrid();
    QWidget *content = grid->contentView();
    QZGridPaintWatch paints(content);
    const auto paint = [&paints] { return paints.painted(); };
    const auto expectNothingStale = [&vc, &paints] { paints.expectNothingStale(vc.get()); };
    // The cell's frame is in scrolled content coordinates; taking off the offset gives the place
    // on the widget, rounded outwards to whole pixels to compare with a paint region.
    const auto cellRect = [grid](qint64 column, qint64 row) {
        return grid->contentView()->frameOfCellAtColumn(column, row).translated(-grid->contentOffset()).toAlignedRect();
    };
    paint();
    expectNothingStale();

    // The same answer again must cause no painting at all.
    logic->detailAnswer(pickerVCWindow(60), QZStockPickerListLogic::DetailKind::Window);
    EXPECT_TRUE(paint().isEmpty());

    logic->detailAnswer(pickerVCWindow(60, 4, "10.55"), QZStockPickerListLogic::DetailKind::Window);
    const QRegion painted = paint();
    const qint64 lastPrice = vc->gridModel()->columnIndexOf(QStringLiteral("lastPrice"));
    // Cut to the visible part, as nothing outside it is painted. An empty rest would make the next
    // check pass without proving anything, so it ends the test.
    const QRect cell = cellRect(lastPrice, 4).intersected(content->rect());
    ASSERT_FALSE(cell.isEmpty());
    // Nothing left after the subtraction means the whole cell was painted. The cell below it and
    // the name in the same row must stay untouched.
    EXPECT_TRUE(QRegion(cell).subtracted(painted).isEmpty());
    EXPECT_FALSE(painted.intersects(cellRect(lastPrice, 5)));
    EXPECT_FALSE(painted.intersects(cellRect(vc->gridModel()->columnIndexOf(QStringLiteral("name")), 4)));
    EXPECT_EQ(vc->objectValueForColumn(grid, lastPrice, 4).value_or(QVariant()).toString(), "10.55");
    expectNothingStale();
}

} // namespace
