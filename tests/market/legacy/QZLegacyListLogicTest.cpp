/*
 * Drives the list logic behind the older boards without any widget and checks the rows it holds,
 * the signals it sends and the requests the sandbox recorded. A typical test calls open() with a
 * policy, acts through scroll, header, menu or selection calls, waits for answers with settle(),
 * then reads the public fields. Requests and delays are separate: settle() finishes the first,
 * m_scheduler.advance() the second, and some states need both. Records add up within a test unless
 * cleared, so many checks look at the last request or at a total. The closing test checks the
 * sandbox's own sorting and quote answers, on which the others rely.
 */
#include "tests/market/legacy/QZLegacyTestFixture.h"
#include "tests/support/QZAlertSeed.h"

#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/module/QZMarketTool.h"
#include "session/member/QZBMPSwitchHandle.h"

#include <QSignalSpy>

namespace {

using Board = SandboxHKBoards::Board;
using Policy = QZLegacyListPolicy;
using Tone = QZLegacyListLogic::Tone;
using QZLegacyListLogicTest = QZLegacyTestFixture;

// The policy picks the request number and the starting sort, the member's right picks the page
// size, 100 or 20. ETF starts by falling change in percent, the other boards by rising code.
TEST_F(QZLegacyListLogicTest, BoardsAskTheirFirstPageByRightAndPolicy)
{
    struct Case
    {
        const char *name;
        Policy policy;
        int number;
        bool lv2;
        const char *key, *order, *limit;
        int rows;
    };
    const Case cases[] = {
        {"main lv2", Policy::mainBoard(), SandboxHKBoards::kMainBoardRequest, true, "securityCode", "ASC", "100", 100},
        {"main basic", Policy::mainBoard(), SandboxHKBoards::kMainBoardRequest, false, "securityCode", "ASC", "20", 20},
        {"gem lv2", Policy::gem(), SandboxHKBoards::kGemRequest, true, "securityCode", "ASC", "100", 100},
        {"all lv2", Policy::allStocks(), SandboxHKBoards::kAllListRequest, true, "securityCode", "ASC", "100", 100},
        {"etf lv2", Policy::etf(), SandboxHKBoards::kEtfRequest, true, "highAndLowLimited", "DESC", "100", 100},
        {"etf basic", Policy::etf(), SandboxHKBoards::kEtfRequest, false, "highAndLowLimited", "DESC", "20", 20},
    };
    for (const Case &c : cases) {
        // Cleared for each case so that exactly one list request is expected, whatever the case
        // before it asked.
        sandbox.broker.clearRecords();
        // Must come before open(), which asks the first page with the size this right allows.
        UserModel::currentUser()->setCanReadLv2(c.lv2);
        open(c.policy);
        const QList<QZLegacyAsked> pages = asked(c.number);
        ASSERT_EQ(pages.size(), 1) << c.name;
        EXPECT_EQ(pages[0].key, c.key) << c.name;
        EXPECT_EQ(pages[0].order, c.order) << c.name;
        EXPECT_EQ(pages[0].offset, "0") << c.name;
        EXPECT_EQ(pages[0].limit, c.limit) << c.name;
        // The list type is checked on the all-stocks request alone.
        if (c.number == SandboxHKBoards::kAllListRequest) {
            EXPECT_EQ(pages[0].listType, "1");
        }
        ASSERT_EQ(logic->leftDataArr.size(), c.rows) << c.name;
        // The offset is kept as text and equals the rows held, so 100 rows make the next page
        // start at "100".
        EXPECT_EQ(logic->pbOffset, QString::number(c.rows)) << c.name;
        EXPECT_EQ(logic->leftTableSelectedRow, 0) << c.name;
        ASSERT_TRUE(logic->currentSelectedStockItem) << c.name;
        EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), logic->leftDataArr.at(0).securityCode());
        EXPECT_FALSE(logic->isFirstIn) << c.name;
        EXPECT_EQ(logic->isBMP, !c.lv2) << c.name;
        // Shown without the right, the quotes of the rows are asked, but not
        // on the ETF board.
        const bool quotes = !c.lv2 && c.number != SandboxHKBoards::kEtfRequest;
        // Main board without the right gives one quote request, ETF without it gives none, and a
        // member with the right causes none here.
        ASSERT_EQ(detailsAsked().size(), quotes ? 1 : 0) << c.name;
        if (quotes) {
            EXPECT_EQ(detailsAsked()[0].size(), 20);
        }
        if (c.number == SandboxHKBoards::kMainBoardRequest && !c.lv2) {
            // By code, and a basic member never pages.
            EXPECT_LT(logic->leftDataArr.at(0).securityCode(), logic->leftDataArr.at(1).securityCode());
            // Distance 0 is the very end of the list, where a member with the right would get
            // another page. Here the count of list requests has to stay at 1.
            logic->scrollViewDidScrollToTriggerReload(0, 4800);
            ASSERT_TRUE(settle());
            EXPECT_EQ(asked(c.number).size(), 1);
            EXPECT_FALSE(logic->isRequestingMoreList);
            EXPECT_FALSE(logic->isTableListReqReturn); // the gate closed all the same
        }
    }
}

