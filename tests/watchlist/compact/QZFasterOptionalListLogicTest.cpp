// The compact watchlist list's logic on fake requests and subscriptions,
// under virtual time.

#include "watchlist/compact/QZFasterOptionalListLogic.h"

#include "platform/QZScheduler.h"
#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using CompactListLogic = QZFasterOptionalListLogic;
using CompactFlash = CompactListLogic::Flash;

// Code and data type are all a row needs here. The same list can be given to fastListGroup() and
// fastListSnapshot(), so that a group and its quotes match.
struct FastListStock
{
    const char *code;
    const char *dataType;
};

// Order numbers count from 1 in the order given. The 名 prefix marks a name as coming from the
// group answer, which lets the move-to-top test see whose name was saved.
OptStockGroupStocksGetResponse fastListGroup(std::initializer_list<FastListStock> stocks)
{
    OptStockGroupStocksGetResponse answer;
    int order = 1;
    for (const auto &s : stocks) {
        MemberOptionalStock *stock = answer.add_optionstocks();
        stock->set_securitycode(s.code);
        stock->set_name(std::string("名") + s.code);
        stock->set_datatype(s.dataType);
        stock->set_ordernum(order++);
    }
    return answer;
}

// By default the last price equals the previous close of 10.00, so every row starts unchanged and
// a pushed price gives its percentage directly: 10.10 is 1.00%.
HqQuerySimpleBySecurityCodesResponse fastListSnapshot(std::initializer_list<FastListStock> stocks,
                                                     const char *last = "10.00", const char *preClose = "10.00")
{
    HqQuerySimpleBySecurityCodesResponse answer;
    for (const auto &s : stocks) {
        SimpleBysecurityCodesVO *row = answer.add_data();
        row->set_securitycode(s.code);
        row->set_datatype(s.dataType);
        row->set_lastprice(last);
        row->set_precloseprice(preClose);
        row->set_status("0");
    }
    return answer;
}

// Carries no previous close, so the change in percent has to come from the close in the last
// snapshot.
StatisticsNotify fastListPush(const char *code, const char *last)
{
    StatisticsNotify push;
    push.set_stockcode(code);
    push.set_lastprice(last);
    return push;
}

// A list on fakes: what it asked, subscribed, cancelled and redrew.
class FastListFixture : public ::testing::Test
{
protected:
    void SetUp() override { makeLogic(); }

    // The services record what the logic asks instead of doing it, and answers are fed in by the
    // tests. The rights, the visible range and the stock lists are read from the fixture at each
    // call, so a test can change them halfway.
    void makeLogic()
    {
        CompactListLogic::Services s;
        s.requestGroup = [this](quint64 type, const QString &tag) { groupAsks << QStringLiteral("%1:%2").arg(type).arg(tag); };
        s.requestSnapshot = [this](const QString &codes) { snapshots << codes; };
        // The book holds what is subscribed at the moment, without duplicates, while subscribed
        // keeps each call as it was made. Tests of scrolling look at the book, tests of a single
        // call at the list.
        s.subscribe = [this](const CompactListLogic::Pairs &pairs) {
            for (const auto &p : pairs)
                if (!book.contains(p.first))
                    book << p.first;
            subscribed << pairs;
        };
        s.cancel = [this](const CompactListLogic::Pairs &pairs) {
            for (const auto &p : pairs)
                book.removeAll(p.first);
            cancelled << pairs;
        };
        // Stays true once set, so a later call with false cannot hide that grey market pushes were
        // observed.
        s.observePushes = [this](bool grey) { greyObserved = greyObserved || grey; };
        s.canReadLv2 = [this] { return lv2; };
        s.supportAStock = [this] { return aShares; };
        s.pushFrequencyNum = [this] { return pushFrequency; };
        s.isGreyMarketStock = [](const QString &code) { return code == QLatin1String("09999.HK"); };
        s.itemQueryOptional = [this] { return filtered; };
        s.wholeWatchlist = [this] { return whole; };
        // Only id 100 has a system name; other ids give an empty string. The sort requests show
        // the difference in their last field, 1 for 100 and 0 for a member's group.
        s.systemGroupName = [](const QString &id) { return id == QLatin1String("100") ? QStringLiteral("全部") : QString(); };
        s.saveWholeWatchlist = [this](const QString &text) { saved << text; };
        s.sortGroup = [this](const QString &all, const QString &id, const QString &sys) { sorts << all + "#" + id + "#" + sys; };
        s.visibleRange = [this] { return visible; };
        // Timers go through the shared scheduler and the clock below comes from the virtual time,
        // so both move only with time.advance() and the tests can check exact milliseconds.
        s.after = [](qint64 ms, std::function<void()> fn) { return QZScheduler::shared()->scheduleTimer(ms, false, std::move(fn)); };
        s.now = [this] { return time.now(); };
        logic = std::make_unique<CompactListLogic>(std::move(s));
        CompactListLogic::View v;
        v.reloadTable = [this] { ++tableReloads; };
        // The time is kept with each draw so that the gap between two draws can be measured.
        v.reloadRow = [this](qsizetype row, CompactFlash flash) { rowDraws.append({row, flash, time.now()}); };
        v.flashEnded = [this](qsizetype row) { flashEnds << row; };
        v.selectInTable = [this](qsizetype row) { tableSelections << row; };
        logic->setView(std::move(v));
        CompactListLogic::Handlers h;
        h.stockListHandle = [this](const QZStockItem &s) { handled << s.securityCode(); };
        h.stockListDetailsHandle = [this](const QZStockItem &s) { details << s.securityCode(); };
        h.stockListDealHanle = [this](const QZStockItem &s) { deals << s.securityCode(); };
        h.deleteStock = [this](const QZStockItem &s) { deletes << s.securityCode(); };
        h.stockWarning = [this](const QZStockItem &s) { warnings << s.securityCode(); };
        logic->setHandlers(std::move(h));
    }

