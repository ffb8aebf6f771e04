// The order ticket's entry and power with a fake widget, against the sandbox
// broker's trade accounts: order types and their price cover, price sources,
// steps and input rules, the order amount, the presets through the ticket,
// the fund query, the debounced maximum query whose answers are taken only for
// the security, side and price shown, and the quick quantities.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZPreferenceManager.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "session/records/QZStockInfoEntity.h"
#include "trade/ticket/BuyOrSellTradeViewDelegate.h"
#include "trade/ticket/QZBuyAndSellTradeLogic.h"
#include "trade/ticket/QZDealLockLogic.h"
#include "trade/ticket/QZTradeOrderTypes.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/PushSubscriptionService.h"

#include "PBEnvelope.pb.h"
#include "TradingMessages.pb.h"

#include <QThreadPool>

#include <memory>
#include <utility>

namespace {

using EntryLogic = QZBuyAndSellTradeLogic;
using EntryRole = QZBuyAndSellTradeFields::Role;
using EntryLayout = QZBuyAndSellTradeFields::Layout;
constexpr EntryLayout kEntryOne = QZBuyAndSellTradeFields::kLayoutOne;
constexpr EntryLayout kEntryTwo = QZBuyAndSellTradeFields::kLayoutTwo;

const QZStockItem kEntryTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
const QZStockItem kEntryHsbc = QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000");
const QZStockItem kEntryApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");

// Stands in for the ticket's widgets. Texts are kept per layout and role, so a test types with
// setText and later reads back what the logic wrote through the same map. The overrides with empty
// bodies accept calls whose effect no test here looks at.
class EntryFakeFields : public QZBuyAndSellTradeFields
{
public:
    // A field nobody has written reads as an empty string, because QMap::value gives a default for
    // a missing key. The flags below work the same way and read false until the logic sets them.
    QString text(Layout layout, Role role) const override { return texts.value({layout, role}); }
    void setText(Layout layout, Role role, const QString &text) override
    {
        texts[{layout, role}] = text;
    }
    void focus(Layout layout, Role role) override { focused = {int(layout), int(role)}; }
    void resignFocus(Layout, Role) override {}
    void setBoxBorder(Layout, Box, const QString &) override {}
    void showSide(bool) override {}
    void setMarginTipVisible(bool visible) override { marginTip = visible; }
    void setTypeHintVisible(Layout layout, bool visible) override { hints[layout] = visible; }
    void setTypeHintText(Layout layout, const QString &hint) override { hintTexts[layout] = hint; }
    void setPriceCovered(Layout layout, bool covered) override { covers[layout] = covered; }
    void setPriceSourceEnabled(Layout layout, bool enabled) override { sources[layout] = enabled; }
    void orderBookSetStock(qint64, const QZStockItem &) override {}
    void orderBookEmpty() override {}
    void showSearchRows(const QList<QZSearchStockData> &, const QString &) override {}
    void closeSearchList() override {}
    bool isConfirmationOpen() const override { return false; }
    void pressOrderButton(Layout) override {}

