// The ticket's orders against the sandbox broker: the checks in their order,
// the wire codes of every type, exactly one request 17 however the member
// presses (confirmation on and off, slow and silent answers), the
// unknown-state alert after the time-out, acceptance, and the disclosure gate
// in front of the condition-order type.

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/ModulePlaceholderPanel.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZUserDefaults.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxOrderMatching.h"
#include "sandbox/SandboxRiskDisclosure.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "session/config/QZClientConfig.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeLogic.h"
#include "trade/ticket/QZTradeOrderTypes.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/PushSubscriptionService.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimeZone>

namespace {

using Logic = QZBuyAndSellTradeLogic;
using Fields = QZBuyAndSellTradeFields;
using L = Fields::Layout;
using R = Fields::Role;

// An in-memory implementation of the ticket's fields, so the tests drive the logic without any
// ticket widgets. It keeps the texts and the last focus request for the checks; the purely visual
// calls do nothing. It does not report text changes by itself: a test that wants typing noticed
// calls controlTextDidChange after setText.
class OrderFields : public QZBuyAndSellTradeFields
{
public:
    // A pair that was not set reads as an empty string, the same as an empty field.
    QString text(Layout layout, Role role) const override { return texts.value({layout, role}); }
    void setText(Layout layout, Role role, const QString &text) override { texts[{layout, role}] = text; }
    void focus(Layout layout, Role role) override { focused = {int(layout), int(role)}; }
    void resignFocus(Layout, Role) override {}
    void setBoxBorder(Layout, Box, const QString &) override {}
    void showSide(bool) override {}
    void setMarginTipVisible(bool) override {}
    void orderBookSetStock(qint64, const QZStockItem &) override {}
    void orderBookEmpty() override {}
    void showSearchRows(const QList<QZSearchStockData> &, const QString &) override {}
    void closeSearchList() override {}
    // The answer comes from the logic itself. The null check matters while the ticket is being
    // built: the logic already holds these fields before the back pointer is set.
    bool isConfirmationOpen() const override { return logic && logic->isConfirmationOpen(); }
    // A press that arrives through the fields takes the same path as the tests' own
    // buyOrSellAction calls, so both kinds count against the same one-order rule.
    void pressOrderButton(Layout) override
    {
        if (logic)
            logic->buyOrSellAction();
    }