// isTableListReqReturn is the gate: true means a scroll may be looked at. A call that gets through
// closes it, even when it asks nothing, and an answer or ten seconds open it again.
// isRequestingMoreList is a separate flag that holds the selection while a page is loading and for
// a while after.
TEST_F(QZLegacyListLogicTest, PagingGateAsksOncePerAnswerOrTenSeconds)
{
    open(Policy::mainBoard());
    sandbox.broker.clearRecords();
    // The first argument of the scroll call is the distance left to the end, the second this
    // height. With 2400, a distance of 600 asks nothing and 399 asks a page.
    const double height = 2400; // 100 rows of 24
    // Far from the end: the gate closes, nothing is asked.
    logic->scrollViewDidScrollToTriggerReload(600, height);
    EXPECT_FALSE(logic->isTableListReqReturn);
    EXPECT_FALSE(logic->isRequestingMoreList);
    // No request went out, so no answer can open the gate; the time limit has to, and one
    // millisecond past ten seconds is enough.
    m_scheduler.advance(10001);
    // Near the end twice within 10 s: one page.
    logic->scrollViewDidScrollToTriggerReload(399, height);
    // Nearer to the end than the call before, yet refused, because that call closed the gate and
    // its answer is not in.
    logic->scrollViewDidScrollToTriggerReload(10, height);
    // Set as soon as the page is asked, before any answer, so a selection can't change while the
    // rows are about to grow.
    EXPECT_TRUE(logic->isRequestingMoreList);
    EXPECT_FALSE(logic->selectionShouldChange());
    ASSERT_TRUE(settle());
    auto pages = asked(SandboxHKBoards::kMainBoardRequest);
    ASSERT_EQ(pages.size(), 1);
    // The offset comes from pbOffset as the first page left it. The answer is added after the 100
    // rows held, which gives 200 and moves the offset to "200".
    EXPECT_EQ(pages[0].offset, "100");
    EXPECT_EQ(pages[0].limit, "100");
    EXPECT_EQ(logic->leftDataArr.size(), 200);
    EXPECT_EQ(logic->pbOffset, "200");
    EXPECT_TRUE(logic->isTableListReqReturn);
    // Selection stays refused until 2 s after the answer.
    EXPECT_TRUE(logic->isRequestingMoreList);
    // Time alone clears the flag here; the answer was handled before and left it set.
    m_scheduler.advance(2000);
    EXPECT_FALSE(logic->isRequestingMoreList);
    // The answer reopened the gate at once.
    logic->scrollViewDidScrollToTriggerReload(0, 4800);
    ASSERT_TRUE(settle());
    // Only 2 s have passed since the answer, far less than the ten-second limit, so the second
    // request proves that the answer itself opened the gate.
    EXPECT_EQ(asked(SandboxHKBoards::kMainBoardRequest).size(), 2);
}

// A page that fails must leave the list usable: the rows stay, the gate opens and the selection is
// free at once, without the 2 s wait that follows a good answer.
TEST_F(QZLegacyListLogicTest, FailedPageReleasesTheSelection)
{
    open(Policy::gem());
    // Applies to the next request on the quote channel, so it is set after open() has finished and
    // right before the scroll that asks the page.
    sandbox.broker.answerNextRequestWithCode(SandboxChannel::Quote, 1);
    logic->scrollViewDidScrollToTriggerReload(0, 2400);
    ASSERT_TRUE(logic->isRequestingMoreList);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(logic->isRequestingMoreList);
    EXPECT_TRUE(logic->isTableListReqReturn);
    EXPECT_EQ(logic->leftDataArr.size(), 100);
    ASSERT_TRUE(logic->selectionShouldChange());
    // The row is taken over after the settle delay, so the scheduler has to move before the
    // selected row and item are read.
    logic->selectionChanged(5, false);
    m_scheduler.advance(QZLegacyListLogic::kSettleMs);
    EXPECT_EQ(logic->leftTableSelectedRow, 5);
    EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), logic->leftDataArr.at(5).securityCode());
}

TEST_F(QZLegacyListLogicTest, ResortDropsThePendingPageAndEmptyBoardAsksAWholePage)
{
    open(Policy::mainBoard());
    logic->scrollViewDidScrollToTriggerReload(0, 2400);
    ASSERT_TRUE(settle());
    ASSERT_EQ(logic->leftDataArr.size(), 200);
    // Page 3 is on its way when the member clicks a header.
    logic->scrollViewDidScrollToTriggerReload(0, 4800);
    // Sent while page 3 is still unanswered. If that late page were added after the sort, the list
    // would mix two orders and hold 300 rows.
    logic->headerClicked("lastPrice");
    ASSERT_TRUE(settle());
    const auto pages = asked(SandboxHKBoards::kMainBoardRequest);
    // The four are the first page, page 2, page 3 and the sort. Page 3 did leave with offset
    // "200"; it is its answer that is dropped.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pages[2].offset, "200");
    EXPECT_EQ(pages[3].key, "lastPrice");
    EXPECT_EQ(pages[3].order, "DESC");
    // The sort asks for the rows held when the header was clicked, 200, and does not count the
    // page still on its way.
    EXPECT_EQ(pages[3].limit, "200");
    const auto expected = SandboxHKBoards::page(sandbox.broker.market(), Board::Main, "lastPrice", "DESC", 0, 200);
    ASSERT_EQ(logic->leftDataArr.size(), 200);
    // Every row is compared, since a single row of the dropped page would break the order. The
    // check stops at the first mismatch and prints its index.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(logic->leftDataArr.at(i).securityCode(), QString::fromStdString(expected.data(i).securitycode())) << i;
    EXPECT_EQ(logic->pbOffset, "200");
    EXPECT_EQ(logic->sortKey, "lastPrice");
    EXPECT_EQ(logic->sortAsc, "DESC");
    EXPECT_EQ(logic->sortedColumn(), "lastPrice");

    // The second click on that header asks ascending; "ssrq" goes as the
    // listing date.
    logic->headerClicked("lastPrice");
    // A new header starts falling again, although the click just before asked rising on another
    // column. Both clicks go out without a wait between them, so the checks look at the last
    // request.
    logic->headerClicked("ssrq");
    ASSERT_TRUE(settle());
    const auto later = asked(SandboxHKBoards::kMainBoardRequest);
    EXPECT_EQ(later.last().key, "listingDate");
    EXPECT_EQ(later.last().order, "DESC");

    // An empty board's header click asks one page, not zero rows.
    logic->leftDataArr.clear();
    // Cleared after the rows are emptied, so the single request counted below belongs to this
    // click.
    sandbox.broker.clearRecords();
    logic->headerClicked("volume");
    ASSERT_TRUE(settle());
    ASSERT_EQ(asked(SandboxHKBoards::kMainBoardRequest).size(), 1);
    // The limit normally follows the rows held, which would be "0" here, so the logic falls back
    // to a page of 100.
    EXPECT_EQ(asked(SandboxHKBoards::kMainBoardRequest)[0].limit, "100");
    EXPECT_EQ(logic->leftDataArr.size(), 100);
}

