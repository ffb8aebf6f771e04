// The modify-order pane's logic against the sandbox: filling a live or a
// condition order, its maxima and unit size for the order shown only, price
// sources, presets, and sending a modification once with its answers.

#include "tests/trade/ticket/QZTradeModWindowFixture.h"

#include "common/text/TradeDecimal.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "session/codetable/QZSearchStockData.h"
#include "session/records/QZStockItem.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/ticket/QZTradeModLogic.h"
#include "trade/ticket/TradeModVCDelegate.h"
#include "trade/ticket/TradeViewDataRequest.h"

#include "AlertCondOrderMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QSet>

#include <functional>
#include <memory>

namespace {

using Channel = SandboxChannel;
using Alert = QZTradeModLogic::Alert;

OrderVo liveOrder(const char *code, const char *side, const char *price, const char *amount,
                  const char *dealt = "0", const char *type = "增强限价盘", const char *typeNum = "2")
{
    OrderVo order;
    order.set_entrustid("9001");
    order.set_stockcode(code);
    order.set_stockname("测试");
    order.set_entrustbs(side);
    order.set_entrustprice(price);
    order.set_entrustamount(amount);
    order.set_businessamount(dealt);
    order.set_entrusttype(type);
    order.set_entrusttypenum(typeNum);
    return order;
}

CondOrder condOrder(int priceType, const char *price = "300.000")
{
    CondOrder order;
    order.set_id("C1");
    order.set_status(1); // waiting: the server takes changes
    order.set_exchangetype("K");
    order.set_securitycode("00700.HK");
    order.set_stockname("腾讯控股");
    order.set_buyorsell(1);
    order.set_condprice(price);
    order.set_condpricetype(priceType);
    order.set_volume(200);
    order.set_cond1type("1");
    order.set_cond1value("290.000");
    order.set_condandor("0");
    return order;
}

struct DelegateRecorder : TradeModVCDelegate
{
    int successes = 0;
    void tradeModViewChangeOrderSucess() override { ++successes; }
};

class QZTradeModLogicTest : public QZTradeModWindowFixture
{
protected:
    void SetUp() override
    {
        QZTradeModWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        accounts = SandboxTradeAccounts::of(&sandbox.broker);
        matching = SandboxOrderMatching::of(&sandbox.broker);
        matching->setMatchingEnabled(false);
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QLatin1String(QZTradeModLogic::kDealOrderBuySell), {},
            [this](const QZNotification &) { ++dealOrderPosts; });
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QLatin1String(QZTradeModLogic::kClinchaDealNotification), {},
            [this](const QZNotification &) { ++clinchaPosts; });
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QLatin1String(QZTradeModLogic::kUpDateLock), {},
            [this](const QZNotification &) { ++upDateLockPosts; });
    }

    void TearDown() override
    {
        logicPane.reset();
        QZNotificationCenter::defaultCenter()->removeObserver(&observer);
        QZTradeModWindowFixture::TearDown();
    }

    // The window's services with the alerts and the window recorded.
    QZTradeModLogic::Services services()
    {
        QZTradeModLogic::Services s = QZTradeModWindowFixture::services();
        s.oddLotPhone = [] { return QStringLiteral("2888 0000"); };
        s.isMargin = [this](qint64) { return margin; };
        s.showAlert = [this](const Alert &alert, std::function<void()> dismissed) {
            alerts.append(alert);
            if (dismissed)
                dismissed();
        };
        s.closeWindow = [this] { ++closes; };
        return s;
    }

    QZTradeModLogic &open(qint64 market, bool hasCondOrder = false)
    {
        logicPane = std::make_unique<QZTradeModLogic>(market, hasCondOrder, services());
        logicPane->setDelegate(&delegate);
        return *logicPane;
    }

    // The unit size arrived (request 31 answered).
    bool unitKnown() { return waitFor([this] { return logicPane->tempStep() > 0; }); }

    int quoteSent(qint32 number) const
    {
        return int(sandbox.broker.requests(Channel::Quote, number).size());
    }

    QString place(const char *code, const char *price, const char *amount, const char *side)
    {
        TradeViewDataRequest request;
        request.setSockets(manager.get());
        const int before = int(accounts->orders(QLatin1String(kFull), QStringLiteral("K")).size());
        request.reqOrderEffectiveEntrustInfo(QLatin1String(code), QLatin1String(price),
                                             QLatin1String(amount), QLatin1String(side),
                                             QStringLiteral("2"), QStringLiteral("K"));
        if (!waitFor([&] {
                return accounts->orders(QLatin1String(kFull), QStringLiteral("K")).size() > before;
            }))
            return {};
        return accounts->orders(QLatin1String(kFull), QStringLiteral("K")).constLast().entrustId;
    }

    SandboxTradeAccounts *accounts = nullptr;
    SandboxOrderMatching *matching = nullptr;
    bool margin = true;
    QList<Alert> alerts;
    int closes = 0;
    int dealOrderPosts = 0;
    int clinchaPosts = 0;
    int upDateLockPosts = 0;
    QObject observer;
    DelegateRecorder delegate;
    std::unique_ptr<QZTradeModLogic> logicPane;
};