    // Keyed by layout and role as integers. The tests fill layout one.
    QMap<QPair<int, int>, QString> texts;
    // {-1, -1} means no focus was asked for; a real request stores the layout and role numbers.
    std::pair<int, int> focused{-1, -1};
    // Not owned. The helper that builds a ticket sets it, and assigning a fresh OrderFields clears
    // it.
    Logic *logic = nullptr;
};

QZSearchStockData orderSearchRow(const char *code, const char *name, const char *dataType)
{
    QZSearchStockData r;
    r.setCode(QString::fromUtf8(code));
    r.setCnName(QString::fromUtf8(name));
    r.setDataType(QString::fromUtf8(dataType));
    return r;
}

// A signed-in sandbox session with one ticket on top. A test first sets what the ticket reads when
// it is built (confirmation, codeTable, grey, holdings), then calls ticket(), then enter(), then
// presses with buyOrSellAction(). Results are read from the count of requests that reached the
// sandbox, from the alert, and from the two notification counters.
class QZBuyAndSellTradeLogicOrderTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        // A fatal assertion inside a called function returns from that function alone, so the
        // failure has to be checked here before going on with half a session. The same holds after
        // the quote connection below.
        if (HasFatalFailure())
            return;
        initQuoteConnection();
        if (HasFatalFailure())
            return;
        // A Hong Kong trading morning.
        SandboxMarketClock::of(&sandbox.broker)
            ->setPinnedMSecsSinceEpoch(
                QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
        login->unlock(QLatin1String(kFull));
        UserModel::currentUser()->setHasLoginStockAccount(true);
        accounts = SandboxTradeAccounts::of(&sandbox.broker);
        matching = SandboxOrderMatching::of(&sandbox.broker);
        // Matching is switched off for the whole fixture: the tests look at the requests and their
        // answers, not at fills.
        matching->setMatchingEnabled(false);
        // The member's preferences in a scratch file.
        ASSERT_TRUE(dir.isValid());
        // From here on the preferences written by confirmation() and by single tests go to the
        // scratch file. This needs the directory to exist, hence the assertion before it.
        QZUserDefaults::standardUserDefaults()->resetToFile(dir.filePath("user-defaults.dat"));
        QZUserDefaults::standardUserDefaults()->setInteger(0, "QZLoginAccountType");
        // The client configuration is shared by the whole process, so the old number is kept and
        // put back in TearDown. The odd-lot text expected in the first test contains the number
        // set here.
        savedPhone = QZClientConfig::shareClientConfig()->oddLotEntrustPhone();
        QZClientConfig::shareClientConfig()->setOddLotEntrustPhone(QStringLiteral("+852 2888 0000"));
        // The ticket gets a plain pointer to this service, so the service has to be there before a
        // ticket is built and must go after it.
        subscriptions = std::make_unique<qz::PushSubscriptionService>(manager.get());
        // Counts accepted orders. The second observer counts the more general notice that orders
        // have changed, which also goes out when the outcome is unknown. Both lambdas hold this
        // fixture, so they have to be removed before it goes.
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QLatin1String(Logic::kClinchaDealNotification), {},
            [this](const QZNotification &) { ++accepted; });
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QLatin1String(Logic::kDealOrderBuySell), {},
            [this](const QZNotification &) { ++orderChanged; });
    }

    // Takes things down in the reverse order of their use: observers, alert, ticket, deferred
    // deletions, subscription service, shared settings, and last the base session whose sockets
    // and broker the others use.
    void TearDown() override
    {
        // Removed first, so a notice posted while the ticket is going away no longer reaches the
        // counters.
        QZNotificationCenter::defaultCenter()->removeObserver(&observer);
        // Alerts outlive their ticket; none may reach the next test.
        if (logic)
            closeAlert();
        logic.reset();
        // No event loop runs between two tests, so objects released with deleteLater would stay
        // alive into the next one. Sending the deferred deletions by hand ends them here, while
        // the service and the session still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        subscriptions.reset();
        QZClientConfig::shareClientConfig()->setOddLotEntrustPhone(savedPhone);
        // Leaves the scratch file before the temporary directory is removed with the fixture.
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
        QZTradeSandboxSession::TearDown();
    }

    // The stored preference is the reverse of the argument: confirmation(true) writes false under
    // the key, confirmation(false) writes true.
    void confirmation(bool on)
    {
        QZPreferenceManager::setPreferenceValue(!on, QLatin1String("OrderConfirmation"));
    }

    // A shown ticket of the market holding the security, its snapshot in.
    void ticket(qint64 market, const char *code, const char *dataType)
    {
        // The old ticket goes before its fields are replaced, because it holds a pointer to them.
        // Assigning a new OrderFields then clears the texts, the focus and the back pointer, so
        // nothing typed in an earlier ticket carries over.
        logic.reset();
        fields = OrderFields();
        Logic::Services s;
        s.fields = &fields;
        s.sockets = manager.get();
        s.subscriptions = subscriptions.get();
        // Copies: the table is read off the main thread.
        s.codeTable = [rows = codeTable] { return rows; };
        // A fixed search over three securities. A row matches when its code starts with the text
        // and it belongs to the market, where 2 stands for the rows of data type 20000: "007" in
        // Hong Kong gives 00700.HK, while "AAPL" is found with market 2 and nowhere else.
        s.search = [](const QString &text, qint64 m) {
            Logic::Rows rows;
            for (const QZSearchStockData &r : {orderSearchRow("00700.HK", "腾讯控股", "10000"),
                                               orderSearchRow("00005.HK", "汇丰控股", "10000"),
                                               orderSearchRow("AAPL", "苹果", "20000")})
                if (r.code().startsWith(text) && (m == 2) == (r.dataType() == QLatin1String("20000")))
                    rows << r;
            return rows;
        };
        // The list is copied when the ticket is built, so a test has to fill grey before calling
        // ticket(); a later change does not reach a ticket already shown.
        s.greyMarketList = [codes = grey] { return codes; };
        s.isGreyMarketStock = [](const QString &) { return false; };
        s.canReadLv2 = [] { return false; };
        s.pushFrequencyNum = [] { return 1.0; };
        logic = std::make_unique<Logic>(0, market, false, std::move(s));
        // Set right after construction and before viewDidLoad, so calls that come back through the
        // fields while the ticket loads find the logic.
        fields.logic = logic.get();
        logic->viewDidLoad();
        logic->appear();
        // Without a code the ticket stays empty and nothing is waited for; the tests of typed
        // codes start that way.
        if (code) {
            logic->requestStockPrice(
                QZStockItem::itemWithCode(QString::fromUtf8(code), QString(), QString::fromUtf8(dataType)));
            ASSERT_TRUE(waitFor([this] { return logic->kLineModel().has_value(); }));
            // The maxima asked with the snapshot are in before the entry.
            settle();
        }
    }

    // Fills in an order without pressing the button. The side and type come first and the two
    // texts last, so whatever the change of type does to the fields cannot replace the values
    // given. The texts are stored without a change notice, so the logic is not told that a member
    // typed them.
    void enter(const QString &type, const QString &price, const QString &quantity, bool buy = true)
    {
        logic->setIsBuy(buy);
        // The disclosed types as their signed disclosure applies them.
        if (type == QStringLiteral("暗盘交易")) {
            logic->HKSelectRowChangeType(type, 4);
        } else if (type == QStringLiteral("条件单")) {
            // The condition type is row 3 in Hong Kong and row 2 in the US. Calling the row change
            // directly applies the type without the disclosure window that dealTypeChangeAction
            // would bring up for a member who has not signed.
            if (logic->markType() == Logic::kMarketHK)
                logic->HKSelectRowChangeType(type, 3);
            else
                logic->USSelectRowChangeType(type, 2);
        } else {
            // The other types are looked up by their shown text in the list of the ticket's
            // market. A text that is not in that list leaves the type as it was.
            for (const qz::TradeOrderType &t : qz::QZTradeOrderTypes::orderTypes(logic->markType()))
                if (t.typeText == type)
                    logic->dealTypeChangeAction(t.tag);
        }
        fields.setText(L::kLayoutOne, R::kPriceField, price);
        fields.setText(L::kLayoutOne, R::kQuantityField, quantity);
    }

    // A snapshot of the loaded security with another lot.
    void lot(const char *perCount)
    {
        // Needs a ticket whose snapshot is in, since the stored model is read without a check. The
        // copy differs from it in the lot alone and is loaded as if it had just arrived.
        QZStockInfoEntity entity = *logic->kLineModel();
        entity.perCount = QString::fromLatin1(perCount);
        logic->reLoadData(&entity);
    }

    // The skin image the shown alert's icon was made from.
    QString alertIcon() const
    {
        // Gives an empty string when there is no alert or no icon, so a comparison fails with a
        // readable difference instead of following a null pointer.
        QZAlertWindow *alert = logic->orderAlert();
        const QLabel *icon =
            alert ? alert->findChild<QLabel *>(QStringLiteral("alertIcon")) : nullptr;
        return icon ? icon->property("imageName").toString() : QString();
    }
    // Empty when no alert is shown, which is why comparing with an empty string serves as the
    // check that nothing was refused.
    QString alertText() const
    {
        QZAlertWindow *alert = logic->orderAlert();
        const QLabel *label = alert ? alert->findChild<QLabel *>(QStringLiteral("alertInformative")) : nullptr;
        return label ? label->text() : QString();
    }
    // Needs a live ticket; TearDown tests for one before calling it.
    void closeAlert()
    {
        if (QZAlertWindow *alert = logic->orderAlert())
            alert->close();
    }
    // Let the answers in.
    void answers()
    {
        settle();
    }

    // Both are fetched from the sandbox broker in SetUp and are not deleted here.
    SandboxTradeAccounts *accounts = nullptr;
    SandboxOrderMatching *matching = nullptr;
    QTemporaryDir dir;
    QString savedPhone;
    // Declared before the logic, as the fields are, because members are destroyed in reverse
    // order: even without TearDown the ticket would go first and its pointers to both would stay
    // valid until then.
    std::unique_ptr<qz::PushSubscriptionService> subscriptions;
    OrderFields fields;
    // The code table and the grey-market codes of the next ticket.
    Logic::Rows codeTable;
    QStringList grey;
    std::unique_ptr<Logic> logic;
    // Serves as the identity under which both notifications are registered, so one removeObserver
    // call takes them off together.
    QObject observer;
    // Neither counter is reset by ticket(). A test that sends several orders and checks this one
    // sets it back to 0 itself.
    int accepted = 0;
    int orderChanged = 0;
};

