/*
 * Runs the logic behind the US industry, concept and index list screens against a sandbox quote
 * broker, mostly with no table in between. A test opens the inherited section logic or the index
 * list logic, acts on it as a screen would, waits until its requests are answered, and then
 * compares the requests the broker recorded and the rows held with what the sandbox itself lists.
 * Because the checks count requests, the broker's records are cleared just before the step under
 * test. Delays such as the selection lock and the feed to the side panel are crossed by advancing
 * time by hand. One test builds the whole market page instead and calls its closures directly.
 */
#include "tests/market/legacy/QZLegacySectionTestFixture.h"
#include "tests/support/QZAlertSeed.h"

#include "market/legacy/QZUSASections.h"
#include "market/legacy/QZUSIndexListMarket.h"
#include "market/us/QZUSMarket.h"
#include "market/widgets/QZMarketTabView.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "session/records/QZSortMethod.h"

namespace {

using UsSectionPolicy = QZLegacySectionPolicy;

// Adds an index list logic beside the inherited section logic. The two are separate owners of
// requests, so a test that uses both has to settle each one by its own helper.
class QZUSASectionsLogicTest : public QZLegacySectionTestFixture
{
protected:
    void TearDown() override
    {
        // Both objects go before the base teardown, because the logic was built on the base
        // fixture's services() and the spy watches the logic.
        usIndex.reset();
        indexSent.reset();
        QZLegacySectionTestFixture::TearDown();
    }
    // Opens the list in the order a screen does: visible rows, load, appear. It ends with the
    // first answers in, so callers can read dataArrM at once. An ASSERT that fails in here leaves
    // this helper only, not the calling test.
    void openUsIndex(bool forbid = false)
    {
        usIndex = std::make_unique<QZLegacyIndexListLogic>(QZLegacyIndexListPolicy::us(), services());
        // The spy is attached before viewDidLoad(), so that the feed of the first row is already
        // counted; a test expects exactly one after opening.
        indexSent = std::make_unique<QSignalSpy>(usIndex.get(), &QZLegacyIndexListLogic::sendData);
        // Set ahead of viewDidLoad(), since the flag has to be in place before the first load
        // would ask for the list.
        usIndex->forbidRequest = forbid;
        usIndex->setVisibleRowRange(0, 40);
        usIndex->viewDidLoad();
        usIndex->viewDidAppear();
        ASSERT_TRUE(settleUsIndex());
    }
    // Waits until no request of this logic's owner is pending. Requests the section logic has
    // under way are not looked at.
    bool settleUsIndex()
    {
        QZLegacyIndexListLogic *l = usIndex.get();
        return qz::test::SandboxQuoteSession::waitFor(
            [l] { return qz::Request::pendingCount(l->lifetime().owner()) == 0; });
    }
    // Gives the first row with the code, or -1, so callers check for a result of 0 or more before
    // using it as an index.
    qint64 usIndexRow(const QString &code) const
    {
        for (qint64 i = 0; i < usIndex->dataArrM.size(); ++i)
            if (usIndex->dataArrM.at(i).securityCode() == code)
                return i;
        return -1;
    }
    // A US block of the screen's kind with more than n members.
    qint64 usBlockWithMoreThan(qsizetype n) const
    {
        // The comparison is strict: for n = 216 the block found has at least 217 members. The
        // result is -1 when no listed block is that big.
        for (qint64 i = 0; i < section->data.size(); ++i)
            if (SandboxUSAShareLists::constituents(section->data.at(i).securityCode()).size() > n)
                return i;
        return -1;
    }
    // The flag true reports a stop at the bottom, which is what makes a constituents list ask for
    // its next page. Tests that only want to end a scroll pass false.
    void scrollToBottom()
    {
        section->scrollViewBeginScroll();
        section->scrollViewScrollDidEnd(true);
    }
    QString indexSentCode(qsizetype i) const
    {
        // The feed's first argument is a map with the stock under "item". The index is not checked
        // here, so callers make sure of the number of signals first.
        return indexSent->at(i).at(0).toMap().value("item").value<QZStockItem>().securityCode();
    }

