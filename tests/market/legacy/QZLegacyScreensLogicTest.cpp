// The Connect board, the index constituent screens and the three watchlist
// screens on the older list core, against the sandbox.

#include "tests/market/legacy/QZLegacyTestFixture.h"

#include "market/legacy/QZLegacyRowMenu.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "sandbox/SandboxHKIndexes.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/QZOptionalStocksManager.h"

#include <QSignalSpy>

namespace {

using Policy = QZLegacyListPolicy;
using Action = QZLegacyListLogic::RowAction;

// Drives one QZLegacyListLogic at a time against the sandbox broker and a scheduler the tests
// advance by hand. A test first sets what the screen will read (the watchlist, the Level-2 right),
// then builds the logic with open() or make(), acts on it, calls settle() so that answers arrive,
// and checks the recorded requests, the rows held and the signals emitted. Requests pile up in the
// broker, so clearRecords() before a step makes the counts after it speak of that step alone.
class QZLegacyScreensLogicTest : public QZLegacyTestFixture
{
protected:
    // Starts from the fixture's services and replaces the two that write the watchlist order with
    // recorders. A drag or a move to the top can then be checked by what it wrote. Both lambdas
    // capture this, so the logic may not call them once the fixture is gone.
    QZLegacyListLogic::Services screenServices()
    {
        QZLegacyListLogic::Services s = services();
        s.saveDataArray = [this](const QList<QZStockItem> &items) {
            QStringList codes;
            for (const auto &item : items)
                codes.append(item.securityCode());
            // Each call adds one entry, so the size of the list counts the saves and the text
            // shows the order, for instance "00700.HK,AAPL" for two items.
            saved.append(codes.join(','));
        };
        s.uploadOrder = [this](const QString &text) { uploaded.append(text); };
        return s;
    }
    // Loaded and shown, nothing settled: the screen asks what it asks.
    void make(const Policy &policy)
    {
        // The new logic is built before the old one is destroyed by the assignment. A test that
        // calls make() twice must attach new signal spies, because a spy on the earlier logic
        // hears nothing from the later one.
        logic = std::make_unique<QZLegacyListLogic>(policy, screenServices());
        // The second argument is a number of rows, not a last row: (5, 30) covers rows 5 to 34. It
        // is set before loading so that a request made on appearance already has a range to work
        // with.
        logic->setVisibleRowRange(0, 40);
        logic->viewDidLoad();
        logic->viewDidAppear();
    }
    QZStockItem stock(const char *code) const
    {
        // A code the sandbox market does not know gives a default item instead of a null
        // dereference, so a mistyped code shows up as an unexpected row, not as a crash here.
        const SandboxSecurity *s = sandbox.broker.market().security(QLatin1String(code));
        return s ? QZStockItem::itemWithCode(s->securityCode, s->name, s->dataType) : QZStockItem();
    }
    // A watchlist of every kind: Hong Kong, US, A-share stocks, an index
    // and a US concept block.
    void mixedWatchlist()
    {
        // The block's code is looked up, not written down: the first security with data type
        // "20007" is taken. ASSERT macros leave only the function they stand in, and need it to
        // return void, which is why this helper fills the watchlist member and returns nothing.
        QString block;
        for (const SandboxSecurity &s : sandbox.broker.market().securities()) {
            if (s.dataType == QLatin1String("20007")) {
                block = s.securityCode;
                break;
            }
        }
        ASSERT_FALSE(block.isEmpty());
        // The order matters to the tests that read this list by position: index 1 is the US stock,
        // 3 the index and 4 the block, while 0 and 2 are the Hong Kong and A-share stocks.
        watchlist = {stock("00700.HK"), stock("AAPL"), stock("600000.SH"), stock("HSI.HK"),
                     stock(block.toLatin1().constData())};
        for (const auto &item : watchlist)
            ASSERT_FALSE(item.securityCode().isEmpty());
    }
    // Gives the codes in row order, so comparing the whole list checks order, length and repeated
    // rows in one step.
    QStringList rowCodes() const
    {
        QStringList codes;
        for (const auto &row : logic->leftDataArr)
            codes.append(row.securityCode());
        return codes;
    }
    // Turns one recorded quote request into its codes, in the order asked. An entry without the
    // field gives an empty string and is not skipped, so the length still matches the request.
    static QStringList codesOf(const QJsonArray &window)
    {
        QStringList codes;
        for (const QJsonValue &v : window)
            codes.append(v.toObject().value("securityCode").toString());
        return codes;
    }
    // Decodes the recorded constituent requests into their protobuf type. The result is a
    // std::vector, whose size is unsigned, hence the 1u and 2u in the comparisons.
    std::vector<HqPublicQueryIndexConxRequest> indexAsked() const
    {
        return QZScreenerSandboxFixture::asked<HqPublicQueryIndexConxRequest>(
            SandboxChannel::Quote, SandboxHKBoards::kIndexConstituentsRequest);
    }
    // Builds a quote record with only the four fields the merge tests need. The data type may be
    // passed empty on purpose, to check how a merge treats such a record.
    static HqDetailBySecurityCodesVO record(const QString &code, const QString &dataType, const QString &price)
    {
        HqDetailBySecurityCodesVO vo;
        vo.set_securitycode(code.toStdString());
        vo.set_datatype(dataType.toStdString());
        vo.set_name("名");
        vo.set_lastprice(price.toStdString());
        return vo;
    }