// Runs one ticket through a table of entries and changes its lot in between, checking the alert,
// its icon and the number of requests after each press.
TEST_F(QZBuyAndSellTradeLogicOrderTest, ChecksStopAtTheFirstFailureInTheirOrder)
{
    confirmation(false);
    ticket(Logic::kMarketHK, "00700.HK", "10000");
    const QString oddLot = QStringLiteral(
        "非每手整数倍的股票(即碎股),不能在桌面端下单,需要通过电话下单.下单电话:+852 2888 0000");
    // A quantity of 700 with a lot of 500 leaves 200 over: a buy is told the multiple, a sell is
    // sent to the telephone. With a lot of 0 there is nothing to divide by and the order goes out.
    // Price 0 together with quantity 0 gives the price alert, which shows that the price is
    // checked before the quantity. A price of -1 ends with neither an alert nor a request.
    const struct {
        const char *lot;
        bool buy;
        const char *price;
        const char *quantity;
        QString alert;
        int sent;
    } cases[] = {
        {"500", true, "300.2", "700", QStringLiteral("数量必须为500的整数倍。"), 0},
        {"500", false, "300.2", "700", oddLot, 0},
        {"0", true, "300.2", "700", QString(), 1},
        {"100", true, "0", "0", QStringLiteral("请输入价格"), 0},
        {"100", true, "", "100", QStringLiteral("请输入价格"), 0},
        {"100", true, "1.2.3", "100", QStringLiteral("请输入价格"), 0},
        {"100", true, ".", "100", QStringLiteral("请输入价格"), 0},
        {"100", true, "300.2", "0", QStringLiteral("请输入数量"), 0},
        {"100", true, "-1", "100", QString(), 0},
    };
    for (const auto &c : cases) {
        // The count runs on through the whole test, so each row compares with its own starting
        // value.
        const int before = sent(StockEntrustRequestMsgType);
        lot(c.lot);
        enter(QStringLiteral("增强限价单"), QString::fromLatin1(c.price), QString::fromLatin1(c.quantity), c.buy);
        fields.focused = {-1, -1};
        logic->buyOrSellAction();
        // Gives a request that should not have gone time to reach the sandbox, so that a count of
        // 0 means something.
        answers();
        EXPECT_EQ(alertText(), c.alert) << c.lot << " " << c.price << " x " << c.quantity;
        // Every refusal shows the failure icon, never the tick.
        if (!c.alert.isEmpty()) {
            EXPECT_EQ(alertIcon(), QStringLiteral("QZTrade_alarm2"))
                << c.lot << " " << c.price << " x " << c.quantity;
        }
        EXPECT_EQ(sent(StockEntrustRequestMsgType) - before, c.sent) << c.price << " x " << c.quantity;
        // An alert left open would be read as the result of the next row.
        closeAlert();
    }
    // One row of the table sends, the one with lot 0, so this is its order; the price went out as
    // typed.
    EXPECT_EQ(last<StockEntrustRequest>(StockEntrustRequestMsgType).entrustprice(), "300.2");

    // A price of 0 focuses the price field; an odd buy the quantity.
    lot("500");
    enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("700"));
    logic->buyOrSellAction();
    // 700 is no multiple of 500, so the buy is refused and the member is put back into the
    // quantity field.
    EXPECT_EQ(fields.focused, std::make_pair(int(L::kLayoutOne), int(R::kQuantityField)));
    closeAlert();
}

// Contrasts three sells with nothing held: an ordinary Hong Kong order is refused, a Hong Kong
// condition order is passed on to its form, and a US condition order is refused like the ordinary
// one.
TEST_F(QZBuyAndSellTradeLogicOrderTest, SellsReadTheKeptSellableAndConditionOrdersGoToTheForm)
{
    confirmation(false);
    // Set before the ticket is built, so whichever answer the ticket receives already says 0.
    accounts->setHolding(QLatin1String(kFull), QStringLiteral("K"), QStringLiteral("00700.HK"), 0, 0);
    ticket(Logic::kMarketHK, "00700.HK", "10000");
    logic->setIsBuy(false);
    logic->reqBiggestSellOrBuy();
    // An empty value means the maximum is not known yet, while 0 is a known answer. The refusal
    // tested next depends on that difference, so the answer has to be in before the order is
    // entered.
    ASSERT_TRUE(waitFor([this] { return logic->sellable().has_value(); }));
    EXPECT_EQ(*logic->sellable(), 0);
    enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("100"), false);
    logic->buyOrSellAction();
    EXPECT_EQ(alertText(), QStringLiteral("持仓不足"));
    closeAlert();

    // A Hong Kong condition sell without holdings reaches the form.
    enter(QStringLiteral("条件单"), QStringLiteral("300.2"), QStringLiteral("100"), false);
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kTypeField), QStringLiteral("条件单"));
    EXPECT_EQ(logic->orderAlert(), nullptr);
    logic->buyOrSellAction();
    EXPECT_EQ(alertText(), QString());
    // The form receives the bare code, 00700, without the market suffix that the order request
    // carries.
    EXPECT_EQ(logic->condiOrderVC()->stockCode(), QStringLiteral("00700"));
    // A condition order leaves through its form, so the ordinary order request stays unused, as it
    // does for the refused sell above.
    EXPECT_EQ(sent(StockEntrustRequestMsgType), 0);

    // A US one stops at the holdings.
    accounts->setHolding(QLatin1String(kFull), QStringLiteral("P"), QStringLiteral("AAPL"), 0, 0);
    ticket(Logic::kMarketUS, "AAPL", "20000");
    logic->setIsBuy(false);
    logic->reqBiggestSellOrBuy();
    fields.setText(L::kLayoutOne, R::kPriceField, QStringLiteral("170"));
    logic->reqBiggestSellOrBuy();
    // The second ticket has a logic of its own and knows nothing of the sellable kept by the
    // first, so this waits for its own answer.
    ASSERT_TRUE(waitFor([this] { return logic->sellable().has_value(); }));
    enter(QStringLiteral("条件单"), QStringLiteral("170"), QStringLiteral("10"), false);
    logic->buyOrSellAction();
    EXPECT_EQ(alertText(), QStringLiteral("持仓不足"));
    closeAlert();
}