    // The list loaded with its group and first snapshot.
    void load(std::initializer_list<FastListStock> stocks, quint64 type = CompactListLogic::kAll, const QString &tag = {})
    {
        // Type and tag come before the request, because an answer is taken only for the group the
        // list is set to.
        logic->setType(type);
        logic->setOptionalGroupTag(tag);
        logic->loadLocalStcokData();
        // The tag goes into the answer only for a user group; other types answer with an empty one
        // even if the list was given a tag such as 100.
        logic->groupAnswer(type, type == CompactListLogic::kUserGroup ? tag : QString(), fastListGroup(stocks));
        // The snapshot answer, not the group answer, is what makes the list subscribe, so after
        // load() the subscriptions are already in the book.
        logic->snapshotAnswer(fastListSnapshot(stocks));
    }

    struct Draw
    {
        qsizetype row;
        CompactFlash flash;
        qint64 at;
    };

    // Declared before the logic, so it outlives it: the logic's timers and clock depend on this
    // scope.
    QZVirtualTimeScope time;
    std::unique_ptr<CompactListLogic> logic;
    QStringList groupAsks, snapshots, saved, sorts, handled, details, deals, deletes, warnings, book;
    QList<CompactListLogic::Pairs> subscribed, cancelled;
    QList<Draw> rowDraws;
    QList<qsizetype> flashEnds, tableSelections;
    int tableReloads = 0;
    // Tests start with Level-2 and without the A-share right; they change these before load() when
    // the rows should be built otherwise.
    bool lv2 = true, aShares = false, greyObserved = false;
    double pushFrequency = 0;
    QList<QZStockItem> filtered, whole;
    // First row and number of rows, not first and last: {2, 2} means rows 2 and 3. The default
    // covers every list used here.
    QPair<qsizetype, qsizetype> visible{0, 20};
};

TEST_F(FastListFixture, GroupLoadingDropsUnknownTypesAndASharesWithoutTheRight)
{
    logic->loadLocalStcokData();
    // Type and tag joined by a colon; the tag of the whole list is empty.
    EXPECT_EQ(groupAsks, QStringList{"0:"});
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"00700.HK", "10000"}, {"X", "99999"}, {"Y", ""},
                                                        {"600000.SH", "30000"}, {"AAPL", "20000"}}));
    // Of five stocks two are left: 99999 and the empty type are unknown, and 600000.SH needs the
    // right that is off.
    ASSERT_EQ(logic->rowCount(), 2);
    EXPECT_EQ(logic->data().at(0).securitycode(), "00700.HK");
    EXPECT_EQ(logic->data().at(1).securitycode(), "AAPL");
    // One snapshot of the rows kept, as a compact JSON array.
    EXPECT_EQ(snapshots, QStringList{R"([{"securityCode":"00700.HK","dataType":"10000"},{"securityCode":"AAPL","dataType":"20000"}])"});

    // The right is asked again for each group answer, so the same logic accepts the A-share from
    // now on.
    aShares = true;
    logic->loadLocalStcokData();
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"600000.SH", "30000"}}));
    EXPECT_EQ(logic->rowCount(), 1);
    // Nothing usable empties the list.
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"X", "99999"}}));
    EXPECT_EQ(logic->rowCount(), 0);
}