    std::unique_ptr<QZLegacyIndexListLogic> usIndex;
    std::unique_ptr<QSignalSpy> indexSent;
};

TEST_F(QZUSASectionsLogicTest, BothScreensOpenOnTheirBlocksAndDrillIntoOne)
{
    // What differs between the two kinds. The limit serves twice: as the text expected in the page
    // request and, turned into a number, as the count of rows expected from the sandbox.
    struct Case
    {
        const char *name;
        UsSectionPolicy policy;
        const char *dataType, *limit, *secondMenu, *thirdLevel, *kind, *defaultName;
    };
    const Case cases[] = {
        {"industry", UsSectionPolicy::usIndustry(), "20006", "108", "8", "8", "industry", "行业"},
        {"concept", UsSectionPolicy::usConcept(), "20007", "100", "9", "9", "concept", "概念"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the broker's records and the Esc stack are emptied for each kind, as the counts of
        // one below hold for a single opening.
        sandbox.broker.clearRecords();
        QZStackArea::shareStackManager()->setStackArray({});
        QZMraketSocketModel marked;
        marked.setSecurityCode("UNTOUCHED");
        openSection(c.policy);
        const auto lists = blockListsAsked();
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].datatype(), c.dataType);
        EXPECT_EQ(lists[0].key(), "highAndLowLimited");
        EXPECT_EQ(lists[0].order(), "DESC");
        EXPECT_EQ(QZLegacySectionLogic::identifiersFor(false).size(), 17);
        const auto expected =
            SandboxHKSections::blockList(sandbox.broker.market(), c.dataType, "highAndLowLimited", "DESC");
        // Asking for more than 20 blocks keeps the size comparison that follows from passing on an
        // empty market.
        ASSERT_GT(expected.data_size(), 20);
        ASSERT_EQ(section->data.size(), expected.data_size());
        EXPECT_EQ(section->data.first().securityCode(), QString::fromStdString(expected.data(0).securitycode()));
        // Row 0 marked and fed to the panel as a US view.
        ASSERT_EQ(sent->size(), 1);
        EXPECT_EQ(sentCode(0), section->data.first().securityCode());
        EXPECT_TRUE(sent->at(0).at(0).toMap().value("isUSAView").toBool());
        EXPECT_EQ(section->selectRow, 0);
        EXPECT_FALSE(section->isConstituentMode());

        // Return on a block with no name: its stocks, one Esc entry, the
        // view state with the kind's own name.
        QStringList named, saved;
        section->blockOpenedBlock = [&](const QZStockItem &item) { named << item.securityCode(); };
        section->doubleClickSaveItemBlock = [&](const QZStockItem &item) {
            saved << item.securityCode() << item.dataType();
        };
        QSignalSpy rebuilt(section.get(), &QZLegacySectionLogic::tableRebuilt);
        section->data[1].name.clear();
        const QString block = section->data.at(1).securityCode();
        section->jumpToDetailStock(1);
        ASSERT_TRUE(settleSection());
        // One rebuild for the drill-down: the columns change from the 17 of the blocks to the 27
        // of the stocks.
        ASSERT_EQ(rebuilt.size(), 1);
        EXPECT_EQ(QZLegacySectionLogic::identifiersFor(true).size(), 27);
        const auto pages = pagesAsked();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(QString::fromStdString(pages[0].securitycode()), block);
        EXPECT_EQ(pages[0].datatype(), c.dataType);
        EXPECT_EQ(pages[0].offset(), "0");
        EXPECT_EQ(pages[0].limit(), c.limit);
        EXPECT_EQ(codesOf(section->data),
                  expectedCodes(block, "highAndLowLimited", "DESC", 0, QString(c.limit).toLongLong()));
        EXPECT_EQ(named, QStringList{block});
        EXPECT_EQ(saved, (QStringList{block, c.kind}));
        const QVariantMap state = QZStackArea::shareStackManager()->getPreViewInstance().value();
        EXPECT_EQ(state.value("module").toString(), "market");
        EXPECT_EQ(state.value("firstMenu").toString(), "2");
        EXPECT_EQ(state.value("secondMenu").toString(), c.secondMenu);
        const QVariantMap third = state.value("thirdMenuDic").toMap();
        EXPECT_EQ(third.value("menuCode").toString(), block);
        EXPECT_EQ(third.value("menuName").toString(), c.defaultName);
        EXPECT_EQ(third.value("menuType").toString(), "-1");
        ASSERT_EQ(QZStackArea::shareStackManager()->stackArray().size(), 1);
        const auto top = QZStackArea::shareStackManager()->getTop();
        // The Esc entry holds the place one level lower than the view state: "2" is the second
        // level here and the first there, and the kind's number (8 or 9) is the third level here
        // and the second there.
        EXPECT_EQ(top->object, screen.get());
        EXPECT_EQ(top->firstLevelMenu, "0");
        EXPECT_EQ(top->secondLevelMenu, "2");
        EXPECT_EQ(top->thirdLevelMenu, c.thirdLevel);
        // The rows shown are quoted with the plain quote request (66).
        sandbox.broker.clearRecords();
        section->setVisibleRowRange(0, 10);
        section->refreshHKMarketAllData();
        ASSERT_TRUE(settleSection());
        EXPECT_EQ(quotesAsked().size(), 1u);
        // Once stocks are shown, the block detail request must stay unused, as the rows are no
        // longer blocks.
        EXPECT_TRUE(blockDetailsAsked().empty());
    }
}

