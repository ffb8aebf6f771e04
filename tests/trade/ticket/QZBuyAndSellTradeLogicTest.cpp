// The order ticket's logic with a fake widget, against the sandbox broker's
// quote servers: construction per creator, observers while shown, changes of
// security with their subscriptions and snapshots, the quote-push throttle
// (virtual time), the code search and keys, links from other panels, the
// title-bar menu and the layout switch.

#include "trade/ticket/QZBuyAndSellTradeLogic.h"

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/support/QZQtPrinters.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNamedClipboard.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZMemberProviders.h"
#include "session/member/UserModel.h"
#include "trade/ticket/TradeViewDataRequest.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <map>
#include <utility>

namespace {

using namespace orderbooktest;
using Logic = QZBuyAndSellTradeLogic;
using Fields = QZBuyAndSellTradeFields;
using L = QZBuyAndSellTradeFields::Layout;
using R = QZBuyAndSellTradeFields::Role;

// In these tests panel type 0 goes with layout one and 1 with layout two, which is why
// make(int(layout), ...) can build a ticket straight from a layout value.
constexpr L kOne = Fields::kLayoutOne;
constexpr L kTwo = Fields::kLayoutTwo;

// The widget as the logic sees it.
class FakeFields : public QZBuyAndSellTradeFields
{
public:
    // A field that was not written reads as a null string, which Qt compares equal to "". A check
    // against "" therefore cannot tell a cleared field from an untouched one, so tests of clearing
    // first put text in.
    QString text(Layout layout, Role role) const override { return texts.value({layout, role}); }
    void setText(Layout layout, Role role, const QString &text) override
    {
        // Storing text does not call the logic back. A test that means to type has to follow this
        // with controlTextDidChange(), as typeCode() does; without that call the text counts as
        // written by the program.
        texts[{layout, role}] = text;
    }
    void focus(Layout layout, Role role) override { focused = {int(layout), int(role)}; }
    void resignFocus(Layout layout, Role role) override
    {
        // Giving up focus counts only for the field that holds it, so a late resign from the old
        // field cannot wipe out the focus just given to another.
        if (focused == std::make_pair(int(layout), int(role)))
            focused = {-1, -1};
    }
    void setBoxBorder(Layout layout, Box box, const QString &colorName) override
    {
        borders[{layout, box}] = colorName;
    }
    void showSide(bool isBuy) override { sides << isBuy; }
    void setMarginTipVisible(bool visible) override { marginTip = visible; }
    void setTypeHintVisible(Layout layout, bool visible) override { typeHints[layout] = visible; }
    void orderBookSetStock(qint64 marketType, const QZStockItem &stockItem) override
    {
        // The book's calls go into one log in the order they come, as "stock <market type> <code>"
        // or "empty", for example "stock 0 09988.HK". Tests clear the log before the step they
        // check.
        orderBook << QStringLiteral("stock %1 %2").arg(marketType).arg(stockItem.securityCode());
    }
    void orderBookEmpty() override { orderBook << QStringLiteral("empty"); }
    void showSearchRows(const QList<QZSearchStockData> &rows, const QString &identifier) override
    {
        // The rows hold the latest list alone, while listShows below counts the deliveries.
        // Searches answer later, so tests wait on the count and then read the rows. Closing the
        // list leaves the rows in place.
        shownRows.clear();
        for (const QZSearchStockData &row : rows)
            shownRows << row.code();
        listIdentifier = identifier;
        ++listShows;
    }
    void closeSearchList() override { ++listCloses; }
    bool isConfirmationOpen() const override { return confirmationOpen; }
    void pressOrderButton(Layout layout) override { pressed << layout; }

    // Both twins.
    QStringList both(Role role) const { return {text(kOne, role), text(kTwo, role)}; }

