// The sandbox's trade accounts over TCP: buying and selling power (19, 76,
// 29, 82), the fund summary (79), the locked session (20003), the
// derivatives risk reminder (136, 135) and the warrant refresh (71).

#include "SandboxTradeFixture.h"

#include "sandbox/SandboxWarrantUnderlying.h"

#include "AlertCondOrderMessages.pb.h"
#include "WarrantMessages.pb.h"

namespace {

// The helpers here only build a request or unpack an answer; ask, entrust, funds and trader come
// from the fixture. The tests also reach past the connection into accounts, members and login, to
// set a state such as negative cash or to check what the answers don't carry, such as shares held
// as against sellable.
class SandboxTradeAccountsTest : public SandboxTradeFixture
{
protected:
    // Serves both buying power requests, 19 and 76, since they share one payload. The caller picks
    // the unpacking to match: intAnswer for the plain count, marginAnswer for the margin figures.
    // Exchange K is Hong Kong and P the US.
    static PBResponse buyQuery(SandboxTcpTestClient &client, qint32 number, const char *code, const char *price,
                               const char *exchange = "K")
    {
        StockQueryBuyAmountRequest query;
        query.set_stockcode(code);
        query.set_entrustprice(price);
        query.set_exchangetype(exchange);
        // Only the margin request sets this field; the cash request sends it empty.
        query.set_excludesellamount(number == SandboxTradeAccounts::kMarginBuyAmountRequest ? "1" : "");
        return ask(client, number, &query);
    }
    static qint64 intAnswer(const PBResponse &answer)
    {
        CommonIntResponse value;
        // Minus one stands for a refusal or for a payload of another type. Zero can't serve for
        // that, because it is a proper answer: 09988.HK, which the member does not hold, has 0
        // sellable.
        return answer.responsecode() == 0 && answer.payload().UnpackTo(&value) ? value.data() : -1;
    }
    // Uses EXPECT because ASSERT returns without a value and does not compile in a function that
    // returns one. After a failure the caller gets default values, so its own comparisons fail
    // too, with the server's message already logged.
    static MarginBuyAmountVo marginAnswer(const PBResponse &answer)
    {
        StockQueryMarginBuyAmountResponse value;
        EXPECT_EQ(answer.responsecode(), 0) << answer.responsemsg();
        EXPECT_TRUE(answer.payload().UnpackTo(&value));
        return value.marginbuyinfo();
    }
    static PBResponse sellQuery(SandboxTcpTestClient &client, const char *code, const char *exchange = "K")
    {
        StockQuerySellAmountRequest query;
        query.set_stockcode(code);
        query.set_exchangetype(exchange);
        return ask(client, SandboxTradeAccounts::kSellAmountRequest, &query);
    }
};

TEST_F(SandboxTradeAccountsTest, CashBuyableIsWholeLotsOfTheFreeCash)
{
    struct Case
    {
        const char *member;
        const char *code;
        const char *price;
        const char *exchange;
        // Counted in shares, rounded down to a multiple of the lot size: 2400 of 09988.HK is 24
        // lots of 100.
        qint64 lots;
    };
    // 200,000.00 HKD; 500,000.00 HKD; 50,000.00 USD; the fees count.
    const Case cases[] = {
        {"QZ80000002", "09988.HK", "80.000", "K", 2400},  // 2,500 cost 200,000.00 before fees
        {"QZ80000002", "09988", "75.55", "K", 2600},      // 2,647.3 shares, lots of 100
        {"QZ80000002", "00005.HK", "61.000", "K", 3200},  // 3,278.7 shares, lots of 400
        {"QZ80000001", "00700.HK", "300.000", "K", 1600}, // the margin line does not count
        {"QZ80000001", "AAPL", "185.64", "P", 269},       // lots of one
        {"QZ80000002", "55555.HK", "0.085", "K",
         2350000}, // lots of 10,000: 199,750.00 and 80.91 of fees, no stamp duty on a CBBC
    };
    auto margin = trader(kTradeMargin);
    auto cash = trader(kTradeCash);
    ASSERT_TRUE(margin && cash);
    // The CBBC row also pins the exemption from stamp duty. Its 199,750.00 and 80.91 of fees come
    // to 199,830.91, which fits into 200,000.00; a duty of 0.1 %, another 199.75, would exceed the
    // cash and cost one lot of 10,000.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.code + " at " + c.price);
        SandboxTcpTestClient &client = QLatin1String(c.member) == kTradeMargin ? *margin : *cash;
        EXPECT_EQ(intAnswer(buyQuery(client, SandboxTradeAccounts::kBuyAmountRequest, c.code, c.price, c.exchange)),
                  c.lots);
    }
    // No price: counted at the ask (302.800 on the day so far at 10:30).
    EXPECT_EQ(bestAsk("00700.HK").price, 302800);
    // At 302.800 the 1,600 shares cost 484,480.00 before fees, and one more lot would need
    // 514,760.00 against 500,000.00 of cash.
    EXPECT_EQ(intAnswer(buyQuery(*margin, SandboxTradeAccounts::kBuyAmountRequest, "00700.HK", "")), 1600);
    // Not listed on that exchange, or not a price.
    EXPECT_EQ(buyQuery(*margin, SandboxTradeAccounts::kBuyAmountRequest, "AAPL", "185.64", "K").responsecode(),
              SandboxBroker::kCodeBadParameters);
    // A malformed price is refused and does not fall back to the ask as the empty one does.
    EXPECT_EQ(buyQuery(*margin, SandboxTradeAccounts::kBuyAmountRequest, "00700.HK", "3.0.0").responsecode(),
              SandboxBroker::kCodeBadParameters);
    // QZ80000002 has no US account.
    EXPECT_EQ(buyQuery(*cash, SandboxTradeAccounts::kBuyAmountRequest, "AAPL", "185.64", "P").responsecode(),
              SandboxTradeAccounts::kNoAccountCode);
}