TEST_F(QZUSASectionsLogicTest, ConstituentsPageOnAtTheBottomUntilAnEmptyPage)
{
    openSection(UsSectionPolicy::usIndustry());
    // 216 is two pages of 108. A block with more members fills both pages and leaves at least one
    // stock for a third, so the exact counts below hold whichever block is found.
    const qint64 big = usBlockWithMoreThan(216);
    ASSERT_GE(big, 0);
    const QString block = section->data.at(big).securityCode();
    const qsizetype members = SandboxUSAShareLists::constituents(block).size();
    section->jumpToDetailStock(big);
    ASSERT_TRUE(settleSection());
    ASSERT_EQ(section->data.size(), 108);
    sandbox.broker.clearRecords();
    // The spies start after the drill-down has settled, so what they count belongs to the second
    // page alone.
    QSignalSpy inserted(section.get(), &QZLegacySectionLogic::rowsInserted);
    QSignalSpy reloads(section.get(), &QZLegacySectionLogic::reloadData);
    scrollToBottom();
    // The industry screen locks its selection until the page is in.
    EXPECT_FALSE(section->selectionShouldChange());
    ASSERT_TRUE(settleSection());
    auto pages = pagesAsked();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].limit(), "108");
    EXPECT_EQ(pages[0].offset(), "108");
    ASSERT_EQ(inserted.size(), 1);
    // The signal gives the first new row and the number of rows. Here both are 108; a last row
    // would have been 215.
    EXPECT_EQ(inserted.at(0).at(0).toLongLong(), 108);
    EXPECT_EQ(inserted.at(0).at(1).toLongLong(), 108);
    // Paging only appends. A reload here would mean the rows already shown were built again.
    EXPECT_EQ(reloads.size(), 0);
    // pbOffset is the place the next page starts from: 108 rows held plus 108 received make 216.
    EXPECT_EQ(section->pbOffset, "216");
    EXPECT_EQ(codesOf(section->data).mid(108), expectedCodes(block, "highAndLowLimited", "DESC", 108, 108));
    // Still locked, and free 2 s after the page.
    EXPECT_FALSE(section->selectionShouldChange());
    // The lock runs for 2 s from the arrival of the page, so it is checked right after the answer
    // and again once that time is over.
    advance(2000);
    EXPECT_TRUE(section->selectionShouldChange());
    // On to the end; then an empty page inserts nothing and keeps the offset.
    while (section->data.size() < members) {
        // Each turn adds up to 108 rows: a block of 250 goes from 216 to 250 and the loop ends. No
        // time is advanced between the turns, so paging may not wait for the selection lock.
        scrollToBottom();
        ASSERT_TRUE(settleSection());
    }
    const QString end = section->pbOffset;
    // The offset grows by the rows received, not by the limit. With 250 members the last page
    // brings 34 rows and the offset ends at 250, not at 324.
    EXPECT_EQ(end, QString::number(members));
    inserted.clear();
    sandbox.broker.clearRecords();
    scrollToBottom();
    ASSERT_TRUE(settleSection());
    pages = pagesAsked();
    // The request is still sent at the end of the list; it is the empty answer that shows there is
    // no more.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(QString::fromStdString(pages[0].offset()), end);
    EXPECT_EQ(inserted.size(), 0);
    EXPECT_EQ(section->pbOffset, end);
    EXPECT_EQ(section->data.size(), members);
    // The block list is not paged: a stop at its bottom asks nothing.
    openSection(UsSectionPolicy::usConcept());
    sandbox.broker.clearRecords();
    scrollToBottom();
    ASSERT_TRUE(settleSection());
    EXPECT_TRUE(pagesAsked().empty());
    EXPECT_TRUE(blockListsAsked().empty());
    EXPECT_TRUE(section->selectionShouldChange());
}

// Covers an answer that arrives after the screen has moved on: a block list that comes in late
// must not replace the stocks of the block opened meanwhile.
TEST_F(QZUSASectionsLogicTest, HeldBlockListAnswerNeverFillsTheConstituents)
{
    SandboxFaults faults;
    faults.heldRequest = SandboxHKSections::kBlockListRequest;
    faults.holdMs = 5000;
    // The hold is set before the section opens, because opening is what sends the block list
    // request.
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    openSection(UsSectionPolicy::usIndustry(), false);
    // Waits for the request to be recorded, not answered. Only then may the faults be reset; any
    // earlier and the list could be answered without delay.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] { return blockListsAsked().size() == 1; }));
    sandbox.broker.resetFaults();
    // A block is opened (from the page's drop-down) while the list is held.
    const QString block = SandboxUSAShareLists::blocksOfType("20006").at(0).securityCode;
    // The block code decides what requestAllOfData() asks for, so it is set first. The offset goes
    // back to "0" to begin with the block's first page.
    section->setBlockCode(block);
    section->pbOffset = "0";
    section->requestAllOfData();
    ASSERT_TRUE(settleSection());
    const QStringList stocks = codesOf(section->data);
    ASSERT_FALSE(stocks.isEmpty());
    advance(5000);
    // The 5000 ms hold is over by now. The event loop is turned several times so that an answer
    // still queued gets delivered before the rows are compared.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(codesOf(section->data), stocks) << "blocks under the stock columns";
    // Even a block list answer handed over directly is not taken now.
    section->blockListAnswer(
        SandboxHKSections::blockList(sandbox.broker.market(), "20006", "highAndLowLimited", "DESC"));
    EXPECT_EQ(codesOf(section->data), stocks);
}

// A refused page has to undo what the scroll began: the selection lock goes, while rows and offset
// stay as they were.
TEST_F(QZUSASectionsLogicTest, RefusedPageFreesTheIndustrySelection)
{
    openSection(UsSectionPolicy::usIndustry());
    const qint64 big = usBlockWithMoreThan(216);
    ASSERT_GE(big, 0);
    section->jumpToDetailStock(big);
    ASSERT_TRUE(settleSection());
    // Lets 2 s go by after the drill-down, so that the lock seen below comes from the scroll and
    // not from the page before it.
    advance(2000);
    SandboxFaults faults;
    // Only the next request is refused, so the fault is set after the first page is in and lands
    // on the second one.
    faults.nextRequestCode = 1;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    scrollToBottom();
    EXPECT_FALSE(section->selectionShouldChange());
    ASSERT_TRUE(settleSection());
    sandbox.broker.resetFaults();
    // Rows and offset still stand at the first page, so another stop at the bottom would ask for
    // offset 108 again. No time is advanced after the refusal: the selection is free at once,
    // without the 2 s that follow a page received.
    EXPECT_EQ(section->data.size(), 108);
    EXPECT_EQ(section->pbOffset, "108");
    // The click selects.
    EXPECT_TRUE(section->selectionShouldChange());
    // The count is taken just before the click, as earlier feeds differ in number. With the flag
    // true the row is fed at once, with no time advanced.
    const qsizetype before = sent->size();
    section->selectionChanged(5, true);
    EXPECT_EQ(sent->size(), before + 1);
    EXPECT_EQ(section->selectRow, 5);
}