// An answer is matched by type and tag together. Without that, switching quickly from one group to
// another would show the first group's stocks under the second.
TEST_F(FastListFixture, AGroupAnswerIsBuiltOnlyIntoTheGroupItWasAskedFor)
{
    logic->setType(CompactListLogic::kUserGroup);
    logic->setOptionalGroupTag("21");
    logic->loadLocalStcokData();
    EXPECT_EQ(groupAsks, QStringList{"4:21"});
    logic->setOptionalGroupTag("22");
    logic->loadLocalStcokData();
    // The late answer of group 21 fills nothing.
    logic->groupAnswer(CompactListLogic::kUserGroup, "21", fastListGroup({{"00700.HK", "10000"}}));
    EXPECT_EQ(logic->rowCount(), 0);
    // The wrong type is turned away as well, even though nothing has filled the list yet.
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"00700.HK", "10000"}}));
    EXPECT_EQ(logic->rowCount(), 0);
    logic->groupAnswer(CompactListLogic::kUserGroup, "22", fastListGroup({{"AAPL", "20000"}}));
    EXPECT_EQ(logic->rowCount(), 1);
}

TEST_F(FastListFixture, WithoutLevel2HongKongStocksOfTheAllListAreNeverSubscribedAndLeftOutLater)
{
    lv2 = false;
    load({{"00700.HK", "10000"}, {"HSI.HK", "10001"}, {"BK1.HK", "10006"}, {"AAPL", "20000"}});
    ASSERT_EQ(subscribed.size(), 1);
    // HSI.HK and BK1.HK stay in although their codes end in .HK: it is the row of type 10000 that
    // is left out, not the suffix.
    EXPECT_EQ(subscribed.first(), (CompactListLogic::Pairs{{"HSI.HK", "10001"}, {"BK1.HK", "10006"}, {"AAPL", "20000"}}));
    // The first snapshot answer has ended the first round, and this is why the refresh below
    // leaves 00700.HK out.
    EXPECT_FALSE(logic->ifFirstRef());
    snapshots.clear();
    logic->refreshAllStock();
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_FALSE(snapshots.first().contains("00700.HK"));
    EXPECT_TRUE(snapshots.first().contains("HSI.HK"));
    EXPECT_TRUE(snapshots.first().contains("BK1.HK"));
    // Leaving a row out must not spoil the JSON: the array closes right after the last row that is
    // kept.
    EXPECT_TRUE(snapshots.first().endsWith(R"("dataType":"20000"}])"));
}

TEST_F(FastListFixture, WithoutLevel2AUserGroupSubscribesItsHongKongRowsAndAnHKOnlyListRefreshesNothing)
{
    lv2 = false;
    load({{"00700.HK", "10000"}, {"00005.HK", "10000"}}, CompactListLogic::kUserGroup, "21");
    ASSERT_EQ(subscribed.size(), 1);
    // Both rows of type 10000 are subscribed here, while the same rows in the whole list would not
    // be.
    EXPECT_EQ(subscribed.first().size(), 2);
    snapshots.clear();
    logic->refreshAllStock();
    logic->refreshAllStock();
    // With the Hong Kong rows left out nothing remains to ask, so no request goes out at all
    // instead of one with an empty array.
    EXPECT_TRUE(snapshots.isEmpty());
}

TEST_F(FastListFixture, TheFirstRefreshAsksEveryRowAndLevel2RefreshesSendNothing)
{
    lv2 = false;
    logic->loadLocalStcokData();
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"00700.HK", "10000"}}));
    snapshots.clear();
    // No snapshot answer yet: the refresh still includes the Hong Kong row.
    logic->refreshAllStock();
    EXPECT_EQ(snapshots.size(), 1);
    // Still no snapshot has been answered, so it is the right alone that silences the refresh.
    lv2 = true;
    snapshots.clear();
    logic->refreshAllStock();
    EXPECT_TRUE(snapshots.isEmpty());
}

// For this type being live does not depend on Level-2, and so the scrolling rule of a live list
// applies: the subscription is dropped when scrolling begins.
TEST_F(FastListFixture, AUSListIsLiveWithoutLevel2)
{
    lv2 = false;
    logic->setType(CompactListLogic::kUS);
    EXPECT_TRUE(logic->isLive());
    load({{"AAPL", "20000"}}, CompactListLogic::kUS);
    logic->scrollBegan();
    EXPECT_TRUE(logic->subscribeData().isEmpty());
    EXPECT_TRUE(book.isEmpty());
    // The same logic stops being live as soon as its type changes, since the right is still off.
    logic->setType(CompactListLogic::kAll);
    EXPECT_FALSE(logic->isLive());
}