    // Filled by the callbacks of screenServices(). They last for a whole test, so a test that runs
    // several cases in a loop has to clear them itself.
    QStringList saved, uploaded;
};

// ---- The Connect board -----------------------------------------------------------------

TEST_F(QZLegacyScreensLogicTest, ConnectBoardTickAsksPageOrQuotesByRight)
{
    // Unlike make(), open() returns with the first answer already in, so the rows and the first
    // request can be checked without settling.
    open(Policy::connect());
    const auto first = asked(SandboxHKBoards::kConnectRequest);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].key, "securityCode");
    EXPECT_EQ(first[0].limit, "100");
    ASSERT_GT(logic->leftDataArr.size(), 20);
    EXPECT_EQ(logic->leftTableSelectedRow, 0);

    // More than 20 rows: the quotes of the rows shown, redrawn in place.
    sandbox.broker.clearRecords();
    // The window starts below the top on purpose: a tick that ignored the range would begin at row
    // 0, and the check on the first code asked would catch it.
    logic->setVisibleRowRange(5, 30);
    QSignalSpy visible(logic.get(), &QZLegacyListLogic::reloadVisibleData);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(detailsAsked()[0].size(), 30);
    EXPECT_EQ(codesOf(detailsAsked()[0]).first(), logic->leftDataArr.at(5).securityCode());
    EXPECT_EQ(visible.count(), 1);

    // 15 rows held: the next page instead of quotes.
    logic->leftDataArr = logic->leftDataArr.mid(0, 15);
    sandbox.broker.clearRecords();
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(detailsAsked().isEmpty());
    const auto pages = asked(SandboxHKBoards::kConnectRequest);
    ASSERT_EQ(pages.size(), 1);
    // The offset is compared with the logic's own paging position and not with the 15 rows left,
    // since the rows were cut by hand.
    EXPECT_EQ(pages[0].offset, logic->pbLastReqOffset);
    EXPECT_EQ(pages[0].limit, "100");
}

TEST_F(QZLegacyScreensLogicTest, ConnectBoardBasicMemberAsksTheFirstTwentyAndSortsThem)
{
    // The right has to be taken away before the board opens, because the first request already
    // depends on it: its limit is 20 here and 100 with Level-2.
    UserModel::currentUser()->setCanReadLv2(false);
    open(Policy::connect());
    ASSERT_EQ(logic->leftDataArr.size(), 20);
    EXPECT_EQ(asked(SandboxHKBoards::kConnectRequest)[0].limit, "20");
    // The appearance asked the 20 rows' quotes; the tick asks them again,
    // redrawing the whole table.
    ASSERT_EQ(detailsAsked().size(), 1);
    sandbox.broker.clearRecords();
    // Attached only after opening, so the redraws of the first load are not counted and the one
    // expected signal belongs to the tick.
    QSignalSpy whole(logic.get(), &QZLegacyListLogic::reloadData);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(detailsAsked()[0].size(), 20);
    EXPECT_EQ(whole.count(), 1);

    // A header click asks 20 by that key; "ssrq" as the listing date; the
    // first row of the answer is selected.
    logic->leftTableSelectedRow = 5;
    // The selection was moved to row 5 just before, so finding row 0 afterwards proves that the
    // sorted answer reset it and that it had not simply stayed there.
    logic->headerClicked("ssrq");
    ASSERT_TRUE(settle());
    const auto sorts = asked(SandboxHKBoards::kConnectRequest);
    EXPECT_EQ(sorts.last().key, "listingDate");
    EXPECT_EQ(sorts.last().order, "DESC");
    EXPECT_EQ(sorts.last().limit, "20");
    EXPECT_EQ(logic->leftTableSelectedRow, 0);
    EXPECT_TRUE(logic->sortKey.isEmpty()); // basic sorts are not kept
    // The programmatic sort scrolls to its column first.
    QSignalSpy scrolled(logic.get(), &QZLegacyListLogic::scrollToColumn);
    // The direction -1 must arrive as "ASC", whereas the first header click above asked "DESC".
    logic->reloadDataSortedBy("turnOver", -1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_EQ(asked(SandboxHKBoards::kConnectRequest).last().order, "ASC");
}

TEST_F(QZLegacyScreensLogicTest, ConnectBoardFailedOrLatePageLeavesTheSelectionFree)
{
    open(Policy::connect());
    // A refused page: the next click selects.
    sandbox.broker.answerNextRequestWithCode(SandboxChannel::Quote, 1);
    // The flag is checked twice: true before settling shows that the page really was asked for,
    // false afterwards shows that a refused answer also ends the request. Without the first check
    // the test could pass with no page sent.
    logic->scrollViewDidScrollToTriggerReload(0, 2400);
    ASSERT_TRUE(logic->isRequestingMoreList);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(logic->isRequestingMoreList);
    ASSERT_TRUE(logic->selectionShouldChange());
    logic->selectionChanged(4, false);
    // A selection takes effect only after the settle delay, so the current stock is read once the
    // scheduler has moved that far.
    m_scheduler.advance(QZLegacyListLogic::kSettleMs);
    EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), logic->leftDataArr.at(4).securityCode());

    // A page overtaken by a re-sort is not taken.
    m_scheduler.advance(QZLegacyListLogic::kPagingGateMs + 1);
    // The page and the sort are sent with no settling between them, so the page's answer is still
    // pending when the sort begins. The clock is first moved past the paging gate, or this scroll
    // could be ignored as too soon after the previous one.
    logic->scrollViewDidScrollToTriggerReload(0, 2400);
    logic->headerClicked("lastPrice");
    ASSERT_TRUE(settle());
    const qint64 held = logic->leftDataArr.size();
    // The expected rows come from the sandbox's own page function, for the new key and for exactly
    // as many rows as are held. A row taken from the overtaken page would differ at its index,
    // which the failure message prints.
    const auto expected = SandboxHKBoards::page(sandbox.broker.market(), SandboxHKBoards::Board::Connect, "lastPrice",
                                                "DESC", 0, held);
    for (int i = 0; i < held; ++i)
        ASSERT_EQ(logic->leftDataArr.at(i).securityCode(), QString::fromStdString(expected.data(i).securitycode()))
            << i;
}