// A new sort has to bring back as many rows as the user had scrolled through, in one request from
// offset 0, instead of dropping back to the first page.
TEST_F(QZUSASectionsLogicTest, ResortsAskTheRowsLoadedOrAWholePageWhenNone)
{
    struct Case
    {
        const char *name;
        UsSectionPolicy policy;
        const char *limit;
    };
    for (const Case &c : {Case{"industry", UsSectionPolicy::usIndustry(), "108"},
                          Case{"concept", UsSectionPolicy::usConcept(), "100"}}) {
        SCOPED_TRACE(c.name);
        openSection(c.policy);
        // Looks for the block with the most members, so that the scroll below has the best chance
        // of a second page. On a tie the earlier row stays.
        qint64 big = 0;
        for (qint64 i = 1; i < section->data.size(); ++i)
            if (SandboxUSAShareLists::constituents(section->data.at(i).securityCode()).size() >
                SandboxUSAShareLists::constituents(section->data.at(big).securityCode()).size())
                big = i;
        section->jumpToDetailStock(big);
        ASSERT_TRUE(settleSection());
        scrollToBottom();
        ASSERT_TRUE(settleSection());
        // Read before the header is clicked, since it becomes the limit expected. For industry
        // with two full pages that is 216, asked for as offset 0 and limit 216, and not as two
        // pages of 108.
        const qsizetype loaded = section->data.size();
        sandbox.broker.clearRecords();
        section->headerClicked("ssrq");
        ASSERT_TRUE(settleSection());
        auto pages = pagesAsked();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].key(), "ssrq");
        // The first click on a new column sorts downwards; the second click on the same column,
        // further down, turns to "ASC".
        EXPECT_EQ(pages[0].order(), "DESC");
        EXPECT_EQ(pages[0].offset(), "0");
        EXPECT_EQ(QString::fromStdString(pages[0].limit()), QString::number(loaded));
        EXPECT_EQ(section->pbOffset, QString::number(loaded));
        // With no rows loaded: a whole page, not none.
        section->data.clear();
        // Only the rows were emptied; pbOffset still holds the old count. With 216 loaded before,
        // a limit of 108 shows that the rows decide it and not the offset.
        sandbox.broker.clearRecords();
        section->headerClicked("ssrq");
        ASSERT_TRUE(settleSection());
        pages = pagesAsked();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].order(), "ASC");
        EXPECT_EQ(pages[0].limit(), c.limit);
    }
}

TEST_F(QZUSASectionsLogicTest, QuotesWhileScrollingDropAndBellsStillCome)
{
    openSection(UsSectionPolicy::usConcept());
    // Row 3 is overwritten and five rows are made visible, so fewer than five would not do.
    ASSERT_GE(section->data.size(), 5);
    // A code twice: both replaced, both signed.
    section->data[3] = section->data.at(0);
    const QString twice = section->data.at(0).securityCode();
    // The alert is seeded at the broker under the fixture's member, so the sign has to come in
    // through a request and is not set on the row by the test.
    qzSeedAlert(sandbox.broker, QString::fromLatin1(kLegacyMember), twice);
    section->setVisibleRowRange(0, 5);
    section->refreshStockWarningSign();
    ASSERT_TRUE(settleSection());
    EXPECT_EQ(section->data.at(0).warningSign, "1");
    EXPECT_EQ(section->data.at(3).warningSign, "1");
    HqDetailBySecurityCodesResponse answer;
    HqDetailBySecurityCodesVO *a = answer.add_data();
    a->set_securitycode(twice.toStdString());
    a->set_name("新名");
    a->set_lastprice("9.99");
    // The answer is handed over directly, which leaves the records alone and fixes the moment it
    // arrives.
    section->quoteAnswer(answer);
    EXPECT_EQ(section->data.at(0).lastPrice, "9.99");
    EXPECT_EQ(section->data.at(3).lastPrice, "9.99");
    // A quote record carries no bell sign here, so the sign has to be kept from the old row when
    // the quote is taken over.
    EXPECT_EQ(section->data.at(3).warningSign, "1");
    // While scrolling: the quote answer is dropped, the bell answer taken.
    section->scrollViewBeginScroll();
    // A different price makes a dropped answer visible: 9.99 has to stay and 1.00 must not appear.
    a->set_lastprice("1.00");
    section->quoteAnswer(answer);
    EXPECT_EQ(section->data.at(0).lastPrice, "9.99");
    // The alert is switched off at the broker. From here on a sign of "0" proves that a fresh
    // answer was taken.
    qzSeedAlert(sandbox.broker, QString::fromLatin1(kLegacyMember), twice, false);
    sandbox.broker.clearRecords();
    section->refreshStockWarningSign();
    EXPECT_TRUE(signsAsked().empty()) << "nothing is asked while scrolling";
    section->scrollViewScrollDidEnd(false);
    // The order matters: the request goes out between two scrolls, and the next scroll begins
    // before the answer is in. So the request is allowed, yet its answer arrives while scrolling.
    section->refreshStockWarningSign();
    section->scrollViewBeginScroll();
    ASSERT_TRUE(settleSection());
    EXPECT_EQ(section->data.at(0).warningSign, "0");
    EXPECT_EQ(section->data.at(3).warningSign, "0");
    section->scrollViewScrollDidEnd(false);
    // Rows loaded, none visible: 66 with "[]", 107 with no code.
    sandbox.broker.clearRecords();
    // A first row of -1 stands for no visible row. Both refreshes are still sent, each with an
    // empty selection, and the earlier scroll had to be ended or nothing would be asked.
    section->setVisibleRowRange(-1, 0);
    section->refreshHKMarketAllData();
    section->refreshStockWarningSign();
    ASSERT_TRUE(settleSection());
    ASSERT_EQ(quotesAsked().size(), 1u);
    EXPECT_EQ(quotesAsked()[0].securitycodes(), "[]");
    ASSERT_EQ(signsAsked().size(), 1u);
    EXPECT_EQ(signsAsked()[0].stockcode_size(), 0);
}