    QMap<QPair<int, int>, QString> texts;
    // The pair {-1, -1} stands for no focus; otherwise it holds the layout and the role as
    // integers.
    std::pair<int, int> focused{-1, -1};
    QMap<QPair<int, int>, QString> borders;
    QList<bool> sides;
    bool marginTip = false;
    QMap<int, bool> typeHints;
    QStringList orderBook;
    QStringList shownRows;
    QString listIdentifier;
    int listShows = 0;
    int listCloses = 0;
    bool confirmationOpen = false;
    QList<int> pressed;
};

// A container that writes the three callbacks into one list, so a test can compare both their
// order and their arguments. The list is not emptied by make(); a test that looks at one step
// clears it first.
class RecordingContainer : public BuyOrSellTradeViewDelegate
{
public:
    // These bits are what implementedCallbacks() reports to the logic. A callback added to this
    // class needs its bit here too if it is to be announced.
    unsigned implemented =
        kComboBoxEditStockItem | kPlaceOrderSelectType | kConditionOrderReloadUISize;
    QStringList calls;
    unsigned implementedCallbacks() const override { return implemented; }
    void comboBoxEditVC(void *, const QZStockItem &stockItem) override
    {
        calls << QStringLiteral("stock %1").arg(stockItem.securityCode());
    }
    void placeOrderDealVC(void *, qint64 selectType, const QZStockItem &stockItem) override
    {
        // The brackets make a missing security visible: a ticket without one gives "layout 1 []".
        calls << QStringLiteral("layout %1 [%2]").arg(selectType).arg(stockItem.securityCode());
    }
    void dealOrderDealVC(void *, qint64 shown, qint64 selectType) override
    {
        calls << QStringLiteral("condition %1 %2").arg(shown).arg(selectType);
    }
};

// The data type decides the market in the fake search: "20000" counts as US and other values as
// Hong Kong.
QZSearchStockData row(const QString &code, const QString &name, const QString &dataType)
{
    QZSearchStockData r;
    r.setCode(code);
    r.setCnName(name);
    r.setDataType(dataType);
    return r;
}

// A push with just the code and the last price. The remaining fields stay at their protobuf
// defaults, so a test using it can speak about the last price alone.
StatisticsNotify quotePush(const QString &code, const QString &last)
{
    StatisticsNotify n;
    n.set_stockcode(code.toStdString());
    n.set_lastprice(last.toStdString());
    return n;
}

// Items that carry a code and a name like a share but a data type other than the shares' "10000"
// and "20000". A ticket must refuse them without losing what it holds.
const QZStockItem kHsi = QZStockItem::itemWithCode("HSI.HK", "恒生指数", "10001");
const QZStockItem kIndustry = QZStockItem::itemWithCode("BK1001.HK", "行业", "10006");
const QZStockItem kConcept = QZStockItem::itemWithCode("BK2001.HK", "概念", "10007");

// Puts a real ticket logic between the fake widget and the sandbox broker. make() builds and shows
// a ticket, take() loads a security, and the helpers below read what the broker has received.
// Broker traffic arrives through the event loop, so it is awaited with waitFor(), while the
// throttle's time is moved by hand with m_scheduler.
class QZBuyAndSellTradeLogicTest : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // Thirty Hong Kong rows, 01000.HK to 01029.HK: the number is padded with zeros to five
        // digits. With the three named securities after them the table has 33 rows, more than the
        // twenty a Hong Kong list keeps and enough for eleven different recent codes.
        for (int i = 0; i < 30; ++i)
            table << row(QStringLiteral("%1.HK").arg(1000 + i, 5, 10, QLatin1Char('0')),
                         QStringLiteral("港股%1").arg(i), QStringLiteral("10000"));
        table << row(kTencent.securityCode(), kTencent.name(), "10000")
              << row(kAlibaba.securityCode(), kAlibaba.name(), "10000")
              << row(kApple.securityCode(), kApple.name(), "20000");
        // The user object is shared by the whole program, so a status left by an earlier test
        // would reach a ticket made here. A null status gives a ticket without margin.
        UserModel::currentUser()->setHkMarginStatus(QString());
        UserModel::currentUser()->setUsMarginStatus(QString());
    }

    void TearDown() override
    {
        // A code search may still run on the pool, reading this fixture.
        QThreadPool::globalInstance()->waitForDone();
        // The logic holds plain pointers to the subscriptions and the socket manager and cancels
        // its subscriptions when it is destroyed. It therefore has to go before the base fixture
        // takes those down, and after the pool is idle.
        logic.reset();
        OrderBookSandboxFixture::TearDown();
        // The fixture's member stood in for the program's; the other trade
        // tests run with the program's providers.
        qz::MemberProviders::install();
    }

    // Wires the logic to this fixture. The pointers are not owned by the logic, and the closures
    // capture the fixture itself, so both must outlive the ticket. The closures read the fixture's
    // members at each call, which lets a test change a value after the ticket is made.
    Logic::Services ticketServices()
    {
        Logic::Services s;
        s.fields = &fields;
        s.subscriptions = subscriptions.get();
        s.sockets = quotes.manager();
        s.codeTable = [this] { return table; };
        s.search = [this](const QString &text, qint64 market) {
            // The hook runs on the pool's worker, before the rows are gathered. A test can block
            // in it to hold one search back while another one finishes.
            if (searchHook)
                searchHook(text);
            // The typed text is not matched against codes or names. A row is given when its market
            // is the one asked for, and "*" gives the whole table. So "A" on a US ticket finds
            // AAPL alone, and "0070" on a Hong Kong ticket finds the 32 Hong Kong rows.
            Logic::Rows rows;
            // On the pool's workers, several at once: a loop that is not
            // const would detach the shared list under the others.
            for (const QZSearchStockData &r : std::as_const(table))
                if ((market == 2) == (r.dataType() == QLatin1String("20000")) ||
                    text == QLatin1String("*"))
                    rows << r;
            return rows;
        };
        s.greyMarketList = [this] { return grey; };
        s.isGreyMarketStock = [this](const QString &code) { return grey.contains(code); };
        s.canReadLv2 = [this] { return lv2; };
        // In seconds: 1.0 lets the throttle draw once in 1000 ms of virtual time.
        s.pushFrequencyNum = [this] { return pushFrequency; };
        return s;
    }

    // A ticket as a creator makes it, loaded and shown.
    void make(qint64 panelType, qint64 market, bool fastTrade, bool showDel = false)
    {
        // The old ticket has to go before the widget is replaced, since it still points at it. The
        // assignment below then renews the widget in place, so the address handed out by
        // ticketServices() stays right for the new ticket.
        logic.reset();
        fields = FakeFields();
        logic = std::make_unique<Logic>(panelType, market, fastTrade, ticketServices());
        logic->setIsShowDelBtn(showDel);
        logic->setDelegate(&container);
        // Loading comes after the button flag and the delegate are set and before the ticket is
        // shown. Showing is what starts its observers, so a test that needs a hidden ticket calls
        // disappear() afterwards.
        logic->viewDidLoad();
        logic->appear();
        // The data loads in the background. A fatal assertion in a helper leaves just the helper,
        // so after a timeout the calling test goes on and fails further down as well.
        ASSERT_TRUE(waitFor([this] { return logic->isDataLoaded(); }));
    }

    // Takes the security and waits for its snapshot.
    void take(const QZStockItem &item)
    {
        // A new security sets the lot size to 0 at once and its snapshot makes it positive, so a
        // positive lot size marks the arrival. For a refused item, or for the security already
        // held, the old lot size ends the wait immediately; such tests call requestStockPrice()
        // themselves.
        logic->requestStockPrice(item);
        ASSERT_TRUE(waitFor([&] { return logic->tempStep() > 0; }))
            << item.securityCode().toStdString();
    }

    // Counts the snapshot requests the broker has received so far. It is a running total, so a
    // test with earlier requests remembers the count and compares with that.
    int quoteRequests() const
    {
        return int(sandbox.broker.requests(SandboxChannel::Quote, 66).size());
    }

    // What the broker holds for the ticket, as "<topic> <code>", for example "11 00700.HK". Other
    // topics are left out. The broker learns of changes over the socket, so this lags behind
    // subscriptions->events, which is complete as soon as the call returns.
    QStringList heldByServer() const
    {
        QStringList held;
        for (const SandboxSubscription &s : sandbox.broker.subscriptions(SandboxChannel::QuotePush))
            if (s.topic == QLatin1String("11") || s.topic == QLatin1String("17"))
                held << s.topic + QLatin1Char(' ') + s.securityCode;
        return held;
    }

    // Writes the price source to the preferences, as another screen would. Tests call it after
    // make(), so it also shows that a ticket reads the source when it needs a price and not once
    // at construction.
    static void setSource(const char *key, int value)
    {
        QZPreferenceManager::setPreferenceValue(value, QString::fromLatin1(key));
    }

    // Lets queued work of the event loop run a little.
    static void settle()
    {
        // Real time, unlike m_scheduler. It is used where something must not happen: an unwanted
        // request or a late answer gets 100 ms to show itself before the test checks that nothing
        // changed.
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    void typeCode(L layout, const QString &code)
    {
        fields.setText(layout, R::kCodeField, code);
        logic->controlTextDidChange(layout, R::kCodeField);
    }

    // The widget and the container are declared before the logic, so they are destroyed after it
    // and its pointers to them stay valid to the end.
    FakeFields fields;
    RecordingContainer container;
    std::unique_ptr<Logic> logic;
    Logic::Rows table;
    // Empty by default, in which case a search runs straight through. It is called from pool
    // threads, so a test sets it before it starts a search.
    std::function<void(const QString &)> searchHook;
};

// ---- Construction ----------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeLogicTest, EachCreatorGetsItsMarketDefaultsAndButtons)
{
    struct Case
    {
        const char *creator;
        qint64 panelType;
        qint64 market;
        bool fastTrade;
        bool showDel;
        const char *title;
        const char *type;
        const char *entrustType;
    };
    // The defaults follow the market: "2" for Hong Kong and "3" for US, whatever the layout or the
    // kind of ticket. The style button depends on fast trade alone and the close button on the
    // flag given to make().
    const Case cases[] = {
        {"Hong Kong card", 0, 0, false, true, "港股交易", "增强限价单", "2"},
        {"US card, layout two", 1, 2, false, true, "美股交易", "限价单", "3"},
        {"fast-trade view", 0, 0, true, false, "港股交易", "增强限价单", "2"},
        {"fast-deal window", 1, 2, true, false, "美股交易", "限价单", "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.creator);
        make(c.panelType, c.market, c.fastTrade, c.showDel);
        EXPECT_EQ(logic->title(), c.title);
        EXPECT_EQ(logic->entrustType(), c.entrustType);
        // Both twins are filled although one layout is shown, so a later switch finds the right
        // type in place.
        EXPECT_EQ(fields.both(R::kTypeField), QStringList({c.type, c.type}));
        EXPECT_EQ(logic->showType(), c.panelType);
        EXPECT_EQ(logic->showsStyleButton(), !c.fastTrade);
        EXPECT_EQ(logic->showsCloseButton(), c.showDel);
        EXPECT_TRUE(logic->isBuy());
        EXPECT_FALSE(logic->stockItem().has_value());
        EXPECT_EQ(logic->tempStep(), 0);
    }
}

// The status is read when the ticket is made and then kept: the change from "1" to "0" does not
// reach the open ticket. The second ticket reads the US status, which SetUp() left null.
TEST_F(QZBuyAndSellTradeLogicTest, TheMarginStatusIsTakenOncePerMarket)
{
    UserModel::currentUser()->setHkMarginStatus("1");
    make(0, 0, false);
    EXPECT_TRUE(logic->isMargin());
    UserModel::currentUser()->setHkMarginStatus("0");
    EXPECT_TRUE(logic->isMargin());
    make(0, 2, false);
    EXPECT_FALSE(logic->isMargin());
}

TEST_F(QZBuyAndSellTradeLogicTest, TheCloseButtonPostsThePanelIdentifier)
{
    make(0, 0, false, true);
    logic->setIdentifier(QStringLiteral("%1").arg(2));
    QVariant posted;
    QObject observer;
    // The identifier travels as the notification's object, not in its user info. The variable it
    // is stored in is declared before the observer, so it outlives the registration that writes to
    // it.
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QString::fromLatin1(Logic::kTradeRemoveSubView), {},
        [&](const QZNotification &n) { posted = n.object; });
    logic->removeBtnAction();
    EXPECT_EQ(posted.toString(), "2");
}