    QMap<QPair<int, int>, QString> texts;
    std::pair<int, int> focused{-1, -1};
    bool marginTip = false;
    QMap<int, bool> hints;
    QMap<int, QString> hintTexts;
    QMap<int, bool> covers;
    QMap<int, bool> sources;
};

// Preferences outlive a fixture, so these are removed both before and after a test. With them gone
// a ticket starts from the defaults: no preset row chosen, and in Hong Kong price source 2 for
// buying and 7 for selling.
const QStringList kEntryPrefKeys = {
    "dealHKBuySelectNum",   "dealHKSellSelectNum",   "dealUSBuySelectNum",
    "dealUSSellSelectNum",  "dealHKBuySelectPrice",  "dealHKSellSelectPrice",
    "dealUSBuySelectPrice", "dealUSSellSelectPrice",
};

class QZBuyAndSellTradeEntryTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        if (HasFatalFailure())
            return;
        initQuoteConnection();
        if (HasFatalFailure())
            return;
        accounts = SandboxTradeAccounts::of(&sandbox.broker);
        ASSERT_NE(accounts, nullptr);
        unlockTrading(QLatin1String(kFull));
        UserModel *user = UserModel::currentUser();
        savedHk = user->hkMarginStatus();
        savedUs = user->usMarginStatus();
        // Both markets start as cash accounts, whatever the shared user held before; make raises
        // the status of one market when a test asks for margin. The saved values are put back in
        // TearDown.
        user->setHkMarginStatus(QStringLiteral("0"));
        user->setUsMarginStatus(QStringLiteral("0"));
        for (const QString &key : kEntryPrefKeys)
            QZPreferenceManager::removePreferenceValueByKey(key);
        subscriptions = std::make_unique<qz::PushSubscriptionService>(manager.get());
    }

    void TearDown() override
    {
        // A code search may still run on the pool, reading this fixture.
        QThreadPool::globalInstance()->waitForDone();
        // The logic was given a raw pointer to the subscriptions, so it is destroyed first; the
        // other order would leave it with a dangling pointer while it shuts down.
        logic.reset();
        subscriptions.reset();
        for (const QString &key : kEntryPrefKeys)
            QZPreferenceManager::removePreferenceValueByKey(key);
        UserModel::currentUser()->setHkMarginStatus(savedHk);
        UserModel::currentUser()->setUsMarginStatus(savedUs);
        QZTradeSandboxSession::TearDown();
    }

    // A shown ticket of the market in the layout; margin per market status.
    void make(qint64 market, qint64 showType = 0, bool margin = false)
    {
        // The old logic goes first because its services point at fields, which is replaced on the
        // next line. The fresh fake keeps texts, covers and hints of one table row out of the
        // next, and its address stays the same for the new logic.
        logic.reset();
        fields = EntryFakeFields();
        // Set before the logic is built, so that it starts with the right kind of account. margin
        // with market 2 gives Hong Kong "0" and the US "1"; without margin both are "0".
        UserModel::currentUser()->setHkMarginStatus(margin && market == 0 ? "1" : "0");
        UserModel::currentUser()->setUsMarginStatus(margin && market == 2 ? "1" : "0");
        EntryLogic::Services s;
        s.fields = &fields;
        s.subscriptions = subscriptions.get();
        s.sockets = manager.get();
        s.codeTable = [] { return EntryLogic::Rows(); };
        // A row matches when its code contains the typed text, so "700" finds 00700.HK and "99999"
        // finds nothing. It captures this, and therefore the fixture must outlive a search still
        // running.
        s.search = [this](const QString &text, qint64) {
            EntryLogic::Rows rows;
            // On the pool's workers, several at once: a loop that is not
            // const would detach the shared list under the others.
            for (const QZSearchStockData &row : std::as_const(searchRows))
                if (row.code().contains(text))
                    rows << row;
            return rows;
        };
        // The list and the predicate must agree on the one grey-market code, 02550.HK, written
        // with its suffix; the type menu test also types it without.
        s.greyMarketList = [] { return QStringList{QStringLiteral("02550.HK")}; };
        s.isGreyMarketStock = [](const QString &code) { return code == QLatin1String("02550.HK"); };
        s.canReadLv2 = [] { return true; };
        s.pushFrequencyNum = [] { return 0.0; };
        logic = std::make_unique<EntryLogic>(showType, market, false, std::move(s));
        // The delegate is set before the ticket is loaded and shown, so a stock taken from then on
        // reaches the container. viewDidLoad runs once for a logic; the lock test later repeats
        // just disappear and appear.
        logic->setDelegate(&container);
        logic->viewDidLoad();
        logic->appear();
    }

    // The security, with its snapshot answered, then the lot and price given.
    void load(const QZStockItem &item, qint64 lot, const QString &price)
    {
        logic->requestStockPrice(item);
        ASSERT_TRUE(waitFor([this] { return logic->kLineModel().has_value(); }));
        // A copy of the sandbox's snapshot with one field changed: the lot comes from the test, so
        // expected quantities do not depend on the sandbox's data. reLoadData then takes it like
        // an answer from the server.
        QZStockInfoEntity snapshot = *logic->kLineModel();
        snapshot.perCount = QString::number(lot);
        logic->reLoadData(&snapshot);
        // The price is typed after the reload, so whatever the reload put into the price field,
        // the test's price is the one that stands and is queried.
        setPrice(price);
        drain();
    }

    EntryLayout shown() const { return logic->showType() == 0 ? kEntryOne : kEntryTwo; }

    // The member types a price.
    void setPrice(const QString &price)
    {
        // Writing into the fake tells the logic nothing, so the change is reported by hand, as the
        // widget would do. Tests that write a text without the second call change what is shown
        // without starting a query.
        fields.setText(shown(), EntryRole::kPriceField, price);
        logic->controlTextDidChange(shown(), EntryRole::kPriceField);
    }

    // Runs the debounce and waits until nothing is in flight.
    void drain()
    {
        // The order matters: the clock has to pass the debounce before a query exists at all, and
        // just then can its channel be pending. waitFor's result is not checked here, so a test
        // that needs an answer asserts it afterwards.
        time.advance(EntryLogic::kMaximumDebounceMs + 1);
        settle();
        waitFor([this] {
            auto &r = logic->tradeViewDataRequest();
            return !r.isPending(TradeViewDataRequest::kBuyChannel) &&
                   !r.isPending(TradeViewDataRequest::kSellChannel);
        });
    }

    // Stores a preset in the form the ticket reads: the list of row titles and the index of the
    // chosen one, under a key for the market and side. Storing alone fills no quantity; that takes
    // a maximum, fillTradeNumberStyle or clickCellCallBack.
    void choosePreset(qint64 market, bool isBuy, const QStringList &rows, int selectRow)
    {
        QVariantMap dictionary;
        dictionary.insert(QStringLiteral("data"), rows);
        dictionary.insert(QStringLiteral("selectRow"), selectRow);
        QZPreferenceManager::setPreferenceValue(dictionary,
                                                QZDealLockLogic::presetKey(market, isBuy));
    }

    QString shownText(EntryRole role) const { return fields.text(shown(), role); }

    // Tells the ticket that its container takes a new stock.
    class EntryContainer : public BuyOrSellTradeViewDelegate
    {
    public:
        // The mask names the callbacks this container answers, so the bit has to be there for the
        // override below.
        unsigned implementedCallbacks() const override { return kComboBoxEditStockItem; }
        void comboBoxEditVC(void *, const QZStockItem &stockItem) override
        {
            stocks << stockItem.securityCode();
        }
        QStringList stocks;
    };

    // Members are destroyed in reverse order, so logic goes before fields, subscriptions,
    // searchRows and container, which it uses by pointer. Keep logic declared after them.
    EntryContainer container;
    // Filled before make and then left alone, because the search reads it from pool threads
    // without a lock.
    EntryLogic::Rows searchRows;
    SandboxTradeAccounts *accounts = nullptr;
    std::unique_ptr<qz::PushSubscriptionService> subscriptions;
    EntryFakeFields fields;
    std::unique_ptr<EntryLogic> logic;
    QString savedHk;
    QString savedUs;
};

// ---- Types -----------------------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeEntryTest, TypeMenusHoldTheMarketsTitlesTextsAndCodes)
{
    struct Case
    {
        qint64 market;
        int tag;
        const char *typeText;
        const char *entrustType;
        bool covered;
        bool sourceEnabled;
    };
    // Both 竞价单 and 市价单 cover the price, but the price source is turned off for 市价单 alone. Hong
    // Kong tags 3 and 4 and US tag 2 are absent because they wait for a risk disclosure, which a
    // later test goes through.
    const Case cases[] = {
        {0, 0, "增强限价单", "2", false, true}, {0, 1, "竞价单", "1", true, true},
        {0, 2, "竞价限价单", "0", false, true}, {2, 0, "限价单", "3", false, true},
        {2, 1, "市价单", "5", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typeText);
        make(c.market);
        const QList<EntryLogic::EntryMenuItem> menu = logic->dealTypeMenu();
        ASSERT_EQ(menu.size(), c.market == 0 ? 5 : 3);
        EXPECT_TRUE(menu.first().checked);
        logic->dealTypeChangeAction(c.tag);
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kTypeField), QString::fromUtf8(c.typeText));
        EXPECT_EQ(logic->entrustType(), QLatin1String(c.entrustType));
        EXPECT_EQ(fields.covers.value(kEntryOne), c.covered);
        EXPECT_EQ(fields.sources.value(kEntryOne), c.sourceEnabled);
        const QList<EntryLogic::EntryMenuItem> after = logic->dealTypeMenu();
        // The menu is built anew after the choice, and exactly the item with the chosen tag may be
        // checked; a check left on the first item would fail here.
        for (const EntryLogic::EntryMenuItem &item : after)
            EXPECT_EQ(item.checked, item.tag == c.tag) << item.tag;
    }
    make(0);
    QStringList titles;
    for (const EntryLogic::EntryMenuItem &item : logic->dealTypeMenu())
        titles << item.title.trimmed();
    EXPECT_EQ(titles, QStringList({"增强限价单", "竞价单", "竞价限价单", "条件单", "暗盘交易"}));
}