// Sends one order per row without the confirmation and compares the request field by field.
TEST_F(QZBuyAndSellTradeLogicOrderTest, WireCodesOfEveryType)
{
    confirmation(false);
    // Hong Kong prices keep their digits (300.200 stays 300.200) and lose a leading plus. US limit
    // prices are brought to two decimals: 170.5 becomes 170.50 and 12.345 becomes 12.35. The two
    // types without a price of their own send 0, even when the field holds 170.5.
    const struct {
        qint64 market;
        const char *code;
        const char *dataType;
        const char *type;
        const char *price;
        const char *sentPrice;
        const char *entrustType;
        const char *exchange;
    } cases[] = {
        {Logic::kMarketHK, "00700.HK", "10000", "增强限价单", "300.200", "300.200", "2", "K"},
        {Logic::kMarketHK, "00700.HK", "10000", "竞价限价单", "+300.2", "300.2", "0", "K"},
        {Logic::kMarketHK, "00700.HK", "10000", "竞价单", "", "0", "1", "K"},
        // As the confirmation would show and send it.
        {Logic::kMarketUS, "AAPL", "20000", "限价单", "170.5", "170.50", "3", "P"},
        {Logic::kMarketUS, "AAPL", "20000", "限价单", "12.345", "12.35", "3", "P"},
        {Logic::kMarketUS, "AAPL", "20000", "市价单", "170.5", "0", "5", "P"},
    };
    for (const auto &c : cases) {
        ticket(c.market, c.code, c.dataType);
        // The grouping comma is part of the entry on purpose: 1,000 has to arrive as 1000.
        enter(QString::fromUtf8(c.type), QString::fromLatin1(c.price), QStringLiteral("1,000"));
        const int before = sent(StockEntrustRequestMsgType);
        logic->buyOrSellAction();
        // Fatal, because the next line would otherwise read the order of the row before, or none
        // at all.
        ASSERT_TRUE(waitFor([&] { return sent(StockEntrustRequestMsgType) == before + 1; })) << c.type;
        const auto order = last<StockEntrustRequest>(StockEntrustRequestMsgType);
        EXPECT_EQ(order.stockcode(), c.code) << c.type;
        EXPECT_EQ(order.entrustprice(), c.sentPrice) << c.type;
        EXPECT_EQ(order.entrustamount(), "1000") << c.type;
        // 1 is the code of a buy, the side that enter() takes by default.
        EXPECT_EQ(order.entrustbs(), "1") << c.type;
        EXPECT_EQ(order.entrusttype(), c.entrustType) << c.type;
        EXPECT_EQ(order.exchangetype(), c.exchange) << c.type;
        // The next row destroys this ticket, so its order has to be answered first.
        ASSERT_TRUE(waitFor([this] { return !logic->isOrderInFlight(); }));
        closeAlert();
    }
}

// Checks that the route through the confirmation window sends the same prices as the direct one.
TEST_F(QZBuyAndSellTradeLogicOrderTest, TheConfirmationSendsAtAuctionWithZeroAndTheUsPriceAsShown)
{
    confirmation(true);
    ticket(Logic::kMarketHK, "00700.HK", "10000");
    enter(QStringLiteral("竞价单"), QString(), QStringLiteral("100"));
    logic->buyOrSellAction();
    ASSERT_TRUE(logic->isConfirmationOpen());
    // The argument 1 is the confirming answer: the request goes out after this call and not when
    // the window opens.
    logic->delDeteWindow()->deteAction(1);
    ASSERT_TRUE(waitFor([this] { return sent(StockEntrustRequestMsgType) == 1; }));
    EXPECT_EQ(last<StockEntrustRequest>(StockEntrustRequestMsgType).entrustprice(), "0");
    ASSERT_TRUE(waitFor([this] { return !logic->isOrderInFlight(); }));

    ticket(Logic::kMarketUS, "AAPL", "20000");
    enter(QStringLiteral("限价单"), QStringLiteral("12.345"), QStringLiteral("1"));
    logic->buyOrSellAction();
    ASSERT_TRUE(logic->isConfirmationOpen());
    // The window already shows the rounded price, 12.35 for an entry of 12.345, and the request
    // below carries the same text, so the member agrees to exactly what is sent.
    EXPECT_EQ(logic->delDeteWindow()->priceLabel()->text(), QStringLiteral("12.35"));
    logic->delDeteWindow()->deteAction(1);
    ASSERT_TRUE(waitFor([this] { return sent(StockEntrustRequestMsgType) == 2; }));
    EXPECT_EQ(last<StockEntrustRequest>(StockEntrustRequestMsgType).entrustprice(), "12.35");
}

// Presses the button in quick succession, before, during and after the confirmation, while the
// answer is held back. The first round runs without the confirmation, the second with it; both
// have to end with one request and one acceptance.
TEST_F(QZBuyAndSellTradeLogicOrderTest, ExactlyOneOrderHoweverTheMemberPresses)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "with the confirmation" : "without the confirmation");
        confirmation(confirm);
        ticket(Logic::kMarketHK, "00700.HK", "10000");
        // A slow answer: the button pressed again and again, Return as well.
        SandboxFaults faults;
        // The answer is held for 5000 ms of the test's clock, so the order stays in flight until
        // the clock is moved by hand and the extra presses are sure to fall inside that time.
        faults.heldRequest = StockEntrustRequestMsgType;
        faults.holdMs = 5000;
        sandbox.broker.setFaults(SandboxChannel::Platform, faults);
        const int before = sent(StockEntrustRequestMsgType);
        enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("100"));
        logic->buyOrSellAction(); // the first press of a double click
        if (confirm) {
            ASSERT_TRUE(logic->isConfirmationOpen());
            logic->buyOrSellAction(); // the second press: the window is open
            // Return held on the window, then Return and a click.
            QZDealDeteWindow *window = logic->delDeteWindow();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            // The last argument marks the event as an auto-repeat. A Return key still held from
            // the ticket must not confirm a window the member has not read, so the window has to
            // stay open.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QApplication::sendEvent(window, &repeat);
            EXPECT_TRUE(logic->isConfirmationOpen());
            // A fresh press does confirm. The deteAction(1) after it answers the same window a
            // second time and must not bring a second request.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(window, &press);
            window->deteAction(1);
        }
        // Three more presses, one by the button and two by Return in the quantity field, all while
        // the first order is unanswered.
        logic->buyOrSellAction();
        logic->doCommandBySelector(L::kLayoutOne, R::kQuantityField, Logic::Command::InsertNewline);
        logic->doCommandBySelector(L::kLayoutOne, R::kQuantityField, Logic::Command::InsertNewline);
        ASSERT_TRUE(waitFor([&] { return sent(StockEntrustRequestMsgType) == before + 1; }));
        EXPECT_TRUE(logic->isOrderInFlight());
        // The wait above ends with the first request; a second one could still be on its way, so
        // the count is taken again after settling.
        settle();
        EXPECT_EQ(sent(StockEntrustRequestMsgType), before + 1);
        // Lifted before the clock moves, so the held answer comes in and the next order is
        // answered without delay.
        sandbox.broker.setFaults(SandboxChannel::Platform, SandboxFaults());
        time.advance(5000);
        ASSERT_TRUE(waitFor([this] { return !logic->isOrderInFlight(); }));
        EXPECT_EQ(accepted, 1);
        EXPECT_EQ(sent(StockEntrustRequestMsgType), before + 1);
        // Set back here and at the end of the round, because the counter runs on through both
        // rounds.
        accepted = 0;
        // The next order goes again.
        enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("100"));
        // Shows that the lock ends with the answer: after an order that was answered, the same
        // entry can be sent again.
        logic->buyOrSellAction();
        if (confirm)
            logic->delDeteWindow()->deteAction(1);
        ASSERT_TRUE(waitFor([&] { return sent(StockEntrustRequestMsgType) == before + 2; }));
        ASSERT_TRUE(waitFor([this] { return !logic->isOrderInFlight(); }));
        accepted = 0;
    }
}

