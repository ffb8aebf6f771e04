/*
 * Drives the block section tables, the index list, their menus and their cell rules, and checks
 * both the requests that reach the sandbox broker and the rows that come of them. A typical test
 * opens a screen through the fixture, clears the broker's records, acts, lets the traffic settle
 * and only then reads requests and rows; reading earlier would see neither. Tests about late, lost
 * or held answers set faults on the broker and change them between steps, so the order of those
 * steps is part of what they test. The stack manager, the current user and the notification centre
 * are shared by the whole process, so a test that depends on them first puts them into the state
 * it needs.
 */
#include "tests/market/legacy/QZLegacySectionTestFixture.h"
#include "tests/support/QZAlertSeed.h"

#include "market/legacy/QZIndexConsListModel.h"
#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/legacy/QZLegacyRowMenu.h"
#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/records/QZSortMethod.h"

namespace {

using SectionPolicy = QZLegacySectionPolicy;
using Tone = QZLegacyListLogic::Tone;
using Align = QZLegacyListLogic::Align;
using QZLegacySectionLogicTest = QZLegacySectionTestFixture;

// Keeps the menu's order, so one comparison covers both which items are offered and where they
// stand.
QStringList menuTitles(const QList<QZLegacyListLogic::RowMenuItem> &items)
{
    QStringList out;
    for (const auto &item : items)
        out << item.title;
    return out;
}

// Walks one whole visit for each screen: block list, Return on a block, its stocks, Return on a
// stock. The two screens run the same steps and differ only in the codes of the table below.
TEST_F(QZLegacySectionLogicTest, EachScreenOpensOnItsBlocksAndDrillsIntoOne)
{
    struct Case
    {
        const char *name;
        SectionPolicy policy;
        // dataType goes into the requests and the block rows, secondMenu into the saved view
        // state, thirdLevel into the Esc-back entry, and kind into the item handed to
        // doubleClickSaveItemBlock.
        const char *dataType, *secondMenu, *thirdLevel, *kind;
    };
    const Case cases[] = {
        {"industry", SectionPolicy::hkIndustry(), "10006", "5", "7", "industry"},
        {"concept", SectionPolicy::hkConcept(), "10007", "6", "8", "concept"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use one broker, so without this the second would still count the first one's
        // block list and fail the check for exactly one.
        sandbox.broker.clearRecords();
        // The stack is shared as well; emptied here, its top entry further down can only come from
        // this case.
        QZStackArea::shareStackManager()->setStackArray({});
        openSection(c.policy);
        // The blocks, by change, largest first.
        const auto lists = blockListsAsked();
        // An assert rather than an expect, because the lines below index the first element.
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0].datatype(), c.dataType);
        EXPECT_EQ(lists[0].key(), "highAndLowLimited");
        EXPECT_EQ(lists[0].order(), "DESC");
        EXPECT_EQ(QZLegacySectionLogic::identifiersFor(false).size(), 17);
        // The last of the 17 block columns has an empty identifier. A cell asked for under that
        // identifier is not valid, as the cell test further down shows.
        EXPECT_EQ(QZLegacySectionLogic::identifiersFor(false).last(), "");
        // The expected order is taken from the sandbox's own market with the same key and
        // direction, so the test holds whatever figures the market carries.
        const auto expected = SandboxHKSections::blockList(sandbox.broker.market(), c.dataType, "highAndLowLimited", "DESC");
        ASSERT_EQ(section->data.size(), expected.data_size());
        EXPECT_EQ(section->data.first().securityCode(), QString::fromStdString(expected.data(0).securitycode()));
        EXPECT_EQ(section->data.first().dataType, c.dataType);
        // The first block is reported, not charted.
        ASSERT_EQ(sent->size(), 1);
        EXPECT_EQ(sentCode(0), section->data.first().securityCode());
        EXPECT_EQ(section->selectRow, 0);
        // Reporting the first row uses up isFirstIn. Going back to the blocks with an empty code
        // sets it again, so the next list can report its first row too.
        EXPECT_FALSE(section->isFirstIn);

        // Return on a block row: its stocks, first page, the view state.
        QStringList opened, saved;
        // Both callbacks only record. They are set after the opening, so what they hold comes from
        // the jump alone.
        section->blockOpenedBlock = [&](const QZStockItem &item) { opened << item.securityCode(); };
        section->doubleClickSaveItemBlock = [&](const QZStockItem &item) {
            saved << item.securityCode() << item.name() << item.dataType();
        };
        QSignalSpy rebuilt(section.get(), &QZLegacySectionLogic::tableRebuilt);
        QSignalSpy charted(section.get(), &QZLegacySectionLogic::refreshKLineWithData);
        // A copy, not a reference: the jump replaces the blocks in data with the stocks of this
        // block, and the checks below still need the block's code and name.
        const QZMraketSocketModel block = section->data.at(2);
        section->jumpToDetailStock(2);
        ASSERT_TRUE(settleSection());
        // The table is rebuilt once for the jump, as the columns change from the 17 of the blocks
        // to the 27 of the stocks. The signal carries the code of the block now open.
        ASSERT_EQ(rebuilt.size(), 1);
        EXPECT_EQ(rebuilt.at(0).at(0).toString(), block.securityCode());
        EXPECT_EQ(QZLegacySectionLogic::identifiersFor(true).size(), 27);
        const auto pages = pagesAsked();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(QString::fromStdString(pages[0].securitycode()), block.securityCode());
        EXPECT_EQ(pages[0].datatype(), c.dataType);
        EXPECT_EQ(pages[0].offset(), "0");
        EXPECT_EQ(pages[0].limit(), "100");
        EXPECT_EQ(pages[0].key(), "highAndLowLimited");
        EXPECT_EQ(pages[0].order(), "DESC");
        EXPECT_EQ(codesOf(section->data), expectedCodes(block.securityCode(), "highAndLowLimited", "DESC", 0, 100));
        // pbOffset is the number of rows loaded, kept as text, and it is the offset the next page
        // is asked from. With 30 rows loaded it reads "30".
        EXPECT_EQ(section->pbOffset, QString::number(section->data.size()));
        EXPECT_EQ(opened, QStringList{block.securityCode()});
        // The saved item carries the screen's word as its data type, "industry" for example, and
        // not the "10006" that the rows and requests use.
        EXPECT_EQ(saved, (QStringList{block.securityCode(), block.name, c.kind}));
        // The view state is optional, and value() throws when there is none, so a jump that saved
        // nothing fails the test here.
        const QVariantMap state = QZStackArea::shareStackManager()->getPreViewInstance().value();
        EXPECT_EQ(state.value("module").toString(), "market");
        EXPECT_EQ(state.value("firstMenu").toString(), "1");
        EXPECT_EQ(state.value("secondMenu").toString(), c.secondMenu);
        const QVariantMap third = state.value("thirdMenuDic").toMap();
        EXPECT_EQ(third.value("menuCode").toString(), block.securityCode());
        EXPECT_EQ(third.value("menuName").toString(), block.name);
        EXPECT_EQ(third.value("menuType").toString(), "-1");
        // One Esc-back entry naming the screen.
        const auto top = QZStackArea::shareStackManager()->getTop();
        // The Esc-back entry numbers its levels differently from the view state: the industry
        // screen is second menu "5" there and third level "7" here, so the two sets of codes can't
        // be exchanged.
        ASSERT_TRUE(top);
        EXPECT_EQ(top->object, screen.get());
        EXPECT_EQ(top->firstLevelMenu, "0");
        EXPECT_EQ(top->secondLevelMenu, "1");
        EXPECT_EQ(top->thirdLevelMenu, c.thirdLevel);
        // The first stock is charted too.
        ASSERT_EQ(charted.size(), 1);
        EXPECT_EQ(charted.at(0).at(0).value<QZStockItem>().securityCode(), section->data.first().securityCode());
        // Return on a stock row without the host's callback does nothing.
        const qsizetype states = sent->size();
        // With stockOpenedBlock unset the saved view state has to stay "market". Switching it to
        // "stock" without a host to open the page would leave a state that matches no screen.
        section->jumpToDetailStock(1);
        EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module").toString(), "market");
        EXPECT_EQ(sent->size(), states);
        QStringList stocks;
        section->stockOpenedBlock = [&](const QZStockItem &item) { stocks << item.securityCode(); };
        // The same call with the callback set opens row 1 and moves the view state on to "stock",
        // so the callback alone makes the difference.
        section->jumpToDetailStock(1);
        EXPECT_EQ(stocks, QStringList{section->data.at(1).securityCode()});
        EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module").toString(), "stock");
    }
}