TEST_F(SandboxTradeAccountsTest, MarginBuyableCountsTheMarginLine)
{
    auto margin = trader(kTradeMargin);
    ASSERT_TRUE(margin);
    // 500,000.00 cash and a 1,000,000.00 line at 300.000: 1,666 and 5,000
    // shares before fees; 5,000 cost the whole 1,500,000.00 and their fees.
    const MarginBuyAmountVo hk =
        marginAnswer(buyQuery(*margin, SandboxTradeAccounts::kMarginBuyAmountRequest, "00700.HK", "300.000"));
    EXPECT_EQ(hk.stockcode(), "00700.HK");
    // 4,900 shares cost 1,470,000.00, which leaves room for the fees. The cash part and the margin
    // part below add up to this figure: 1,600 + 3,300.
    EXPECT_EQ(hk.maxbuyamount(), 4900);
    EXPECT_EQ(hk.enablecashbuyamount(), 1600);
    EXPECT_EQ(hk.enablemarginbuyamount(), 3300);
    EXPECT_EQ(hk.enablecashbalance(), "500000.00");
    EXPECT_EQ(hk.enablemarginbalance(), "1000000.00");
    // The margin answer carries the sellable shares as well, the same 1,000 that request 29 gives
    // for this holding.
    EXPECT_EQ(hk.maxsellamount(), 1000);

    // Cash spent below zero borrows from the line.
    accounts->setCash(kTradeMargin, QStringLiteral("K"), -250000500);
    // setCash takes thousandths, so -250000500 is -250,000.50. The code is sent without its .HK
    // suffix this time, which the server accepts too.
    const MarginBuyAmountVo borrowed =
        marginAnswer(buyQuery(*margin, SandboxTradeAccounts::kMarginBuyAmountRequest, "00700", "300.000"));
    // The odd 50 cents matter: 2,500 shares cost exactly 750,000.00, so they are out of reach even
    // before fees and the count drops to the next lot.
    EXPECT_EQ(borrowed.maxbuyamount(), 2400); // 749,999.50 / 300
    // Negative cash buys nothing; the count stops at zero, while the balance below keeps its sign
    // and the line shrinks by the same amount.
    EXPECT_EQ(borrowed.enablecashbuyamount(), 0);
    EXPECT_EQ(borrowed.enablecashbalance(), "-250000.50");
    EXPECT_EQ(borrowed.enablemarginbalance(), "749999.50");

    // QZ80000005's US margin account: 20,000.00 and 40,000.00 at 376.04.
    auto usMargin = trader(kTradeUsMargin);
    ASSERT_TRUE(usMargin);
    const MarginBuyAmountVo us =
        marginAnswer(buyQuery(*usMargin, SandboxTradeAccounts::kMarginBuyAmountRequest, "MSFT", "376.04", "P"));
    // US lots are one share, so only the fraction is lost: 60,000.00 / 376.04 is 159.56, and
    // 20,000.00 / 376.04 is 53.19 for the cash part.
    EXPECT_EQ(us.maxbuyamount(), 159);
    EXPECT_EQ(us.enablecashbuyamount(), 53);
    EXPECT_EQ(us.maxsellamount(), 10);
    // Margin status is kept per market: kTradeMargin has it for Hong Kong but not for the US,
    // although it holds US cash and shares.
    EXPECT_EQ(members->member(kTradeUsMargin)->usMarginStatus, 1);
    EXPECT_EQ(members->member(kTradeMargin)->hkMarginStatus, 1);
    EXPECT_EQ(members->member(kTradeMargin)->usMarginStatus, 0);
    EXPECT_EQ(members->member(kTradeCash)->hkMarginStatus, 0);
}