TEST_F(QZUSASectionsLogicTest, IndexListLoadsOnceOrNotAtAllWhenForbidden)
{
    openUsIndex();
    auto lists = blockListsAsked();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].datatype(), "20001");
    EXPECT_EQ(lists[0].key(), "securityCode");
    EXPECT_EQ(lists[0].order(), "ASC");
    // At the top level the index rows come from the block list request alone; constituents are not
    // asked for until an index is opened.
    EXPECT_TRUE(pagesAsked().empty());
    ASSERT_GE(usIndexRow("DJI"), 0);
    ASSERT_GE(usIndexRow("GSPC"), 0);
    ASSERT_EQ(indexSent->size(), 1);
    EXPECT_EQ(indexSentCode(0), usIndex->dataArrM.first().securityCode());
    // The columns depend on the list type: 16 for the indexes (type 0) and 27 for the stocks of
    // type 2.
    EXPECT_EQ(QZLegacyIndexListPolicy::us().identifiersFor(0).size(), 16);
    EXPECT_EQ(QZLegacyIndexListPolicy::us().identifiersFor(0).last(), "");
    EXPECT_EQ(QZLegacyIndexListPolicy::us().identifiersFor(2).size(), 27);
    // Forbidden: nothing until the list type is set.
    usIndex.reset();
    // The first logic is gone before the records are cleared, so the count of zero below is about
    // the forbidden opening only.
    sandbox.broker.clearRecords();
    openUsIndex(true);
    EXPECT_TRUE(blockListsAsked().empty());
    EXPECT_TRUE(usIndex->dataArrM.isEmpty());
    // Choosing a type loads by itself, even though the opening was forbidden. Type 1 asks for the
    // stocks of "DJI".
    usIndex->setListType(1);
    ASSERT_TRUE(settleUsIndex());
    const auto pages = pagesAsked();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].securitycode(), "DJI");
    EXPECT_EQ(pages[0].datatype(), "20001");
    EXPECT_EQ(pages[0].offset(), "0");
    EXPECT_EQ(pages[0].limit(), "100");
    // The whole index fits into one page of 100, so the single request already brings each member.
    EXPECT_EQ(usIndex->dataArrM.size(), SandboxUSAShareLists::constituents("DJI").size());
}

// The code of the row picks the list: "DJI" leads to type 1, "GSPC" to type 2, and "IXIC" stands
// for an index without a stock list, which stays at type 0.
TEST_F(QZUSASectionsLogicTest, ReturnOnAnIndexRowSwitchesByCodeAndCallsBothClosures)
{
    struct Case
    {
        const char *code;
        qint64 listType;
    };
    for (const Case &c : {Case{"DJI", 1}, Case{"GSPC", 2}, Case{"IXIC", 0}}) {
        SCOPED_TRACE(c.code);
        // A new logic for each code, so that each round begins on the index list with type 0.
        usIndex.reset();
        openUsIndex();
        QStringList calls;
        // Both closures note the list type in force when they are called. For "DJI" the result is
        // "name:DJI:0" and then "double:DJI:1": the name is reported before the switch, the double
        // click after it.
        usIndex->hkMarketIndexListNameBlock = [&](const QZStockItem &item) {
            calls << "name:" + item.securityCode() + ":" + QString::number(usIndex->listType);
        };
        usIndex->doubleClickBlock = [&](const QZStockItem &item) {
            calls << "double:" + item.securityCode() + ":" + QString::number(usIndex->listType);
        };
        sandbox.broker.clearRecords();
        const qint64 row = usIndexRow(c.code);
        ASSERT_GE(row, 0);
        // Kept to show that a row without a stock list leaves the rows as they are; for the others
        // the rows are replaced.
        const qsizetype indexes = usIndex->dataArrM.size();
        usIndex->jumpToDetailStock(row);
        ASSERT_TRUE(settleUsIndex());
        EXPECT_EQ(usIndex->listType, c.listType);
        const QString t = QString::number(c.listType);
        EXPECT_EQ(calls, (QStringList{QStringLiteral("name:%1:0").arg(c.code), QStringLiteral("double:%1:%2").arg(c.code, t)}));
        if (c.listType == 0) {
            EXPECT_EQ(usIndex->dataArrM.size(), indexes) << "the list is kept";
            EXPECT_TRUE(pagesAsked().empty());
            continue;
        }
        const auto pages = pagesAsked();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].securitycode(), c.code);
        EXPECT_EQ(pages[0].key(), "securityCode");
        EXPECT_EQ(pages[0].order(), "ASC");
        EXPECT_EQ(pages[0].offset(), "0");
        EXPECT_EQ(pages[0].limit(), "100");
        ASSERT_FALSE(usIndex->dataArrM.isEmpty());
        // After the switch the first stock is marked and fed to the panel, so the last feed
        // matches row 0 of the new list.
        EXPECT_EQ(indexSentCode(indexSent->size() - 1), usIndex->dataArrM.first().securityCode());
        EXPECT_EQ(usIndex->selectRow, 0);
    }
}

