/*
 * Exercises the logic behind five Hong Kong stock boards, numbered 6 to 10, through the requests a
 * sandbox broker records and the rows that result. Switching a board loads its first page, a
 * scroll end appends the next from pbOffset, and sorts, ticks and refreshes ask again for rows
 * already shown. Level-2 rights change the page sizes and what a tick may ask, so tests set them
 * before the call they affect. The sort kept in QZMarketTool is shared between lists and outlives
 * a single call, which several tests rely on.
 */
#include "tests/market/hk/QZSubHKStockTestFixture.h"

#include <QSet>

namespace {

using qz::test::SandboxQuoteSession;
using QZSubHKStockLogicTest = QZSubHKStockTestFixture;
using Asked = QZSubHKStockAsked;

TEST_F(QZSubHKStockLogicTest, FiveBoardsAskTheirRequestsWithTheirDefaultSorts)
{
    struct Case
    {
        qint64 type;
        bool lv2;
        const char *key, *order, *limit;
        int rows;
    };
    // With Level-2 each board asks 100 rows. Without it boards 7 and 10 ask 20, while board 9
    // still asks 100. The default sort may change as well: board 10 goes from the code ascending
    // to the change descending.
    const Case cases[] = {
        {6, true, "securityCode", "ASC", "100", 100},  {7, true, "securityCode", "ASC", "100", 100},
        {8, true, "securityCode", "ASC", "100", 100},  {9, true, "highAndLowLimited", "DESC", "100", 100},
        {10, true, "securityCode", "ASC", "100", 100}, {7, false, "securityCode", "ASC", "20", 20},
        {9, false, "highAndLowLimited", "DESC", "100", 100}, {10, false, "highAndLowLimited", "DESC", "20", 20},
    };
    for (const Case &c : cases) {
        // Cleared for each case, since a board appears more than once in the table and the count
        // below expects a single request.
        sandbox.broker.clearRecords();
        UserModel::currentUser()->setCanReadLv2(c.lv2);
        logic->switchBoard(c.type);
        ASSERT_TRUE(settle());
        const QList<Asked> sent = asked(requestOf(c.type));
        ASSERT_EQ(sent.size(), 1) << c.type;
        EXPECT_EQ(sent[0].key, c.key) << c.type;
        EXPECT_EQ(sent[0].order, c.order) << c.type;
        EXPECT_EQ(sent[0].offset, "0");
        EXPECT_EQ(sent[0].limit, c.limit) << c.type << " lv2 " << c.lv2;
        if (c.type == 6) {
            EXPECT_EQ(sent[0].listType, "1");
        }
        EXPECT_EQ(logic->dataArrM.size(), c.rows) << c.type;
        // pbOffset is where the next page starts, so after a first page it equals the number of
        // rows: "100" or "20".
        EXPECT_EQ(logic->pbOffset, QString::number(c.rows));
        EXPECT_EQ(logic->selectRow, 0);
        EXPECT_FALSE(logic->isFirstIn);
        // The board's own array has to hold the page too, not just the list on show.
        EXPECT_EQ(logic->boardArray(c.type)->size(), c.rows);
    }
    // The ETF board's first page shows its order on the header.
    logic->switchBoard(9);
    // The order was sent as "DESC", and the header's ascending() is true for it: the flag runs
    // opposite to the order sent. Priority 0 marks the leading sort column.
    const auto &header = (*logic->arrColumns())[size_t(logic->columnIndexOf("highAndLowLimited"))]->headerCell();
    EXPECT_TRUE(header->ascending());
    EXPECT_EQ(header->priority(), 0);
}

TEST_F(QZSubHKStockLogicTest, PagesAppendAndTwoRequestsFromOneOffsetAppendOnce)
{
    logic->switchBoard(8);
    ASSERT_TRUE(settle());
    ASSERT_EQ(logic->dataArrM.size(), 100);
    // Two scroll ends before the answer.
    logic->scrollEnded(0);
    logic->scrollEnded(0);
    ASSERT_TRUE(settle());
    // Both requests were sent from offset 100. The first answer moves pbOffset to 200, so the
    // second no longer fits and is dropped; appending both would give 300 rows with a page
    // repeated.
    EXPECT_EQ(logic->dataArrM.size(), 200);
    EXPECT_EQ(logic->pbOffset, "200");
    EXPECT_EQ(logic->dataArrM.at(100).securityCode(), "08101.HK");
    const auto sent = asked(SandboxHKBoards::kGemRequest);
    // One request from the switch and two from the scroll ends. The second scroll end is not held
    // back; the repeat is sorted out when its answer comes.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[1].offset, "100");
    EXPECT_EQ(sent[2].offset, "100");

    // Without Level-2 the board never pages on scroll.
    UserModel::currentUser()->setCanReadLv2(false);
    logic->switchBoard(7);
    ASSERT_TRUE(settle());
    logic->scrollEnded(0);
    ASSERT_TRUE(settle());
    // The one request is the board switch. The scroll end sent none, so the list stays at 20 rows.
    EXPECT_EQ(asked(SandboxHKBoards::kMainBoardRequest).size(), 1);
    EXPECT_EQ(logic->dataArrM.size(), 20);
    // The ETF board does.
    logic->switchBoard(9);
    ASSERT_TRUE(settle());
    logic->scrollEnded(0);
    ASSERT_TRUE(settle());
    // 100 rows from the first page and 50 from the next: a page shorter than the first is appended
    // like a full one.
    EXPECT_EQ(logic->dataArrM.size(), 150);
}

TEST_F(QZSubHKStockLogicTest, ALateAnswerOfThePreviousBoardIsDropped)
{
    SandboxFaults faults;
    faults.heldRequest = SandboxHKBoards::kMainBoardRequest;
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    logic->switchBoard(7);
    // The request must have reached the broker while the hold was set. After that the fault is
    // lifted, so that the next board's answer comes straight through.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return asked(SandboxHKBoards::kMainBoardRequest).size() == 1; }));
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    logic->switchBoard(8);
    // Waits for the rows themselves, as the Main Board request is still unanswered at this point.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return logic->dataArrM.size() == 100; }));
    // Now the held Main Board answer, also for offset "0", arrives.
    m_scheduler.advance(2000);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] {
        const auto held = sandbox.broker.requests(SandboxChannel::Quote, SandboxHKBoards::kMainBoardRequest);
        return !held.isEmpty() && held.first().responseCode != -1;
    }));
    // Let the frame reach the client.
    QElapsedTimer spin;
    // Spins for 300 ms of real time, because the checks below expect that nothing changes and
    // there is no event to wait for.
    spin.start();
    while (spin.elapsed() < 300)
        QCoreApplication::processEvents();
    ASSERT_EQ(logic->dataArrM.size(), 100);
    // Both answers are for offset "0", so the offset can't tell them apart; the board asked for
    // has to. The first code shows that the rows on screen are still those of board 8.
    EXPECT_EQ(logic->dataArrM.first().securityCode(), "08001.HK");
    EXPECT_EQ(logic->pbOffset, "100");
    // The dropped answer isn't stored for its own board either, so that board's array stays empty.
    EXPECT_TRUE(logic->mainBoardDataArrM.isEmpty());
}

