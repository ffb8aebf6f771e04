/*
 * Drives one Hong Kong section list logic against the sandbox broker and checks both ends: the
 * rows, offsets and sort keys the logic ends up with, and the requests the broker recorded. Level
 * 1 is the list of blocks, whose requests are read with lists(); level 2 is the constituents of
 * one block, read with relations(). The usual path is to act on the logic, let the answers in with
 * settle(), then read the rows and the records. Steps inside a test build on each other, because
 * rows, offset and sort key carry over from one to the next.
 */
#include "tests/market/hk/QZHKSectionTestFixture.h"

#include "sandbox/SandboxConnection.h"
#include "session/records/QZSortMethod.h"

#include <QElapsedTimer>

namespace {

using QZHKSectionListLogicTest = QZHKSectionTestFixture;
using qz::test::SandboxQuoteSession;
using SectionLogic = QZHKSectionListLogic;

// Builds the descriptor that a header click hands to sortDescriptorsDidChange(). Mind the
// direction of the flag: in the tests below true leads to "DESC" and false to "ASC".
qz::QZSortDescriptor click(const char *key, bool flag)
{
    return qz::QZSortDescriptor{QString::fromLatin1(key), flag, QStringLiteral("compare:")};
}

// Whether every neighbouring pair of rows is in the comparator's order.
bool sortedBy(const QList<QZMarketListBlinkModel> &rows, const QString &key, bool ascending)
{
    // Starts at 1 so that row i - 1 exists. An empty or one-row list gives true, so callers check
    // the row count first. Only a result above 0 fails, which lets equal neighbours pass in both
    // directions.
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (QZSortMethod::sortKey(key, ascending, rows.at(i - 1), rows.at(i)) > 0)
            return false;
    return true;
}

TEST_F(QZHKSectionListLogicTest, LevelOneSortsOnTheClientAndLevelTwoOnTheServer)
{
    showBlocks(SectionLogic::kIndustryList);
    ASSERT_EQ(logic->dataArrM.size(), 30);
    // Opening the list costs one request, and before any click it already carries a sort:
    // "highAndLowLimited", largest first.
    ASSERT_EQ(lists().size(), 1);
    EXPECT_EQ(lists()[0].dataType, "10006");
    EXPECT_EQ(lists()[0].key, "highAndLowLimited");
    EXPECT_EQ(lists()[0].order, "DESC");
    EXPECT_EQ(logic->selectRow, 0);

    // Level 1: the first click sorts largest first, the second the other way,
    // neither asks the server.
    sandbox.broker.clearRecords();
    // The flag true must come out as "DESC", hence sortedBy() is called with ascending false two
    // checks further on.
    logic->sortDescriptorsDidChange({click("lastPrice", true)});
    EXPECT_EQ(logic->level1SortKey, "lastPrice");
    EXPECT_EQ(logic->level1SortAsc, "DESC");
    EXPECT_TRUE(sortedBy(logic->dataArrM, "lastPrice", false));
    logic->sortDescriptorsDidChange({click("lastPrice", false)});
    EXPECT_EQ(logic->level1SortAsc, "ASC");
    EXPECT_TRUE(sortedBy(logic->dataArrM, "lastPrice", true));
    // The column is called "ssrq", but the key that is stored and sent is "listingDate", so the
    // logic has to translate it before sorting.
    logic->sortDescriptorsDidChange({click("ssrq", true)});
    EXPECT_EQ(logic->level1SortKey, "listingDate");
    // Both kinds of request are added up since the records were cleared before the first click; a
    // sum of 0 shows that none of the three clicks reached the server.
    EXPECT_EQ(lists().size() + relations().size(), 0);
    // The next level-1 request carries the sort.
    logic->refreshIndustryData();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lists().last().key, "listingDate");
    EXPECT_EQ(lists().last().order, "DESC");