// setBlockCode switches between blocks and stocks but sends nothing; the caller has to ask for the
// rows afterwards.
TEST_F(QZLegacySectionLogicTest, ModeSwitchPushesOneEscEntryAndTheEmptyCodeNone)
{
    openSection(SectionPolicy::hkIndustry());
    QZStackArea *stack = QZStackArea::shareStackManager();
    // Emptied after the opening, so that an entry found later was pushed by setBlockCode.
    stack->setStackArray({});
    // Back to the blocks: no entry.
    section->setBlockCode("");
    EXPECT_FALSE(stack->getTop());
    EXPECT_FALSE(section->isConstituentMode());
    // The rows go at once, before any answer, so blocks and stocks never stand in one table under
    // the wrong columns.
    EXPECT_EQ(section->data.size(), 0);
    EXPECT_EQ(section->selectRow, 0);
    EXPECT_TRUE(section->isFirstIn);
    // A code: one entry; another code with the screen on top: none more.
    const QString a = SandboxHKBlocks::blocksOfType(SandboxHKBlocks::kIndustryType).at(0).securityCode;
    const QString b = SandboxHKBlocks::blocksOfType(SandboxHKBlocks::kIndustryType).at(1).securityCode;
    section->setBlockCode(a);
    section->setBlockCode(b);
    // Two codes were set, yet one pop empties the stack. The second call finds this screen's entry
    // on top and adds none, so a single Esc leaves the stocks however many blocks were opened in
    // between.
    ASSERT_TRUE(stack->getTop());
    EXPECT_EQ(stack->getTop()->object, screen.get());
    ASSERT_TRUE(stack->pop());
    EXPECT_FALSE(stack->getTop());
    // The switch asks nothing by itself.
    sandbox.broker.clearRecords();
    // Gives a request sent by mistake the time to reach the broker; checked straight away, the
    // absence would prove nothing.
    ASSERT_TRUE(settleSection());
    EXPECT_TRUE(pagesAsked().empty());
}

TEST_F(QZLegacySectionLogicTest, OpenedOnABlockAsksNoBlocksAndTakesNone)
{
    // Built by hand instead of through openSection, because clickItem has to be set before
    // viewDidLoad runs.
    screen = std::make_unique<QObject>();
    section = std::make_unique<QZLegacySectionLogic>(SectionPolicy::hkConcept(), services(), screen.get());
    // With clickItem set, loading and appearing ask for no block list: the screen waits for the
    // host to name the block.
    section->clickItem = true;
    section->viewDidLoad();
    section->viewDidAppear();
    ASSERT_TRUE(settleSection());
    EXPECT_TRUE(blockListsAsked().empty());
    // A block list asked all the same is dropped.
    section->reloadDataSortedBy("turnOver", -1);
    ASSERT_TRUE(settleSection());
    ASSERT_EQ(blockListsAsked().size(), 1u);
    // The sort argument -1 goes out as "ASC".
    EXPECT_EQ(blockListsAsked()[0].order(), "ASC");
    // The answer has been delivered by now, so empty rows mean it was refused and not that it is
    // still on its way. Taken, it would show blocks in a screen opened for stocks.
    EXPECT_TRUE(section->data.isEmpty());
    // The host opens the block: its first page.
    const QString block = SandboxHKBlocks::blocksOfType(SandboxHKBlocks::kConceptType).at(3).securityCode;
    section->setBlockCode(block);
    // Needed after setBlockCode, which only switches the mode; this is the call that asks for the
    // page.
    section->refreshdata();
    ASSERT_TRUE(settleSection());
    EXPECT_EQ(codesOf(section->data), expectedCodes(block, "highAndLowLimited", "DESC", 0, 100));
}

// The two pages answer the same kind of request for the same offset, so only the block they were
// asked for tells them apart. The holds are chosen so that the page of the block already left
// arrives first.
TEST_F(QZLegacySectionLogicTest, LateFirstPageOfTheBlockLeftNeverFillsTheNewOne)
{
    openSection(SectionPolicy::hkIndustry());
    // Both codes are read while the rows are still blocks; after the jump data holds stocks.
    const QString a = section->data.at(0).securityCode();
    const QString b = section->data.at(1).securityCode();
    // Block A's first page is held by the server.
    SandboxFaults faults;
    faults.heldRequest = SandboxHKSections::kBlockRelationRequest;
    faults.holdMs = 5000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    section->jumpToDetailStock(0);
    // A's request must have reached the broker before the fault is changed, or it would take B's
    // longer hold and the answers would not arrive in the order wanted.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] { return pagesAsked().size() == 1; }));
    // The member goes back and opens B at once; B's page is held longer,
    // so A's, for the same offset "0", arrives first.
    faults.holdMs = 10000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    section->setBlockCode("");
    section->setBlockCode(b);
    // The jump to B is done by hand: mode, offset and request. Offset "0" is the one A's page was
    // asked with, so a check on the offset alone would let A's page through.
    section->pbOffset = "0";
    section->requestAllOfData();
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] { return pagesAsked().size() == 2; }));
    // Lifting the faults does not release the answers already held; B's page still arrives only
    // with the second advance.
    sandbox.broker.resetFaults();
    // A's hold of 5000 ms ends here, while B's 10000 ms has as much again to run.
    advance(5000);
    // Lets A's answer be delivered and handled while B's is still held. Without these rounds the
    // check for empty rows could pass simply because nothing had arrived yet.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(section->data.isEmpty()) << "A's page filled B's table";
    // A refused page must leave the offset alone too, otherwise B's next page would begin past
    // rows that were never loaded.
    EXPECT_EQ(section->pbOffset, "0");
    advance(5000);
    ASSERT_TRUE(settleSection());
    EXPECT_EQ(codesOf(section->data), expectedCodes(b, "highAndLowLimited", "DESC", 0, 100));
    // Membership is checked apart from the order, so that a failure names the stray stock and the
    // block it was taken from.
    const QStringList ofB = SandboxHKSections::constituents(b);
    for (const QString &code : codesOf(section->data))
        EXPECT_TRUE(ofB.contains(code)) << code.toStdString() << " is not of " << b.toStdString() << " but of "
                                        << a.toStdString();
}