// A row is redrawn at most once in 300 ms. The first push draws at 0; the one at 100 waits for the
// rest of the floor, so nothing happens at 299 and the draw comes at 300.
TEST_F(FastListFixture, ThrottleDrawsAtOnceThenAtTheEndOfTheFloor)
{
    load({{"00700.HK", "10000"}});
    logic->applyPush(fastListPush("00700.HK", "10.10"));
    ASSERT_EQ(rowDraws.size(), 1);
    EXPECT_EQ(rowDraws.at(0).flash, CompactFlash::Rise);
    // (10.10 - 10.00) / 10.00 = 1.00%, against the close from the snapshot.
    EXPECT_EQ(logic->data().at(0).highandlowlimited(), "1.00%");
    time.advance(100);
    logic->applyPush(fastListPush("00700.HK", "9.90"));
    EXPECT_EQ(rowDraws.size(), 1);
    // The record shows the newest price at once; the redraw waits.
    EXPECT_EQ(logic->data().at(0).lastprice(), "9.90");
    time.advance(199);
    EXPECT_EQ(rowDraws.size(), 1);
    time.advance(1);
    ASSERT_EQ(rowDraws.size(), 2);
    EXPECT_EQ(rowDraws.at(1).at - rowDraws.at(0).at, 300);
    EXPECT_EQ(logic->data().at(0).highandlowlimited(), "-1.00%");
}

// A change that rounds to nothing is no fall: no minus before its 0.00%.
TEST_F(FastListFixture, AChangeRoundedToNothingHasNoMinus)
{
    load({{"00700.HK", "10000"}});
    // -0.0004 / 10.00 is -0.004%, which rounds to zero at two decimals. The 9.999 below gives
    // -0.01% and keeps its minus.
    logic->applyPush(fastListPush("00700.HK", "9.9996"));
    EXPECT_EQ(logic->data().at(0).highandlowlimited(), "0.00%");
    // Goes past the 300 ms floor, so the second push is not held back by the first.
    time.advance(1000);
    logic->applyPush(fastListPush("00700.HK", "9.999"));
    EXPECT_EQ(logic->data().at(0).highandlowlimited(), "-0.01%");
}

TEST_F(FastListFixture, APushOutOfViewWithTheShownPriceOrWithoutPreCloseIsNotDrawn)
{
    // Only row 0 is in view, which puts 00005.HK outside it.
    visible = {0, 1};
    load({{"00700.HK", "10000"}, {"00005.HK", "10000"}});
    logic->applyPush(fastListPush("00005.HK", "11.00")); // not in view
    logic->applyPush(fastListPush("00700.HK", "10.00")); // the shown price
    logic->applyPush(fastListPush("00700.HK", ""));
    EXPECT_TRUE(rowDraws.isEmpty());

    // Builds the list again, this time with a snapshot that has no previous close.
    logic->loadLocalStcokData();
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"00700.HK", "10000"}}));
    logic->snapshotAnswer(fastListSnapshot({{"00700.HK", "10000"}}, "10.00", ""));
    snapshots.clear();
    // Without a close no change can be worked out. The push is therefore not shown, the price
    // stays at 10.00, and a fresh snapshot is asked to supply what is missing.
    logic->applyPush(fastListPush("00700.HK", "10.50"));
    EXPECT_TRUE(rowDraws.isEmpty());
    EXPECT_EQ(snapshots.size(), 1);
    EXPECT_EQ(logic->data().at(0).lastprice(), "10.00");
}

// The three pushes arrive at the same moment on three different rows, so the throttle holds none
// of them back and each one shows its own flash.
TEST_F(FastListFixture, FlashColoursAndTheHighlightedRow)
{
    load({{"A.HK", "10000"}, {"B.HK", "10000"}, {"C.HK", "10000"}});
    logic->applyPush(fastListPush("A.HK", "9.00"));
    // Above 10.00, but by so little that the flash has no direction.
    logic->applyPush(fastListPush("B.HK", "10.0005"));
    // Highlights row 2. A highlighted row is still redrawn by a push, only without a flash.
    logic->changeSelectForRow(2, false);
    logic->applyPush(fastListPush("C.HK", "12.00"));
    ASSERT_EQ(rowDraws.size(), 3);
    EXPECT_EQ(rowDraws.at(0).flash, CompactFlash::Fall);
    EXPECT_EQ(rowDraws.at(1).flash, CompactFlash::Plain);
    EXPECT_EQ(rowDraws.at(2).flash, CompactFlash::None);
    // Both flashes end together on the list's one deadline, a second later.
    time.advance(999);
    EXPECT_TRUE(flashEnds.isEmpty());
    time.advance(1);
    // Row 2 had no flash, so no end is reported for it.
    EXPECT_EQ(flashEnds, (QList<qsizetype>{0, 1}));
}