TEST_F(QZSubHKStockLogicTest, ReSortsAskTheRowsShownFromTheStart)
{
    showRows(7, 250);
    // The flag in a sort descriptor is true for descending, so true sends "DESC" and false sends
    // "ASC".
    logic->sortDescriptorsDidChange({{"turnOver", true, "compare:"}});
    ASSERT_TRUE(settle());
    auto sent = asked(SandboxHKBoards::kMainBoardRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].offset, "0");
    // The limit is the number of rows shown, not a page: with 250 rows a re-sort asks 250 from
    // offset 0, and the list keeps its length.
    EXPECT_EQ(sent[0].limit, "250");
    EXPECT_EQ(sent[0].key, "turnOver");
    EXPECT_EQ(sent[0].order, "DESC");
    // The chosen sort is also written to the shared tool, where other lists can find it.
    EXPECT_EQ(QZMarketTool::shareTool()->sortKey(), "turnOver");
    EXPECT_EQ(logic->dataArrM.size(), 250);
    EXPECT_EQ(logic->selectRow, 0);

    logic->sortDescriptorsDidChange({{"ssrq", false, "compare:"}});
    ASSERT_TRUE(settle());
    sent = asked(SandboxHKBoards::kMainBoardRequest);
    // The column's identifier is not what the server is asked for: "ssrq" goes out as
    // "listingDate".
    EXPECT_EQ(sent.last().key, "listingDate");
    EXPECT_EQ(sent.last().order, "ASC");
    EXPECT_LE(logic->dataArrM.at(0).listingDate, logic->dataArrM.at(1).listingDate);

    // An empty board asks a page, not zero rows.
    showRows(8, 0);
    logic->sortDescriptorsDidChange({{"volume", true, "compare:"}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(SandboxHKBoards::kGemRequest).last().limit, "100");

    // Without Level-2 the sort channel asks 20 rows and leaves the page offset.
    UserModel::currentUser()->setCanReadLv2(false);
    showRows(10, 20);
    logic->sortDescriptorsDidChange({{"lastPrice", true, "compare:"}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(SandboxHKBoards::kConnectRequest).last().limit, "20");
    // A re-sort without Level-2 replaces the 20 rows shown, so both offsets stand at 20 rather
    // than adding up to 40.
    EXPECT_EQ(logic->pbOffset, "20");
    EXPECT_EQ(logic->pbSortOffset, "20");
}

// The second argument is the direction: 1 asks descending, -1 ascending. The third picks the board
// by a numbering of its own, where 2 leads to the Main Board request and 3 to the GEM one. The
// number of rows follows the list and the rights: 100 when nothing is shown yet, 250 when 250 rows
// are, and 20 without Level-2.
TEST_F(QZSubHKStockLogicTest, HotPageOpeningsAskBySizeAndDirection)
{
    logic->stockListType = 7;
    logic->reloadDataSortedBy("highAndLowLimited", 1, 2);
    ASSERT_TRUE(settle());
    auto sent = asked(SandboxHKBoards::kMainBoardRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].limit, "100");
    EXPECT_EQ(sent[0].order, "DESC");
    showRows(7, 250);
    logic->reloadDataSortedBy("turnOver", -1, 2);
    ASSERT_TRUE(settle());
    sent = asked(SandboxHKBoards::kMainBoardRequest);
    EXPECT_EQ(sent.last().limit, "250");
    EXPECT_EQ(sent.last().order, "ASC");
    UserModel::currentUser()->setCanReadLv2(false);
    logic->reloadDataSortedBy("turnOver", 0, 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(SandboxHKBoards::kGemRequest).last().limit, "20");
    sandbox.broker.clearRecords();
    logic->reloadDataSortedBy("turnOver", 0, 6);
    ASSERT_TRUE(settle());
    // Number 6 leads to no request at all, of whatever kind, which is why every record of the
    // quote channel is looked at.
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Quote).isEmpty());
}