// ---- The index screens -----------------------------------------------------------------

TEST_F(QZLegacyScreensLogicTest, IndexScreensAskTheirIndexByCodeOnlyWithLevel2)
{
    struct Case
    {
        const char *name;
        Policy policy;
        const char *index;
        bool lv2;
    };
    const Case cases[] = {
        {"hsi lv2", Policy::hsiIndex(), "HSI.HK", true},
        {"hscei lv2", Policy::hsceiIndex(), "HSCEI.HK", true},
        {"hsi basic", Policy::hsiIndex(), "HSI.HK", false},
    };
    for (const Case &c : cases) {
        // The broker keeps its records from one case to the next, and the counts below are meant
        // per case, so they start from nothing.
        sandbox.broker.clearRecords();
        UserModel::currentUser()->setCanReadLv2(c.lv2);
        make(c.policy);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(indexAsked().empty()) << c.name << ": nothing at load";
        EXPECT_TRUE(logic->isAllLoad) << c.name;
        // Loading and appearing send no constituent request on these screens; this explicit
        // refresh does, and only with the right. The basic case goes on to try the tick as well,
        // which must neither ask nor fill anything.
        logic->refreshdata();
        ASSERT_TRUE(settle());
        if (!c.lv2) {
            EXPECT_TRUE(indexAsked().empty()) << c.name;
            logic->refreshStockListDetail();
            ASSERT_TRUE(settle());
            EXPECT_TRUE(indexAsked().empty()) << c.name;
            EXPECT_TRUE(detailsAsked().isEmpty()) << c.name;
            EXPECT_TRUE(logic->leftDataArr.isEmpty()) << c.name;
            continue;
        }
        const auto sent = indexAsked();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].securitycode(), c.index) << c.name;
        EXPECT_EQ(sent[0].key(), "securityCode") << c.name;
        EXPECT_EQ(sent[0].order(), "ASC") << c.name;
        // The request sorts by code ascending, so the sandbox's constituents are sorted the same
        // way before the two lists are compared.
        QStringList members = SandboxHKIndexes::constituents(QLatin1String(c.index));
        members.sort();
        EXPECT_EQ(rowCodes(), members) << c.name;
        // Arrived after the first appearance: nothing is selected by it.
        EXPECT_EQ(logic->leftTableSelectedRow, -1) << c.name;
        // Never pages.
        logic->scrollViewDidScrollToTriggerReload(0, 2400);
        ASSERT_TRUE(settle());
        EXPECT_EQ(indexAsked().size(), 1u) << c.name;
        // The tick asks the rows shown, the empty list the constituents.
        logic->setVisibleRowRange(members.size() - 5, 40);
        logic->refreshStockListDetail();
        ASSERT_TRUE(settle());
        ASSERT_EQ(detailsAsked().size(), 1) << c.name;
        EXPECT_EQ(detailsAsked()[0].size(), 5) << c.name << ": cut at the last row";
        // Emptying the rows by hand switches the tick from quotes back to constituents: the count
        // of index requests goes from one to two.
        logic->leftDataArr.clear();
        logic->refreshStockListDetail();
        ASSERT_TRUE(settle());
        EXPECT_EQ(indexAsked().size(), 2u) << c.name;
    }
}