// After a sort answer, all stocks and ETF jump to row 0 while GEM leaves the selected row alone.
// The second half shows the two ways a header click goes for a member without the right.
TEST_F(QZLegacyListLogicTest, SortAnswersSelectRowZeroOnAllStocksAndEtf)
{
    struct Case
    {
        const char *name;
        Policy policy;
        int number;
        bool selects;
    };
    const Case cases[] = {
        {"all", Policy::allStocks(), SandboxHKBoards::kAllListRequest, true},
        {"etf", Policy::etf(), SandboxHKBoards::kEtfRequest, true},
        {"gem", Policy::gem(), SandboxHKBoards::kGemRequest, false},
    };
    for (const Case &c : cases) {
        open(c.policy);
        // A value that neither the load nor the sort would set, so 0 means the answer selected the
        // first row and 7 means it was left alone.
        logic->leftTableSelectedRow = 7;
        // The direction -1 goes out as "ASC".
        logic->reloadDataSortedBy("turnOver", -1);
        ASSERT_TRUE(settle());
        // The first page of open() is recorded too, so the sort is the last entry.
        const auto pages = asked(c.number);
        EXPECT_EQ(pages.last().key, "turnOver") << c.name;
        EXPECT_EQ(pages.last().order, "ASC") << c.name;
        EXPECT_EQ(logic->leftTableSelectedRow, c.selects ? 0 : 7) << c.name;
    }
    // A basic member's header click on GEM takes the sort path of 20 rows;
    // the ETF board asks a plain page of what it holds.
    UserModel::currentUser()->setCanReadLv2(false);
    open(Policy::gem());
    logic->headerClicked("highPrice");
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(SandboxHKBoards::kGemRequest).last().limit, "20");
    EXPECT_EQ(logic->leftDataArr.size(), 20);
    // This path leaves sortKey empty, while the ETF board below records "highPrice" in it. Both
    // ask for 20 rows, so the key is what tells the two paths apart.
    EXPECT_TRUE(logic->sortKey.isEmpty());
    open(Policy::etf());
    logic->headerClicked("highPrice");
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(SandboxHKBoards::kEtfRequest).last().limit, "20");
    EXPECT_EQ(logic->sortKey, "highPrice");
}

// A quote answer is matched by code and not by position, so every row with that code takes the new
// values. The alert sign belongs to the row and must survive the replacement.
TEST_F(QZLegacyListLogicTest, QuoteAnswersReplaceEveryRowOfTheCodeKeepingTheSign)
{
    open(Policy::mainBoard());
    // Row 50 stands twice: its copy at row 3, with an alert sign each.
    logic->leftDataArr[3] = logic->leftDataArr.at(10);
    // Rows 3 and 10 now share one code but carry different signs, "1" and "2". A merge that copied
    // one finished row over both would leave the same sign twice.
    logic->leftDataArr[3].warningSign = "1";
    logic->leftDataArr[10].warningSign = "2";
    logic->leftDataArr[3].lastPrice = "stale";
    logic->leftDataArr[10].lastPrice = "stale";
    // Set directly, so the selection sent after the redraw can be recognised by its number.
    logic->leftTableSelectedRow = 4;
    QSignalSpy visible(logic.get(), &QZLegacyListLogic::reloadVisibleData);
    QSignalSpy selected(logic.get(), &QZLegacyListLogic::selectRow);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    const auto windows = detailsAsked();
    ASSERT_EQ(windows.size(), 1);
    // One request for the 40 visible rows, which include both copies. Each entry carries the row's
    // type beside its code.
    EXPECT_EQ(windows[0].size(), 40);
    EXPECT_EQ(windows[0].at(0).toObject().value("dataType").toString(), logic->leftDataArr.at(0).dataType);
    EXPECT_NE(logic->leftDataArr.at(3).lastPrice, "stale");
    EXPECT_NE(logic->leftDataArr.at(10).lastPrice, "stale");
    EXPECT_EQ(logic->leftDataArr.at(3).warningSign, "1");
    EXPECT_EQ(logic->leftDataArr.at(10).warningSign, "2");
    // The visible rows are redrawn once and the selected row is sent again once, so the highlight
    // is still on row 4 after the redraw.
    EXPECT_EQ(visible.count(), 1);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toLongLong(), 4);

    // While scrolling nothing is asked, and an answer on its way is dropped.
    logic->leftDataArr[0].lastPrice = "stale";
    // This request leaves before the scroll begins; the one after scrollViewBeginScroll() must not
    // leave at all. The total of 2 below is the earlier refresh plus this one.
    logic->refreshStockListDetail();
    logic->scrollViewBeginScroll();
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_EQ(detailsAsked().size(), 2);
    EXPECT_EQ(logic->leftDataArr.at(0).lastPrice, "stale");
    // Ends the scroll state; without it the refresh below would ask nothing.
    logic->scrollViewScrollDidEnd();

    // A basic member asks the first 20 rows and redraws the table.
    UserModel::currentUser()->setCanReadLv2(false);
    QSignalSpy whole(logic.get(), &QZLegacyListLogic::reloadData);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    // Twenty rows whatever the visible range, which was 40 a moment ago. The whole table is
    // redrawn here instead of the visible part.
    EXPECT_EQ(detailsAsked().last().size(), 20);
    EXPECT_EQ(whole.count(), 1);
}