// Answers are matched by the whole request identifier. The forged one begins with a genuine
// identifier, so a comparison by prefix would accept it.
TEST_F(QZLegacySectionLogicTest, AnswerUnderAnotherSuffixIsDropped)
{
    openSection(SectionPolicy::hkIndustry());
    section->jumpToDetailStock(0);
    ASSERT_TRUE(settleSection());
    // The codes before the forged answer; the same list has to stand afterwards, in the same
    // order.
    const QStringList before = codesOf(section->data);
    const auto records = sandbox.broker.requests(SandboxChannel::Quote, SandboxHKSections::kBlockRelationRequest);
    ASSERT_FALSE(records.isEmpty());
    // The same request's identifier with "__sort" behind it, carrying
    // another block's stocks.
    auto response = std::make_shared<PBResponse>();
    // Built on the last identifier really sent, so the added suffix is what sets this answer apart
    // from the one the section waited for.
    response->set_requestid(QString(records.last().requestId + QStringLiteral("__sort")).toStdString());
    response->set_responsecode(0);
    response->set_requestmsgtype(RequestMsgType(SandboxHKSections::kBlockRelationResponse));
    HqPublicQueryBlockRelationResponse other;
    *other.mutable_data() =
        SandboxHKSections::relationPage(sandbox.broker.market(), section->data.isEmpty() ? "HSI.HK" : "HSI.HK",
                                        "securityCode", "ASC", 0, 100)
            .data();
    response->mutable_payload()->PackFrom(other);
    // Posted straight to the notification centre under the name of the block relation answer,
    // since the broker would not produce such an identifier by itself.
    QZNotificationCenter::defaultCenter()->post(
        QZSocketNotificationNames::hqAnswer(SandboxHKSections::kBlockRelationResponse),
        QZSocketPayloads::fromResponse(response));
    EXPECT_EQ(codesOf(section->data), before);
}

TEST_F(QZLegacySectionLogicTest, QuoteAnswerSkipsNamelessEntriesAndReplacesEveryRowOfACode)
{
    openSection(SectionPolicy::hkIndustry());
    // Rows 0, 1 and 3 are used below, so the list has to be long enough before it is indexed.
    ASSERT_GE(section->data.size(), 5);
    // A code twice in the rows, both with a bell.
    section->data[3] = section->data.at(0);
    // The two rows of one code get different bells, so the test can tell a bell kept per row from
    // one copied across all rows of the code.
    section->data[0].warningSign = "1";
    section->data[3].warningSign = "2";
    const QString twice = section->data.at(0).securityCode();
    const QString nameless = section->data.at(1).securityCode();
    const QString oldName = section->data.at(1).name;
    // Three entries, one for each rule: a code that stands in rows 0 and 3, a listed code with an
    // empty name, and a code that no row has.
    HqDetailBySecurityCodesResponse answer;
    HqDetailBySecurityCodesVO *a = answer.add_data();
    a->set_securitycode(twice.toStdString());
    a->set_name("新名");
    a->set_lastprice("9.99");
    HqDetailBySecurityCodesVO *b = answer.add_data();
    b->set_securitycode(nameless.toStdString());
    b->set_name("");
    b->set_lastprice("1.11");
    HqDetailBySecurityCodesVO *c = answer.add_data();
    c->set_securitycode("NOPE.HK");
    c->set_name("无");
    QSignalSpy redraws(section.get(), &QZLegacySectionLogic::reloadVisibleData);
    QSignalSpy selected(section.get(), &QZLegacySectionLogic::selectTableRow);
    // Called directly, without a request, so the effect can be checked on the next line.
    section->quoteAnswer(answer);
    EXPECT_EQ(section->data.at(0).name, "新名");
    EXPECT_EQ(section->data.at(0).lastPrice, "9.99");
    // The quote replaces the row's figures but has no bell of its own, so each row's warningSign
    // is carried over: "1" stays in row 0 and "2" in row 3.
    EXPECT_EQ(section->data.at(0).warningSign, "1");
    EXPECT_EQ(section->data.at(3).name, "新名");
    EXPECT_EQ(section->data.at(3).warningSign, "2");
    EXPECT_EQ(section->data.at(1).name, oldName);
    // The entry without a name is passed over as a whole. Its price is not taken either, so a
    // half-filled answer can't mix with the row's old values.
    EXPECT_NE(section->data.at(1).lastPrice, "1.11");
    // One redraw for the whole answer, although two rows changed.
    EXPECT_EQ(redraws.size(), 1);
    ASSERT_EQ(selected.size(), 1);
    // After the redraw the selection is put back on the row that had it, here row 0.
    EXPECT_EQ(selected.at(0).at(0).toLongLong(), 0);
    // While scrolling, and with no rows, nothing changes.
    section->scrollViewBeginScroll();
    // a still points into answer, so the next call carries the new name. Had it been applied while
    // scrolling, row 0 would show it.
    a->set_name("再名");
    section->quoteAnswer(answer);
    EXPECT_EQ(section->data.at(0).name, "新名");
    // Ends the scroll, so that the last call is stopped by the empty rows and not by the scrolling
    // flag.
    section->scrollViewScrollDidEnd(false);
    section->data.clear();
    section->quoteAnswer(answer);
    EXPECT_EQ(redraws.size(), 1);
}

// The tick and the bell request both cover just the visible rows, however long the list is.
TEST_F(QZLegacySectionLogicTest, TickAsksTheRowsShownAndTheirBells)
{
    openSection(SectionPolicy::hkConcept());
    sandbox.broker.clearRecords();
    // The range is a first row and a count: 2 and 5 stand for rows 2 to 6.
    section->setVisibleRowRange(2, 5);
    section->refreshHKMarketAllData();
    section->refreshStockWarningSign();
    ASSERT_TRUE(settleSection());
    auto quotes = blockDetailsAsked();
    ASSERT_EQ(quotes.size(), 1u);
    // securitycodes is a JSON array sent as text, one object per row with the code and its data
    // type, so it is parsed before anything is compared.
    const QJsonArray shown = QJsonDocument::fromJson(QByteArray::fromStdString(quotes[0].securitycodes())).array();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.at(0).toObject().value("securityCode").toString(), section->data.at(2).securityCode());
    EXPECT_EQ(shown.at(0).toObject().value("dataType").toString(), "10007");
    ASSERT_EQ(signsAsked().size(), 1u);
    EXPECT_EQ(signsAsked()[0].stockcode_size(), 5);
    // No visible row: still asked, with nothing in them.
    sandbox.broker.clearRecords();
    // -1 with a count of 0 is how the table says that no row is visible; it must not be used as an
    // index.
    section->setVisibleRowRange(-1, 0);
    section->refreshHKMarketAllData();
    section->refreshStockWarningSign();
    ASSERT_TRUE(settleSection());
    quotes = blockDetailsAsked();
    ASSERT_EQ(quotes.size(), 1u);
    // An empty range still yields a well-formed JSON array, "[]", and not an empty string.
    EXPECT_EQ(quotes[0].securitycodes(), "[]");
    ASSERT_EQ(signsAsked().size(), 1u);
    EXPECT_EQ(signsAsked()[0].stockcode_size(), 0);
    // The host's refresh is forwarded unless scrolling.
    QSignalSpy forwarded(section.get(), &QZLegacySectionLogic::threeSecondsRefresh);
    section->constituentStockRefresh();
    section->scrollViewBeginScroll();
    section->constituentStockRefresh();
    // Two refreshes came in and one went out: the second fell into the scroll and was dropped, not
    // kept for later.
    EXPECT_EQ(forwarded.size(), 1);
    // A bell answer alone redraws nothing.
    qzSeedAlert(sandbox.broker, QString::fromLatin1(kLegacyMember),
                section->data.at(0).securityCode());
    section->scrollViewScrollDidEnd(false);
    // Row 0 has to be in the visible range, since bells are asked for visible rows only and the
    // seeded alert belongs to row 0.
    section->setVisibleRowRange(0, 3);
    QSignalSpy reloads(section.get(), &QZLegacySectionLogic::reloadData);
    section->refreshStockWarningSign();
    ASSERT_TRUE(settleSection());
    EXPECT_EQ(section->data.at(0).warningSign, "1");
    // The bell is already in the row, as the line above shows, yet no reload was signalled; a
    // caller that needs the table redrawn can't count on the bell answer for it.
    EXPECT_EQ(reloads.size(), 0);
}