TEST_F(QZLegacyScreensLogicTest, IndexQuoteReplacesTheFirstMatchAsTheRecordComes)
{
    make(Policy::hsiIndex());
    logic->refreshdata();
    ASSERT_TRUE(settle());
    ASSERT_GE(logic->leftDataArr.size(), 3);
    const QString code = logic->leftDataArr.at(0).securityCode();
    // Row 2 becomes a copy of row 0, so one code stands in two rows. The index merge updates only
    // the first of them, while the watchlist merge, tested further down, updates both.
    logic->leftDataArr[2] = logic->leftDataArr.at(0);
    logic->leftDataArr[0].warningSign = "1";
    logic->leftDataArr[2].warningSign = "1";
    // Kept before the merge so that the second row of the same code can be shown to hold its old
    // price afterwards.
    const QString before = logic->leftDataArr.at(2).lastPrice;
    HqDetailBySecurityCodesResponse answer;
    *answer.add_data() = record(code, "10000", "999.9");
    *answer.add_data() = record("NOPE.HK", "10000", "1.0");
    logic->mergeDetail(answer, false);
    EXPECT_EQ(logic->leftDataArr.at(0).lastPrice, "999.9");
    EXPECT_TRUE(logic->leftDataArr.at(0).warningSign.isEmpty()) << "no sign carried";
    EXPECT_EQ(logic->leftDataArr.at(2).lastPrice, before);
    EXPECT_EQ(logic->leftDataArr.at(2).warningSign, "1");
}

TEST_F(QZLegacyScreensLogicTest, IndexAnswerReleasesTheSelectionAfterTwoSeconds)
{
    make(Policy::hsiIndex());
    // Set by hand to stand for a selection lock already in force. The answer to the refresh must
    // not lift it at once but only start the release delay.
    logic->isRequestingMoreList = true;
    logic->refreshdata();
    ASSERT_TRUE(settle());
    ASSERT_FALSE(logic->leftDataArr.isEmpty());
    EXPECT_FALSE(logic->selectionShouldChange());
    // Checks both sides of the limit: one millisecond short of the delay the lock still holds, and
    // the next millisecond frees it.
    m_scheduler.advance(QZLegacyListLogic::kReleaseMs - 1);
    EXPECT_TRUE(logic->isRequestingMoreList);
    m_scheduler.advance(1);
    EXPECT_FALSE(logic->isRequestingMoreList);
    EXPECT_TRUE(logic->isAllLoad);
    // A refused index (another index's code) leaves the rows.
    const QStringList held = rowCodes();
    sandbox.broker.answerNextRequestWithCode(SandboxChannel::Quote, 1);
    logic->refreshdata();
    ASSERT_TRUE(settle());
    EXPECT_EQ(rowCodes(), held);
}

TEST_F(QZLegacyScreensLogicTest, IndexFirstAppearanceSelectsRowZeroAndLaterOnesHandOff)
{
    // Loaded and its list in before it is first shown.
    logic = std::make_unique<QZLegacyListLogic>(Policy::hsceiIndex(), screenServices());
    // These are the steps of make() without viewDidAppear(), so the answer arrives while the
    // screen has never been shown.
    logic->setVisibleRowRange(0, 40);
    logic->viewDidLoad();
    logic->refreshdata();
    ASSERT_TRUE(settle());
    QSignalSpy sent(logic.get(), &QZLegacyListLogic::sendData);
    // The answer before the first appearance already chose row 0.
    EXPECT_EQ(logic->leftTableSelectedRow, 0);
    // The earlier answer already selected a row, so both the selection and the first-time flag are
    // put back. Otherwise the check after viewDidAppear() would pass without that call doing
    // anything.
    logic->leftTableSelectedRow = -1;
    logic->isFirstIn = true;
    logic->viewDidAppear();
    EXPECT_EQ(logic->leftTableSelectedRow, 0);
    ASSERT_TRUE(logic->currentSelectedStockItem);
    EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), logic->leftDataArr.at(0).securityCode());
    // Selecting a row may itself have sent data, so the later checks compare with this count and
    // not with zero.
    const int atFirst = sent.count();
    m_scheduler.advance(QZLegacyListLogic::kHandOffMs);
    EXPECT_EQ(sent.count(), atFirst) << "no hand-off on the first appearance";
    logic->viewWillDisappear();
    logic->viewDidAppear();
    m_scheduler.advance(QZLegacyListLogic::kHandOffMs);
    EXPECT_EQ(sent.count(), atFirst + 1);

    // An empty screen's first appearance selects nothing.
    make(Policy::hsiIndex());
    // make() neither refreshes nor settles, so the list is still empty here. The first appearance
    // is used up all the same, as the flag shows.
    EXPECT_EQ(logic->leftTableSelectedRow, -1);
    EXPECT_FALSE(logic->isFirstIn);
}

TEST_F(QZLegacyScreensLogicTest, IndexLosingLevel2CallsTheJumpShownOrHidden)
{
    make(Policy::hsiIndex());
    int jumps = 0;
    logic->bmpJumpBlock = [&jumps] { ++jumps; };
    QSignalSpy bar(logic.get(), &QZLegacyListLogic::bmpBarWanted);
    UserModel::currentUser()->setCanReadLv2(false);
    // The member's right is changed first and the switch is announced second, so whoever hears the
    // notice already reads the new right.
    QZBMPSwitchHandle::postLev2Switch(false);
    EXPECT_EQ(jumps, 1);
    ASSERT_EQ(bar.count(), 1);
    EXPECT_TRUE(bar.at(0).at(0).toBool());
    // Hidden: only the jump.
    logic->viewWillDisappear();
    QZBMPSwitchHandle::postLev2Switch(false);
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(bar.count(), 1);
    // With the right nothing jumps.
    UserModel::currentUser()->setCanReadLv2(true);
    QZBMPSwitchHandle::postLev2Switch(true);
    EXPECT_EQ(jumps, 2);
}

