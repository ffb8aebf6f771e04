/*
 * Runs the stock list grids of both markets against the sandbox broker and checks the requests
 * they send, the rows they keep for each list and the sort they share. A numeric list type chooses
 * the list, and gridOf() gives the grid that serves it. Most tests start a request by entering a
 * list, sorting, scrolling or ticking, wait with settle(), then compare asked() or detailsAsked()
 * with the grid's fields and the sandbox's own market. Where an answer must come late, the broker
 * holds it until the test moves the scheduler, and the test waits for the state it needs instead.
 */
#include "tests/market/lists/QZStockListGridTestFixture.h"

#include "sandbox/SandboxFaults.h"

namespace {

using qz::test::SandboxQuoteSession;
using QZStockListGridLogicTest = QZStockListGridTestFixture;

// Packs four characters into one number, the first in the highest byte: "USAW" gives 0x55534157.
// The parameter takes only arrays of five, so a literal of another length does not compile. The
// quint8 casts keep a negative char from spreading its sign into the higher bytes.
constexpr qint64 stockGridTestCode(const char (&c)[5])
{
    return (qint64(quint8(c[0])) << 24) | (qint64(quint8(c[1])) << 16) | (qint64(quint8(c[2])) << 8) | qint64(quint8(c[3]));
}

TEST_F(QZStockListGridLogicTest, EachListAsksItsRequestWithItsFieldsAndShowsItsFirstPage)
{
    struct Case
    {
        qint64 type;
        qint32 number;
        const char *listType, *marketType;
    };
    // An empty string is expected for a field that does not tell the list apart. The US exchange
    // lists differ by marketType and the A-share lists by listType. Neither follows the order of
    // the types: 17, 18, 19 ask "2", "3", "1", and 29 asks "10" before 30 asks "9".
    const Case cases[] = {
        {16, SandboxHKBoards::kAllListRequest, "2", ""},
        {17, SandboxUSAShareLists::kUsMarketRequest, "", "2"},
        {18, SandboxUSAShareLists::kUsMarketRequest, "", "3"},
        {19, SandboxUSAShareLists::kUsMarketRequest, "", "1"},
        {20, SandboxUSAShareLists::kChinaConceptRequest, "", ""},
        {21, SandboxUSAShareLists::kUsEtfRequest, "", ""},
        {26, SandboxUSAShareLists::kAShareListRequest, "6", ""},
        {27, SandboxUSAShareLists::kAShareListRequest, "7", ""},
        {28, SandboxUSAShareLists::kAShareListRequest, "8", ""},
        {29, SandboxUSAShareLists::kAShareListRequest, "10", ""},
        {30, SandboxUSAShareLists::kAShareListRequest, "9", ""},
    };
    const SandboxMarket &market = sandbox.broker.market();
    for (const Case &c : cases) {
        sandbox.broker.clearRecords();
        QZStockListGridLogic *grid = gridOf(c.type);
        grid->enterList(c.type);
        ASSERT_TRUE(settle());
        const QList<QZStockGridAsked> sent = asked(c.number);
        ASSERT_EQ(sent.size(), 1) << c.type;
        EXPECT_EQ(sent[0].key, "securityCode");
        EXPECT_EQ(sent[0].order, "ASC");
        EXPECT_EQ(sent[0].offset, "0");
        EXPECT_EQ(sent[0].limit, "100");
        EXPECT_EQ(sent[0].listType, c.listType) << c.type;
        EXPECT_EQ(sent[0].marketType, c.marketType) << c.type;
        if (c.type == 21) {
            // No category chosen: every ETF.
            EXPECT_EQ(sent[0].code, "");
            EXPECT_EQ(sent[0].type, "0");
        }
        ASSERT_EQ(grid->dataArrM.size(), 100) << c.type;
        // The offset already points behind the loaded rows, 0 + 100, ready for the next scroll
        // end.
        EXPECT_EQ(grid->pbOffset, "100");
        EXPECT_EQ(grid->selectRow, 0);
        EXPECT_FALSE(grid->isFirstIn);
        // Compares addresses: rowArray() must give the shown array itself, and a copy with equal
        // rows would fail.
        EXPECT_EQ(grid->rowArray(c.type), &grid->dataArrM);
        // The rows are the list's own.
        const SandboxSecurity *first = market.security(grid->dataArrM.first().securityCode());
        // Fatal, because the checks below read through the pointer.
        ASSERT_TRUE(first);
        if (c.type == 19) {
            EXPECT_EQ(first->exchange, "NASDAQ");
        }
        if (c.type == 20) {
            EXPECT_TRUE(first->chinaConcept);
        }
        if (c.type == 21) {
            EXPECT_FALSE(first->etfCategory.isEmpty());
        }
        if (c.type == 29) {
            EXPECT_TRUE(first->securityCode.startsWith("002"));
        }
        if (c.type == 30) {
            EXPECT_EQ(SandboxUSAShareLists::aShareBoard(first->securityCode), "chinext");
        }
    }
    // Each list kept its rows while the next was shown.
    EXPECT_EQ(us->nyseDataArrM().size(), 100);
    EXPECT_EQ(hs->smeDataArrM().size(), 100);
}

TEST_F(QZStockListGridLogicTest, AnEtfCategoryTravelsAsCodeAndType)
{
    // The category must be set before enterList(), which sends the first request with it.
    us->ETFcode = "300";
    us->ETFType = "1";
    us->enterList(21);
    ASSERT_TRUE(settle());
    const auto sent = asked(SandboxUSAShareLists::kUsEtfRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].code, "300");
    EXPECT_EQ(sent[0].type, "1");
    // Without this check the loop below would pass on no rows at all.
    ASSERT_FALSE(us->dataArrM.isEmpty());
    for (const auto &row : us->dataArrM)
        EXPECT_EQ(sandbox.broker.market().security(row.securityCode())->etfCategory, "300");
}

