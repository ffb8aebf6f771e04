// The fees of the sandbox's fills: each fee of a Hong Kong and a US trade at
// the usual rates worked out by hand, and what fills charge end to end (the
// cash, the holding's cost, the deal rows), the buyable lots with their
// fees, and the rates from the command line.

#include "SandboxTradeFixture.h"

#include "sandbox/SandboxOptions.h"
#include "sandbox/SandboxTradeFees.h"
#include "sandbox/SandboxTradeLists.h"

namespace {

using Fees = SandboxTradeFees::Fees;

struct FeesCase
{
    const char *name;
    const char *exchange;
    bool buy;
    qint64 consideration; // thousandths
    qint64 quantity;
    Fees expected;
    qint64 total;
    const char *dataType = ""; // empty: a stock
};

Fees hongKongFees(qint64 commission, qint64 stampDuty, qint64 tradingFee, qint64 levy,
                  qint64 accountingLevy, qint64 settlement)
{
    Fees fees;
    fees.commission = commission;
    fees.stampDuty = stampDuty;
    fees.tradingFee = tradingFee;
    fees.transactionLevy = levy;
    fees.accountingLevy = accountingLevy;
    fees.settlement = settlement;
    return fees;
}

Fees usFees(qint64 commission, qint64 secFee, qint64 activityFee)
{
    Fees fees;
    fees.commission = commission;
    fees.secFee = secFee;
    fees.activityFee = activityFee;
    return fees;
}

void expectFees(const Fees &got, const Fees &expected)
{
    EXPECT_EQ(got.commission, expected.commission);
    EXPECT_EQ(got.stampDuty, expected.stampDuty);
    EXPECT_EQ(got.tradingFee, expected.tradingFee);
    EXPECT_EQ(got.transactionLevy, expected.transactionLevy);
    EXPECT_EQ(got.accountingLevy, expected.accountingLevy);
    EXPECT_EQ(got.settlement, expected.settlement);
    EXPECT_EQ(got.secFee, expected.secFee);
    EXPECT_EQ(got.activityFee, expected.activityFee);
}

TEST(SandboxTradeFees, EachFeeAtTheUsualRatesRoundedAsABrokerDoes)
{
    // Hong Kong: commission 0.03 % (min 3.00), stamp duty 0.1 % up to the
    // dollar, trading fee 0.00565 %, SFC levy 0.0027 %, accounting council
    // levy 0.00015 %, settlement 0.002 % (2.00 to 100.00), to the cent.
    // US: 0.0049 a share (min 0.99); sells add the SEC fee (27.80 a
    // million) and the trading activity fee (0.000166 a share, at most
    // 8.30), both up to the cent.
    const FeesCase cases[] = {
        // 1,000 00700.HK at 300.00: 300,000.00.
        {"1,000 at 300.00", "K", true, 300000000, 1000,
         hongKongFees(90000, 300000, 16950, 8100, 450, 6000), 421500},
        {"the same sold", "K", false, 300000000, 1000,
         hongKongFees(90000, 300000, 16950, 8100, 450, 6000), 421500},
        // 400 at 58.15: stamp duty 23.26 rounds up to 24; 6.978 to 6.98;
        // 0.0348 to 0.03; settlement 0.47 up to its minimum.
        {"stamp duty rounds up", "K", false, 23260000, 400,
         hongKongFees(6980, 24000, 1310, 630, 30, 2000), 34950},
        // 100 at 10.00: commission 0.30 up to its minimum.
        {"commission minimum", "K", true, 1000000, 100, hongKongFees(3000, 1000, 60, 30, 0, 2000),
         6090},
        // 150,000.00: a trading fee of 8.475 and a levy of 0.225, half a cent up.
        {"half a cent rounds up", "K", true, 150000000, 500,
         hongKongFees(45000, 150000, 8480, 4050, 230, 3000), 210760},
        // 10,000,000.00: settlement 200.00 down to its maximum.
        {"settlement maximum", "K", true, 10000000000, 20000,
         hongKongFees(3000000, 10000000, 565000, 270000, 15000, 100000), 13950000},
        {"nothing dealt", "K", true, 0, 0, hongKongFees(0, 0, 0, 0, 0, 0), 0},
        // No stamp duty on an ETF, a warrant or a CBBC; a stock's data type pays it.
        {"a stock by its data type", "K", false, 300000000, 1000,
         hongKongFees(90000, 300000, 16950, 8100, 450, 6000), 421500, "10000"},
        {"an ETF", "K", true, 300000000, 1000, hongKongFees(90000, 0, 16950, 8100, 450, 6000),
         121500, "10002"},
        {"a warrant sold", "K", false, 300000000, 1000,
         hongKongFees(90000, 0, 16950, 8100, 450, 6000), 121500, "10003"},
        // 10,000 of a CBBC at 0.085: 850.00; 0.048 to 0.05, 0.023 to 0.02.
        {"a CBBC", "K", true, 850000, 10000, hongKongFees(3000, 0, 50, 20, 0, 2000), 5070, "10004"},
        // 10 shares: 0.049 up to the minimum, nothing more on a buy.
        {"US buy minimum", "P", true, 1725000, 10, usFees(990, 0, 0), 990},
        {"US buy per share", "P", true, 20000000, 1000, usFees(4900, 0, 0), 4900},
        // SEC fee 0.556 and activity fee 0.166, each up to the cent.
        {"US sell", "P", false, 20000000, 1000, usFees(4900, 560, 170), 5630},
        // 0.047955 and 0.00166: a cent each at least.
        {"US small sell", "P", false, 1725000, 10, usFees(990, 50, 10), 1050},
        // 100,000 shares at 1.00: the activity fee 16.60 down to its cap.
        {"US activity fee cap", "P", false, 100000000, 100000, usFees(490000, 2780, 8300), 501080},
    };
    const SandboxTradeFees::Rates rates;
    for (const FeesCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Fees got =
            SandboxTradeFees::of(rates, QLatin1String(c.exchange), c.buy, c.consideration,
                                 c.quantity, QLatin1String(c.dataType));
        expectFees(got, c.expected);
        EXPECT_EQ(got.total(), c.total);
    }
}

TEST(SandboxTradeFees, FillsOfAnOrderAddUpToTheFeesOfTheWhole)
{
    // Three fills of 100 at 10.00: the minimums come with the first, the
    // rounded-up stamp duty grows by the dollar.
    const SandboxTradeFees::Rates rates;
    const QString K = QStringLiteral("K");
    Fees sum;
    qint64 amount = 0;
    qint64 shares = 0;
    for (int i = 0; i < 3; ++i) {
        const Fees fill = SandboxTradeFees::ofFill(rates, K, true, amount, shares, 1000000, 100);
        EXPECT_EQ(fill.stampDuty, 1000) << i;
        EXPECT_EQ(fill.commission, i == 0 ? 3000 : 0) << i;
        sum.commission += fill.commission;
        sum.stampDuty += fill.stampDuty;
        sum.settlement += fill.settlement;
        amount += 1000000;
        shares += 100;
    }
    const Fees whole = SandboxTradeFees::of(rates, K, true, amount, shares);
    EXPECT_EQ(sum.commission, whole.commission);
    EXPECT_EQ(sum.stampDuty, whole.stampDuty);
    EXPECT_EQ(sum.settlement, whole.settlement);
}

TEST(SandboxTradeFees, RatesComeFromTheCommandLine)
{
    QString error;
    const SandboxOptions set = SandboxOptions::parse(
        {"lanzhou-sandbox", "--hk-commission", "0.05", "--hk-commission-min", "5",
         "--hk-stamp-duty", "0.13%", "--us-commission", "0.005", "--us-commission-min", "1",
         "--us-sec-fee", "0", "--us-activity-fee-max", "5.95"},
        &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(set.fees.hkCommissionRate, 50000);
    EXPECT_EQ(set.fees.hkCommissionMin, 5000);
    EXPECT_EQ(set.fees.hkStampDutyRate, 130000);
    EXPECT_EQ(set.fees.usCommissionPerShare, 5000);
    EXPECT_EQ(set.fees.usCommissionMin, 1000);
    EXPECT_EQ(set.fees.usSecFeeRate, 0);
    EXPECT_EQ(set.fees.usActivityFeeMax, 5950);
    EXPECT_EQ(set.fees.hkTradingFeeRate, SandboxTradeFees::Rates().hkTradingFeeRate);

    const QStringList bad[] = {
        {"--hk-commission", "abc"},       {"--hk-commission", "150"},
        {"--us-commission-min", "-1"},    {"--hk-settlement-max", "1.2345"},
        {"--us-commission", "0.0000001"}, {"--hk-no-such-fee", "1"},
    };
    for (const QStringList &arguments : bad) {
        QString refused;
        SandboxOptions::parse(QStringList{"lanzhou-sandbox"} + arguments, &refused);
        EXPECT_FALSE(refused.isEmpty()) << arguments.join(' ').toStdString();
    }
}

class SandboxTradeFeesTest : public SandboxTradeFixture
{
protected:
    // The deal rows of request 26.
    static QList<OrderVo> feesDealRows(SandboxTcpTestClient &client, const char *exchange)
    {
        StockQueryRealDeliverListRequest query;
        query.set_exchangetype(exchange);
        StockQueryRealDeliverListResponse rows;
        const PBResponse answer = ask(client, SandboxTradeLists::kDealsRequest, &query);
        if (answer.responsecode() != 0 || !answer.payload().UnpackTo(&rows))
            return {};
        return QList<OrderVo>(rows.data().cbegin(), rows.data().cend());
    }

    // A buy well above the ask, stepped until it fills: the order as it
    // stands then (empty when none was placed).
    std::optional<SandboxTradeAccounts::Order> buyAboveTheAsk(SandboxTcpTestClient &client,
                                                              const char *code, qint64 above,
                                                              const char *quantity)
    {
        const qint64 limit = bestAsk(code).price + above;
        const QString id =
            entrustId(entrust(client, code, SandboxMarket::priceText(limit, 3).toUtf8().constData(),
                              quantity, "1", "2"));
        if (id.isEmpty())
            return std::nullopt;
        for (int step = 0; step < 20 && accounts->order(id)->isOpen(); ++step)
            broker.pushNow();
        return *accounts->order(id);
    }
};

qint64 feesAmount(const std::string &text)
{
    return SandboxTradeAccounts::parsePrice(QString::fromStdString(text)).value_or(-1);
}

// A price text reads as the fee rates' fixed-point texts do, within a
// price's bounds: at most nine whole digits, zeros allowed past the third
// decimal, spaces around it ignored.
TEST(SandboxTradePriceTextTest, APriceReadsAsAFixedPointTextWithinItsBounds)
{
    struct Case
    {
        const char *text;
        std::optional<qint64> thousandths;
    };
    const Case cases[] = {
        {"320.4", 320400},         {" 12. ", 12000},          {".5", 500},
        {"1.2340", 1234},          {"1.234000", 1234},        {"0", 0},
        {"999999.999", 999999999}, {"1000000", 1000000000},   {"1000000.001", std::nullopt},
        {"1.2345", std::nullopt},  {"1.0000x", std::nullopt}, {"-1", std::nullopt},
        {".", std::nullopt},       {"", std::nullopt},        {"0000000001.5", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SandboxTradeAccounts::parsePrice(QString::fromLatin1(c.text)), c.thousandths)
            << c.text;
    EXPECT_EQ(SandboxTradeFees::parseFixed(QStringLiteral("0.000166"), 6), 166);
    EXPECT_EQ(SandboxTradeFees::parseFixed(QStringLiteral("1.50"), 3), 1500);
    EXPECT_EQ(SandboxTradeFees::parseFixed(QStringLiteral("1.0000"), 3), std::nullopt);
}

TEST_F(SandboxTradeFeesTest, AHongKongBuyPaysTheConsiderationAndItsFees)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const QString K = QStringLiteral("K");
    const QString code = QStringLiteral("00700.HK");
    const qint64 cashBefore = accounts->account(kTradeMargin, K)->cash;
    const qint64 costBefore = accounts->holding(kTradeMargin, K, code)->costAmount;
    // Well above the ask: fills at the ask within a few steps.
    const std::optional<SandboxTradeAccounts::Order> filled =
        buyAboveTheAsk(*client, "00700.HK", 5000, "1000");
    ASSERT_TRUE(filled.has_value());
    const SandboxTradeAccounts::Order done = *filled;
    ASSERT_EQ(done.status, QStringLiteral("8"));

    // Each fee of the whole consideration, from the rates.
    const qint64 c = done.dealtAmount;
    const auto nearestCent = [](qint64 thousandths, qint64 millionthsOfAPercent) {
        const __int128 exact = static_cast<__int128>(thousandths) * millionthsOfAPercent;
        return qint64((exact + 500000000) / 1000000000) * 10; // 1e8 * 10 thousandths a cent
    };
    const qint64 commission = std::max<qint64>(nearestCent(c, 30000), 3000);
    const qint64 stampDuty = (c + 999999) / 1000000 * 1000; // 0.1 %, up to the dollar
    const qint64 tradingFee = nearestCent(c, 5650);
    const qint64 levy = nearestCent(c, 2700);
    const qint64 accountingLevy = nearestCent(c, 150);
    const qint64 settlement = std::clamp<qint64>(nearestCent(c, 2000), 2000, 100000);
    const qint64 total = commission + stampDuty + tradingFee + levy + accountingLevy + settlement;

    Fees charged;
    for (const SandboxTradeAccounts::Deal &deal : accounts->deals(kTradeMargin, K)) {
        charged.commission += deal.fees.commission;
        charged.stampDuty += deal.fees.stampDuty;
        charged.tradingFee += deal.fees.tradingFee;
        charged.transactionLevy += deal.fees.transactionLevy;
        charged.accountingLevy += deal.fees.accountingLevy;
        charged.settlement += deal.fees.settlement;
    }
    expectFees(charged,
               hongKongFees(commission, stampDuty, tradingFee, levy, accountingLevy, settlement));
    EXPECT_EQ(done.fees, total);

    // Cash down by consideration and fees; the holding's cost takes both.
    const SandboxTradeAccounts::Account &account = *accounts->account(kTradeMargin, K);
    EXPECT_EQ(account.cash, cashBefore - c - total);
    EXPECT_EQ(account.reservedCash, 0);
    EXPECT_EQ(accounts->holding(kTradeMargin, K, code)->costAmount, costBefore + c + total);
    EXPECT_EQ(funds(*client).first, SandboxTradeAccounts::amountText(cashBefore - c - total));

    // Each deal row carries its fees, their total in faret; together the
    // whole order's.
    const QList<OrderVo> rows = feesDealRows(*client, "K");
    ASSERT_EQ(rows.size(), accounts->deals(kTradeMargin, K).size());
    qint64 rowsTotal = 0;
    qint64 rowsCommission = 0;
    for (const OrderVo &row : rows) {
        const FareVo &fare = row.farevo();
        const qint64 parts = feesAmount(fare.fare0()) + feesAmount(fare.fare1()) +
                             feesAmount(fare.fare2()) + feesAmount(fare.fare3()) +
                             feesAmount(fare.fare4()) + feesAmount(fare.farex());
        EXPECT_EQ(feesAmount(fare.faret()), parts);
        EXPECT_EQ(fare.fare6(), "0.00");
        rowsTotal += feesAmount(fare.faret());
        rowsCommission += feesAmount(fare.fare0());
    }
    EXPECT_EQ(rowsTotal, total);
    EXPECT_EQ(rowsCommission, commission);
}

TEST_F(SandboxTradeFeesTest, AUsBuyAndSellChargeTheCommissionAndTheSellsRegulatoryFees)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(tradeMoment("America/New_York"));
    const QString P = QStringLiteral("P");
    const qint64 cashBefore = accounts->account(kTradeMargin, P)->cash;

    // A market buy of 10: 0.049 of commission, charged its 0.99 minimum.
    const QString buy = entrustId(entrust(*client, "AAPL", "0", "10", "1", "5", "P"));
    ASSERT_FALSE(buy.isEmpty());
    broker.pushNow();
    const SandboxTradeAccounts::Order bought = *accounts->order(buy);
    ASSERT_EQ(bought.status, QStringLiteral("8"));
    expectFees(accounts->deals(kTradeMargin, P).constLast().fees, usFees(990, 0, 0));
    EXPECT_EQ(accounts->account(kTradeMargin, P)->cash, cashBefore - bought.dealtAmount - 990);

    // A market sell of 40 (30 held and the 10 bought): commission 0.196 up
    // to 0.99, the SEC fee on the proceeds and 40 x 0.000166 = 0.00664 of
    // activity fee, both up to the cent.
    const qint64 cashMid = accounts->account(kTradeMargin, P)->cash;
    const QString sell = entrustId(entrust(*client, "AAPL", "0", "40", "2", "5", "P"));
    ASSERT_FALSE(sell.isEmpty());
    broker.pushNow();
    const SandboxTradeAccounts::Order sold = *accounts->order(sell);
    ASSERT_EQ(sold.status, QStringLiteral("8"));
    const qint64 secFee = (sold.dealtAmount * 278 + 99999999) / 100000000 * 10; // 0.00278 %, up
    EXPECT_GT(secFee, 0);
    expectFees(accounts->deals(kTradeMargin, P).constLast().fees, usFees(990, secFee, 10));
    EXPECT_EQ(accounts->account(kTradeMargin, P)->cash,
              cashMid + sold.dealtAmount - 990 - secFee - 10);
    EXPECT_FALSE(accounts->holding(kTradeMargin, P, QStringLiteral("AAPL")).has_value());

    const QList<OrderVo> rows = feesDealRows(*client, "P");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).farevo().fare0(), "0.99");
    EXPECT_EQ(rows.at(1).farevo().fare1(), SandboxTradeAccounts::amountText(secFee).toStdString());
    EXPECT_EQ(rows.at(1).farevo().fare2(), "0.01");
    EXPECT_EQ(rows.at(1).farevo().faret(),
              SandboxTradeAccounts::amountText(990 + secFee + 10).toStdString());
}