TEST_F(FastListFixture, ScrollingResubscribesTheRowsInViewAndCancelsThoseThatLeft)
{
    load({{"A.HK", "10000"}, {"B.HK", "10000"}, {"C.HK", "10000"}, {"D.HK", "10000"}});
    // load() subscribed all four rows under the default range. With the narrower one, the next
    // snapshot answer has to cancel C and D.
    visible = {0, 2};
    logic->snapshotAnswer(fastListSnapshot({{"A.HK", "10000"}}));
    EXPECT_EQ(book, (QStringList{"A.HK", "B.HK"}));
    visible = {2, 2};
    // A snapshot answer subscribes the new view and gives up the rows that left.
    logic->snapshotAnswer(fastListSnapshot({{"A.HK", "10000"}}));
    EXPECT_EQ(book, (QStringList{"C.HK", "D.HK"}));
    // A live list drops its subscription while scrolling and renews it after.
    logic->scrollBegan();
    EXPECT_TRUE(book.isEmpty());
    // The range changes during the scroll, and only the one found at its end counts for the new
    // subscription.
    visible = {1, 2};
    logic->scrollEnded();
    EXPECT_EQ(book, (QStringList{"B.HK", "C.HK"}));
    // Losing Level-2 cancels.
    lv2 = false;
    // The call carries no value; the logic asks for the right itself, so the right has to change
    // first.
    logic->lev2Switched();
    EXPECT_TRUE(book.isEmpty());
}

TEST_F(FastListFixture, TheRightBackAsksAFreshSnapshotWhoseAnswerSubscribesTheRowsInView)
{
    lv2 = false;
    load({{"00700.HK", "10000"}, {"00005.HK", "10000"}, {"AAPL", "20000"}});
    EXPECT_FALSE(book.contains("00700.HK")) << "basic quotes: a snapshot alone";
    snapshots.clear();
    // Taken by another client and given back: the rows stood at the last
    // snapshot, unsubscribed, while the rest of the program was live again.
    lv2 = true;
    // Switching on only asks for a snapshot. The subscription waits for the answer, so the rows
    // have current prices before pushes are applied to them.
    logic->lev2Switched();
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_TRUE(snapshots.first().contains("00700.HK"));
    logic->snapshotAnswer(
        fastListSnapshot({{"00700.HK", "10000"}, {"00005.HK", "10000"}, {"AAPL", "20000"}}));
    // Sorted, because the order in the book depends on which rows were subscribed earlier and is
    // not what matters here.
    QStringList now = book;
    now.sort();
    EXPECT_EQ(now.join(' ').toStdString(), "00005.HK 00700.HK AAPL");
}

TEST_F(FastListFixture, GreyMarketRowsAlsoObservePush20)
{
    load({{"09999.HK", "10000"}});
    EXPECT_TRUE(greyObserved);
}

// ---- Selection and menu -----------------------------------------------------------------------

TEST_F(FastListFixture, RightClickHighlightsRunsTheHandlerAtOnceAndBelowTheRowsNothing)
{
    load({{"00700.HK", "10000"}, {"AAPL", "20000"}});
    // A right click runs the handler without delay, so nothing is left settling. The arrow keys
    // wait 150 ms instead.
    EXPECT_TRUE(logic->rightMouseDown(1));
    EXPECT_EQ(logic->selectRow(), 1);
    EXPECT_EQ(handled, QStringList{"AAPL"});
    EXPECT_FALSE(logic->isSettling());
    // With two rows, 2 is the first position below them.
    EXPECT_FALSE(logic->rightMouseDown(2));
    EXPECT_FALSE(logic->rightMouseDown(-1));
}

