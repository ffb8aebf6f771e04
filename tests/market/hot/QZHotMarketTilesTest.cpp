/*
 * Exercises the tiles of the hot-market dashboards: fund flow, rankings, blocks, the rise and fall
 * distribution, the index chart, and gainers and losers. A tile or its logic sends a request to
 * the sandbox broker, the test waits until the owner's requests are done, and then compares the
 * recorded request, the logic's data and what the widget shows. Several tests put two requests in
 * flight or swap the broker's handler, to fix what a late, short or refused answer may change.
 * Pure calculations such as chart geometry, quote lines and jump targets are checked without a
 * broker.
 */
#include "market/hot/QZHotMarketBarChart.h"
#include "market/hot/QZHotMarketBarChartVC.h"
#include "market/hot/QZHotMarketPlateVC.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketTableView.h"
#include "market/hot/QZHotMarketTimeChartVC.h"
#include "market/hot/QZHotMarketZdLogic.h"
#include "market/hot/QZHotMarketZdVC.h"

#include "charts/panel/KlineTimeChartSwitchView.h"
#include "common/QZMainWindowHook.h"
#include "common/QZSkinThemeManager.h"
#include "market/module/MarketSendDataDelegate.h"
#include "market/widgets/QZMarketPaintedRowView.h"
#include "protocol/Request.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHotTiles.h"
#include "sandbox/SandboxIndexDistribution.h"
#include "sandbox/SandboxMarket.h"
#include "session/member/UserModel.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include "BlockFundFlowMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class HotTilesContainer : public MarketSendDataDelegate
{
public:
    // Keeps the code of the item and not the item itself; the table pointer is borrowed and serves
    // for comparison.
    void hotMarketTableView(QZTableView *tableView, const QZStockItem &item, qint64 row) override
    {
        reports.append({tableView, item.securityCode(), row});
    }
    struct Report
    {
        QZTableView *table;
        QString code;
        qint64 row;
    };
    QList<Report> reports;
};

// Gives each test its own broker and a connected session, so recorded requests and replaced
// handlers do not carry over from one test to the next.
class QZHotMarketTilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserModel::currentUser()->setCanReadLv2(true);
        QZMainWindowHook::clearHandlers();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
    }
    // The session disconnects before its broker stops. Hooks are cleared because the tests install
    // handlers that refer to their local variables.
    void TearDown() override
    {
        quotes.disconnect();
        sandbox.stop();
        QZMainWindowHook::clearHandlers();
    }
    // Takes the request owner instead of a logic, since the tiles here have logics of different
    // types. With nothing pending it returns at once, so the request must already have been sent.
    static bool settle(QObject *owner)
    {
        return qz::test::SandboxQuoteSession::waitFor([owner] { return qz::Request::pendingCount(owner) == 0; });
    }
    // The caller names the message type that belongs to the request number. Without a recorded
    // request the default message comes back and the caller's comparison fails.
    template <class M> M lastAsked(qint32 number) const
    {
        M m;
        const QList<SandboxRequestRecord> all = sandbox.broker.requests(SandboxChannel::Quote, number);
        if (!all.isEmpty())
            all.last().envelope->payload().UnpackTo(&m);
        return m;
    }
    // Records pile up during a test, so callers take the count before a step and compare the
    // difference.
    qsizetype askedCount(qint32 number) const { return sandbox.broker.requests(SandboxChannel::Quote, number).size(); }

    // Must stay above the session, which refers to it and has to be destroyed first.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
};

using Kind = QZHotMarketRankLogic::Kind;

// Builds a row as an answer would carry it, with change and flow as unformatted text, so the cell
// tests can see how the logic writes them.
std::shared_ptr<HqFundFlowListVO> fundRecord(const char *code, const char *change, const char *flow)
{
    auto vo = std::make_shared<HqFundFlowListVO>();
    vo->set_securitycode(code);
    vo->set_name("名字");
    vo->set_lastprice("12.30");
    vo->set_highandlowlimited(change);
    vo->set_fundflow(flow);
    vo->set_datatype("10001");
    return vo;
}

// ---- Fund flow -------------------------------------------------------------------------------

TEST_F(QZHotMarketTilesTest, FundFlowAsksInflowDescendingAndOutflowAscendingByMarket)
{
    // The market picks the data type and the tab picks the direction: inflow is asked descending
    // with flow type 0, outflow ascending with flow type 1.
    struct Case
    {
        qint64 market, tab;
        const char *dataType, *order, *flowType;
    } cases[] = {
        {0, 0, "10000", "DESC", "0"}, {0, 1, "10000", "ASC", "1"}, {1, 0, "30000", "DESC", "0"},
        {1, 1, "30000", "ASC", "1"},  {2, 0, "20000", "DESC", "0"}, {2, 1, "20000", "ASC", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("market %1 tab %2").arg(c.market).arg(c.tab).toStdString());
        QZHotMarketRankLogic logic(Kind::FundFlow, c.market);
        logic.setSockets(quotes.manager());
        EXPECT_EQ(logic.tabTitles(), (QStringList{"资金流入", "资金流出"}));
        EXPECT_EQ(QZHotMarketRankLogic::headerTitles(logic.currentList()).last(), "净流入");
        logic.selectTab(c.tab);
        ASSERT_TRUE(settle(logic.lifetime().owner()));
        const auto asked = lastAsked<HqPublicQueryFundFlowListRequest>(10033);
        EXPECT_EQ(asked.datatype(), c.dataType);
        EXPECT_EQ(asked.order(), c.order);
        EXPECT_EQ(asked.offset(), "0");
        EXPECT_EQ(asked.limit(), "10");
        EXPECT_EQ(asked.fundflowtype(), c.flowType);
        // Ten rows, ranked as asked.
        ASSERT_EQ(logic.numberOfRows(), 10);
        // Each tab has its own row list, so the rows are read by the tab that was asked.
        const double first = QZHotMarketRankLogic::field(logic.rows(c.tab).first(), "fundFlow").toDouble();
        const double last = QZHotMarketRankLogic::field(logic.rows(c.tab).last(), "fundFlow").toDouble();
        // Ascending order puts the most negative flow first, so the outflow tab starts with the
        // largest outflow.
        EXPECT_TRUE(c.tab == 0 ? first >= last : first <= last) << first << " " << last;
        EXPECT_NE(logic.cellAt("fundFlow", 0).text, "--");
    }
    // Another market type sends no data type, and the sandbox refuses it.
    QZHotMarketRankLogic other(Kind::FundFlow, 5);
    other.setSockets(quotes.manager());
    other.refresh();
    ASSERT_TRUE(settle(other.lifetime().owner()));
    EXPECT_TRUE(lastAsked<HqPublicQueryFundFlowListRequest>(10033).datatype().empty());
    // The refused request leaves the list as empty as it was at the start.
    EXPECT_EQ(other.numberOfRows(), 0);
}