TEST_F(SandboxTradeAccountsTest, SellableIsTheHoldingLessOpenSells)
{
    auto margin = trader(kTradeMargin);
    auto cash = trader(kTradeCash);
    ASSERT_TRUE(margin && cash);
    struct Case
    {
        // Borrowed from margin and cash above, which outlive the table.
        SandboxTcpTestClient *client;
        const char *code;
        const char *exchange;
        qint64 sellable;
    };
    const Case cases[] = {
        {margin.get(), "00700.HK", "K", 1000}, {margin.get(), "00700", "K", 1000},
        {margin.get(), "00005.HK", "K", 850}, // two lots and an odd lot of 50
        {margin.get(), "09988.HK", "K", 0},   // none held
        {margin.get(), "AAPL", "P", 30},      {cash.get(), "01299.HK", "K", 200}, // 400 held, 200 sellable
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.exchange);
        EXPECT_EQ(intAnswer(sellQuery(*c.client, c.code, c.exchange)), c.sellable);
    }
    // Held and sellable are separate figures, so a holding can be larger than what request 29
    // offers.
    EXPECT_EQ(accounts->holding(kTradeCash, QStringLiteral("K"), QStringLiteral("01299.HK"))->held, 400);

    // An open sell holds its shares (400.000 is far above the market).
    ASSERT_EQ(entrust(*margin, "00700.HK", "400.000", "300", "2", "2").responsecode(), 0);
    EXPECT_EQ(intAnswer(sellQuery(*margin, "00700.HK")), 700);
    // The open sell lowers only the sellable count, 1,000 - 300 = 700; the shares stay held.
    EXPECT_EQ(accounts->holding(kTradeMargin, QStringLiteral("K"), QStringLiteral("00700.HK"))->held, 1000);
}

TEST_F(SandboxTradeAccountsTest, FundsAndModifyBuyableCountTheReservations)
{
    auto margin = trader(kTradeMargin);
    ASSERT_TRUE(margin);
    // The pair is the available cash and the amount reserved by open orders. Each exchange has its
    // own cash, so the US figure is asked for separately.
    EXPECT_EQ(funds(*margin), std::make_pair(QStringLiteral("500000.00"), QStringLiteral("0.00")));
    EXPECT_EQ(funds(*margin, "P").first, QStringLiteral("50000.00"));

    // A buy of 100 at 290.000 stays open and holds 29,000.00 and its fees:
    // commission 8.70, stamp duty 29.00, trading fee 1.64, levies 0.78 and
    // 0.04, settlement 2.00 (the minimum).
    ASSERT_EQ(entrust(*margin, "00700.HK", "290.000", "100", "1", "2").responsecode(), 0);
    EXPECT_EQ(funds(*margin),
              std::make_pair(QStringLiteral("470957.84"), QStringLiteral("29042.16")));
    // 470,957.84 / 300 is 1,569.8, so the reservation costs one lot against the 1,600 of the
    // untouched account.
    EXPECT_EQ(intAnswer(buyQuery(*margin, SandboxTradeAccounts::kBuyAmountRequest, "00700.HK", "300.000")), 1500);

    // The order being modified counts its own reservation back.
    StockQueryModifyBuyAmountRequest query;
    // The order is described by its original price and quantity, not by an id, so these fields
    // must match the open buy of 100 at 290.000 for its reservation to be counted back.
    query.set_stockcode("00700.HK");
    query.set_entrustprice("300.000");
    query.set_exchangetype("K");
    query.set_orientrustprice("290.000");
    query.set_entrustnum("100");
    query.set_delivernum("0");
    query.set_excludesellamount("1");
    const PBResponse answer = ask(*margin, SandboxTradeAccounts::kModifyBuyAmountRequest, &query);
    ASSERT_EQ(answer.responsecode(), 0) << answer.responsemsg();
    EXPECT_EQ(answer.responsemsgtype(), SandboxTradeAccounts::kModifyBuyAmountResponse);
    StockQueryEntrustModifyBuyAmountResponse modify;
    ASSERT_TRUE(answer.payload().UnpackTo(&modify));
    // 470,957.84 + 29,042.16 restores 500,000.00, hence the same count as before the order.
    EXPECT_EQ(modify.marginbuyinfo().enablecashbuyamount(), 1600);
    // This total needs the reservation back as well. Without it 1,470,957.84 would be there for
    // 4,900 shares that cost 1,470,000.00 and 1,470.00 of stamp duty alone.
    EXPECT_EQ(modify.marginbuyinfo().maxbuyamount(), 4900);
    EXPECT_EQ(modify.marginbuyinfo().enablecashbalance(), "500000.00");

    // Another order's figures: as request 76.
    query.set_orientrustprice("291.000");
    StockQueryEntrustModifyBuyAmountResponse other;
    ASSERT_TRUE(ask(*margin, SandboxTradeAccounts::kModifyBuyAmountRequest, &query).payload().UnpackTo(&other));
    // No open order has the price 291.000, so nothing is added back and the reservation still
    // counts against the cash.
    EXPECT_EQ(other.marginbuyinfo().enablecashbuyamount(), 1500);
}