TEST_F(QZStockListGridLogicTest, PagesAppendAndTwoScrollEndsFromOneOffsetAppendOnePage)
{
    for (const qint64 type : {17, 27}) {
        QZStockListGridLogic *grid = gridOf(type);
        const qint32 number = type == 17 ? SandboxUSAShareLists::kUsMarketRequest : SandboxUSAShareLists::kAShareListRequest;
        sandbox.broker.clearRecords();
        grid->enterList(type);
        ASSERT_TRUE(settle());
        // The row expected at index 100, taken straight from the sandbox's sort: offset 100, one
        // row. Comparing it after the scroll shows that the second page begins right behind the
        // first, with no row skipped or repeated at the seam.
        const QString row100 = QString::fromStdString(
            SandboxHKBoards::sortedPage(sandbox.broker.market(),
                                        type == 17 ? SandboxUSAShareLists::usMembers(sandbox.broker.market(), SandboxUSAShareLists::UsList::Nyse)
                                                   : *SandboxUSAShareLists::aShareMembers(sandbox.broker.market(), "7"),
                                        "securityCode", "ASC", 100, 1)
                .data(0)
                .securitycode());
        // Both calls come before any answer is handled, so both ask from offset 100.
        grid->scrollEnded(0);
        grid->scrollEnded(0);
        ASSERT_TRUE(settle());
        const auto sent = asked(number);
        // The first page and the two scroll ends: both went out, but only one of their answers may
        // be appended.
        ASSERT_EQ(sent.size(), 3);
        EXPECT_EQ(sent[1].offset, "100");
        EXPECT_EQ(sent[2].offset, "100");
        EXPECT_EQ(sent[2].limit, "100");
        // 200 and not 300, although two answers of 100 rows came back for the same offset.
        ASSERT_EQ(grid->dataArrM.size(), 200) << type;
        EXPECT_EQ(grid->pbOffset, "200");
        EXPECT_EQ(grid->dataArrM.at(100).securityCode(), row100);
    }
}

TEST_F(QZStockListGridLogicTest, AnEmptyFirstPageClearsTheFlagOnlyOnTheExchangeLists)
{
    // A header click on an empty list asks no rows: an empty first page.
    struct Case
    {
        qint64 type;
        bool keepsFlag;
    };
    // The US grid runs 17, 20 and then 16. The first two leave the flag down, so the true expected
    // for 16 also needs the flag to be raised again in between.
    for (const Case c : {Case{17, false}, Case{20, false}, Case{16, true}, Case{26, true}}) {
        QZStockListGridLogic *grid = gridOf(c.type);
        // Sets the type directly and not through enterList(), which would load a first page and
        // leave the list filled.
        grid->stockListType = c.type;
        grid->dataArrM.clear();
        grid->sortDescriptorsDidChange({{"lastPrice", true, "compare:"}});
        ASSERT_TRUE(settle());
        EXPECT_TRUE(grid->dataArrM.isEmpty());
        EXPECT_EQ(grid->isFirstIn, c.keepsFlag) << c.type;
    }
    sandbox.broker.clearRecords();
    // The next tick finds the list empty and asks its first page.
    us->stockListType = 17;
    // With no rows to refresh, the tick sends the list's own request instead of a detail request.
    us->refreshStockListDetail();
    ASSERT_TRUE(settle());
    const auto sent = asked(SandboxUSAShareLists::kUsMarketRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].limit, "100");
    EXPECT_EQ(sent[0].offset, "0");
    EXPECT_EQ(us->dataArrM.size(), 100);
    // The flag was cleared by the empty page: no row is selected.
    us->selectRow = -1;
    EXPECT_FALSE(us->isFirstIn);
}