TEST_F(QZBuyAndSellTradeEntryTest, AnAuctionEmptiesThePriceAMarketOrderKeepsIt)
{
    make(0);
    // The three texts are written directly to look like a filled order: 100 shares at 300.2 make
    // 30,020.00. With the price gone there is nothing to multiply, so the amount label goes back
    // to its placeholder 订单金额.
    fields.setText(kEntryOne, EntryRole::kPriceField, "300.2");
    fields.setText(kEntryOne, EntryRole::kQuantityField, "100");
    fields.setText(kEntryOne, EntryRole::kAmountLabel, "30,020.00");
    logic->dealTypeChangeAction(1);
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kPriceField), QString());
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kAmountLabel), QStringLiteral("订单金额"));
    EXPECT_TRUE(fields.hints.value(kEntryOne));
    EXPECT_TRUE(fields.hintTexts.value(kEntryOne).startsWith(QStringLiteral("竞价交易")));
    logic->dealTypeChangeAction(0);
    EXPECT_FALSE(fields.covers.value(kEntryOne));
    EXPECT_FALSE(fields.hints.value(kEntryOne));

    // Unlike the auction, 市价单 covers the price without clearing it. 185.64 stays underneath, which
    // is why the way back to 限价单 can show it again without asking or typing.
    make(2);
    fields.setText(kEntryOne, EntryRole::kPriceField, "185.64");
    logic->dealTypeChangeAction(1);
    EXPECT_TRUE(fields.covers.value(kEntryOne));
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kPriceField), QStringLiteral("185.64"));
    logic->dealTypeChangeAction(0);
    EXPECT_FALSE(fields.covers.value(kEntryOne));
    EXPECT_TRUE(fields.sources.value(kEntryOne));
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kPriceField), QStringLiteral("185.64"));
}

TEST_F(QZBuyAndSellTradeEntryTest, TheGreyMarketTypeIsOfferedForListedCodesOrAnEmptyField)
{
    struct Case
    {
        const char *code;
        bool enabled;
    };
    // The field shows codes without the suffix, so "02550" has to match the listed 02550.HK. An
    // empty field rules nothing out yet and leaves the type on offer, while 00700 is not listed
    // and disables it.
    const Case cases[] = {{"", true}, {"02550", true}, {"02550.HK", true}, {"00700", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        make(0);
        fields.setText(kEntryOne, EntryRole::kCodeField, c.code);
        EXPECT_EQ(logic->dealTypeMenu().at(4).enabled, c.enabled);
        // The action is called directly, as if the menu had let the click through, so the logic
        // itself has to refuse a disabled type. A pending tag of -1 means that no disclosure is
        // being waited for.
        logic->dealTypeChangeAction(4);
        // A disabled item asks nothing.
        EXPECT_EQ(logic->pendingDisclosureTag(), c.enabled ? 4 : -1);
    }
}

TEST_F(QZBuyAndSellTradeEntryTest, DisclosedTypesApplyOnlyAfterTheDisclosureState)
{
    struct Case
    {
        qint64 market;
        int tag;
        const char *typeText;
        const char *entrustType;
    };
    // 条件单 has entrust type "-1" in both markets but tag 3 in Hong Kong and tag 2 in the US, so the
    // tag alone does not tell the type; it has to be read together with the market.
    const Case cases[] = {{0, 3, "条件单", "-1"}, {0, 4, "暗盘交易", "6"}, {2, 2, "条件单", "-1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        make(c.market);
        const QString before = logic->entrustType();
        QList<int> wanted;
        // Connected anew for each case because make replaces the logic, and the old connection
        // ends with it.
        QObject::connect(logic.get(), &EntryLogic::riskDisclosureWanted,
                         [&wanted](int tag) { wanted << tag; });
        // Chosen from the menu the member opened.
        logic->dealTypeMenu();
        logic->dealTypeChangeAction(c.tag);
        EXPECT_EQ(logic->entrustType(), before);
        // The choice shows at once, in the type field and the menu's check.
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kTypeField), QString::fromUtf8(c.typeText));
        for (const EntryLogic::EntryMenuItem &item : logic->dealTypeMenu())
            EXPECT_EQ(item.checked, item.tag == c.tag) << item.tag;
        // Not accepted: the disclosure first, the type unchanged.
        logic->disclosureStateAnswered(false);
        EXPECT_EQ(wanted, QList<int>{c.tag});
        EXPECT_EQ(logic->entrustType(), before);
        // Accepted: the type applies.
        logic->dealTypeChangeAction(c.tag);
        logic->disclosureStateAnswered(true);
        EXPECT_EQ(logic->entrustType(), QLatin1String(c.entrustType));
        // A state answer nobody waits for changes nothing.
        logic->dealTypeChangeAction(0);
        logic->disclosureStateAnswered(true);
        EXPECT_EQ(logic->entrustType(), c.market == 0 ? QStringLiteral("2") : QStringLiteral("3"));
    }
}

TEST_F(QZBuyAndSellTradeEntryTest, LeavingTheCodeFieldCompletesTheTypedCode)
{
    QZSearchStockData tencent;
    tencent.setCode(QStringLiteral("00700.HK"));
    tencent.setCnName(QStringLiteral("腾讯控股"));
    tencent.setDataType(QStringLiteral("10000"));
    searchRows = {tencent};
    make(0, 1);
    // Typed in layout two, the shown one. The search runs on the thread pool, so the result has to
    // be waited for; it then reaches both layouts, with the suffix dropped in the code field and
    // kept in the stock item and the container.
    fields.setText(kEntryTwo, EntryRole::kCodeField, "700");
    logic->txtFieldDidResignFirstResponder(kEntryTwo, EntryRole::kCodeField);
    ASSERT_TRUE(waitFor([this] { return logic->stockItem().has_value(); }));
    EXPECT_EQ(logic->stockItem()->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(container.stocks, QStringList{QStringLiteral("00700.HK")});
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kCodeField), QStringLiteral("00700"));
    EXPECT_EQ(fields.text(kEntryTwo, EntryRole::kNameLabel), QStringLiteral("腾讯控股"));
    // A code with no row stays as typed; a pick made meanwhile wins.
    fields.setText(kEntryTwo, EntryRole::kCodeField, "99999");
    logic->txtFieldDidResignFirstResponder(kEntryTwo, EntryRole::kCodeField);
    settle();
    EXPECT_EQ(fields.text(kEntryTwo, EntryRole::kCodeField), QStringLiteral("99999"));
    fields.setText(kEntryTwo, EntryRole::kCodeField, "700");
    // The completion above left 00700.HK as the stock. It is cleared first, since otherwise the
    // last check could not tell a dropped search answer from an old stock.
    logic->removePlaceOrderData();
    fields.setText(kEntryTwo, EntryRole::kCodeField, "700");
    logic->txtFieldDidResignFirstResponder(kEntryTwo, EntryRole::kCodeField);
    // Called while the search for "700" is still under way. settle then lets that answer arrive,
    // and it must not set a stock, although the row does match.
    logic->selectedRowCell(-1);
    settle();
    EXPECT_FALSE(logic->stockItem().has_value());
}

