// The compact base quote block: its field layout in both orientations, the
// value texts and colours, and against the sandbox broker (virtual time)
// what it asks, what it subscribes by market and right, the quick-change
// and Level-2 rules, and the push redraw throttle.

#include "quote/baseinfo/QZBaseInfoVC.h"

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/quote/RepaintTestSupport.h"

#include "common/CommonTools.h"
#include "common/text/QZPriceText.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "sandbox/SandboxFaults.h"
#include "session/member/QZBMPSwitchHandle.h"

#include "BasicReferenceDataMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <memory>

namespace {

using namespace orderbooktest;
using BaseField = qz::QZBaseInfoLogic::Field;
using BaseLogic = qz::QZBaseInfoLogic;
using BasePaint = QZBaseInfoVC::Paint;

// Data type "10001" is the string SubscriptionRule also passes through judgeMarket, so the pure
// rule and the sandbox run test the same kind of index.
const QZStockItem kBaseHSI = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");

// ---- Layout and texts, no server ---------------------------------------------------------

TEST(QZBaseInfoLogic, FieldsStandInLayoutOrderAtTheirFrames)
{
    // Vertical: open on top down to turnover, captions 44 x 18 at y 2 + 20 i.
    const QList<BaseField> vertical = BaseLogic::fieldOrder(true);
    // The list starts with the bottom line. Read with y growing upwards, index 0 (turnover) stands
    // at y 2 and index 5 (open) at y 102, which puts open on top.
    EXPECT_EQ(vertical, (QList<BaseField>{BaseField::Amount, BaseField::Volume, BaseField::PreClose,
                                          BaseField::Low, BaseField::High, BaseField::Open}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(BaseLogic::captionFrame(true, true, i), QRectF(0, 2 + 20 * i, 44, 18));
        // The value starts at x 44, exactly where the 44 wide caption ends, so the two boxes touch
        // without overlapping.
        EXPECT_EQ(BaseLogic::valueFrame(true, false, i), QRectF(44, 2 + 20 * i, 174, 18));
    }
    // Horizontal without price: open, high, low on the upper row.
    const QList<BaseField> horizontal = BaseLogic::fieldOrder(false);
    // Indexes 3 to 5 make the upper row because i / 3 is 1 for them, giving y 34 against y 8 for
    // indexes 0 to 2.
    EXPECT_EQ(horizontal.mid(3), (QList<BaseField>{BaseField::Open, BaseField::High, BaseField::Low}));
    for (int i = 0; i < 6; ++i) {
        // Three columns 114 apart and two rows 26 apart: index 4 (high) lands at x 8 + 114 = 122,
        // y 8 + 26 = 34.
        EXPECT_EQ(BaseLogic::captionFrame(false, false, i), QRectF(8 + 114 * (i % 3), 8 + 26 * (i / 3), 44, 18));
        // Only the left edge is pinned here. It is 41 past the caption's, so a horizontal value
        // box begins 3 inside the 44 wide caption box.
        EXPECT_EQ(BaseLogic::valueFrame(false, false, i).left(), 8 + 114 * (i % 3) + 41);
    }
    // With price: (high, low), (turnover, open), (previous close, volume) from the top.
    EXPECT_EQ(BaseLogic::captionFrame(false, true, 4), QRectF(123, 60, 44, 18));
    // With price there are two columns, at x 123 and 237, still 114 apart. Indexes 4 and 5 share
    // the row at y 60, the highest one when y grows upwards.
    EXPECT_EQ(BaseLogic::captionFrame(false, true, 5), QRectF(237, 60, 44, 18));
    EXPECT_EQ(BaseLogic::valueFrame(false, true, 1), QRectF(237 + 41, 8, 79, 18));
}

TEST(QZBaseInfoLogic, ValueTextsAndColours)
{
    struct Case
    {
        const char *what;
        QString got;
        QString expected;
    };
    // The second argument matters in the last two helpers: zdText drops the decimals when it gets
    // 8 (12.0 gives +12), and zdfText takes its sign from the change, so "0.40%" beside "12.0"
    // becomes "+0.40%".
    const Case cases[] = {
        {"volume in 亿", BaseLogic::amountText("123456789"), "1.235亿"},
        {"volume whole part", BaseLogic::amountText("8000.9"), "8000"},
        {"missing volume", BaseLogic::amountText(""), "--"},
        {"no trades yet", BaseLogic::amountText("0"), "0"},
        {"a few shares", BaseLogic::amountText("5"), "5"},
        {"hundreds of shares", BaseLogic::amountText("500.9"), "500"},
        {"volume in 万", BaseLogic::amountText("12345"), "1.235万"},
        {"placeholder volume", BaseLogic::amountText("--"), "--"},
        {"missing price", BaseLogic::valueText(""), "--"},
        {"no open yet", qz::QZPriceText::dayPriceText("0.00"), "--"},
        {"no high yet", qz::QZPriceText::dayPriceText("0"), "--"},
        {"missing low", qz::QZPriceText::dayPriceText(""), "--"},
        {"placeholder open", qz::QZPriceText::dayPriceText("--"), "--"},
        {"an open", qz::QZPriceText::dayPriceText("185.64"), "185.64"},
        {"rise", BaseLogic::zdText("1.20", 0), "+1.20"},
        {"zero change", BaseLogic::zdText("0.00", 0), "0.00"},
        {"fall", BaseLogic::zdText("-1.20", 0), "-1.20"},
        {"index future up", BaseLogic::zdText("12.0", 8), "+12"},
        {"index future down", BaseLogic::zdText("-12.0", 8), "-12"},
        {"percent follows the change", BaseLogic::zdfText("0.40%", "12.0"), "+0.40%"},
        {"percent at zero change", BaseLogic::zdfText("0.00%", "0"), "0.00%"},
    };
    // EXPECT rather than ASSERT lets one run report each failing row, named by its label.
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(BaseLogic::tone("385.2", "380"), BaseLogic::Tone::Rise);
    EXPECT_EQ(BaseLogic::tone("379", "380"), BaseLogic::Tone::Fall);
    // The comparison is by number, not by text: "380.000" and "380" differ as strings but are the
    // same price.
    EXPECT_EQ(BaseLogic::tone("380.000", "380"), BaseLogic::Tone::Same);
    // A placeholder must not be read as 0, which would come out as a fall against 380.
    EXPECT_EQ(BaseLogic::tone("--", "380"), BaseLogic::Tone::Same);
}

TEST(QZBaseInfoLogic, SubscriptionRule)
{
    // (Level-2, grey, market, stock type): HK stock, HK index (6), US stock.
    EXPECT_FALSE(BaseLogic::shouldSubscribe(false, false, 0, 0));
    // From the all-off case above, each of these three lines switches one input on, showing that
    // Level-2, grey market or market 2 is enough by itself.
    EXPECT_TRUE(BaseLogic::shouldSubscribe(true, false, 0, 0));
    EXPECT_TRUE(BaseLogic::shouldSubscribe(false, true, 0, 0));
    EXPECT_TRUE(BaseLogic::shouldSubscribe(false, false, 2, 0));
    qint64 market = 0;
    qint64 type = 0;
    // Market and type come from the data type string here, so the index case also depends on
    // judgeMarket reading "10001" as the rule expects.
    CommonTools::judgeMarket(&market, &type, "10001");
    EXPECT_TRUE(BaseLogic::shouldSubscribe(false, false, market, type));
}

// ---- Against the sandbox ----------------------------------------------------------------------

class QZBaseInfoVCTest : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // Tests start without the Level-2 right. Those that need it set it before calling make().
        lv2 = false;
    }
    void TearDown() override
    {
        // The block was built with the fixture's services, so it has to go before the base class
        // takes its own state down.
        block.reset();
        OrderBookSandboxFixture::TearDown();
    }