// The request for alert signs goes out even when no row is visible, unlike during a scroll, when
// it is held back.
TEST_F(QZLegacyListLogicTest, RemindSignsAreAskedForTheVisibleRowsEvenNone)
{
    open(Policy::gem());
    const QString code = logic->leftDataArr.at(2).securityCode();
    // Seeded after the list is loaded, so the sign can reach row 2 only through the refresh that
    // follows.
    qzSeedAlert(sandbox.broker, QString::fromLatin1(kLegacyMember), code);
    logic->refreshStockWarningSign();
    ASSERT_TRUE(settle());
    ASSERT_EQ(signsAsked().size(), 1u);
    EXPECT_EQ(signsAsked()[0].stockcode_size(), 40);
    EXPECT_EQ(logic->leftDataArr.at(2).warningSign, "1");
    // A count of 0 leaves no visible row. The request is still sent, with an empty list of codes.
    logic->setVisibleRowRange(-1, 0);
    logic->refreshStockWarningSign();
    ASSERT_TRUE(settle());
    ASSERT_EQ(signsAsked().size(), 2u);
    EXPECT_EQ(signsAsked()[1].stockcode_size(), 0);
    // Nothing while scrolling.
    logic->scrollViewBeginScroll();
    logic->refreshStockWarningSign();
    ASSERT_TRUE(settle());
    EXPECT_EQ(signsAsked().size(), 2u);
}

// With the base policy the rows are sorted in place, without asking the server. The rows are
// therefore filled in by hand and the test never settles.
TEST_F(QZLegacyListLogicTest, LocalSortFlipsOnTheSameHeaderAndNumSortsNothing)
{
    logic = std::make_unique<QZLegacyListLogic>(Policy::base(), services());
    logic->viewDidLoad();
    for (const char *price : {"2.00", "9.50", "1.10", "5.00"}) {
        QZMraketSocketModel row;
        // The price is built into the code, so "9.50" becomes "09.50.HK" and a row can be
        // recognised after the sort.
        row.setSecurityCode(QStringLiteral("0%1.HK").arg(price));
        row.lastPrice = price;
        row.dataType = "10000";
        logic->leftDataArr.append(row);
    }
    const auto prices = [this] {
        QStringList out;
        for (const auto &r : logic->leftDataArr)
            out.append(r.lastPrice);
        return out;
    };
    // "num" is the row's number on screen and no value of the row, so the order stays and no
    // column counts as sorted.
    logic->headerClicked("num");
    EXPECT_EQ(prices(), (QStringList{"2.00", "9.50", "1.10", "5.00"}));
    EXPECT_TRUE(logic->sortedColumn().isEmpty());
    logic->headerClicked("lastPrice");
    EXPECT_EQ(prices(), (QStringList{"9.50", "5.00", "2.00", "1.10"}));
    // The sort selects row 0 and the selected item follows it, here the stock priced 9.50 that
    // came up from row 1.
    EXPECT_EQ(logic->leftTableSelectedRow, 0);
    EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), "09.50.HK");
    EXPECT_TRUE(logic->sortedAscending());
    logic->headerClicked("lastPrice");
    EXPECT_EQ(prices(), (QStringList{"1.10", "2.00", "5.00", "9.50"}));
    EXPECT_FALSE(logic->sortedAscending());
}

// A change of right arrives as a posted switch. Each one sends the wish for the bar as true or
// false and asks the list again with the page size of the new right.
TEST_F(QZLegacyListLogicTest, Level2SwitchMovesTheBarAndAsksTheListAgain)
{
    open(Policy::mainBoard());
    // Created after open(), so the counts hold the signals of the switches alone.
    QSignalSpy bar(logic.get(), &QZLegacyListLogic::bmpBarWanted);
    sandbox.broker.clearRecords();
    UserModel::currentUser()->setCanReadLv2(false);
    QZBMPSwitchHandle::postLev2Switch(false);
    ASSERT_TRUE(settle());
    ASSERT_EQ(bar.count(), 1);
    EXPECT_TRUE(bar.at(0).at(0).toBool());
    EXPECT_TRUE(logic->isBMP);
    auto pages = asked(SandboxHKBoards::kMainBoardRequest);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].limit, "20");
    // The answer to a lost right replaces the rows instead of adding to them: 100 become 20.
    EXPECT_EQ(logic->leftDataArr.size(), 20);
    EXPECT_FALSE(logic->updatedBmpStatus); // the answer took it
    EXPECT_TRUE(logic->canRequestReloadTable);
    UserModel::currentUser()->setCanReadLv2(true);
    // Posted after the user's right is set, as with the first switch, because the page size
    // follows the right: "20" before, "100" now.
    QZBMPSwitchHandle::postLev2Switch(true);
    ASSERT_TRUE(settle());
    ASSERT_EQ(bar.count(), 2);
    EXPECT_FALSE(bar.at(1).at(0).toBool());
    EXPECT_FALSE(logic->isBMP);
    pages = asked(SandboxHKBoards::kMainBoardRequest);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].limit, "100");
    // Hidden, the switch reaches it no more.
    logic->viewWillDisappear();
    // viewWillDisappear() has ended the listening, so the bar count stays at 2.
    QZBMPSwitchHandle::postLev2Switch(true);
    EXPECT_EQ(bar.count(), 2);
}