TEST_F(QZTradeModLogicTest, ALiveSellPaneShowsTheSellableSharesPlusTheOrdersUnfilledOnes)
{
    QZTradeModLogic &logic = open(0);
    logic.setModOrderModel(liveOrder("00700.HK", "2", "300.000", "300", "100"));
    ASSERT_TRUE(waitFor([&] { return logic.sellMaximum().has_value(); }));
    const qint64 sellable =
        accounts->sellableNow(QLatin1String(kFull), QStringLiteral("K"), QStringLiteral("00700.HK"));
    EXPECT_EQ(*logic.sellMaximum(), sellable + 200);
    EXPECT_EQ(logic.display().maxText, TradeViewDataRequest::changeValueFormat(double(sellable + 200)));
    EXPECT_EQ(logic.display().maxTitle, QStringLiteral("可卖"));
    EXPECT_EQ(logic.display().modTitle, QStringLiteral("卖出"));
    EXPECT_FALSE(logic.display().marginVisible);
    EXPECT_EQ(logic.display().codeText, QStringLiteral("00700"));
    EXPECT_EQ(logic.display().amountText, QStringLiteral("90,000.00"));
    ASSERT_TRUE(unitKnown());
    EXPECT_EQ(logic.tempStep(), 100);
}

TEST_F(QZTradeModLogicTest, AUsMarketOrderShowsItsTypeWithoutPriceOrMaximaAndAsksNothingToBuy)
{
    QZTradeModLogic &logic = open(2);
    logic.setModOrderModel(liveOrder("AAPL", "1", "0", "10", "0", "市价盘", "5"));
    const QZTradeModLogic::Display &d = logic.display();
    EXPECT_EQ(d.typeText, QStringLiteral("市价单"));
    EXPECT_FALSE(d.priceVisible);
    EXPECT_FALSE(d.priceStepsEnabled);
    EXPECT_EQ(d.zdText, QStringLiteral("--"));
    EXPECT_EQ(d.maxText, QStringLiteral("--"));
    EXPECT_EQ(d.marginText, QStringLiteral("--"));
    EXPECT_EQ(d.amountText, QStringLiteral("订单金额"));
    settle();
    EXPECT_EQ(sent(SandboxTradeAccounts::kModifyBuyAmountRequest), 0);
    EXPECT_EQ(quoteSent(HqBasicDataQueryBasicRequestMsgType), 0);
}

TEST_F(QZTradeModLogicTest, ThePriceSourceMenuStaysClosedForAuctionOrdersAndConditionPanes)
{
    struct Case
    {
        const char *name;
        bool hasCondOrder;
        const char *type;
        bool opens;
    };
    const Case cases[] = {
        {"enhanced limit", false, "增强限价盘", true},
        {"at-auction", false, "竞价盘", false},
        {"at-auction limit", false, "竞价限价盘", true},
        {"condition pane", true, "增强限价盘", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZTradeModLogic &logic = open(0, c.hasCondOrder);
        if (c.hasCondOrder)
            logic.setOrder(condOrder(1));
        else
            logic.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "100", "0", c.type));
        EXPECT_EQ(logic.canOpenPriceSourceMenu(), c.opens);
    }
    QZTradeModLogic &auction = open(0);
    auction.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "100", "0", "竞价盘"));
    EXPECT_EQ(auction.display().typeText, QStringLiteral("竞价单"));
    EXPECT_FALSE(auction.display().priceVisible);
    EXPECT_EQ(auction.display().priceText, QStringLiteral("0"));
    EXPECT_TRUE(auction.display().hintVisible);
}