// A hot-page tile's ranking goes on in its own order at the scroll end,
// whatever sort the lists share, and its arrow marks it.
TEST_F(QZSubHKStockLogicTest, AHotPageOpeningsNextPageGoesOnInItsOrder)
{
    // The shared sort is set to another column first. If the next page took its order from there,
    // the request below would carry "lastPrice" instead of "turnOver".
    QZMarketTool::shareTool()->setSortKey(QStringLiteral("lastPrice"));
    QZMarketTool::shareTool()->setSortAsc(QStringLiteral("DESC"));
    logic->switchBoard(6);
    ASSERT_TRUE(settle());
    ASSERT_EQ(logic->dataArrM.size(), 100);
    logic->reloadDataSortedBy("turnOver", 1, 1);
    ASSERT_TRUE(settle());
    ASSERT_EQ(logic->dataArrM.size(), 100);
    const auto &header =
        (*logic->arrColumns())[size_t(logic->columnIndexOf("turnOver"))]->headerCell();
    EXPECT_EQ(header->priority(), 0) << "the arrow marks the opening's column";
    EXPECT_TRUE(header->ascending()) << "descending";
    sandbox.broker.clearRecords();
    logic->scrollEnded(0);
    ASSERT_TRUE(settle());
    const auto sent = asked(SandboxHKBoards::kAllListRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].key, "turnOver");
    EXPECT_EQ(sent[0].order, "DESC");
    EXPECT_EQ(sent[0].offset, "100");
    ASSERT_EQ(logic->dataArrM.size(), 200);
    // A page asked in another order than the first would repeat some rows and miss others. Unique
    // codes and a falling turnover across the join at row 100 show that the two pages belong to
    // one ranking.
    QSet<QString> codes;
    for (int i = 0; i < logic->dataArrM.size(); ++i) {
        EXPECT_FALSE(codes.contains(logic->dataArrM.at(i).securityCode())) << "row " << i;
        codes.insert(logic->dataArrM.at(i).securityCode());
        if (i > 0) {
            // The turnover is a text, so it is turned into a number before comparing; as text, "9"
            // would come after "10". Equal neighbours are allowed.
            ASSERT_GE(SandboxHKBoards::sortNumber(logic->dataArrM.at(i - 1).turnOver),
                      SandboxHKBoards::sortNumber(logic->dataArrM.at(i).turnOver))
                << "row " << i;
        }
    }
    // Shown again, the opening's order stands; a sort the member chooses ends it.
    logic->listDidAppear();
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->sortKey, "turnOver");
    logic->sortDescriptorsDidChange({qz::QZSortDescriptor{QStringLiteral("securityCode"), false}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->sortKey, "securityCode");
    // jumpedSort marks that the order came from a hot-page opening. The member's own sort has to
    // clear it, or the opening's order would go on overriding the choice.
    EXPECT_FALSE(logic->jumpedSort);
}