TEST_F(QZLegacySectionLogicTest, LostFirstListIsAskedAgainAfterTheQuoteConnectionIsReady)
{
    SandboxFaults faults;
    // The broker takes the block list request and never answers it, which leaves the section open
    // and without rows.
    faults.silentRequest = SandboxHKSections::kBlockListRequest;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    openSection(SectionPolicy::hkIndustry(), false);
    // Waits for the request, not for an answer. The fault may be lifted only once the request has
    // been swallowed, otherwise the list would be answered and nothing would be lost.
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor([this] { return blockListsAsked().size() == 1; }));
    sandbox.broker.resetFaults();
    // The tick refreshes only rows that exist.
    section->refreshHKMarketAllData();
    // Time for a wrongly repeated request to show up in the records before they are counted.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(blockListsAsked().size(), 1u);
    EXPECT_TRUE(section->data.isEmpty());
    // This notification sets canReqDataList. It sends nothing itself; it allows the next tick to
    // ask for the list again.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("KQZNotificationHqInitSuccess"));
    EXPECT_TRUE(section->canReqDataList);
    // Even while the member scrolls.
    section->scrollViewBeginScroll();
    // The same call asked nothing a moment ago with the rows just as empty; the flag is the
    // difference. Scrolling, which otherwise holds refreshes back, does not stop it, since there
    // are no rows to disturb.
    section->refreshHKMarketAllData();
    ASSERT_TRUE(settleSection());
    EXPECT_EQ(blockListsAsked().size(), 2u);
    EXPECT_FALSE(section->data.isEmpty());
    // Cleared again once the list is in, so later ticks don't keep asking for it.
    EXPECT_FALSE(section->canReqDataList);
}

TEST_F(QZLegacySectionLogicTest, CellsOfTheSectionTables)
{
    // The common row. The previous close of 5.00 is what the bid, ask, high and open prices below
    // are coloured against.
    QZMraketSocketModel r;
    r.setSecurityCode("00700.HK");
    r.name = "腾讯控股";
    r.preClosePrice = "5.00";
    r.highAndLow = "0.10";
    r.pb = "1.2";
    r.listingDate = "2004/06/16";
    r.isRealTime = "0";
    r.warningSign = "1";
    const auto rules = QZLegacyListLogic::sectionCellRules();
    // Same name as the row but another code, so matching by name and matching by code give
    // different results.
    const QList<QZStockItem> mine{QZStockItem::itemWithCode("09999.HK", "腾讯控股", "10000")};
    struct Case
    {
        // field is the key written into the row and identifier the column that is drawn.
        const char *field, *value;
        const char *identifier;
        const char *text;
        Tone tone;
    };
    // Against the close of 5.00, a high of 4.90 falls and a bid of 0 counts as a fall too, not as
    // missing. Equality is the edge: 5.00 is Same for askPrice but Fall for openPrice, which rises
    // from 5.01. highAndLowLimited goes by its own sign, so 1.25 becomes "+1.25%" while 0.00 gets
    // no plus, and an empty text becomes "--" in the Title tone rather than Same.
    const Case cases[] = {
        {"highAndLowLimited", "1.25", "highAndLowLimited", "+1.25%", Tone::Rise},
        {"highAndLowLimited", "0.00", "highAndLowLimited", "0.00%", Tone::Same},
        {"highAndLowLimited", "-0.50", "highAndLowLimited", "-0.50%", Tone::Fall},
        {"highAndLowLimited", "", "highAndLowLimited", "--", Tone::Title},
        {"bidPrice", "0", "bidPrice", "0", Tone::Fall},
        {"askPrice", "5.00", "askPrice", "5.00", Tone::Same},
        {"highPrice", "4.90", "highPrice", "4.90", Tone::Fall},
        {"openPrice", "5.00", "openPrice", "5.00", Tone::Fall},
        {"openPrice", "5.01", "openPrice", "5.01", Tone::Rise},
        {"lastPrice", "5.10", "lastPrice", "5.10", Tone::Rise},
        {"speed", "0.3", "speed", "0.3", Tone::Same},
        {"volume", "12万", "volume", "12万", Tone::Title},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + "=" + c.value);
        // A fresh copy for each case, so a value set for one column can't colour the next.
        QZMraketSocketModel row = r;
        row.setValue(QString::fromUtf8(c.value), QString::fromLatin1(c.field));
        const auto cell = QZLegacyListLogic::cellForRow(row, 0, c.identifier, {}, rules);
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text));
        EXPECT_EQ(cell.tone, c.tone);
    }
    // Where the sections differ from the boards.
    const QZLegacyListLogic::CellRules board;
    // Default CellRules stand for the boards. The same row goes through both sets, so a change
    // meant for one of them shows at once if it reaches the other.
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "preClosePrice", {}, rules).tone, Tone::Title);
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "preClosePrice", {}, board).tone, Tone::Same);
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "PB", {}, rules).tone, Tone::Title);
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "ssrq", {}, rules).align, Align::Right);
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "ssrq", {}, board).align, Align::Center);
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "ssrq", {}, rules).tone, Tone::Same);
    // The name by a watchlist stock of that name, the code by code.
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "name", mine, rules).tone, Tone::SelfCode);
    // 00700.HK is not in the watchlist, only its name is, so the code cell stays plain while the
    // name cell is marked.
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "securityCode", mine, rules).tone, Tone::Title);
    const auto code = QZLegacyListLogic::cellForRow(r, 4, "securityCode", {}, rules);
    // The market suffix is cut for display. The delay mark goes with isRealTime "0" and the bell
    // with warningSign "1", both set in the common row.
    EXPECT_EQ(code.text, "00700");
    EXPECT_TRUE(code.showDelay);
    EXPECT_TRUE(QZLegacyListLogic::cellForRow(r, 0, "name", {}, rules).showBell);
    // Row numbers are shown from 1, so row 4 reads "5".
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 4, "num", {}, rules).text, "5");
    EXPECT_FALSE(QZLegacyListLogic::cellForRow(r, 0, "", {}, rules).valid);
    r.listingDate = "null";
    // The literal text "null" in the date is shown as missing, just as an empty value would be
    // elsewhere.
    EXPECT_EQ(QZLegacyListLogic::cellForRow(r, 0, "ssrq", {}, rules).text, "--");
}

