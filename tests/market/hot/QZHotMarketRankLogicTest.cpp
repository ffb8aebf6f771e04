/*
 * Runs the ranking logic, and one ranking tile, against a sandbox quote broker started for each
 * test. The usual path is to build a logic for a kind and a market, hand it the session's socket
 * manager, trigger a request, wait until its owner has nothing pending, and then read either the
 * request the broker recorded or the rows the logic holds. Reading before that wait would see the
 * old state. The cell test skips the network and plants a row by hand. User rights, window hooks
 * and the Qt message handler are process-wide, so they are set and put back around the tests.
 */
#include "market/hot/QZHotMarketRankLogic.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketTableView.h"

#include "common/QZMainWindowHook.h"
#include "market/module/MarketSendDataDelegate.h"
#include "protocol/Request.h"
#include "sandbox/SandboxBroker.h"
#include "session/member/UserModel.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "uikit/views/QZTableView.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Qt calls the message handler on whichever thread logs, so the counter is atomic.
std::atomic<int> g_rankDataComing{0};
// Stays null until qInstallMessageHandler has returned; a message logged in that gap already
// reaches the capture, which is why the capture checks the pointer.
QtMessageHandler g_rankPreviousHandler = nullptr;

// Compares the whole message, so a line that merely contains the text does not count, and passes
// each message on so the normal log output is kept.
void rankLogCapture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("data coming!"))
        ++g_rankDataComing;
    if (g_rankPreviousHandler)
        g_rankPreviousHandler(type, context, message);
}

// Counts the container's reports.
class RankTestContainer : public MarketSendDataDelegate
{
public:
    // One entry is added per call, so the size of the list is the number of reports a tile has
    // sent.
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

class QZHotMarketRankLogicTest : public ::testing::Test
{
protected:
    // The broker has to listen before the session connects. A failed assertion here makes
    // GoogleTest skip the test body, so the tests can rely on a live connection.
    void SetUp() override
    {
        UserModel::currentUser()->setCanReadLv2(true);
        QZMainWindowHook::clearHandlers();
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
    }
    // Undoes the setup in reverse: the session leaves before the broker stops, and the shared
    // hooks and the user's right return to the state the next test expects.
    void TearDown() override
    {
        quotes.disconnect();
        sandbox.stop();
        QZMainWindowHook::clearHandlers();
        UserModel::currentUser()->setCanReadLv2(true);
    }
    // Waits until no request of this logic is outstanding. It also succeeds at once when nothing
    // was asked, so call it after the step that sends the request.
    static bool settle(QZHotMarketRankLogic *logic)
    {
        return qz::test::SandboxQuoteSession::waitFor(
            [logic] { return qz::Request::pendingCount(logic->lifetime().owner()) == 0; });
    }
    // Returns the newest recorded request of that number. With no record the message keeps its
    // default fields, so the caller's comparison fails with a readable difference and nothing is
    // dereferenced.
    HqPublicQueryAllListRequest lastAsked(qint32 number) const
    {
        HqPublicQueryAllListRequest m;
        const QList<SandboxRequestRecord> all = sandbox.broker.requests(SandboxChannel::Quote, number);
        if (!all.isEmpty())
            all.last().envelope->payload().UnpackTo(&m);
        return m;
    }