TEST_F(QZHotMarketTilesTest, FundFlowCellsWriteAmountsInUnitsAndChangesBySign)
{
    // Amounts are scaled to the unit and cut to two decimals: 123456789 / 100000000 = 1.2346 gives
    // "1.23亿", -56789 / 10000 = -5.6789 gives "-5.68万", and 999 stays below the first unit as
    // "999.00". A positive flow gets no plus sign, unlike a positive change. The colour follows
    // the sign of the value itself, so change and flow of one row can differ.
    struct Case
    {
        const char *code, *change, *flow;
        const char *codeText, *changeText, *changeColor, *flowText, *flowColor;
    } cases[] = {
        {"00700.HK", "-0.52", "123456789", "00700", "-0.52%", "kTheme_main_fall", "1.23亿", "kTheme_main_rise"},
        {"600519.SH", "1.3", "-56789", "600519", "+1.3%", "kTheme_main_rise", "-5.68万", "kTheme_main_fall"},
        {"000001.SZ", "0.00", "999", "000001", "0.00", "kTheme_main_stop", "999.00", "kTheme_main_rise"},
        {"AAPL", "0.5", "0", "AAPL", "+0.5%", "kTheme_main_rise", "0.00", "kTheme_main_stop"},
        {"00005.HK", "", "", "00005", "--", "kTheme_t_main", "--", "kTheme_t_main"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        QZHotMarketRankLogic logic(Kind::FundFlow, 0);
        logic.isInWatchlist = [](const QString &code) { return code == QLatin1String("AAPL"); };
        // rows() hands out a const list; the cast lets the test plant a record in the first tab's
        // list, which is the one cellAt reads on a new logic.
        const_cast<QList<QZHotMarketRankLogic::Row> &>(logic.rows(0)).append(fundRecord(c.code, c.change, c.flow));
        EXPECT_EQ(logic.cellAt("securityCode", 0).text, c.codeText);
        // The watchlist colour reaches the name as well, not just the code.
        EXPECT_STREQ(logic.cellAt("name", 0).color, QString(c.code) == "AAPL" ? "kTheme_t_self_code" : "kTheme_t_main");
        EXPECT_EQ(logic.cellAt("highAndLowLimited", 0).text, c.changeText);
        EXPECT_STREQ(logic.cellAt("highAndLowLimited", 0).color, c.changeColor);
        EXPECT_EQ(logic.cellAt("fundFlow", 0).text, c.flowText);
        EXPECT_STREQ(logic.cellAt("fundFlow", 0).color, c.flowColor);
        EXPECT_TRUE(logic.cellAt("fundFlow", 0).rightAligned);
        EXPECT_FALSE(logic.cellAt("name", 0).rightAligned);
    }
}

TEST_F(QZHotMarketTilesTest, FundFlowTileKeepsItsChoiceAcrossARefreshAndOpensTheMarketsStockType)
{
    // A traded morning: money flows both ways.
    for (int i = 0; i < 60; ++i)
        sandbox.broker.market().step();
    HotTilesContainer container;
    QZHotMarketFundInOutVC tile(1, nullptr, quotes.manager());
    tile.resize(400, 300);
    tile.setDelegate(&container);
    // The tile sent its first request while it was being built, so there is something to wait for
    // without a refresh.
    ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
    EXPECT_EQ(tile.curentIndex, 0);
    // -1 stands for no chosen row; each direction keeps a choice of its own.
    EXPECT_EQ(tile.fundInSelectedRow, -1);
    EXPECT_EQ(tile.fundOutSelectedRow, -1);
    QZTableView *in = tile.tableOfTag(0)->tableView();
    ASSERT_EQ(in->numberOfRows(), 10);
    in->selectRowIndexes({2}, false);
    ASSERT_EQ(container.reports.size(), 1);
    EXPECT_EQ(container.reports[0].row, 2);
    EXPECT_EQ(tile.fundInSelectedRow, 2);
    in->selectRowIndexes({2}, false);
    // Remembers the row widgets themselves, so that the check after the refresh can tell refilled
    // rows from newly made ones.
    QList<QWidget *> rowViews;
    for (int row = 0; row < 10; ++row)
        rowViews.append(in->rowViewAtRow(row, false));
    tile.refreshFundInOutData();
    ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
    EXPECT_EQ(in->selectedRow(), 2);
    // Still one report after choosing row 2 twice and refreshing: neither the repeated choice nor
    // the restored one reaches the container.
    EXPECT_EQ(container.reports.size(), 1);
    // The refresh refills the same rows; only the chosen one shows chosen,
    // also after the choice moved and the rows were refilled again.
    const auto chosenRows = [in] {
        // Collects the rows marked as chosen on their widgets, apart from the table's own
        // selection, so a mark left behind on a reused row would show up as a second entry.
        QList<int> out;
        for (int row = 0; row < in->numberOfRows(); ++row)
            if (auto *view = qobject_cast<QZTableRowView *>(in->rowViewAtRow(row, false)); view && view->isChoosed())
                out.append(row);
        return out;
    };
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(in->rowViewAtRow(row, false), rowViews.at(row)) << row;
    EXPECT_EQ(chosenRows(), QList<int>{2});
    // Moving the choice has to clear the mark on row 2 as well as set it on row 5.
    in->selectRowIndexes({5}, false);
    EXPECT_EQ(chosenRows(), QList<int>{5});
    tile.refreshFundInOutData();
    ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
    EXPECT_EQ(chosenRows(), QList<int>{5});
    // The tile's remembered row follows the newest choice; with an old value the refresh would
    // have brought row 2 back.
    EXPECT_EQ(tile.fundInSelectedRow, 5);
    in->selectRowIndexes({2}, false);

    // The record's own type is ignored: a double click opens an A-share.
    QList<QZStockItem> opened;
    // Captures a local list by reference; TearDown removes the handler before it could be called
    // without the list.
    QZMainWindowHook::setSwithToModuleHandler([&opened](qint64, const QZStockItem *stock) {
        if (stock)
            opened.append(*stock);
    });
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    tile.tableViewDidMouseDoubleClick(in, &click);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].dataType(), "30000");

    // The outflow tab shows its own table with its own rows.
    tile.widthSelfFitTabViewDidSelectIndex(nullptr, 1);
    ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
    EXPECT_EQ(tile.curentIndex, 1);
    QZTableView *out = tile.tableOfTag(1)->tableView();
    // isVisibleTo answers whether the table would show if the tile were shown. The tile itself was
    // never shown here, so isVisible would be false for both tables.
    EXPECT_TRUE(tile.tableOfTag(1)->isVisibleTo(&tile));
    EXPECT_FALSE(tile.tableOfTag(0)->isVisibleTo(&tile));
    ASSERT_EQ(out->numberOfRows(), 10);
    // The list is ascending, so a negative first row shows that the tab has real outflows after
    // the traded steps.
    EXPECT_LT(QZHotMarketRankLogic::field(tile.logic()->rows(1).first(), "fundFlow").toDouble(), 0);
}