// ---- Price sources ---------------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeEntryTest, APriceSourceIsStoredPerMarketAndSideAndChecked)
{
    make(0);
    // Gives the tag of the first checked item, or -1 if none is. The buy and sell menus use
    // separate tags, the sell menu 4 to 7, so a tag also tells the side.
    auto checked = [this](bool buy) {
        for (const EntryLogic::EntryMenuItem &item : logic->priceSourceMenu(buy))
            if (item.checked)
                return item.tag;
        return -1;
    };
    EXPECT_EQ(checked(true), 2);
    EXPECT_EQ(checked(false), 7);
    QStringList titles;
    for (const EntryLogic::EntryMenuItem &item : logic->priceSourceMenu(false))
        titles << QStringLiteral("%1 %2").arg(item.tag).arg(item.title);
    EXPECT_EQ(titles, QStringList({"4 指定价", "5 最新价", "6 卖一价", "7 买一价"}));
    load(kEntryTencent, 100, "300.2");
    auto quotes = [this] {
        return int(
            sandbox.broker.requests(SandboxChannel::Quote, HqRealTimeQueryDetailRequestMsgType).size());
    };
    // Counted after load, so the quote requests of loading are left out. Two sources are chosen
    // below, and each choice must ask once more, hence at least two more requests.
    const int asked = quotes();
    logic->additem(1);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("dealHKBuySelectPrice").toInt(), 1);
    EXPECT_EQ(checked(true), 1);
    // No side switch comes before this call: tag 4 is a sell source, so it goes under the sell key
    // and the buy source stored just before stays at 1.
    logic->additem(4);
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("dealHKSellSelectPrice").toInt(), 4);
    // The other market keeps its own.
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("dealUSBuySelectPrice").toInt(), 2);
    // The quote is asked again for the new source.
    EXPECT_TRUE(waitFor([&] { return quotes() >= asked + 2; }));
}

// ---- Steps and input -----------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeEntryTest, PriceStepsFollowTheMarketsTable)
{
    struct Case
    {
        qint64 market;
        const char *price;
        int tag;
        const char *result;
    };
    // Tag 0 steps down, 1 up. At a band's edge the step depends on the direction: 10 goes down by
    // 0.010 to 9.990 but up by 0.020 to 10.020. Where no step is possible the text stays exactly
    // as typed: 9995 up, 0.009 down in Hong Kong and 0.005 down in the US. An empty price steps up
    // to 0.0100 in the US but stays empty in Hong Kong. US prices show four decimals below 1 and
    // two from 1 on: 0.99 gives 1.00, and back gives 0.9900.
    const Case cases[] = {
        {0, "0.25", 0, "0.249"},       {0, "0.25", 1, "0.255"},
        {0, "10", 0, "9.990"},         {0, "10", 1, "10.020"},
        {0, "20.000", 0, "19.980"},    {0, "20.000", 1, "20.050"},
        {0, "5000.000", 0, "4998.000"}, {0, "5000.000", 1, "5005.000"},
        {0, "9995", 0, "9990.000"},    {0, "9995", 1, "9995"},
        {0, "0.009", 0, "0.009"},      {0, "", 1, ""},
        {2, "", 1, "0.0100"},          {2, "0.99", 1, "1.00"},
        {2, "1.00", 0, "0.9900"},      {2, "0.01", 0, "0.0000"},
        {2, "0.005", 0, "0.005"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + (c.tag ? " up" : " down"));
        make(c.market);
        // A step needs a code in the field, although no security is loaded here; the case after
        // the loop shows the price standing still without one.
        fields.setText(kEntryOne, EntryRole::kCodeField, c.market == 0 ? "00700" : "AAPL");
        fields.setText(kEntryOne, EntryRole::kPriceField, c.price);
        logic->addOrMinStepAction(c.tag);
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kPriceField), QLatin1String(c.result));
    }
    // No code, no step.
    make(2);
    fields.setText(kEntryOne, EntryRole::kPriceField, "1.00");
    logic->addOrMinStepAction(1);
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kPriceField), QStringLiteral("1.00"));
    // A hundred steps up and back land where they started.
    make(0);
    fields.setText(kEntryOne, EntryRole::kCodeField, "00700");
    fields.setText(kEntryOne, EntryRole::kPriceField, "0.01");
    // A hundred steps of 0.001 go from 0.01 to 0.110 and back, all inside one band, so the way
    // down uses the same step. A rounding error added at each step would show in the final text.
    for (int i = 0; i < 100; ++i)
        logic->addOrMinStepAction(1);
    for (int i = 0; i < 100; ++i)
        logic->addOrMinStepAction(0);
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kPriceField), QStringLiteral("0.010"));
}

TEST_F(QZBuyAndSellTradeEntryTest, QuantityStepsAndTheFieldsInputRules)
{
    make(0);
    load(kEntryTencent, 100, "300.2");
    struct StepCase
    {
        const char *quantity;
        int tag;
        const char *result;
    };
    // Tag 2 takes one lot off and 3 adds one; the lot is the 100 given to load. A quantity is not
    // rounded to whole lots: 150 becomes 50 or 250. 50 less a lot would be negative, so it stays.
    // Grouping commas are read and written again: 1,000 gives 1,100.
    const StepCase steps[] = {{"150", 2, "50"}, {"150", 3, "250"}, {"50", 2, "50"}, {"1,000", 3, "1,100"}};
    for (const StepCase &c : steps) {
        fields.setText(kEntryOne, EntryRole::kQuantityField, c.quantity);
        logic->addOrMinStepAction(c.tag);
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kQuantityField), QLatin1String(c.result))
            << c.quantity;
    }
    struct EditCase
    {
        qint64 market;
        EntryRole role;
        const char *typed;
        const char *shown;
    };
    // Surplus price digits are cut, not rounded: three decimals in Hong Kong, so 1.2345 gives
    // 1.234; in the US two from 1 on, so 12.345 gives 12.34, and four below 1. A quantity with a
    // letter, or of 0, empties the field. One of ten digits keeps the first nine, which bounds the
    // order amount tested next.
    const EditCase edits[] = {
        {0, EntryRole::kPriceField, "1.5.", "1.5"},
        {0, EntryRole::kPriceField, "1.2345", "1.234"},
        {2, EntryRole::kPriceField, "12.345", "12.34"},
        {2, EntryRole::kPriceField, "0.12345", "0.1234"},
        {0, EntryRole::kQuantityField, "12a", ""},
        {0, EntryRole::kQuantityField, "0", ""},
        {0, EntryRole::kQuantityField, "1234567890", "123,456,789"},
        {0, EntryRole::kQuantityField, "2000", "2,000"},
    };
    for (const EditCase &c : edits) {
        SCOPED_TRACE(c.typed);
        make(c.market);
        fields.setText(kEntryOne, c.role, c.typed);
        logic->controlTextDidChange(kEntryOne, c.role);
        EXPECT_EQ(fields.text(kEntryOne, c.role), QString::fromUtf8(c.shown));
    }
}

