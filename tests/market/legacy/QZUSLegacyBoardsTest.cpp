/*
 * Runs the list logic of the older US boards against a sandbox broker and checks the requests
 * recorded there as well as the rows, offsets and signals left behind. A test usually calls open()
 * with a policy, which returns once the first page has been answered, then acts on logic and calls
 * settle() so that the answers are merged before anything is compared. The broker keeps adding to
 * its record, so clearRecords() marks where counting starts, and its place before or after open()
 * decides whether the first page is counted. The quote right sits on the shared current user, and
 * delayed work moves on when m_scheduler is advanced. The last tests check the page that holds the
 * boards, and the row and column menus.
 */
#include "tests/market/legacy/QZLegacyTestFixture.h"
#include "tests/market/lists/QZStockListGridTestFixture.h"

#include "market/legacy/QZLegacyColumnMenu.h"
#include "market/legacy/QZLegacyRowMenu.h"
#include "market/legacy/QZUSLegacyBoards.h"
#include "market/us/QZUSMarket.h"
#include "sandbox/SandboxUSAShareLists.h"

#include <QAction>
#include <QSignalSpy>

namespace {

using Policy = QZLegacyListPolicy;
using QZUSLegacyBoardsTest = QZLegacyTestFixture;

// The result holds what was asked under this request number since the last clearRecords(), oldest
// first, so indexes and last() follow the order of asking.
QList<QZStockGridAsked> usAsked(const SandboxBroker &broker, qint32 number)
{
    return stockGridRequestsAsked(broker, number);
}

// Ties a policy to the request number it must use and to the filter fields that request must
// carry. The strings are compared with the recorded request, so a board that leaves a filter out
// is listed with an empty one.
struct BoardCase
{
    const char *name;
    Policy policy;
    qint32 number;
    const char *marketType, *listType, *type;
};

// Nasdaq, NYSE and AMEX share one request number and differ by marketType 1, 2 and 3, so a
// mixed-up exchange shows in that field and not in the count of requests.
const BoardCase kBoards[] = {
    {"nasdaq", Policy::nasdaq(), SandboxUSAShareLists::kUsMarketRequest, "1", "", ""},
    {"nyse", Policy::nyse(), SandboxUSAShareLists::kUsMarketRequest, "2", "", ""},
    {"amex", Policy::amex(), SandboxUSAShareLists::kUsMarketRequest, "3", "", ""},
    {"ccs", Policy::ccs(), SandboxUSAShareLists::kChinaConceptRequest, "", "", ""},
    {"all", Policy::usAllStocks(), SandboxHKBoards::kAllListRequest, "", "2", ""},
    {"etf", Policy::usEtf(), SandboxUSAShareLists::kUsEtfRequest, "", "", "0"},
};

// Runs the six boards twice, once with the Lv2 right and once without it, and expects the same
// requests both times. A board that began to depend on the right would fail in one of the two
// passes.
TEST_F(QZUSLegacyBoardsTest, EachBoardAsksItsFirstPageByCodeWithOrWithoutTheRight)
{
    for (const bool lv2 : {true, false}) {
        for (const BoardCase &c : kBoards) {
            // Cleared before open(), because the page that opening asks for is the one being
            // counted.
            sandbox.broker.clearRecords();
            // Set before open(), so that the board is opened under the right being tested.
            UserModel::currentUser()->setCanReadLv2(lv2);
            open(c.policy);
            const QList<QZStockGridAsked> pages = usAsked(sandbox.broker, c.number);
            // Stops the test here when the count is wrong, since the lines below index pages[0].
            ASSERT_EQ(pages.size(), 1) << c.name;
            EXPECT_EQ(pages[0].key, "securityCode") << c.name;
            EXPECT_EQ(pages[0].order, "ASC") << c.name;
            EXPECT_EQ(pages[0].offset, "0") << c.name;
            EXPECT_EQ(pages[0].limit, "100") << c.name;
            EXPECT_EQ(pages[0].marketType, c.marketType) << c.name;
            EXPECT_EQ(pages[0].listType, c.listType) << c.name;
            EXPECT_EQ(pages[0].code, "") << c.name;
            EXPECT_EQ(pages[0].type, c.type) << c.name;
            ASSERT_EQ(logic->leftDataArr.size(), 100) << c.name;
            // The offset is kept as text and names the next row to ask for: after rows 0 to 99 it
            // is "100".
            EXPECT_EQ(logic->pbOffset, "100") << c.name;
            EXPECT_EQ(logic->leftTableSelectedRow, 0) << c.name;
            // Holds in the pass without the right too, so a missing Lv2 right does not put these
            // boards in the BMP state.
            EXPECT_FALSE(logic->isBMP) << c.name;
            // No basic quotes on appearing: only the page was asked.
            EXPECT_TRUE(detailsAsked().isEmpty()) << c.name;
            // Every member pages at the scroll end.
            logic->scrollViewDidScrollToTriggerReload(0, 2400);
            ASSERT_TRUE(settle());
            // The record was not cleared after opening, so 2 means the first page plus one more
            // from the scroll.
            ASSERT_EQ(usAsked(sandbox.broker, c.number).size(), 2) << c.name;
            EXPECT_EQ(usAsked(sandbox.broker, c.number).last().offset, "100") << c.name;
            EXPECT_GT(logic->leftDataArr.size(), 100) << c.name;
            // The offset must follow the rows really received. A second page of 40 rows would give
            // 140 rows and "140", so a board with fewer than 200 members passes as well.
            EXPECT_EQ(logic->pbOffset, QString::number(logic->leftDataArr.size())) << c.name;
        }
    }
}

// Checks which key a clicked column sends and that a second click on the same column turns the
// order round. A column name and its key can differ by board: "ssrq" goes out as "listingDate" on
// Nasdaq but as "ssrq" on the ETF board.
TEST_F(QZUSLegacyBoardsTest, HeaderSortsAskTheServerWithTheirKeys)
{
    struct Case
    {
        const char *name;
        Policy policy;
        qint32 number;
        const char *column, *key;
    };
    const Case cases[] = {
        {"nasdaq listing date", Policy::nasdaq(), SandboxUSAShareLists::kUsMarketRequest, "ssrq", "listingDate"},
        {"etf listing date", Policy::usEtf(), SandboxUSAShareLists::kUsEtfRequest, "ssrq", "ssrq"},
        {"nasdaq pe", Policy::nasdaq(), SandboxUSAShareLists::kUsMarketRequest, "PE", "PE"},
        {"ccs blank", Policy::ccs(), SandboxUSAShareLists::kChinaConceptRequest, "", ""},
        {"all change", Policy::usAllStocks(), SandboxHKBoards::kAllListRequest, "highAndLowLimited",
         "highAndLowLimited"},
    };
    for (const Case &c : cases) {
        open(c.policy);
        // Cleared after open(), so the first page is not counted and exactly the two sort requests
        // remain.
        sandbox.broker.clearRecords();
        logic->headerClicked(c.column);
        ASSERT_TRUE(settle());
        logic->headerClicked(c.column);
        // The first sort has to be answered before the second click, and this wait is for the
        // second one, so that both requests are recorded in click order.
        ASSERT_TRUE(settle());
        const QList<QZStockGridAsked> sorts = usAsked(sandbox.broker, c.number);
        ASSERT_EQ(sorts.size(), 2) << c.name;
        EXPECT_EQ(sorts[0].key, c.key) << c.name;
        EXPECT_EQ(sorts[0].order, "DESC") << c.name;
        EXPECT_EQ(sorts[1].order, "ASC") << c.name;
        // A sort starts again from row 0 and asks for as many rows as are loaded, here the 100 of
        // the first page.
        EXPECT_EQ(sorts[0].offset, "0") << c.name;
        EXPECT_EQ(sorts[0].limit, "100") << c.name;
        EXPECT_EQ(logic->leftTableSelectedRow, 0) << c.name;
    }
    // The listing-date sort comes back in listing-date order, newest first.
    open(Policy::nasdaq());
    logic->headerClicked("ssrq");
    ASSERT_TRUE(settle());
    for (qsizetype i = 1; i < logic->leftDataArr.size(); ++i) {
        // Both dates are copied because remove() edits the string it is called on, and the rows
        // must stay as they are. Without the slashes they compare as text: 2021/03/05 becomes
        // 20210305, which ranks above 20201231.
        QString a = logic->leftDataArr.at(i - 1).listingDate, b = logic->leftDataArr.at(i).listingDate;
        EXPECT_GE(a.remove('/'), b.remove('/')) << i;
    }
    // "num" sorts nothing.
    sandbox.broker.clearRecords();
    // The row-number column has no server key, so the click must not send a request at all.
    logic->headerClicked("num");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(usAsked(sandbox.broker, SandboxUSAShareLists::kUsMarketRequest).isEmpty());
}

// Covers the number of rows a sort asks for when the table is empty, and how the direction
// argument becomes an order: -1 gives ASC, while 0 and 1 both give DESC.
TEST_F(QZUSLegacyBoardsTest, EmptyBoardSortsAskAWholePageAndDirectionsMapToOrders)
{
    open(Policy::amex());
    // Empties the table behind the logic's back, so a limit taken straight from the row count
    // would be 0.
    logic->leftDataArr.clear();
    sandbox.broker.clearRecords();
    logic->headerClicked("lastPrice");
    ASSERT_TRUE(settle());
    // The sort just answered has filled the table again, so it is emptied once more to test the
    // direct call under the same condition.
    logic->leftDataArr.clear();
    logic->reloadDataSortedBy("lastPrice", -1);
    ASSERT_TRUE(settle());
    logic->reloadDataSortedBy("lastPrice", 0);
    ASSERT_TRUE(settle());
    logic->reloadDataSortedBy("lastPrice", 1);
    ASSERT_TRUE(settle());
    const QList<QZStockGridAsked> sorts = usAsked(sandbox.broker, SandboxUSAShareLists::kUsMarketRequest);
    // One header click and three direct calls, in that order, give sorts[0] to sorts[3].
    ASSERT_EQ(sorts.size(), 4);
    EXPECT_EQ(sorts[0].limit, "100"); // not "0": the mend
    EXPECT_EQ(sorts[1].limit, "100");
    EXPECT_EQ(sorts[1].order, "ASC");
    EXPECT_EQ(sorts[2].order, "DESC");
    EXPECT_EQ(sorts[3].order, "DESC");
    EXPECT_EQ(sorts[2].limit, "100"); // the rows loaded by then
    EXPECT_EQ(sorts[3].marketType, "3");
}

// Loads two pages first, so that a sort which wrongly went back to a single page would show up as
// 100 rows or an offset of "100".
TEST_F(QZUSLegacyBoardsTest, AllUsSortPathSelectsRowZeroAndKeepsThePageOffset)
{
    for (const Policy &policy : {Policy::usAllStocks(), Policy::usEtf()}) {
        open(policy);
        logic->scrollViewDidScrollToTriggerReload(0, 2400);
        ASSERT_TRUE(settle());
        ASSERT_EQ(logic->pbOffset, "200");
        // Row 7 is selected and the first-entry flag is dropped, so the selection of row 0 seen
        // later has to come from the sort and not from opening the board.
        logic->leftTableSelectedRow = 7;
        logic->isFirstIn = false;
        // The spies are made after the paging has settled, which keeps signals from the loading
        // out of their counts.
        QSignalSpy sent(logic.get(), &QZLegacyListLogic::sendData);
        QSignalSpy scrolled(logic.get(), &QZLegacyListLogic::scrollToColumn);
        logic->reloadDataSortedBy("highAndLowLimited", 1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(scrolled.count(), 1);
        EXPECT_EQ(logic->leftDataArr.size(), 200);
        EXPECT_EQ(logic->leftTableSelectedRow, 0);
        ASSERT_GE(sent.count(), 1);
        // The last signal is the one that counts, since more than one may be sent. It must carry
        // the stock that stands in row 0 after the sort, not the one that stood there before.
        EXPECT_EQ(sent.last().at(0).toMap().value("item").value<QZStockItem>().securityCode(),
                  logic->leftDataArr.at(0).securityCode());
        EXPECT_EQ(sent.last().at(0).toMap().value("isUSAView").toBool(), true);
        EXPECT_EQ(sent.last().at(0).toMap().value("isETF").toBool(), policy.isETF);
        EXPECT_EQ(logic->pbOffset, "200");
        EXPECT_EQ(logic->pbSortOffset, "200");
        // Descending change: the first row moved most.
        EXPECT_GE(QString(logic->leftDataArr.at(0).highAndLowLimited).remove('%').toDouble(),
                  QString(logic->leftDataArr.at(199).highAndLowLimited).remove('%').toDouble());
    }
}

// An exchange code with no members gives an empty but working board. A refresh then asks for the
// first page again instead of asking for quotes, as there are no codes to ask quotes for.
TEST_F(QZUSLegacyBoardsTest, AForeignExchangeHasNoRowsAndAnEmptyBoardAsksItsFirstPageAgain)
{
    Policy foreign = Policy::nasdaq();
    // The policy is changed on a local copy and before open(), so the board sends this market type
    // from its first request on.
    foreign.marketType = "9";
    open(foreign);
    EXPECT_TRUE(logic->leftDataArr.isEmpty());
    EXPECT_EQ(logic->pbOffset, "0");
    sandbox.broker.clearRecords();
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    EXPECT_EQ(usAsked(sandbox.broker, SandboxUSAShareLists::kUsMarketRequest).size(), 1);
    EXPECT_TRUE(detailsAsked().isEmpty());
}

// Quotes are matched to rows by security code. The test puts one code in two rows, and both must
// get the new price while each keeps its own warning sign.
TEST_F(QZUSLegacyBoardsTest, QuotesReplaceEveryRowOfTheCodeKeepingTheBellAndVisibleOnly)
{
    open(Policy::nasdaq());
    // Row 3 becomes a copy of row 10. The different warning signs and the "stale" prices set next
    // show which fields a quote overwrites and which it leaves alone.
    logic->leftDataArr[3] = logic->leftDataArr.at(10);
    logic->leftDataArr[3].warningSign = "1";
    logic->leftDataArr[10].warningSign = "2";
    logic->leftDataArr[3].lastPrice = "stale";
    logic->leftDataArr[10].lastPrice = "stale";
    QSignalSpy visible(logic.get(), &QZLegacyListLogic::reloadVisibleData);
    QSignalSpy whole(logic.get(), &QZLegacyListLogic::reloadData);
    UserModel::currentUser()->setCanReadLv2(false);
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 1);
    EXPECT_EQ(detailsAsked()[0].size(), 40); // the visible rows, whatever the right
    EXPECT_NE(logic->leftDataArr.at(3).lastPrice, "stale");
    EXPECT_NE(logic->leftDataArr.at(10).lastPrice, "stale");
    EXPECT_EQ(logic->leftDataArr.at(3).warningSign, "1");
    EXPECT_EQ(logic->leftDataArr.at(10).warningSign, "2");
    // A merge of quotes repaints the visible rows once and does not reload the whole table.
    EXPECT_EQ(visible.count(), 1);
    EXPECT_EQ(whole.count(), 0);
    // No row on screen: "[]" asked all the same.
    logic->setVisibleRowRange(-1, 0);
    // With the range set to -1 the request still goes out, with an empty list of codes, so the
    // count rises to 2.
    logic->refreshStockListDetail();
    ASSERT_TRUE(settle());
    ASSERT_EQ(detailsAsked().size(), 2);
    EXPECT_TRUE(detailsAsked()[1].isEmpty());
    // An answer that finds the table emptied changes nothing and redraws nothing.
    HqDetailBySecurityCodesResponse answer;
    // The code is read while the rows are still there, as at(0) needs a row and the next line
    // removes them all.
    answer.add_data()->set_securitycode(logic->leftDataArr.at(0).securityCode().toStdString());
    logic->leftDataArr.clear();
    visible.clear();
    logic->mergeDetail(answer, false);
    EXPECT_TRUE(logic->leftDataArr.isEmpty());
    EXPECT_EQ(visible.count(), 0);
}

// Checks the delayed hand-off of the selected row after the board appears: coming back from
// "stock" sends nothing, coming from "market" sends once.
TEST_F(QZUSLegacyBoardsTest, AppearingHandsTheRowOffUnlessBackFromAnotherModule)
{
    open(Policy::nyse());
    QSignalSpy sent(logic.get(), &QZLegacyListLogic::sendData);
    for (const auto &[module, handsOff] : {std::pair<const char *, bool>{"stock", false}, {"market", true}}) {
        // The board leaves first and the view state is replaced while it is away, so
        // viewDidAppear() finds the new module. The spy is emptied as well, because it outlives
        // the loop's passes.
        logic->viewWillDisappear();
        lastViewState = {{"module", QString::fromLatin1(module)}};
        sent.clear();
        logic->viewDidAppear();
        // Stopping one millisecond short of the delay and then adding the last one pins the moment
        // of sending. A hand-off that came at once would fail here.
        m_scheduler.advance(QZLegacyListLogic::kHandOffMs - 1);
        EXPECT_EQ(sent.count(), 0) << module;
        m_scheduler.advance(1);
        EXPECT_EQ(sent.count(), handsOff ? 1 : 0) << module;
    }
}

// Covers what the AMEX board adds, then the page that holds the boards: its getters, its callback
// and the signals it passes on.
TEST_F(QZUSLegacyBoardsTest, AmexExtrasAndTheUsPageGetters)
{
    QZAMEXMarket board(services());
    QList<QString> handed;
    board.setUSJsBlock([&handed](const QZStockItem &item) { handed.append(item.securityCode()); });
    QZMraketSocketModel row;
    row.setSecurityCode("AAPL");
    row.dataType = "20000";
    board.logic()->leftDataArr.append(row);
    board.blockModel();
    // A row exists but none is selected, so the block must not be called. Selecting row 0 below is
    // what lets "AAPL" through.
    EXPECT_TRUE(handed.isEmpty()); // no selected row
    board.logic()->leftTableSelectedRow = 0;
    board.blockModel();
    EXPECT_EQ(handed, QList<QString>{"AAPL"});
    board.SetNSmenu();
    ASSERT_TRUE(board.rightClickMenu());
    QStringList titles;
    for (QAction *a : board.rightClickMenu()->actions()) {
        titles.append(a->text());
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
    EXPECT_EQ(titles, (QStringList{"查看报表详情", "删除股票", "交易", "移到最前"}));

    QZUSMarket page;
    QZAMEXMarket *amex = page.marketAMEXVc();
    ASSERT_TRUE(amex);
    // A getter returns the same board on each call. Were a new one made, callers would lose the
    // selection and the connections of the one they already hold.
    EXPECT_EQ(page.marketAMEXVc(), amex);
    EXPECT_EQ(page.marketCcsVC(), page.marketCcsVC());
    EXPECT_EQ(page.marketAllStocks(), page.marketAllStocks());
    const QZStockItem stock = QZStockItem::itemWithCode("AAPL", "苹果", "20000");
    amex->boardBlock()(stock); // no page callback: nothing happens
    QList<QString> opened;
    // Set after the boards were fetched and still reached by them, so a board's block looks up the
    // page's callback when it runs and does not keep an earlier copy.
    page.qzUsMarketBlock = [&opened](const QZStockItem &item) { opened.append(item.securityCode()); };
    amex->boardBlock()(stock);
    page.marketCcsVC()->boardBlock()(stock);
    page.marketAllStocks()->boardBlock()(stock);
    EXPECT_EQ(opened, (QList<QString>{"AAPL", "AAPL", "AAPL"}));

    // The page is each board's container: the selection, the right panel's
    // layout and the tick reach the module through the page, unchanged.
    QSignalSpy sent(page.logic(), &QZListPageLogic::sendData);
    QSignalSpy layout(page.logic(), &QZListPageLogic::refreshLayoutRightView);
    QSignalSpy ticked(page.logic(), &QZListPageLogic::threeSecondsRefresh);
    // The casts give the list one element type, which the loop needs because the three getters
    // return different classes.
    for (QZUSLegacyBoard *board : {static_cast<QZUSLegacyBoard *>(amex), static_cast<QZUSLegacyBoard *>(page.marketCcsVC()),
                                   static_cast<QZUSLegacyBoard *>(page.marketAllStocks())}) {
        board->logic()->viewDidAppear();
        board->logic()->refreshKLineWithStockItem(stock);
        board->logic()->reqRefshStockDetail();
        board->logic()->viewWillDisappear();
    }
    // Three boards, one selection each. A board not connected to the page would make it 2, a
    // doubled connection 6.
    ASSERT_EQ(sent.count(), 3);
    for (const QList<QVariant> &args : std::as_const(sent)) {
        const QVariantMap selection = args.at(0).toMap();
        EXPECT_EQ(selection.value("item").value<QZStockItem>().securityCode(), "AAPL");
        EXPECT_TRUE(selection.value("isUSAView").toBool());
        EXPECT_FALSE(selection.value("isETF").toBool());
    }
    ASSERT_EQ(layout.count(), 3);
    EXPECT_TRUE(layout.at(0).at(0).toBool());
    EXPECT_EQ(ticked.count(), 3);
}

// A page that fails must clear the loading flag and leave the offset alone. A flag left up would
// keep the member from selecting a row.
TEST_F(QZUSLegacyBoardsTest, FailedPageFreesTheSelection)
{
    open(Policy::ccs());
    // Has to be set before the scroll, since it applies to the next request on the quote channel,
    // which is the page that the scroll asks for.
    sandbox.broker.answerNextRequestWithCode(SandboxChannel::Quote, 1);
    logic->scrollViewDidScrollToTriggerReload(0, 2400);
    // Checked before settle() to show that the flag really went up; otherwise finding it down
    // afterwards would prove nothing.
    ASSERT_TRUE(logic->isRequestingMoreList);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(logic->isRequestingMoreList);
    EXPECT_TRUE(logic->isTableListReqReturn);
    // Still "100" and not "200": rows that did not arrive are not counted.
    EXPECT_EQ(logic->pbOffset, "100");
    // The click selects (the failed page does not lock it).
    ASSERT_TRUE(logic->selectionShouldChange());
    logic->selectionChanged(5, false);
    // The new row is read after kSettleMs has passed on the scheduler, as a selection is taken
    // over with that delay.
    m_scheduler.advance(QZLegacyListLogic::kSettleMs);
    EXPECT_EQ(logic->leftTableSelectedRow, 5);
}

// Checks the menu titles for each kind of screen, then that a removal names the stock the member
// right-clicked even when the rows have moved in between.
TEST_F(QZUSLegacyBoardsTest, RowMenuPerScreenKindAndTheConfirmedStockRemoved)
{
    const auto titles = [](const QList<QZLegacyListLogic::RowMenuItem> &items) {
        QStringList out;
        for (const auto &i : items)
            out.append(i.title);
        return out;
    };
    using Kind = Policy::RowMenu;
    struct Case
    {
        Kind kind;
        QStringList expected;
    };
    const Case cases[] = {
        {Kind::Board, {"添加自选", "交易", "股票预警"}},
        {Kind::IndexList, {"添加自选", "股票预警"}},
        {Kind::IndexConstituents, {"添加自选", "交易", "股票预警"}},
        {Kind::SectionBlocks, {"添加自选", "交易"}},
        {Kind::SectionConstituents, {"添加自选", "交易", "股票预警"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(titles(QZLegacyRowMenu::items(c.kind, false)), c.expected) << int(c.kind);
    EXPECT_FALSE(QZLegacyRowMenu::traits(Kind::SectionBlocks).tradeViewState);
    EXPECT_TRUE(QZLegacyRowMenu::traits(Kind::Board).tradeViewState);

    open(Policy::usAllStocks());
    // Copied before the sort, because row 4 will hold another stock by the time the removal is
    // confirmed.
    const QString held = logic->leftDataArr.at(4).securityCode();
    watchlist = {QZStockItem::itemWithCode(held, logic->leftDataArr.at(4).name, "20000")};
    // The stock is now in the watchlist, so the first title changes from adding to deleting.
    EXPECT_EQ(titles(logic->rightClick(4)), (QStringList{"删除自选", "交易", "股票预警"}));
    QSignalSpy asking(logic.get(), &QZLegacyListLogic::deleteConfirmationWanted);
    logic->rowAction(QZLegacyListLogic::RowAction::DeleteOptional);
    ASSERT_EQ(asking.count(), 1);
    // The rows move before the member confirms.
    logic->headerClicked("lastPrice");
    ASSERT_TRUE(settle());
    // Guards the test itself: if the sort had left this stock in row 4, removing by row and
    // removing by code would look the same.
    ASSERT_NE(logic->leftDataArr.at(4).securityCode(), held);
    logic->deleteConfirmed(held);
    EXPECT_EQ(removed, QStringList{held});
}

// Compares item counts and order per variant. The extended index list is the 12 basic items
// followed by 12 more, and the section constituents begin with the 13 items of the section blocks.
TEST(QZUSLegacyColumnMenuTest, VariantsHoldTheirItemsAndTheClickedColumnsIsOff)
{
    using Menu = QZLegacyListPolicy::ColumnMenu;
    const auto identifiersOf = [](Menu variant) {
        QStringList out;
        for (const auto &item : QZLegacyColumnMenu::items(variant))
            out.append(item.identifier);
        return out;
    };
    const QStringList index12{"lastPrice", "highAndLowLimited", "highAndLow", "volume", "turnOver", "openPrice",
                              "highPrice", "lowPrice", "preClosePrice", "PE", "swing", "totalMarketCap"};
    EXPECT_EQ(identifiersOf(Menu::Board).size(), 24);
    EXPECT_EQ(identifiersOf(Menu::UsIndexList), index12);
    const QStringList indexMore{"turnOverRatio", "avgTurnoverRate", "speed", "bidPrice", "askPrice", "bidVol",
                                "askVol", "PB", "totShr", "relativeRatio", "entrustRatio", "ssrq"};
    EXPECT_EQ(identifiersOf(Menu::UsIndexListExtended), index12 + indexMore);
    EXPECT_EQ(identifiersOf(Menu::SectionBlocks).size(), 13);
    EXPECT_EQ(identifiersOf(Menu::SectionConstituents).mid(0, 13), identifiersOf(Menu::SectionBlocks));
    EXPECT_EQ(identifiersOf(Menu::SectionConstituents).size(), 24);
    for (const Menu variant : {Menu::Board, Menu::UsIndexList, Menu::UsIndexListExtended, Menu::SectionBlocks}) {
        for (const auto &item : QZLegacyColumnMenu::items(variant)) {
            // The column right-clicked is PE, so its item must be off and the others on.
            EXPECT_EQ(QZLegacyColumnMenu::itemEnabled(variant, item.tag, "PE"), item.identifier != "PE")
                << item.identifier.toStdString();
        }
    }
    // A,B,C,D right-clicked on D, B chosen: A,C,D,B.
    QStringList order{"A", "B", "C", "D"};
    // The chosen column takes the index that the clicked one had. B is taken out, leaving A,C,D,
    // and goes in at D's old index 3, which is the end. Coming from the left it therefore lands
    // after D, and from the right it would land before.
    ASSERT_TRUE(QZLegacyColumnMenu::moveColumn(order, "B", "D"));
    EXPECT_EQ(order, (QStringList{"A", "C", "D", "B"}));
}

} // namespace