    // Level 2 of a block with 37 constituents loaded: the click asks the
    // server for the rows shown, and paging goes on after them.
    logic->pbLimit = QStringLiteral("37");
    logic->setIndustryStockCode(QStringLiteral("HKI001.HK"));
    // Offset "0" with limit "37" asks for the first 37 rows. Once they are in, the offset has
    // moved on by the rows received, 0 + 37 = 37, and marks where the next page starts.
    logic->pbOffset = QStringLiteral("0");
    logic->requestIndustryAllOfData();
    ASSERT_TRUE(settle());
    ASSERT_EQ(logic->dataArrM.size(), 37);
    EXPECT_EQ(logic->pbOffset, "37");
    sandbox.broker.clearRecords();
    logic->sortDescriptorsDidChange({click("lastPrice", true)});
    ASSERT_TRUE(settle());
    ASSERT_EQ(relations().size(), 1);
    EXPECT_EQ(relations()[0].securityCode, "HKI001.HK");
    EXPECT_EQ(relations()[0].dataType, "10006");
    EXPECT_EQ(relations()[0].key, "lastPrice");
    EXPECT_EQ(relations()[0].order, "DESC");
    // The sort fetches again what is already loaded, in one request: offset "0" and limit "37"
    // cover the 37 rows. pbOffset still reads "37" afterwards, so the next page follows these rows
    // and doesn't repeat them.
    EXPECT_EQ(relations()[0].offset, "0");
    EXPECT_EQ(relations()[0].limit, "37");
    EXPECT_EQ(logic->sortKey, "lastPrice");
    EXPECT_EQ(logic->pbOffset, "37");
    // The end of a scroll asks for the next page with the sort key still applied. It starts at 37
    // and brings 37 more rows, which makes 74 rows and offset "74".
    logic->scrollEnded(0);
    ASSERT_TRUE(settle());
    ASSERT_EQ(relations().size(), 2);
    EXPECT_EQ(relations()[1].offset, "37");
    EXPECT_EQ(relations()[1].key, "lastPrice");
    EXPECT_EQ(logic->dataArrM.size(), 74);
    EXPECT_EQ(logic->pbOffset, "74");
    // The second click on the header, and the listing date's key.
    logic->sortDescriptorsDidChange({click("lastPrice", false)});
    logic->sortDescriptorsDidChange({click("ssrq", true)});
    ASSERT_TRUE(settle());
    ASSERT_EQ(relations().size(), 4);
    EXPECT_EQ(relations()[2].order, "ASC");
    EXPECT_EQ(relations()[3].key, "listingDate");
    // The level-1 sort stays its own.
    EXPECT_EQ(logic->level1SortKey, "listingDate");
    EXPECT_EQ(logic->level1SortAsc, "DESC");
}

TEST_F(QZHKSectionListLogicTest, EveryConstituentPageSelectsRowZeroAndTheEndOfTheListIsDropped)
{
    openBlock(SectionLogic::kConceptList, QStringLiteral("HKC001.HK"));
    ASSERT_EQ(relations().size(), 1);
    EXPECT_EQ(relations()[0].dataType, "10007");
    EXPECT_EQ(relations()[0].key, "highAndLowLimited");
    EXPECT_EQ(relations()[0].limit, "100");
    // The expected size is read from the sandbox's own data, so the test holds for whatever number
    // of constituents the block has there.
    const qsizetype total = SandboxHKSections::constituents("HKC001.HK").size();
    ASSERT_GT(total, 0);
    // The first page is capped by the limit of "100": a block with 104 constituents would show 100
    // rows here, one with 60 would show all 60.
    ASSERT_EQ(logic->dataArrM.size(), std::min<qsizetype>(total, 100));
    EXPECT_EQ(selected, QList<qint64>{0});
    // A page past the end leaves the rows and the offset.
    logic->pbLimit = QStringLiteral("10");
    for (int page = 0; page < 15; ++page) {
        // Opening the block and earlier pages have already recorded selections; clearing them
        // makes the check below speak of this page alone.
        selected.clear();
        // Read before the scroll, because a page that brings rows moves the offset.
        const QString before = logic->pbOffset;
        logic->scrollEnded(0);
        ASSERT_TRUE(settle());
        // The old offset decides the case. With 104 constituents, offset 100 still brings 4 rows
        // and selects row 0; the next round starts at 104, brings nothing, and must select
        // nothing.
        if (before.toLongLong() < total)
            EXPECT_EQ(selected, QList<qint64>{0}) << page;
        else
            EXPECT_TRUE(selected.isEmpty()) << page;
    }
    // However many rounds ran past the end, no row was added twice and the offset stopped at the
    // total.
    EXPECT_EQ(logic->dataArrM.size(), total);
    EXPECT_EQ(logic->pbOffset, QString::number(total));
}