TEST_F(QZSubHKStockLogicTest, TheTickAsksTheVisibleRowsOnly)
{
    showRows(7, 15);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(asked(SandboxHKBoards::kMainBoardRequest).size(), 1); // reloaded from the start
    EXPECT_EQ(asked(SandboxHKBoards::kMainBoardRequest).first().offset, "0");
    EXPECT_TRUE(detailsAsked().isEmpty());

    showRows(7, 200);
    // The arguments are the first row and a count, not a first and a last row: 30 and 40 ask 40
    // rows, beginning with row 30.
    logic->setVisibleRowRange(30, 40);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    const QJsonArray objects = detailsAsked().first();
    ASSERT_EQ(objects.size(), 40);
    EXPECT_EQ(objects.first().toObject().value("securityCode").toString(), logic->dataArrM.at(30).securityCode());
    EXPECT_EQ(logic->dataArrM.size(), 200);

    // While scrolling nothing is asked.
    logic->scrollBegan();
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    // Still the one request from before, so the tick during the scroll added nothing.
    EXPECT_EQ(detailsAsked().size(), 1);
    logic->isScrollViewing = false;

    // An answer that arrives while scrolling is dropped.
    logic->dataArrM[30].lastPrice = QStringLiteral("stale");
    logic->refreshStockListDetail();
    // Set right after asking, before the event loop runs, so the request is on its way but its
    // answer has not been handled. The marker text "stale" shows whether an answer was merged.
    logic->isScrollViewing = true;
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->dataArrM.at(30).lastPrice, "stale");
    logic->isScrollViewing = false;
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    // The same tick without scrolling replaces the marker, which shows that the earlier answer was
    // dropped because of the scroll and not for lack of data.
    EXPECT_NE(logic->dataArrM.at(30).lastPrice, "stale");

    // Without Level-2: nothing while rows are shown; an empty board reloads.
    UserModel::currentUser()->setCanReadLv2(false);
    sandbox.broker.clearRecords();
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Quote).isEmpty());
    showRows(7, 0);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(SandboxHKBoards::kMainBoardRequest).size(), 1);
    // The empty board loads a first page at the size allowed without Level-2, 20 rows.
    EXPECT_EQ(logic->dataArrM.size(), 20);
}

