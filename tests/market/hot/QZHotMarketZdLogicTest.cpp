/*
 * Runs QZHotMarketZdLogic against a sandbox broker that records each request and answers it, then
 * checks both the requests sent and the lists, cells and callbacks that result. The network tests
 * share one path: make() builds a connected tile, refreshData() or selectTab() sends the requests,
 * and settle() waits until none are pending before the arrays are read. Row counts, cell texts and
 * the clock rule are checked without a broker round trip, through static functions or arrays
 * filled by hand.
 */
#include "market/hot/QZHotMarketZdLogic.h"

#include "market/hot/QZHotMarketCellText.h"
#include "protocol/Request.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHotMarketLists.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// What one list request asked, whatever its message.
struct ZdTileAsked
{
    QString listType, key, order, offset, limit, code, type;
};

// The request number picks the message type to unpack. Fields a message lacks stay empty, which is
// why the expectation table holds "" for them. The last branch takes every other number, 10038 in
// these tests, and reads only order, offset and limit.
ZdTileAsked zdTileRead(qint32 number, const google::protobuf::Any &any)
{
    ZdTileAsked a;
    // Generic because the message types share these accessor names but no common base class that
    // declares them.
    const auto common = [&a](const auto &m) {
        a.order = QString::fromStdString(m.order());
        a.offset = QString::fromStdString(m.offset());
        a.limit = QString::fromStdString(m.limit());
    };
    if (number == 10024 || number == 10045) {
        HqPublicQueryAllListRequest m;
        any.UnpackTo(&m);
        common(m);
        a.listType = QString::fromStdString(m.listtype());
        a.key = QString::fromStdString(m.key());
    } else if (number == 10032) {
        HqPublicQuerySecurityConnRequest m;
        any.UnpackTo(&m);
        common(m);
        a.key = QString::fromStdString(m.key());
    } else if (number == 43) {
        HqPublicQueryHKETFBlockRequest m;
        any.UnpackTo(&m);
        common(m);
        a.key = QString::fromStdString(m.key());
    } else if (number == 44) {
        HqPublicQueryUsETFBlockRequest m;
        any.UnpackTo(&m);
        common(m);
        a.key = QString::fromStdString(m.key());
        a.code = QString::fromStdString(m.code());
        a.type = QString::fromStdString(m.type());
    } else {
        HqPublicQueryPUpLowListRequest m;
        any.UnpackTo(&m);
        common(m);
    }
    return a;
}

class QZHotMarketZdLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
    }
    // The tiles go first, while the session and broker they were connected to are still up.
    // Stopping the broker earlier would leave live tiles with a dead connection.
    void TearDown() override
    {
        tiles.clear();
        quotes.disconnect();
        sandbox.stop();
    }
    // The returned pointer is owned by the tiles list and stays valid until TearDown. The height
    // of 480 makes ten rows, as many as the sandbox puts in one answer.
    QZHotMarketZdLogic *make(qint64 market, qint64 hotType)
    {
        auto logic = std::make_shared<QZHotMarketZdLogic>(market, hotType);
        logic->setSockets(quotes.manager());
        logic->lifetime().appear();
        logic->takeBottomHeight(480);
        tiles.append(logic);
        return logic.get();
    }
    // Counts only requests belonging to this tile's owner, so a test with two tiles has to settle
    // each of them.
    static bool settle(QZHotMarketZdLogic *logic)
    {
        return qz::test::SandboxQuoteSession::waitFor(
            [logic] { return qz::Request::pendingCount(logic->lifetime().owner()) == 0; });
    }
    // The broker's record grows for the whole test and is never cleared here, so callers compare
    // against a size taken earlier.
    QList<ZdTileAsked> asked(qint32 number) const
    {
        QList<ZdTileAsked> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote, number))
            out.append(zdTileRead(number, r.envelope->payload()));
        return out;
    }
    // The list handler answers no rows.
    void answerEmpty(qint32 number)
    {
        // Replaces the answer for this number from now on. A test therefore loads real rows first
        // and calls this afterwards.
        sandbox.broker.setRequestHandler(SandboxChannel::Quote, number,
                                         [](SandboxConnection &, const PBRequest &, PBResponse *response) {
                                             SandboxBroker::answerOk(response, 34, HqDetailBySecurityCodesResponse());
                                         });
    }

    // Declaration order matters: quotes is constructed from sandbox, so sandbox must come before
    // it.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    QList<std::shared_ptr<QZHotMarketZdLogic>> tiles;
};