// The request arrives at the sandbox but is not answered, so the time-out alone has to end it.
TEST_F(QZBuyAndSellTradeLogicOrderTest, ASilentServerGivesTheUnknownStateAfterFifteenSeconds)
{
    confirmation(false);
    ticket(Logic::kMarketHK, "00700.HK", "10000");
    SandboxFaults faults;
    faults.silentRequest = StockEntrustRequestMsgType;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("100"));
    logic->buyOrSellAction();
    ASSERT_TRUE(waitFor([this] { return sent(StockEntrustRequestMsgType) == 1; }));
    // One millisecond short of the limit the order still counts as in flight and no notice has
    // gone out; the single millisecond advanced further down tips it over.
    time.advance(qz::Request::kDefaultTimeoutMs - 1);
    settle();
    EXPECT_TRUE(logic->isOrderInFlight());
    EXPECT_EQ(orderChanged, 0);
    time.advance(1);
    ASSERT_TRUE(waitFor([this] { return !logic->isOrderInFlight(); }));
    EXPECT_EQ(alertText(), QString::fromUtf8(Logic::kOrderUnknownText));
    const QLabel *title = logic->orderAlert()->findChild<QLabel *>(QStringLiteral("alertMessage"));
    ASSERT_NE(title, nullptr);
    // The title must not say that the order failed: the server has received it and may well have
    // taken it, and a member told of a failure would be likely to order again.
    EXPECT_NE(title->text(), QStringLiteral("交易操作失败！"));
    // The notice that orders may have changed goes out although the outcome is open, while the
    // acceptance counter stays at 0.
    EXPECT_EQ(orderChanged, 1);
    EXPECT_EQ(accepted, 0);
    settle();
    EXPECT_EQ(sent(StockEntrustRequestMsgType), 1); // nothing resent
}

// A price that passes the ticket's own checks but is refused by the server, followed by the same
// order with a valid price.
TEST_F(QZBuyAndSellTradeLogicOrderTest, RefusalsShowTheServersTextAndTheOrderCanBeSentAgain)
{
    confirmation(false);
    ticket(Logic::kMarketHK, "00700.HK", "10000");
    // Off the grid: 300.21 is not a price of the 200-500 band.
    enter(QStringLiteral("增强限价单"), QStringLiteral("300.21"), QStringLiteral("100"));
    logic->buyOrSellAction();
    ASSERT_TRUE(waitFor([this] { return logic->orderAlert() != nullptr; }));
    EXPECT_FALSE(alertText().isEmpty());
    // Here the outcome is known, so the title does name a failure, unlike after a time-out.
    EXPECT_EQ(logic->orderAlert()->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(),
              QStringLiteral("交易操作失败！"));
    // A refusal has to release the order as an acceptance does, otherwise the second attempt below
    // would be swallowed.
    EXPECT_FALSE(logic->isOrderInFlight());
    EXPECT_EQ(accepted, 0);
    closeAlert();
    enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("100"));
    logic->buyOrSellAction();
    ASSERT_TRUE(waitFor([this] { return accepted == 1; }));
}

// Presses the button right after typing a code into an empty ticket, before the security has been
// loaded.
TEST_F(QZBuyAndSellTradeLogicOrderTest, TypedCodeIsTakenAndTheOrderWaitsForItsSnapshot)
{
    confirmation(false);
    ticket(Logic::kMarketHK, nullptr, nullptr);
    fields.setText(L::kLayoutOne, R::kCodeField, QStringLiteral("00700"));
    enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("100"));
    logic->buyOrSellAction();
    // The press itself takes the code over. The order is then held back, because the checks need
    // the lot that comes with the snapshot.
    EXPECT_TRUE(logic->stockItem().has_value());
    EXPECT_TRUE(logic->isOrderWaitingForSnapshot());
    EXPECT_EQ(sent(StockEntrustRequestMsgType), 0);
    // The snapshot fills the price from its source; the member's is put back.
    ASSERT_TRUE(waitFor([this] { return sent(StockEntrustRequestMsgType) == 1; }));
    EXPECT_EQ(last<StockEntrustRequest>(StockEntrustRequestMsgType).stockcode(), "00700.HK");
    // The step comes from the snapshot: 100 shares, the lot of this security. The ordered quantity
    // of 100 is one lot.
    EXPECT_EQ(logic->tempStep(), 100);
}