TEST_F(SandboxTradeFeesTest, ACBBCTradePaysNoStampDutyInItsLotsItsHoldAndItsDeals)
{
    auto client = trader(kTradeCash);
    ASSERT_TRUE(client);
    const QString K = QStringLiteral("K");
    // 10,000 55555.HK at 0.085: 850.00 and 5.07 of fees, with no duty's 1.00.
    accounts->setCash(kTradeCash, K, 855070);
    StockQueryBuyAmountRequest query;
    query.set_stockcode("55555.HK");
    query.set_entrustprice("0.085");
    query.set_exchangetype("K");
    CommonIntResponse lots;
    ASSERT_TRUE(
        ask(*client, SandboxTradeAccounts::kBuyAmountRequest, &query).payload().UnpackTo(&lots));
    EXPECT_EQ(lots.data(), 10000);
    matching->setMatchingEnabled(false);
    ASSERT_EQ(entrust(*client, "55555.HK", "0.085", "10000", "1", "2").responsecode(), 0);
    EXPECT_EQ(funds(*client), std::make_pair(QStringLiteral("0.00"), QStringLiteral("855.07")));

    // Filled above the ask: no deal row charges the duty.
    accounts->setCash(kTradeCash, K, 100000000);
    matching->setMatchingEnabled(true);
    const std::optional<SandboxTradeAccounts::Order> filled =
        buyAboveTheAsk(*client, "55555.HK", 2, "10000");
    ASSERT_TRUE(filled.has_value());
    const SandboxTradeAccounts::Order done = *filled;
    ASSERT_EQ(done.status, QStringLiteral("8"));
    EXPECT_EQ(done.fees, SandboxTradeFees::of(accounts->feeRates(), K, true, done.dealtAmount,
                                              done.dealt, QStringLiteral("10004"))
                             .total());
    for (const SandboxTradeAccounts::Deal &deal : accounts->deals(kTradeCash, K))
        EXPECT_EQ(deal.fees.stampDuty, 0) << deal.stockCode.toStdString();
    for (const OrderVo &row : feesDealRows(*client, "K"))
        EXPECT_EQ(row.farevo().fare1(), "0.00");
}