TEST_F(QZHotMarketZdLogicTest, EveryTabAsksItsListInBothOrdersAndTheSandboxAnswersIt)
{
    struct Case
    {
        qint64 market, hotType, tab;
        qint32 number;
        QString listType, key, code, type, title;
    } cases[] = {
        {0, 0, 0, 10024, "4", "highAndLowLimited", "", "", "涨跌幅"},
        {0, 0, 1, 10032, "", "highAndLowLimited", "", "", "港股通涨跌"},
        {0, 1, 0, 10024, "4", "speed", "", "", "5分钟涨速"},
        {0, 1, 1, 43, "", "highAndLowLimited", "", "", "ETF涨跌"},
        {2, 0, 0, 10024, "5", "highAndLowLimited", "", "", "主要美股涨跌幅"},
        {2, 0, 1, 10038, "", "", "", "", "盘后涨跌幅"},
        {2, 1, 0, 10024, "5", "speed", "", "", "主要美股5分钟涨速"},
        {2, 1, 1, 44, "", "highAndLowLimited", "", "0", "ETF涨跌"},
        {1, 0, 0, 10045, "6", "highAndLowLimited", "", "", "涨跌幅"},
        {1, 0, 1, 10045, "11", "highAndLowLimited", "", "", "沪股通涨跌幅"},
        {1, 0, 2, 10045, "13", "highAndLowLimited", "", "", "深股通涨跌幅"},
        {1, 1, 0, 10045, "6", "speed", "", "", "5分钟涨速"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("market %1 hotType %2 tab %3").arg(c.market).arg(c.hotType).arg(c.tab).toStdString());
        QZHotMarketZdLogic *logic = make(c.market, c.hotType);
        EXPECT_EQ(logic->tabTitles().value(c.tab), c.title);
        // Several cases share a number; 10024 alone serves four. If four requests were already
        // recorded, mid(4) leaves only those this case sent.
        const qsizetype before = asked(c.number).size();
        // The first tab is reached through refreshData(), since selecting the tab already shown
        // returns false and sends nothing.
        if (c.tab == 0)
            logic->refreshData();
        else
            ASSERT_TRUE(logic->selectTab(c.tab));
        ASSERT_TRUE(settle(logic));
        const QList<ZdTileAsked> now = asked(c.number).mid(before);
        // A hard assertion, because the loop below indexes both entries. The ascending request is
        // expected first, then the descending one.
        ASSERT_EQ(now.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(now[i].order, i == 0 ? "ASC" : "DESC");
            EXPECT_EQ(now[i].offset, "0");
            EXPECT_EQ(now[i].limit, "10");
            EXPECT_EQ(now[i].listType, c.listType);
            EXPECT_EQ(now[i].key, c.key);
            EXPECT_EQ(now[i].code, c.code);
            EXPECT_EQ(now[i].type, c.type);
        }
        // The sandbox answers ten rows each way, the largest rise first.
        ASSERT_EQ(logic->ASCArray.size(), 10);
        ASSERT_EQ(logic->DESCArray.size(), 10);
        // Speed lists are ordered by another field, so their change values need not be sorted. For
        // the others only the first and tenth rows are compared, and equal values pass.
        if (c.key != "speed") {
            EXPECT_GE(qz::hotcell::valueOf(logic->DESCArray[0].highAndLowLimited),
                      qz::hotcell::valueOf(logic->DESCArray[9].highAndLowLimited));
            EXPECT_LE(qz::hotcell::valueOf(logic->ASCArray[0].highAndLowLimited),
                      qz::hotcell::valueOf(logic->ASCArray[9].highAndLowLimited));
        }
    }
    // No fourth A-share tab and no second speed tab.
    EXPECT_FALSE(QZHotMarketZdLogic::askFor(1, 0, 3));
    EXPECT_FALSE(QZHotMarketZdLogic::askFor(1, 1, 1));
    EXPECT_FALSE(QZHotMarketZdLogic::askFor(5, 0, 0));
}