TEST_F(QZBuyAndSellTradeEntryTest, TheOrderAmountIsExactToTheCent)
{
    struct Case
    {
        qint64 market;
        const char *quantity;
        const char *price;
        bool marketOrder;
        const char *amount;
    };
    // The first row is the largest quantity the field takes at the top Hong Kong price:
    // 123,456,789 times 9,995 is 1,233,950,606,055, far past 32 bits. A zero in either factor
    // gives the placeholder instead of 0.00.
    const Case cases[] = {
        {0, "123,456,789", "9995.000", false, "1,233,950,606,055.00"},
        {0, "10,000", "2.50", false, "25,000.00"},
        {0, "0", "2.50", false, "订单金额"},
        {0, "100", "0", false, "订单金额"},
        {2, "10", "185.64", true, "订单金额"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        make(c.market);
        // The switch comes before the texts are written, so the US row does have a price of 185.64
        // in its field; the placeholder is shown because of the order type and not for lack of a
        // price.
        if (c.marketOrder)
            logic->dealTypeChangeAction(1);
        fields.setText(kEntryOne, EntryRole::kQuantityField, c.quantity);
        fields.setText(kEntryOne, EntryRole::kPriceField, c.price);
        logic->refreshStockData();
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kAmountLabel), QString::fromUtf8(c.amount));
    }
}

// ---- Power ---------------------------------------------------------------------------------

TEST_F(QZBuyAndSellTradeEntryTest, FundsKeepTheLastAnswerOfTheTicketsMarket)
{
    // Cash is given in thousandths, so this is 1,234,567.89. "K" is the Hong Kong exchange type
    // and "P", used in later tests, the US one. The check below compares the whole units and
    // leaves the format of the decimals open.
    accounts->setCash(QLatin1String(kFull), "K", 1234567890);
    make(0);
    logic->refreshEnableBalance();
    ASSERT_TRUE(waitFor([this] { return !logic->enableBalance().isEmpty(); }));
    EXPECT_EQ(last<StockQueryHoldsListRequest>(StockQueryHoldsFundInfoRequestMsgType).exchangetype(),
              "K");
    EXPECT_TRUE(logic->enableBalance().startsWith(QStringLiteral("1234567")));
    // A refusal keeps the last figure.
    const QString kept = logic->enableBalance();
    // Locking the login makes the broker refuse the second query. The test waits until that query
    // was sent and then settles, so the refusal has been handled before the balance is compared.
    login->lock(QLatin1String(kFull));
    logic->refreshEnableBalance();
    ASSERT_TRUE(waitFor([this] { return sent(StockQueryHoldsFundInfoRequestMsgType) == 2; }));
    settle();
    EXPECT_EQ(logic->enableBalance(), kept);
}

TEST_F(QZBuyAndSellTradeEntryTest, TypingThePriceSendsOneQueryWithTheLastPrice)
{
    make(0);
    load(kEntryTencent, 100, "300.2");
    const int before = sent(StockQueryBuyAmountRequestMsgType);
    for (const char *typed : {"1", "1.", "1.2"}) {
        // Each typed text restarts the debounce. After 200 ms of quiet nothing may go out, so the
        // three texts end in a single query that carries the last one, "1.2".
        setPrice(typed);
        time.advance(200);
        settle();
    }
    EXPECT_EQ(sent(StockQueryBuyAmountRequestMsgType), before);
    time.advance(EntryLogic::kMaximumDebounceMs);
    ASSERT_TRUE(waitFor([&] { return sent(StockQueryBuyAmountRequestMsgType) == before + 1; }));
    // The wait above ends as soon as one query is seen; settling and counting again catches a
    // second one that follows it.
    settle();
    EXPECT_EQ(sent(StockQueryBuyAmountRequestMsgType), before + 1);
    EXPECT_EQ(last<StockQueryBuyAmountRequest>(StockQueryBuyAmountRequestMsgType).entrustprice(), "1.2");
}

TEST_F(QZBuyAndSellTradeEntryTest, SellMaximumIsAskedWithoutAPriceOnlyInHongKong)
{
    for (qint64 market : {qint64(0), qint64(2)}) {
        SCOPED_TRACE(market);
        make(market);
        load(market == 0 ? kEntryTencent : kEntryApple, market == 0 ? 100 : 1, "");
        const int before = sent(StockQuerySellAmountRequestMsgType);
        logic->setIsBuy(false);
        // A marker no answer would give: in the US case the "0" read below must have been written
        // by the logic, since an untouched readout would still show 7.
        fields.setText(kEntryOne, EntryRole::kSellableButton, "7");
        logic->reqBiggestSellOrBuy();
        // Hong Kong asks for the sellable quantity even with an empty price. The US needs a price
        // for it, so nothing is sent and the readout is set to 0 instead of keeping an old figure.
        if (market == 0) {
            ASSERT_TRUE(waitFor([&] { return sent(StockQuerySellAmountRequestMsgType) == before + 1; }));
        } else {
            settle();
            EXPECT_EQ(sent(StockQuerySellAmountRequestMsgType), before);
            EXPECT_EQ(fields.text(kEntryOne, EntryRole::kSellableButton), QStringLiteral("0"));
        }
    }
}

TEST_F(QZBuyAndSellTradeEntryTest, QuickQuantitiesNeverExceedTheRawMaximum)
{
    struct Case
    {
        qint64 cash; // thousandths, at a price of 10
        const char *shown;
        const char *filled;
    };
    // The maximum leaves room for the commission (0.0049 a share): 12,392
    // of 123,990.00, 12,338 of 123,450.00.
    const Case cases[] = {{123990000, "12.4K", "12,392"}, {123450000, "12.3K", "12,300"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        accounts->setCash(QLatin1String(kFull), "P", c.cash);
        make(2);
        load(kEntryApple, 1, "10.00");
        ASSERT_TRUE(waitFor([this] { return logic->cashBuyable().has_value(); }));
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kTradableButton), QLatin1String(c.shown));
        logic->biggestBuyOrSoldAction(EntryRole::kTradableButton);
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kQuantityField), QLatin1String(c.filled));
        logic->allSellOrBuyAction(EntryRole::kTradableButton);
        EXPECT_EQ(fields.text(kEntryTwo, EntryRole::kQuantityField), QLatin1String(c.filled));
    }
}