TEST_F(QZSubHKStockLogicTest, ManualRefreshes)
{
    UserModel::currentUser()->setCanReadLv2(false);
    showRows(7, 20);
    // The detail records replace what a row shows, while the alert sign belongs to the list and
    // has to be carried over.
    logic->dataArrM[3].warningSign = QStringLiteral("1");
    logic->bmpRefresh();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(detailsAsked().first().size(), 20);
    EXPECT_EQ(logic->dataArrM.at(3).warningSign, "1"); // kept through the merge
    showRows(7, 7);
    logic->stockListBmpManualRefresh();
    ASSERT_TRUE(settle());
    // Seven rows ask seven codes, and index 6 is the last of them, so neither end of the list is
    // cut off.
    EXPECT_EQ(detailsAsked().last().size(), 7);
    EXPECT_EQ(detailsAsked().last().at(6).toObject().value("securityCode").toString(),
              logic->dataArrM.at(6).securityCode());

    // The ETF board asks its whole range again and merges it.
    showRows(9, 300);
    logic->stockListBmpManualRefresh();
    ASSERT_TRUE(settle());
    // This board refreshes through its own list request, not through details by code. One request
    // from offset 0 covers all 300 rows shown.
    const auto sent = asked(SandboxHKBoards::kEtfRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].limit, "300");
    EXPECT_EQ(sent[0].offset, "0");
    EXPECT_EQ(logic->dataArrM.size(), 300);
    // After this refresh pbOffset reads "0", although 300 rows are shown.
    EXPECT_EQ(logic->pbOffset, "0");

    // Nothing shown, nothing selected: nothing at all.
    showRows(7, 0);
    sandbox.broker.clearRecords();
    // The selected stock is cleared as well, so that the empty list is not the one condition under
    // test.
    logic->currentSelectedStockItem.reset();
    logic->bmpRefresh();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sandbox.broker.requests(SandboxChannel::Quote).isEmpty());
}

TEST_F(QZSubHKStockLogicTest, LosingAndGainingLevel2)
{
    showRows(7, 120);
    QList<bool> bars;
    // The signal carries whether the bar is wanted: true when Level-2 is lost, false when it is
    // back. The list at the end checks the order and that each switch sends it once.
    QObject::connect(logic.get(), &QZSubHKStockLogic::bmpBarWanted, logic.get(), [&bars](bool b) { bars.append(b); });
    UserModel::currentUser()->setCanReadLv2(false);
    logic->switchBMP();
    // Checked before settling: rows beyond the 20 allowed must go when the rights do, without
    // waiting for an answer.
    EXPECT_EQ(logic->dataArrM.size(), 20); // cut at once
    ASSERT_TRUE(settle());
    auto sent = asked(SandboxHKBoards::kMainBoardRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].offset, "0");
    EXPECT_EQ(sent[0].limit, "20");
    EXPECT_EQ(logic->dataArrM.size(), 20);

    UserModel::currentUser()->setCanReadLv2(true);
    logic->switchBMP();
    ASSERT_TRUE(settle());
    sent = asked(SandboxHKBoards::kMainBoardRequest);
    // The 20 rows already there are kept. The next page starts at offset 20 with the full limit of
    // 100, which makes 120.
    EXPECT_EQ(sent.last().offset, "20");
    EXPECT_EQ(sent.last().limit, "100");
    EXPECT_EQ(logic->dataArrM.size(), 120);
    EXPECT_EQ(bars, (QList<bool>{true, false}));
}

TEST_F(QZSubHKStockLogicTest, ASortChosenElsewhereIsTakenUpWhenShown)
{
    logic->switchBoard(7);
    ASSERT_TRUE(settle());
    // The sort is changed in the shared tool without telling this list. It finds the difference in
    // listDidAppear and loads again from the start.
    QZMarketTool::shareTool()->setSortKey("turnOver");
    QZMarketTool::shareTool()->setSortAsc("DESC");
    logic->listDidAppear();
    ASSERT_TRUE(settle());
    const auto sent = asked(SandboxHKBoards::kMainBoardRequest);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().key, "turnOver");
    EXPECT_EQ(sent.last().order, "DESC");
    EXPECT_EQ(sent.last().offset, "0");
    EXPECT_EQ(logic->selectRow, 0);
    // Shown again with the same sort: nothing.
    logic->listDidAppear();
    ASSERT_TRUE(settle());
    // Still two: one from the switch and one from the changed sort. With its own sort equal to the
    // shared one, the list has no reason to ask.
    EXPECT_EQ(asked(SandboxHKBoards::kMainBoardRequest).size(), 2);
    // One Level-2 notice sends one page request.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificaitonLev2Switch"));
    ASSERT_TRUE(settle());
    // A count of three shows that the notice was handled once; a second observer for the same list
    // would make it four.
    EXPECT_EQ(asked(SandboxHKBoards::kMainBoardRequest).size(), 3);
}

} // namespace
