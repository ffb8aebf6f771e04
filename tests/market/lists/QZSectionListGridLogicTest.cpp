/*
 * Drives the block list logic of the US and A-share grids against the sandbox broker and checks
 * both what they ask and which rows they end up showing. The fixture connects one quote session
 * and gives its socket manager to both logics. A test calls a logic, lets settle() wait until
 * neither has a pending request, then reads the broker's recorded requests next to the logic's
 * public fields. Records pile up from call to call, so tests clear them before the step whose
 * requests they count. Late answers are made by holding a request at the broker and moving the
 * test scheduler by hand.
 */
#include "market/lists/QZSectionListGridLogic.h"

#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"

#include "common/QZMainWindowHook.h"
#include "market/module/QZMarketTool.h"
#include "protocol/Request.h"
#include "sandbox/SandboxFaults.h"
#include "sandbox/SandboxHKSections.h"
#include "sandbox/SandboxUSAShareLists.h"
#include "session/member/UserModel.h"
#include "uikit/QZStackArea.h"

#include "BlockFundFlowMessages.pb.h"
#include "MarketListMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using qz::test::SandboxQuoteSession;
using Tag = QZBaseMarketListLogic::MenuTag;

// What one 10021 or 10019 asked.
struct SectionGridAsked
{
    // Kept as the text that was sent. asked() leaves the last three empty for a block list request
    // and fills them only for a block relation request.
    QString dataType, key, order, securityCode, offset, limit;
};

// Both logics share one session, so a test can use either market without connecting again.
// settle() reads both pointers, so both must exist for the whole test.
class QZSectionListGridLogicTest : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        QZMainWindowHook::clearHandlers();
        UserModel::currentUser()->setCanReadLv2(true);
        QString error;
        // A fatal failure here makes googletest skip the test body but still run TearDown(), where
        // us and hs are then null; reset() on an empty pointer does nothing.
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        // Comes before make(), which hands this session's manager to the logics and loads them.
        ASSERT_TRUE(quotes.connect());
        us = make(QZSectionListGridLogic::Market::US);
        hs = make(QZSectionListGridLogic::Market::HS);
    }
    void TearDown() override
    {
        // The logics go first, while the session whose manager they were given is still connected;
        // then the session, then the broker.
        us.reset();
        hs.reset();
        quotes.disconnect();
        sandbox.stop();
        QZMainWindowHook::clearHandlers();
        QZSetterFixture::TearDown();
    }
    // Brings a logic into the state of a page on screen without a widget: sockets first, then the
    // lifetime appears, then the load.
    std::unique_ptr<QZSectionListGridLogic> make(QZSectionListGridLogic::Market market)
    {
        auto logic = std::make_unique<QZSectionListGridLogic>(market);
        logic->setSockets(quotes.manager());
        logic->lifetime().appear();
        logic->viewDidLoad();
        // There is no view to report what is visible, so the range is given by hand; the refresh
        // of the visible rows works from it.
        logic->setVisibleRowRange(0, 40);
        return logic;
    }
    // Pass only the block list or the block relation number: each number but the first is unpacked
    // as a relation request. The entries keep the order of the broker's records, so sent[0] is the
    // first request since the records were cleared.
    QList<SectionGridAsked> asked(qint32 number) const
    {
        QList<SectionGridAsked> out;
        for (const SandboxRequestRecord &r : sandbox.broker.requests(SandboxChannel::Quote, number)) {
            if (number == SandboxHKSections::kBlockListRequest) {
                HqPublicQueryBlockListRequest m;
                r.envelope->payload().UnpackTo(&m);
                out.append({QString::fromStdString(m.datatype()), QString::fromStdString(m.key()),
                            QString::fromStdString(m.order()), QString(), QString(), QString()});
            } else {
                HqPublicQueryBlockRelationRequest m;
                r.envelope->payload().UnpackTo(&m);
                out.append({QString::fromStdString(m.datatype()), QString::fromStdString(m.key()),
                            QString::fromStdString(m.order()), QString::fromStdString(m.securitycode()),
                            QString::fromStdString(m.offset()), QString::fromStdString(m.limit())});
            }
        }
        return out;
    }
    // Pending requests are counted per lifetime owner, so both logics are asked; waiting for one
    // alone could leave an answer of the other still on its way. False means the wait ended with
    // requests still out.
    bool settle()
    {
        QZSectionListGridLogic *a = us.get();
        QZSectionListGridLogic *b = hs.get();
        return SandboxQuoteSession::waitFor([a, b] {
            return qz::Request::pendingCount(a->lifetime().owner()) == 0
                   && qz::Request::pendingCount(b->lifetime().owner()) == 0;
        });
    }
    // Holds the request number for 2 s while run() asks; then releases it
    // and waits until the held answer reached the client.
    template <typename Run, typename Then>
    void holdWhile(qint32 number, Run run, Then then)
    {
        // The fault must stand before run() asks and be lifted before then() does, so that only
        // the first request is held and the second is answered at once.
        SandboxFaults faults;
        faults.heldRequest = number;
        faults.holdMs = 2000;
        sandbox.broker.setFaults(SandboxChannel::Quote, faults);
        // Doubles as the index of the held request: with 3 records so far, the held one becomes
        // at(3). The callbacks must therefore not clear the records.
        const qsizetype before = sandbox.broker.requests(SandboxChannel::Quote, number).size();
        run();
        // Lifting the fault before the broker has the request would let it be answered without any
        // delay.
        ASSERT_TRUE(SandboxQuoteSession::waitFor(
            [&] { return sandbox.broker.requests(SandboxChannel::Quote, number).size() == before + 1; }));
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        then();
        // The first answer is still held here, so this also needs the superseded request to have
        // stopped counting as pending.
        ASSERT_TRUE(settle());
        // Moves the test scheduler by the whole holdMs, which lets the held answer go.
        m_scheduler.advance(2000);
        ASSERT_TRUE(SandboxQuoteSession::waitFor([&] {
            return sandbox.broker.requests(SandboxChannel::Quote, number).at(before).responseCode != -1;
        }));
        // A dropped answer leaves nothing to wait for. The event loop therefore runs for 300 ms of
        // real time, so that an answer taken by mistake can show in the rows.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QCoreApplication::processEvents();
    }
    // Loads the industry blocks of the type, finds one block by its code and double-clicks it.
    // Type 23 goes with the US code, other types with the A-share one. The code is returned
    // whether or not a row matched, so callers check the opened rows themselves.
    QString openBiggestIndustry(QZSectionListGridLogic &logic, qint64 type)
    {
        logic.stockListType = type;
        logic.refreshIndustryData();
        EXPECT_TRUE(settle());
        const QString big = SandboxUSAShareLists::blocksOfType(logic.spec().industryData).isEmpty()
                                ? QString()
                                : (type == 23 ? QStringLiteral("USI001") : QStringLiteral("BK0001.SH"));
        // The rows stand in the request's sort order, so the block is looked up by code and not
        // taken from a fixed row.
        for (qint64 row = 0; row < logic.dataArrM.size(); ++row)
            if (logic.dataArrM.at(row).securityCode() == big) {
                // Opening a block replaces dataArrM with its constituents, so the search must end
                // with this click.
                logic.doubleClick(row);
                break;
            }
        EXPECT_TRUE(settle());
        return big;
    }

    // The declaration order counts: quotes is built on sandbox, and members are destroyed in
    // reverse, the logics before the session and the session before the broker.
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<QZSectionListGridLogic> us;
    std::unique_ptr<QZSectionListGridLogic> hs;
};