// ---- Ranking rows ----------------------------------------------------------------------------

// Each ranking row draws the logic's cells itself, with no widget per cell;
// a refresh and a tab switch refill the rows on screen with the new answer.
TEST_F(QZHotMarketTilesTest, RankRowsDrawTheLogicsCellsAndARefreshRefillsTheSameRows)
{
    // Trades the sandbox market forward before the first request, so the rows have moved figures
    // to show.
    for (int i = 0; i < 60; ++i)
        sandbox.broker.market().step();
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    // Compares the rows on screen with what the logic gives for the same row and identifier. The
    // logic must have settled first, or both sides could still hold the previous answer. The fatal
    // assertions leave just this lambda, not the test.
    const auto expectCells = [&](QZHotMarketRankVC &tile, const char *step) {
        const QZHotMarketTableView *owner = tile.tableOfTag(tile.logic()->currentTag());
        QZTableView *table = owner->tableView();
        // Limits the check to rows that are on screen and insists that there is at least one; with
        // an empty range the loop would pass without comparing anything.
        const QZTableView::RowRange rows = table->rowsInRect(table->visibleRect());
        ASSERT_GT(rows.length, 0) << step;
        for (int row = rows.location; row < rows.location + rows.length; ++row) {
            auto *view = qobject_cast<QZMarketPaintedRowView *>(table->rowViewAtRow(row, false));
            ASSERT_NE(view, nullptr) << step << " row " << row;
            // The row paints its cells itself, so a label among its children would mean a widget
            // per cell has come back.
            EXPECT_TRUE(view->findChildren<QLabel *>().isEmpty()) << step << " row " << row;
            ASSERT_EQ(view->cells().size(), table->numberOfColumns()) << step << " row " << row;
            for (int column = 0; column < table->numberOfColumns(); ++column) {
                const QZHotMarketRankLogic::Cell want = tile.logic()->cellAt(owner->identifiers().at(column), row);
                const QZMarketPaintedRowView::Cell &shown = view->cells().at(column);
                EXPECT_EQ(shown.text, want.text) << step << " row " << row << " column " << column;
                // The logic names a theme colour while the row holds the resolved one, so the name
                // goes through the skin manager before the two are compared.
                EXPECT_EQ(shown.color, skin->colorForName(QString::fromLatin1(want.color)))
                    << step << " row " << row << " column " << column;
                EXPECT_EQ(shown.alignment, want.rightAligned ? qz::TextAlignment::Right : qz::TextAlignment::Left)
                    << step << " row " << row << " column " << column;
            }
        }
    };
    // Returns the widgets of the visible rows of the current tab, for comparing identity before
    // and after a refresh.
    const auto visibleRows = [](QZHotMarketRankVC &tile) {
        QZTableView *table = tile.tableOfTag(tile.logic()->currentTag())->tableView();
        QList<QWidget *> views;
        const QZTableView::RowRange rows = table->rowsInRect(table->visibleRect());
        for (int row = rows.location; row < rows.location + rows.length; ++row)
            views.append(table->rowViewAtRow(row, false));
        return views;
    };

    QZHKHotMarketTurnOver turnOver(0, nullptr, quotes.manager());
    QZHotMarketSwingCommittee swing(2, nullptr, quotes.manager());
    // Both tiles run through the same steps by way of their common base; the casts are needed
    // because an initializer list must have one element type.
    for (QZHotMarketRankVC *tile : {static_cast<QZHotMarketRankVC *>(&turnOver), static_cast<QZHotMarketRankVC *>(&swing)}) {
        SCOPED_TRACE(tile->objectName().toStdString());
        tile->resize(400, 300);
        // The size and the showing give the table a visible area, which the cell check depends on.
        tile->show();
        ASSERT_TRUE(settle(tile->logic()->lifetime().owner()));
        expectCells(*tile, "first");
        const QList<QWidget *> first = visibleRows(*tile);
        const auto cellsOf = [](const QList<QWidget *> &rows) {
            QList<QList<QZMarketPaintedRowView::Cell>> cells;
            for (QWidget *row : rows)
                cells.append(qobject_cast<QZMarketPaintedRowView *>(row)->cells());
            return cells;
        };
        // A copy of the cells, taken before the refresh. The row widgets are reused, so reading
        // them later would give the new figures.
        const QList<QList<QZMarketPaintedRowView::Cell>> firstCells = cellsOf(first);
        // Each tile's market trades through these steps, whatever the hour:
        // a closed market's securities keep their day.
        for (const int digit : {1, 2, 3})
            sandbox.broker.market().setTrading(digit, true);
        for (int i = 0; i < 60; ++i)
            sandbox.broker.market().step();
        tile->logic()->refresh();
        ASSERT_TRUE(settle(tile->logic()->lifetime().owner()));
        expectCells(*tile, "refreshed");
        // The same widgets in the same order: the refresh refills rows and does not rebuild them.
        EXPECT_EQ(visibleRows(*tile), first);
        // The trading went on: the reused rows show the new answer (a penny
        // stock at the top may not have moved a whole price step).
        EXPECT_NE(cellsOf(first), firstCells);
        // Calls the delegate method directly, as the strip would after a click; the second tab has
        // its own table and asks for its own rows.
        tile->widthSelfFitTabViewDidSelectIndex(nullptr, 1);
        ASSERT_TRUE(settle(tile->logic()->lifetime().owner()));
        expectCells(*tile, "second tab");
    }
}

// ---- Hot blocks ------------------------------------------------------------------------------