TEST_F(QZHotMarketZdLogicTest, RowsShownFollowTheLowerAreasHeight)
{
    // A row takes 48 units and a partial row is not counted: 250 / 48 gives 5, 479 / 48 gives 9,
    // and 480 / 48 gives exactly 10.
    EXPECT_EQ(QZHotMarketZdLogic::rowsForHeight(250), 5);
    EXPECT_EQ(QZHotMarketZdLogic::rowsForHeight(479), 9);
    EXPECT_EQ(QZHotMarketZdLogic::rowsForHeight(480), 10);
    EXPECT_EQ(QZHotMarketZdLogic::rowsForHeight(0), 0);
    QZHotMarketZdLogic logic(0, 0);
    EXPECT_TRUE(logic.takeBottomHeight(250));
    // 259 still comes to five rows, the same as 250, so this call is expected to return false.
    EXPECT_FALSE(logic.takeBottomHeight(259));
    EXPECT_EQ(logic.rowsShown(), 5);
}

TEST_F(QZHotMarketZdLogicTest, RowsPastTheAnswerShowDashesAndReportNothing)
{
    QZHotMarketZdLogic *logic = make(0, 0);
    // Replaces the 480 set by make(): 576 gives twelve rows while the answer holds ten, so rows 10
    // and 11 have no item behind them.
    logic->takeBottomHeight(12 * 48);
    ASSERT_EQ(logic->rowsShown(), 12);
    int reports = 0;
    logic->onReport = [&reports](bool, const QZStockItem &, qint64) { ++reports; };
    logic->refreshData();
    ASSERT_TRUE(settle(logic));
    ASSERT_EQ(logic->DESCArray.size(), 10);
    // Loading the list already reports the top gainer, so the count restarts here to cover only
    // the selections below.
    reports = 0;
    for (qint64 row : {10, 11}) {
        const QZHotMarketZdLogic::Cell cell = logic->cellAt(true, row);
        EXPECT_FALSE(cell.hasData);
        EXPECT_EQ(cell.code, "--");
        EXPECT_EQ(cell.name, "--");
        EXPECT_EQ(cell.zd, "--");
        EXPECT_EQ(cell.zdf, "--");
        logic->selectRow(true, row);
        EXPECT_EQ(logic->DESCSelRow, row); // highlighted all the same
    }
    EXPECT_EQ(reports, 0);
    // The two lists share one highlight. Row 11 of the descending list was selected until now, and
    // picking a row on the ascending side must reset that to -1.
    logic->selectRow(false, 3);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(logic->DESCSelRow, -1);
    EXPECT_EQ(logic->ASCSelRow, 3);
    // The same row again reports nothing.
    logic->selectRow(false, 3);
    EXPECT_EQ(reports, 1);
}