// ---- The watchlist screens -------------------------------------------------------------

TEST_F(QZLegacyScreensLogicTest, MarketAllBasicMemberAsksAllRowsFirstThenUsAndIndexRows)
{
    mixedWatchlist();
    UserModel::currentUser()->setCanReadLv2(false);
    make(Policy::marketAll());
    ASSERT_TRUE(settle());
    // Shown: the rows from the watchlist and every row's quotes at once.
    EXPECT_EQ(logic->leftDataArr.size(), 5);
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(detailsAsked()[0].size(), 5);
    EXPECT_TRUE(logic->isBMP);
    // The first tick: every row, "__bmp", drawn in place.
    sandbox.broker.clearRecords();
    QSignalSpy visible(logic.get(), &QZLegacyListLogic::reloadVisibleData);
    // The same tick is sent twice with different results: while the first-time flag is set it asks
    // all five rows, then it is cleared and the next tick asks only three.
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(detailsAsked()[0].size(), 5);
    EXPECT_EQ(visible.count(), 1);
    EXPECT_FALSE(logic->isFirstIn);
    // The second: the US stock, the index and the US block, in row order.
    sandbox.broker.clearRecords();
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(codesOf(detailsAsked()[0]),
              (QStringList{watchlist[1].securityCode(), watchlist[3].securityCode(), watchlist[4].securityCode()}));
    // The request carries the data type along with the code; its first entry is the US stock, so
    // it is compared with watchlist item 1.
    EXPECT_EQ(detailsAsked()[0][0].toObject().value("dataType").toString(), watchlist[1].dataType());
    // Leaving and coming back asks every row again.
    logic->viewWillDisappear();
    sandbox.broker.clearRecords();
    logic->viewDidAppear();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(detailsAsked()[0].size(), 5);
}

TEST_F(QZLegacyScreensLogicTest, MarketAllLevel2TickAsksTheRowsShownAndOpensTheFirstRowInTheMarketTab)
{
    mixedWatchlist();
    make(Policy::marketAll());
    ASSERT_TRUE(settle());
    EXPECT_EQ(logic->leftTableSelectedRow, 0) << "the first appearance opens the first item";
    EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), "00700.HK");
    logic->requestStockList();
    ASSERT_TRUE(settle());
    // No stock selected in the watchlist tab: the first row opens instead.
    logic->currentSelectedStockItem.reset();
    // Puts the market module's first menus in front, the state in which a tick without a selected
    // stock opens the first row. That tick asks no quotes; only the one after it does, for the two
    // rows of the new range.
    QZStackArea::shareStackManager()->pushPreView({{"module", "market"}, {"firstMenu", "0"}, {"secondMenu", "0"}});
    sandbox.broker.clearRecords();
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(detailsAsked().isEmpty());
    ASSERT_TRUE(logic->currentSelectedStockItem);
    logic->setVisibleRowRange(1, 2);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(codesOf(detailsAsked()[0]), (QStringList{watchlist[1].securityCode(), watchlist[2].securityCode()}));
}

TEST_F(QZLegacyScreensLogicTest, WatchlistMergeNeedsADataTypeAndKeepsEverySign)
{
    // The same code stands at rows 0 and 2 on purpose, to show that this merge updates each row of
    // a code.
    watchlist = {stock("00700.HK"), stock("AAPL"), stock("00700.HK")};
    make(Policy::marketAll());
    logic->requestStockList();
    ASSERT_TRUE(settle());
    for (auto &row : logic->leftDataArr)
        row.warningSign = "1";
    // The three records cover three outcomes: a known code without a data type, a code held twice,
    // and a code that no row has. The last must not add a row, so the size stays at 3.
    HqDetailBySecurityCodesResponse answer;
    *answer.add_data() = record("AAPL", "", "1.00");
    *answer.add_data() = record("00700.HK", "10000", "321.0");
    *answer.add_data() = record("NOPE.HK", "10000", "2.00");
    const QString apple = logic->leftDataArr.at(1).lastPrice;
    QSignalSpy whole(logic.get(), &QZLegacyListLogic::reloadData);
    logic->mergeWatchlistAnswer(answer, "manualRefresh");
    EXPECT_EQ(whole.count(), 1) << "a manual refresh redraws the whole table";
    EXPECT_EQ(logic->leftDataArr.at(1).lastPrice, apple) << "a record without a data type is dropped";
    EXPECT_EQ(logic->leftDataArr.at(0).lastPrice, "321.0");
    EXPECT_EQ(logic->leftDataArr.at(2).lastPrice, "321.0") << "both rows of the code";
    for (const auto &row : logic->leftDataArr)
        EXPECT_EQ(row.warningSign, "1");
    EXPECT_EQ(logic->leftDataArr.size(), 3);

    // The Hong Kong screen takes no "manualRefresh" answer; its "bmp" one
    // redraws whole.
    make(Policy::zxHkMarket());
    logic->requestStockList();
    ASSERT_TRUE(settle());
    QSignalSpy hkWhole(logic.get(), &QZLegacyListLogic::reloadData);
    // The same answer is merged twice under different tags, so only the tag can explain why the
    // first call changes nothing and the second sets the price.
    logic->mergeWatchlistAnswer(answer, "manualRefresh");
    EXPECT_NE(logic->leftDataArr.at(0).lastPrice, "321.0");
    EXPECT_EQ(hkWhole.count(), 0);
    logic->mergeWatchlistAnswer(answer, "bmp");
    EXPECT_EQ(logic->leftDataArr.at(0).lastPrice, "321.0");
    EXPECT_EQ(hkWhole.count(), 1);
}