TEST_F(QZTradeModLogicTest, AChosenSourceIsStoredPostedAndFillsThePriceFromTheQuote)
{
    QZTradeModLogic &logic = open(0);
    logic.setStockItem(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                 QStringLiteral("10000")));
    logic.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "100"));
    EXPECT_EQ(logic.checkedPriceSource(), 2); // the buy default "卖一价"
    prefsStore.insert(QStringLiteral("dealHKBuySelectPrice"), 6); // a sell tag: not this side's
    EXPECT_EQ(logic.checkedPriceSource(), 2);

    logic.additem(1);
    EXPECT_EQ(prefsStore.value(QStringLiteral("dealHKBuySelectPrice")).toInt(), 1);
    EXPECT_EQ(upDateLockPosts, 1);
    EXPECT_EQ(logic.checkedPriceSource(), 1);
    ASSERT_TRUE(waitFor([&] {
        return !logic.display().priceText.isEmpty()
               && logic.display().priceText != QLatin1String("300.000");
    }));
    EXPECT_FALSE(logic.display().coverVisible);

    logic.additem(0);
    EXPECT_TRUE(logic.display().priceText.isEmpty());
    EXPECT_EQ(prefsStore.value(QStringLiteral("dealHKBuySelectPrice")).toInt(), 0);
    EXPECT_EQ(upDateLockPosts, 2);
}

TEST_F(QZTradeModLogicTest, AConditionOrderOnTheLastPriceShowsItsSourceAndAsksNoMaximum)
{
    struct Case
    {
        int priceType;
        const char *shown;
    };
    for (const Case &c : {Case{2, "最新价"}, Case{3, "买一价"}, Case{4, "卖一价"}}) {
        SCOPED_TRACE(c.priceType);
        QZTradeModLogic &logic = open(0, true);
        logic.setOrder(condOrder(c.priceType));
        EXPECT_EQ(logic.display().priceText, QString::fromUtf8(c.shown));
        EXPECT_TRUE(logic.display().coverVisible);
        EXPECT_FALSE(logic.display().priceEnabled);
        EXPECT_FALSE(logic.display().zdVisible);
        EXPECT_EQ(logic.display().maxText, QStringLiteral("--"));
        // A source's name is no price: no amount either.
        EXPECT_EQ(logic.display().amountText, QStringLiteral("订单金额"));
        EXPECT_EQ(logic.display().typeText, QStringLiteral("条件单"));
    }
    settle();
    EXPECT_EQ(sent(SandboxTradeAccounts::kBuyAmountRequest)
                  + sent(SandboxTradeAccounts::kMarginBuyAmountRequest),
              0);

    QZTradeModLogic &given = open(0, true);
    given.setOrder(condOrder(1));
    EXPECT_EQ(given.display().priceText, QStringLiteral("300.000"));
    EXPECT_FALSE(given.display().coverVisible);
    EXPECT_EQ(given.display().numText, QStringLiteral("200"));
    EXPECT_TRUE(waitFor([&] { return given.cashMaximum().has_value(); }));
    EXPECT_EQ(given.condOrderVC()->condOrder().id(), "C1");
}