// With hotType 0 the last column shows the change with a percent sign; with hotType 1 it shows the
// speed without one. The price colour follows the change in both, so the two colours can differ,
// as with change -1.00 and speed 0.81. Positive values gain a plus sign, and text that is no
// number gets the neutral colour.
TEST_F(QZHotMarketZdLogicTest, CellTextsAndColoursFollowTheSign)
{
    struct Case
    {
        qint64 hotType;
        QString change, speed, zdf;
        const char *zdColor, *zdfColor;
    } cases[] = {
        {0, "-0.52", "", "-0.52%", "kTheme_main_fall", "kTheme_main_fall"},
        {0, "0.00", "", "0.00%", "kTheme_main_stop", "kTheme_main_stop"},
        {0, "1.3", "", "+1.3%", "kTheme_main_rise", "kTheme_main_rise"},
        {0, "abc", "", "abc%", "kTheme_main_stop", "kTheme_main_stop"},
        {1, "-1.00", "0.81", "+0.81", "kTheme_main_fall", "kTheme_main_rise"},
        {1, "2.00", "-0.40", "-0.40", "kTheme_main_rise", "kTheme_main_fall"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change.toStdString() + " " + c.speed.toStdString());
        QZHotMarketZdLogic logic(0, c.hotType);
        // The watchlist is asked with the full code including its market suffix, although the cell
        // shows only "00700".
        logic.isInWatchlist = [](const QString &code) { return code == QLatin1String("00700.HK"); };
        // Rows are put in directly, so no connection or request is needed. Values fill the item's
        // fields by position.
        logic.DESCArray = {{"00700.HK", "腾讯控股", "10000", "388.20", c.change, c.speed},
                           {"AAPL", "苹果", "20000", "190.00", c.change, c.speed}};
        const QZHotMarketZdLogic::Cell cell = logic.cellAt(true, 0);
        EXPECT_EQ(cell.code, "00700");
        // Colour keys are C strings, so they are compared by content; comparing pointers would
        // depend on how literals are stored.
        EXPECT_STREQ(cell.codeColor, "kTheme_t_self_code");
        EXPECT_EQ(cell.zd, "388.20");
        EXPECT_EQ(cell.zdf, c.zdf);
        EXPECT_STREQ(cell.zdColor, c.zdColor);
        EXPECT_STREQ(cell.zdfColor, c.zdfColor);
        const QZHotMarketZdLogic::Cell other = logic.cellAt(true, 1);
        EXPECT_EQ(other.code, "AAPL");
        EXPECT_STREQ(other.codeColor, "kTheme_t_main");
    }
}

TEST_F(QZHotMarketZdLogicTest, TheChangeTileReportsItsTopGainerOnceAndTheSpeedTileNever)
{
    QZHotMarketZdLogic *change = make(0, 0);
    QZHotMarketZdLogic *speed = make(0, 1);
    QList<QPair<QString, qint64>> reported;
    change->onReport = [&reported](bool descending, const QZStockItem &item, qint64 row) {
        EXPECT_TRUE(descending);
        reported.append({item.securityCode(), row});
    };
    int speedReports = 0;
    speed->onReport = [&speedReports](bool, const QZStockItem &, qint64) { ++speedReports; };
    // Three rounds show that the report is not repeated: one per refresh would leave three entries
    // instead of one.
    for (int i = 0; i < 3; ++i) {
        change->refreshData();
        speed->refreshData();
        ASSERT_TRUE(settle(change));
        ASSERT_TRUE(settle(speed));
    }
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].first, change->DESCArray[0].securityCode);
    EXPECT_EQ(reported[0].second, 0);
    EXPECT_EQ(change->DESCSelRow, 0);
    EXPECT_EQ(speedReports, 0);
    EXPECT_EQ(speed->DESCSelRow, -1);
}

TEST_F(QZHotMarketZdLogicTest, AnEmptyAllListAnswerKeepsTheRowsAndAnEmptyConnectAnswerEmptiesThem)
{
    QZHotMarketZdLogic *logic = make(0, 0);
    logic->refreshData();
    ASSERT_TRUE(settle(logic));
    // value(0) yields a default item when the list is empty, so a failed load stops at the next
    // assertion instead of reading out of range.
    const QString top = logic->DESCArray.value(0).securityCode;
    ASSERT_FALSE(top.isEmpty());
    answerEmpty(10024);
    logic->refreshData();
    ASSERT_TRUE(settle(logic));
    EXPECT_EQ(logic->DESCArray.size(), 10);
    EXPECT_EQ(logic->DESCArray[0].securityCode, top);

    logic->selectTab(1);
    ASSERT_TRUE(settle(logic));
    ASSERT_EQ(logic->ASCArray.size(), 10);
    // The same empty answer has the opposite effect on this tab: both arrays are cleared, and
    // cellAt then falls back to dashes.
    answerEmpty(10032);
    logic->refreshData();
    ASSERT_TRUE(settle(logic));
    EXPECT_TRUE(logic->ASCArray.isEmpty());
    EXPECT_TRUE(logic->DESCArray.isEmpty());
    EXPECT_EQ(logic->cellAt(false, 0).code, "--");
}