TEST_F(QZLegacyScreensLogicTest, ZxHkMarketListsHongKongRowsAndOnlyShowsADrag)
{
    mixedWatchlist();
    make(Policy::zxHkMarket());
    // Loading opened the first Hong Kong item.
    ASSERT_TRUE(logic->currentSelectedStockItem);
    EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), "00700.HK");
    EXPECT_EQ(logic->leftTableSelectedRow, 0);
    QSignalSpy whole(logic.get(), &QZLegacyListLogic::reloadData);
    // This first refresh only turns the watchlist into rows, leaving out the US and A-share items
    // and the block. No quote request follows it yet.
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_EQ(rowCodes(), (QStringList{"00700.HK", "HSI.HK"}));
    // Without canReload the build waits for the next tick; the first tick
    // after appearing is the manual refresh, "__bmp", drawn whole.
    EXPECT_TRUE(detailsAsked().isEmpty());
    UserModel::currentUser()->setCanReadLv2(false);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(detailsAsked()[0].size(), 2);
    EXPECT_GE(whole.count(), 1);
    EXPECT_FALSE(logic->isFirstIn);
    // Later basic ticks ask the index rows, not marked.
    sandbox.broker.clearRecords();
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(codesOf(detailsAsked()[0]), QStringList{"HSI.HK"});
    // A drag is shown, not sent.
    whole.clear();
    // Takes row 1 to position 0. The rows change and are redrawn, but neither recorder is called,
    // unlike on the screen with the whole watchlist.
    ASSERT_TRUE(logic->acceptDrop(1, 0));
    EXPECT_EQ(rowCodes(), (QStringList{"HSI.HK", "00700.HK"}));
    EXPECT_EQ(whole.count(), 1);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(uploaded.isEmpty());
    // With canReload the build draws and asks at once.
    logic->canReload = true;
    sandbox.broker.clearRecords();
    logic->requestStockList();
    ASSERT_TRUE(settle());
    // The flag works once: the build uses it up, so it has to be set again for another immediate
    // request.
    EXPECT_FALSE(logic->canReload);
    EXPECT_EQ(detailsAsked().size(), 1);
}

TEST_F(QZLegacyScreensLogicTest, ZxUSMarketListsUsStocksAndBlocksAndAsksEveryRow)
{
    QString block;
    for (const SandboxSecurity &s : sandbox.broker.market().securities()) {
        if (s.dataType == QLatin1String("20007")) {
            block = s.securityCode;
            break;
        }
    }
    watchlist = {stock("AAPL"), stock(block.toLatin1().constData()), stock("00700.HK")};
    make(Policy::zxUSMarket());
    EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), "AAPL");
    EXPECT_FALSE(logic->isFirstIn);
    // The first refresh builds the rows; the next asks all of them.
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_EQ(rowCodes(), (QStringList{"AAPL", block}));
    EXPECT_TRUE(detailsAsked().isEmpty());
    // Only one row counts as visible, yet both are asked below, which shows that this screen does
    // not limit its quotes to the range.
    logic->setVisibleRowRange(0, 1);
    QSignalSpy whole(logic.get(), &QZLegacyListLogic::reloadData);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(codesOf(detailsAsked()[0]), (QStringList{"AAPL", block}));
    EXPECT_EQ(whole.count(), 1);
    EXPECT_FALSE(logic->leftDataArr.at(0).lastPrice.isEmpty());
    // The load entry keeps stocks and indexes only.
    logic->loadStockData();
    // The block is gone from the rows although it is still in the watchlist: this entry filters
    // more strictly than the refresh that listed both.
    EXPECT_EQ(rowCodes(), QStringList{"AAPL"});
    ASSERT_TRUE(settle());
    // Without Level-2: no bar, and the quotes again.
    sandbox.broker.clearRecords();
    QSignalSpy bar(logic.get(), &QZLegacyListLogic::bmpBarWanted);
    UserModel::currentUser()->setCanReadLv2(false);
    QZBMPSwitchHandle::postLev2Switch(false);
    ASSERT_TRUE(settle());
    ASSERT_EQ(bar.count(), 1);
    EXPECT_FALSE(bar.at(0).at(0).toBool());
    EXPECT_EQ(detailsAsked().size(), 1);
}