// A US market order has no price to buy at: on the switch from a limit
// order its buy readouts read "--" at once, for a cash and a margin account,
// rather than the figures of the limit price typed before (the switch asks
// nothing again); back on the limit order they show the kept figures. A sell
// ticket's layout-two button, which shows the sellable quantity, is left.
TEST_F(QZBuyAndSellTradeEntryTest, AMarketOrderShowsNoBuyMaximumFromTheSwitchOn)
{
    for (const bool margin : {false, true}) {
        SCOPED_TRACE(margin ? "margin" : "cash");
        // 123,990.00 at 10.00 buys 12,392 (fees paid).
        accounts->setCash(QLatin1String(kFull), "P", 123990000);
        // A line of 0 in the cash pass clears what an earlier pass or test may have set in the
        // account.
        accounts->setMarginLine(QLatin1String(kFull), "P", margin ? 123990000 : 0);
        make(2, 0, margin);
        load(kEntryApple, 1, "10.00");
        ASSERT_TRUE(waitFor([this] { return logic->cashBuyable().has_value(); }));
        ASSERT_EQ(fields.text(kEntryOne, EntryRole::kTradableButton), QStringLiteral("12.4K"));
        const QString marginShown = fields.text(kEntryOne, EntryRole::kMarginButton);
        if (margin) {
            ASSERT_NE(marginShown, QStringLiteral("--"));
        }
        // A cash account has just one buy readout to check; the margin button counts for a margin
        // account alone.
        const QList<EntryRole> readouts =
            margin ? QList<EntryRole>{EntryRole::kTradableButton, EntryRole::kMarginButton}
                   : QList<EntryRole>{EntryRole::kTradableButton};
        logic->dealTypeChangeAction(1);
        // The first pass reads the fields straight after the switch. The drain at its end lets the
        // debounce and late answers run, and the second pass checks that none of them put a figure
        // back.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "at the switch" : "after the answers");
            for (EntryRole role : readouts)
                for (EntryLayout layout : {kEntryOne, kEntryTwo})
                    EXPECT_EQ(fields.text(layout, role), QStringLiteral("--"))
                        << int(layout) << int(role);
            drain();
        }
        logic->dealTypeChangeAction(0);
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kTradableButton), QStringLiteral("12.4K"));
        if (margin) {
            EXPECT_EQ(fields.text(kEntryOne, EntryRole::kMarginButton), marginShown);
        }

        logic->setIsBuy(false);
        drain();
        // On a sell ticket this button belongs to the sellable quantity. The marker 7 would be
        // replaced by "--" if the switch treated it as a buy readout.
        fields.setText(kEntryTwo, EntryRole::kTradableButton, QStringLiteral("7"));
        logic->dealTypeChangeAction(1);
        EXPECT_EQ(fields.text(kEntryTwo, EntryRole::kTradableButton), QStringLiteral("7"));
    }
}

TEST_F(QZBuyAndSellTradeEntryTest, SellFractionsOfFewerUnitsFillOneUnit)
{
    accounts->setHolding(QLatin1String(kFull), "K", "00005.HK", 1200, 1200);
    make(0, 1);
    // 1,200 held at a lot of 500 is two whole lots. A fraction that comes to less than one lot is
    // raised to one, so the three tags fill 500 and not 0.
    load(kEntryHsbc, 500, "60.05");
    logic->setIsBuy(false);
    logic->reqBiggestSellOrBuy();
    ASSERT_TRUE(waitFor([this] { return logic->sellable() == 1200; }));
    for (int tag : {0, 1, 2}) {
        logic->cashOrMarginAction(tag);
        EXPECT_EQ(fields.text(kEntryTwo, EntryRole::kQuantityField), QStringLiteral("500")) << tag;
    }
}

TEST_F(QZBuyAndSellTradeEntryTest, AnotherPanelsSideOnTheLoadedSecurityAsksThatSidesMaximum)
{
    // A price alert's or a holding's sell on the security the ticket shows.
    accounts->setHolding(QLatin1String(kFull), "K", "00005.HK", 1200, 1200);
    make(0, 1);
    load(kEntryHsbc, 400, "60.05");
    ASSERT_TRUE(waitFor([this] { return logic->cashBuyable().has_value(); }));
    // Direction 1 sells and 0 buys. The security is already loaded, so no new snapshot comes to
    // set off the query; the change of side has to ask for the maximum by itself.
    logic->positionListChangeDealDireAction(1, kEntryHsbc);
    EXPECT_FALSE(logic->isBuy());
    drain();
    ASSERT_TRUE(waitFor([this] { return logic->sellable() == 1200; }))
        << "the sellable was never asked";
    EXPECT_NE(fields.text(kEntryOne, EntryRole::kSellableButton), QStringLiteral("0"));
    // And back: the buy side's maximum again.
    accounts->setCash(QLatin1String(kFull), QStringLiteral("K"), 0);
    logic->positionListChangeDealDireAction(0, kEntryHsbc);
    EXPECT_TRUE(logic->isBuy());
    drain();
    EXPECT_TRUE(waitFor([this] { return logic->cashBuyable() == 0; }));
}

TEST_F(QZBuyAndSellTradeEntryTest, AMarginAnswerDrivesThePresets)
{
    // Margin buys 3,400 (cash 1,000,000 + line 1,000,000 at 300.2 lot 100 is
    // 6,600), cash alone 3,300; "全仓" fills the margin figure.
    accounts->setCash(QLatin1String(kFull), "K", 1000000000);
    accounts->setMarginLine(QLatin1String(kFull), "K", 1000000000);
    choosePreset(0, true, QZDealLockLogic::builtInRows(), 1);
    make(0, 0, true);
    ASSERT_TRUE(logic->isMargin());
    load(kEntryTencent, 100, "300.2");
    ASSERT_TRUE(waitFor([this] { return logic->marginBuyable().has_value(); }));
    EXPECT_EQ(sent(StockQueryMarginBuyAmountRequestMsgType) > 0, true);
    // One lot costs 30,020. Cash of 1,000,000 pays for 33 lots, or 3,300 shares; with the line it
    // is 2,000,000 and 66 lots, or 6,600. On a margin account maxBuyNum and the chosen preset
    // follow the larger figure.
    EXPECT_EQ(logic->marginBuyable(), 6600);
    EXPECT_EQ(logic->cashBuyable(), 3300);
    EXPECT_EQ(logic->maxBuyNum(), QStringLiteral("6600"));
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kQuantityField), QStringLiteral("6,600"));
    EXPECT_EQ(fields.text(kEntryOne, EntryRole::kMarginButton), QStringLiteral("6.6K"));
    // 1/2 of the margin figure in layout two.
    logic->cashOrMarginAction(3);
    EXPECT_EQ(fields.text(kEntryTwo, EntryRole::kQuantityField), QStringLiteral("3,300"));
}