TEST_F(QZBuyAndSellTradeLogicTest, ListRowsOfItsOwnMarketReachTheTicketOnlyWhileShown)
{
    struct Case
    {
        qint64 market;
        const char *own;
        const char *other;
    };
    for (const Case &c : {Case{0, Logic::kHKChiCangInfoKey, Logic::kUSChiCangInfoKey},
                          Case{2, Logic::kUSChiCangInfoKey, Logic::kHKChiCangInfoKey}}) {
        SCOPED_TRACE(c.own);
        make(0, c.market, false);
        // Direction 1 means sell and 0 means buy. The code "X" is not in the table, so the row
        // changes the side and loads no security, which keeps this test to the routing of
        // notifications.
        const QVariantMap sell = {{"direction", 1}, {"model", QVariantMap{{"stockCode", "X"}}}};
        // The other market's key comes first. The ticket is still on its default buy side
        // afterwards, so the change seen next can come from its own key alone.
        QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(c.other), {}, sell);
        EXPECT_TRUE(logic->isBuy());
        QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(c.own), {}, sell);
        EXPECT_FALSE(logic->isBuy());

        int asked = 0;
        QObject::connect(logic.get(), &Logic::biggestSellOrBuyWanted, [&] { ++asked; });
        QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(Logic::kDealOrderBuySell));
        EXPECT_EQ(asked, 1);

        // While hidden, the ticket must ignore both the row and the order signal: the side stays
        // sell and the count stays 1. Otherwise a hidden ticket would change along with the one in
        // view.
        logic->disappear();
        const QVariantMap buy = {{"direction", 0}, {"model", QVariantMap{{"stockCode", "X"}}}};
        QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(c.own), {}, buy);
        QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(Logic::kDealOrderBuySell));
        EXPECT_FALSE(logic->isBuy());
        EXPECT_EQ(asked, 1);
        logic->appear();
        QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(c.own), {}, buy);
        EXPECT_TRUE(logic->isBuy());
    }
}

// Picking the auction type gives "1". A fast-trade ticket is back at the Hong Kong default "2"
// when it is shown again, together with the text of its type field, while a card keeps the
// member's choice.
TEST_F(QZBuyAndSellTradeLogicTest, AFastTradeTicketReturnsToItsDefaultTypeWhenHidden)
{
    for (bool fastTrade : {true, false}) {
        SCOPED_TRACE(fastTrade ? "fast trade" : "card");
        make(0, 0, fastTrade);
        logic->HKSelectRowChangeType(QStringLiteral("竞价单"), 1);
        EXPECT_EQ(logic->entrustType(), "1");
        logic->disappear();
        logic->appear();
        EXPECT_EQ(logic->entrustType(), fastTrade ? "2" : "1");
        EXPECT_EQ(fields.text(kOne, R::kTypeField), fastTrade ? "增强限价单" : "竞价单");
    }
}

// ---- Security --------------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeLogicTest, IndexesBlocksAndIndexFuturesChangeNothing)
{
    make(1, 0, false);
    take(kTencent);
    // A typed price sets isTxtEdit(). It is part of what a refused item must leave alone, besides
    // the security, the code fields and the subscriptions.
    fields.setText(kTwo, R::kPriceField, "1.0");
    logic->controlTextDidChange(kTwo, R::kPriceField);
    ASSERT_TRUE(logic->isTxtEdit());
    const int asked = quoteRequests();
    const QStringList events = subscriptions->events;
    for (const QZStockItem &item : {kHsi, kIndustry, kConcept, kIndexFuture}) {
        SCOPED_TRACE(item.securityCode().toStdString());
        logic->requestStockPrice(item);
        EXPECT_EQ(logic->stockItem()->securityCode(), kTencent.securityCode());
        EXPECT_TRUE(logic->isTxtEdit());
        EXPECT_EQ(fields.both(R::kCodeField), QStringList({"00700", "00700"}));
    }
    // A request would reach the broker with a delay, so comparing the count straight after the
    // calls would prove little.
    settle();
    EXPECT_EQ(quoteRequests(), asked);
    EXPECT_EQ(subscriptions->events, events);
}

// A US share on a Hong Kong ticket is not loaded, yet the old security is dropped as well, with
// its prices, lot size and subscriptions. If the old one stayed, an order could go to a security
// other than the one just chosen.
TEST_F(QZBuyAndSellTradeLogicTest, ASecurityOfTheOtherMarketEmptiesTheTicketAndItsOrderBook)
{
    make(1, 0, false);
    take(kTencent);
    fields.orderBook.clear();
    logic->requestStockPrice(kApple);
    EXPECT_FALSE(logic->stockItem().has_value());
    EXPECT_EQ(fields.orderBook, QStringList({"empty"}));
    EXPECT_EQ(fields.both(R::kCodeField), QStringList({"", ""}));
    EXPECT_EQ(fields.both(R::kNameLabel), QStringList({"股票名称", "股票名称"}));
    EXPECT_EQ(logic->tempStep(), 0);
    EXPECT_TRUE(logic->lastPrice().isEmpty());
    // Nothing stays subscribed for a ticket without a security.
    EXPECT_FALSE(logic->orderedItem().has_value());
    EXPECT_FALSE(logic->levItem().has_value());
    // Topic 11 is cancelled before 17, so this is the last event. That no event follows it means
    // that nothing was subscribed for the US share.
    EXPECT_TRUE(subscriptions->events.endsWith("cancel 17 00700.HK"));
    EXPECT_TRUE(waitFor([this] { return heldByServer().isEmpty(); }))
        << heldByServer().join(", ").toStdString();
}

TEST_F(QZBuyAndSellTradeLogicTest, TheSameSecurityAgainSendsNothing)
{
    make(0, 0, false);
    take(kTencent);
    const int asked = quoteRequests();
    const QStringList events = subscriptions->events;
    logic->requestStockPrice(kTencent);
    settle();
    EXPECT_EQ(quoteRequests(), asked);
    EXPECT_EQ(subscriptions->events, events);
    // The list also covers the first take(), so it shows that requestStockPrice() by itself does
    // not report to the container.
    EXPECT_EQ(container.calls, QStringList());
}

// The checks right after the call run before the event loop can deliver the answer. They show the
// state between two securities: the new code stands in the fields while lot size and prices are
// empty, so an order cannot use the old security's numbers under the new code.
TEST_F(QZBuyAndSellTradeLogicTest, ANewSecurityCancelsTheOldFirstAndResetsLotAndPrices)
{
    make(1, 0, false);
    take(kTencent);
    ASSERT_FALSE(logic->lastPrice().isEmpty());
    ASSERT_TRUE(waitFor([this] {
        return heldByServer() == QStringList({"11 00700.HK", "17 00700.HK"});
    })) << heldByServer().join(", ").toStdString();
    subscriptions->events.clear();
    fields.orderBook.clear();

    logic->requestStockPrice(kAlibaba);
    // Both cancels come before both subscriptions. With the order mixed, pushes of two securities
    // would be wanted at the same time.
    EXPECT_EQ(subscriptions->events, QStringList({"cancel 11 00700.HK", "cancel 17 00700.HK",
                                                  "sub 11 09988.HK", "sub 17 09988.HK"}));
    // Before its snapshot, nothing of the old security is left to use.
    EXPECT_EQ(logic->tempStep(), 0);
    EXPECT_TRUE(logic->lastPrice().isEmpty());
    EXPECT_TRUE(logic->askPrice().isEmpty());
    EXPECT_TRUE(logic->bidPrice().isEmpty());
    EXPECT_TRUE(logic->currentPrice().isEmpty());
    EXPECT_FALSE(logic->kLineModel().has_value());
    EXPECT_EQ(fields.both(R::kCodeField), QStringList({"09988", "09988"}));
    EXPECT_EQ(fields.orderBook, QStringList({"stock 0 09988.HK"}));

    ASSERT_TRUE(waitFor([this] { return logic->tempStep() > 0; }));
    const SandboxSecurity *alibaba = sandbox.broker.market().security(kAlibaba.securityCode());
    ASSERT_NE(alibaba, nullptr);
    // The lot size is compared with the broker's own data, which shows it belongs to the new
    // security and is not a leftover.
    EXPECT_EQ(logic->tempStep(), alibaba->lotSize);
    EXPECT_EQ(logic->kLineModel()->stockcode(), kAlibaba.securityCode());
    EXPECT_TRUE(waitFor([this] {
        return heldByServer() == QStringList({"11 09988.HK", "17 09988.HK"});
    })) << heldByServer().join(", ").toStdString();
}