TEST_F(QZHotMarketZdLogicTest, ALateAnswerForTheTabJustLeftIsDropped)
{
    // A-shares: every tab asks 10045, so only the channel and the tab tell
    // the answers apart.
    QZHotMarketZdLogic *logic = make(1, 0);
    logic->refreshData();
    ASSERT_TRUE(settle(logic));
    // Every list the tile ever holds from here on is Shenzhen Connect's.
    int wrongRows = 0;
    // Checked at every signal, not just at the end, because rows from the wrong tab could appear
    // briefly and then be overwritten by the right ones.
    QObject::connect(logic, &QZHotMarketZdLogic::listsChanged, logic, [logic, &wrongRows] {
        for (const auto &row : logic->DESCArray + logic->ASCArray)
            wrongRows += row.securityCode.endsWith(".SZ") ? 0 : 1;
    });
    ASSERT_TRUE(logic->selectTab(1));
    // There is no settle() between the two selections, so the first pair of requests is still open
    // when the tab changes.
    ASSERT_TRUE(logic->selectTab(2)); // before tab 1's answers
    ASSERT_TRUE(settle(logic));
    EXPECT_EQ(wrongRows, 0);
    ASSERT_EQ(logic->DESCArray.size(), 10);
    for (const auto &row : logic->DESCArray + logic->ASCArray)
        EXPECT_TRUE(row.securityCode.endsWith(".SZ")) << row.securityCode.toStdString();
    // Picking the current tab again does nothing.
    const qsizetype before = asked(10045).size();
    EXPECT_FALSE(logic->selectTab(2));
    EXPECT_EQ(asked(10045).size(), before);
    EXPECT_EQ(logic->DESCArray.size(), 10);
}

// The flag depends on the season as well as the hour: in the January cases it drops between 03:00
// and 03:20, in the July ones between 02:55 and 03:00. Without a trading day it is false at any of
// the times tried.
TEST_F(QZHotMarketZdLogicTest, TheUSTabTitleReadsTheServerClockInShanghaiWhateverTheMachineZone)
{
    struct Case
    {
        const char *shanghai; // wall clock in Asia/Shanghai
        bool tradingDay, pre;
    } cases[] = {
        {"2026-01-15 16:01", true, true},  {"2026-01-15 10:00", true, false}, {"2026-01-15 03:00", true, true},
        {"2026-01-15 03:20", true, false}, {"2026-07-15 16:01", true, true},  {"2026-07-15 10:00", true, false},
        {"2026-07-15 03:00", true, false}, {"2026-07-15 02:55", true, true},  {"2026-01-15 16:01", false, false},
        {"2026-07-15 02:00", false, false},
    };
    const QByteArray saved = qgetenv("TZ");
    for (const char *zone : {"Asia/Shanghai", "UTC", "America/Los_Angeles"}) {
        qputenv("TZ", zone);
        // Makes the C library reread TZ; setting the variable alone need not change the zone it
        // uses.
        tzset();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + c.shanghai);
            const QDateTime at = QDateTime::fromString(QString::fromLatin1(c.shanghai), QStringLiteral("yyyy-MM-dd HH:mm"));
            // The parsed value is in the machine's zone, so only its date and time are taken and
            // placed in Shanghai. 16:01 on 15 January is thus 08:01 UTC under all three settings.
            const QDateTime inShanghai(at.date(), at.time(), QTimeZone("Asia/Shanghai"));
            // EXPECT rather than ASSERT matters here: an ASSERT would leave the function before TZ
            // is restored.
            EXPECT_EQ(QZHotMarketZdLogic::upDateWithTimer(c.tradingDay, inShanghai.toMSecsSinceEpoch()), c.pre);
        }
    }
    // A null array means TZ was not set at all, which differs from set but empty. Later tests in
    // this process get back the state found here.
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

} // namespace