TEST_F(QZHotMarketTilesTest, BlockCellsWriteChangesAndColoursBySignAndTurnWhiteUnderThePointer)
{
    // The block's change and its top stock's change are written with a sign and a percent sign, a
    // zero without a plus. The stock line puts the price in front: "12.30" and "10.01" give "12.30
    // +10.01%". The pointer turns the resting colour into the background.
    struct Case
    {
        const char *change, *stockChange;
        const char *changeText, *color, *lineText, *lineColor, *hoverBg;
    } cases[] = {
        {"1.50", "10.01", "+1.50%", "kTheme_main_rise", "12.30 +10.01%", "kTheme_main_rise", "kTheme_main_rise"},
        {"-0.80", "-1.00", "-0.80%", "kTheme_main_fall", "12.30 -1.00%", "kTheme_main_fall", "kTheme_main_fall"},
        {"0.00", "0.00", "0.00%", "kTheme_main_stop", "12.30 0.00%", "kTheme_main_stop", "kTheme_main_stop"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        // The factory returns a bare pointer; the cell has no parent here, so the test owns it.
        std::unique_ptr<QZHotMarketPlateSubView> cell(QZHotMarketPlateSubView::plateSubView(0));
        HqBlockPopularDataVo vo;
        vo.set_industrycode("HKI001");
        vo.set_industryname("金融");
        vo.set_name("汇丰控股");
        vo.set_lastprice("12.30");
        vo.set_highandlowlimited(c.change);
        vo.set_stockhighandlowlimited(c.stockChange);
        cell->setModel(vo);
        EXPECT_EQ(cell->look().blockChange, c.changeText);
        EXPECT_STREQ(cell->look().blockChangeColor, c.color);
        EXPECT_EQ(cell->look().topStockLine, c.lineText);
        EXPECT_STREQ(cell->look().topStockLineColor, c.lineColor);
        // A null key means that no background is painted, which is the resting state.
        EXPECT_EQ(cell->look().background, nullptr);
        // Sends the enter event straight to the cell, so the test needs neither a shown window nor
        // a real pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(cell.get(), &enter);
        EXPECT_TRUE(cell->isMouseHover());
        EXPECT_STREQ(cell->look().background, c.hoverBg);
        // The background now has the colour the text had, so the text switches to white; in the
        // old colour it could not be read.
        EXPECT_STREQ(cell->look().blockChangeColor, "white");
        EXPECT_STREQ(cell->look().nameColor, "white");
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(cell.get(), &leave);
        EXPECT_FALSE(cell->isMouseHover());
        // Leaving has to restore the colours that belong to the model, not just remove the
        // background.
        EXPECT_EQ(cell->look().background, nullptr);
        EXPECT_STREQ(cell->look().blockChangeColor, c.color);
        EXPECT_STREQ(cell->look().nameColor, "kTheme_t_main");
    }
    // A change that is no number keeps the colour it had.
    EXPECT_EQ(qz::hotplate::restingColorKey("--"), nullptr);
}

TEST_F(QZHotMarketTilesTest, BlocksAskSixByTabAndMarketAndAShortAnswerChangesNoCell)
{
    // The tab picks the request, 10036 for industries and 10035 for concepts, and the data type
    // joins the market with the tab: market 1 gives 30006 and 30007.
    struct Case
    {
        qint64 market, tab;
        qint32 number;
        const char *dataType;
    } cases[] = {
        {0, 0, 10036, "10006"}, {0, 1, 10035, "10007"}, {1, 0, 10036, "30006"},
        {1, 1, 10035, "30007"}, {2, 0, 10036, "20006"}, {2, 1, 10035, "20007"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("market %1 tab %2").arg(c.market).arg(c.tab).toStdString());
        QZHotMarketPlateLogic logic(c.market);
        logic.setSockets(quotes.manager());
        // Asks even when the tab is the current one, which the cases with tab 0 depend on.
        logic.selectTab(c.tab);
        ASSERT_TRUE(settle(logic.lifetime().owner()));
        // A generic lambda, because the two requests are different message types that share these
        // fields.
        const auto check = [&c](const auto &asked) {
            EXPECT_EQ(asked.datatype(), c.dataType);
            EXPECT_EQ(asked.offset(), "0");
            EXPECT_EQ(asked.limit(), "6");
            EXPECT_EQ(asked.order(), "DESC");
        };
        if (c.number == 10036)
            check(lastAsked<HqPublicQueryBlockIndustryRequest>(c.number));
        else
            check(lastAsked<HqPublicQueryBlockConceptRequest>(c.number));
        for (int i = 0; i < 6; ++i) {
            // The cells are optional until a full answer has filled them, so this is asserted
            // before they are dereferenced.
            ASSERT_TRUE(logic.cellModel(i).has_value());
            EXPECT_EQ(logic.cellModel(i)->datatypeblock(), c.dataType);
            EXPECT_FALSE(logic.cellModel(i)->name().empty());
        }
        // Descending by the block's change.
        EXPECT_GE(QString::fromStdString(logic.cellModel(0)->highandlowlimited()).toDouble(),
                  QString::fromStdString(logic.cellModel(5)->highandlowlimited()).toDouble());
    }

    // Five blocks: the list is replaced, the cells are not.
    QZHotMarketPlateLogic logic(0);
    logic.setSockets(quotes.manager());
    logic.requestBlockData();
    ASSERT_TRUE(settle(logic.lifetime().owner()));
    // Taken from the first, full answer; the cells must still hold it after the short one.
    const std::string before = logic.cellModel(0)->industrycode();
    // Keeps the broker's own handler so that it can be put back after the short answer.
    const SandboxBroker::RequestHandler real = sandbox.broker.requestHandler(SandboxChannel::Quote, 10036);
    // Answers with five blocks where six cells are to be filled.
    sandbox.broker.setRequestHandler(SandboxChannel::Quote, 10036, [](SandboxConnection &, const PBRequest &, PBResponse *response) {
        HqPublicQueryBlockPopularResponse five;
        for (int i = 0; i < 5; ++i)
            five.add_data()->set_industrycode("SHORT" + std::to_string(i));
        SandboxBroker::answerOk(response, 94, five);
    });
    int changes = 0;
    // Connected after the first fill, so the counter sees nothing but the short answer.
    QObject::connect(&logic, &QZHotMarketPlateLogic::cellsChanged, &logic, [&changes] { ++changes; });
    logic.requestBlockData();
    ASSERT_TRUE(settle(logic.lifetime().owner()));
    sandbox.broker.setRequestHandler(SandboxChannel::Quote, 10036, real);
    EXPECT_EQ(changes, 0);
    // The list and the cells are kept apart: the list takes the five new blocks while the cells
    // stay with the six old ones.
    EXPECT_EQ(logic.industryDataArrM().size(), 5);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(logic.cellModel(i)->industrycode().substr(0, 5), "SHORT");
    EXPECT_EQ(logic.cellModel(0)->industrycode(), before);
}

TEST_F(QZHotMarketTilesTest, ALateIndustryAnswerDoesNotFillTheConceptTab)
{
    QZHotMarketPlateLogic logic(1);
    logic.setSockets(quotes.manager());
    int fills = 0;
    // Connected before any request goes out, so each filling of the cells is seen, and each must
    // already carry the concept data type of market 1.
    QObject::connect(&logic, &QZHotMarketPlateLogic::cellsChanged, &logic, [&logic, &fills] {
        ++fills;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(logic.cellModel(i)->datatypeblock(), "30007");
    });
    logic.requestBlockData(); // industries
    logic.selectTab(1);       // concepts, before the industries answer
    // Both requests belong to the same owner, so this waits for the industries and the concepts,
    // in whichever order they arrive.
    ASSERT_TRUE(settle(logic.lifetime().owner()));
    // Two answers but one filling: the answer for the tab that was left changes its list and gives
    // no signal.
    EXPECT_EQ(fills, 1);
    // The industry answer still replaced its own list.
    EXPECT_EQ(logic.industryDataArrM().size(), 6);
    EXPECT_EQ(logic.conceptDataArrM().size(), 6);
}

TEST_F(QZHotMarketTilesTest, ABlockOpensItsTabAndTheMoreButtonSortsThenJumps)
{
    // One record for both callbacks. A jump stores its two menus in a and b and its map in third;
    // a reload stores the list code in a, the direction in b and the sort key in key.
    struct Call
    {
        QString what;
        qint64 a, b;
        QVariantMap third;
        QString key;
    };
    // The same pair of menus serves a click on a block and the more-button; the code is the list
    // that the more-button sorts first.
    struct Case
    {
        qint64 market, tab;
        qint64 first, second, code;
    } cases[] = {
        {0, 0, 1, 8, 8}, {0, 1, 1, 9, 9}, {1, 0, 3, 6, 0x48534C4F}, {1, 1, 3, 7, 0x48534C50},
        {2, 0, 2, 8, 0x5553415C}, {2, 1, 2, 9, 0x5553415D},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("market %1 tab %2").arg(c.market).arg(c.tab).toStdString());
        QZHotMarketPlateVC tile(c.market, nullptr, quotes.manager());
        tile.resize(420, 300);
        tile.show();
        QList<Call> calls;
        // Both callbacks write into one list, so the order of reload and jump can be checked, not
        // just that each took place.
        tile.jumpBlock = [&calls](qint64 f, qint64 s, const QVariantMap &third) { calls.append({"jump", f, s, third, {}}); };
        tile.reloadBlock = [&calls](qint64 code, const QString &key, qint64 dir) { calls.append({"reload", code, dir, {}, key}); };
        tile.widthSelfFitTabViewDidSelectIndex(tile.tabView(), c.tab);
        ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
        QZHotMarketPlateSubView *cell = tile.subPlateArrM().at(4);
        // The cell needs its model before the click, since the jump takes the block's code and
        // name from it.
        ASSERT_TRUE(cell->hasModel());
        // Cell 4 is the middle one of the second row in a grid of three columns. Below the
        // 24-point strip there are 300 - 24 = 276 points for two rows, so 138 each, and 420 / 3 =
        // 140 for a column.
        EXPECT_EQ(cell->geometry(), QRect(140, 24 + 138, 140, 138));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cell, &press);
        // The jump needs the whole click, so the release follows the press at the same point.
        QCoreApplication::sendEvent(cell, &release);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].what, "jump");
        EXPECT_EQ(calls[0].a, c.first);
        EXPECT_EQ(calls[0].b, c.second);
        EXPECT_EQ(calls[0].third.value("menuCode").toString(), QString::fromStdString(cell->model().industrycode()));
        EXPECT_EQ(calls[0].third.value("menuName").toString(), QString::fromStdString(cell->model().industryname()));
        EXPECT_EQ(calls[0].third.value("menuType").toString(), "-1");
        // Drops the block's jump, so the indexes below count from the more-button.
        calls.clear();
        tile.moreBtnClick();
        ASSERT_EQ(calls.size(), 2);
        // The sort is set before the jump, so the list that opens is already ordered by the
        // change.
        EXPECT_EQ(calls[0].what, "reload");
        EXPECT_EQ(calls[0].a, c.code);
        EXPECT_EQ(calls[0].key, "highAndLowLimited");
        EXPECT_EQ(calls[0].b, 1);
        EXPECT_EQ(calls[1].what, "jump");
        EXPECT_EQ(calls[1].a, c.first);
        EXPECT_EQ(calls[1].b, c.second);
        // A block's jump carries the type "-1" and the block's code; the more-button sends
        // "resetList" in its place.
        EXPECT_EQ(calls[1].third.value("menuType").toString(), "resetList");
        EXPECT_EQ(calls[1].third.value("menuCode").toString(), "");
    }
    // Another market type: a jump to the first menu 0 alone.
    QZHotMarketPlateLogic other(7);
    // With an unknown market there is nothing to sort and no block to open, which the empty
    // optionals tell the caller.
    EXPECT_FALSE(other.moreReload().has_value());
    EXPECT_EQ(other.moreJump().firstMenu, 0);
    EXPECT_EQ(other.moreJump().secondMenu, 0);
    EXPECT_FALSE(other.blockJump(HqBlockPopularDataVo()).has_value());
}