// The first answer is made to arrive after the second. Tencent's is held for 2000 ms of virtual
// time, Alibaba's comes at once, and advancing by 2500 ms then releases the old one. It must not
// replace the newer price or lot size.
TEST_F(QZBuyAndSellTradeLogicTest, AHeldBackAnswerForThePreviousSecurityIsDropped)
{
    make(0, 0, false);
    SandboxFaults faults;
    faults.heldRequest = 66;
    faults.holdMs = 2000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    logic->requestStockPrice(kTencent);
    // The broker has to receive the first request while the fault is still set. Without this wait
    // the reset below could come first, and the answer would not be held back at all.
    ASSERT_TRUE(waitFor([this] { return quoteRequests() == 1; }));
    sandbox.broker.resetFaults();
    logic->requestStockPrice(kAlibaba);
    ASSERT_TRUE(waitFor([this] { return logic->tempStep() > 0; }));
    const QZStockInfoEntity alibaba = *logic->kLineModel();
    m_scheduler.advance(2500);
    settle();
    EXPECT_EQ(logic->kLineModel()->stockcode(), kAlibaba.securityCode());
    EXPECT_EQ(logic->lastPrice(), alibaba.price);
    EXPECT_EQ(logic->tempStep(), qint64(alibaba.perCount.toDouble()));

    // A snapshot of another security, however it came, is not taken.
    QZStockInfoEntity stray;
    // Calls the receiving method directly, past any bookkeeping of requests. The odd lot size 7
    // and the price 1.000 would be easy to see if the code in the snapshot were not compared with
    // the ticket's security.
    stray.setStockcode(kTencent.securityCode());
    stray.price = QStringLiteral("1.000");
    stray.perCount = QStringLiteral("7");
    logic->requestOneStockData(stray);
    EXPECT_EQ(logic->lastPrice(), alibaba.price);
    EXPECT_NE(logic->tempStep(), 7);
}

TEST_F(QZBuyAndSellTradeLogicTest, TheSnapshotFillsThePriceOfTheSidesSource)
{
    struct Case
    {
        int source;
        bool auction;
        const char *expect; // "price", "ask", "bid" or ""
    };
    // For the buy side, source 0 leaves the field empty, 1 takes the last price, 2 the ask and 3
    // the bid. The last case repeats source 2 under an auction order, which has no price, so the
    // field stays empty.
    const Case cases[] = {
        {0, false, ""}, {1, false, "price"}, {2, false, "ask"}, {3, false, "bid"}, {2, true, ""}};
    for (const Case &c : cases) {
        for (qint64 layout : {0, 1}) {
            SCOPED_TRACE(c.source);
            SCOPED_TRACE(layout);
            make(layout, 0, false);
            setSource(Logic::kHKBuyPriceSourceKey, c.source);
            if (c.auction)
                logic->HKSelectRowChangeType(QStringLiteral("竞价单"), 1);
            take(kTencent);
            const QZStockInfoEntity &s = *logic->kLineModel();
            const QString want = QString::fromLatin1(c.expect) == "price" ? s.price
                                 : QString::fromLatin1(c.expect) == "ask" ? s.askPrice
                                 : QString::fromLatin1(c.expect) == "bid" ? s.bidPrice
                                                                          : QString();
            EXPECT_EQ(fields.both(R::kPriceField), QStringList({want, want}));
            // currentPrice() is the last price after a snapshot, whichever source fills the field,
            // and even when the field is left empty.
            EXPECT_EQ(logic->currentPrice(), s.price);
        }
    }
}

// ---- Pushes ------------------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeLogicTest, QuotePushesAreDrawnAtMostOncePerPushFrequency)
{
    pushFrequency = 1.0;
    make(0, 0, false);
    setSource(Logic::kHKBuyPriceSourceKey, 1);
    take(kTencent);
    // Puts the snapshot's own filling well outside the one-second window, so the next push meets a
    // throttle that is free.
    m_clock.advance(60'000);
    const QString code = kTencent.securityCode();

    // The first push after a quiet minute is drawn at once.
    postPush(StatisticsMsgType, quotePush(code, "401.0"));
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "401.0");
    // 0.3 s later: held, drawn 1.3 s after the first.
    m_scheduler.advance(300);
    postPush(StatisticsMsgType, quotePush(code, "402.0"));
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "401.0");
    // The throttle delays the drawing, not the data: lastPrice() has the held push already.
    EXPECT_EQ(logic->lastPrice(), "402.0");
    // The delay runs a full second from the held push, not from the last drawing. It came at 300
    // ms, so at 300 + 999 = 1299 ms the old text still stands, and at 1300 ms the new one is
    // drawn.
    m_scheduler.advance(999);
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "401.0");
    m_scheduler.advance(1);
    EXPECT_EQ(fields.both(R::kPriceField), QStringList({"402.0", "402.0"}));

    // A push 1.0 s after a drawn one is drawn at once and drops the held one.
    m_scheduler.advance(5000);
    postPush(StatisticsMsgType, quotePush(code, "403.0"));
    m_scheduler.advance(300);
    postPush(StatisticsMsgType, quotePush(code, "404.0"));
    m_scheduler.advance(700);
    postPush(StatisticsMsgType, quotePush(code, "405.0"));
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "405.0");
    // The push 404.0 came at 300 ms and would be drawn at 1300 ms, while 405.0 was drawn at 1000
    // ms. This step passes that moment: a timer left running would put the older price back over
    // the newer one.
    m_scheduler.advance(2000);
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "405.0");

    // Another security's push changes nothing.
    postPush(StatisticsMsgType, quotePush(kAlibaba.securityCode(), "99.0"));
    m_scheduler.advance(2000);
    EXPECT_EQ(logic->lastPrice(), "405.0");
}

TEST_F(QZBuyAndSellTradeLogicTest, TheTicketsThrottleHasNoFloor)
{
    // Other screens redraw at most every 0.3 s; the ticket follows the
    // member's frequency below that too.
    pushFrequency = 0.1;
    make(0, 0, false);
    setSource(Logic::kHKBuyPriceSourceKey, 1);
    take(kTencent);
    m_clock.advance(60'000);
    postPush(StatisticsMsgType, quotePush(kTencent.securityCode(), "401.0"));
    // With a frequency of 0.1 s the window is 100 ms, so a push after 150 ms is drawn at once;
    // under a floor of 300 ms it would be held. The next push comes 50 ms after that drawing and
    // is held for 100 ms.
    m_scheduler.advance(150);
    postPush(StatisticsMsgType, quotePush(kTencent.securityCode(), "402.0"));
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "402.0");
    m_scheduler.advance(50);
    postPush(StatisticsMsgType, quotePush(kTencent.securityCode(), "403.0"));
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "402.0");
    m_scheduler.advance(100);
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "403.0");
}

// The push of 402.0 is waiting when the security changes. The field is then given a marker text,
// and time runs past the moment of drawing. If the change did not drop the waiting push, Tencent's
// price would appear under Alibaba's code.
TEST_F(QZBuyAndSellTradeLogicTest, AHeldQuotePushIsNotDrawnUnderTheNextSecurity)
{
    pushFrequency = 1.0;
    make(0, 0, false);
    setSource(Logic::kHKBuyPriceSourceKey, 1);
    take(kTencent);
    postPush(StatisticsMsgType, quotePush(kTencent.securityCode(), "401.0"));
    m_scheduler.advance(300);
    postPush(StatisticsMsgType, quotePush(kTencent.securityCode(), "402.0"));
    logic->requestStockPrice(kAlibaba);
    fields.setText(kOne, R::kPriceField, "mine");
    m_scheduler.advance(2000);
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "mine");
}

TEST_F(QZBuyAndSellTradeLogicTest, UnderTheGivenPriceAQuotePushUpdatesOnlyTheLastPrice)
{
    make(0, 0, false);
    setSource(Logic::kHKBuyPriceSourceKey, 0);
    take(kTencent);
    fields.setText(kOne, R::kPriceField, "300.0");
    postPush(StatisticsMsgType, quotePush(kTencent.securityCode(), "401.0"));
    // Far longer than a held push could wait, so an unchanged field means that no drawing was
    // planned, not that it is still to come.
    m_scheduler.advance(5000);
    EXPECT_EQ(logic->lastPrice(), "401.0");
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "300.0");
}