TEST_F(FastListFixture, MenuItemsByKind)
{
    // Without this right the A-share in the last place would be dropped and only six rows would be
    // left.
    aShares = true;
    load({{"00700.HK", "10000"}, {"HSI.HK", "10001"}, {"BK.HK", "10006"}, {"CN.HK", "10007"},
          {"W.HK", "10009"}, {"AAPL", "20000"}, {"600000.SH", "30000"}});
    ASSERT_EQ(logic->rowCount(), 7);
    const struct
    {
        // The titles are the same for each kind except 交易, which is there only for 10000 and
        // 20000. The warning entry is always last and is switched off, not removed, for 10006 and
        // 10007.
        qsizetype row;
        bool trade;
        bool warningEnabled;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {3, false, false},
                 {4, false, true}, {5, true, true}, {6, false, true}};
    for (const auto &c : cases) {
        ASSERT_TRUE(logic->rightMouseDown(c.row));
        const auto items = logic->menuItems();
        QStringList titles;
        for (const auto &item : items)
            titles << item.title;
        EXPECT_EQ(titles.contains("交易"), c.trade) << c.row;
        EXPECT_EQ(items.last().title, "股票预警");
        EXPECT_EQ(items.last().enabled, c.warningEnabled) << c.row;
        EXPECT_EQ(titles.first(), "查看报价");
    }
}

// Each move starts the 150 ms again. The moves come at 0, 100 and 200, so the handler runs once at
// 350, for the last row only; running through a list by key does not open every stock on the way.
TEST_F(FastListFixture, ArrowKeysRunTheHandlerOnce150msAfterTheLastMove)
{
    load({{"A.HK", "10000"}, {"B.HK", "10000"}, {"C.HK", "10000"}});
    logic->tableSelectionChanged(0);
    time.advance(100);
    logic->tableSelectionChanged(1);
    time.advance(100);
    logic->tableSelectionChanged(2);
    time.advance(149);
    EXPECT_TRUE(handled.isEmpty());
    time.advance(1);
    EXPECT_EQ(handled, QStringList{"C.HK"});
    // The same row again is no change.
    logic->tableSelectionChanged(2);
    time.advance(500);
    EXPECT_EQ(handled.size(), 1);
}

// Both functions are pure: they take the selected row, the row count and the rows per page, and
// return the new row and the way to scroll, or nothing without a valid selection.
TEST(QZFasterOptionalListPagesTest, PageUpAndDown)
{
    using Move = CompactListLogic::PageMove;
    const struct
    {
        bool up;
        qsizetype selected, rows, perPage;
        // Whether a move is returned at all; where it is false, the row and scroll after it are
        // not compared.
        bool any;
        qsizetype row;
        // The two ends differ. Going up, landing exactly on row 0 already counts as the top (10 -
        // 10), while going down, landing exactly on the last row is still a plain page (19 + 10 =
        // 29). Only passing it, as 25 + 10 = 35 does, is cut to 29 and scrolls to the bottom.
        Move::Scroll scroll;
    } cases[] = {
        {true, 2, 30, 10, true, 0, Move::ToTop},      // n < 0
        {true, 10, 30, 10, true, 0, Move::ToTop},     // n exactly 0
        {true, 15, 30, 10, true, 5, Move::ByPage},
        {true, -1, 30, 10, false, 0, Move::ByPage},   // no selection
        {true, 30, 30, 10, false, 0, Move::ByPage},   // beyond the last row
        {false, 29, 30, 10, true, 29, Move::ToBottom}, // from the last row
        {false, 5, 30, 10, true, 15, Move::ByPage},
        {false, 19, 30, 10, true, 29, Move::ByPage},
        {false, 25, 30, 10, true, 29, Move::ToBottom},
    };
    for (const auto &c : cases) {
        const auto move = c.up ? CompactListLogic::pageUp(c.selected, c.rows, c.perPage)
                               : CompactListLogic::pageDown(c.selected, c.rows, c.perPage);
        ASSERT_EQ(bool(move), c.any) << c.up << c.selected;
        if (!move)
            continue;
        EXPECT_EQ(move->row, c.row) << c.up << c.selected;
        EXPECT_EQ(move->scroll, c.scroll) << c.up << c.selected;
    }
}