// With 暗盘交易 a typed code is looked up among the grey-market codes only,
// as leaving the code field does, and a security off the list that came in
// another way goes out as no grey-market order.
TEST_F(QZBuyAndSellTradeLogicOrderTest, AGreyMarketOrderGoesOnlyForACodeOfTheGreyMarketList)
{
    // With the confirmation on, an order that is stopped can be told from one that waits for the
    // member: no window may open.
    confirmation(true);
    // Both securities are in the code table and one of them is on the grey-market list, so a
    // failed lookup of 00700 comes from that list and not from an unknown code. Both lists have to
    // be set before ticket(), which copies them.
    codeTable = {orderSearchRow("00700.HK", "腾讯控股", "10000"),
                 orderSearchRow("00005.HK", "汇丰控股", "10000")};
    grey = {QStringLiteral("00005.HK")};
    // Crosses the way a security gets into the ticket with its place on the list. The typed code
    // off the list is refused with a text of its own; the loaded one is stopped without an alert.
    // The two on the list are confirmed and sent.
    const struct
    {
        const char *what;
        const char *loaded; // already in the ticket, as a list row or a level brings it
        const char *typed;  // typed into the empty code field, which is then left
        const char *alert;
        const char *sentCode; // null: nothing confirmed or sent
    } cases[] = {
        {"typed, off the list", nullptr, "00700", "未找到股票代码00700。", nullptr},
        {"typed, on the list", nullptr, "00005", "", "00005.HK"},
        {"loaded, off the list", "00700.HK", nullptr, "", nullptr},
        {"loaded, on the list", "00005.HK", nullptr, "", "00005.HK"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ticket(Logic::kMarketHK, c.loaded, "10000");
        // Needed for the rows without a loaded code, where ticket() returns without waiting for
        // anything.
        ASSERT_TRUE(waitFor([this] { return logic->isDataLoaded(); }));
        // Whole lots of both (100 and 400 shares).
        enter(QStringLiteral("暗盘交易"), QStringLiteral("299.2"), QStringLiteral("400"));
        if (c.typed) {
            fields.setText(L::kLayoutOne, R::kCodeField, QString::fromLatin1(c.typed));
            // The type is chosen before the field is left, since it is the type that limits the
            // lookup to the grey-market codes.
            logic->txtFieldDidResignFirstResponder(L::kLayoutOne, R::kCodeField);
            settle();
        }
        const int before = sent(StockEntrustRequestMsgType);
        logic->buyOrSellAction();
        if (c.sentCode) {
            ASSERT_TRUE(waitFor([this] { return logic->isConfirmationOpen(); }));
            logic->delDeteWindow()->deteAction(1);
            ASSERT_TRUE(waitFor([&] { return sent(StockEntrustRequestMsgType) == before + 1; }));
            const auto order = last<StockEntrustRequest>(StockEntrustRequestMsgType);
            EXPECT_EQ(order.stockcode(), c.sentCode);
            // 6 is the code of the grey-market type, as the disclosure test also finds it.
            EXPECT_EQ(order.entrusttype(), "6");
            ASSERT_TRUE(waitFor([this] { return !logic->isOrderInFlight(); }));
        } else {
            settle();
            EXPECT_FALSE(logic->isConfirmationOpen());
            EXPECT_EQ(sent(StockEntrustRequestMsgType), before);
        }
        EXPECT_EQ(alertText(), QString::fromUtf8(c.alert));
        // A typed code that was not found must leave the ticket without a security. The loaded row
        // is left out, because its security was there before.
        if (c.typed && !c.sentCode) {
            EXPECT_FALSE(logic->stockItem().has_value()) << "no security off the list is loaded";
        }
        closeAlert();
    }
}

// Follows one typed order from the empty ticket through snapshot, quote push and confirmation to
// the request, checking that the member's 330 and 1,000 survive each step.
TEST_F(QZBuyAndSellTradeLogicOrderTest, TheQuoteLeavesWhatTheMemberTypedAndTheConfirmationSendsIt)
{
    // The price follows the last price; the member types before the quote is in.
    QZPreferenceManager::setPreferenceValue(1, QLatin1String(Logic::kHKBuyPriceSourceKey));
    confirmation(true);
    ticket(Logic::kMarketHK, nullptr, nullptr);
    fields.setText(L::kLayoutOne, R::kCodeField, QStringLiteral("00700"));
    // Unlike enter(), this also tells the logic of the change, as a real field does, so the values
    // count as typed by the member.
    const auto type = [this](R role, const QString &text) {
        fields.setText(L::kLayoutOne, role, text);
        logic->controlTextDidChange(L::kLayoutOne, role);
    };
    type(R::kPriceField, QStringLiteral("330"));
    type(R::kQuantityField, QStringLiteral("1,000"));
    logic->buyOrSellAction();
    ASSERT_TRUE(logic->isOrderWaitingForSnapshot());
    // No second press is made: the arriving snapshot carries the waiting order on to the
    // confirmation.
    ASSERT_TRUE(waitFor([this] { return logic->isConfirmationOpen(); }));
    // A quote push and the maxima asked with the snapshot come in behind the
    // open confirmation.
    StatisticsNotify push;
    push.set_stockcode("00700.HK");
    push.set_lastprice("301.6");
    time.advance(5000);
    logic->dealPushCallback(push);
    // Moves the clock just past the delay with which the maxima are asked, so their answers also
    // arrive behind the open window.
    time.advance(Logic::kMaximumDebounceMs + 1);
    answers();
    // Proves that the push was taken in; without it the unchanged price field below would show
    // nothing.
    EXPECT_EQ(logic->lastPrice(), QStringLiteral("301.6"));
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kPriceField), QStringLiteral("330"));
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kQuantityField), QStringLiteral("1,000"));
    EXPECT_EQ(logic->delDeteWindow()->priceLabel()->text(), QStringLiteral("330"));
    // The same quantity has three forms: 1,000 in the field, 1,000.00 in the window and 1000 in
    // the request.
    EXPECT_EQ(logic->delDeteWindow()->numLabel()->text(), QStringLiteral("1,000.00"));
    logic->delDeteWindow()->deteAction(1);
    ASSERT_TRUE(waitFor([this] { return sent(StockEntrustRequestMsgType) == 1; }));
    const StockEntrustRequest sentOrder = last<StockEntrustRequest>(StockEntrustRequestMsgType);
    EXPECT_EQ(sentOrder.entrustprice(), "330");
    EXPECT_EQ(sentOrder.entrustamount(), "1000");
}