TEST_F(QZBuyAndSellTradeLogicTest, ABidLevelOnePushFillsOnlyUnderTheBestBid)
{
    struct Case
    {
        bool buy;
        int source;
        bool fills;
    };
    // The bid is source 3 on the buy side and source 7 on the sell side, so the side decides which
    // of the two preferences is read. The other sources must ignore a bid push even though
    // bidPrice() takes it.
    const Case cases[] = {{true, 0, false}, {true, 1, false},  {true, 2, false},
                          {true, 3, true},  {false, 6, false}, {false, 7, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        make(0, 0, false);
        setSource(c.buy ? Logic::kHKBuyPriceSourceKey : Logic::kHKSellPriceSourceKey, c.source);
        logic->setIsBuy(c.buy);
        take(kTencent);
        fields.setText(kOne, R::kPriceField, "300.0");
        postPush(OrderBookerFullMsgType,
                 bookPush(kTencent.securityCode(), "0",
                          {{2, "398.0", "100", "1"}, {1, "399.0", "100", "1"}}));
        EXPECT_EQ(logic->bidPrice(), "399.0");
        EXPECT_EQ(fields.text(kOne, R::kPriceField), c.fills ? "399.0" : "300.0");
        // currentPrice() moves together with the field: if the bid does not fill the field, the
        // price used for the order does not change either.
        EXPECT_EQ(logic->currentPrice() == "399.0", c.fills);
    }
}

// Focusing the price field drops both subscriptions, so that the market cannot overwrite what the
// member types. The pushes are posted all the same, as one already on its way would arrive, and
// must not touch the field. The source is switched to 3 in between, so that the bid push would
// otherwise fill it.
TEST_F(QZBuyAndSellTradeLogicTest, AfterFocusingThePriceFieldPushesChangeNoField)
{
    make(0, 0, false);
    setSource(Logic::kHKBuyPriceSourceKey, 1);
    take(kTencent);
    logic->txtFieldDidBecomeFirstResponder(kOne, R::kPriceField);
    EXPECT_FALSE(logic->orderedItem().has_value());
    EXPECT_FALSE(logic->levItem().has_value());
    fields.setText(kOne, R::kPriceField, "300.0");
    postPush(StatisticsMsgType, quotePush(kTencent.securityCode(), "401.0"));
    setSource(Logic::kHKBuyPriceSourceKey, 3);
    postPush(OrderBookerFullMsgType,
             bookPush(kTencent.securityCode(), "0", {{1, "399.0", "100", "1"}}));
    m_scheduler.advance(5000);
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "300.0");
    EXPECT_TRUE(waitFor([this] { return heldByServer().isEmpty(); }));

    // The frozen price stays frozen across hiding and showing.
    logic->disappear();
    logic->appear();
    EXPECT_FALSE(logic->orderedItem().has_value());
}

// The member starts typing between the request and its answer. The answer must still bring the lot
// size and the last price, which an order needs, but leave the typed 388.0 alone.
TEST_F(QZBuyAndSellTradeLogicTest, ASlowSnapshotLeavesThePriceTheMemberIsTyping)
{
    make(0, 0, false);
    setSource(Logic::kHKBuyPriceSourceKey, 1);
    SandboxFaults faults;
    faults.heldRequest = 66;
    faults.holdMs = 1000;
    sandbox.broker.setFaults(SandboxChannel::Quote, faults);
    logic->requestStockPrice(kTencent);
    ASSERT_TRUE(waitFor([this] { return quoteRequests() == 1; }));
    logic->txtFieldDidBecomeFirstResponder(kOne, R::kPriceField);
    fields.setText(kOne, R::kPriceField, "388.0");
    logic->controlTextDidChange(kOne, R::kPriceField);
    m_scheduler.advance(1500);
    ASSERT_TRUE(waitFor([this] { return logic->tempStep() > 0; }));
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "388.0");
    EXPECT_FALSE(logic->lastPrice().isEmpty());
    // The notification below makes the ticket ask for its price again. With the fault still set,
    // that answer too would be held until virtual time moved on, and the wait would run out.
    sandbox.broker.resetFaults();

    // A price source chosen elsewhere refills it.
    QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(Logic::kUpDateLock));
    ASSERT_TRUE(waitFor([this] { return fields.text(kOne, R::kPriceField) != "388.0"; }));
    EXPECT_EQ(fields.text(kOne, R::kPriceField), logic->kLineModel()->price);
}

TEST_F(QZBuyAndSellTradeLogicTest, HidingReleasesTheSubscriptionsAndShowingTakesThemAgain)
{
    make(0, 0, false);
    take(kTencent);
    ASSERT_TRUE(waitFor([this] { return heldByServer().size() == 2; }));
    logic->disappear();
    EXPECT_FALSE(logic->orderedItem().has_value());
    EXPECT_TRUE(waitFor([this] { return heldByServer().isEmpty(); }));
    logic->appear();
    EXPECT_EQ(logic->orderedItem()->securityCode(), kTencent.securityCode());
    EXPECT_TRUE(waitFor([this] {
        return heldByServer() == QStringList({"11 00700.HK", "17 00700.HK"});
    }));
    // Destroying a ticket that is still shown must release its subscriptions as well, since a
    // creator may drop it without hiding it first.
    logic.reset();
    EXPECT_TRUE(waitFor([this] { return heldByServer().isEmpty(); }));
}

// Loading a security and following it are separate steps: the hidden ticket gets its snapshot, but
// subscribes when it is shown. At the end the events hold one subscription for each topic, so
// nothing was sent twice.
TEST_F(QZBuyAndSellTradeLogicTest, AHiddenTicketSubscribesItsSecurityOnlyWhenShown)
{
    make(0, 0, false);
    logic->disappear();
    take(kTencent);
    EXPECT_FALSE(logic->orderedItem().has_value());
    EXPECT_TRUE(subscriptions->events.isEmpty());
    // A price source changed elsewhere: the hidden ticket asks its price again.
    const int asked = quoteRequests();
    QZNotificationCenter::defaultCenter()->post(QString::fromLatin1(Logic::kUpDateLock));
    EXPECT_TRUE(waitFor([&] { return quoteRequests() == asked + 1; }));
    // This report comes from the price source notification. take() alone does not tell the
    // container.
    EXPECT_EQ(container.calls, QStringList({"stock 00700.HK"}));
    logic->appear();
    EXPECT_EQ(subscriptions->events, QStringList({"sub 11 00700.HK", "sub 17 00700.HK"}));
}

TEST_F(QZBuyAndSellTradeLogicTest, AGreyMarketSecurityIsFollowedOnItsOwnPushes)
{
    // Set before make(), so the ticket knows the security as grey-market from the start. Such a
    // security has its own message types for quotes and for the book, and the ordinary book push
    // with 402.0 must be ignored.
    grey = QStringList({kTencent.securityCode()});
    make(0, 0, false);
    setSource(Logic::kHKBuyPriceSourceKey, 1);
    take(kTencent);
    postPush(StatisticsPreIpoMsgType, quotePush(kTencent.securityCode(), "401.0"));
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "401.0");
    // The source changes while the security stays loaded, and the next accepted ask push already
    // fills the field by it.
    setSource(Logic::kHKBuyPriceSourceKey, 2);
    postPush(OrderBookerFullMsgType,
             bookPush(kTencent.securityCode(), "1", {{1, "402.0", "100", "1"}}));
    EXPECT_TRUE(logic->askPrice() != "402.0");
    postPush(OrderBookerPreIpoFullMsgType,
             bookPush(kTencent.securityCode(), "1", {{1, "403.0", "100", "1"}}));
    EXPECT_EQ(logic->askPrice(), "403.0");
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "403.0");

    // Without the Level-2 right a Hong Kong grey-market snapshot gives no
    // best-level price.
    lv2 = false;
    // Works on a copy with its own ask price, so the returned text shows which snapshot was used.
    // The right is asked for at each call: switching lv2 changes the answer for the same snapshot
    // from "" to 404.0.
    QZStockInfoEntity snapshot = *logic->kLineModel();
    snapshot.askPrice = QStringLiteral("404.0");
    EXPECT_EQ(logic->judgmentFillWay(&snapshot), "");
    lv2 = true;
    EXPECT_EQ(logic->judgmentFillWay(&snapshot), "404.0");
}