TEST_F(QZSectionListGridLogicTest, BlockListsAskTheirDataTypeAndSortLocallyOnHeaderClicks)
{
    struct Case
    {
        QZSectionListGridLogic *grid;
        qint64 type;
        const char *dataType;
        bool industry;
    };
    for (const Case &c : {Case{us.get(), 23, "20006", true}, Case{us.get(), 24, "20007", false},
                          Case{hs.get(), 31, "30006", true}, Case{hs.get(), 32, "30007", false}}) {
        sandbox.broker.clearRecords();
        c.grid->stockListType = c.type;
        // The load is expected to clear this flag. It is raised by hand because each logic runs
        // two cases, and the first leaves it down.
        c.grid->isFirstIn = true;
        if (c.industry)
            c.grid->refreshIndustryData();
        else
            c.grid->refreshConceptData();
        ASSERT_TRUE(settle());
        const auto sent = asked(SandboxHKSections::kBlockListRequest);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].dataType, c.dataType);
        // No header was clicked yet, so this pair is the block lists' own default sort.
        EXPECT_EQ(sent[0].key, "highAndLowLimited");
        EXPECT_EQ(sent[0].order, "DESC");
        EXPECT_EQ(c.grid->dataArrM.size(), SandboxUSAShareLists::blocksOfType(c.dataType).size()) << c.type;
        EXPECT_EQ(c.grid->selectRow, 0);
        EXPECT_FALSE(c.grid->isFirstIn);
    }
    // pbLimit follows the list loaded last: us ran type 23 and then 24, which leaves 100, and
    // loading 23 again below brings 110.
    EXPECT_EQ(us->pbLimit, "100"); // the concept tab's
    us->stockListType = 23;
    us->refreshIndustryData();
    ASSERT_TRUE(settle());
    EXPECT_EQ(us->pbLimit, "110");
    EXPECT_EQ(hs->pbLimit, "100");
    // A header click on the block list sorts the rows it has.
    sandbox.broker.clearRecords();
    // The second field means descending: false ends as "ASC" here, and true goes out as "DESC" in
    // the constituents' test.
    us->sortDescriptorsDidChange({{"name", false, "compare:"}});
    EXPECT_TRUE(asked(SandboxHKSections::kBlockListRequest).isEmpty());
    for (int i = 1; i < us->dataArrM.size(); ++i)
        EXPECT_LE(us->dataArrM.at(i - 1).name, us->dataArrM.at(i).name);
    EXPECT_EQ(us->level1SortKey, "name");
    EXPECT_EQ(us->level1SortAsc, "ASC");
}