// The flag tells the two uses of changeSelectForRow() apart: false highlights the row, true says
// that the row is being removed.
TEST_F(FastListFixture, RemovingRowsMovesTheHighlight)
{
    load({{"A", "20000"}, {"B", "20000"}, {"C", "20000"}, {"D", "20000"}, {"E", "20000"}, {"F", "20000"}});
    const struct
    {
        // With row 3 highlighted, removing row 5 below it changes nothing, removing row 1 above it
        // moves it up to 2, and removing row 3 itself leaves no highlight.
        qsizetype removed, after;
    } cases[] = {{5, 3}, {1, 2}, {3, -1}};
    for (const auto &c : cases) {
        logic->changeSelectForRow(3, false);
        logic->changeSelectForRow(c.removed, true);
        EXPECT_EQ(logic->selectRow(), c.after) << c.removed;
    }
    // Outside the rows nothing changes.
    logic->changeSelectForRow(2, false);
    logic->changeSelectForRow(6, false);
    logic->changeSelectForRow(-1, true);
    EXPECT_EQ(logic->selectRow(), 2);
}

TEST_F(FastListFixture, DeleteActsOnTheRightClickedStockAfterTheRowsWereRebuilt)
{
    load({{"A.HK", "10000"}, {"B.HK", "10000"}, {"C.HK", "10000"}});
    // The click remembers the stock, B.HK, and the menu's choices refer to it from then on.
    ASSERT_TRUE(logic->rightMouseDown(1));
    // A group answer rebuilds the rows between the click and the choice.
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"C.HK", "10000"}, {"B.HK", "10000"}, {"A.HK", "10000"}}));
    // The choice is found by its title, and the handler receives the stock that was clicked.
    logic->menuChosen("删除自选");
    EXPECT_EQ(deletes, QStringList{"B.HK"});
    // Once the stock has left the rows the choice does nothing.
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"C.HK", "10000"}}));
    // Row 0 still exists but holds C.HK, and neither choice may fall back on it.
    logic->menuChosen("删除自选");
    logic->menuChosen("交易");
    EXPECT_EQ(deletes.size(), 1);
    EXPECT_TRUE(deals.isEmpty());
    // The menu can still be built after its stock has gone, but every entry in it is disabled.
    for (const auto &item : logic->menuItems())
        EXPECT_FALSE(item.enabled) << item.title.toStdString();
}

TEST_F(FastListFixture, DragRowOneAboveRowFourPutsItAtThreeAndSends149)
{
    load({{"A", "20000"}, {"B", "10000"}, {"C", "20001"}, {"D", "20000"}, {"E", "20000"}}, CompactListLogic::kAll, "100");
    // The target is counted before B is taken out. Once it is out, D and E have moved up by one,
    // so above row 4 becomes place 3, between D and E.
    EXPECT_TRUE(logic->acceptDrop(1, 4));
    EXPECT_EQ(logic->data().at(3).securitycode(), "B");
    EXPECT_EQ(logic->selectRow(), 3);
    ASSERT_EQ(sorts.size(), 1);
    // Each entry is code, type and new position from 1, closed by a semicolon. After it come the
    // group id and 1, because 100 has a system name.
    EXPECT_EQ(sorts.first(), "A|20000|1;C|20001|2;D|20000|3;B|10000|4;E|20000|5;#100#1");
    // Dropping a row on its own place sends all the same; outside is refused.
    EXPECT_TRUE(logic->acceptDrop(0, 0));
    // A refused drop sends nothing, so the count below stays at two: the real move and the drop in
    // place.
    EXPECT_FALSE(logic->acceptDrop(0, 6));
    EXPECT_FALSE(logic->acceptDrop(9, 1));
    EXPECT_FALSE(logic->acceptDrop(0, -1));
    EXPECT_EQ(sorts.size(), 2);
    EXPECT_TRUE(sorts.last().endsWith("#100#1"));
}

TEST(QZFasterOptionalListTextsTest, GroupOrderEntries)
{
    QList<SimpleBysecurityCodesVO> rows(2);
    rows[0].set_securitycode("00700.HK");
    rows[0].set_datatype("10000");
    rows[1].set_securitycode(".DJI");
    rows[1].set_datatype("20001");
    // Positions count from 1, and the last entry is closed by a semicolon too.
    EXPECT_EQ(CompactListLogic::groupSortText(rows), "00700.HK|10000|1;.DJI|20001|2;");
}