TEST_F(SandboxTradeFeesTest, TheBuyableLotsLeaveRoomForTheFees)
{
    auto client = trader(kTradeCash);
    ASSERT_TRUE(client);
    // 180,000.00 buys 600 at 300.000 before fees; 500 with them.
    accounts->setCash(kTradeCash, QStringLiteral("K"), 180000000);
    StockQueryBuyAmountRequest query;
    query.set_stockcode("00700.HK");
    query.set_entrustprice("300.000");
    query.set_exchangetype("K");
    CommonIntResponse lots;
    ASSERT_TRUE(
        ask(*client, SandboxTradeAccounts::kBuyAmountRequest, &query).payload().UnpackTo(&lots));
    EXPECT_EQ(lots.data(), 500);
    matching->setMatchingEnabled(false);
    EXPECT_EQ(entrust(*client, "00700.HK", "300.000", "600", "1", "2").responsecode(),
              SandboxOrderMatching::kOrderRefusedCode);
    // 150,000.00 and 210.76 of fees are held.
    ASSERT_EQ(entrust(*client, "00700.HK", "300.000", "500", "1", "2").responsecode(), 0);
    EXPECT_EQ(funds(*client),
              std::make_pair(QStringLiteral("29789.24"), QStringLiteral("150210.76")));
}

} // namespace