TEST_F(QZUSASectionsLogicTest, GspcPagesAndSortsOnTheServer)
{
    // Opened with requests forbidden, so that the index list is not loaded and the first page of
    // stocks is all that arrives.
    openUsIndex(true);
    usIndex->setListType(2);
    ASSERT_TRUE(settleUsIndex());
    ASSERT_EQ(usIndex->dataArrM.size(), 100);
    EXPECT_EQ(usIndex->pbOffset, "100");
    sandbox.broker.clearRecords();
    QSignalSpy inserted(usIndex.get(), &QZLegacyIndexListLogic::rowsInserted);
    usIndex->scrollBegan();
    usIndex->scrollViewScrollDidEnd(true);
    ASSERT_TRUE(settleUsIndex());
    auto pages = pagesAsked();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].securitycode(), "GSPC");
    EXPECT_EQ(pages[0].offset(), "100");
    EXPECT_EQ(pages[0].limit(), "100");
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(0).toLongLong(), 100);
    EXPECT_EQ(usIndex->pbOffset, "200");
    // A second answer for the offset already taken is dropped.
    QList<QZMraketSocketModel> again = usIndex->dataArrM.mid(0, 10);
    // A repeated answer could double rows if it were appended; 200 rows and offset "200" must
    // stay, not 210.
    usIndex->pageAnswer(again);
    EXPECT_EQ(usIndex->dataArrM.size(), 200);
    EXPECT_EQ(usIndex->pbOffset, "200");
    // turnOver twice: largest first, then smallest, the 200 rows loaded.
    for (const char *order : {"DESC", "ASC"}) {
        SCOPED_TRACE(order);
        sandbox.broker.clearRecords();
        usIndex->headerClicked("turnOver");
        ASSERT_TRUE(settleUsIndex());
        pages = pagesAsked();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].key(), "turnOver");
        EXPECT_EQ(pages[0].order(), order);
        EXPECT_EQ(pages[0].offset(), "0");
        // As on the sections, the sort asks for all rows loaded at once: two pages of 100 become
        // offset 0 and limit 200.
        EXPECT_EQ(pages[0].limit(), "200");
        QStringList expected;
        // The expected order is taken from the sandbox market with the same key, order, offset and
        // limit. The rows must keep the order of the answer.
        const auto page = SandboxHKSections::relationPage(sandbox.broker.market(), "GSPC", "turnOver", order, 0, 200);
        for (const auto &vo : page.data())
            expected << QString::fromStdString(vo.securitycode());
        EXPECT_EQ(codesOf(usIndex->dataArrM), expected);
        EXPECT_EQ(usIndex->pbOffset, "200");
        // The first row after each sort is a new stock as a rule, so it is fed again.
        EXPECT_EQ(indexSentCode(indexSent->size() - 1), expected.first());
    }
    // The next page keeps the member's order.
    sandbox.broker.clearRecords();
    // The sort is still "turnOver" upwards. A page in another order would not join on to the 200
    // rows above it.
    usIndex->scrollViewScrollDidEnd(true);
    ASSERT_TRUE(settleUsIndex());
    pages = pagesAsked();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].key(), "turnOver");
    EXPECT_EQ(pages[0].order(), "ASC");
    EXPECT_EQ(pages[0].offset(), "200");
    // Re-sort with no rows: a whole page (the mend), not limit "0".
    usIndex->dataArrM.clear();
    sandbox.broker.clearRecords();
    usIndex->headerClicked("volume");
    ASSERT_TRUE(settleUsIndex());
    pages = pagesAsked();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].limit(), "100");
    // "num" sorts nothing; the index list sorts here.
    sandbox.broker.clearRecords();
    usIndex->headerClicked("num");
    usIndex->setListType(0);
    ASSERT_TRUE(settleUsIndex());
    // Going back to type 0 loads the index list, so the records are cleared again before the local
    // sort is shown to ask for nothing.
    sandbox.broker.clearRecords();
    usIndex->headerClicked("highAndLowLimited");
    EXPECT_TRUE(pagesAsked().empty());
    EXPECT_TRUE(blockListsAsked().empty());
    // Comparing each row with the one before it is enough to prove the whole order. Equal values
    // give 0 and pass.
    for (qsizetype i = 1; i < usIndex->dataArrM.size(); ++i)
        EXPECT_LE(QZSortMethod::sortKey("highAndLowLimited", false, usIndex->dataArrM.at(i - 1), usIndex->dataArrM.at(i)), 0);
}