TEST_F(QZBuyAndSellTradeLogicTest, TheAmountAndTheMarginTipFollowPriceAndQuantity)
{
    struct Case
    {
        qint64 market;
        const char *price;
        const char *quantity;
        bool marketOrder;
        bool margin;
        const char *amount;
        bool tip;
    };
    // The cash-buyable quantity is not known yet (0), so any quantity on a
    // margin account would use financing. Amounts are written to the cent, as
    // the confirmation and the modify pane write them.
    const Case cases[] = {
        {0, "10.5", "1,000", false, false, "10,500.00", false},
        {0, "", "1,000", false, false, "订单金额", false},
        {0, "10.5", "", false, false, "订单金额", false},
        {0, "10.5", "1,000", false, true, "10,500.00", true},
        {0, "1.25", "3", false, false, "3.75", false},
        {2, "180.5", "10", true, true, "订单金额", false},
        {2, "180.5", "10", false, true, "1,805.00", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " x " + c.quantity);
        // Both statuses are set before make(), because a ticket reads its margin status once, when
        // it is made.
        UserModel::currentUser()->setHkMarginStatus(c.margin ? "1" : "0");
        UserModel::currentUser()->setUsMarginStatus(c.margin ? "1" : "0");
        make(0, c.market, false);
        if (c.marketOrder)
            logic->USSelectRowChangeType(QStringLiteral("市价单"), 1);
        // The tip does not go by this number: in the last case the quantity 10 is below 500 and
        // the tip still shows.
        fields.setText(kOne, R::kTradableButton, "500");
        fields.setText(kOne, R::kPriceField, c.price);
        fields.setText(kOne, R::kQuantityField, c.quantity);
        logic->refreshStockData();
        EXPECT_EQ(fields.text(kOne, R::kAmountLabel), c.amount);
        EXPECT_EQ(fields.marginTip, c.tip);
    }
}

// ---- Search and keys ------------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeLogicTest, EnterTakesTheFirstRowAndRecordsItFirstAmongRecentCodes)
{
    make(0, 0, false);
    typeCode(kOne, "0070");
    ASSERT_TRUE(waitFor([this] { return fields.listShows == 1; }));
    ASSERT_FALSE(logic->resultArr().isEmpty());
    // Copied before Enter is pressed, since taking a row empties the result list. The row is read
    // from the results and not named here, because the fake search does not match the text.
    const QZSearchStockData first = logic->resultArr().first();
    logic->doCommandBySelector(kOne, R::kCodeField, Logic::Command::InsertNewline);
    EXPECT_EQ(logic->stockItem()->securityCode(), first.code());
    EXPECT_EQ(container.calls, QStringList({"stock " + first.code()}));
    EXPECT_EQ(fields.both(R::kCodeField), QStringList({first.codeShowed(), first.codeShowed()}));
    EXPECT_EQ(logic->recentCodes(), QStringList({first.code()}));
    EXPECT_EQ(fields.listCloses, 1);
    EXPECT_TRUE(logic->resultArr().isEmpty());
    // Enter then moves on to the price field.
    EXPECT_EQ(fields.focused, std::make_pair(int(kOne), int(R::kPriceField)));

    // Picked again it moves to the front once; the eleventh pick drops the oldest.
    for (int i = 0; i < 11; ++i)
        logic->saveSearchCode(table.at(i));
    logic->saveSearchCode(table.at(5));
    // After picks 0 to 10 the list holds 10 down to 1, and row 0 has dropped out. Picking 5 again
    // moves it and adds no second entry, so the order is 5, 10, 9, 8, 7, 6, 4, 3, 2, 1: still ten
    // codes.
    QStringList want = {table.at(5).code()};
    for (int i = 10; i >= 1; --i)
        if (i != 5)
            want << table.at(i).code();
    EXPECT_EQ(logic->recentCodes(), want);
    EXPECT_EQ(logic->recentCodes().size(), 10);

    // The recent list is shown in its order.
    logic->HKSeachResult(kOne, true);
    ASSERT_TRUE(waitFor([this] { return fields.listShows == 2; }));
    EXPECT_EQ(fields.shownRows, want);
}

TEST_F(QZBuyAndSellTradeLogicTest, ARowPickedInTheListLoadsItAndIsRecorded)
{
    make(1, 2, false);
    typeCode(kTwo, "A");
    ASSERT_TRUE(waitFor([this] { return fields.listShows == 1; }));
    ASSERT_EQ(fields.listIdentifier, "UScodeTextBox");
    // selectedRowCell() takes a position in the shown list. indexOf() gives -1 if the row is
    // missing, and the assertion stops the test before that could be used as a position.
    const int apple = int(fields.shownRows.indexOf(kApple.securityCode()));
    ASSERT_GE(apple, 0);
    logic->selectedRowCell(apple);
    EXPECT_EQ(logic->stockItem()->securityCode(), kApple.securityCode());
    EXPECT_EQ(fields.both(R::kCodeField), QStringList({"AAPL", "AAPL"}));
    EXPECT_EQ(logic->recentCodes(), QStringList({"AAPL"}));
    EXPECT_EQ(fields.listCloses, 1);
    EXPECT_TRUE(logic->resultArr().isEmpty());
    EXPECT_EQ(fields.orderBook, QStringList({"stock 2 AAPL"}));
}

TEST_F(QZBuyAndSellTradeLogicTest, HongKongKeepsTwentyRowsAndUSKeepsEveryRow)
{
    for (qint64 market : {qint64(0), qint64(2)}) {
        SCOPED_TRACE(market);
        make(0, market, false);
        typeCode(kOne, "*");
        ASSERT_TRUE(waitFor([this] { return fields.listShows == 1; }));
        // "*" gives the 33 rows of the table for both markets. The Hong Kong list is cut to 20 and
        // the US list keeps all 33.
        EXPECT_EQ(fields.shownRows.size(), market == 0 ? 20 : table.size());
        EXPECT_EQ(fields.listIdentifier, market == 0 ? "HKcodeTextBox" : "UScodeTextBox");
    }
}

// Starts two searches and lets the older one finish last. Both run at the same time on pool
// workers: the first waits on the semaphore inside the hook while the second delivers its rows.
// The older answer must then be thrown away.
TEST_F(QZBuyAndSellTradeLogicTest, ASlowSearchNeverReplacesANewerOnesRows)
{
    make(0, 0, false);
    QSemaphore slowMayFinish;
    std::atomic<bool> slowStarted{false};
    searchHook = [&](const QString &text) {
        if (text == QLatin1String("slow")) {
            slowStarted = true;
            slowMayFinish.acquire();
        }
    };
    typeCode(kOne, "slow");
    // The older search must be running before the newer one is typed; otherwise the two might not
    // overlap and the test would show nothing.
    ASSERT_TRUE(waitFor([&] { return slowStarted.load(); }));
    typeCode(kOne, "*");
    ASSERT_TRUE(waitFor([this] { return fields.listShows == 1; }));
    const QStringList newer = fields.shownRows;
    slowMayFinish.release();
    // The released worker first has to finish and then hand its rows over through the event loop,
    // so this waits twice before checking that no second list appeared.
    settle();
    settle();
    EXPECT_EQ(fields.listShows, 1);
    EXPECT_EQ(fields.shownRows, newer);
    EXPECT_EQ(logic->resultArr().size(), newer.size());

    // Emptying the code field drops a search still running.
    slowStarted = false;
    typeCode(kOne, "slow");
    ASSERT_TRUE(waitFor([&] { return slowStarted.load(); }));
    typeCode(kOne, "");
    // The release is also needed for the teardown, which waits for the pool: a worker still
    // blocked here would keep it waiting.
    slowMayFinish.release();
    settle();
    settle();
    EXPECT_EQ(fields.listShows, 1);
    EXPECT_EQ(fields.text(kOne, R::kNameLabel), "股票名称");
}

TEST_F(QZBuyAndSellTradeLogicTest, EmptyingTheCodeFieldEmptiesItsLayoutsEntry)
{
    for (L layout : {kOne, kTwo}) {
        SCOPED_TRACE(int(layout));
        make(int(layout), 0, false);
        // Both marks are set beforehand, so the test sees which layout clears which. Emptying
        // layout one hides the margin tip and leaves layout two's type hint; emptying layout two
        // does the opposite.
        fields.marginTip = true;
        fields.typeHints[kTwo] = true;
        fields.setText(layout, R::kPriceField, "1.5");
        fields.setText(layout, R::kQuantityField, "100");
        fields.setText(layout, R::kNameLabel, "腾讯控股");
        typeCode(layout, "");
        EXPECT_EQ(fields.text(layout, R::kPriceField), "");
        EXPECT_EQ(fields.text(layout, R::kQuantityField), "");
        EXPECT_EQ(fields.text(layout, R::kNameLabel), "股票名称");
        EXPECT_EQ(fields.text(layout, R::kAmountLabel), "订单金额");
        EXPECT_EQ(fields.marginTip, layout == kTwo);
        EXPECT_EQ(fields.typeHints.value(kTwo), layout == kOne);
        // An empty code must not start a search, which would open a list under a field the member
        // has just cleared.
        settle();
        EXPECT_EQ(fields.listShows, 0);
    }
}