TEST_F(QZStockListGridLogicTest, HeaderSortsAskTheShownRowsInTheNewOrder)
{
    us->enterList(19);
    ASSERT_TRUE(settle());
    // The second page makes the loaded count, 200, differ from the page size, so the limits
    // checked below cannot be mistaken for a plain first page.
    us->scrollEnded(0);
    ASSERT_TRUE(settle());
    ASSERT_EQ(us->dataArrM.size(), 200);
    sandbox.broker.clearRecords();
    us->sortDescriptorsDidChange({{"turnOver", true, "compare:"}});
    ASSERT_TRUE(settle());
    us->sortDescriptorsDidChange({{"turnOver", false, "compare:"}});
    ASSERT_TRUE(settle());
    // A column whose id differs from the request's key: ssrq goes out as listingDate.
    us->sortDescriptorsDidChange({{"ssrq", true, "compare:"}});
    ASSERT_TRUE(settle());
    const auto sent = asked(SandboxUSAShareLists::kUsMarketRequest);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].order, "DESC");
    EXPECT_EQ(sent[0].key, "turnOver");
    EXPECT_EQ(sent[1].order, "ASC");
    EXPECT_EQ(sent[2].key, "listingDate");
    for (const auto &s : sent) {
        EXPECT_EQ(s.offset, "0");
        // The sort asks all loaded rows in one request, so the list keeps its length and needs no
        // new scrolling.
        EXPECT_EQ(s.limit, "200");
        EXPECT_EQ(s.marketType, "1");
    }
    ASSERT_EQ(us->dataArrM.size(), 200);
    EXPECT_GE(us->dataArrM.at(0).listingDate, us->dataArrM.at(1).listingDate);
    EXPECT_EQ(us->selectRow, 0);
    // The shared sort holds the request's key, not the column's id, so another grid can send it on
    // as it is.
    EXPECT_EQ(QZMarketTool::shareTool()->sortKey(), "listingDate");
    EXPECT_EQ(QZMarketTool::shareTool()->sortAsc(), "DESC");

    // The A-share grid takes the shared sort up when it appears.
    hs->stockListType = 28;
    sandbox.broker.clearRecords();
    // hs had no header click in this test, so the listingDate descending it asks can only come
    // from the shared sort.
    hs->listDidAppear();
    ASSERT_TRUE(settle());
    const auto reloaded = asked(SandboxUSAShareLists::kAShareListRequest);
    ASSERT_EQ(reloaded.size(), 1);
    EXPECT_EQ(reloaded[0].key, "listingDate");
    EXPECT_EQ(reloaded[0].order, "DESC");
    EXPECT_EQ(reloaded[0].listType, "8");
    // hs had nothing loaded and gets one page, not the 200 rows of the US grid.
    EXPECT_EQ(hs->dataArrM.size(), 100);
    EXPECT_EQ(hs->selectRow, 0);
}

TEST_F(QZStockListGridLogicTest, SortJumpsAskTheirListInTheGivenOrder)
{
    struct Case
    {
        qint64 direction;
        const char *order;
    };
    us->enterList(18);
    ASSERT_TRUE(settle());
    // Of these directions only -1 means ascending; 0 and 1 both give descending.
    for (const Case c : {Case{-1, "ASC"}, Case{0, "DESC"}, Case{1, "DESC"}}) {
        sandbox.broker.clearRecords();
        us->reloadDataSortedBy("highAndLowLimited", c.direction, stockGridTestCode("USAW"));
        ASSERT_TRUE(settle());
        const auto sent = asked(SandboxUSAShareLists::kUsMarketRequest);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].order, c.order);
        // The same marketType that entering list 18 asks, so this code belongs to the list already
        // shown.
        EXPECT_EQ(sent[0].marketType, "3");
        EXPECT_EQ(sent[0].limit, "100");
        EXPECT_EQ(us->sortAsc, c.order);
        EXPECT_EQ(us->selectRow, 0);
    }
    // The jump leaves the shared sort alone.
    EXPECT_TRUE(QZMarketTool::shareTool()->sortKey().isEmpty());
    // The ETF list's code sends nothing.
    sandbox.broker.clearRecords();
    us->reloadDataSortedBy("highAndLowLimited", 0, stockGridTestCode("USAZ"));
    // A request sent by mistake would be pending here, so the wait comes before the records are
    // read.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(asked(SandboxUSAShareLists::kUsEtfRequest).isEmpty());
    EXPECT_TRUE(asked(SandboxUSAShareLists::kUsMarketRequest).isEmpty());
    // The SME board's code asks listType "10".
    hs->enterList(29);
    ASSERT_TRUE(settle());
    sandbox.broker.clearRecords();
    hs->reloadDataSortedBy("turnOver", 0, stockGridTestCode("HSLM"));
    ASSERT_TRUE(settle());
    const auto sme = asked(SandboxUSAShareLists::kAShareListRequest);
    ASSERT_EQ(sme.size(), 1);
    EXPECT_EQ(sme[0].listType, "10");
    EXPECT_EQ(sme[0].key, "turnOver");
    EXPECT_EQ(sme[0].order, "DESC");
}