TEST_F(QZLegacyListLogicTest, CellsFollowTheirColourAndTextRules)
{
    logic = std::make_unique<QZLegacyListLogic>(Policy::base(), services());
    QZMraketSocketModel row;
    row.setSecurityCode("00700.HK");
    row.name = "腾讯控股";
    // The value the day's prices are held against: an ask of 300.2 reads as a rise, a high of
    // 300.0 as unchanged.
    row.preClosePrice = "300.0";
    row.isRealTime = "0";
    row.warningSign = "1";
    logic->leftDataArr.append(row);
    // set changes the row before its cell is made; text and tone are what the cell must then show.
    struct Case
    {
        const char *id;
        std::function<void(QZMraketSocketModel &)> set;
        const char *text;
        Tone tone;
    };
    // An empty value shows as "--". A zero open, high or low does too, while a zero bid is printed
    // as it stands. The code loses its ".HK", and row 0 is numbered "1".
    const Case cases[] = {
        {"lastPrice", [](auto &r) { r.lastPrice = "301.0"; r.highAndLow = "1.0"; }, "301.0", Tone::Rise},
        {"lastPrice", [](auto &r) { r.lastPrice = "300.0"; r.highAndLow = "0.000"; }, "300.0", Tone::Same},
        {"lastPrice", [](auto &r) { r.lastPrice = "299.0"; r.highAndLow = "-1.0"; }, "299.0", Tone::Fall},
        {"lastPrice", [](auto &r) { r.lastPrice.clear(); }, "--", Tone::Title},
        {"highAndLowLimited", [](auto &r) { r.highAndLowLimited = "1.25"; }, "+1.25%", Tone::Rise},
        {"highAndLowLimited", [](auto &r) { r.highAndLowLimited = "-0.40"; }, "-0.40%", Tone::Fall},
        {"highAndLowLimited", [](auto &r) { r.highAndLowLimited = "0.00"; }, "0.00%", Tone::Same},
        {"openPrice", [](auto &r) { r.openPrice = "300.0"; }, "300.0", Tone::Fall},
        {"highPrice", [](auto &r) { r.highPrice = "300.0"; }, "300.0", Tone::Same},
        // A day not traded yet: no open, high or low.
        {"openPrice", [](auto &r) { r.openPrice = "0.000"; }, "--", Tone::Title},
        {"highPrice", [](auto &r) { r.highPrice = "0.000"; }, "--", Tone::Title},
        {"lowPrice", [](auto &r) { r.lowPrice = "0"; }, "--", Tone::Title},
        {"bidPrice", [](auto &r) { r.bidPrice = "0.000"; }, "0.000", Tone::Same},
        {"bidPrice", [](auto &r) { r.bidPrice.clear(); }, "--", Tone::Title},
        {"askPrice", [](auto &r) { r.askPrice = "300.2"; }, "300.2", Tone::Rise},
        {"volume", [](auto &r) { r.volume = "1.25万"; }, "1.25万", Tone::Title},
        {"PB", [](auto &r) { r.pb = "3.1"; }, "3.1", Tone::Same},
        {"PE", [](auto &r) { r.pe = "21.0"; }, "21.0", Tone::Title},
        {"ssrq", [](auto &r) { r.listingDate = "null"; }, "--", Tone::Same},
        {"ssrq", [](auto &r) { r.listingDate = "2004-06-16"; }, "2004-06-16", Tone::Same},
        {"securityCode", [](auto &) {}, "00700", Tone::Title},
        {"num", [](auto &) {}, "1", Tone::Title},
    };
    for (const Case &c : cases) {
        // Every case changes the same row and nothing is put back, so values pile up: highAndLow
        // stays at "-1.0" after the third case. Moving or adding a case can change the ones after
        // it.
        c.set(logic->leftDataArr[0]);
        // The watchlist is passed empty, which keeps code and name in the plain title tone.
        const auto cell = logic->cellFor(c.id, 0, {});
        ASSERT_TRUE(cell.valid) << c.id;
        EXPECT_EQ(cell.text, c.text) << c.id << " " << c.text;
        EXPECT_EQ(cell.tone, c.tone) << c.id << " " << c.text;
    }
    // Code and name: the watchlist's colour, the delay mark and the bell.
    const QList<QZStockItem> held{QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")};
    const auto code = logic->cellFor("securityCode", 0, held);
    EXPECT_EQ(code.tone, Tone::SelfCode);
    EXPECT_TRUE(code.showDelay);
    EXPECT_EQ(code.layout, QZLegacyListLogic::Layout::DelayCode);
    const auto name = logic->cellFor("name", 0, held);
    EXPECT_EQ(name.tone, Tone::SelfCode);
    EXPECT_TRUE(name.showBell);
    // Both marks are turned off in the row itself, and the empty watchlist brings the name back to
    // the title tone.
    logic->leftDataArr[0].warningSign = "0";
    logic->leftDataArr[0].isRealTime = "1";
    EXPECT_FALSE(logic->cellFor("name", 0, {}).showBell);
    EXPECT_FALSE(logic->cellFor("securityCode", 0, {}).showDelay);
    EXPECT_EQ(logic->cellFor("name", 0, {}).tone, Tone::Title);
    // No row, no identifier: no cell.
    EXPECT_FALSE(logic->cellFor("lastPrice", 1, {}).valid);
    EXPECT_FALSE(logic->cellFor("", 0, {}).valid);
}

TEST_F(QZLegacyListLogicTest, ChooserDisablesTheRightClickedColumnAndMovesTheChosenOne)
{
    const auto variant = Policy::ColumnMenu::Board;
    ASSERT_EQ(QZLegacyColumnMenu::items(variant).size(), 24);
    ASSERT_EQ(QZLegacyColumnMenu::columns().size(), 27);
    // Gives the titles that are off for one right-clicked column; an empty list means that every
    // item can be chosen.
    const auto disabled = [variant](const QString &rightClicked) {
        QStringList off;
        for (const auto &item : QZLegacyColumnMenu::items(variant))
            if (!QZLegacyColumnMenu::itemEnabled(variant, item.tag, rightClicked))
                off.append(item.title);
        return off;
    };
    // One identifier is the beginning of the other, so this pair shows that the whole identifier
    // is compared.
    EXPECT_EQ(disabled("highAndLow"), QStringList{"涨跌"});
    EXPECT_EQ(disabled("highAndLowLimited"), QStringList{"涨幅"});
    // The name column has no item of its own in this menu, so right-clicking it turns nothing off.
    EXPECT_TRUE(disabled("name").isEmpty());
    EXPECT_TRUE(disabled(QString()).isEmpty());
    EXPECT_TRUE(QZLegacyColumnMenu::itemEnabled(variant, 0, "lastPrice")); // a row-menu item

    struct Case
    {
        const char *rightClicked, *chosenTitle;
        int index;
        const char *expected;
        const char *neighbour; // the right-clicked column's new place
        int neighbourIndex;
    };
    // The chosen column lands on the old index of the right-clicked one, which shifts towards the
    // gap. Volume comes from the right, so lastPrice goes from 3 to 4; lastPrice comes from the
    // left, so ssrq goes from 26 to 25.
    const Case cases[] = {
        {"lastPrice", "成交量", 3, "volume", "lastPrice", 4},
        {"ssrq", "最新价", 26, "lastPrice", "ssrq", 25},
        {"securityCode", "市值", 1, "totalMarketCap", "securityCode", 2},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, because moveColumn() changes the list it is given.
        QStringList order = QZLegacyColumnMenu::identifiers();
        const QString chosen = QZLegacyColumnMenu::identifierForTitle(variant, c.chosenTitle);
        ASSERT_TRUE(QZLegacyColumnMenu::moveColumn(order, chosen, c.rightClicked)) << c.chosenTitle;
        EXPECT_EQ(order.at(c.index), c.expected) << c.chosenTitle;
        EXPECT_EQ(order.at(c.neighbourIndex), c.neighbour) << c.chosenTitle;
        // A move neither loses nor doubles a column.
        EXPECT_EQ(order.size(), 27);
    }
    QStringList order = QZLegacyColumnMenu::identifiers();
    // Without a right-clicked column the call returns false and leaves the order as it was.
    EXPECT_FALSE(QZLegacyColumnMenu::moveColumn(order, "swing", QString()));
    EXPECT_EQ(order, QZLegacyColumnMenu::identifiers());
    // The lookup goes by the title shown in the menu, so a text that is no title gives an empty
    // identifier.
    EXPECT_TRUE(QZLegacyColumnMenu::identifierForTitle(variant, "Volume").isEmpty());
}

TEST_F(QZLegacyListLogicTest, RowMenuOffersTheWatchlistItemAndRemovesTheConfirmedStock)
{
    open(Policy::allStocks());
    const QString held = logic->leftDataArr.at(4).securityCode();
    watchlist = {QZStockItem::itemWithCode(held, logic->leftDataArr.at(4).name, "10000")};
    QSignalSpy sent(logic.get(), &QZLegacyListLogic::sendData);
    const auto titles = [](const QList<QZLegacyListLogic::RowMenuItem> &items) {
        QStringList out;
        for (const auto &i : items)
            out.append(i.title);
        return out;
    };
    // The right click selects the row before it returns, so sendData has already fired once
    // without any delay.
    EXPECT_EQ(titles(logic->rightClick(4)), (QStringList{"删除自选", "交易", "股票预警"}));
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(titles(logic->rightClick(4)), (QStringList{"删除自选", "交易", "股票预警"}));
    EXPECT_EQ(sent.count(), 2); // the selected row again, at once
    EXPECT_EQ(titles(logic->rightClick(5)), (QStringList{"添加自选", "交易", "股票预警"}));
    // The board holds rows 0 to 99, so 100 gives an empty menu and the selection stays on row 5.
    EXPECT_TRUE(logic->rightClick(100).isEmpty());
    EXPECT_EQ(logic->leftTableSelectedRow, 5);
    // Carries no row: it works on the row of the last right click.
    logic->rowAction(QZLegacyListLogic::RowAction::AddOptional);
    EXPECT_EQ(added, QStringList{logic->leftDataArr.at(5).securityCode()});

    // The removal asked for row 4; a list answer moves the rows meanwhile.
    logic->rightClick(4);
    QSignalSpy asking(logic.get(), &QZLegacyListLogic::deleteConfirmationWanted);
    // Removes nothing by itself. It only asks for confirmation; the removal happens in
    // deleteConfirmed(), which is given the code.
    logic->rowAction(QZLegacyListLogic::RowAction::DeleteOptional);
    ASSERT_EQ(asking.count(), 1);
    logic->headerClicked("lastPrice");
    ASSERT_TRUE(settle());
    // Makes sure that the sort really put another stock on row 4, or the next check would prove
    // nothing.
    ASSERT_NE(logic->leftDataArr.at(4).securityCode(), held);
    logic->deleteConfirmed(held);
    // The stock asked about is removed, not the one that now stands on its row.
    EXPECT_EQ(removed, QStringList{held});
    // A shrunk list removes nothing.
    logic->rightClick(60);
    logic->rowAction(QZLegacyListLogic::RowAction::DeleteOptional);
    // Read before the list shrinks, as row 60 is gone afterwards.
    const QString sixty = logic->leftDataArr.at(60).securityCode();
    logic->leftDataArr.resize(30);
    // With 30 rows left there is no row 60, and the confirmation changes nothing: the count stays
    // at the one earlier removal.
    logic->deleteConfirmed(sixty);
    EXPECT_EQ(removed.size(), 1);
}

TEST_F(QZLegacyListLogicTest, KeysOpenTheStockTheCompanyProfileAndMoveTheTable)
{
    open(Policy::mainBoard());
    QList<std::pair<qint64, QString>> switched;
    // The stock pointer may be null, which is recorded as an empty code. The lambda refers to a
    // local list, so it must not be called after the test.
    QZMainWindowHook::setSwithToModuleHandler([&switched](qint64 module, const QZStockItem *stock) {
        switched.append({module, stock ? stock->securityCode() : QString()});
    });
    // Opening the detail does two things: it switches to module 1 with the stock, and it leaves a
    // view state naming the module and the stock's code.
    logic->jumpToDetailStock(3);
    ASSERT_EQ(switched.size(), 1);
    EXPECT_EQ(switched[0].first, 1);
    EXPECT_EQ(switched[0].second, logic->leftDataArr.at(3).securityCode());
    const auto state = QZStackArea::shareStackManager()->getPreViewInstance();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->value("module").toString(), "stock");
    EXPECT_EQ(state->value("optionalListSelModel").toMap().value("code").toString(),
              logic->leftDataArr.at(3).securityCode());
    // A row of -1, meaning no selection, is ignored, so no second switch is recorded.
    logic->jumpToDetailStock(-1);
    EXPECT_EQ(switched.size(), 1);

    QSignalSpy f10(logic.get(), &QZLegacyListLogic::f10Requested);
    // The item's type decides: "10000" asks for the profile, while the index below with "10001"
    // sends nothing and the count stays at 1.
    logic->currentSelectedStockItem = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
    logic->showF10Window();
    EXPECT_EQ(f10.count(), 1);
    logic->currentSelectedStockItem = QZStockItem::itemWithCode("HSI", "恒生指数", "10001");
    logic->showF10Window();
    EXPECT_EQ(f10.count(), 1);

    // The first left press lifts the origin by the header; the next keeps y.
    EXPECT_EQ(logic->horizontalMove(true, {300, 48}), QPointF(200, 23));
    // Each press moves x by 100, left from 300 to 200 and right to 400. In these four calls y
    // drops by 25, as 48 to 23 or 0 to -25, except here, where the call repeats the one before it.
    EXPECT_EQ(logic->horizontalMove(true, {300, 48}), QPointF(200, 48));
    EXPECT_EQ(logic->horizontalMove(true, {300, 0}), QPointF(200, -25));
    EXPECT_EQ(logic->horizontalMove(false, {300, 48}), QPointF(400, 23));
}