TEST_F(QZLegacySectionLogicTest, HeaderSortsStocksOnTheServerAndBlocksHere)
{
    openSection(SectionPolicy::hkIndustry());
    // Blocks: here, largest first, then smallest first; the right view
    // follows the new first block.
    sandbox.broker.clearRecords();
    section->headerClicked("highAndLowLimited");
    // Compared as numbers, because the fields hold text: as text "10.00" would come before "9.00".
    // Equal neighbours are allowed, since blocks may share a change.
    for (qsizetype i = 1; i < section->data.size(); ++i)
        ASSERT_GE(QZSortMethod::plainNumber(section->data.at(i - 1).highAndLowLimited),
                  QZSortMethod::plainNumber(section->data.at(i).highAndLowLimited));
    // Sorting puts another block into row 0, so it is reported anew; otherwise the right view
    // would go on showing the block that used to be first.
    EXPECT_EQ(sentCode(sent->size() - 1), section->data.first().securityCode());
    section->headerClicked("highAndLowLimited");
    for (qsizetype i = 1; i < section->data.size(); ++i)
        ASSERT_LE(QZSortMethod::plainNumber(section->data.at(i - 1).highAndLowLimited),
                  QZSortMethod::plainNumber(section->data.at(i).highAndLowLimited));
    EXPECT_EQ(sentCode(sent->size() - 1), section->data.first().securityCode());
    EXPECT_EQ(section->selectRow, 0);
    EXPECT_FALSE(section->sortedAscending());
    // Settled before the records are read, so that their being empty proves the sort was done on
    // the rows at hand.
    ASSERT_TRUE(settleSection());
    EXPECT_TRUE(pagesAsked().empty());
    EXPECT_TRUE(blockListsAsked().empty());
    // "num" sorts nothing.
    const QStringList order = codesOf(section->data);
    // "num" only counts the rows, so there is nothing to order by.
    section->headerClicked("num");
    EXPECT_EQ(codesOf(section->data), order);

    // Stocks: the server, over the rows loaded.
    const qint64 row = blockRowWithMoreThan(60);
    // A negative row means no block is large enough. Stopping here keeps the lines below from
    // indexing with it.
    ASSERT_GE(row, 0);
    const QString block = section->data.at(row).securityCode();
    section->jumpToDetailStock(row);
    ASSERT_TRUE(settleSection());
    // The re-sort asks for exactly as many rows as are loaded, from offset 0, so the table keeps
    // its length after several pages instead of shrinking to one.
    const qsizetype loaded = section->data.size();
    sandbox.broker.clearRecords();
    section->headerClicked("highAndLowLimited");
    // The first sorted page has to be in before the second click, so each click is judged by its
    // own request.
    ASSERT_TRUE(settleSection());
    section->headerClicked("highAndLowLimited");
    ASSERT_TRUE(settleSection());
    const auto pages = pagesAsked();
    ASSERT_EQ(pages.size(), 2u);
    // The stocks already opened by highAndLowLimited, largest first, yet the first click asks
    // "DESC" again. Only the second click on the same column turns the order round.
    EXPECT_EQ(pages[0].order(), "DESC");
    EXPECT_EQ(pages[0].offset(), "0");
    EXPECT_EQ(pages[0].limit(), QString::number(loaded).toStdString());
    EXPECT_EQ(pages[0].key(), "highAndLowLimited");
    EXPECT_EQ(pages[1].order(), "ASC");
    EXPECT_EQ(codesOf(section->data), expectedCodes(block, "highAndLowLimited", "ASC", 0, loaded));
    EXPECT_EQ(section->sortKey, "highAndLowLimited");
    EXPECT_EQ(section->sortAsc, "ASC");
    // The listing date goes by its column's name and sorts on the server.
    section->headerClicked("ssrq");
    ASSERT_TRUE(settleSection());
    // The key sent is the column's identifier "ssrq", not the row's field name listingDate. Being
    // a new column, it starts with "DESC" again.
    EXPECT_EQ(pagesAsked().back().key(), "ssrq");
    EXPECT_EQ(codesOf(section->data), expectedCodes(block, "ssrq", "DESC", 0, loaded));
    // An empty block's re-sort asks a whole page, not none.
    section->data.clear();
    section->headerClicked("turnOver");
    ASSERT_TRUE(settleSection());
    // The limit would be the row count, which is 0 here, so the page size of 100 takes its place;
    // a limit of 0 would leave the block empty for good.
    EXPECT_EQ(pagesAsked().back().limit(), "100");
}

TEST_F(QZLegacySectionLogicTest, StocksPageOnAtTheBottomAndBlocksDoNot)
{
    SectionPolicy small = SectionPolicy::hkIndustry();
    // With pages of 30, a block of more than 60 stocks needs at least three, which a page of 100
    // might not.
    small.pageSize = 30;
    openSection(small);
    sandbox.broker.clearRecords();
    section->scrollViewBeginScroll();
    // true means the scroll ended at the bottom. Blocks come in one list, so nothing more is
    // asked, but the scrolling flag is cleared all the same.
    section->scrollViewScrollDidEnd(true);
    ASSERT_TRUE(settleSection());
    EXPECT_TRUE(blockListsAsked().empty());
    EXPECT_FALSE(section->isScrollViewing);
    const qint64 row = blockRowWithMoreThan(60);
    ASSERT_GE(row, 0);
    const QString block = section->data.at(row).securityCode();
    const qsizetype total = SandboxHKSections::constituents(block).size();
    section->jumpToDetailStock(row);
    ASSERT_TRUE(settleSection());
    ASSERT_EQ(section->data.size(), 30);
    QSignalSpy inserted(section.get(), &QZLegacySectionLogic::rowsInserted);
    // A scroll that ends above the bottom asks nothing; the count of three pages below would be
    // four otherwise.
    section->scrollViewScrollDidEnd(false);
    section->scrollViewScrollDidEnd(true);
    // The offset moves only when a page has arrived. A second request sent before that would ask
    // for offset "30" twice.
    ASSERT_TRUE(settleSection());
    section->scrollViewScrollDidEnd(true);
    ASSERT_TRUE(settleSection());
    const auto pages = pagesAsked();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].offset(), "30");
    EXPECT_EQ(pages[2].offset(), "60");
    EXPECT_EQ(pages[2].limit(), "30");
    // The block has more than 60 stocks but perhaps fewer than 90, so the third page may be a
    // short one.
    EXPECT_EQ(section->data.size(), std::min<qsizetype>(90, total));
    EXPECT_EQ(codesOf(section->data), expectedCodes(block, "highAndLowLimited", "DESC", 0, 90));
    // The spy was set up after the first page, so these are the two appended pages alone.
    // Appending signals inserted rows and leaves those above in place.
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted.at(0).at(0).toLongLong(), 30);
    // Past the last stock: nothing appended, the offset stays.
    for (int i = 0; i < 5; ++i) {
        // Five more rounds of 30 on top of 90 reach 240 rows at the most, so the checks below need
        // a block no larger than that.
        section->scrollViewScrollDidEnd(true);
        ASSERT_TRUE(settleSection());
    }
    EXPECT_EQ(section->data.size(), total);
    // The offset counts the rows received, not the pages asked. A block of 70 stocks ends at "70",
    // not at "90" or beyond.
    EXPECT_EQ(section->pbOffset, QString::number(total));
}

// Moving through the rows with the arrow keys must not load the right view for every row passed,
// so a report waits until the selection has rested.
TEST_F(QZLegacySectionLogicTest, ArrowsWithinTheSettleReportTheLastRowOnce)
{
    openSection(SectionPolicy::hkIndustry());
    const qsizetype before = sent->size();
    for (qint64 row = 1; row <= 10; ++row) {
        section->selectionChanged(row, false);
        // Each step comes 10 ms before the wait would end and starts it over. Ten steps last far
        // longer than one wait, and still nothing is reported.
        advance(QZLegacySectionLogic::kSettleMs - 10);
    }
    EXPECT_EQ(sent->size(), before);
    // 10 ms were left, so 20 carry the last row past the end of its wait. The nine rows before it
    // are never reported.
    advance(20);
    ASSERT_EQ(sent->size(), before + 1);
    EXPECT_EQ(sentCode(before), section->data.at(10).securityCode());
    // The same row again changes nothing; a right click reports at once.
    section->selectionChanged(10, false);
    advance(200);
    EXPECT_EQ(sent->size(), before + 1);
    // The right click doesn't wait, and it reports even a row that is already selected and was
    // reported before.
    section->rightClick(10);
    EXPECT_EQ(sent->size(), before + 2);
}