TEST_F(QZStockListGridLogicTest, TheAllUsJumpReplacesTheListBeforeOrAfterTheTabsOwnFirstPage)
{
    // sortNumber() is needed because lastPrice is text, and as text "9" would stand above "10".
    // Equal prices may follow each other, hence GE and not GT.
    const auto expectJumpOrder = [this] {
        ASSERT_EQ(us->dataArrM.size(), 100);
        for (int i = 1; i < us->dataArrM.size(); ++i)
            EXPECT_GE(SandboxHKBoards::sortNumber(us->dataArrM.at(i - 1).lastPrice),
                      SandboxHKBoards::sortNumber(us->dataArrM.at(i).lastPrice));
    };
    // The tab's first page has come; then the jump.
    us->enterList(16);
    ASSERT_TRUE(settle());
    us->reloadDataSortedBy("lastPrice", 0, stockGridTestCode("USAU"));
    ASSERT_TRUE(settle());
    expectJumpOrder();
    // The jump counts its rows in pbSortOffset, apart from the pbOffset of the tab's own pages;
    // after one page both read 100.
    EXPECT_EQ(us->pbSortOffset, "100");
    EXPECT_EQ(us->pbOffset, "100");
    // The tab's first page is late: the jump's answer comes first and the
    // late page is dropped.
    SandboxFaults faults;
    faults.heldRequest = SandboxHKBoards::kAllListRequest;
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    // Takes away the first jump's sort. If the held page came in the jump's order too, the check
    // at the end could not tell whether it was dropped.
    us->sortKey.clear();
    us->sortAsc.clear();
    us->enterList(16);
    // The records are not cleared in this test: the first entry, the first jump and this entry
    // make three. The held request is therefore at(2), and the second jump will be the fourth.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return asked(SandboxHKBoards::kAllListRequest).size() == 3; }));
    // The jump uses the same request number, so the fault must be gone before it is sent.
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    us->reloadDataSortedBy("lastPrice", 0, stockGridTestCode("USAU"));
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return us->pbSortOffset == "100" && us->dataArrM.size() == 100; }));
    m_scheduler.advance(2000);
    // Waits until the broker has answered the held request; until then its responseCode is -1.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] {
        const auto held = sandbox.broker.requests(SandboxChannel::Quote, SandboxHKBoards::kAllListRequest);
        return held.size() == 4 && held.at(2).responseCode != -1;
    }));
    // A dropped answer changes nothing that could be waited for, hence spin() before the order is
    // checked a second time.
    spin();
    expectJumpOrder();
}