TEST_F(QZTradeModLogicTest, ARefilledPaneNeverShowsTheFirstOrdersLotOrMaximum)
{
    SandboxFaults quote = sandbox.broker.faults(Channel::Quote);
    quote.heldRequest = HqBasicDataQueryBasicRequestMsgType;
    quote.holdMs = 1000;
    sandbox.broker.setFaults(Channel::Quote, quote);
    SandboxFaults platform = sandbox.broker.faults(Channel::Platform);
    platform.heldRequest = SandboxTradeAccounts::kModifyBuyAmountRequest;
    platform.holdMs = 1000;
    sandbox.broker.setFaults(Channel::Platform, platform);

    QZTradeModLogic &logic = open(0);
    logic.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "100"));
    ASSERT_TRUE(waitFor([&] { return quoteSent(HqBasicDataQueryBasicRequestMsgType) == 1
                                      && sent(SandboxTradeAccounts::kModifyBuyAmountRequest) == 1; }));
    // The second order: 00005.HK trades in lots of 400, at another price.
    logic.setModOrderModel(liveOrder("00005.HK", "1", "60.000", "800"));
    EXPECT_EQ(logic.tempStep(), 0);
    EXPECT_FALSE(logic.cashMaximum().has_value());
    EXPECT_EQ(logic.display().maxText, QStringLiteral("--"));

    QSet<qint64> lots;
    QSet<qint64> maxima;
    QObject::connect(&logic, &QZTradeModLogic::changed, &observer, [&] {
        lots.insert(logic.tempStep());
        if (logic.cashMaximum())
            maxima.insert(*logic.cashMaximum());
    });
    ASSERT_TRUE(waitFor([&] { return quoteSent(HqBasicDataQueryBasicRequestMsgType) == 2; }));
    for (int i = 0; i < 30 && !(logic.tempStep() && logic.cashMaximum()); ++i) {
        time.advance(100);
        settle();
    }
    EXPECT_EQ(logic.tempStep(), 400);
    ASSERT_TRUE(logic.cashMaximum().has_value());
    EXPECT_FALSE(lots.contains(100));
    EXPECT_EQ(maxima.size(), 1);
}

TEST_F(QZTradeModLogicTest, PresetsAndQuantityButtonsAreCappedAtTheRawMaxima)
{
    QZTradeModLogic &logic = open(0);
    logic.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "100"));
    ASSERT_TRUE(unitKnown());
    MarginBuyAmountVo info;
    info.set_enablecashbuyamount(12399);
    info.set_maxbuyamount(12399);
    logic.changeOrderCallBack(info);
    EXPECT_EQ(logic.display().marginText, QStringLiteral("12.4K"));

    logic.assignmentNumAction(logic.display().marginText, true);
    EXPECT_EQ(logic.display().numText, QStringLiteral("12,399"));

    // "全仓" rounds down to whole lots of the raw maximum, never 12,400.
    prefsStore.insert(QStringLiteral("dealHKBuySelectNum"),
                      QVariantMap{{QStringLiteral("data"), QStringList{QStringLiteral("不锁定"),
                                                                         QStringLiteral("全仓"),
                                                                         QStringLiteral("1/2仓"),
                                                                         QStringLiteral("1/3仓"),
                                                                         QStringLiteral("1/4仓"),
                                                                         QStringLiteral("20,000股")}},
                                  {QStringLiteral("selectRow"), 1}});
    logic.clickCellCallBack();
    EXPECT_EQ(logic.display().numText, QStringLiteral("12,300"));
    prefsStore[QStringLiteral("dealHKBuySelectNum")] = [&] {
        QVariantMap d = prefsStore.value(QStringLiteral("dealHKBuySelectNum")).toMap();
        d.insert(QStringLiteral("selectRow"), 5);
        return d;
    }();
    // A share count is rounded to lots, then held to the maximum shown.
    logic.clickCellCallBack();
    EXPECT_EQ(logic.display().numText, QStringLiteral("12,399"));
}

TEST_F(QZTradeModLogicTest, AnUnchangedModificationClosesTheWindowAndSendsNothing)
{
    QZTradeModLogic &logic = open(0);
    logic.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "1000"));
    logic.priceTextDidChange(QStringLiteral("300.0"));
    logic.quantityTextDidChange(QStringLiteral("1,000"));
    logic.modBtnAction();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(alerts.isEmpty());
    settle();
    EXPECT_EQ(sent(SandboxOrderMatching::kModifyRequest), 0);
}