TEST_F(QZLegacySectionLogicTest, KeysAndF10)
{
    openSection(SectionPolicy::hkIndustry());
    QSignalSpy f10(section.get(), &QZLegacySectionLogic::f10Requested);
    // On a block: nothing.
    section->showF10Window();
    EXPECT_EQ(f10.size(), 0);
    section->jumpToDetailStock(0);
    ASSERT_TRUE(settleSection());
    // F10 answers only once a stock is selected. The same call on a block above was ignored, not
    // postponed, so exactly one signal arrives.
    section->showF10Window();
    EXPECT_EQ(f10.size(), 1);
    // The first left arrow lifts 25 points, the next ones only move sideways.
    EXPECT_EQ(section->horizontalMove(true, {300, 100}), QPointF(200, 75));
    // The sideways step is 100 points. From the same position the first call gave 75 for y and
    // this one leaves 100, so the result depends on the calls before it as well as on the point
    // passed in.
    EXPECT_EQ(section->horizontalMove(true, {300, 100}), QPointF(200, 100));
    // A move from y 0 lifts again and gives -25, so the result is not held at zero. The move to
    // the right below lifts by 25 too, from 100 to 75.
    EXPECT_EQ(section->horizontalMove(true, {300, 0}), QPointF(200, -25));
    EXPECT_EQ(section->horizontalMove(false, {0, 100}), QPointF(100, 75));
}

TEST_F(QZLegacySectionLogicTest, MenusOfTheSectionsAndTheIndexList)
{
    // The column swap menu: 13 items for the blocks, the 24 for a block's stocks.
    const auto &blocks = QZLegacyColumnMenu::items(QZLegacyListPolicy::ColumnMenu::SectionBlocks);
    const auto &stocks = QZLegacyColumnMenu::items(QZLegacyListPolicy::ColumnMenu::SectionConstituents);
    // The counts are asserted first, because the entries are then read by position.
    ASSERT_EQ(blocks.size(), 13);
    ASSERT_EQ(stocks.size(), 24);
    EXPECT_EQ(blocks.first().title, "最新价");
    EXPECT_EQ(blocks.last().title, "市值");
    EXPECT_EQ(stocks.at(13).title, "换手率");
    EXPECT_EQ(stocks.last().title, "上市日期");
    // The item of the right-clicked column is off; in block mode the stock
    // fields are never compared, so theirs stays on.
    using Menu = QZLegacyListPolicy::ColumnMenu;
    EXPECT_FALSE(QZLegacyColumnMenu::itemEnabled(Menu::SectionBlocks, 901, "turnOver"));
    EXPECT_TRUE(QZLegacyColumnMenu::itemEnabled(Menu::SectionBlocks, 892, "turnOver"));
    EXPECT_TRUE(QZLegacyColumnMenu::itemEnabled(Menu::SectionBlocks, 945, "ssrq"));
    EXPECT_FALSE(QZLegacyColumnMenu::itemEnabled(Menu::SectionConstituents, 945, "ssrq"));
    // With no column right-clicked the identifier is empty and matches no item, so nothing is
    // switched off.
    EXPECT_TRUE(QZLegacyColumnMenu::itemEnabled(Menu::SectionConstituents, 945, ""));
    EXPECT_EQ(QZLegacyColumnMenu::identifierForTitle(Menu::SectionBlocks, "涨幅"), "highAndLowLimited");
    // The swap rule: A,B,C,D right-clicked on D, choose B.
    QStringList order{"A", "B", "C", "D"};
    // The chosen column takes the index the clicked one had. B goes from 1 to D's 3 and lands
    // behind D; in the next case D goes from 3 to B's 1 and lands in front of it.
    EXPECT_TRUE(QZLegacyColumnMenu::moveColumn(order, "B", "D"));
    EXPECT_EQ(order, (QStringList{"A", "C", "D", "B"}));
    // moveColumn changes the list it is given, so the starting order is set again for the second
    // direction.
    order = {"A", "B", "C", "D"};
    EXPECT_TRUE(QZLegacyColumnMenu::moveColumn(order, "D", "B"));
    EXPECT_EQ(order, (QStringList{"A", "D", "B", "C"}));
    // A title that is not in the list gives false.
    EXPECT_FALSE(QZLegacyColumnMenu::moveColumn(order, "X", "B"));

    // The row menu per screen kind.
    using Row = QZLegacyListPolicy::RowMenu;
    // The flag says whether the stock is already in the watchlist, which decides between adding
    // and deleting. A block row has no alert item and the index list has no trade item.
    EXPECT_EQ(menuTitles(QZLegacyRowMenu::items(Row::SectionBlocks, false)), (QStringList{"添加自选", "交易"}));
    EXPECT_EQ(menuTitles(QZLegacyRowMenu::items(Row::SectionConstituents, true)),
              (QStringList{"删除自选", "交易", "股票预警"}));
    EXPECT_EQ(menuTitles(QZLegacyRowMenu::items(Row::IndexList, false)), (QStringList{"添加自选", "股票预警"}));
    EXPECT_EQ(menuTitles(QZLegacyRowMenu::items(Row::IndexConstituents, false)),
              (QStringList{"添加自选", "交易", "股票预警"}));
    EXPECT_FALSE(QZLegacyRowMenu::traits(Row::SectionConstituents).removalIcon);
    EXPECT_FALSE(QZLegacyRowMenu::traits(Row::SectionConstituents).tradeViewState);
    EXPECT_TRUE(QZLegacyRowMenu::traits(Row::IndexList).tradeViewState);

    // On the screens: a block row, then a stock of the watchlist.
    openSection(SectionPolicy::hkIndustry());
    EXPECT_EQ(menuTitles(section->rightClick(0)), (QStringList{"添加自选", "交易"}));
    // A row equal to the row count is one past the end; it gives an empty menu rather than an
    // error.
    EXPECT_TRUE(section->rightClick(section->data.size()).isEmpty());
    section->jumpToDetailStock(0);
    ASSERT_TRUE(settleSection());
    // The name "x" is not the stock's, so the menu must have found it by its code.
    watchlist = {QZStockItem::itemWithCode(section->data.at(2).securityCode(), "x", "10000")};
    EXPECT_EQ(menuTitles(section->rightClick(2)), (QStringList{"删除自选", "交易", "股票预警"}));
    // The same code in another case counts as absent.
    watchlist = {QZStockItem::itemWithCode(section->data.at(2).securityCode().toLower(), "x", "10000")};
    // The comparison of codes is exact, so lower case misses and the menu offers to add.
    EXPECT_EQ(menuTitles(section->rightClick(2)).first(), "添加自选");
    // rowAction takes no row. It works on the one last right-clicked, row 2 here, so a right click
    // has to come first.
    section->rowAction(QZLegacyListLogic::RowAction::AddOptional);
    EXPECT_EQ(added, QStringList{section->data.at(2).securityCode()});
}