// Feeds to the panel are delayed so that moving quickly over rows does not load each one; a right
// click skips the delay.
TEST_F(QZUSASectionsLogicTest, IndexListFeedSettlesAndHandsOffOnReturn)
{
    openUsIndex();
    usIndex->setListType(1);
    ASSERT_TRUE(settleUsIndex());
    const qsizetype before = indexSent->size();
    // The moves come 30 ms apart and each restarts the wait. Nothing is fed 30 ms after the last
    // one, and 100 ms later there is one feed, for row 3 alone.
    for (qint64 row = 1; row <= 3; ++row) {
        usIndex->selectionChanged(row, false);
        advance(30);
    }
    EXPECT_EQ(indexSent->size(), before);
    advance(100);
    ASSERT_EQ(indexSent->size(), before + 1);
    EXPECT_EQ(indexSentCode(before), usIndex->dataArrM.at(3).securityCode());
    // The marked row again: nothing; by a right click: fed at once.
    usIndex->selectionChanged(3, false);
    advance(200);
    EXPECT_EQ(indexSent->size(), before + 1);
    usIndex->selectionChanged(3, true);
    EXPECT_EQ(indexSent->size(), before + 2);
    // Back from the stock module: no feed; from the market: 0.2 s later.
    lastViewState = {{"module", "stock"}};
    // Leaving and appearing again is a return to the screen. The view state set before it tells
    // where the user comes from and decides whether the panel is fed.
    usIndex->viewWillDisappear();
    usIndex->viewDidAppear();
    advance(300);
    EXPECT_EQ(indexSent->size(), before + 2);
    lastViewState = {{"module", "market"}};
    usIndex->viewWillDisappear();
    usIndex->viewDidAppear();
    // 150 ms is short of the 0.2 s delay and 150 + 60 = 210 ms is past it, so the two checks
    // enclose the moment of the feed.
    advance(150);
    EXPECT_EQ(indexSent->size(), before + 2);
    advance(60);
    ASSERT_EQ(indexSent->size(), before + 3);
    // The feed is for row 3, the row marked before leaving, so the mark survives the return and
    // does not fall back to row 0.
    EXPECT_EQ(indexSentCode(before + 2), usIndex->dataArrM.at(3).securityCode());
}

// The quote request has to go out even when the user lacks the right, and it covers only the
// visible rows.
TEST_F(QZUSASectionsLogicTest, IndexListQuotesTheRowsShownWhateverTheRight)
{
    openUsIndex();
    UserModel::currentUser()->setCanReadLv2(false);
    sandbox.broker.clearRecords();
    usIndex->setVisibleRowRange(0, 2);
    usIndex->refreshIndexListData();
    ASSERT_TRUE(settleUsIndex());
    ASSERT_EQ(quotesAsked().size(), 1u);
    // The range (0, 2) gives two codes. They travel as a JSON array in one string field, so the
    // field is parsed to count them.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(quotesAsked()[0].securitycodes())).array().size(), 2);
    // The user object is shared beyond this test's own logic, so the right is set again before
    // going on.
    UserModel::currentUser()->setCanReadLv2(true);
    // The index list takes a nameless record.
    HqDetailBySecurityCodesResponse answer;
    HqDetailBySecurityCodesVO *a = answer.add_data();
    a->set_securitycode(usIndex->dataArrM.at(0).securityCode().toStdString());
    a->set_name("");
    a->set_lastprice("123.45");
    usIndex->quoteAnswer(answer);
    EXPECT_EQ(usIndex->dataArrM.at(0).lastPrice, "123.45");
    // An empty list asks for the list again.
    usIndex->dataArrM.clear();
    sandbox.broker.clearRecords();
    usIndex->refreshIndexListData();
    ASSERT_TRUE(settleUsIndex());
    EXPECT_EQ(blockListsAsked().size(), 1u);
}

// The same row is shown by both kinds of screen, so that text and tone can be compared cell by
// cell. The only difference expected is the tone of "PB".
TEST_F(QZUSASectionsLogicTest, CellsOfTheUsScreens)
{
    QZMraketSocketModel r;
    r.setSecurityCode("AAPL");
    r.name = "苹果";
    r.dataType = "20000";
    r.pb = "12.5";
    r.preClosePrice = "10.00";
    r.openPrice = "10.00";
    r.highAndLowLimited = "1.25";
    r.highAndLow = "";
    r.lastPrice = "10.12";
    r.listingDate = "null";
    openSection(UsSectionPolicy::usIndustry());
    // The rows are replaced after each screen has opened and settled, otherwise the loaded list
    // would overwrite them. One row is left, which makes row 1 out of range below.
    section->data = {r};
    openUsIndex();
    usIndex->dataArrM = {r};
    // The user's own list holds "AAPL.X" while the row has "AAPL". The name still gets the
    // SelfCode tone, so the part after the dot does not count in the match.
    const QList<QZStockItem> mine{QZStockItem::itemWithCode("AAPL.X", "苹果", "20000")};
    using Tone = QZLegacyListLogic::Tone;
    struct Case
    {
        const char *id;
        const char *text;
        Tone section, index;
    };
    // Derived values: "num" is the row plus one, "1.25" gains a sign and a percent mark, and a
    // listing date of "null" shows as "--". An open equal to the previous close, 10.00 against
    // 10.00, has the tone Fall.
    const Case cases[] = {
        {"num", "1", Tone::Title, Tone::Title},
        {"PB", "12.5", Tone::Title, Tone::Same},
        {"highAndLowLimited", "+1.25%", Tone::Rise, Tone::Rise},
        {"lastPrice", "10.12", Tone::Same, Tone::Same},
        {"openPrice", "10.00", Tone::Fall, Tone::Fall},
        {"ssrq", "--", Tone::Same, Tone::Same},
        {"preClosePrice", "10.00", Tone::Title, Tone::Title},
        {"name", "苹果", Tone::SelfCode, Tone::SelfCode},
        {"securityCode", "AAPL", Tone::Title, Tone::Title},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const auto s = section->cellFor(c.id, 0, mine);
        const auto i = usIndex->cellFor(c.id, 0, mine);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(i.text, c.text);
        EXPECT_EQ(s.tone, c.section);
        EXPECT_EQ(i.tone, c.index);
    }
    EXPECT_FALSE(section->cellFor("", 0, mine).valid);
    EXPECT_FALSE(usIndex->cellFor("lastPrice", 1, mine).valid);
}