TEST_F(QZLegacyScreensLogicTest, DraggingRowDToTheTopSavesAndSendsTheOrderThenRefreshes)
{
    watchlist = {stock("00700.HK"), stock("AAPL"), stock("600000.SH"), stock("00005.HK")};
    make(Policy::marketAll());
    logic->requestStockList();
    ASSERT_TRUE(settle());
    const QStringList abcd = rowCodes();
    sandbox.broker.clearRecords();
    // Moves the last of four rows to the top: A, B, C, D becomes D, A, B, C. The other three keep
    // their order among themselves.
    ASSERT_TRUE(logic->acceptDrop(3, 0));
    const QStringList dabc{abcd[3], abcd[0], abcd[1], abcd[2]};
    EXPECT_EQ(rowCodes(), dabc);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], dabc.join(','));
    ASSERT_EQ(uploaded.size(), 1);
    QStringList texts;
    // The text sent is rebuilt from the rows after the drag: code, name and data type parted by a
    // bar, rows parted by a semicolon.
    for (const auto &row : logic->leftDataArr)
        texts.append(row.securityCode() + '|' + row.name + '|' + row.dataType);
    EXPECT_EQ(uploaded[0], texts.join(';'));
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(codesOf(detailsAsked()[0]), dabc);

    // A row without a data type keeps its entry and takes the watchlist's
    // item of its code.
    logic->leftDataArr[1].dataType.clear();
    // Row 1 now holds A without its type, so its entry ends in a bare bar before the next
    // semicolon. The saved list must still have all four codes, as its item comes from the
    // watchlist.
    logic->updateZXListToServerWithDataArr(logic->leftDataArr);
    EXPECT_EQ(saved.last(), dabc.join(','));
    EXPECT_TRUE(uploaded.last().contains(';' + abcd[0] + '|' + logic->leftDataArr.at(1).name + "|;"));
}

TEST_F(QZLegacyScreensLogicTest, MoveToFirstShowsTheNewOrderAtOnce)
{
    struct Case
    {
        const char *name;
        Policy policy;
        bool sends;
    };
    const Case cases[] = {
        {"all", Policy::marketAll(), true},
        {"hk", Policy::zxHkMarket(), false},
    };
    for (const Case &c : cases) {
        // Both cases share the fixture, so what the first one sent would otherwise be counted
        // against the second, which must send nothing.
        saved.clear();
        uploaded.clear();
        watchlist = {stock("00700.HK"), stock("00005.HK"), stock("00388.HK"), stock("00001.HK")};
        make(c.policy);
        logic->requestStockList();
        ASSERT_TRUE(settle());
        const QStringList abcd = rowCodes();
        ASSERT_EQ(abcd.size(), 4) << c.name;
        // Row 0 and no row do nothing.
        QSignalSpy whole(logic.get(), &QZLegacyListLogic::reloadData);
        logic->leftTableSelectedRow = 0;
        logic->rowAction(Action::MoveToFirst);
        EXPECT_EQ(rowCodes(), abcd);
        EXPECT_EQ(whole.count(), 0);
        // The right click marks row 3 as the one the next action works on; until here the
        // selection was row 0, which is already at the top.
        logic->rightClick(3);
        sandbox.broker.clearRecords();
        logic->rowAction(Action::MoveToFirst);
        EXPECT_EQ(rowCodes(), (QStringList{abcd[3], abcd[0], abcd[1], abcd[2]})) << c.name;
        EXPECT_GE(whole.count(), 1) << c.name << ": the table shows the rows acted on";
        EXPECT_EQ(logic->leftTableSelectedRow, 0) << c.name;
        EXPECT_EQ(uploaded.size(), c.sends ? 1 : 0) << c.name;
        ASSERT_TRUE(settle());
        EXPECT_EQ(detailsAsked().size(), 1) << c.name;
        m_scheduler.advance(QZLegacyListLogic::kSettleMs);
        EXPECT_EQ(logic->currentSelectedStockItem->securityCode(), abcd[3]) << c.name;
    }
}