TEST_F(QZTradeModLogicTest, AQuantityOffTheLotIsRefusedWithTheSidesText)
{
    struct Case
    {
        const char *side;
        QString text;
    };
    const Case cases[] = {
        {"1", QStringLiteral("数量必须为100的整数倍。")},
        {"2", QStringLiteral("非每手整数倍的股票(即碎股),不能在桌面端下单,需要通过电话下单.下单电话:2888 0000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.side);
        alerts.clear();
        closes = 0;
        QZTradeModLogic &logic = open(0);
        logic.setModOrderModel(liveOrder("00700.HK", c.side, "300.000", "100"));
        ASSERT_TRUE(unitKnown());
        logic.quantityTextDidChange(QStringLiteral("150"));
        logic.modBtnAction();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.constFirst().kind, Alert::Kind::TradeFailure);
        EXPECT_EQ(alerts.constFirst().messageText, QStringLiteral("交易操作失败!"));
        EXPECT_EQ(alerts.constFirst().icon, QStringLiteral("QZTrade_alarm2"))
            << "a failure, not a tick";
        EXPECT_EQ(alerts.constFirst().informativeText, c.text);
        EXPECT_EQ(closes, 1);
    }
    settle();
    EXPECT_EQ(sent(SandboxOrderMatching::kModifyRequest), 0);
}

TEST_F(QZTradeModLogicTest, AUsMarketOrderIsSentWithPriceZeroAndAnUnknownUnitIsLeftToTheServer)
{
    QZTradeModLogic &logic = open(2);
    logic.setModOrderModel(liveOrder("AAPL", "2", "0", "10", "0", "市价盘", "5"));
    EXPECT_EQ(logic.tempStep(), 0);
    logic.quantityTextDidChange(QStringLiteral("7"));
    logic.modBtnAction();
    ASSERT_TRUE(waitFor([this] { return sent(SandboxOrderMatching::kModifyRequest) == 1; }));
    const StockModifyEntrustRequest asked = last<StockModifyEntrustRequest>(SandboxOrderMatching::kModifyRequest);
    EXPECT_EQ(asked.entrustprice(), "0");
    EXPECT_EQ(asked.entrustamount(), "7");
    EXPECT_EQ(asked.exchangetype(), "P");
    EXPECT_EQ(asked.stockcode(), "AAPL");
    EXPECT_EQ(closes, 1);
}

TEST_F(QZTradeModLogicTest, AConditionOrderIsCheckedBeforeItGoes)
{
    struct Case
    {
        const char *name;
        const char *cond1Type;
        const char *cond1Value;
        const char *condAndOr;
        const char *cond2Value;
        bool emptyPrice;
        QString tip; // empty: sent
    };
    const Case cases[] = {
        {"empty price", "1", "290", "0", "", true, QStringLiteral("委托价格为空！")},
        {"price trigger without value", "1", "", "0", "", false, QStringLiteral("请输入价格条件")},
        {"time trigger on no listed date", "5", "", "0", "", false, QZCondOrderFormLogic::kUnlistedDateText},
        {"second condition missing", "5", "", "1", "", false, QStringLiteral("请输入附加价格条件")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        closes = 0;
        const int before = sent(SandboxOrderMatching::kCondOrderSetRequest);
        QZTradeModLogic &logic = open(0, true);
        logic.setOrder(condOrder(1));
        CondOrder form = condOrder(1);
        form.set_cond1type(c.cond1Type);
        form.set_cond1value(c.cond1Value);
        form.set_condandor(c.condAndOr);
        form.set_cond2value(c.cond2Value);
        logic.condOrderVC()->setCondOrder(form);
        logic.priceTextDidChange(c.emptyPrice ? QString() : QStringLiteral("301.2"));
        logic.modBtnAction();
        if (c.tip.isEmpty()) {
            EXPECT_TRUE(alerts.isEmpty());
            EXPECT_EQ(closes, 1);
            EXPECT_TRUE(waitFor([&] { return sent(SandboxOrderMatching::kCondOrderSetRequest) == before + 1; }));
            continue;
        }
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.constFirst().kind, Alert::Kind::Tip);
        EXPECT_EQ(alerts.constFirst().informativeText, c.tip);
        EXPECT_EQ(closes, 0);
        // The form is filled again from the pane's order, with what was taken.
        EXPECT_EQ(logic.condOrderVC()->condOrder().cond1type(), "1");
        if (!c.emptyPrice) {
            EXPECT_EQ(logic.condOrderVC()->condOrder().condprice(), "301.2");
        }
        settle();
        EXPECT_EQ(sent(SandboxOrderMatching::kCondOrderSetRequest), before);
    }
}

// A changed volume of no whole lots is refused as the ticket refuses a new
// condition order's, and the window stays open; it went, and the order
// could never be placed when its condition fired.
TEST_F(QZTradeModLogicTest, AConditionOrdersVolumeMustBeWholeLots)
{
    struct Case
    {
        const char *quantity;
        int buyOrSell;
        const char *tipStart; // empty: sent
    };
    const Case cases[] = {
        {"150", 1, "数量必须为100的整数倍。"},
        {"250", 2, "非每手整数倍的股票(即碎股)"},
        {"300", 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        alerts.clear();
        closes = 0;
        const int before = sent(SandboxOrderMatching::kCondOrderSetRequest);
        QZTradeModLogic &logic = open(0, true);
        CondOrder order = condOrder(1);
        order.set_buyorsell(c.buyOrSell);
        logic.setOrder(order);
        logic.condOrderVC()->setCondOrder(order);
        ASSERT_TRUE(unitKnown());
        logic.priceTextDidChange(QStringLiteral("301.2"));
        logic.quantityTextDidChange(QLatin1String(c.quantity));
        logic.modBtnAction();
        if (!*c.tipStart) {
            EXPECT_TRUE(alerts.isEmpty());
            EXPECT_EQ(closes, 1);
            EXPECT_TRUE(waitFor(
                [&] { return sent(SandboxOrderMatching::kCondOrderSetRequest) == before + 1; }));
            continue;
        }
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.constFirst().kind, Alert::Kind::Tip);
        EXPECT_TRUE(alerts.constFirst().informativeText.startsWith(QString::fromUtf8(c.tipStart)))
            << alerts.constFirst().informativeText.toStdString();
        EXPECT_EQ(closes, 0);
        settle();
        EXPECT_EQ(sent(SandboxOrderMatching::kCondOrderSetRequest), before);
    }
}

TEST_F(QZTradeModLogicTest, ALastPriceConditionOrderGoesAsAGivenPriceWithItsStoredPrice)
{
    CondOrder stored = condOrder(2, "295.000");
    matching->setCondOrder(QLatin1String(kFull), stored);
    QZTradeModLogic &logic = open(0, true);
    logic.setOrder(stored);
    logic.quantityTextDidChange(QStringLiteral("300"));
    logic.modBtnAction();
    ASSERT_TRUE(waitFor([this] { return sent(SandboxOrderMatching::kCondOrderSetRequest) == 1; }));
    const StockCondOrderSetRequest asked =
        last<StockCondOrderSetRequest>(SandboxOrderMatching::kCondOrderSetRequest);
    EXPECT_EQ(asked.condpricetype(), 1);
    EXPECT_EQ(asked.condprice(), "295.000");
    EXPECT_EQ(asked.volume(), 300);
    EXPECT_EQ(asked.id(), "C1");
    ASSERT_TRUE(waitFor([this] { return clinchaPosts == 1; }));
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(QZTradeModLogicTest, AConditionOrderTheServerDidNotTakeShowsTheFailureAlertAfterTheWindowClosed)
{
    QZTradeModLogic &logic = open(0, true);
    CondOrder unknown = condOrder(1);
    unknown.set_id("no-such-order");
    logic.setOrder(unknown);
    logic.condOrderVC()->setCondOrder(unknown);
    logic.modBtnAction();
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(waitFor([this] { return !alerts.isEmpty(); }));
    EXPECT_EQ(alerts.constFirst().kind, Alert::Kind::TradeFailure);
    EXPECT_EQ(alerts.constFirst().icon, QStringLiteral("QZTrade_alarm2"));
    EXPECT_EQ(alerts.constFirst().informativeText, QZTradeModLogic::kCondOrderNotTakenText);
    EXPECT_EQ(clinchaPosts, 0);
    EXPECT_FALSE(logic.isModifying());
}

TEST_F(QZTradeModLogicTest, ARefusedModificationShowsTheServersTextAndTheLoginTimeoutAsksToSignInAgain)
{
    struct Case
    {
        QString message;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("委托不存在或已不能修改"), QStringLiteral("委托不存在或已不能修改")},
        {QStringLiteral("恒生接口登录超时"), QStringLiteral("恒生接口登录超时,请重新登录.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        alerts.clear();
        sandbox.broker.setRequestHandler(
            Channel::Platform, SandboxOrderMatching::kModifyRequest,
            [message = c.message](SandboxConnection &, const PBRequest &, PBResponse *response) {
                response->set_responsecode(20001);
                response->set_responsemsg(message.toStdString());
            });
        QZTradeModLogic &logic = open(0);
        logic.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "100"));
        logic.priceTextDidChange(QStringLiteral("301"));
        logic.modBtnAction();
        ASSERT_TRUE(waitFor([this] { return !alerts.isEmpty(); }));
        EXPECT_EQ(alerts.constFirst().kind, Alert::Kind::ModifyFailure);
        EXPECT_EQ(alerts.constFirst().messageText, QStringLiteral("改单操作失败！"));
        EXPECT_EQ(alerts.constFirst().informativeText, c.shown);
        EXPECT_EQ(delegate.successes, 0);
        EXPECT_EQ(dealOrderPosts, 0);
    }
}

TEST_F(QZTradeModLogicTest, AModificationThroughTheSandboxIsAcceptedAndReservedAgainOnce)
{
    const QString id = place("00700.HK", "280.000", "100", "1");
    ASSERT_FALSE(id.isEmpty());
    // The consideration and its fees are held: 28,000.00 and 40.78.
    ASSERT_EQ(accounts->order(id)->reserved, 100 * 280000 + 40780);

    SandboxFaults platform = sandbox.broker.faults(Channel::Platform);
    platform.heldRequest = SandboxOrderMatching::kModifyRequest;
    platform.holdMs = 500;
    sandbox.broker.setFaults(Channel::Platform, platform);

    QZTradeModLogic &logic = open(0);
    OrderVo order = liveOrder("00700.HK", "1", "280.000", "100");
    order.set_entrustid(id.toStdString());
    logic.setModOrderModel(order);
    ASSERT_TRUE(unitKnown());
    logic.priceTextDidChange(QStringLiteral("281"));
    logic.quantityTextDidChange(QStringLiteral("200"));
    logic.modBtnAction();
    EXPECT_TRUE(logic.isModifying());
    logic.modBtnAction(); // a second press while the first is on its way
    ASSERT_TRUE(waitFor([this] { return sent(SandboxOrderMatching::kModifyRequest) == 1; }));
    for (int i = 0; i < 20 && logic.isModifying(); ++i) {
        time.advance(100);
        settle();
    }
    EXPECT_FALSE(logic.isModifying());
    EXPECT_EQ(sent(SandboxOrderMatching::kModifyRequest), 1);
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_EQ(dealOrderPosts, 1);
    EXPECT_TRUE(alerts.isEmpty());
    const SandboxTradeAccounts::Order *changed = accounts->order(id);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->quantity, 200);
    EXPECT_EQ(changed->price, 281000);
    // 56,200.00 and its fees: commission 16.86, stamp duty 57.00, trading
    // fee 3.18, levies 1.52 and 0.08, settlement 2.00.
    EXPECT_EQ(changed->reserved, 200 * 281000 + 80640);
}