TEST_F(QZLegacyListLogicTest, DragsMoveWatchlistRowsAndBoardsRefuseThem)
{
    // The base policy turned into a watchlist that uploads its order after a drag. The board at
    // the end shares the services, so the policy alone makes the difference.
    Policy watchlistPolicy = Policy::base();
    watchlistPolicy.isOptionalView = true;
    watchlistPolicy.uploadsOrderAfterDrag = true;
    // this-> is needed because the new variable hides the fixture's function of the same name,
    // even within its own initialiser.
    auto services = this->services();
    QStringList uploads;
    services.uploadOrder = [&uploads](const QString &text) { uploads.append(text); };
    const auto fill = [](QZLegacyListLogic &l) {
        l.leftDataArr.clear();
        for (const char *code : {"A", "B", "C", "D"}) {
            QZMraketSocketModel row;
            row.setSecurityCode(code);
            row.name = QStringLiteral("n%1").arg(code);
            row.dataType = "10000";
            l.leftDataArr.append(row);
        }
    };
    const auto codes = [](const QZLegacyListLogic &l) {
        QString out;
        for (const auto &r : l.leftDataArr)
            out += r.securityCode();
        return out;
    };
    QZLegacyListLogic list(watchlistPolicy, services);
    struct Case
    {
        qint64 from, drop;
        bool accepted;
        const char *order;
    };
    // The dragged row ends on the drop index, or on the last row if the index lies past the end.
    // From 0 to 2 gives BCAD; from 1 to 4 puts B last. From 3 to 4 would leave D where it is and
    // is refused, as is -1.
    const Case cases[] = {
        {0, 2, true, "BCAD"}, {3, 4, false, "ABCD"}, {1, 4, true, "ACDB"}, {2, 0, true, "CABD"}, {1, -1, false, "ABCD"},
    };
    for (const Case &c : cases) {
        // Refilled each time, so every drag starts from ABCD.
        fill(list);
        EXPECT_EQ(list.acceptDrop(c.from, c.drop), c.accepted) << c.from << "->" << c.drop;
        EXPECT_EQ(codes(list), c.order) << c.from << "->" << c.drop;
    }
    // One upload for each of the three accepted drags; the refused ones send none.
    ASSERT_EQ(uploads.size(), 3);
    // A watchlist never pages: the gate is not even touched.
    list.scrollViewDidScrollToTriggerReload(0, 96);
    EXPECT_TRUE(list.isTableListReqReturn);
    EXPECT_FALSE(list.isRequestingMoreList);
    // No watchlist is passed, yet the code has the watchlist tone, because the policy says that
    // this list is the watchlist.
    EXPECT_EQ(list.cellFor("securityCode", 0, {}).tone, Tone::SelfCode);
    // Code, name and type of each row in the new order. This is the drag from 2 to 0, the last one
    // accepted.
    EXPECT_EQ(uploads.last(), "C|nC|10000;A|nA|10000;B|nB|10000;D|nD|10000");
    // A board refuses every drop.
    QZLegacyListLogic board(Policy::mainBoard(), services);
    fill(board);
    // The very drag that the watchlist accepted first.
    EXPECT_FALSE(board.acceptDrop(0, 2));
    EXPECT_EQ(codes(board), "ABCD");
}