TEST_F(QZSectionListGridLogicTest, ADoubleClickOpensTheBlocksConstituentsWithTheWayBack)
{
    QList<QString> names;
    us->industryMarketNameBlock = [&names](const QZStockItem &item) { names.append(item.name()); };
    QString saved;
    us->industryDoubleClickSaveItemBlock = [&saved](const QZStockItem &item) { saved = item.securityCode(); };
    sandbox.broker.clearRecords();
    const QString block = openBiggestIndustry(*us, 23);
    // Opening the block sends a block list request as well, but under another number, so one
    // relation request is expected.
    const auto sent = asked(SandboxHKSections::kBlockRelationRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].securityCode, block);
    EXPECT_EQ(sent[0].offset, "0");
    EXPECT_EQ(sent[0].limit, "110");
    EXPECT_EQ(sent[0].dataType, "20006");
    EXPECT_EQ(sent[0].key, "highAndLowLimited");
    EXPECT_EQ(names, QList<QString>{"科技"});
    EXPECT_EQ(saved, block);
    EXPECT_EQ(us->industryCode(), block);
    // A full first page: the limit of 110 asked above came back complete, so the block has at
    // least that many constituents.
    EXPECT_EQ(us->dataArrM.size(), 110);
    // The request names the kind of block list, 20006, while a constituent row carries the data
    // type of a stock.
    EXPECT_EQ(us->dataArrM.first().dataType, "20000");
    // The stock columns, the way back and the view record.
    EXPECT_GE(us->columnIndexOf("ssrq"), 0);
    const auto top = QZStackArea::shareStackManager()->getTop();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->object, us.get());
    EXPECT_EQ(top->secondLevelMenu, "2");
    EXPECT_EQ(top->thirdLevelMenu, "8");
    // last() needs a list that is not empty, hence the fatal check.
    ASSERT_FALSE(QZStackArea::shareStackManager()->preViewArrM().isEmpty());
    const QVariantMap view = QZStackArea::shareStackManager()->preViewArrM().last();
    EXPECT_EQ(view.value("secondMenu").toString(), "8");
    EXPECT_EQ(view.value("thirdMenuDic").toMap().value("menuCode").toString(), block);

    // The second page selects row 0 again.
    us->selectRow = 7;
    // Both calls come before any answer is handled. 110 rows and one page of 110 make 220; a page
    // kept twice would make 330.
    us->scrollEnded(0);
    us->scrollEnded(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(us->dataArrM.size(), 220);
    EXPECT_EQ(us->selectRow, 0);
    // One more page, then a header click asks the loaded rows again.
    us->scrollEnded(0);
    ASSERT_TRUE(settle());
    // The third page may be short, so the count is read and not assumed. It must pass 220 to show
    // that the sort covers more than the first two pages.
    const qint64 loaded = us->dataArrM.size();
    ASSERT_GT(loaded, 220);
    sandbox.broker.clearRecords();
    us->sortDescriptorsDidChange({{"ssrq", true, "compare:"}});
    ASSERT_TRUE(settle());
    const auto resorted = asked(SandboxHKSections::kBlockRelationRequest);
    ASSERT_EQ(resorted.size(), 1);
    // One request from offset 0 with the loaded count as its limit replaces all pages at once, so
    // the member keeps as many rows as before the click.
    EXPECT_EQ(resorted[0].limit, QString::number(loaded));
    EXPECT_EQ(resorted[0].offset, "0");
    // The column's id is ssrq, but the request calls the same field listingDate.
    EXPECT_EQ(resorted[0].key, "listingDate");
    EXPECT_EQ(resorted[0].order, "DESC");
    EXPECT_EQ(us->dataArrM.size(), loaded);
}

