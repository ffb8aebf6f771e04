// The trade accounts' fund answers over TCP: the cash summary (25), the
// margin summary (79) with the loan, the collateral and the risk ratio at
// the latest prices, one fixture account walked through all four risk
// levels, and the locked session.

#include "SandboxTradeFixture.h"

namespace {

// The client's grading of a ratio, for reading the answers.
QString sandboxFundsLevel(const QString &ratio)
{
    const double r = ratio.toDouble();
    if (r <= 100)
        return QStringLiteral("安全");
    if (r <= 110)
        return QStringLiteral("警示");
    return r <= 160 ? QStringLiteral("危险") : QStringLiteral("平仓");
}

// The message names run crosswise here: the margin summary travels in the HoldsFundInfo messages
// and the cash summary in the MarginFund ones. Pair a request with its answer by the request
// constants, not by the type names.
class SandboxFundsTest : public SandboxTradeFixture
{
protected:
    // A refusal and a payload of another type both come back as nullopt, so a test that needs the
    // response code has to ask directly, as cashFunds does.
    static std::optional<FundInfoVo> marginFunds(SandboxTcpTestClient &client, const char *exchange = "K")
    {
        StockQueryHoldsListRequest query;
        query.set_exchangetype(exchange);
        const PBResponse answer = ask(client, SandboxTradeAccounts::kFundInfoRequest, &query);
        StockQueryHoldsFundInfoResponse info;
        if (answer.responsecode() != 0 || !answer.payload().UnpackTo(&info))
            return std::nullopt;
        return info.fundinfo();
    }
    static PBResponse cashFunds(SandboxTcpTestClient &client, const char *exchange)
    {
        StockQueryMarginFundRequest query;
        query.set_exchangetype(exchange);
        return ask(client, SandboxTradeAccounts::kCashFundRequest, &query);
    }
    // Reads the broker's own figures rather than an answer. The account lookup is dereferenced
    // unchecked, so qzNo must have a "K" account.
    qint64 collateral(const QString &qzNo) const
    {
        return accounts->figures(*accounts->account(qzNo, QStringLiteral("K"))).collateral;
    }
};

TEST_F(SandboxFundsTest, CashSummaryCountsHoldingsAtTheLastPrice)
{
    auto client = trader(kTradeCash);
    ASSERT_TRUE(client);
    const PBResponse answer = cashFunds(*client, "K");
    ASSERT_EQ(answer.responsecode(), 0);
    EXPECT_EQ(answer.responsemsgtype(), SandboxTradeAccounts::kCashFundResponse);
    StockQueryMarginFundResponse info;
    ASSERT_TRUE(answer.payload().UnpackTo(&info));
    const SandboxTradeAccounts::Account *account = accounts->account(kTradeCash, QStringLiteral("K"));
    qint64 marketValue = 0;
    // The expected value is worked out from the account's holdings and the current quotes, so the
    // test doesn't depend on particular prices.
    for (const SandboxTradeAccounts::Holding &h : account->holdings)
        marketValue += h.held * broker.market().quote(h.stockCode)->last;
    EXPECT_EQ(info.fundinfo().marketvalue(), SandboxTradeAccounts::amountText(marketValue).toStdString());
    EXPECT_EQ(info.fundinfo().assetbalance(),
              SandboxTradeAccounts::amountText(account->cash + marketValue).toStdString());
    EXPECT_EQ(info.fundinfo().enablebalance(), "200000.00");
    EXPECT_EQ(info.fundinfo().fetchbalance(), "200000.00");
    EXPECT_EQ(info.fundinfo().frozenbalance(), "0.00");

    // No US account: refused; a locked session: 20003.
    EXPECT_EQ(cashFunds(*client, "P").responsecode(), SandboxTradeAccounts::kNoAccountCode);
    auto locked = trader(kTradeMargin, false);
    ASSERT_TRUE(locked);
    EXPECT_EQ(cashFunds(*locked, "K").responsecode(), SandboxTradeAccounts::kSessionLockedCode);
}

TEST_F(SandboxFundsTest, MarginRatioWalksThroughTheFourLevels)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    std::optional<FundInfoVo> info = marginFunds(*client);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->marginratio(), "0.00");
    EXPECT_EQ(info->loanvalue(), "0.00");
    EXPECT_EQ(info->maxexposure(), "1000000.00");
    // Taken before the first loan and with no market step in this test, so the one figure serves
    // as the base for all four loans. Zero collateral would turn each loan below into zero.
    const qint64 held = collateral(kTradeMargin);
    ASSERT_GT(held, 0);
    EXPECT_EQ(info->marginvalue(), SandboxTradeAccounts::amountText(held).toStdString());
    // Loans of 90%, 105%, 150% and 170% of the collateral.
    const struct
    {
        qint64 percent;
        const char *level;
    } loans[] = {{90, "安全"}, {105, "警示"}, {150, "危险"}, {170, "平仓"}};
    for (const auto &loan : loans) {
        // A loan is negative cash. The division truncates toward zero, so the text expected below
        // matches to the last unit: with held 12345 and 90 percent, -1111050 / 100 is -11110, and
        // the positive form gives 11110.
        accounts->setCash(kTradeMargin, QStringLiteral("K"), -held * loan.percent / 100);
        info = marginFunds(*client);
        ASSERT_TRUE(info);
        const QString ratio = QString::fromStdString(info->marginratio());
        EXPECT_NEAR(ratio.toDouble(), double(loan.percent), 0.01) << loan.percent;
        EXPECT_EQ(sandboxFundsLevel(ratio), QString::fromUtf8(loan.level)) << loan.percent;
        EXPECT_EQ(info->loanvalue(), SandboxTradeAccounts::amountText(held * loan.percent / 100).toStdString());
    }
}

TEST_F(SandboxFundsTest, TheRatioFollowsThePricePath)
{
    auto client = trader(kTradeMargin);
    ASSERT_TRUE(client);
    const qint64 held = collateral(kTradeMargin);
    // The loan equals the collateral at the start, a ratio of 100, so a different ratio after the
    // steps comes from the prices.
    accounts->setCash(kTradeMargin, QStringLiteral("K"), -held);
    // The market moves on; the ratio is the loan over the collateral then.
    for (int i = 0; i < 30; ++i)
        broker.market().step();
    const std::optional<FundInfoVo> info = marginFunds(*client);
    ASSERT_TRUE(info);
    // Read after the answer with no step in between, so both use the same prices. The steps change
    // quotes and not cash, which is why the loan is still the amount set above.
    const SandboxTradeAccounts::Figures now = accounts->figures(*accounts->account(kTradeMargin, QStringLiteral("K")));
    EXPECT_EQ(now.loan, held);
    EXPECT_EQ(QString::fromStdString(info->marginratio()), SandboxTradeAccounts::marginRatioText(now));
    EXPECT_NEAR(QString::fromStdString(info->marginratio()).toDouble(), double(held) * 100.0 / double(now.collateral),
                0.01);
}

} // namespace