// A selection is sent once it has rested for 100 ms, so quick moves through the rows send the last
// one alone. The second half covers the delayed hand-off after the list appears.
TEST_F(QZLegacyListLogicTest, SelectionSettlesAfterTheLastMoveAndHandsOffOnAppearing)
{
    open(Policy::gem());
    // Created after open(), so what was sent for the first row does not count.
    QSignalSpy sent(logic.get(), &QZLegacyListLogic::sendData);
    logic->selectionChanged(1, false);
    m_scheduler.advance(50);
    logic->selectionChanged(2, false);
    // The second move at 50 ms starts the wait again: at 149 ms nothing is sent yet, at 150 ms row
    // 2 is.
    m_scheduler.advance(99);
    EXPECT_EQ(sent.count(), 0);
    m_scheduler.advance(1);
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toMap().value("item").value<QZStockItem>().securityCode(),
              logic->leftDataArr.at(2).securityCode());
    // The main window's last view state decides the hand-off 0.2 s after showing.
    struct Case
    {
        QVariant module;
        bool handsOff;
    };
    // No module, another name, an empty text and a number all hand off; "stock" alone holds it
    // back.
    const Case cases[] = {{QVariant(), true}, {"market", true}, {"", true}, {7, true}, {"stock", false}};
    for (const Case &c : cases) {
        logic->viewWillDisappear();
        lastViewState = c.module.isValid() ? QVariantMap{{"module", c.module}} : QVariantMap();
        // Emptied before the list appears, so each case counts only its own hand-off.
        sent.clear();
        logic->viewDidAppear();
        m_scheduler.advance(QZLegacyListLogic::kHandOffMs);
        EXPECT_EQ(sent.count(), c.handsOff ? 1 : 0) << c.module.toString().toStdString();
    }
}

} // namespace