TEST_F(QZLegacyScreensLogicTest, DeleteRemovesTheConfirmedStockWhereverTheRowsMoved)
{
    watchlist = {stock("00700.HK"), stock("AAPL"), stock("600000.SH")};
    make(Policy::marketAll());
    logic->requestStockList();
    ASSERT_TRUE(settle());
    // Inside this test the name hides the fixture's asked() function, so requests could not be
    // read through it here without qualifying the name.
    QSignalSpy asked(logic.get(), &QZLegacyListLogic::deleteConfirmationWanted);
    logic->rightClick(1);
    logic->rowAction(Action::DeleteOptional);
    ASSERT_EQ(asked.count(), 1);
    // While the question is open the watchlist changes and the rows follow.
    watchlist = {stock("600000.SH"), stock("00700.HK"), stock("AAPL")};
    // The rows are checked straight after this call without settling, so the rebuild has to happen
    // while the notice is being delivered.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QLatin1String(QZOptionalStocksManager::kQueryOptionalGroupSuccess));
    ASSERT_EQ(rowCodes(), (QStringList{"600000.SH", "00700.HK", "AAPL"}));
    // The stock is named by its code because positions may have changed: AAPL was row 1 when the
    // question was asked and is row 2 now. Deleting by the old position would remove 00700.HK.
    logic->deleteConfirmed("AAPL");
    EXPECT_EQ(removed, QStringList{"AAPL"});
    EXPECT_EQ(rowCodes(), (QStringList{"600000.SH", "00700.HK"}));
    // Gone meanwhile: nothing removed.
    logic->rightClick(1);
    logic->rowAction(Action::DeleteOptional);
    // The row disappears between question and answer, so the confirmed code matches nothing and
    // the list of removed stocks must stay as it was.
    logic->leftDataArr.removeAt(1);
    logic->deleteConfirmed("00700.HK");
    EXPECT_EQ(removed, QStringList{"AAPL"});
}

TEST_F(QZLegacyScreensLogicTest, RowMenuItemsAndActions)
{
    QString block;
    for (const SandboxSecurity &s : sandbox.broker.market().securities()) {
        if (s.dataType == QLatin1String("20007")) {
            block = s.securityCode;
            break;
        }
    }
    watchlist = {stock("00700.HK"), stock("600000.SH"), stock(block.toLatin1().constData())};
    make(Policy::marketAll());
    logic->requestStockList();
    ASSERT_TRUE(settle());
    // Six items; the alert off on a block row; nothing outside the rows.
    const auto titles = [](const QList<QZLegacyListLogic::RowMenuItem> &items) {
        QStringList out;
        for (const auto &i : items)
            out.append(i.title + (i.enabled ? "" : " (off)"));
        return out;
    };
    EXPECT_EQ(titles(logic->rightClick(0)),
              (QStringList{"交易", "删除自选", "查看报价", "置顶", "所属板块", "股票预警"}));
    EXPECT_EQ(titles(logic->rightClick(2)).last(), "股票预警 (off)");
    EXPECT_TRUE(logic->rightClick(3).isEmpty());
    EXPECT_EQ(titles(QZLegacyRowMenu::watchlistItems(false, "10000")).first(), "交易 (off)");

    // 交易 on the A-share row: the container's trade block, then the trade
    // view state; without a block nothing at all.
    logic->rightClick(1);
    QZStackArea::shareStackManager()->pushPreView({{"module", "market"}});
    // No trade block is set yet, so this first attempt must leave the module at "market". The
    // second attempt, with the block in place, records the stock and changes it to "trade".
    logic->rowAction(Action::Trade);
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module").toString(), "market");
    QStringList traded;
    logic->dealBlock = [&traded](const QZStockItem &item) { traded.append(item.securityCode()); };
    logic->rowAction(Action::Trade);
    EXPECT_EQ(traded, QStringList{"600000.SH"});
    EXPECT_EQ(QZStackArea::shareStackManager()->getPreViewInstance()->value("module").toString(), "trade");

    // 所属板块: the main window's stock, then its sections window.
    QStringList sections;
    // Records which stock the main window holds at the moment the sections window is opened, so
    // the test also proves the order: the stock has to be set first.
    QZMainWindowHook::setHoldControlRHandler([&sections] {
        const QZStockItem *current = QZMainWindowHook::currentSelectedStockItem();
        sections.append(current ? current->securityCode() : QString());
    });
    std::optional<QZStockItem> mainStock;
    QZMainWindowHook::setCurrentSelectedStockItemHandlers(
        [&mainStock]() -> const QZStockItem * { return mainStock ? &*mainStock : nullptr; },
        [&mainStock](const QZStockItem *s) { mainStock = s ? std::optional<QZStockItem>(*s) : std::nullopt; });
    logic->rightClick(0);
    // The main window starts with a different stock. If the action did not replace it, the
    // recorded code would be 00005.HK and not that of row 0.
    mainStock = QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000");
    logic->rowAction(Action::BelongSection);
    EXPECT_EQ(sections, QStringList{"00700.HK"});
    // The hooks are static and their handlers refer to local variables of this test, so they are
    // emptied before it ends. The checks in between use EXPECT, which goes on after a failure and
    // so still reaches this line.
    QZMainWindowHook::setHoldControlRHandler({});
    QZMainWindowHook::setCurrentSelectedStockItemHandlers({}, {});

    // 查看报价: the stock module on the row.
    QList<qint64> modules;
    QZMainWindowHook::setSwithToModuleHandler([&modules](qint64 module, const QZStockItem *) { modules.append(module); });
    logic->rowAction(Action::Search);
    EXPECT_EQ(modules, QList<qint64>{1});
    // Emptied for the same reason: the handler writes to the local list of modules, which ends
    // with the test.
    QZMainWindowHook::setSwithToModuleHandler({});
}

} // namespace