TEST_F(QZBuyAndSellTradeLogicTest,
       EnterInTheQuantityFieldPressesTheOrderButtonUnlessTheConfirmationHasIt)
{
    make(1, 0, false);
    struct Step
    {
        bool confirmationOpen;
        bool answered;
        bool presses;
    };
    // An Enter that answered the confirmation can reach the field as well. The flag set by
    // setIsOrder() swallows that one key press and is cleared by it, so the next Enter presses the
    // button again. The count after the four steps is 1, 1, 1, 2.
    const Step steps[] = {
        {false, false, true}, {true, false, false}, {false, true, false}, {false, false, true}};
    int presses = 0;
    for (const Step &s : steps) {
        fields.confirmationOpen = s.confirmationOpen;
        if (s.answered)
            logic->setIsOrder(true);
        logic->doCommandBySelector(kTwo, R::kQuantityField, Logic::Command::InsertNewline);
        if (s.presses)
            ++presses;
        EXPECT_EQ(fields.pressed.size(), presses);
        EXPECT_FALSE(logic->isOrder());
    }
    EXPECT_EQ(fields.pressed.last(), int(kTwo));
    // Tab in the code field goes to the quantity under an auction order.
    logic->HKSelectRowChangeType(QStringLiteral("竞价单"), 1);
    logic->doCommandBySelector(kTwo, R::kCodeField, Logic::Command::InsertTab);
    EXPECT_EQ(fields.focused, std::make_pair(int(kTwo), int(R::kQuantityField)));
}

// ---- Links -----------------------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeLogicTest, ALevelWithoutQuantityFillsOnlyThePrice)
{
    make(0, 0, false);
    take(kTencent);
    fields.setText(kOne, R::kQuantityField, "500");
    // A click on a buy level means selling to it, so isBuyLev true puts the ticket on the sell
    // side. The empty number leaves the 500 in place and does not count as a level click, because
    // no quantity was taken over.
    logic->convenTradeAction({{"stockItem", QVariant::fromValue(kTencent)},
                              {"price", "388.2"},
                              {"number", ""},
                              {"isBuyLev", true}});
    EXPECT_EQ(fields.text(kOne, R::kPriceField), "388.2");
    EXPECT_EQ(fields.text(kOne, R::kQuantityField), "500");
    EXPECT_FALSE(logic->isLevClick());
    EXPECT_FALSE(logic->isBuy());
    EXPECT_EQ(logic->currentPrice(), "388.2");
    // The price taken is not overwritten by pushes.
    EXPECT_FALSE(logic->orderedItem().has_value());

    logic->convenTradeAction({{"stockItem", QVariant::fromValue(kTencent)},
                              {"price", "388.4"},
                              {"number", "12000"},
                              {"isBuyLev", false}});
    // The quantity is grouped when it is written: 12000 becomes "12,000".
    EXPECT_EQ(fields.text(kOne, R::kQuantityField), "12,000");
    EXPECT_TRUE(logic->isLevClick());
    EXPECT_TRUE(logic->isBuy());
}

TEST_F(QZBuyAndSellTradeLogicTest, ASideSwitchAfterALevelClickClearsTheSkippedFill)
{
    make(0, 0, false);
    take(kTencent);
    logic->convenTradeAction({{"stockItem", QVariant::fromValue(kTencent)},
                              {"price", "388.4"},
                              {"number", "12000"},
                              {"isBuyLev", false}});
    ASSERT_TRUE(logic->isLevClick());
    // The level's own side switch keeps it; the member's switch after it ends it.
    logic->setIsBuy(false);
    EXPECT_FALSE(logic->isLevClick());
    // Ending the level click changes the flag alone. The quantity taken from the level stays in
    // the field after the side is switched.
    EXPECT_EQ(fields.text(kOne, R::kQuantityField), "12,000");
}

// The two routes, the ticket's own book and a link from another panel, must end in the same state.
// The level's price and quantity are set at once, while the lot size is 0 until the snapshot
// arrives; the snapshot then adds the lot size and leaves the two fields as they are.
TEST_F(QZBuyAndSellTradeLogicTest, ALevelOfAnotherSecuritySwitchesTheTicketFully)
{
    for (bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "embedded order book" : "another panel");
        make(1, 0, false);
        take(kTencent);
        container.calls.clear();
        if (embedded)
            logic->fiveLevelClickStockItem(kAlibaba, false, "85.05", "200");
        else
            logic->convenTradeAction({{"stockItem", QVariant::fromValue(kAlibaba)},
                                      {"price", "85.05"},
                                      {"number", "200"},
                                      {"isBuyLev", false}});
        EXPECT_EQ(logic->stockItem()->securityCode(), kAlibaba.securityCode());
        EXPECT_EQ(fields.both(R::kCodeField), QStringList({"09988", "09988"}));
        EXPECT_EQ(logic->tempStep(), 0);
        ASSERT_TRUE(waitFor([this] { return logic->tempStep() > 0; }));
        const SandboxSecurity *alibaba = sandbox.broker.market().security(kAlibaba.securityCode());
        EXPECT_EQ(logic->tempStep(), alibaba->lotSize);
        // The level's price and quantity stay; the snapshot does not replace them.
        EXPECT_EQ(fields.text(kTwo, R::kPriceField), "85.05");
        EXPECT_EQ(fields.text(kTwo, R::kQuantityField), "200");
        EXPECT_EQ(logic->kLineModel()->stockcode(), kAlibaba.securityCode());
    }
    // Another market's level changes nothing.
    logic->convenTradeAction({{"stockItem", QVariant::fromValue(kApple)}, {"price", "1"}});
    // This differs from requestStockPrice(), where a security of the other market empties the
    // ticket.
    EXPECT_EQ(logic->stockItem()->securityCode(), kAlibaba.securityCode());
}

TEST_F(QZBuyAndSellTradeLogicTest, AListRowLoadsItsSecurityWhenTheCodeTableHasIt)
{
    make(1, 0, true);
    QObject poster;
    // Posts a row as a holdings list does. The short code is the first five characters, "09988"
    // for 09988.HK, and it is what the code fields show when the table has no such security.
    const auto post = [](const QString &code, const QString &name, int direction) {
        QZNotificationCenter::defaultCenter()->post(
            QString::fromLatin1(Logic::kHKChiCangInfoKey), {},
            {{"model",
              QVariantMap{{"stockCode", code}, {"codeShowed", code.left(5)}, {"stockName", name}}},
             {"direction", direction},
             {"isTradeAll", true}});
    };
    post(kAlibaba.securityCode(), kAlibaba.name(), 1);
    EXPECT_EQ(logic->stockItem()->securityCode(), kAlibaba.securityCode());
    EXPECT_EQ(container.calls, QStringList({"stock 09988.HK"}));
    EXPECT_FALSE(logic->isBuy());
    EXPECT_TRUE(logic->isAllTrade());

    // A code the table lacks fills the fields and loads nothing; direction 2
    // keeps the side.
    post(QStringLiteral("08888.HK"), QStringLiteral("无此股"), 2);
    EXPECT_EQ(fields.both(R::kCodeField), QStringList({"08888", "08888"}));
    EXPECT_EQ(fields.both(R::kNameLabel), QStringList({"无此股", "无此股"}));
    // The fields now show 08888 while the loaded security is still the previous one. A reader of
    // the ticket must therefore go by stockItem() and not by the text of the code field.
    EXPECT_EQ(logic->stockItem()->securityCode(), kAlibaba.securityCode());
    EXPECT_FALSE(logic->isBuy());
}