TEST_F(QZHKSectionListLogicTest, LateAnswersForAnotherListOrKindChangeNothing)
{
    struct Case
    {
        const char *what;
        qint64 heldType; // the list whose answer comes late
        qint64 shownType;
        // The data type that the rows must carry at the end: "10007" for concepts, "10006" for
        // industries.
        const char *shownDataType;
    } cases[] = {{"industries under concepts", SectionLogic::kIndustryList, SectionLogic::kConceptList, "10007"},
                 {"indexes under industries", SectionLogic::kIndexList, SectionLogic::kIndustryList, "10006"}};
    for (const Case &c : cases) {
        // A new logic for each case, so that rows left by the case before can't be taken for this
        // one's.
        makeLogic();
        sandbox.broker.clearRecords();
        SandboxFaults faults;
        // Holds back answers to block list requests by 2000 ms of the scheduler's time, so the
        // first answer stays out until the test moves the clock.
        faults.heldRequest = SandboxHKSections::kBlockListRequest;
        faults.holdMs = 2000;
        sandbox.broker.setFaults(SandboxChannel::Quote, faults);
        logic->stockListType = c.heldType;
        if (c.heldType == SectionLogic::kIndexList)
            logic->requestIndexListData();
        else
            logic->refreshIndustryData();
        // The request must have reached the broker before the fault is lifted below; otherwise it
        // could be answered at once and nothing would come late.
        ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return lists().size() == 1; })) << c.what;
        // With the fault gone, the second list's request is answered without delay and overtakes
        // the held one.
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        logic->stockListType = c.shownType;
        if (c.shownType == SectionLogic::kConceptList)
            logic->refreshConceptData();
        else
            logic->refreshIndustryData();
        // Waits for rows and not for settle(), since the held request may still count as pending
        // until the clock moves.
        ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !logic->dataArrM.isEmpty(); })) << c.what;
        // The codes in row order, taken while the late answer is still out; comparing against them
        // later notices added, replaced and reordered rows alike.
        const QStringList shown = codes();
        // Now the held answer arrives and is taken by nobody.
        m_scheduler.advance(2000);
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(codes(), shown) << c.what;
        for (const auto &row : logic->dataArrM)
            EXPECT_EQ(row.dataType, c.shownDataType) << c.what;
        // Neither case shows the index list, so this requires the index rows to be empty, also in
        // the case where it was the index answer that came late.
        EXPECT_TRUE(logic->indexDataArrM().isEmpty() || c.shownType == SectionLogic::kIndexList) << c.what;
    }
}