namespace {

// The sandbox's boards sort by every column the older boards show, and
// answer 66 for a window of any of them.
TEST_F(QZLegacyListLogicTest, SandboxSortsEveryColumnAndAnswersAnyWindow)
{
    // The fields are read by name through protobuf reflection, so one loop serves every column.
    const auto *descriptor = HqDetailBySecurityCodesVO::descriptor();
    const auto *reflection = HqDetailBySecurityCodesVO::GetReflection();
    const QStringList text{"securityCode", "name", "listingDate"};
    // Taken by value because "ssrq" is renamed to its field below. "num" is skipped, as it is a
    // row number and no field.
    for (QString key : QZLegacyColumnMenu::identifiers()) {
        if (key == "num")
            continue;
        if (key == "ssrq")
            key = "listingDate";
        // Null when the message has no field of that name, which would mean a column the sandbox
        // can't sort by.
        const auto *field = descriptor->FindFieldByName(key.toStdString());
        ASSERT_NE(field, nullptr) << key.toStdString();
        for (const char *order : {"DESC", "ASC"}) {
            const auto page = SandboxHKBoards::page(sandbox.broker.market(), Board::Main, key, order, 0, 60);
            ASSERT_EQ(page.data_size(), 60) << key.toStdString();
            for (int i = 1; i < page.data_size(); ++i) {
                const QString a = QString::fromStdString(reflection->GetString(page.data(i - 1), field));
                const QString b = QString::fromStdString(reflection->GetString(page.data(i), field));
                const bool desc = QLatin1String(order) == QLatin1String("DESC");
                // Text columns are compared as text, the rest as numbers, since as text "9.50"
                // would come after "10.00". Equal neighbours pass in both directions.
                if (text.contains(key)) {
                    EXPECT_TRUE(desc ? a >= b : a <= b) << key.toStdString() << " " << i;
                } else {
                    const double x = SandboxHKBoards::sortNumber(a), y = SandboxHKBoards::sortNumber(b);
                    EXPECT_TRUE(desc ? x >= y : x <= y) << key.toStdString() << " " << order << " " << i;
                }
            }
        }
    }
    // The basic pages of 20 are the first 20 by code.
    const auto basic = SandboxHKBoards::page(sandbox.broker.market(), Board::Gem, "securityCode", "ASC", 0, 20);
    // The expected order is worked out apart from page(): the codes of all members are collected
    // and sorted here.
    const auto members = SandboxHKBoards::members(sandbox.broker.market(), Board::Gem);
    QStringList codes;
    for (const auto *m : members)
        codes.append(SandboxHKBoards::record(sandbox.broker.market(), *m).securitycode().c_str());
    codes.sort();
    ASSERT_EQ(basic.data_size(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(QString::fromStdString(basic.data(i).securitycode()), codes.at(i));
    // 66 for rows 30 to 69 of each board.
    for (const Board board : {Board::Main, Board::Gem, Board::All, Board::Etf}) {
        QStringList objects, asked;
        // Forty rows from the middle of the list, so the answer can't pass just by returning a
        // first page.
        for (int i = 30; i < 70; ++i) {
            const auto record = boardRecord(board, i);
            asked.append(QString::fromStdString(record.securitycode()));
            objects.append(QStringLiteral("{\"securityCode\":\"%1\",\"dataType\":\"%2\"}")
                               .arg(QString::fromStdString(record.securitycode()),
                                    QString::fromStdString(record.datatype())));
        }
        HqDetailBySecurityCodesResponse answer;
        ASSERT_TRUE(SandboxHKBoards::details(sandbox.broker.market(), "[" + objects.join(',') + "]", &answer));
        ASSERT_EQ(answer.data_size(), 40);
        // The answer must keep the order in which the codes were asked, and not only contain them.
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(QString::fromStdString(answer.data(i).securitycode()), asked.at(i));
    }
}

} // namespace