    // Declared before the session, which is built from it; members are destroyed in reverse order,
    // so the session goes first.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
};

using Kind = QZHotMarketRankLogic::Kind;

TEST_F(QZHotMarketRankLogicTest, TabsFollowTheMarketAndTheLevel2Right)
{
    // Without the level-2 right the Hong Kong turnover list shrinks to 成交额, and the more-button's
    // key moves with it from turnOverRatio to turnOver. Market 1 shows all three tabs with the
    // right denied.
    struct Case
    {
        Kind kind;
        qint64 market;
        bool lv2;
        QStringList titles;
        QString moreKey;
        qint64 firstMenu, listCode;
    } cases[] = {
        {Kind::TurnOver, 0, true, {"换手率", "成交额", "量比"}, "turnOverRatio", 1, 1},
        {Kind::TurnOver, 0, false, {"成交额"}, "turnOver", 1, 1},
        {Kind::TurnOver, 1, false, {"换手率", "成交额", "量比"}, "turnOverRatio", 3, 0x48534C4A},
        {Kind::TurnOver, 2, true, {"主要美股换手率", "主要美股量比"}, "turnOverRatio", 2, 0x55534155},
        {Kind::SwingCommittee, 0, false, {"振幅", "委比"}, "swing", 1, 1},
        {Kind::SwingCommittee, 1, true, {"振幅", "委比"}, "swing", 3, 0x48534C4A},
        {Kind::SwingCommittee, 2, true, {"主要美股振幅", "主要美股委比"}, "swing", 2, 0x55534155},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("market %1 lv2 %2").arg(c.market).arg(c.lv2).toStdString());
        QZHotMarketRankLogic logic(c.kind, c.market);
        // Set after construction and still expected to decide the titles, so the right has to be
        // looked up when the titles are asked for, not stored by the constructor.
        logic.canReadLv2 = [&c] { return c.lv2; };
        EXPECT_EQ(logic.tabTitles(), c.titles);
        const QZHotMarketRankLogic::MoreTarget more = logic.moreTarget();
        EXPECT_EQ(more.firstMenu, c.firstMenu);
        EXPECT_EQ(more.listCode, c.listCode);
        EXPECT_EQ(more.sortKey, c.moreKey);
    }
}