TEST_F(QZHKSectionListLogicTest, ANamelessDetailAnswerChangesNoRowAndStillRedraws)
{
    openBlock(SectionLogic::kIndustryList, QStringLiteral("HKI004.HK"));
    ASSERT_FALSE(logic->dataArrM.isEmpty());
    const QString code = logic->dataArrM.first().securityCode();
    const QString price = logic->dataArrM.first().lastPrice;
    // The handler captures this by reference, so switching it to false later changes the next
    // answer without installing a new handler.
    bool nameless = true;
    sandbox.broker.setRequestHandler(SandboxChannel::Quote, SandboxHKSections::kBlockDetailRequest,
                                     [&](SandboxConnection &, const PBRequest &, PBResponse *response) {
                                         HqDetailBySecurityCodesResponse answer;
                                         HqDetailBySecurityCodesVO *vo = answer.add_data();
                                         vo->set_securitycode(code.toStdString());
                                         // A price that is easy to tell from the row's own: if it
                                         // turns up in the row, the record was applied.
                                         vo->set_lastprice("999.000");
                                         if (!nameless)
                                             vo->set_name("新名字");
                                         SandboxBroker::answerOk(response, SandboxHKSections::kDetailResponse, answer);
                                     });
    // Opening the block may have redrawn already; starting from 0 makes the count below belong to
    // this refresh.
    visibleReloads = 0;
    logic->refreshBlockDetailList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->dataArrM.first().lastPrice, price);
    EXPECT_EQ(visibleReloads, 1);
    // A named record replaces its row and keeps the row's alert sign.
    logic->dataArrM.first().warningSign = QStringLiteral("1");
    nameless = false;
    logic->refreshBlockDetailList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->dataArrM.first().lastPrice, "999.000");
    EXPECT_EQ(logic->dataArrM.first().name, "新名字");
    EXPECT_EQ(logic->dataArrM.first().warningSign, "1");
    // No refresh while scrolling.
    const int asked = requestsOf(SandboxHKSections::kBlockDetailRequest);
    logic->isScrollViewing = true;
    logic->refreshBlockDetailList();
    EXPECT_EQ(requestsOf(SandboxHKSections::kBlockDetailRequest), asked);
}

TEST_F(QZHKSectionListLogicTest, EscBackEntryIsPushedOnceAndNotForAllBlocks)
{
    QZStackArea *stack = QZStackArea::shareStackManager();
    // The first showing, no block chosen yet.
    logic->setIndustryStockCode(QString());
    // SetUp() emptied the stack, so the one entry found here was pushed by the call above.
    ASSERT_EQ(stack->stackArray().size(), 1);
    const qz::QZStackEntry entry = *stack->getTop();
    EXPECT_EQ(entry.object, logic.get());
    EXPECT_EQ(entry.firstLevelMenu, "0");
    EXPECT_EQ(entry.secondLevelMenu, "1");
    EXPECT_EQ(entry.thirdLevelMenu, "7");
    // A second block while the entry is on top pushes nothing.
    logic->setIndustryStockCode(QStringLiteral("HKI001.HK"));
    EXPECT_EQ(stack->stackArray().size(), 1);
    // All blocks again pushes nothing either.
    QObject window;
    stack->pushWindow(&window);
    logic->setIndustryStockCode(QStringLiteral(""));
    EXPECT_EQ(stack->getTop()->object, &window);
    // The concept list's entry names its own tab.
    logic->setConceptStockCode(QStringLiteral("HKC001.HK"));
    EXPECT_EQ(stack->getTop()->object, logic.get());
    EXPECT_EQ(stack->getTop()->thirdLevelMenu, "8");
}

TEST_F(QZHKSectionListLogicTest, HotPageOpeningsSendTheirOrder)
{
    // One opening of the list from the hot page: directions 0 and 1 both send "DESC" and -1 sends
    // "ASC", while list 8 leads to the industries and 9 to the concepts.
    struct Case
    {
        qint64 direction;
        qint64 list;
        const char *order;
        const char *dataType;
        qint64 listType;
    } cases[] = {{-1, 8, "ASC", "10006", SectionLogic::kIndustryList},
                 {0, 8, "DESC", "10006", SectionLogic::kIndustryList},
                 {1, 9, "DESC", "10007", SectionLogic::kConceptList}};
    for (const Case &c : cases) {
        sandbox.broker.clearRecords();
        // Both callbacks write into one list, so a second notification from either would show up
        // as an extra name. They are set again in each round because they refer to that round's
        // list.
        QStringList names;
        logic->hkMarketIndustryNameBlock = [&](const QZStockItem &item) { names << item.name(); };
        logic->hkMarketConceptNameBlock = [&](const QZStockItem &item) { names << item.name(); };
        logic->reloadDataSortedBy(QStringLiteral("highAndLowLimited"), c.direction, c.list);
        ASSERT_TRUE(settle());
        ASSERT_EQ(lists().size(), 1);
        EXPECT_EQ(lists()[0].order, c.order) << c.direction;
        EXPECT_EQ(lists()[0].dataType, c.dataType);
        EXPECT_EQ(lists()[0].key, "highAndLowLimited");
        EXPECT_EQ(logic->stockListType, c.listType);
        EXPECT_EQ(names, QStringList{c.list == 8 ? "行业" : "概念"});
        EXPECT_FALSE(logic->dataArrM.isEmpty());
    }
}

