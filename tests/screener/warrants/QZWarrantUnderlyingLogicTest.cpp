// The warrant screener's underlying and quote line against the sandbox: the
// quote mode, one subscription at a time, the throttle, late answers of an
// earlier underlying, hiding; and the line's texts.

#include "screener/warrants/QZWarrantUnderlyingLogic.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "common/CommonTools.h"
#include "screener/warrants/QZWarrantUnderlyingView.h"
#include "session/records/QZStockInfoEntity.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/TextFiledCursorSet.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QLabel>
#include <QTest>

namespace {

using Logic = qz::QZWarrantUnderlyingLogic;
using orderbooktest::kAlibaba;
using orderbooktest::kTencent;

// The underlying the logic starts from, HSI.HK; as an index it also serves as the case that is
// live without Level-2.
const QZStockItem kHsi = Logic::defaultItem();

// Fills only the fields the quote line reads. A key left out becomes an empty string, not a zero
// or "--", which is why cases without low and high expect " ~ " as their range.
QZStockInfoEntity lineEntity(const char *code, const char *dataType, const QVariantMap &fields, qint64 status = 0)
{
    QZStockInfoEntity entity;
    entity.setStockcode(QString::fromLatin1(code));
    entity.setDataType(QString::fromLatin1(dataType));
    entity.price = fields.value("price").toString();
    entity.setYClose(fields.value("yClose").toString());
    entity.zd = fields.value("zd").toString();
    entity.zdf = fields.value("zdf").toString();
    entity.low = fields.value("low").toString();
    entity.high = fields.value("high").toString();
    entity.setStatus(status);
    return entity;
}

// A snapshot is used only when three things meet: no Level-2, a Hong Kong market, and a kind that
// is not an index. Changing any one of them, as the other rows do, gives the push mode.
TEST(QZWarrantUnderlyingLineTest, QuoteModeByRightMarketAndKind)
{
    const struct
    {
        bool lv2;
        const char *dataType;
        Logic::QuoteMode mode;
    } cases[] = {
        {false, "10000", Logic::QuoteMode::Snapshot}, // Hong Kong stock without Level-2
        {false, "10002", Logic::QuoteMode::Snapshot},
        {false, "10001", Logic::QuoteMode::Push},     // an index
        {true, "10000", Logic::QuoteMode::Push},
        {false, "20000", Logic::QuoteMode::Push},     // not Hong Kong
    };
    for (const auto &c : cases) {
        qint64 market = 3, type = -1;
        // The data type is split into market and type by the shared helper, so the table checks
        // the mode from the codes that records really carry.
        CommonTools::judgeMarket(&market, &type, c.dataType);
        EXPECT_EQ(Logic::quoteMode(c.lv2, market, type), c.mode) << c.dataType << c.lv2;
    }
}

TEST(QZWarrantUnderlyingLineTest, TextsDecimalsAndColours)
{
    const struct
    {
        QZStockInfoEntity entity;
        const char *price;
        const char *range;
        // Theme keys rather than colours, so the expectations hold in any skin.
        const char *priceKey;
        const char *lowKey;
        const char *highKey;
    } cases[] = {
        {lineEntity("00700.HK", "10000",
                    {{"price", "12.5"},
                     {"yClose", "12.25"},
                     {"zd", "0.25"},
                     {"zdf", "2.04%"},
                     {"low", "12.25"},
                     {"high", "12.6"}}),
         "12.500 +0.250 +2.04%", "12.25 ~ 12.6", "kTheme_main_rise", "kTheme_main_stop",
         "kTheme_main_rise"},
        {lineEntity(
             "00700.HK", "10000",
             {{"price", "12.5"}, {"yClose", "12.5"}, {"zd", "0"}, {"zdf", "0.00%"}, {"low", "--"}}),
         "12.500 0.000 0.00%", "-- ~ ", "kTheme_main_stop", "kTheme_main_stop", "kTheme_main_stop"},
        {lineEntity("HSI.HK", "10001",
                    {{"price", "123456"}, {"yClose", "123000"}, {"zd", "456"}, {"zdf", "0.37%"}}),
         "123456.0 +456.0 +0.37%", " ~ ", "kTheme_main_rise", "kTheme_main_stop",
         "kTheme_main_stop"},
        {lineEntity("AAPL.US", "20000",
                    {{"price", "0.85"}, {"yClose", "0.9"}, {"zd", "-0.05"}, {"zdf", "-5.56%"}}),
         "0.8500 -0.0500 -5.56%", " ~ ", "kTheme_main_fall", "kTheme_main_stop",
         "kTheme_main_stop"},
        {lineEntity("00700.HK", "10000",
                    {{"price", "12.5"}, {"yClose", "0"}, {"zd", "0.25"}, {"zdf", "x"}}),
         "0.000 0.000 0.00%", " ~ ", "kTheme_main_stop", "kTheme_main_stop", "kTheme_main_stop"},
        {lineEntity("00700.HK", "10000",
                    {{"price", "12.5"}, {"yClose", "12"}, {"zd", "0.5"}, {"zdf", "4.17%"}}, 2),
         "12.500 +0.500 +4.17%", " ~ ", "", "kTheme_main_stop", "kTheme_main_stop"},
        // A new day's index at its close: unchanged, whatever a wider copy
        // of the single-precision value rounds to (once a rise, its range a
        // fall).
        {lineEntity("HSI.HK", "10001",
                    {{"price", "16987.23"},
                     {"yClose", "16987.23"},
                     {"zd", "0"},
                     {"zdf", "0.00%"},
                     {"low", "16987.23"},
                     {"high", "16987.23"}}),
         "16987.23 0.00 0.00%", "16987.23 ~ 16987.23", "kTheme_main_stop", "kTheme_main_stop",
         "kTheme_main_stop"},
        {lineEntity("HSI.HK", "10001",
                    {{"price", "17066.04"}, {"yClose", "17066.04"}, {"zd", "0"}, {"zdf", "0.00%"}}),
         "17066.04 0.00 0.00%", " ~ ", "kTheme_main_stop", "kTheme_main_stop", "kTheme_main_stop"},
    };
    for (const auto &c : cases) {
        // The line is worked out from the entity alone, so no widget, connection or subscription
        // is needed here.
        const Logic::Line line = Logic::quoteLine(c.entity);
        EXPECT_EQ(line.priceText, c.price) << c.price;
        EXPECT_EQ(line.rangeText, c.range) << c.price;
        EXPECT_EQ(line.priceColorKey, c.priceKey) << c.price;
        EXPECT_EQ(line.lowColorKey, c.lowKey) << c.price;
        EXPECT_EQ(line.highColorKey, c.highKey) << c.price;
    }
}

// Counts what the logic does to the outside: requests reaching the sandbox's broker, subscribe and
// cancel events in their order, and redraws. The order of those events is the main thing the tests
// below hold it to.
class QZWarrantUnderlyingLogicTest : public orderbooktest::OrderBookSandboxFixture
{
protected:
    // The logic is returned already appeared, because it subscribes only while shown. Its
    // callbacks read the fixture's fields at call time, so lv2 can be set before this call, and
    // the logic must be gone before the fixture is.
    std::unique_ptr<Logic> makeLogic()
    {
        qz::QZWarrantUnderlyingServices s;
        s.sockets = quotes.manager();
        s.subscriptions = subscriptions.get();
        s.canReadLv2 = [this] { return lv2; };
        s.pushFrequencyNum = [this] { return pushFrequency; };
        auto logic = std::make_unique<Logic>(s);
        logic->setRedrawBlock([this] { ++redraws; });
        logic->appear();
        return logic;
    }
    // Counts since the start of the test, not since the last check. In these tests 31 is the basic
    // data request that comes before a subscription, and 61 the snapshot request.
    int asked(qint32 type) const { return int(sandbox.broker.requests(SandboxChannel::Quote, type).size()); }
    // Never reset, and raised by the first answers too, so a test compares it with a value taken
    // beforehand.
    int redraws = 0;
};

TEST_F(QZWarrantUnderlyingLogicTest, APickAsksBasicDataThenSubscribesOnceAndTheSameCodeAsksNothing)
{
    auto logic = makeLogic();
    logic->queryCurrentStockData(kTencent);
    // The ordered item is filled when the subscription is made, which follows the basic data
    // answer; waiting for it covers both steps.
    ASSERT_TRUE(waitFor([&] { return logic->orderedItem().securityCode() == "00700.HK"; }));
    EXPECT_EQ(asked(31), 1);
    EXPECT_EQ(subscriptions->events, QStringList{"sub 11 00700.HK"});
    EXPECT_FALSE(logic->stockEntity().price.isEmpty());
    logic->queryCurrentStockData(kTencent);
    // A second request would show up only after the event loop has run, so the wait is needed
    // before checking that nothing happened.
    QTest::qWait(30);
    EXPECT_EQ(asked(31), 1);
    EXPECT_EQ(subscriptions->events.size(), 1);
    // Another underlying: the old one is cancelled before the new one.
    logic->queryCurrentStockData(kHsi);
    ASSERT_TRUE(waitFor([&] { return logic->orderedItem().securityCode() == "HSI.HK"; }));
    // The list holds all events since the start. Cancelling first keeps the rule of one live
    // subscription at a time.
    EXPECT_EQ(subscriptions->events, (QStringList{"sub 11 00700.HK", "cancel 11 00700.HK", "sub 11 HSI.HK"}));
}

TEST_F(QZWarrantUnderlyingLogicTest, WithoutLevel2AStockIsASnapshotAndAnIndexIsLive)
{
    lv2 = false;
    auto logic = makeLogic();
    logic->queryCurrentStockData(kTencent);
    // The mode is settled at the pick itself, before any answer has come.
    EXPECT_EQ(logic->currentMode(), Logic::QuoteMode::Snapshot);
    ASSERT_TRUE(waitFor([&] { return asked(61) == 1 && !logic->stockEntity().price.isEmpty(); }));
    EXPECT_EQ(asked(31), 0);
    EXPECT_TRUE(subscriptions->events.isEmpty());
    // A snapshot leaves no subscription behind, so moving to the index has nothing to cancel and
    // goes straight to the basic data request and the subscription.
    logic->queryCurrentStockData(kHsi);
    EXPECT_EQ(logic->currentMode(), Logic::QuoteMode::Push);
    ASSERT_TRUE(waitFor([&] { return subscriptions->events.contains("sub 11 HSI.HK"); }));
    EXPECT_EQ(asked(31), 1);
}

TEST_F(QZWarrantUnderlyingLogicTest, ALateAnswerOfThePreviousUnderlyingIsDropped)
{
    auto logic = makeLogic();
    // Two quick picks: only the second one's answer is taken and subscribed.
    logic->queryCurrentStockData(kTencent);
    // Picked before the event loop runs again, so the first request is still unanswered when the
    // underlying changes.
    logic->queryCurrentStockData(kAlibaba);
    ASSERT_TRUE(waitFor([&] { return logic->orderedItem().securityCode() == "09988.HK"; }));
    QTest::qWait(50);
    // The first pick must leave no trace at all: had its answer been taken, a subscription for
    // 00700.HK and its cancel would stand before this one.
    EXPECT_EQ(subscriptions->events, QStringList{"sub 11 09988.HK"});
    // An answer naming another code than the one now shown changes nothing.
    const QString price = logic->stockEntity().price;
    HqQueryBasicResponse late;
    late.mutable_data()->set_securitycode("00700.HK");
    late.mutable_data()->set_lastprice("1.000");
    // Called directly, past the connection, so the answer is judged by the code it names. The
    // price of 1.000 would be noticed if it were taken.
    logic->baseStockInfoCallback(late);
    EXPECT_EQ(logic->stockEntity().stockcode(), "09988.HK");
    EXPECT_EQ(logic->stockEntity().price, price);
    EXPECT_EQ(subscriptions->events.size(), 1);
}

TEST_F(QZWarrantUnderlyingLogicTest, PushesAreThrottledToAtLeastAThirdOfASecond)
{
    auto logic = makeLogic();
    logic->queryCurrentStockData(kTencent);
    ASSERT_TRUE(waitFor([&] { return !logic->orderedItem().securityCode().isEmpty(); }));
    // Moves the scheduler well past any wait left over from the first answers, so the first push
    // below meets an idle throttle.
    m_scheduler.advance(1000);
    const int before = redraws;
    StatisticsNotify push;
    push.set_stockcode("00700.HK");
    push.set_lastprice("400.2");
    orderbooktest::postPush(StatisticsMsgType, push);
    EXPECT_EQ(redraws, before + 1); // after a quiet spell: at once
    // With the first push at 0 ms, this one at 100 ms is held back: nothing is drawn up to 299 ms,
    // and at 300 ms one redraw shows the newest price, 400.4. Without that delayed redraw, the
    // last price before a quiet spell would never appear.
    m_scheduler.advance(100);
    push.set_lastprice("400.4");
    orderbooktest::postPush(StatisticsMsgType, push);
    EXPECT_EQ(redraws, before + 1);
    m_scheduler.advance(199);
    EXPECT_EQ(redraws, before + 1);
    m_scheduler.advance(1);
    EXPECT_EQ(redraws, before + 2); // 0.3 s after the first
    EXPECT_EQ(logic->stockEntity().price, "400.4");
    // A push for another code is ignored.
    push.set_stockcode("09988.HK");
    orderbooktest::postPush(StatisticsMsgType, push);
    // Long enough for a held redraw to fire, so the unchanged count shows that none was queued for
    // the other code.
    m_scheduler.advance(1000);
    EXPECT_EQ(redraws, before + 2);
}

TEST_F(QZWarrantUnderlyingLogicTest, HidingCancelsAndShowingAgainSubscribesAgain)
{
    auto logic = makeLogic();
    logic->queryCurrentStockData(kHsi);
    ASSERT_TRUE(waitFor([&] { return !logic->orderedItem().securityCode().isEmpty(); }));
    // Hiding gives up the subscription and clears the ordered item but keeps the chosen
    // underlying, so appear can subscribe again without a new pick.
    logic->disappear();
    EXPECT_EQ(subscriptions->events.last(), "cancel 11 HSI.HK");
    EXPECT_TRUE(logic->orderedItem().securityCode().isEmpty());
    logic->appear();
    ASSERT_TRUE(waitFor([&] { return !logic->orderedItem().securityCode().isEmpty(); }));
    EXPECT_EQ(subscriptions->events.last(), "sub 11 HSI.HK");
    // Showing again repeats the basic data request, since the prices may have moved while the line
    // was hidden.
    EXPECT_EQ(asked(31), 2);
    // The quote connection ready again: the snapshot again, no second subscription.
    orderbooktest::postPush(ToQueryBasicMsgType, StatisticsNotify());
    ASSERT_TRUE(waitFor([&] { return asked(31) == 3; }));
    QTest::qWait(30);
    // One subscription from the pick and one from showing again. The reconnect renews the data but
    // must not add a third.
    EXPECT_EQ(subscriptions->events.count("sub 11 HSI.HK"), 2);
    // Destruction releases the rest.
    logic.reset();
    EXPECT_EQ(subscriptions->events.last(), "cancel 11 HSI.HK");
}

TEST_F(QZWarrantUnderlyingLogicTest, TheViewShowsTheUnderlyingAndReportsAPick)
{
    QZWarrantUnderlyingView view({quotes.manager(), subscriptions.get(), [] { return true; }, [] { return 0.0; }});
    QStringList picks;
    view.setDidChooseBlock([&](const QZStockItem &item) { picks << item.securityCode(); });
    view.appear();
    // The field shows the code without its market suffix, HSI for HSI.HK, and the name goes to its
    // own label.
    view.setUnderlying(kHsi);
    EXPECT_EQ(view.searchView()->searchFiled()->text(), "HSI");
    EXPECT_EQ(view.stockNameLabel()->text(), QStringLiteral("恒生指数"));
    ASSERT_TRUE(waitFor([&] { return !view.logic()->stockEntity().price.isEmpty(); }));
    EXPECT_TRUE(view.priceAndHighLowLimitedLabel()->text().contains('%'));
    EXPECT_TRUE(view.waveMinLabel()->text().contains(" ~ "));
    EXPECT_TRUE(picks.isEmpty()); // setting is no pick
    // A clicked result row is picked, named by its English name without a Chinese one.
    QZSearchStockData row;
    row.setCode("00700.HK");
    row.setDataType("10000");
    row.setEnName("TENCENT");
    // Takes the path of a click on a search result, the only step in this test that may report a
    // pick; the sender isn't needed and is null.
    view.searchVcDidSelectedItem(nullptr, row);
    EXPECT_EQ(picks, QStringList{"00700.HK"});
    EXPECT_EQ(view.underlying().name(), "TENCENT");
    EXPECT_EQ(view.searchView()->searchFiled()->text(), "00700");
    // An emptied field shows the code again on a background click.
    view.searchView()->searchFiled()->clear();
    // Restores the text from the underlying still held, so clearing the field alone never changes
    // the choice.
    view.restoreSearchFieldIfEmpty();
    EXPECT_EQ(view.searchView()->searchFiled()->text(), "00700");
}

} // namespace