// Walks one ticket through the disclosure: asked, shown, cancelled, agreed with the trade
// password, the same for the grey-market type, and finally hidden while a window is open. The
// stages build on each other, so their order matters.
TEST_F(QZBuyAndSellTradeLogicOrderTest, ConditionTypeBehindTheDisclosure)
{
    // The member has signed neither disclosure.
    ticket(Logic::kMarketHK, "00700.HK", "10000");
    fields.setText(L::kLayoutOne, R::kPriceField, QStringLiteral("300.2"));
    fields.setText(L::kLayoutOne, R::kQuantityField, QStringLiteral("100"));
    // Chosen through dealTypeChangeAction, as the member does it, since this route asks for the
    // disclosure; enter() would apply the type at once.
    logic->dealTypeChangeAction(3);
    // Asked and not yet answered: the type field names the choice, but the
    // order button reaches neither the form nor request 17.
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kTypeField), QStringLiteral("条件单"));
    logic->buyOrSellAction();
    // An empty code shows that the form was not handed the order.
    EXPECT_EQ(logic->condiOrderVC()->stockCode(), QString());
    EXPECT_EQ(logic->orderAlert(), nullptr);
    // The first condition asks whether the window exists before the second uses it.
    ASSERT_TRUE(waitFor([this] { return logic->hasRiskDisclosureWc() && logic->riskDisclosureWc()->isVisible(); }));
    // Its text, read from the resource of its Chinese name.
    EXPECT_TRUE(logic->riskDisclosureWc()->isTextReadable());
    EXPECT_TRUE(logic->riskDisclosureWc()->txtTips()->toPlainText().startsWith(
        QStringLiteral("条件单风险披露")));
    // Not applied meanwhile: the code is the first type's.
    EXPECT_EQ(logic->entrustType(), QStringLiteral("2"));
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kTypeField), QStringLiteral("条件单"));
    // While it is shown the order button does nothing.
    enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("100"));
    logic->buyOrSellAction();
    EXPECT_EQ(logic->orderAlert(), nullptr);
    // The close box cancels: back to the first type.
    logic->riskDisclosureWc()->close();
    // After the cancel both the code and the shown text are those of the first type again, so
    // field and order cannot disagree.
    EXPECT_EQ(logic->entrustType(), QStringLiteral("2"));
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kTypeField), QStringLiteral("增强限价单"));

    // Agreeing: the check passed (the window's success) signs with 128 and applies the type.
    logic->dealTypeChangeAction(3);
    ASSERT_TRUE(waitFor([this] { return logic->riskDisclosureWc()->isVisible(); }));
    // The window is kept by the logic and used again for the grey-market text, so this pointer
    // serves both stages.
    QZRiskDisclosureWC *disclosure = logic->riskDisclosureWc();
    // Clicks 8 pixels from the left edge at half height, which lands on the tick box itself and
    // not on an empty part of a wide widget.
    QTest::mouseClick(disclosure->btnHasReaded(), Qt::LeftButton, {},
                      QPoint(8, disclosure->btnHasReaded()->height() / 2));
    QTest::mouseClick(disclosure->btnSure(), Qt::LeftButton);
    // Agreeing leads to the trade password first; the type is not applied until the password has
    // been checked.
    ASSERT_NE(disclosure->tradePwdVc(), nullptr);
    // The trade password, checked by the sandbox.
    QTest::keyClicks(disclosure->tradePwdVc()->tempTextFied(), QStringLiteral("123456"));
    // -1 is the code the ticket keeps for the condition type; it replaces the 2 of the first type
    // once the disclosure is signed.
    ASSERT_TRUE(waitFor([this] { return logic->entrustType() == QLatin1String("-1"); }));
    EXPECT_EQ(sent(SandboxTradeLogin::kPasswordCheckRequest), 1);
    EXPECT_FALSE(disclosure->needLink());
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kTypeField), QStringLiteral("条件单"));
    // One signature in total: the round cancelled earlier sent none.
    EXPECT_EQ(sent(128), 1);

    // The grey-market type (offered with an empty code field): 133 asked,
    // the linked text shown, agreeing signs with 134 and type "1".
    logic->dealTypeChangeAction(0);
    fields.setText(L::kLayoutOne, R::kCodeField, QString());
    logic->dealTypeChangeAction(4);
    ASSERT_TRUE(waitFor([&] { return disclosure->isVisible(); }));
    EXPECT_TRUE(disclosure->needLink());
    EXPECT_TRUE(disclosure->isTextReadable());
    EXPECT_TRUE(
        disclosure->txtTips()->toPlainText().startsWith(QStringLiteral("暗盘交易风险披露")));
    // As with the condition type, the field already names the choice while the code is still that
    // of the first type.
    EXPECT_EQ(logic->entrustType(), QStringLiteral("2"));
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kTypeField), QStringLiteral("暗盘交易"));
    QTest::mouseClick(disclosure->btnHasReaded(), Qt::LeftButton, {},
                      QPoint(8, disclosure->btnHasReaded()->height() / 2));
    QTest::mouseClick(disclosure->btnSure(), Qt::LeftButton);
    ASSERT_NE(disclosure->tradePwdVc(), nullptr);
    QTest::keyClicks(disclosure->tradePwdVc()->tempTextFied(), QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([this] { return logic->entrustType() == QLatin1String("6"); }));
    EXPECT_EQ(fields.text(L::kLayoutOne, R::kTypeField), QStringLiteral("暗盘交易"));
    EXPECT_EQ(last<MemberRiskDisclosureStatusSetRequest>(MemberRiskDisclosureStatusSetRequestMsgType).type(), "1");
    // Puts back the code that was emptied for the grey-market type, since the order at the end of
    // the test needs it.
    fields.setText(L::kLayoutOne, R::kCodeField, QStringLiteral("00700"));

    // Hidden while the disclosure or the confirmation is shown: both close,
    // as a cancel, and nothing is sent.
    logic->dealTypeChangeAction(0);
    logic->dealTypeChangeAction(3);
    ASSERT_TRUE(waitFor([this] { return sent(129) >= 2; }));
    settle();
    // The member has signed by now, so the window need not come up again. The cancel by hiding is
    // checked when it does.
    if (logic->riskDisclosureWc()->isVisible()) {
        logic->disappear();
        EXPECT_FALSE(logic->riskDisclosureWc()->isVisible());
        EXPECT_EQ(logic->entrustType(), QStringLiteral("2"));
        logic->appear();
    }
    logic->dealTypeChangeAction(0);
    confirmation(true);
    enter(QStringLiteral("增强限价单"), QStringLiteral("300.2"), QStringLiteral("100"));
    logic->buyOrSellAction();
    ASSERT_TRUE(logic->isConfirmationOpen());
    // Hiding the ticket closes the confirmation without an answer, which must not count as
    // agreement.
    logic->disappear();
    EXPECT_FALSE(logic->isConfirmationOpen());
    settle();
    // Covers the whole test, including the first press made while the disclosure was being asked
    // for.
    EXPECT_EQ(sent(StockEntrustRequestMsgType), 0);
}

// The condition type has tag 2 in the US. The window must show the complete resource text, and
// closing it must not sign anything.
TEST_F(QZBuyAndSellTradeLogicOrderTest, TheUsConditionTypeShowsItsDisclosureText)
{
    ticket(Logic::kMarketUS, "AAPL", "20000");
    logic->dealTypeChangeAction(2);
    ASSERT_TRUE(waitFor(
        [this] { return logic->hasRiskDisclosureWc() && logic->riskDisclosureWc()->isVisible(); }));
    QZRiskDisclosureWC *disclosure = logic->riskDisclosureWc();
    EXPECT_TRUE(disclosure->isTextReadable());
    EXPECT_EQ(
        disclosure->txtTips()->toPlainText(),
        QZRiskDisclosureWC::tipsResource(QString::fromUtf8(QZRiskDisclosureWC::kCondOrderTips)));
    EXPECT_TRUE(disclosure->txtTips()->toPlainText().startsWith(QStringLiteral("条件单风险披露")));
    EXPECT_TRUE(disclosure->btnHasReaded()->isVisible());
    disclosure->close();
    EXPECT_EQ(sent(128), 0);
}

using QZBuyAndSellTradeOrderScreenshot = qz::test::ScreenshotFixture<QZBuyAndSellTradeLogicOrderTest>;