// A ranking opened from a dashboard tile goes on in its own order at the
// scroll end, whatever sort the lists share; the next page asked the shared
// sort from the tab's own offset and replaced the ranking.
TEST_F(QZStockListGridLogicTest, TheAllUsJumpsNextPageGoesOnInTheJumpsOrder)
{
    // A shared sort other than the jump's, so that a next page asked with the wrong one shows in
    // the key.
    QZMarketTool::shareTool()->setSortKey(QStringLiteral("upDownRate"));
    QZMarketTool::shareTool()->setSortAsc(QStringLiteral("DESC"));
    us->enterList(16);
    ASSERT_TRUE(settle());
    us->reloadDataSortedBy("lastPrice", 0, stockGridTestCode("USAU"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(us->dataArrM.size(), 100);
    EXPECT_EQ(us->sortKey, "lastPrice");
    sandbox.broker.clearRecords();
    us->scrollEnded(0);
    ASSERT_TRUE(settle());
    const auto sent = asked(SandboxHKBoards::kAllListRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].key, "lastPrice");
    EXPECT_EQ(sent[0].order, "DESC");
    // The jump's one page of 100 is loaded, so the next begins at 100 and is appended, not put in
    // its place.
    EXPECT_EQ(sent[0].offset, "100");
    ASSERT_EQ(us->dataArrM.size(), 200);
    // Runs over the seam between rows 99 and 100, where a page in another order would break the
    // fall of the prices.
    for (int i = 1; i < us->dataArrM.size(); ++i)
        ASSERT_GE(SandboxHKBoards::sortNumber(us->dataArrM.at(i - 1).lastPrice),
                  SandboxHKBoards::sortNumber(us->dataArrM.at(i).lastPrice))
            << "row " << i;
    // A sort the member chooses ends the jump's.
    us->sortDescriptorsDidChange({qz::QZSortDescriptor{QStringLiteral("securityCode"), false}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(us->sortKey, "securityCode");
    // With the flag down, paging no longer holds to the jump's order.
    EXPECT_FALSE(us->jumpedSort);
}

TEST_F(QZStockListGridLogicTest, TheTickAsksTheVisibleRowsAndMergesEveryRowOfACode)
{
    hs->enterList(26);
    ASSERT_TRUE(settle());
    ASSERT_EQ(hs->dataArrM.size(), 100);
    // Row 5 shows the same security as row 0, with its own bell.
    hs->dataArrM[5] = hs->dataArrM[0];
    hs->dataArrM[0].warningSign = "1";
    hs->dataArrM[5].warningSign = "2";
    // No price looks like this, so a number in its place can only come from the tick's answer.
    hs->dataArrM[0].lastPrice = "stale";
    hs->dataArrM[5].lastPrice = "stale";
    const QString code = hs->dataArrM[0].securityCode();
    sandbox.broker.clearRecords();
    hs->refreshStockListDetail();
    ASSERT_TRUE(settle());
    const auto sent = detailsAsked();
    ASSERT_EQ(sent.size(), 1);
    // Fewer than the 100 loaded rows: the tick leaves out what is not visible.
    ASSERT_EQ(sent[0].size(), 40);
    EXPECT_EQ(sent[0].at(0).toObject().value("securityCode").toString(), code);
    EXPECT_EQ(sent[0].at(0).toObject().value("dataType").toString(), "30000");
    const QString fresh = QString::fromStdString(
        SandboxHKBoards::record(sandbox.broker.market(), *sandbox.broker.market().security(code)).lastprice());
    EXPECT_EQ(hs->dataArrM[0].lastPrice, fresh);
    // Updating only the first row with the code would leave "stale" here.
    EXPECT_EQ(hs->dataArrM[5].lastPrice, fresh);
    // The answer is merged into the rows and does not replace them, so each keeps its own bell.
    EXPECT_EQ(hs->dataArrM[0].warningSign, "1");
    EXPECT_EQ(hs->dataArrM[5].warningSign, "2");
    EXPECT_EQ(hs->dataArrM.size(), 100);
    // A tick is not a page and must not move the offset of the next scroll end.
    EXPECT_EQ(hs->pbOffset, "100");

    // Nothing while the list scrolls.
    sandbox.broker.clearRecords();
    hs->scrollBegan();
    hs->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(detailsAsked().isEmpty());
}

TEST_F(QZStockListGridLogicTest, ALateAnswerOfTheListShownBeforeIsDropped)
{
    SandboxFaults faults;
    faults.heldRequest = SandboxUSAShareLists::kUsMarketRequest;
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    us->enterList(17);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return asked(SandboxUSAShareLists::kUsMarketRequest).size() == 1; }));
    // Both lists ask under the same request number, so a fault left standing would hold the answer
    // of list 18 too.
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    us->enterList(18);
    // The scheduler has not been moved yet, so these 100 rows can only be those of list 18.
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return us->dataArrM.size() == 100; }));
    // Both lists fill a page of 100, so the count cannot tell them apart; the first code can.
    const QString firstAmex = us->dataArrM.first().securityCode();
    m_scheduler.advance(2000);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([this] {
        const auto held = sandbox.broker.requests(SandboxChannel::Quote, SandboxUSAShareLists::kUsMarketRequest);
        // The held request is the first record, because list 17 was entered before list 18.
        return !held.isEmpty() && held.first().responseCode != -1;
    }));
    spin();
    ASSERT_EQ(us->dataArrM.size(), 100);
    EXPECT_EQ(us->dataArrM.first().securityCode(), firstAmex);
    EXPECT_EQ(sandbox.broker.market().security(firstAmex)->exchange, "AMEX");
    EXPECT_EQ(us->pbOffset, "100");
    // The late page is not stored for list 17 either, so that list stays empty.
    EXPECT_TRUE(us->nyseDataArrM().isEmpty());
}

} // namespace