// The company page exists for stocks, so F10 on an index or a block has to stay silent.
TEST_F(QZUSASectionsLogicTest, F10OnlyOnAStock)
{
    openUsIndex();
    QSignalSpy f10(usIndex.get(), &QZLegacyIndexListLogic::f10Requested);
    usIndex->showF10Window(); // an index row
    EXPECT_EQ(f10.size(), 0);
    usIndex->setListType(1);
    ASSERT_TRUE(settleUsIndex());
    usIndex->showF10Window();
    // Asked twice on purpose: each call sends its own signal, with no once-only guard.
    usIndex->showF10Window();
    EXPECT_EQ(f10.size(), 2);
    openSection(UsSectionPolicy::usIndustry());
    QSignalSpy sectionF10(section.get(), &QZLegacySectionLogic::f10Requested);
    section->showF10Window(); // a block row
    EXPECT_EQ(sectionF10.size(), 0);
}

// The getters create a screen on first use and then return the same pointer. The closures the page
// puts on the screens' logic are called here directly, with no request or click.
TEST_F(QZUSASectionsLogicTest, PageGettersMakeEachScreenOnceWithThePageClosures)
{
    QZUSMarket page;
    QZUSAIndustry *industry = page.marketUSAIndustryVC();
    EXPECT_EQ(page.marketUSAIndustryVC(), industry);
    EXPECT_EQ(page.marketUsaConceptVC(), page.marketUsaConceptVC());
    EXPECT_EQ(page.marketUSIndexListVC(), page.marketUSIndexListVC());
    // The page is the parent and so deletes the screen with itself; the pointers here are not
    // owned by the test.
    EXPECT_EQ(industry->parent(), &page);
    EXPECT_FALSE(industry->isVisible());
    // The name closure retitles tab 8; the pick is kept by the page.
    industry->logic()->blockOpenedBlock(QZStockItem::itemWithCode("USI1", "软件", "20006"));
    EXPECT_EQ(page.logic()->tabBar().title(8), "软件");
    // The kind "industry" in the data type field tells the page under which list to keep the pick.
    industry->logic()->doubleClickSaveItemBlock(QZStockItem::itemWithCode("USI1", "软件", "industry"));
    EXPECT_EQ(page.logic()->showViewSelCode(QZListPageLogic::Industry), "USI1");
    // Checked with ASSERT because the next line reads through the result.
    ASSERT_TRUE(page.logic()->showViewSelectedItem());
    EXPECT_EQ(page.logic()->showViewSelectedItem()->securityCode, "USI1");
    page.marketUsaConceptVC()->logic()->blockOpenedBlock(QZStockItem::itemWithCode("USC1", "云", "20007"));
    EXPECT_EQ(page.logic()->tabBar().title(9), "云");
    // A stock goes to the page's own callback, none without it.
    QStringList opened;
    industry->logic()->stockOpenedBlock(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    // The callback is set only after a first call without it. That call must pass quietly, and so
    // a single "AAPL" is collected.
    page.qzUsMarketBlock = [&](const QZStockItem &item) { opened << item.securityCode(); };
    industry->logic()->stockOpenedBlock(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    EXPECT_EQ(opened, QStringList{"AAPL"});
    // The index list: tab 7 named, "GSPC" recorded as the entry in force.
    QZUSIndexListMarket *index = page.marketUSIndexListVC();
    index->logic()->hkMarketIndexListNameBlock(QZStockItem::itemWithCode("GSPC", "标普500", "20001"));
    // The tab title is the index name with "成分股" added.
    EXPECT_EQ(page.logic()->tabBar().title(7), "标普500成分股");
    index->logic()->doubleClickBlock(QZStockItem::itemWithCode("GSPC", "标普500", "20001"));
    EXPECT_EQ(page.logic()->tmpMenuTag().value_or(-1), 2);
    const QVariantMap third = page.logic()->indexListSelectedDic();
    // The index list keeps the list type "2" as its menu code, where a section keeps the block's
    // code.
    EXPECT_EQ(third.value("menuCode").toString(), "2");
    EXPECT_EQ(third.value("menuName").toString(), "标普500成分股");
    EXPECT_EQ(third.value("menuType").toString(), "-1");
    const QVariantMap state = QZStackArea::shareStackManager()->getPreViewInstance().value();
    EXPECT_EQ(state.value("firstMenu").toString(), "2");
    EXPECT_EQ(state.value("secondMenu").toString(), "7");
    index->logic()->doubleClickBlock(QZStockItem::itemWithCode("IXIC", "纳斯达克", "20001"));
    // An index without a stock list clears the recorded entry, so the earlier "GSPC" does not stay
    // in force.
    EXPECT_FALSE(page.logic()->tmpMenuTag());
    // The page passes the screens' panel feed on.
    QSignalSpy fed(page.logic(), &QZListPageLogic::sendData);
    QSignalSpy charted(page.logic(), &QZListPageLogic::refreshKLineWithData);
    // An empty row is enough: the page passes the signal on without asking what it holds.
    index->logic()->refreshRightViewData(QZMraketSocketModel());
    EXPECT_EQ(fed.size(), 1);
    Q_EMIT industry->logic()->refreshKLineWithData(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    ASSERT_EQ(charted.size(), 1);
    EXPECT_EQ(charted.at(0).at(0).value<QZStockItem>().securityCode(), "AAPL");
}

} // namespace