TEST_F(QZSectionListGridLogicTest, TheMenusOfBothGrids)
{
    us->stockListType = 23;
    us->refreshIndustryData();
    ASSERT_TRUE(settle());
    // The first argument chooses between AddOptional and DeleteOptional. The other entries depend
    // on the list shown: a US block row has none.
    EXPECT_EQ(us->sectionMenuItems(false, 0), (QList<Tag>{Tag::AddOptional}));
    openBiggestIndustry(*us, 23);
    EXPECT_EQ(us->sectionMenuItems(true, 0), (QList<Tag>{Tag::DeleteOptional, Tag::Trade, Tag::Warning}));
    openBiggestIndustry(*hs, 31);
    EXPECT_EQ(hs->dataArrM.first().dataType, "30000");
    // A-share constituents get Warning but no Trade, unlike the US ones above.
    EXPECT_EQ(hs->sectionMenuItems(false, 0), (QList<Tag>{Tag::AddOptional, Tag::Warning}));
    us->enterIndexTab(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(us->sectionMenuItems(false, 0), (QList<Tag>{Tag::AddOptional, Tag::Warning}));
    us->setListType(1);
    ASSERT_TRUE(settle());
    // List 1 holds an index's constituents, which can be traded; the index rows of list 0 could
    // not.
    EXPECT_EQ(us->sectionMenuItems(false, 0), (QList<Tag>{Tag::AddOptional, Tag::Trade, Tag::Warning}));
}

TEST_F(QZSectionListGridLogicTest, TheConceptJumpWhileIndustriesShowSwitchesToTheConceptBlocks)
{
    us->stockListType = 23;
    us->refreshIndustryData();
    ASSERT_TRUE(settle());
    QList<QString> names;
    us->conceptMarketNameBlock = [&names](const QZStockItem &item) { names.append(item.name()); };
    sandbox.broker.clearRecords();
    us->reloadDataSortedBy("turnOver", 0, 0x5553415D);
    ASSERT_TRUE(settle());
    // The jump itself moved the type from 23 to 24; the test did not set it.
    EXPECT_EQ(us->stockListType, 24);
    EXPECT_EQ(us->conceptCode(), "");
    EXPECT_EQ(names, QList<QString>{"概念"});
    const auto sent = asked(SandboxHKSections::kBlockListRequest);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].dataType, "20007");
    EXPECT_EQ(sent[0].key, "turnOver");
    EXPECT_EQ(sent[0].order, "DESC");
    EXPECT_EQ(us->dataArrM.size(), SandboxUSAShareLists::blocksOfType("20007").size());
    // The jump keeps the limit the industry list had set, where refreshConceptData() would have
    // set 100.
    EXPECT_EQ(us->pbLimit, "110");
}