TEST_F(FastListFixture, MoveToTopKeepsTheHiddenASharesInTheWholeWatchlist)
{
    // The whole watchlist still contains 600000.SH, which the filtered list below and the rows on
    // screen leave out.
    whole = {QZStockItem::itemWithCode("00700.HK", "腾讯", "10000"), QZStockItem::itemWithCode("600000.SH", "浦发", "30000"),
             QZStockItem::itemWithCode("AAPL", "苹果", "20000")};
    filtered = {whole.at(0), whole.at(2)};
    load({{"00700.HK", "10000"}, {"AAPL", "20000"}});
    ASSERT_TRUE(logic->rightMouseDown(1));
    snapshots.clear();
    logic->menuChosen("置顶");
    ASSERT_EQ(saved.size(), 1);
    // The text is built from the whole watchlist, so the A-share that is not shown is not lost on
    // saving. AAPL goes to the front with the name from its row, and the others keep their order
    // and names. Unlike the sort text, it has no semicolon at the end.
    EXPECT_EQ(saved.first(), "AAPL|名AAPL|20000;00700.HK|腾讯|10000;600000.SH|浦发|30000");
    EXPECT_EQ(logic->data().at(0).securitycode(), "AAPL");
    // The rows changed places, so their quotes are asked again.
    EXPECT_EQ(snapshots.size(), 1);
    // Row 0 does nothing.
    ASSERT_TRUE(logic->rightMouseDown(0));
    logic->menuChosen("置顶");
    EXPECT_EQ(saved.size(), 1);
}

// In a group of the member's own, the move stores that group's order, as a
// drag does, and leaves the whole watchlist alone (it once moved the row to
// the top of 全部 and left the group as it was).
TEST_F(FastListFixture, MoveToTopInAMembersGroupStoresThatGroupsOrder)
{
    whole = {QZStockItem::itemWithCode("00700.HK", "腾讯", "10000"),
             QZStockItem::itemWithCode("00005.HK", "汇丰", "10000"),
             QZStockItem::itemWithCode("AAPL", "苹果", "20000")};
    filtered = whole;
    load({{"00700.HK", "10000"}, {"00005.HK", "10000"}, {"AAPL", "20000"}},
         CompactListLogic::kUserGroup, QStringLiteral("7"));
    // Row 2 is AAPL, the last one, so the move pushes both Hong Kong rows down by one.
    ASSERT_TRUE(logic->rightMouseDown(2));
    snapshots.clear();
    logic->menuChosen("置顶");
    EXPECT_TRUE(saved.isEmpty()) << saved.join(u' ').toStdString();
    ASSERT_EQ(sorts.size(), 1);
    // The whole group is numbered anew, with AAPL at 1. The last field is 0 because 7 has no
    // system name.
    EXPECT_EQ(sorts.first(), "AAPL|20000|1;00700.HK|10000|2;00005.HK|10000|3;#7#0");
    EXPECT_EQ(logic->data().at(0).securitycode(), "AAPL");
    EXPECT_EQ(snapshots.size(), 1);
}

TEST_F(FastListFixture, ASelectionFollowsItsSecurityThroughANewGroupAnswer)
{
    // Selected C at row 2; the next answer orders the group otherwise, or
    // no longer holds C (then Enter must open nothing).
    const struct
    {
        std::initializer_list<FastListStock> next;
        // The row where C stands in the next answer, or -1 when it is absent, which includes an
        // empty answer.
        qsizetype after;
    } cases[] = {
        {{{"C", "20000"}, {"A", "20000"}, {"B", "20000"}, {"D", "20000"}}, 0},
        {{{"D", "20000"}, {"B", "20000"}, {"A", "20000"}, {"C", "20000"}}, 3},
        {{{"A", "20000"}, {"B", "20000"}, {"D", "20000"}}, -1},
        {{}, -1},
    };
    for (const auto &c : cases) {
        // Each case loads the same four rows and highlights C again, so none depends on what the
        // case before it left.
        load({{"A", "20000"}, {"B", "20000"}, {"C", "20000"}, {"D", "20000"}});
        logic->changeSelectForRow(2, false);
        ASSERT_EQ(logic->selectRow(), 2);
        logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup(c.next));
        EXPECT_EQ(logic->selectRow(), c.after) << c.after;
    }
}

TEST_F(FastListFixture, TheWantedStockIsSelectedWhenItsGroupHasArrived)
{
    load({{"A.HK", "10000"}});
    // The rows are dropped at once and the wanted stock is kept until an answer contains it. Its
    // name is empty here while the answer calls it 名B.HK, so the match cannot rest on the name.
    logic->clickTabToSelectRow(QZStockItem::itemWithCode("B.HK", "", "10000"));
    EXPECT_EQ(logic->selectRow(), -1);
    EXPECT_EQ(logic->rowCount(), 0);
    logic->groupAnswer(CompactListLogic::kAll, {}, fastListGroup({{"A.HK", "10000"}, {"B.HK", "10000"}}));
    // B.HK is found in the new rows at position 1, without another call from outside.
    EXPECT_EQ(logic->selectRow(), 1);
}

} // namespace