// Makes a real refusal appear over a host window in both skins and saves a picture of the alert
// for each.
TEST_F(QZBuyAndSellTradeOrderScreenshot, RefusedOrderInEachSkin)
{
    // The position is the skin's number for the theme manager, so index 0 is white and 1 is dark;
    // the name goes into the file name.
    const char *const skins[] = {"white", "dark"};
    confirmation(false);
    for (qint64 skin = 0; skin < 2; ++skin) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        qz::ModulePlaceholderPanel host(QStringLiteral("交易"));
        host.resize(640, 420);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The ticket's alerts over the host's window.
        logic.reset();
        fields = OrderFields();
        // Built by hand because ticket() sets no parent window for the alerts, which this picture
        // needs. The lists can be empty, since the security is passed in directly.
        Logic::Services s;
        s.fields = &fields;
        s.sockets = manager.get();
        s.subscriptions = subscriptions.get();
        s.alertParent = &host;
        s.codeTable = [] { return Logic::Rows{}; };
        s.greyMarketList = [] { return QStringList(); };
        s.isGreyMarketStock = [](const QString &) { return false; };
        s.canReadLv2 = [] { return false; };
        s.pushFrequencyNum = [] { return 1.0; };
        logic = std::make_unique<Logic>(0, Logic::kMarketHK, false, std::move(s));
        fields.logic = logic.get();
        logic->viewDidLoad();
        logic->appear();
        logic->requestStockPrice(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
        ASSERT_TRUE(waitFor([this] { return logic->kLineModel().has_value(); }));
        settle();
        // Off the price grid: the sandbox refuses it with its text.
        enter(QStringLiteral("增强限价单"), QStringLiteral("300.21"), QStringLiteral("100"));
        logic->buyOrSellAction();
        ASSERT_TRUE(waitFor([this] { return logic->orderAlert() != nullptr; }));
        QZAlertWindow *alert = logic->orderAlert();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        // Real time, not the test's clock: the exposed alert gets a moment to finish painting
        // before it is grabbed.
        QTest::qWait(120);
        EXPECT_TRUE(alert->grab().save(
            screenshotPath(QStringLiteral("order-refused-%1.png").arg(QLatin1String(skins[skin])))));
        alert->close();
        // The host is local to this round and is the alerts' parent, so the ticket has to go
        // before the round ends.
        logic.reset();
    }
    // The skin is shared by the whole process, so later tests get the first one back.
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
}

// Pushes a new last price before each entry in the condition form and checks whether the warning
// compares the trigger with that price.
TEST_F(QZBuyAndSellTradeLogicOrderTest, TheConditionFormWarnsAgainstTheLastPriceOfNow)
{
    confirmation(false);
    ticket(Logic::kMarketHK, "00700.HK", "10000");
    // Its pushes, as a shown ticket subscribes them.
    logic->subscriptionPrice(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    // Kept for the last check, which makes sure the pushed prices differ from the loaded one;
    // otherwise the table could pass on the old price.
    const QString loaded = logic->lastPrice();
    // The market moves while the condition form is shown; the warning that
    // the trigger already holds reads the price of now, not the one the
    // ticket loaded with.
    struct Case
    {
        const char *pushed;
        const char *comparison;
        const char *trigger;
        bool met;
    };
    // Comparison 1 is met when the last price has reached the trigger from below, 2 when it has
    // fallen to it. At 59.60 a trigger of 59.75 is not met for 1 but is met for 2; with 59.55 it
    // is the other way round. The rows at 999.0 repeat this with a second price, so a value kept
    // from the earlier rows would show.
    const Case cases[] = {
        {"59.60", "1", "59.75", false}, {"59.60", "1", "59.55", true},
        {"59.60", "2", "59.75", true},  {"59.60", "2", "59.55", false},
        {"999.0", "1", "998.5", true},  {"999.0", "2", "998.5", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.comparison) + " " + c.trigger + " at " + c.pushed);
        enter(QStringLiteral("条件单"), QStringLiteral("300.2"), QStringLiteral("100"), true);
        StatisticsNotify push;
        push.set_stockcode("00700.HK");
        push.set_lastprice(c.pushed);
        logic->dealPushCallback(push);
        EXPECT_EQ(logic->lastPrice(), QLatin1String(c.pushed));
        EXPECT_EQ(fields.text(L::kLayoutOne, R::kPriceField), QStringLiteral("300.2"))
            << "the order's price stays";
        QZConditionOrderVC *form = logic->condiOrderVC();
        QWidget *view = form->view();
        view->show();
        form->logic().setCondPriType(QLatin1String(c.comparison));
        auto *field = view->findChild<QLineEdit *>(QStringLiteral("priceTxt"));
        ASSERT_NE(field, nullptr);
        // The form is the same for all rows, so the trigger of the row before has to go. The new
        // one is typed key by key, which sends the field's edit signals as a member's typing does.
        field->clear();
        QTest::keyClicks(field, QLatin1String(c.trigger));
        logic->buyOrSellAction();
        settle();
        QString shown;
        // The warning is a top-level window, not a child of the form, so it is found by its object
        // name among the visible windows. It is closed at once, or the next row would find it
        // again; if none is found the text stays empty.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("condOrderWarning")) {
                shown = w->findChild<QLabel *>(QStringLiteral("alertInformative"))->text();
                w->close();
            }
        EXPECT_EQ(form->lastPrice(), QLatin1String(c.pushed));
        EXPECT_EQ(shown, c.met ? QZCondOrderFormLogic::kPriceMetText : QString());
        settle();
    }
    EXPECT_NE(loaded, QStringLiteral("59.60"));
}

// A condition order's price is always typed, and typing a price once
// cancelled the ticket's quote: the form then warned against the last price
// of the moment the price was typed. Only the other types' price fields stop
// following the market while the member works on them.
TEST_F(QZBuyAndSellTradeLogicOrderTest, TypingAConditionOrdersPriceKeepsTheQuoteTheWarningReads)
{
    const QZStockItem tencent =
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    // The second round is the counterpart: with an ordinary limit order the same steps have to end
    // the quote.
    for (const bool condition : {true, false}) {
        SCOPED_TRACE(condition ? "条件单" : "增强限价单");
        ticket(Logic::kMarketHK, "00700.HK", "10000");
        logic->subscriptionPrice(tencent);
        enter(condition ? QStringLiteral("条件单") : QStringLiteral("增强限价单"),
              QStringLiteral("300.2"), QStringLiteral("100"));
        // enter() has stored the price silently. Entering the field and reporting a change are
        // what tell the logic that the member is working on the price.
        logic->txtFieldDidBecomeFirstResponder(L::kLayoutOne, R::kPriceField);
        logic->controlTextDidChange(L::kLayoutOne, R::kPriceField);
        // Both items are still held for the condition type and dropped for the limit order.
        EXPECT_EQ(logic->orderedItem().has_value(), condition);
        EXPECT_EQ(logic->levItem().has_value(), condition);
        StatisticsNotify push;
        push.set_stockcode("00700.HK");
        push.set_lastprice("61.25");
        // Posted on the general push route and not handed to dealPushCallback, so it takes effect
        // only while the ticket is still listening: the last price becomes 61.25 for the condition
        // order and does not for the other.
        orderbooktest::postPush(StatisticsMsgType, push);
        EXPECT_EQ(logic->lastPrice() == QLatin1String("61.25"), condition);
        // In both rounds the typed price stays, even where the last price follows the market.
        EXPECT_EQ(fields.text(L::kLayoutOne, R::kPriceField), QStringLiteral("300.2"));
    }
}

} // namespace