TEST_F(QZBuyAndSellTradeLogicTest, AnotherPanelsSideButtonLoadsTheSecurityOnlyWhenUnlocked)
{
    make(0, 0, false);
    UserModel *user = UserModel::currentUser();
    // The login flag belongs to the shared user object, so it is remembered here and put back at
    // the end. The checks in between do not stop the test on failure, so the last line is reached.
    const bool unlocked = user->hasLoginStockAccount();
    user->setHasLoginStockAccount(false);
    // While locked, the side still changes to sell but the security is not loaded. After the
    // unlock the same kind of call does both.
    logic->positionListChangeDealDireAction(1, kTencent);
    EXPECT_FALSE(logic->isBuy());
    EXPECT_FALSE(logic->stockItem().has_value());
    user->setHasLoginStockAccount(true);
    logic->positionListChangeDealDireAction(0, kTencent);
    EXPECT_TRUE(logic->isBuy());
    EXPECT_EQ(logic->stockItem()->securityCode(), kTencent.securityCode());
    user->setHasLoginStockAccount(unlocked);
}

TEST_F(QZBuyAndSellTradeLogicTest, PasteIsOfferedOnlyForACopiedTicket)
{
    QZNamedClipboard *clipboard =
        QZNamedClipboard::pasteboardWithName(QString::fromLatin1(Logic::kDealClipboard));
    struct Case
    {
        const char *held;
        bool paste;
    };
    // The clipboard text has to match as a whole and in its case: a longer name, the same name in
    // lower case and another panel's name are refused, as is an empty clipboard.
    for (const Case &c : {Case{nullptr, false}, Case{"QZBuyAndSellTradeVCx", false},
                          Case{"qzbuyandselltradevc", false}, Case{"QZTradeChartsVC", false},
                          Case{"QZBuyAndSellTradeVC", true}}) {
        SCOPED_TRACE(c.held ? c.held : "nothing");
        // The named clipboard is shared, so it is emptied before each case and once more at the
        // end, to keep a copied ticket from reaching other tests.
        clipboard->clearContents();
        if (c.held)
            clipboard->setString(QString::fromLatin1(c.held));
        EXPECT_EQ(Logic::canPaste(), c.paste);
    }
    clipboard->clearContents();
}

TEST_F(QZBuyAndSellTradeLogicTest, CopyPostsThePanelWithItsSecurityAndPlace)
{
    make(1, 2, false);
    take(kApple);
    QVariantMap info;
    QObject observer;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QString::fromLatin1(Logic::kDealClipboardName), {},
        [&](const QZNotification &n) { info = n.userInfo; });
    logic->minutesItemClick(0, QSize(400, 310), QSize(1001, 801));
    EXPECT_EQ(info.value("tag").toInt(), 0);
    const QVariantList control = info.value("control").toList();
    // Stops the test here if the list has another length, since at() must not be called past its
    // end.
    ASSERT_EQ(control.size(), 5);
    EXPECT_EQ(control.at(0).toString(), "QZBuyAndSellTradeVC");
    // The frame is 4 larger than the card each way, 404 x 314, and centred in the second size:
    // (1001 - 404) / 2 = 298.5 and (801 - 314) / 2 = 243.5, both cut to whole numbers.
    EXPECT_EQ(control.at(1).toList(), (QVariantList{298, 243, 404, 314}));
    const QVariantMap stock = control.at(2).toMap();
    EXPECT_EQ(stock.value("code").toString(), "AAPL");
    EXPECT_EQ(stock.value("dataType").toString(), "20000");
    // The last two entries are the ticket's market and its panel type, the values a new ticket
    // needs to be made like this one.
    EXPECT_EQ(control.at(3).toInt(), 2);
    EXPECT_EQ(control.at(4).toInt(), 1);
}

// ---- Layouts
// -------------------------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeLogicTest, ALayoutSwitchClearsTheEntryAndReportsTheLayout)
{
    // The ticket starts in layout two each time, so target 1 picks the layout already shown. It
    // still clears the entry and reports to the container, just as a real change does.
    for (qint64 target : {qint64(1), qint64(1), qint64(0)}) {
        SCOPED_TRACE(target);
        make(1, 0, false);
        take(kTencent);
        logic->HKSelectRowChangeType(QStringLiteral("竞价单"), 1);
        logic->setIsBuy(false);
        fields.setText(kTwo, R::kQuantityField, "1,000");
        container.calls.clear();
        fields.orderBook.clear();
        logic->placeOrderStyleSelectType(target);
        EXPECT_EQ(logic->showType(), target);
        EXPECT_FALSE(logic->stockItem().has_value());
        EXPECT_EQ(logic->tempStep(), 0);
        EXPECT_EQ(fields.both(R::kCodeField), QStringList({"", ""}));
        EXPECT_EQ(fields.both(R::kQuantityField), QStringList({"", ""}));
        EXPECT_EQ(fields.both(R::kAmountLabel), QStringList({"订单金额", "订单金额"}));
        // The emptied tradable quantity reads differently in the two layouts: "0" in layout one
        // and "--" in layout two.
        EXPECT_EQ(fields.text(kOne, R::kTradableButton), "0");
        EXPECT_EQ(fields.text(kTwo, R::kTradableButton), "--");
        EXPECT_TRUE(logic->isBuy());
        EXPECT_EQ(logic->entrustType(), "2");
        EXPECT_EQ(fields.both(R::kTypeField), QStringList({"增强限价单", "增强限价单"}));
        // The empty brackets show that the security is gone before the container is told, so it
        // cannot carry the old one over.
        EXPECT_EQ(container.calls, QStringList({QStringLiteral("layout %1 []").arg(target)}));
        // The order book is emptied when the switch ends in layout two; on the way to layout one
        // it gets no call.
        EXPECT_EQ(fields.orderBook, target == 1 ? QStringList({"empty"}) : QStringList());
        EXPECT_FALSE(logic->orderedItem().has_value());
    }
}

// The order type decides which callback a click reaches: a plain order reports the layout, and
// after the switch to a conditional order the same click goes to the other method.
TEST_F(QZBuyAndSellTradeLogicTest, AClickInTheEmbeddedOrderBookTellsTheContainer)
{
    make(1, 0, false);
    logic->fiveLevMouseDownClick();
    logic->USSelectRowChangeType(QStringLiteral("条件单"), 2);
    logic->fiveLevMouseDownClick();
    EXPECT_EQ(container.calls, QStringList({"layout 1 []", "condition 1 1"}));
}

// ---- Text helpers
// ----------------------------------------------------------------------------------

TEST(QZBuyAndSellTradeLogicText, CodesLoseTheirMarketSuffix)
{
    // The suffix is found in either case, and a code without one comes back unchanged. With two
    // suffixes nothing of either is left: "A.HK.SZ" gives "A" and not "A.HK".
    const std::pair<const char *, const char *> cases[] = {
        {"00700.HK", "00700"},   {"00700.hk", "00700"}, {"600519.SH", "600519"},
        {"000001.SZ", "000001"}, {"AAPL", "AAPL"},      {"", ""},
        {"A.HK.SZ", "A"},
    };
    for (const auto &[code, cut] : cases)
        EXPECT_EQ(QZBuyAndSellTradeLogic::rangeOfString(code), cut) << code;
}

TEST(QZBuyAndSellTradeLogicText, QuantitiesAreGroupedAndReadBack)
{
    // Decimals are rounded to three places, 12.3456 to 12.346. Text that is already grouped passes
    // through unchanged, so formatting a field twice does no harm, and text that is not a number
    // gives an empty string.
    const std::pair<const char *, const char *> grouped[] = {
        {"1234567", "1,234,567"}, {"1000", "1,000"},  {"999", "999"}, {"0", "0"},
        {"12.3456", "12.346"},    {"1,000", "1,000"}, {"abc", ""},    {"", ""},
    };
    for (const auto &[text, want] : grouped)
        EXPECT_EQ(QZBuyAndSellTradeLogic::thousandsFromString(text), want) << text;
    // The way back goes by the value and not by the characters: besides the commas, leading zeros
    // and trailing decimal zeros disappear, so "007" gives "7" and "1.50" gives "1.5".
    const std::pair<const char *, const char *> plain[] = {
        {"1,234,567", "1234567"}, {"12,000", "12000"}, {"007", "7"}, {"1.50", "1.5"}, {"0", "0"},
    };
    for (const auto &[text, want] : plain)
        EXPECT_EQ(QZBuyAndSellTradeLogic::stringFromThousands(text), want) << text;
    // Bad input gives a null string, which a caller can tell from a real "0". A comma in the wrong
    // place, as in "1,23", is refused and not read as 123.
    for (const char *bad : {"", "abc", "1,23", "1.2.3", "12a"})
        EXPECT_TRUE(QZBuyAndSellTradeLogic::stringFromThousands(bad).isNull()) << bad;
}

} // namespace