TEST_F(QZHKSectionListLogicTest, DoubleClicksOpenABlockOrAStock)
{
    showBlocks(SectionLogic::kIndustryList);
    ASSERT_FALSE(logic->dataArrM.isEmpty());
    QStringList saved, named;
    logic->hkMarketIndustryNameBlock = [&](const QZStockItem &item) { named << item.name(); };
    logic->industryDoubleClickSaveItemBlock = [&](const QZStockItem &item) {
        saved << item.securityCode() + QLatin1Char('|') + item.dataType();
    };
    // A block without a name still opens, recorded as "行业".
    const QString block = logic->dataArrM.at(2).securityCode();
    // Only the name is taken away; the code stays, and it is the code that the opened block and
    // its request are checked against.
    logic->dataArrM[2].name = QString();
    sandbox.broker.clearRecords();
    logic->doubleClick(2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->industryStockCode(), block);
    ASSERT_EQ(relations().size(), 1);
    EXPECT_EQ(relations()[0].securityCode, block);
    EXPECT_EQ(relations()[0].offset, "0");
    EXPECT_EQ(saved, QStringList{block + "|industry"});
    const auto state = QZStackArea::shareStackManager()->getPreViewInstance();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->value("secondMenu").toString(), "8");
    EXPECT_EQ(state->value("thirdMenuDic").toMap().value("menuName").toString(), "行业");
    EXPECT_EQ(state->value("thirdMenuDic").toMap().value("menuCode").toString(), block);
    ASSERT_FALSE(logic->dataArrM.isEmpty());

    // A constituent without the page's block does nothing.
    QZStackArea::shareStackManager()->setPreViewArrM({});
    // The "block" meant here is the callback hkMarketIndustryBlock, which is set a few lines
    // further down, not a market block.
    logic->doubleClick(0);
    EXPECT_FALSE(QZStackArea::shareStackManager()->getPreViewInstance());
    QStringList opened;
    logic->hkMarketIndustryBlock = [&](const QZStockItem &item) { opened << item.securityCode(); };
    logic->doubleClick(1);
    EXPECT_EQ(opened, QStringList{logic->dataArrM.at(1).securityCode()});
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module").toString(), "stock");
    // Past the rows: nothing.
    logic->doubleClick(logic->dataArrM.size());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(QZHKSectionListLogicTest, RowMenusByListAndLevel)
{
    using Tag = QZBaseMarketListLogic::MenuTag;
    showBlocks(SectionLogic::kIndustryList);
    EXPECT_EQ(logic->sectionMenuItems(false, 0), QList<Tag>{Tag::AddOptional});
    openBlock(SectionLogic::kIndustryList, QStringLiteral("HKI001.HK"));
    // The first argument switches the leading entry: true gives DeleteOptional, false AddOptional.
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(logic->sectionMenuItems(true, 0), (QList<Tag>{Tag::DeleteOptional, Tag::Trade, Tag::Warning}));
    showIndexes(0);
    EXPECT_EQ(logic->sectionMenuItems(false, 0), (QList<Tag>{Tag::AddOptional, Tag::Warning}));
    // Kind 1 offers Trade and kind 0 does not; both offer Warning, which the rows of the block
    // list lack.
    showIndexes(1);
    EXPECT_EQ(logic->sectionMenuItems(false, 0), (QList<Tag>{Tag::AddOptional, Tag::Trade, Tag::Warning}));
    // Row -1 stands for no row and gets an empty menu.
    EXPECT_TRUE(logic->sectionMenuItems(false, -1).isEmpty());
}

} // namespace