TEST_F(SandboxTradeAccountsTest, ALockedTradeSessionIsRefusedWith20003)
{
    // The second argument leaves the trade session locked: the client is connected, but trading is
    // not unlocked.
    auto locked = trader(kTradeMargin, false);
    ASSERT_TRUE(locked);
    StockQueryBuyAmountRequest buy;
    buy.set_stockcode("00700.HK");
    buy.set_entrustprice("300.000");
    buy.set_exchangetype("K");
    StockQuerySellAmountRequest sell;
    sell.set_stockcode("00700.HK");
    sell.set_exchangetype("K");
    StockQueryHoldsListRequest fund;
    fund.set_exchangetype("K");
    StockQueryModifyBuyAmountRequest modifyBuy;
    modifyBuy.set_stockcode("00700.HK");
    modifyBuy.set_exchangetype("K");
    StockEntrustRequest order;
    order.set_stockcode("00700.HK");
    order.set_entrustprice("300.000");
    order.set_entrustamount("100");
    order.set_entrustbs("1");
    order.set_entrusttype("2");
    order.set_exchangetype("K");
    // Left empty on purpose of the check below: the expected code is the lock's, not the one for
    // bad parameters, so the lock has to be tested before the fields are.
    StockModifyEntrustRequest change;
    StockCondOrderSetRequest condition;
    condition.set_id("900001");
    const std::pair<qint32, const google::protobuf::Message *> requests[] = {
        {19, &buy}, {76, &buy}, {29, &sell}, {79, &fund}, {82, &modifyBuy}, {17, &order}, {77, &change},
        {113, &condition}};
    for (const auto &[number, payload] : requests) {
        SCOPED_TRACE(number);
        const PBResponse answer = ask(*locked, number, payload);
        EXPECT_EQ(answer.responsecode(), SandboxTradeAccounts::kSessionLockedCode);
        EXPECT_FALSE(answer.responsemsg().empty());
    }
    // The refused order, request 17, must not have left anything in the book.
    EXPECT_TRUE(accounts->orders(kTradeMargin, QStringLiteral("K")).isEmpty());
    // The unlock goes by member and takes effect on the connection already open. The same buy
    // query then succeeds, which shows that the lock alone caused the refusal.
    login->unlock(kTradeMargin);
    EXPECT_EQ(ask(*locked, 19, &buy).responsecode(), 0);
}