// The question can stay open while the list moves under it, so the answer has to name a stock and
// not a row.
TEST_F(QZLegacySectionLogicTest, DeleteConfirmedAfterTheRowsMovedRemovesTheStockAsked)
{
    openSection(SectionPolicy::hkIndustry());
    // More than 20 stocks, so that row 4 exists and the later sort has enough rows to move it.
    section->jumpToDetailStock(blockRowWithMoreThan(20));
    ASSERT_TRUE(settleSection());
    const QString asked = section->data.at(4).securityCode();
    watchlist = {QZStockItem::itemWithCode(asked, "x", "10000")};
    QSignalSpy question(section.get(), &QZLegacySectionLogic::deleteConfirmationWanted);
    ASSERT_EQ(menuTitles(section->rightClick(4)).first(), "删除自选");
    // Asks only; nothing is removed until deleteConfirmed is called.
    section->rowAction(QZLegacyListLogic::RowAction::DeleteOptional);
    ASSERT_EQ(question.size(), 1);
    EXPECT_FALSE(question.at(0).at(1).toBool()); // no question image here
    // While the question is open the list is sorted again.
    section->headerClicked("securityCode");
    ASSERT_TRUE(settleSection());
    // Guards the premise of the test: if the sort left the stock in row 4, deleting by row would
    // pass as well.
    ASSERT_NE(section->data.at(4).securityCode(), asked);
    QSignalSpy reloads(section.get(), &QZLegacySectionLogic::reloadData);
    section->deleteConfirmed(asked);
    // The stock asked about is removed although row 4 now holds another one.
    EXPECT_EQ(removed, QStringList{asked});
    EXPECT_EQ(reloads.size(), 1);
    // Only once, and never for another stock.
    section->deleteConfirmed(asked);
    EXPECT_EQ(removed.size(), 1);
}

// ---- The index list --------------------------------------------------------------------

TEST_F(QZLegacySectionLogicTest, IndexListOpensTheHeadlineIndexesByName)
{
    // In this list an index row either stays where it is or turns the table into that index's
    // constituents. The test follows both, then goes back to the indexes.
    openIndex();
    const auto lists = blockListsAsked();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].datatype(), "10001");
    EXPECT_EQ(lists[0].key(), "securityCode");
    EXPECT_EQ(lists[0].order(), "ASC");
    EXPECT_EQ(index->numberOfColumns(), 15);
    ASSERT_FALSE(index->dataArrM.isEmpty());
    EXPECT_EQ(index->selectRow, 0);
    // Each callback writes down its name and the listType it saw, so the list shows the order of
    // the calls and when the type changes.
    QStringList calls;
    index->hkMarketIndexListNameBlock = [&](const QZStockItem &item) { calls << "name:" + item.name() << QString::number(index->listType); };
    index->doubleClickBlock = [&](const QZStockItem &item) { calls << "double:" + item.name() << QString::number(index->listType); };
    const auto rowNamed = [this](const QString &name) {
        for (qint64 i = 0; i < index->dataArrM.size(); ++i)
            if (index->dataArrM.at(i).name == name)
                return i;
        return qint64(-1);
    };
    // A sector index: both callbacks, the list kept.
    qint64 other = -1;
    // Looks for an index outside the three headline names, as opening one of those can switch the
    // list, which 国企指数 shows below.
    for (qint64 i = 0; i < index->dataArrM.size() && other < 0; ++i)
        if (!QStringList{"恒生指数", "国企指数", "红筹指数"}.contains(index->dataArrM.at(i).name))
            other = i;
    ASSERT_GE(other, 0);
    const QString otherName = index->dataArrM.at(other).name;
    index->jumpToDetailStock(other);
    EXPECT_EQ(calls, (QStringList{"name:" + otherName, "0", "double:" + otherName, "0"}));
    EXPECT_EQ(index->listType, 0);
    // 国企指数: list type 2, its 27 columns, 10019 for "HSCEI.HK".
    calls.clear();
    sandbox.broker.clearRecords();
    const qint64 hscei = rowNamed("国企指数");
    ASSERT_GE(hscei, 0);
    index->jumpToDetailStock(hscei);
    // The name callback still sees type 0 and the double-click callback already sees 2: the switch
    // happens between them, so a host that needs the new type has to read it in the second.
    EXPECT_EQ(calls, (QStringList{"name:国企指数", "0", "double:国企指数", "2"}));
    EXPECT_EQ(index->listType, 2);
    EXPECT_EQ(index->numberOfColumns(), 27);
    // The indexes are gone before the page has arrived, so they are not drawn under the 27
    // constituent columns.
    EXPECT_TRUE(index->dataArrM.isEmpty());
    ASSERT_TRUE(settleIndex());
    const auto pages = pagesAsked();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].securitycode(), "HSCEI.HK");
    EXPECT_EQ(pages[0].datatype(), "10001");
    EXPECT_EQ(pages[0].offset(), "0");
    EXPECT_EQ(pages[0].limit(), "100");
    // All constituents come with the one page, which holds as long as the index has no more than
    // its limit of 100.
    EXPECT_EQ(index->dataArrM.size(), SandboxHKSections::constituents("HSCEI.HK").size());
    // A constituent without the host's callback opens nothing.
    index->jumpToDetailStock(0);
    // There may be no saved view state at all here, hence the empty map as a fallback instead of a
    // plain value().
    EXPECT_NE(QZStackArea::shareStackManager()->getPreViewInstance().value_or(QVariantMap()).value("module").toString(), "stock");
    QStringList opened;
    index->hkMarketIndexListBlock = [&](const QZStockItem &item) { opened << item.securityCode(); };
    index->jumpToDetailStock(0);
    EXPECT_EQ(opened, QStringList{index->dataArrM.at(0).securityCode()});
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module").toString(), "stock");
    // The row menu: trade on constituents, not on the indexes.
    EXPECT_TRUE(menuTitles(index->rightClick(0)).contains("交易"));
    index->setListType(0);
    ASSERT_TRUE(settleIndex());
    // The same right click without the trade item: the menu follows the list type, so it changes
    // as soon as the type does.
    EXPECT_EQ(menuTitles(index->rightClick(0)), (QStringList{"添加自选", "股票预警"}));
}

TEST_F(QZLegacySectionLogicTest, IndexListQuotesByRight)
{
    // A basic member: the tick asks nothing while rows exist; after each
    // list answer one 66 of all rows; the bar's refresh all rows.
    UserModel::currentUser()->setCanReadLv2(false);
    // The member's right is set before the opening, because the quotes that follow the list depend
    // on it.
    openIndex();
    ASSERT_TRUE(settleIndex());
    const qsizetype rows = index->dataArrM.size();
    auto quotes = quotesAsked();
    ASSERT_EQ(quotes.size(), 1u);
    // A basic member gets quotes for every row at once, whatever is visible, since no tick will
    // fetch the others later.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(quotes[0].securitycodes())).array().size(), rows);
    EXPECT_FALSE(index->bmpFirstRef);
    sandbox.broker.clearRecords();
    index->refreshIndexListData();
    ASSERT_TRUE(settleIndex());
    EXPECT_TRUE(quotesAsked().empty());
    EXPECT_TRUE(blockListsAsked().empty());
    index->bmpRefresh();
    ASSERT_TRUE(settleIndex());
    quotes = quotesAsked();
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(quotes[0].securitycodes())).array().size(), rows);
    // Level-2: the rows shown only.
    UserModel::currentUser()->setCanReadLv2(true);
    sandbox.broker.clearRecords();
    // Rows 3 to 6. With Level-2 the tick asks for these alone, although the list is longer.
    index->setVisibleRowRange(3, 4);
    index->refreshIndexListData();
    ASSERT_TRUE(settleIndex());
    quotes = quotesAsked();
    ASSERT_EQ(quotes.size(), 1u);
    const QJsonArray shown = QJsonDocument::fromJson(QByteArray::fromStdString(quotes[0].securitycodes())).array();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.at(0).toObject().value("securityCode").toString(), index->dataArrM.at(3).securityCode());
    // A code twice: both rows, the last record, the bell kept; an empty
    // name is taken here.
    index->dataArrM[5] = index->dataArrM.at(0);
    // Set after row 5 was copied from row 0, so the bell belongs to row 0 only.
    index->dataArrM[0].warningSign = "1";
    HqDetailBySecurityCodesResponse answer;
    // Two records for one code in a single answer: they are applied in order, so 2.00 replaces
    // 1.00 in both rows.
    for (const char *last : {"1.00", "2.00"}) {
        auto *vo = answer.add_data();
        vo->set_securitycode(index->dataArrM.at(0).securityCode().toStdString());
        vo->set_lastprice(last);
    }
    index->quoteAnswer(answer);
    EXPECT_EQ(index->dataArrM.at(0).lastPrice, "2.00");
    // The records carry no name, and the row's name becomes empty. The section's quoteAnswer
    // passes such entries over, so the two can't be merged without changing one of them.
    EXPECT_EQ(index->dataArrM.at(0).name, "");
    EXPECT_EQ(index->dataArrM.at(0).warningSign, "1");
    EXPECT_EQ(index->dataArrM.at(5).lastPrice, "2.00");
}