// ---- Distribution ----------------------------------------------------------------------------

TEST(QZHotMarketBarChartGeometry, TheWorkedExampleOfAFourHundredByOneFiftyFrame)
{
    const QStringList titles = QZHotMarketBarChartLogic::barTitles();
    ASSERT_EQ(titles.size(), 9);
    const QStringList values = {"1", "2", "3", "7", "0", "4", "5", "6", "2"};
    // Asks for four steps on the scale and gives 7 as the largest value.
    const QZHotMarketBarChartGeometry g = QZHotMarketBarChartGeometry::compute(QSizeF(400, 150), 9, values, 4, 7);
    EXPECT_EQ(g.plot, QRectF(31, 0, 369, 130));
    // The plot's 369 points make nine slots of 41 each. The first centre lies half a slot in, at
    // 31 + 20.5 = 51.5, and the ninth at 51.5 + 8 × 41 = 379.5.
    EXPECT_DOUBLE_EQ(g.barWidth, 21);
    ASSERT_EQ(g.bars.size(), 9);
    EXPECT_DOUBLE_EQ(g.bars[0].centerX, 51.5);
    EXPECT_DOUBLE_EQ(g.bars[8].centerX, 379.5);
    // Four steps over 130 points put a line at each 32.5; the floor and the top get no line, so
    // there are three lines against five labels.
    EXPECT_EQ(g.markLines, (QList<double>{32.5, 65, 97.5}));
    ASSERT_EQ(g.markFrames.size(), 5);
    EXPECT_EQ(g.markFrames.first(), QRectF(-2, 123, 31, 14));
    EXPECT_EQ(g.markFrames.last(), QRectF(-2, -2, 31, 14));
    ASSERT_EQ(g.titleFrames.size(), 9);
    for (const QRectF &t : g.titleFrames)
        EXPECT_EQ(t.y(), 135);
    EXPECT_EQ(g.titleFrames[0], QRectF(31, 135, 41, 14));
    // ceil(7 × 150 / 130) = 9; the integer step leaves the top at 8.
    EXPECT_EQ(g.maxValue, 9);
    // The step is 9 / 4 in whole numbers, so 2, and the labels are its multiples from 0 to 4 × 2.
    EXPECT_EQ(g.markTexts, (QStringList{"0", "2", "4", "6", "8"}));
    // A bar stands on the plot's floor; the largest stays under its top, its
    // value 3 points above it.
    EXPECT_DOUBLE_EQ(g.bars[4].top, 130);
    // The bar is scaled by the top of 9 and not by the last label: 7 / 9 × 130 = 101.1, so it
    // starts at 28.9. The tolerance allows for the arithmetic in float.
    EXPECT_NEAR(g.bars[3].top, 130 - 7.0f / 9.0f * 130, 1e-4);
    EXPECT_GT(g.bars[3].top, 0);
    // The box is 50 wide around the centre 174.5, so its left is 149.5, rounded to 150. Its top is
    // 28.9 - 17, rounded to 12, and with 14 of height it ends at 26.
    EXPECT_EQ(g.bars[3].valueFrame, QRectF(std::round(51.5 + 3 * 41 - 25), std::round(g.bars[3].top - 17), 50, 14));

    // No scale yet: a top of 1 and marks of a quarter each, one decimal.
    const QZHotMarketBarChartGeometry zero = QZHotMarketBarChartGeometry::compute(QSizeF(400, 150), 9, values, 4, 0);
    EXPECT_EQ(zero.maxValue, 1);
    QStringList quarters{"0"};
    // 0.25 and 0.75 lie halfway between two one-decimal texts, so the expected labels come from
    // the same formatting call instead of being written out.
    for (int i = 1; i <= 4; ++i)
        quarters << QString::asprintf("%.1f", double(float(i) * 0.25f));
    EXPECT_EQ(zero.markTexts, quarters);
}