TEST_F(QZHotMarketRankLogicTest, EveryTabAsksItsKeyDescendingAndTheSandboxAnswersTenRows)
{
    // Markets 0 and 2 share request 10024 and differ by list type, 4 against 5; market 1 uses
    // 10045 with type 6. Market 2 has no turnOver tab, so relativeRatio is its tab 1, where the
    // other markets have it at tab 2.
    struct Case
    {
        Kind kind;
        qint64 market, tab;
        qint32 number;
        const char *listType, *key;
    } cases[] = {
        {Kind::TurnOver, 0, 0, 10024, "4", "turnOverRatio"}, {Kind::TurnOver, 0, 1, 10024, "4", "turnOver"},
        {Kind::TurnOver, 0, 2, 10024, "4", "relativeRatio"}, {Kind::TurnOver, 2, 0, 10024, "5", "turnOverRatio"},
        {Kind::TurnOver, 2, 1, 10024, "5", "relativeRatio"}, {Kind::TurnOver, 1, 0, 10045, "6", "turnOverRatio"},
        {Kind::TurnOver, 1, 1, 10045, "6", "turnOver"},      {Kind::TurnOver, 1, 2, 10045, "6", "relativeRatio"},
        {Kind::SwingCommittee, 0, 0, 10024, "4", "swing"},   {Kind::SwingCommittee, 0, 1, 10024, "4", "entrustRatio"},
        {Kind::SwingCommittee, 2, 1, 10024, "5", "entrustRatio"}, {Kind::SwingCommittee, 1, 0, 10045, "6", "swing"},
        {Kind::SwingCommittee, 1, 1, 10045, "6", "entrustRatio"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 market %2 tab %3").arg(c.key).arg(c.market).arg(c.tab).toStdString());
        QZHotMarketRankLogic logic(c.kind, c.market);
        logic.setSockets(quotes.manager());
        logic.canReadLv2 = [] { return true; };
        logic.selectTab(c.tab);
        ASSERT_TRUE(settle(&logic));
        // The broker keeps its records across the loop, so the last one is this case's only
        // because the logic has just settled.
        const HqPublicQueryAllListRequest asked = lastAsked(c.number);
        EXPECT_EQ(asked.listtype(), c.listType);
        EXPECT_EQ(asked.key(), c.key);
        EXPECT_EQ(asked.order(), "DESC");
        EXPECT_EQ(asked.offset(), "0");
        EXPECT_EQ(asked.limit(), "10");
        EXPECT_EQ(logic.currentList().key, c.key);
        ASSERT_EQ(logic.numberOfRows(), 10);
        EXPECT_NE(logic.cellAt(QString::fromLatin1(c.key), 0).text, "--");
    }
}

TEST_F(QZHotMarketRankLogicTest, CellsCutTheCodeAndWriteTheChangeBySign)
{
    // A rise gets a plus and a percent sign, "1.5" becoming "+1.5%", while "0.00" stays bare. The
    // lower-case suffix of "00005.hk" is cut too. Text that is no number is shown as it came, but
    // "--" takes the stop colour and "nan" the fall colour.
    struct Case
    {
        QString code, change, codeText, changeText;
        const char *color;
    } cases[] = {
        {"00700.HK", "0.00", "00700", "0.00", "kTheme_main_stop"},
        {"600519.SH", "1.5", "600519", "+1.5%", "kTheme_main_rise"},
        {"000001.SZ", "-2.1", "000001", "-2.1%", "kTheme_main_fall"},
        {"AAPL", "--", "AAPL", "--", "kTheme_main_stop"},
        {"00005.hk", "nan", "00005", "nan", "kTheme_main_fall"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        QZHotMarketRankLogic logic(Kind::SwingCommittee, 0);
        // The watchlist is asked with the full code, suffix included, although the cell shows the
        // cut one.
        logic.isInWatchlist = [](const QString &code) { return code == QLatin1String("600519.SH"); };
        HqDetailBySecurityCodesVO vo;
        vo.set_securitycode(c.code.toStdString());
        vo.set_name("名字");
        vo.set_lastprice("12.30");
        vo.set_highandlowlimited(c.change.toStdString());
        vo.set_swing("3.20%");
        // An answer as the server would send it.
        const_cast<QList<QZHotMarketRankLogic::Row> &>(logic.rows(0)).append(std::make_shared<HqDetailBySecurityCodesVO>(vo));
        EXPECT_EQ(logic.cellAt("securityCode", 0).text, c.codeText);
        EXPECT_STREQ(logic.cellAt("securityCode", 0).color,
                     c.code == "600519.SH" ? "kTheme_t_self_code" : "kTheme_t_main");
        EXPECT_EQ(logic.cellAt("highAndLowLimited", 0).text, c.changeText);
        EXPECT_STREQ(logic.cellAt("highAndLowLimited", 0).color, c.color);
        // The last price has no sign of its own and takes the colour of the change.
        EXPECT_STREQ(logic.cellAt("lastPrice", 0).color, c.color);
        EXPECT_EQ(logic.cellAt("swing", 0).text, "3.20%");
        EXPECT_STREQ(logic.cellAt("swing", 0).color, "kTheme_t_main");
        // No row, no field: "--".
        EXPECT_EQ(logic.cellAt("name", 1).text, "--");
        EXPECT_EQ(logic.cellAt("entrustRatio", 0).text, "--");
    }
}

TEST_F(QZHotMarketRankLogicTest, TheRankingTableHasTheFiveColumnsAndTheirWidths)
{
    QZHotMarketTableView table(QRectF(0, 0, 380, 264), {"securityCode", "name", "lastPrice", "highAndLowLimited", "swing"},
                               {"代码", "名称", "最新价", "涨跌幅", "振幅"}, 0);
    EXPECT_EQ(table.tableView()->numberOfColumns(), 5);
    const double widths[] = {65, 120, 65, 65, 65};
    const double maxWidths[] = {80, 0, 80, 85, 85};
    const bool left[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        // Widths are looked up by column identifier through a static function, so they do not
        // depend on the column's place in this table.
        const auto w = QZHotMarketTableView::columnWidth(table.identifiers().at(i));
        EXPECT_EQ(w.width, widths[i]);
        EXPECT_EQ(w.maxWidth, maxWidths[i]);
        EXPECT_EQ(w.leftAligned, left[i]);
    }
}

TEST_F(QZHotMarketRankLogicTest, AKeptSelectionIsChosenAgainAfterARefreshWithoutASecondReport)
{
    RankTestContainer container;
    QZHotMarketSwingCommittee tile(2, nullptr, quotes.manager());
    tile.resize(400, 300);
    tile.setDelegate(&container);
    // Nothing was refreshed by hand: building the tile with a socket manager already sends the
    // first request.
    ASSERT_TRUE(settle(tile.logic()));
    QZTableView *table = tile.tableOfTag(0)->tableView();
    ASSERT_EQ(table->numberOfRows(), 10);
    table->selectRowIndexes({3}, false);
    ASSERT_EQ(container.reports.size(), 1);
    EXPECT_EQ(container.reports[0].table, table);
    EXPECT_EQ(container.reports[0].row, 3);
    EXPECT_EQ(tile.swingSelectedRow, 3);
    // The same row again reports nothing.
    table->selectRowIndexes({3}, false);
    EXPECT_EQ(container.reports.size(), 1);
    // The refresh brings new rows, after which row 3 must be selected again without passing
    // through the delegate; otherwise the container would take the refresh for a new choice by the
    // user.
    tile.refreshSwingCommitteeList();
    ASSERT_TRUE(settle(tile.logic()));
    EXPECT_EQ(table->selectedRow(), 3);
    EXPECT_EQ(container.reports.size(), 1);

    // A double click opens the row's stock as a US stock.
    QList<QZStockItem> opened;
    // The handler holds a reference to a local list and is stored process-wide; TearDown clears it
    // before another test can call it.
    QZMainWindowHook::setSwithToModuleHandler([&opened](qint64 module, const QZStockItem *stock) {
        EXPECT_EQ(module, 1);
        if (stock)
            opened.append(*stock);
    });
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    tile.tableViewDidMouseDoubleClick(table, &click);
    ASSERT_EQ(opened.size(), 1);
    // The event's point is (5, 5), yet the stock expected is the one of the selected row 3.
    EXPECT_EQ(opened[0].securityCode(), QZHotMarketRankLogic::field(tile.logic()->rows(0).at(3), "securityCode"));
    EXPECT_EQ(opened[0].dataType(), "20000");
}

TEST_F(QZHotMarketRankLogicTest, EachEntrustRatioAnswerLogsDataComingOnceAlsoWhenRefused)
{
    // The counter is global, so it starts from zero here even when the test is repeated in one
    // process.
    g_rankDataComing = 0;
    g_rankPreviousHandler = qInstallMessageHandler(rankLogCapture);
    QZHotMarketRankLogic logic(Kind::SwingCommittee, 0);
    logic.setSockets(quotes.manager());
    logic.refresh(); // swing: nothing
    ASSERT_TRUE(settle(&logic));
    const int afterSwing = g_rankDataComing;
    logic.selectTab(1);
    ASSERT_TRUE(settle(&logic));
    const int afterOne = g_rankDataComing;
    const qint64 rows = logic.numberOfRows();
    // Refuses one request, the one sent by the refresh below.
    sandbox.broker.answerNextRequestWithCode(SandboxChannel::Quote, 10006);
    logic.refresh();
    ASSERT_TRUE(settle(&logic));
    const int afterRefused = g_rankDataComing;
    // The counts were copied beforehand, so the usual handler is back before the expectations
    // write their own output.
    qInstallMessageHandler(g_rankPreviousHandler);
    EXPECT_EQ(afterSwing, 0);
    EXPECT_EQ(afterOne, 1);
    // One accepted answer and one refused answer make two, so the line is logged before or apart
    // from the check of the response code.
    EXPECT_EQ(afterRefused, 2);
    // A refusal keeps the list.
    EXPECT_EQ(logic.numberOfRows(), rows);
    EXPECT_EQ(rows, 10);
}

} // namespace