TEST_F(QZLegacySectionLogicTest, IndexListForbiddenAtLoadAsksAtTheFirstRefresh)
{
    // Opened while asking is forbidden, so loading sends nothing and leaves the list empty.
    openIndex(true);
    EXPECT_TRUE(blockListsAsked().empty());
    EXPECT_TRUE(index->dataArrM.isEmpty());
    // An empty list makes the tick ask for the list itself; with rows present it would ask for
    // quotes or, for a basic member, for nothing.
    index->refreshIndexListData();
    ASSERT_TRUE(settleIndex());
    EXPECT_EQ(blockListsAsked().size(), 1u);
    EXPECT_FALSE(index->dataArrM.isEmpty());
}

TEST_F(QZLegacySectionLogicTest, IndexListHeaderMenuPutsTheChosenColumnBeforeTheClickedOne)
{
    openIndex();
    // Reads the titles from the live columns on each call, so it shows the order after every move.
    const auto order = [this] {
        QStringList out;
        for (const auto &column : *index->arrColumns())
            out << column->title();
        return out;
    };
    // Right-clicked on 成交额 (901); choose 名称 (891).
    index->setRightClickSelectTableColumnTag(901);
    EXPECT_FALSE(index->headerMenuItemEnabled(901));
    EXPECT_TRUE(index->headerMenuItemEnabled(891));
    // Taking 名称 out shifts 成交额 one place to the left. The check for direct neighbours below fails
    // if the target index is not corrected for that.
    index->moveColumnInFrontOfRightClicked(891);
    const QStringList after = order();
    EXPECT_EQ(after.indexOf("名称") + 1, after.indexOf("成交额"));
    // Still 15 columns, so the move neither lost one nor doubled it.
    EXPECT_EQ(after.size(), 15);
    // Leftwards too: 市值 before 代码.
    index->setRightClickSelectTableColumnTag(890);
    index->moveColumnInFrontOfRightClicked(909);
    // Both directions put the column in front of the clicked one. The section's moveColumn
    // differs: moving to the right, it lands behind.
    EXPECT_EQ(order().indexOf("市值") + 1, order().indexOf("代码"));
    // Rows dragged: moved before the target.
    const QStringList codes = codesOf(index->dataArrM);
    // The target index counts the rows before the move. Row 0 dropped before row 3 ends at index
    // 2, because its own removal shifts the others up by one.
    ASSERT_TRUE(index->moveRows(qz::QZIndexSet(0), 3));
    EXPECT_EQ(index->dataArrM.at(2).securityCode(), codes.at(0));
    EXPECT_EQ(index->dataArrM.at(0).securityCode(), codes.at(1));
}

TEST_F(QZLegacySectionLogicTest, IndexListCells)
{
    openIndex();
    index->setListType(1);
    ASSERT_TRUE(settleIndex());
    // A reference into the list, so the edits below are seen by cellValue directly. Nothing after
    // this may load the list again, or the reference would dangle.
    QZMraketSocketModel &r = index->dataArrM[0];
    r.preClosePrice = "5.00";
    r.lastPrice = "";
    r.highAndLow = "-0.1";
    r.highAndLowLimited = "";
    // Columns are found by identifier, as their positions depend on the list type and can be moved
    // by the user. -1 means the list has no such column.
    const auto columnOf = [this](const char *id) {
        for (qint64 i = 0; i < index->numberOfColumns(); ++i)
            if (index->identifierAt(i) == QLatin1String(id))
                return i;
        return qint64(-1);
    };
    index->beginDrawingPass();
    const QColor fall = QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_main_fall");
    auto cell = index->cellValue(columnOf("lastPrice"), 0);
    EXPECT_EQ(cell.text, "--");
    // The price is missing, yet the cell has the falling colour: it follows highAndLow, which is
    // -0.1, and not the text shown.
    EXPECT_EQ(cell.textColor, fall);
    cell = index->cellValue(columnOf("highAndLowLimited"), 0);
    EXPECT_EQ(cell.text, "--");
    EXPECT_EQ(cell.textColor, fall);
    r.highAndLowLimited = "1.23";
    // The percent sign is added but no plus, unlike the section tables, where 1.25 reads "+1.25%".
    EXPECT_EQ(index->cellValue(columnOf("highAndLowLimited"), 0).text, "1.23%");
    EXPECT_EQ(index->cellValue(columnOf("num"), 0).text, "1");
    EXPECT_EQ(index->cellValue(columnOf("securityCode"), 0).text, r.codeShowed());
    // One row past the end gives a nil cell. The table may still ask for it after the list has
    // become shorter.
    EXPECT_TRUE(index->cellValue(columnOf("num"), index->dataArrM.size()).isNil);
    EXPECT_EQ(index->widthForColumn(columnOf("name")), 170);
    // A column index out of range gets the width 86 rather than failing.
    EXPECT_EQ(index->widthForColumn(99), 86);
}

// Separates three states of a text: never set, set from a null, and set to something. Null and
// empty differ here, and the isNull checks depend on it.
TEST(QZIndexConsListModelTest, FilledByKeyWithNullsAsEmptyText)
{
    QZIndexConsListModel m;
    m.setValuesForKeysWithDictionary({{"securityCode", "00005.HK"},
                                      {"name", "汇丰控股"},
                                      {"lastPrice", QVariant::fromValue(nullptr)},
                                      {"volume", "100"},
                                      {"turnOver", "1.2亿"}});
    EXPECT_EQ(m.codeShowed(), "00005");
    EXPECT_EQ(m.name, "汇丰控股");
    EXPECT_TRUE(m.lastPrice.isEmpty());
    // A null under a key is stored as empty text, so the field counts as set.
    EXPECT_FALSE(m.lastPrice.isNull());
    EXPECT_EQ(m.turnOver, "1.2亿");
    // This key was not in the dictionary, so the field is still null and can be told from one that
    // arrived as null.
    EXPECT_TRUE(m.highAndLowLimitedOrTurnOver.isNull());
    struct Case
    {
        QVariant code;
        const char *shown;
    };
    // The code is cut at the first ".HK", not just at the end: "A.HKB.HK" leaves "A". Without
    // ".HK", as in "AAPL", it is shown whole.
    const Case cases[] = {
        {"HSI.HK", "HSI"}, {"AAPL", "AAPL"}, {"A.HKB.HK", "A"}, {QVariant::fromValue(nullptr), ""},
    };
    for (const Case &c : cases) {
        QZIndexConsListModel row;
        row.setValue(c.code, u"securityCode");
        EXPECT_EQ(row.codeShowed(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(row.codeShowed().isNull());
    }
    // The setter keeps a null string as null, whereas setValue above turns a null into empty text.
    // Which way a code came in can therefore be seen in codeShowed.
    QZIndexConsListModel direct;
    direct.setSecurityCode(QString());
    EXPECT_TRUE(direct.codeShowed().isNull());
}

} // namespace