TEST_F(QZTradeModLogicTest, AModificationWithoutAnAnswerIsReportedUnknownAfterFifteenSecondsAndNotResent)
{
    SandboxFaults platform = sandbox.broker.faults(Channel::Platform);
    platform.silentRequest = SandboxOrderMatching::kModifyRequest;
    sandbox.broker.setFaults(Channel::Platform, platform);
    QZTradeModLogic &logic = open(0);
    logic.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "100"));
    logic.priceTextDidChange(QStringLiteral("299"));
    logic.modBtnAction();
    ASSERT_TRUE(waitFor([this] { return sent(SandboxOrderMatching::kModifyRequest) == 1; }));
    time.advance(14900);
    settle();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(logic.isModifying());
    time.advance(200);
    settle();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.constFirst().informativeText, QZTradeModLogic::kModifyUnansweredText);
    EXPECT_EQ(dealOrderPosts, 1);
    EXPECT_EQ(delegate.successes, 0);
    EXPECT_EQ(sent(SandboxOrderMatching::kModifyRequest), 1);
}

TEST_F(QZTradeModLogicTest, TypingAPriceAsksTheMaximumOncePerPause)
{
    QZTradeModLogic &logic = open(0);
    logic.setModOrderModel(liveOrder("00700.HK", "1", "300.000", "100"));
    ASSERT_TRUE(waitFor([this] { return sent(SandboxTradeAccounts::kModifyBuyAmountRequest) == 1; }));
    for (const char *typed : {"3", "30", "301", "301.5"}) {
        logic.priceTextDidChange(QLatin1String(typed));
        time.advance(100);
    }
    settle();
    EXPECT_EQ(sent(SandboxTradeAccounts::kModifyBuyAmountRequest), 1);
    time.advance(200);
    ASSERT_TRUE(waitFor([this] { return sent(SandboxTradeAccounts::kModifyBuyAmountRequest) == 2; }));
    settle();
    EXPECT_EQ(sent(SandboxTradeAccounts::kModifyBuyAmountRequest), 2);
    EXPECT_EQ(last<StockQueryModifyBuyAmountRequest>(SandboxTradeAccounts::kModifyBuyAmountRequest)
                  .entrustprice(),
              "301.5");
}