TEST(QZHotMarketBarChartGeometry, TheScaleSurvivesAnAllZeroArrayAndNothingIsDrawnBeforeValues)
{
    QZHotMarketBarChart chart(QRectF(0, 0, 400, 150), 0, 4);
    chart.setTitleArray(QZHotMarketBarChartLogic::barTitles());
    EXPECT_FALSE(chart.hasDrawn());
    // Titles alone are not enough: without values a reload does not count as a drawing.
    chart.reloadData();
    EXPECT_FALSE(chart.hasDrawn());
    chart.setValueArray({"1", "2", "1203", "7", "0", "4", "5", "6", "2"});
    EXPECT_EQ(chart.realMaxValue(), 1203);
    chart.reloadData();
    EXPECT_TRUE(chart.hasDrawn());
    chart.setValueArray(QStringList(9, QStringLiteral("0")));
    // An array of zeros has no maximum to scale by, so the earlier 1203 stays in force.
    EXPECT_EQ(chart.realMaxValue(), 1203);
    // An empty array keeps the last drawing.
    chart.setValueArray({});
    chart.reloadData();
    QImage image(400, 150, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // Paints straight into an image, so the chart needs no window; drawn() then tells what was
    // painted last.
    chart.paintChart(p);
    EXPECT_EQ(chart.drawn().bars.size(), 9);
}

TEST_F(QZHotMarketTilesTest, DistributionTotalsAndScopesByMarket)
{
    // The first four values are added up, the fifth stands alone and the last four are added up:
    // 12 + 30 + 0 + 7 = 49, 5, and 1 + 3 = 4. Text that is no number, such as "x", adds nothing.
    EXPECT_EQ((QZHotMarketBarChartLogic::totalsOf({"12", "30", "0", "7", "5", "1", "", "x", "3"})),
              (std::array<qint64, 3>{49, 5, 4}));
    // The first tab covers the whole market with the market's own data type, for example 10000;
    // the other tabs name an index and use its type, 10001.
    struct Case
    {
        qint64 market, tab;
        const char *code, *type, *title;
    } cases[] = {
        {0, 0, "", "10000", "全部港股"},       {0, 3, "HSCCI.HK", "10001", "红筹指数"}, {1, 0, "", "30000", "全部A股"},
        {1, 2, "399001.SZ", "30001", "深证成指"}, {2, 0, "", "20000", "全部美股"},   {2, 2, "GSPC", "20001", "标普500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("market %1 tab %2").arg(c.market).arg(c.tab).toStdString());
        QZHotMarketBarChartLogic logic(c.market);
        logic.setSockets(quotes.manager());
        // value() returns an empty title for a tab that does not exist, so a missing tab fails the
        // comparison and does not abort the run.
        EXPECT_EQ(logic.tabTitles().value(c.tab), c.title);
        logic.selectTab(c.tab);
        ASSERT_TRUE(settle(logic.lifetime().owner()));
        const auto asked = lastAsked<HqRealTimeFluctuationDistributionRequest>(62);
        EXPECT_EQ(asked.securitycode(), c.code);
        EXPECT_EQ(asked.datatype(), c.type);
        ASSERT_TRUE(logic.hasData());
        ASSERT_EQ(logic.values().size(), 9);
        const std::array<qint64, 3> t = logic.totals();
        // Guards against an answer that has nine values but counts no security at all.
        EXPECT_GT(t[0] + t[1] + t[2], 0);
    }
    EXPECT_EQ(QZHotMarketBarChartLogic::scopes(1).at(3).securityCode(), "399006.SZ");
    // Another market type: no titles, the A-share scopes.
    QZHotMarketBarChartLogic other(9);
    EXPECT_TRUE(other.tabTitles().isEmpty());
    // The scopes fall back to the A-shares even though the tabs stay empty, so the current scope
    // can still be read.
    EXPECT_EQ(other.currentScope().dataType(), "30000");
}

TEST_F(QZHotMarketTilesTest, ALateAnswerForTheScopeJustLeftIsNotDrawn)
{
    QZHotMarketBarChartVC tile(0, nullptr, quotes.manager());
    tile.resize(420, 300);
    // Gets the tile's first request out of the way, so that just the two sent below can cause a
    // drawing.
    ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
    // Every drawing from here on must be the HSCEI's.
    QStringList drawn;
    // Overwritten at each signal, so in the end it holds the last drawing; a late answer that got
    // through would leave its figures here.
    QObject::connect(tile.logic(), &QZHotMarketBarChartLogic::distributionChanged, tile.logic(),
                     [&] { drawn = tile.logic()->values(); });
    // Sends the request for tab 1, which the steps below leave before its answer can be handled.
    tile.widthSelfFitTabViewDidSelectIndex(nullptr, 1);
    // The answer of the whole market may come after this one.
    tile.logic()->currentIndex = 2;
    tile.barChart()->setShouldResetLabels(true);
    // The second request, now for index 2, goes out while the first is still pending.
    tile.logic()->requestStockUpAvgDown();
    ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
    // Computed from the broker's own market, so the comparison does not pass through the logic
    // that is being tested.
    const auto expected = SandboxIndexDistribution::distribution(sandbox.broker.market(), "HSCEI.HK");
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(drawn, QZHotMarketBarChartLogic::valuesOf(expected->data()));
    const std::array<qint64, 3> t = QZHotMarketBarChartLogic::totalsOf(drawn);
    // The total labels must come from the same answer as the bars, or the tile would mix two
    // scopes.
    EXPECT_EQ(tile.totalTexts(), (QStringList{QString::number(t[0]), QString::number(t[1]), QString::number(t[2])}));
}

// ---- Index time chart ------------------------------------------------------------------------

TEST(QZHotMarketTimeChartLogic, TheQuoteLineTakesItsSignsAndColourFromTheChange)
{
    // The text runs last price, change, percent. The change alone decides the colour and the plus
    // signs: with a change of "--" the percent 0.41 gets no plus and the line takes the stop
    // colour.
    struct Case
    {
        const char *change, *percent, *last, *text, *color;
    } cases[] = {
        {"-12.5", "-0.41", "3021.3", "3021.3 -12.5 -0.41%", "kTheme_main_fall"},
        {"12.5", "0.41", "3021.3", "3021.3 +12.5 +0.41%", "kTheme_main_rise"},
        {"0.000", "0.00", "0.000", "0.000 0.000 0.00%", "kTheme_main_stop"},
        {"--", "0.41", "3021.3", "3021.3 -- 0.41%", "kTheme_main_stop"},
    };
    for (const Case &c : cases) {
        const QZHotMarketTimeChartLogic::QuoteLine line = QZHotMarketTimeChartLogic::quoteLine(c.change, c.percent, c.last);
        EXPECT_EQ(line.text, c.text);
        EXPECT_STREQ(line.color, c.color);
    }
    EXPECT_EQ(QZHotMarketTimeChartLogic::initialQuoteLine().text, "0.000 0.000 0.00%");
}

TEST_F(QZHotMarketTilesTest, TheIndexTileShowsItsMarketsIndexesAndItsFlagFollowsTheAnswers)
{
    // Titles and codes run in parallel, so the tab at position n must show the index at position
    // n.
    struct Case
    {
        qint64 market;
        QStringList titles, codes;
    } cases[] = {
        {0, {"恒生指数", "国企指数", "红筹指数"}, {"HSI.HK", "HSCEI.HK", "HSCCI.HK"}},
        {1, {"上证指数", "深证成指", "创业板指"}, {"000001.SH", "399001.SZ", "399006.SZ"}},
        {2, {"道琼斯", "标普500", "纳斯达克100"}, {"DJI", "GSPC", "QQQ"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.market);
        QZHotMarketTimeChartVC tile(c.market, nullptr, quotes.manager());
        tile.resize(420, 300);
        EXPECT_EQ(tile.logic()->tabTitles(), c.titles);
        EXPECT_EQ(tile.indexName(), c.titles.first());
        EXPECT_EQ(tile.quoteLine().text, "0.000 0.000 0.00%");
        // The chart panel gets the first index while the tile is being built, before any answer
        // has come.
        ASSERT_TRUE(tile.chartPanel()->model().stockItem().has_value());
        EXPECT_EQ(tile.chartPanel()->model().stockItem()->securityCode(), c.codes.first());
        EXPECT_FALSE(tile.hasDataFlag);
        tile.refreshTimeChart();
        // Sending the request does not raise the flag; it has to wait for the answer, which
        // arrives once the event loop runs.
        EXPECT_FALSE(tile.hasDataFlag);
        ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
        EXPECT_TRUE(tile.hasDataFlag);
        // The first index's row is in every market's list.
        const std::optional<HqIndexSimpleDataVO> row = tile.logic()->rowOf(c.codes.first());
        ASSERT_TRUE(row.has_value());
        // The expected text is rebuilt from the row with the same static function, so this checks
        // which row and which fields the tile used, not how they are written.
        EXPECT_EQ(tile.quoteLine().text,
                  QZHotMarketTimeChartLogic::quoteLine(QString::fromStdString(row->highandlow()),
                                                       QString::fromStdString(row->highandlowlimited()),
                                                       QString::fromStdString(row->lastprice()))
                      .text);
        const qsizetype asked = askedCount(63);
        tile.widthSelfFitTabViewDidSelectIndex(tile.tabView(), 1);
        // The switch lowers the flag and changes name and chart at once, before the answer for the
        // new tab is in.
        EXPECT_FALSE(tile.hasDataFlag);
        EXPECT_EQ(tile.indexName(), c.titles.at(1));
        EXPECT_EQ(tile.chartPanel()->model().stockItem()->securityCode(), c.codes.at(1));
        ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
        // One switch sends one request, although the list already held from the last answer may
        // contain the new index.
        EXPECT_EQ(askedCount(63), asked + 1);
        EXPECT_TRUE(tile.hasDataFlag);
        // The third tab's index has its row and its quote line too.
        tile.widthSelfFitTabViewDidSelectIndex(tile.tabView(), 2);
        ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
        const std::optional<HqIndexSimpleDataVO> third = tile.logic()->rowOf(c.codes.at(2));
        ASSERT_TRUE(third.has_value());
        EXPECT_EQ(tile.indexName(), c.titles.at(2));
        EXPECT_EQ(tile.quoteLine().text,
                  QZHotMarketTimeChartLogic::quoteLine(QString::fromStdString(third->highandlow()),
                                                       QString::fromStdString(third->highandlowlimited()),
                                                       QString::fromStdString(third->lastprice()))
                      .text);

        // A refused answer leaves the flag down and the line as it was.
        const QString line = tile.quoteLine().text;
        // The broker serves the remaining markets of this loop too, so its own handler has to be
        // put back.
        const SandboxBroker::RequestHandler real = sandbox.broker.requestHandler(SandboxChannel::Quote, 63);
        sandbox.broker.setRequestHandler(SandboxChannel::Quote, 63, [](SandboxConnection &, const PBRequest &, PBResponse *response) {
            response->set_responsecode(10006);
        });
        tile.refreshTimeChart();
        ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
        sandbox.broker.setRequestHandler(SandboxChannel::Quote, 63, real);
        // The refresh lowered the flag and the refusal does not raise it again, so the flag tells
        // whether the latest request succeeded.
        EXPECT_FALSE(tile.hasDataFlag);
        EXPECT_EQ(tile.quoteLine().text, line);
    }
}

TEST_F(QZHotMarketTilesTest, TheIndexTilePassesADoubleClickOnAsTheIndexShown)
{
    QZHotMarketTimeChartVC tile(2, nullptr, quotes.manager());
    QList<QZStockItem> clicked;
    tile.clickBlock = [&clicked](const QZStockItem &item) { clicked.append(item); };
    // No answer is awaited: the index shown is known from the start, so a double click works
    // before any figures have come.
    tile.klineTimeChartSwitchViewDidDoubleClick(tile.chartPanel());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0].securityCode(), "DJI");
    EXPECT_EQ(clicked[0].dataType(), "20001");
}

// ---- Gainers' more-button ------------------------------------------------------------------

TEST(QZHotMarketZdMore, TheJumpOfEachTab)
{
    using Target = QZHotMarketZdLogic::MoreTarget;
    // The jump is a plain function of market, hot type and tab. An empty optional, as for market
    // 1, differs from the target holding -1 for market 2, hot type 0, tab 1: the first says there
    // is no target, the second returns one with those values.
    struct Case
    {
        qint64 market, hotType, tab;
        std::optional<Target> target;
    } cases[] = {
        {0, 0, 0, Target{1, 1, 1, "highAndLowLimited"}},
        {0, 0, 1, Target{1, 6, 5, "highAndLowLimited"}},
        {0, 1, 0, Target{1, 1, 1, "speed"}},
        {0, 1, 1, Target{1, 5, 4, "highAndLowLimited"}},
        {2, 0, 0, Target{2, 1, 0x55534155, "highAndLowLimited"}},
        {2, 0, 1, Target{-1, -1, 0, QString()}},
        {2, 1, 0, Target{2, 1, 0x55534155, "speed"}},
        {2, 1, 1, Target{2, 6, 0x5553415A, "highAndLowLimited"}},
        {1, 0, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.market).arg(c.hotType).arg(c.tab).toStdString());
        // Compares the optionals as a whole, so an unexpected target fails as well as a missing or
        // a different one.
        EXPECT_EQ(QZHotMarketZdLogic::moreTarget(c.market, c.hotType, c.tab), c.target);
    }
}