TEST_F(QZBuyAndSellTradeEntryTest, PresetsFillThroughTheTicket)
{
    struct Case
    {
        qint64 maximum;
        qint64 lot;
        const char *row;
        const char *filled;
    };
    // 全仓 fills the maximum as it is, 950, odd shares included. A fraction counts whole lots: 950
    // holds nine, half of them is four, so 400. Half of one lot would be none and is raised to
    // 100. A share count is cut to whole lots, 12,345 to 12,300, capped by the maximum, and lifted
    // to one lot when it is smaller. 不锁定 fills one lot.
    const Case cases[] = {
        {950, 100, "全仓", "950"},      {950, 100, "1/2仓", "400"},
        {950, 100, "1/3仓", "300"},     {950, 100, "1/4仓", "200"},
        {150, 100, "1/2仓", "100"},     {7000, 100, "3/7仓", "3,000"},
        {20000, 100, "12,345股", "12,300"}, {5000, 100, "12,345股", "5,000"},
        {950, 100, "50股", "100"},      {950, 100, "不锁定", "100"},
    };
    make(0);
    load(kEntryTencent, 100, "300.2");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        QStringList rows = QZDealLockLogic::builtInRows();
        const QString row = QString::fromUtf8(c.row);
        // Rows such as 3/7仓 and 12,345股 are not built in, so they are appended as a row the member
        // added, and the index is looked up afterwards.
        if (!rows.contains(row))
            rows << row;
        choosePreset(0, true, rows, int(rows.indexOf(row)));
        // Passes the maximum in directly, in place of a broker answer. The preset is read at this
        // call, so one loaded ticket serves for the whole table.
        logic->fillTradeNumberStyle(c.maximum);
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kQuantityField), QString::fromUtf8(c.filled));
        EXPECT_EQ(fields.text(kEntryTwo, EntryRole::kQuantityField), QString::fromUtf8(c.filled));
    }
    // An order-book click keeps its quantity once.
    logic->fiveLevelClickStockItem(kEntryTencent, false, "300.4", "700");
    logic->fillTradeNumberStyle(950);
    EXPECT_EQ(shownText(EntryRole::kQuantityField), QStringLiteral("700"));
    logic->fillTradeNumberStyle(950);
    EXPECT_NE(shownText(EntryRole::kQuantityField), QStringLiteral("700"));
    // A US market order fills one unit whatever the row.
    choosePreset(2, true, QZDealLockLogic::builtInRows(), 1);
    make(2);
    load(kEntryApple, 1, "185.64");
    logic->dealTypeChangeAction(1);
    logic->fillTradeNumberStyle(950);
    EXPECT_EQ(shownText(EntryRole::kQuantityField), QStringLiteral("1"));
}

TEST_F(QZBuyAndSellTradeEntryTest, MaximumAnswersLeaveATypedQuantityAndAChosenPresetReplacesIt)
{
    accounts->setCash(QLatin1String(kFull), "K", 1000000000);
    make(0);
    load(kEntryTencent, 100, "300.2");
    ASSERT_TRUE(waitFor([this] { return logic->cashBuyable().has_value(); }));
    // With the preset keys removed in SetUp no row is chosen, and the ticket fills one lot. This
    // is the figure a wrongly repeated fill would bring back below.
    ASSERT_EQ(shownText(EntryRole::kQuantityField), QStringLiteral("100"));
    for (const char *typed : {"200", "300", "1,000"}) {
        SCOPED_TRACE(typed);
        fields.setText(shown(), EntryRole::kQuantityField, QString::fromLatin1(typed));
        logic->controlTextDidChange(shown(), EntryRole::kQuantityField);
        // A new price asks the maximum again; its answer fills no quantity.
        const int asked = sent(StockQueryBuyAmountRequestMsgType);
        setPrice(QStringLiteral("300.4"));
        drain();
        ASSERT_GT(sent(StockQueryBuyAmountRequestMsgType), asked);
        ASSERT_TRUE(waitFor([this] { return logic->cashBuyable().has_value(); }));
        EXPECT_EQ(shownText(EntryRole::kQuantityField), QString::fromLatin1(typed));
        // Back to the first price, so that the next typed quantity starts from the same state, and
        // a second answer has its chance to overwrite the quantity.
        setPrice(QStringLiteral("300.2"));
        drain();
        EXPECT_EQ(shownText(EntryRole::kQuantityField), QString::fromLatin1(typed));
        // The side switch and back keep it too.
        logic->setIsBuy(false);
        drain();
        logic->setIsBuy(true);
        drain();
        EXPECT_EQ(shownText(EntryRole::kQuantityField), QString::fromLatin1(typed));
    }
    // A preset the member chooses fills again, and so do later answers.
    choosePreset(0, true, QZDealLockLogic::builtInRows(), 0);
    // Stands for the member's click on a preset row. It fills one lot for row 0 and clears
    // quantitySetByMember, which is what lets later answers fill again.
    logic->clickCellCallBack();
    EXPECT_EQ(shownText(EntryRole::kQuantityField), QStringLiteral("100"));
    EXPECT_FALSE(logic->quantitySetByMember());
    // Another security is the ticket's to fill.
    fields.setText(shown(), EntryRole::kQuantityField, QStringLiteral("700"));
    logic->controlTextDidChange(shown(), EntryRole::kQuantityField);
    EXPECT_TRUE(logic->quantitySetByMember());
    // The flags are checked right after the request, before the new snapshot arrives: typed values
    // belong to the old security and must not hold back the filling for the new one.
    logic->requestStockPrice(kEntryHsbc);
    EXPECT_FALSE(logic->quantitySetByMember());
    EXPECT_FALSE(logic->priceSetByMember());
}