TEST_F(QZSectionListGridLogicTest, TheUsIndexLists)
{
    us->enterIndexTab(0);
    ASSERT_TRUE(settle());
    auto lists = asked(SandboxHKSections::kBlockListRequest);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].dataType, "20001");
    // The index lists start by code ascending, unlike the industry and concept blocks with their
    // highAndLowLimited descending.
    EXPECT_EQ(lists[0].key, "securityCode");
    EXPECT_EQ(lists[0].order, "ASC");
    ASSERT_EQ(us->dataArrM.size(), 3);
    EXPECT_EQ(us->selectRow, 0);
    // The visible rows' refresh keeps the names the list is opened by: once
    // it wrote the indexes' full names, and a double click on 道琼斯 a tick
    // later switched nothing.
    us->refreshStocksDetailList();
    ASSERT_TRUE(settle());
    QStringList names;
    for (const auto &row : us->dataArrM)
        names.append(row.name);
    EXPECT_EQ(names, (QStringList{"道琼斯", "标普500", "纳斯达克"}));
    us->doubleClick(0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(us->listType(), 1);
    EXPECT_EQ(us->dataArrM.size(), 30);
    // Leaves list 1, so that the setListType(1) below is a change of list again.
    us->setListType(0);
    ASSERT_TRUE(settle());

    // Dow Jones: one page of 100, no paging.
    sandbox.broker.clearRecords();
    us->setListType(1);
    ASSERT_TRUE(settle());
    us->scrollEnded(0);
    ASSERT_TRUE(settle());
    auto relations = asked(SandboxHKSections::kBlockRelationRequest);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations[0].securityCode, "DJI");
    EXPECT_EQ(relations[0].offset, "0");
    EXPECT_EQ(relations[0].limit, "100");
    EXPECT_EQ(us->dataArrM.size(), 30);

    // S&P 500: pages, from a reset sort.
    us->sortDescriptorsDidChange({{"lastPrice", true, "compare:"}});
    // Makes sure a sort is really set, so that securityCode ascending below can only come from the
    // reset.
    EXPECT_EQ(us->sortKey, "lastPrice");
    sandbox.broker.clearRecords();
    us->setListType(2);
    ASSERT_TRUE(settle());
    us->scrollEnded(0);
    ASSERT_TRUE(settle());
    relations = asked(SandboxHKSections::kBlockRelationRequest);
    ASSERT_EQ(relations.size(), 2);
    EXPECT_EQ(relations[0].securityCode, "GSPC");
    EXPECT_EQ(relations[0].key, "securityCode");
    EXPECT_EQ(relations[0].order, "ASC");
    // The scroll end goes on where the first page stopped: 0 + 100, and two pages of 100 make the
    // 200 rows.
    EXPECT_EQ(relations[1].offset, "100");
    EXPECT_EQ(us->dataArrM.size(), 200);

    // A double click on "标普500" in the all-index list.
    us->setListType(0);
    ASSERT_TRUE(settle());
    QStringList calls;
    // Both callbacks write to one list, each with the listType at the moment of the call. The text
    // thus fixes their order and the switch between them: the name comes while list 0 still shows,
    // the double click once it is list 2.
    us->usMarketIndexListNameBlock = [&](const QZStockItem &item) {
        calls.append(QStringLiteral("name %1 %2").arg(item.name()).arg(us->listType()));
    };
    us->doubleClickBlock = [&](const QZStockItem &item) {
        calls.append(QStringLiteral("double %1 %2").arg(item.name()).arg(us->listType()));
    };
    qint64 spx = -1;
    for (qint64 row = 0; row < us->dataArrM.size(); ++row)
        if (us->dataArrM.at(row).name == u"标普500")
            spx = row;
    // Stays -1 if no row has the name, and a negative row must not reach doubleClick().
    ASSERT_GE(spx, 0);
    us->doubleClick(spx);
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls, (QStringList{"name 标普500 0", "double 标普500 2"}));
    EXPECT_EQ(us->dataArrM.size(), 100);
}

TEST_F(QZSectionListGridLogicTest, LateAnswersOfTheListShownBeforeAreDropped)
{
    // An industry block list after a switch to concepts.
    holdWhile(
        SandboxHKSections::kBlockListRequest,
        [this] {
            us->stockListType = 23;
            us->refreshIndustryData();
        },
        [this] {
            us->stockListType = 24;
            us->refreshConceptData();
        });
    EXPECT_EQ(us->dataArrM.size(), SandboxUSAShareLists::blocksOfType("20007").size());
    EXPECT_EQ(us->dataArrM.first().dataType, "20007");
    // The late answer is not put away under its own list either.
    EXPECT_TRUE(us->industryDataArrM().isEmpty());

    // Block A's constituents after block B was opened.
    const auto blocks = SandboxUSAShareLists::blocksOfType("30007");
    const QString a = blocks.at(0).securityCode;
    const QString b = blocks.at(1).securityCode;
    hs->stockListType = 32;
    holdWhile(
        SandboxHKSections::kBlockRelationRequest,
        [&] {
            hs->setConceptCode(a);
            // Both requests start at offset 0, so the block's code is what sets them apart.
            hs->pbOffset = "0";
            hs->requestConceptData();
        },
        [&] {
            hs->setConceptCode(b);
            hs->pbOffset = "0";
            hs->requestConceptData();
        });
    const QStringList ofB = SandboxUSAShareLists::constituents(b);
    ASSERT_FALSE(hs->dataArrM.isEmpty());
    // One page caps the count: a block of 130 shows 100 rows, a block of 60 shows 60. The size
    // could be the same for both blocks, so the loop below also looks up each code.
    EXPECT_EQ(hs->dataArrM.size(), std::min<qsizetype>(ofB.size(), 100));
    for (const auto &row : hs->dataArrM)
        EXPECT_TRUE(ofB.contains(row.securityCode())) << row.securityCode().toStdString();

    // The old index list after the tab was entered with another one.
    holdWhile(
        SandboxHKSections::kBlockListRequest, [this] { us->enterIndexTab(0); }, [this] { us->enterIndexTab(1); });
    // The held answer is the list of 3 indexes; the 30 stock rows below show it did not replace
    // the constituents of list 1.
    EXPECT_EQ(us->listType(), 1);
    EXPECT_EQ(us->dataArrM.size(), 30);
    EXPECT_EQ(us->dataArrM.first().dataType, "20000");
}

} // namespace