// ---- Gainers and losers ---------------------------------------------------------------------

// The risers and the fallers are two rankings: a line lies between the two
// tables, over both, so they do not read as one list.
TEST_F(QZHotMarketTilesTest, ALinePartsTheRisersFromTheFallers)
{
    QZHotMarketZdVC tile(0, 1, nullptr, quotes.manager());
    tile.resize(340, 250);
    tile.show();
    // The grab below is compared pixel by pixel, so the window has to be on screen and laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
    ASSERT_NE(tile.lineView(), nullptr);
    const QRect line = tile.lineView()->geometry();
    EXPECT_EQ(line.height(), 1);
    EXPECT_EQ(line.width(), tile.width());
    EXPECT_GT(line.top(), tile.DESCTableView()->geometry().top());
    // The line may share its top with the lower table but must not lie beneath it; the pixels
    // below show that it stays on top.
    EXPECT_LE(line.top(), tile.ASCTableView()->geometry().top());
    const QImage picture = tile.grab().toImage();
    const QColor expected =
        QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_FundFlow_Line");
    // Samples the left, the middle and the right, at 10, 170 and 330 for a tile 340 wide, so a
    // table covering part of the line is noticed. Widget coordinates match the picture's pixels at
    // a device pixel ratio of 1.
    for (const int x : {10, tile.width() / 2, tile.width() - 10})
        EXPECT_EQ(picture.pixelColor(x, line.top()).rgb(), expected.rgb()) << x;
}