TEST_F(SandboxTradeAccountsTest, TheRiskReminderIsKeptPerMember)
{
    // Both sessions stay locked, as reading and storing the reminder does not need an unlocked
    // one.
    auto margin = trader(kTradeMargin, false);
    auto cash = trader(kTradeCash, false);
    ASSERT_TRUE(margin && cash);
    // Flattens an answer into one string, type:checked:value for each option and then the
    // frequency after a slash, so a single comparison covers every field and the order of the
    // options.
    const auto reminder = [](SandboxTcpTestClient &client) -> QString {
        const PBResponse answer = ask(client, SandboxTradeAccounts::kRiskRemindGetRequest, nullptr);
        EXPECT_EQ(answer.responsemsgtype(), SandboxTradeAccounts::kRiskRemindResponse);
        DerivativesRiskRemindGetResponse options;
        EXPECT_TRUE(answer.payload().UnpackTo(&options));
        QStringList text;
        for (const RiskRemindOption &o : options.options())
            text.append(QString::fromStdString(o.optiontype() + ":" + o.checked() + ":" + o.optionvalue()));
        return text.join(QLatin1Char(' ')) + QStringLiteral(" /") + QString::fromStdString(options.remindfrequencytype());
    };
    // The defaults differ by member: the options start checked for the margin member and unchecked
    // for the cash member, with the same values.
    EXPECT_EQ(reminder(*margin), QStringLiteral("1:1:5 2:1:10 /1"));
    EXPECT_EQ(reminder(*cash), QStringLiteral("1:0:5 2:0:10 /1"));

    DerivativesRiskRemindSetRequest set;
    for (const auto &[type, checked, value] : {std::tuple{"1", "0", "3.5"}, std::tuple{"2", "1", "30"}}) {
        RiskRemindOption *option = set.add_options();
        option->set_optiontype(type);
        option->set_checked(checked);
        option->set_optionvalue(value);
    }
    set.set_remindfrequencytype("2");
    const PBResponse stored = ask(*margin, SandboxTradeAccounts::kRiskRemindSetRequest, &set);
    CommonBoolResponse success;
    ASSERT_TRUE(stored.payload().UnpackTo(&success));
    EXPECT_TRUE(success.success());
    EXPECT_EQ(reminder(*margin), QStringLiteral("1:0:3.5 2:1:30 /2"));
    EXPECT_EQ(reminder(*cash), QStringLiteral("1:0:5 2:0:10 /1"));

    // Only the first value is spoiled; the rest of the message equals what is stored. The refusal
    // must leave the stored 3.5 in place.
    set.mutable_options(0)->set_optionvalue("five");
    EXPECT_EQ(ask(*margin, SandboxTradeAccounts::kRiskRemindSetRequest, &set).responsecode(),
              SandboxBroker::kCodeBadParameters);
    EXPECT_EQ(reminder(*margin), QStringLiteral("1:0:3.5 2:1:30 /2"));
}

TEST_F(SandboxTradeAccountsTest, WarrantsAndCbbcsGiveRecoveryDistanceAndLastTradingDay)
{
    // Warrant data comes from the quote port, so this client needs no trading member, but its init
    // must be answered before it asks for anything.
    SandboxTcpTestClient quote;
    ASSERT_TRUE(quote.connectTo(broker.quotePort()));
    ASSERT_NE(quote.answer(quote.init()), nullptr);
    // The codes travel as a JSON array inside a string field, each entry with its own data type.
    const auto refresh = [&quote](const char *codes) {
        HqRealTimeRefreshWarrantsRequest request;
        request.set_securitycodes(codes);
        return ask(quote, SandboxWarrantUnderlying::kRefreshRequest, &request);
    };
    const PBResponse cbbc = refresh(R"([{"securityCode":"55555.HK","dataType":"10004"}])");
    ASSERT_EQ(cbbc.responsecode(), 0) << cbbc.responsemsg();
    EXPECT_EQ(cbbc.responsemsgtype(), SandboxWarrantUnderlying::kRefreshResponse);
    HqWarrantDataResponse data;
    ASSERT_TRUE(cbbc.payload().UnpackTo(&data));
    ASSERT_EQ(data.data_size(), 1);
    // 97 % of the 300.200 close on the 0.2 grid; (302.600 - 291.000) / 302.600
    // on the day so far at 10:30.
    EXPECT_EQ(data.data(0).recoveryprice(), "291.000");
    // 97 % of 300.200 is 291.194, which is rounded down to 291.000 although 291.200 is nearer. The
    // distance is taken from the current price, not the close: 11.600 / 302.600 is 3.83 %.
    EXPECT_EQ(data.data(0).recoverypricerate(), "3.83%");
    EXPECT_EQ(data.data(0).ltradedate(), "20270105");
    EXPECT_EQ(data.data(0).relatedsecuritycode(), "00700.HK");

    const PBResponse warrant = refresh(R"([{"securityCode":"18888.HK","dataType":"10003"}])");
    // Unpacking replaces the previous content of data, so the size is 1 again and not 2.
    ASSERT_TRUE(warrant.payload().UnpackTo(&data));
    ASSERT_EQ(data.data_size(), 1);
    EXPECT_EQ(data.data(0).ltradedate(), "20261223");
    // A plain warrant has no recovery price, so the distance stays empty while the last trading
    // day is still given.
    EXPECT_TRUE(data.data(0).recoverypricerate().empty());

    // An ordinary share is refused with an error code and not answered with an empty list; text
    // that is not JSON gets the same code.
    EXPECT_EQ(refresh(R"([{"securityCode":"00700.HK","dataType":"10000"}])").responsecode(),
              SandboxBroker::kCodeBadParameters);
    EXPECT_EQ(refresh("not json").responsecode(), SandboxBroker::kCodeBadParameters);
}

} // namespace