    // Builds a block, gives it a size and makes it appear by hand, since most tests never show the
    // widget. The returned pointer is borrowed: the next make() or block.reset() ends it. The new
    // block is constructed before the old one is destroyed, so a test that needs them strictly
    // apart resets the block first.
    QZBaseInfoVC *make(bool vertical, bool price)
    {
        block.reset(QZBaseInfoVC::initWithIsVertical(vertical, price, services()));
        block->resize(vertical ? 180 : 360, vertical ? 165 : 90);
        block->lifetime().appear();
        return block.get();
    }
    // Waits for the answer to one particular stock. The success flag does not say whose answer
    // came, so the entity's code is compared as well. Gives false when the wait runs out.
    bool answered(const QString &code)
    {
        return waitFor([&] { return block->reqBaseDataSuccess() && block->stockEntity().stockcode() == code; });
    }
    // Builds a push with only the code, last price and volume set. The other fields stay unset, so
    // tests using it should check nothing but these.
    static StatisticsNotify basePush(const QString &code, const char *price, const char *volume)
    {
        StatisticsNotify n;
        n.set_stockcode(code.toStdString());
        n.set_lastprice(price);
        n.set_volume(volume);
        return n;
    }

    std::unique_ptr<QZBaseInfoVC> block;
};

// Runs each mix of market, right and entry point through a fresh block, and compares the complete
// list of subscription events, so a doubled or needless subscription fails as well as a missing
// one.
TEST_F(QZBaseInfoVCTest, TheSubscriptionFollowsMarketRightAndEntry)
{
    struct Case
    {
        const char *what;
        QZStockItem stock;
        bool lv2;
        bool grey;
        bool viaQuoteTab;
        QStringList events;
    };
    const Case cases[] = {
        {"HK stock, no Level-2: snapshot only", kTencent, false, false, false, {}},
        {"HK stock with Level-2", kTencent, true, false, false, {"sub 11 00700.HK"}},
        {"grey-market stock", kTencent, false, true, false, {"sub 11 00700.HK"}},
        {"US stock in the card", kApple, false, false, false, {"sub 11 AAPL"}},
        {"US stock in the quote tab", kApple, false, false, true, {"sub 11 AAPL"}},
        {"HK index in the quote tab", kBaseHSI, false, false, true, {"sub 11 HSI.HK"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        lv2 = c.lv2;
        // The grey list holds security codes. It and the Level-2 flag are set before the block is
        // made and given its stock.
        grey = c.grey ? QStringList{c.stock.securityCode()} : QStringList();
        subscriptions->events.clear();
        make(true, true);
        if (c.viaQuoteTab)
            block->refreshPanelBaseInfo(c.stock);
        else
            block->setStockItem(c.stock);
        ASSERT_TRUE(answered(c.stock.securityCode()));
        EXPECT_EQ(subscriptions->events, c.events);
        // The values must be there in the snapshot-only case too: the answer fills the block
        // whether or not a subscription follows it.
        EXPECT_NE(block->valueText(BaseField::Open), "--");
        EXPECT_NE(block->priceText(), "--");
        // orderedItem() is the stock the block is subscribed to, and stays empty when nothing was
        // subscribed.
        EXPECT_EQ(block->orderedItem().securityCode(), c.events.isEmpty() ? QString() : c.stock.securityCode());
        // Destroying the block here keeps anything its destruction may record ahead of the next
        // round's events.clear().
        block.reset();
    }
}

TEST_F(QZBaseInfoVCTest, AGreyMarketStockAlsoTakesItsPreIpoPushes)
{
    // Level-2 stays off, so the grey list alone entitles this block to a subscription.
    grey = {kTencent.securityCode()};
    make(false, true);
    block->setStockItem(kTencent);
    ASSERT_TRUE(answered(kTencent.securityCode()));
    // Moves virtual time past the redraw interval, so the push below is drawn at once and can be
    // checked without another advance.
    m_scheduler.advance(1000);
    postPush(StatisticsPreIpoMsgType, basePush(kTencent.securityCode(), "399.8", "123456789"));
    EXPECT_EQ(block->priceText(), "399.8");
    EXPECT_EQ(block->valueText(BaseField::Volume), "1.235亿");
}

// Checks two separate guards: a slow answer to the first stock's request, and a foreign answer
// handed straight to the callback. Level-2 is on so that Tencent would be entitled to a
// subscription, which makes a wrongly accepted answer visible in the events.
TEST_F(QZBaseInfoVCTest, AQuickChangeShowsOnlyTheNewStock)
{
    lv2 = true;
    make(true, true);
    // The first stock's answer is held, so it comes after the second's.
    SandboxFaults held = sandbox.broker.faults(SandboxChannel::Quote);
    held.heldRequest = HqBasicDataQueryBasicRequestMsgType;
    held.holdMs = 1000;
    sandbox.broker.setFaults(SandboxChannel::Quote, held);
    block->setStockItem(kTencent);
    // The hold is lifted only after the first request is out, so it applies to Tencent's request
    // and not to Apple's.
    ASSERT_TRUE(waitFor([&] { return qz::Request::isPending(block->lifetime().owner(), "baseInfo"); }));
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
    block->setStockItem(kApple);
    ASSERT_TRUE(answered(kApple.securityCode()));
    // 1500 ms of virtual time is beyond the 1000 ms hold, so the first answer is released here.
    m_scheduler.advance(1500);
    // This wait is meant to run out: it keeps events turning long enough for the late answer to
    // arrive and do harm if it could.
    EXPECT_FALSE(waitFor([&] { return block->stockEntity().stockcode() != kApple.securityCode(); }));
    EXPECT_EQ(block->orderedItem().securityCode(), kApple.securityCode());
    EXPECT_EQ(subscriptions->events, QStringList{"sub 11 AAPL"});
    const QString open = block->valueText(BaseField::Open);

    // An answer for another security, whoever delivers it, changes nothing.
    HqQueryBasicResponse late;
    late.mutable_data()->set_securitycode("00700.HK");
    late.mutable_data()->set_openprice("1.000");
    // Calling the callback directly passes by the request bookkeeping, so only the comparison of
    // the answer's code with the current stock can reject it.
    block->baseStockInfoCallback(late);
    EXPECT_EQ(block->valueText(BaseField::Open), open);
    EXPECT_EQ(block->stockEntity().stockcode(), kApple.securityCode());
    EXPECT_EQ(subscriptions->events, QStringList{"sub 11 AAPL"});
}

// A change of security whose answer does not come, by either way the block
// is given one: no price, open, high or low of the security before stands
// under the new one's name.
TEST_F(QZBaseInfoVCTest, AChangeWhoseAnswerDoesNotComeLeavesNothingOfTheFirst)
{
    // Both entry points are covered: the card's setStockItem and the quote tab's
    // refreshPanelBaseInfo.
    for (const bool fromPanel : {false, true}) {
        SCOPED_TRACE(fromPanel ? "refreshPanelBaseInfo" : "setStockItem");
        // The round before ended with the broker silent, and the first stock needs a real answer.
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        make(true, true);
        block->setStockItem(kTencent);
        ASSERT_TRUE(answered(kTencent.securityCode()));
        // Without a real price on show first, the "--" checks below would pass on a block that was
        // never filled.
        ASSERT_NE(block->priceText(), "--");
        SandboxFaults silent;
        silent.silentRequest = HqBasicDataQueryBasicRequestMsgType;
        sandbox.broker.setFaults(SandboxChannel::Quote, silent);
        if (fromPanel)
            block->refreshPanelBaseInfo(kAlibaba);
        else
            block->setStockItem(kAlibaba);
        // No answer will come to wait for, so a fixed number of event rounds gives any deferred
        // work its chance to run.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(block->priceText(), "--");
        for (BaseField f : block->txtArray())
            EXPECT_EQ(block->valueText(f), "--");
        EXPECT_NE(block->stockEntity().stockcode(), kTencent.securityCode());
    }
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
}

// Follows one subscription through its life: taken, left alone when the same code is set again,
// swapped for another stock, and ended on disappearing. The exact event order matters, since the
// old stock has to be cancelled before the new one is subscribed.
TEST_F(QZBaseInfoVCTest, AStockChangeCancelsFirstAndTheSameCodeAsksNothing)
{
    lv2 = true;
    make(true, true);
    block->setStockItem(kTencent);
    ASSERT_TRUE(answered(kTencent.securityCode()));
    block->setStockItem(kTencent);
    // Checked straight after the call, while a request just sent would still be pending.
    EXPECT_FALSE(qz::Request::isPending(block->lifetime().owner(), "baseInfo"));
    block->setStockItem(kAlibaba);
    ASSERT_TRUE(answered(kAlibaba.securityCode()));
    EXPECT_EQ(subscriptions->events,
              (QStringList{"sub 11 00700.HK", "cancel 11 00700.HK", "sub 11 09988.HK"}));
    // Disappearing ends it too.
    block->lifetime().disappear();
    EXPECT_TRUE(block->orderedItem().securityCode().isEmpty());
    EXPECT_EQ(subscriptions->events.last(), "cancel 11 09988.HK");
}

// The trading page hidden over a market's new day: its card came back with
// the new day's open, high and low cleared by pushes beside the day before's
// previous close and change.
TEST_F(QZBaseInfoVCTest, AReQueryToldWhileHiddenIsAskedAtTheNextShowingOnly)
{
    lv2 = true;
    make(true, true);
    block->setStockItem(kTencent);
    ASSERT_TRUE(answered(kTencent.securityCode()));
    // Shows the block and tells whether that alone sent a request. The pending state is read
    // before the wait, because the wait then lets the request finish so that the next round starts
    // with none outstanding.
    const auto asksOnShowing = [&] {
        block->lifetime().appear();
        const bool asked = qz::Request::isPending(block->lifetime().owner(), "baseInfo");
        EXPECT_TRUE(waitFor(
            [&] { return !qz::Request::isPending(block->lifetime().owner(), "baseInfo"); }));
        return asked;
    };
    block->lifetime().disappear();
    EXPECT_FALSE(asksOnShowing()) << "a snapshot in hand is not asked again for nothing";
    block->lifetime().disappear();
    // Posted while the block is hidden. The block has to remember it until the next showing, and
    // the last check below shows that one showing uses it up.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(
        QZSocketNotificationNames::push(ToQueryBasicMsgType), QVariant());
    EXPECT_TRUE(asksOnShowing());
    block->lifetime().disappear();
    EXPECT_FALSE(asksOnShowing()) << "once";
}

// A day not traded yet (before New York's open after the day roll) comes
// with an open, high and low of 0: the card shows "--" for them.
TEST_F(QZBaseInfoVCTest, ADayNotTradedYetShowsNoOpenHighOrLow)
{
    make(false, true);
    block->setStockItem(kApple);
    ASSERT_TRUE(answered(kApple.securityCode()));
    HqQueryBasicResponse rolled;
    HqBasicDataVo *data = rolled.mutable_data();
    // The code must match the stock on show, or the callback drops the answer and the old values
    // stay.
    data->set_securitycode("AAPL");
    data->set_lastprice("182.67");
    data->set_precloseprice("182.67");
    data->set_openprice("0.00");
    data->set_highprice("0.00");
    data->set_lowprice("0.00");
    data->set_volume("0");
    block->baseStockInfoCallback(rolled);
    // The paint is checked as well as the text: compared as a number, 0 lies below the previous
    // close of 182.67 and would be painted as a fall.
    for (BaseField f : {BaseField::Open, BaseField::High, BaseField::Low}) {
        EXPECT_EQ(block->valueText(f), "--");
        EXPECT_EQ(block->valuePaint(f), BasePaint::Same);
    }
    EXPECT_EQ(block->valueText(BaseField::PreClose), "182.67");
    EXPECT_EQ(block->priceText(), "182.67");
}

TEST_F(QZBaseInfoVCTest, AStockWithoutDataTypeClearsTheBlock)
{
    make(false, true);
    block->setStockItem(kApple);
    ASSERT_TRUE(answered(kApple.securityCode()));
    // The code is the same as before and only the data type is empty, so the rule that a repeated
    // code asks nothing must not swallow this change.
    block->setStockItem(QZStockItem::itemWithCode("AAPL", "苹果", ""));
    for (BaseField f : block->txtArray()) {
        EXPECT_EQ(block->valueText(f), "--");
        EXPECT_EQ(block->valuePaint(f), BasePaint::Same);
    }
    EXPECT_EQ(block->priceText(), "--");
    // The change and its percentage fall back to zero texts, unlike the price and the fields,
    // which fall back to "--".
    EXPECT_EQ(block->zdText(), "0.00");
    EXPECT_EQ(block->zdfText(), "0.00%");
    // A US stock is subscribed without any right, so there was a subscription here that clearing
    // had to end.
    EXPECT_TRUE(block->orderedItem().securityCode().isEmpty());
}

// Takes the Level-2 right away and gives it back. A plain stock loses its subscription at once and
// regains it through a new answer, while a grey-market stock keeps its own throughout because its
// entitlement does not rest on Level-2.
TEST_F(QZBaseInfoVCTest, LosingLevelTwoCancelsUnlessGreyMarket)
{
    struct Case
    {
        const char *what;
        bool grey;
        bool kept;
    };
    for (const Case &c : {Case{"plain stock", false, false}, Case{"grey-market stock", true, true}}) {
        SCOPED_TRACE(c.what);
        lv2 = true;
        grey = c.grey ? QStringList{kTencent.securityCode()} : QStringList();
        subscriptions->events.clear();
        make(true, true);
        block->setStockItem(kTencent);
        ASSERT_TRUE(answered(kTencent.securityCode()));
        // The right itself changes before the switch is announced, so whatever reads it in
        // response sees the new state.
        lv2 = false;
        QZBMPSwitchHandle::postLev2Switch(false);
        EXPECT_EQ(!block->orderedItem().securityCode().isEmpty(), c.kept);
        EXPECT_EQ(subscriptions->events.contains("cancel 11 00700.HK"), !c.kept);
        // Gaining it again asks again, and the answer subscribes.
        lv2 = true;
        QZBMPSwitchHandle::postLev2Switch(true);
        // For the plain stock this waits for a request and its answer. For the grey-market one the
        // subscription was never dropped, so the condition already holds.
        ASSERT_TRUE(waitFor([&] { return !block->orderedItem().securityCode().isEmpty(); }));
        block.reset();
    }
}

TEST_F(QZBaseInfoVCTest, PushesRedrawAtMostOncePerInterval)
{
    lv2 = true;
    pushFrequency = 0.1; // still throttled at 0.3 s
    make(true, true);
    block->setStockItem(kTencent);
    ASSERT_TRUE(answered(kTencent.securityCode()));
    // Lets the interval after the first answer run out, so the count starts from a quiet block.
    m_scheduler.advance(1000);
    const int before = block->reloads();
    // Ten pushes a second for two seconds.
    for (int i = 0; i < 20; ++i) {
        // Prices run from 390 to 409, all different, so the price text tells which push was drawn
        // last.
        postPush(StatisticsMsgType, basePush(kTencent.securityCode(), QByteArray::number(390 + i).constData(), "8000"));
        m_scheduler.advance(100);
    }
    const int redraws = block->reloads() - before;
    // 20 pushes 100 ms apart span 2 s, and 2 / 0.3 is about 6.7, hence 6 or 7 redraws depending on
    // where the intervals fall.
    EXPECT_GE(redraws, 6);
    EXPECT_LE(redraws, 7);
    // 400 ms is longer than one interval, so a push still held back at the end of the burst gets
    // drawn.
    m_scheduler.advance(400);
    // The burst ends drawn with the last push.
    EXPECT_EQ(block->priceText(), "409");
    // Another stock's push is dropped.
    postPush(StatisticsMsgType, basePush("09988.HK", "1", "1"));
    m_scheduler.advance(400);
    // The interval has passed again, so a price of 1 would be on show by now if the other stock's
    // push had been taken.
    EXPECT_EQ(block->priceText(), "409");
}

// Changes one value at a time in a single reused answer and checks which region gets painted.
// Comparing the shown picture with a whole paint then proves that the partial repaint left nothing
// stale behind.
TEST_F(QZBaseInfoVCTest, ANewAnswerRepaintsOnlyTheLinesItChangedAndTheScreenMatchesAWholePaint)
{
    // Without Level-2 a Hong Kong block follows nothing: only the answers
    // below move it.
    for (const bool vertical : {true, false}) {
        make(vertical, true);
        // Qt sends paint events only to visible widgets, so unlike the other tests this one has to
        // show the block.
        block->show();
        block->setStockItem(kTencent);
        ASSERT_TRUE(answered(kTencent.securityCode()));
        HqQueryBasicResponse answer;
        HqBasicDataVo *data = answer.mutable_data();
        data->set_securitycode(kTencent.securityCode().toStdString());
        data->set_precloseprice("300.200");
        data->set_openprice("300.400");
        data->set_lastprice("301.400");
        data->set_volume("14090000");
        // Puts known values on show before the recorder is attached, so each later answer differs
        // from the one before in one field only.
        block->baseStockInfoCallback(answer);
        repainttest::PaintRegionRecorder painted(block.get());
        // Discards what has been painted so far, so the next take() holds only what the next
        // answer caused.
        painted.take();
        // valueRect() goes by position in the layout, which differs between orientations, so the
        // index is looked up for each block.
        const int volume = block->titArray().indexOf(QZBaseInfoVC::Field::Volume);
        const int open = block->titArray().indexOf(QZBaseInfoVC::Field::Open);

        // A new price alone: the price line, not the fields.
        data->set_lastprice("301.600");
        block->baseStockInfoCallback(answer);
        QRegion region = painted.take();
        EXPECT_TRUE(region.contains(block->priceRect().toAlignedRect())) << vertical;
        if (vertical) {
            // The horizontal block's lines share their rows with other fields.
            EXPECT_FALSE(region.intersects(block->valueRect(volume).toAlignedRect()));
            EXPECT_FALSE(region.intersects(block->valueRect(open).toAlignedRect()));
        }
        EXPECT_EQ(repainttest::shownPicture(block.get()), repainttest::wholePicture(block.get())) << vertical;

        // A new volume alone: its line shows it (the whole paint above aside).
        painted.take();
        data->set_volume("987654321");
        block->baseStockInfoCallback(answer);
        region = painted.take();
        EXPECT_TRUE(region.contains(block->valueRect(volume).toAlignedRect())) << vertical;
        // The reverse of the price check: a volume change must leave the price line alone in both
        // orientations.
        EXPECT_FALSE(region.intersects(block->priceRect().toAlignedRect())) << vertical;
        EXPECT_EQ(block->valueText(QZBaseInfoVC::Field::Volume), "9.877亿");
        EXPECT_EQ(repainttest::shownPicture(block.get()), repainttest::wholePicture(block.get())) << vertical;

        // The same values again paint nothing.
        painted.take();
        block->baseStockInfoCallback(answer);
        // An unchanged answer has to be recognised by comparing values, since the callback itself
        // runs each time.
        EXPECT_TRUE(painted.take().isEmpty()) << vertical;
    }
}

} // namespace