// ---- Index time chart ------------------------------------------------------------------------

// Shown before any refresh of its container (the A-share dashboard's first
// opening), the index tile asks for its figures at once; later showings
// leave that to the container's tick.
TEST_F(QZHotMarketTilesTest, TheIndexTileAsksItsFiguresWhenFirstShown)
{
    QZHotMarketTimeChartVC tile(1, nullptr, quotes.manager());
    tile.resize(420, 300);
    // Taken before the tile appears, so requests sent from here on can be counted.
    const qsizetype before = askedCount(63);
    tile.tileAppear(true);
    // Waits for the flag and not for an idle owner: the request need not have been sent when
    // tileAppear returns, and an idle owner would then end the wait too early.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([&] { return tile.hasDataFlag; }));
    EXPECT_EQ(askedCount(63), before + 1);
    EXPECT_NE(tile.quoteLine().text, QStringLiteral("0.000 0.000 0.00%"));
    tile.tileAppear(false);
    tile.tileAppear(true);
    // Lets posted work run first, so that a second request, if one were sent, would be pending
    // when settle looks.
    QCoreApplication::processEvents();
    ASSERT_TRUE(settle(tile.logic()->lifetime().owner()));
    EXPECT_EQ(askedCount(63), before + 1);
    tile.tileAppear(false);
    // A container that refreshes in the pass that shows the tile asks once.
    QZHotMarketTimeChartVC shownAndRefreshed(1, nullptr, quotes.manager());
    shownAndRefreshed.tileAppear(true);
    // Comes before the event loop has run, so the first showing must notice that a refresh has
    // already happened and not send its own.
    shownAndRefreshed.refreshTimeChart();
    QCoreApplication::processEvents();
    ASSERT_TRUE(settle(shownAndRefreshed.logic()->lifetime().owner()));
    // Counts the tile's refreshes and not the broker's records, which still include the request of
    // the first tile.
    EXPECT_EQ(shownAndRefreshed.refreshCount(), 1);
    shownAndRefreshed.tileAppear(false);
}

} // namespace