TEST_F(QZTradeModLogicTest, PanePriceAndQuantityStepsFollowTheSpreadTableAndTheLot)
{
    QZTradeModLogic &logic = open(0);
    logic.setModOrderModel(liveOrder("00700.HK", "1", "20.000", "100"));
    ASSERT_TRUE(unitKnown());
    logic.priceOrNumAddSubAction(0);
    EXPECT_EQ(logic.display().priceText, QStringLiteral("19.980"));
    logic.priceOrNumAddSubAction(1);
    logic.priceOrNumAddSubAction(1);
    EXPECT_EQ(logic.display().priceText, QStringLiteral("20.050"));
    logic.priceOrNumAddSubAction(3);
    EXPECT_EQ(logic.display().numText, QStringLiteral("200"));
    EXPECT_EQ(logic.display().amountText, QStringLiteral("4,010.00"));
    EXPECT_EQ(logic.priceTextDidChange(QStringLiteral("1.23456")), QStringLiteral("1.234"));
    EXPECT_EQ(logic.quantityTextDidChange(QStringLiteral("")), QStringLiteral("0"));
    EXPECT_EQ(logic.quantityTextDidChange(QStringLiteral("1a2")), QStringLiteral("12"));
}

// The pane names the order's type as the ticket did when it was placed, and
// its change is that of the order's price against the previous close from
// the first answer on, not the stock's own change until the price is edited.
TEST_F(QZTradeModLogicTest, ALiveOrderShowsTheTicketsTypeAndTheChangeOfItsOwnPrice)
{
    struct Case
    {
        const char *type;
        const char *typeNum;
        const char *label;
    };
    const Case cases[] = {
        {"增强限价盘", "2", "增强限价单"},
        {"竞价限价盘", "0", "竞价限价单"},
        {"竞价盘", "1", "竞价单"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        QZTradeModLogic &logic = open(0);
        logic.setModOrderModel(
            liveOrder("00700.HK", "1", "250.000", "100", "0", c.type, c.typeNum));
        EXPECT_EQ(logic.display().typeText, QString::fromUtf8(c.label));
        ASSERT_TRUE(unitKnown());
        const std::optional<qz::TradeDecimal> previous = qz::TradeDecimal::parse(logic.yClose());
        ASSERT_TRUE(previous.has_value()) << logic.yClose().toStdString();
        if (QLatin1String(c.typeNum) == QLatin1String("1"))
            continue; // no price of its own
        const std::optional<qz::TradeDecimal> expected =
            qz::TradeDecimal::parse(QStringLiteral("250")).value().changePercentFrom(*previous);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(logic.display().zdText, expected->toString(2) + QLatin1Char('%'));
        EXPECT_EQ(logic.display().zdTone, expected->isNegative() ? QZTradeModLogic::Tone::Fall
                                                                 : QZTradeModLogic::Tone::Rise);
    }
}

} // namespace