// Locked, the readouts show no power; unlocked, the maxima come back for
// what the ticket shows: nothing else asked them again, the unlock's reload
// of the same security stopping early.
TEST_F(QZBuyAndSellTradeEntryTest, ALockShowsZeroPowerInBothLayoutsAndTheUnlockAsksItAgain)
{
    accounts->setCash(QLatin1String(kFull), "K", 1000000000);
    accounts->setMarginLine(QLatin1String(kFull), "K", 1000000000);
    // The second pass posts both notices while the ticket is hidden and reads the results after
    // appear, so showing the ticket again has to bring it in line with the lock state.
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "locked while hidden" : "locked while shown");
        unlockTrading(QLatin1String(kFull));
        make(0, 0, true);
        load(kEntryTencent, 100, "300.2");
        ASSERT_TRUE(waitFor([this] { return logic->marginBuyable().has_value(); }));
        // The readouts must differ from 0 before the lock, or the zeros checked afterwards would
        // prove nothing.
        ASSERT_NE(fields.text(kEntryOne, EntryRole::kTradableButton), QStringLiteral("0"));
        ASSERT_NE(fields.text(kEntryOne, EntryRole::kMarginButton), QStringLiteral("0"));
        if (hidden)
            logic->disappear();
        // Three steps make a lock: the broker's session is locked, the user is marked as logged
        // out, and the notice tells the ticket. The user's mark is set before the notice, so the
        // ticket finds it when it reacts.
        login->lock(QLatin1String(kFull));
        UserModel::currentUser()->setHasLoginStockAccount(false);
        QZNotificationCenter::defaultCenter()->post(
            QLatin1String(EntryLogic::kLockActionNotification), QString());
        if (hidden)
            logic->appear();
        for (EntryLayout layout : {kEntryOne, kEntryTwo})
            for (EntryRole role : {EntryRole::kTradableButton, EntryRole::kMarginButton})
                EXPECT_EQ(fields.text(layout, role), QStringLiteral("0")) << int(layout) << int(role);
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kSellableButton), QStringLiteral("0"));
        EXPECT_FALSE(logic->cashBuyable().has_value());
        EXPECT_FALSE(logic->marginBuyable().has_value());
        EXPECT_TRUE(logic->maxBuyNum().isEmpty());

        if (hidden)
            logic->disappear();
        unlockTrading(QLatin1String(kFull));
        QZNotificationCenter::defaultCenter()->post(
            QLatin1String(EntryLogic::kLockActionNotification), QString());
        if (hidden)
            logic->appear();
        EXPECT_TRUE(waitFor([this] { return logic->marginBuyable().has_value(); }))
            << "no maxima after the unlock";
        EXPECT_NE(fields.text(kEntryOne, EntryRole::kTradableButton), QStringLiteral("0"));
        EXPECT_NE(fields.text(kEntryOne, EntryRole::kMarginButton), QStringLiteral("0"));
        // The lock clears the maxima but not the entry; the typed price has to survive, since the
        // query after the unlock is made for it.
        EXPECT_EQ(fields.text(kEntryOne, EntryRole::kPriceField), QStringLiteral("300.2"));
    }
}

TEST_F(QZBuyAndSellTradeEntryTest, AMaximumForWhatIsNoLongerShownIsDropped)
{
    accounts->setCash(QLatin1String(kFull), "K", 1000000000);
    for (const char *change : {"price", "side", "security"}) {
        SCOPED_TRACE(change);
        make(0);
        load(kEntryTencent, 100, "300.2");
        ASSERT_TRUE(waitFor([this] { return logic->cashBuyable().has_value(); }));
        // At 300.2 this is a figure other than the 9,900 of the held answer, so a kept value and a
        // wrongly taken one can be told apart.
        const qint64 before = *logic->cashBuyable();
        const int asked = sent(StockQueryBuyAmountRequestMsgType);
        // Holds back the answer to the next buy query for 1,000 ms, which leaves time to change
        // what the ticket shows while the query is on its way.
        SandboxFaults faults;
        faults.heldRequest = StockQueryBuyAmountRequestMsgType;
        faults.holdMs = 1000;
        sandbox.broker.setFaults(SandboxChannel::Platform, faults);
        setPrice("100");
        time.advance(EntryLogic::kMaximumDebounceMs + 1);
        ASSERT_TRUE(waitFor([&] { return sent(StockQueryBuyAmountRequestMsgType) == asked + 1; }));
        // Lifted once the query has reached the broker: that answer stays held, but a query made
        // later in the pass is answered without delay.
        sandbox.broker.setFaults(SandboxChannel::Platform, SandboxFaults());
        // The price is written without controlTextDidChange, so the logic has not been told of it.
        // It has to compare the answer with the field on arrival, drop it and ask again. In the
        // other two cases the logic does know of the change.
        if (QLatin1String(change) == QLatin1String("price"))
            fields.setText(kEntryOne, EntryRole::kPriceField, "200");
        else if (QLatin1String(change) == QLatin1String("side"))
            logic->setIsBuy(false);
        else {
            logic->requestStockPrice(kEntryHsbc);
            // Not 00700's maxima on the readouts under 00005.
            EXPECT_EQ(fields.text(kEntryOne, EntryRole::kTradableButton), QStringLiteral("0"));
            EXPECT_EQ(fields.text(kEntryTwo, EntryRole::kTradableButton), QStringLiteral("--"));
        }
        // The held answer (9,900 at 100, fees paid) arrives for what is no
        // longer shown.
        time.advance(1000);
        settle();
        // 1,000,000.00 at 100 would be 10,000 shares, and 9,900 after fees, shown as 9.9K. That
        // text on the button would mean the late answer was taken.
        EXPECT_NE(fields.text(kEntryOne, EntryRole::kTradableButton), QStringLiteral("9.9K"));
        if (QLatin1String(change) == QLatin1String("price")) {
            EXPECT_EQ(logic->cashBuyable(), before);
            // Asked again for the price shown.
            time.advance(EntryLogic::kMaximumDebounceMs + 1);
            ASSERT_TRUE(waitFor([&] { return sent(StockQueryBuyAmountRequestMsgType) == asked + 2; }));
            EXPECT_EQ(last<StockQueryBuyAmountRequest>(StockQueryBuyAmountRequestMsgType).entrustprice(),
                      "200");
            // 5,000 would take the whole 1,000,000.00 before fees.
            ASSERT_TRUE(waitFor([this] { return logic->cashBuyable() == 4900; }));
        } else if (QLatin1String(change) == QLatin1String("security")) {
            EXPECT_FALSE(logic->cashBuyable().has_value());
        }
    }
}

TEST_F(QZBuyAndSellTradeEntryTest, ALockedSessionLeavesTheMaximaUnknown)
{
    make(0);
    load(kEntryTencent, 100, "300.2");
    ASSERT_TRUE(waitFor([this] { return logic->cashBuyable().has_value(); }));
    // Unlike the lock test, the user stays marked as logged in and no notice is posted. The ticket
    // therefore still sends its query, and it is the broker that refuses it.
    login->lock(QLatin1String(kFull));
    logic->requestStockPrice(kEntryHsbc);
    const int asked = sent(StockQueryBuyAmountRequestMsgType);
    // requestStockPrice drops the old snapshot, so this waits for that of 00005.HK before a price
    // is typed for it.
    ASSERT_TRUE(waitFor([this] { return logic->kLineModel().has_value(); }));
    setPrice("60.05");
    time.advance(EntryLogic::kMaximumDebounceMs + 1);
    ASSERT_TRUE(waitFor([&] { return sent(StockQueryBuyAmountRequestMsgType) > asked; }));
    settle();
    // 20003: nothing taken; the previous security's figure is gone too.
    EXPECT_FALSE(logic->tradeViewDataRequest().isPending(TradeViewDataRequest::kBuyChannel));
    EXPECT_FALSE(logic->cashBuyable().has_value());
    EXPECT_TRUE(logic->maxBuyNum().isEmpty());
}

} // namespace
