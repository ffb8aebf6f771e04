/*
 * Checks the stock picker by running queries and reading the chosen codes' records, listing data
 * or block membership back from the same market, so that the selection and the data shown must
 * agree. Accepted queries are built by one helper and run by another that fails the test on a
 * refusal, while the refusal cases call the picker directly to see its result and reason. Each
 * test makes its own market, so the steps taken in one do not reach another.
 */
#include "tests/sandbox/SandboxPickerTestConditions.h"

#include "sandbox/SandboxHKBlocks.h"
#include "sandbox/SandboxHKBoards.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxStockPicker.h"
#include "sandbox/SandboxUSAShareLists.h"

#include "MemberDataMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QSet>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// An empty condition list asks for the exchange's whole list, which the tests use as their
// baseline. In these tests "K" stands for Hong Kong and "P" for the US.
StockPickerQueryListRequest sandboxPickerTestQuery(const char *exchange, const QList<PickerConditionParam> &conditions,
                                                   const char *orderBy = "", const char *order = "")
{
    StockPickerQueryListRequest q;
    q.set_exchangetype(exchange);
    for (const PickerConditionParam &c : conditions)
        *q.add_condition() = c;
    q.set_orderby(orderBy);
    q.set_order(order);
    return q;
}

// A refused query is recorded as a failure but the test goes on with whatever the list holds, so
// callers that loop over the codes check first that there are some.
QStringList sandboxPickerTestCodes(const SandboxMarket &market, const StockPickerQueryListRequest &query)
{
    QStringList codes;
    EXPECT_TRUE(SandboxStockPicker::evaluate(market, query, &codes));
    return codes;
}

TEST(SandboxStockPickerTest, EveryStockHasStableCompanyFiguresAndPricesStayAsTheyWere)
{
    SandboxMarket market;
    const SandboxSecurity *tencent = market.security("00700.HK");
    ASSERT_TRUE(tencent);
    // A copy of the record as the market stands now; the steps below do not alter it, so it can be
    // compared with a later one.
    const HqDetailBySecurityCodesVO before = SandboxHKBoards::record(market, *tencent);
    for (const std::string &field : {before.peg(), before.currentratio(), before.quickratio(), before.assetsliabilityratio(),
                                     before.maingrossprofitratio(), before.salenetprofitratio(),
                                     before.revenuegrowthratio(), before.netprofitgrowthratio(), before.roe(),
                                     before.roa(), before.highandlowlimitedweek(), before.highandlowlimitedthisyear(),
                                     before.beta(), before.upnday(), before.downnday(), before.industryname()})
        EXPECT_FALSE(field.empty());
    // A run of rising days and a run of falling days exclude each other, so at least one count is
    // zero. Both may be.
    EXPECT_TRUE(before.upnday() == "0" || before.downnday() == "0");
    for (int i = 0; i < 5; ++i)
        market.step();
    const HqDetailBySecurityCodesVO after = SandboxHKBoards::record(market, *tencent);
    EXPECT_EQ(after.roe(), before.roe());
    EXPECT_EQ(after.beta(), before.beta());
    // The year's change moves with the price, against the same close of a
    // year ago.
    const auto yearAgo = [](const HqDetailBySecurityCodesVO &vo) {
        // Undoes the percentage to get the price a year ago: a last price of 110 with a change of
        // 10 gives 110 / 1.10 = 100.
        return std::atof(vo.lastprice().c_str()) /
               (1 + std::atof(vo.highandlowlimitedyear().c_str()) / 100);
    };
    // The price and the percentage are read back from text, so a small relative difference is
    // allowed: 0.02 on a price of 100.
    EXPECT_NEAR(yearAgo(after), yearAgo(before), yearAgo(before) * 2e-4);
    // The hand-written prices are where they always started.
    const SandboxMarket fresh;
    EXPECT_EQ(fresh.quote("00700.HK")->preClose, fresh.security("00700.HK")->previousClose);
    // US stocks too; indexes carry none.
    const SandboxSecurity *us = nullptr;
    // Stops taking stocks after the first match, and takes the pointer from the market's own
    // lookup rather than from the loop variable.
    for (const SandboxSecurity &s : market.securities())
        if (s.dataType == QLatin1String("20000") && !us)
            us = market.security(s.securityCode);
    ASSERT_TRUE(us);
    EXPECT_FALSE(SandboxHKBoards::record(market, *us).roa().empty());
    EXPECT_TRUE(SandboxHKBoards::record(market, *market.security("HSI.HK")).roa().empty());
}

TEST(SandboxStockPickerTest, RangesUnitsDatesAndMarketsSelectTheirStocks)
{
    const SandboxMarket market;
    const QStringList all = sandboxPickerTestCodes(market, sandboxPickerTestQuery("K", {}));
    // The whole list is the baseline for the filters below, so it has to be large enough for them
    // to leave something out.
    ASSERT_GT(all.size(), 2000);
    for (const QString &code : all)
        EXPECT_EQ(market.security(code)->dataType, "10000");
    // Empty bounds are open.
    EXPECT_EQ(sandboxPickerTestCodes(market, sandboxPickerTestQuery("K", {sandboxPickerTestCondition("roe", "6")})).size(),
              all.size());
    // Market values in 亿 with their unit.
    const QStringList big = sandboxPickerTestCodes(
        market, sandboxPickerTestQuery("K", {sandboxPickerTestCondition("totalMarketCap", "6", {}, "1000", "", "100000000")}));
    ASSERT_FALSE(big.isEmpty());
    // Shows that the bound really removed stocks; the loop below then shows that none under it was
    // kept.
    EXPECT_LT(big.size(), all.size());
    // The bound is multiplied by its unit: 1000 times 100000000 is 1000e8, and a stock at exactly
    // that value may stay.
    for (const QString &code : big)
        EXPECT_GE(SandboxHKBoards::sortNumber(
                      QString::fromStdString(SandboxHKBoards::record(market, *market.security(code)).totalmarketcap())),
                  1000e8);
    // Listing dates as "yyyyMMdd", both bounds inclusive.
    const QStringList listed = sandboxPickerTestCodes(
        market, sandboxPickerTestQuery("K", {sandboxPickerTestCondition("listingDate", "6", {"7"}, "20000101", "20091231")}));
    ASSERT_FALSE(listed.isEmpty());
    for (const QString &code : listed) {
        // Stored dates have slashes and padded months and days, so comparing them as text gives
        // date order, although the condition takes its dates without slashes.
        const QString date = market.security(code)->listingDate;
        EXPECT_TRUE(date >= "2000/01/01" && date <= "2009/12/31") << date.toStdString();
    }
    // Blocks by membership; an industry's stocks are those whose rows name
    // it (a stock of two industry blocks is of its first).
    for (const SandboxHKBlocks::Block &block : SandboxHKBlocks::blocks()) {
        SCOPED_TRACE(block.securityCode.toStdString());
        // Decides the condition's key and how strict the comparison is: a concept must select all
        // its members, an industry may select fewer.
        const bool industry = block.dataType == QLatin1String(SandboxHKBlocks::kIndustryType);
        const QStringList members = sandboxPickerTestCodes(
            market, sandboxPickerTestQuery(
                        "K", {sandboxPickerTestCondition(industry ? "industryCode" : "conceptCode",
                                                         "2", {block.securityCode})}));
        const QStringList blockMembers = SandboxHKBlocks::members(block.securityCode);
        const QSet<QString> constituents(blockMembers.begin(), blockMembers.end());
        // Holds in both directions. An industry block with members must therefore be the first
        // industry of at least one of them, or its selection would be empty and fail here.
        EXPECT_EQ(members.isEmpty(), blockMembers.isEmpty());
        for (const QString &code : members) {
            EXPECT_TRUE(constituents.contains(code));
            if (industry) {
                EXPECT_EQ(SandboxHKBoards::record(market, *market.security(code)).industryname(),
                          block.industryName.toStdString())
                    << code.toStdString();
            }
        }
        // Each selected code was found among the members above, so equal sizes mean that no member
        // is missing.
        if (!industry) {
            EXPECT_EQ(members.size(), blockMembers.size());
        }
    }
    // US exchange and index membership.
    const QStringList amex = sandboxPickerTestCodes(
        market, sandboxPickerTestQuery("P", {sandboxPickerTestCondition("exchangeCode", "1", {"3"})}));
    ASSERT_FALSE(amex.isEmpty());
    for (const QString &code : amex)
        EXPECT_EQ(market.security(code)->exchange, "AMEX");
    const QStringList dow = sandboxPickerTestCodes(
        market, sandboxPickerTestQuery("P", {sandboxPickerTestCondition("indexCode", "1", {"DJI"})}));
    const QStringList dowMembers = SandboxUSAShareLists::constituents("DJI");
    for (const QString &code : dow)
        EXPECT_TRUE(dowMembers.contains(code));
}

TEST(SandboxStockPickerTest, SortsByTheServerKeysAndRefusesWhatItCannotRead)
{
    const SandboxMarket market;
    struct Case
    {
        // The first is the sort key sent in the query, the second the record field whose values
        // must come out in that order.
        const char *orderBy, *field;
    };
    for (const Case c : {Case{"buyPrice", "bidPrice"}, Case{"sellVolume", "askVol"}, Case{"ssrq", "listingDate"},
                         Case{"roe", "roe"}}) {
        const QStringList codes = sandboxPickerTestCodes(market, sandboxPickerTestQuery("P", {}, c.orderBy, "DESC"));
        // The loop below reads the first ten codes, so a shorter list must stop the test here.
        ASSERT_GT(codes.size(), 10);
        const auto *field = HqDetailBySecurityCodesVO::descriptor()->FindFieldByName(c.field);
        // The reflection call below needs a real field, so a name the message does not have ends
        // the test first.
        ASSERT_TRUE(field);
        const auto value = [&](const QString &code) {
            const HqDetailBySecurityCodesVO vo = SandboxHKBoards::record(market, *market.security(code));
            const QString text = QString::fromStdString(vo.GetReflection()->GetString(vo, field));
            // A date such as 2004/06/16 becomes the number 20040616, so a larger number is a later
            // day. The other fields are read with the number parser shared with the boards.
            return QLatin1String(c.field) == QLatin1String("listingDate") ? QString(text).remove('/').toDouble()
                                                                            : SandboxHKBoards::sortNumber(text);
        };
        // Compares nine neighbouring pairs. Equal values are allowed, since stocks may tie on a
        // key.
        for (int i = 1; i < 10; ++i)
            EXPECT_GE(value(codes.at(i - 1)), value(codes.at(i))) << c.orderBy;
    }
    QStringList codes;
    QString why;
    EXPECT_FALSE(SandboxStockPicker::evaluate(market, sandboxPickerTestQuery("X", {}), &codes, &why));
    EXPECT_FALSE(SandboxStockPicker::evaluate(
        market, sandboxPickerTestQuery("K", {sandboxPickerTestCondition("noSuchKey", "6")}), &codes, &why));
    // The reason is the unreadable key itself, so the caller can tell which condition was refused.
    EXPECT_EQ(why, "noSuchKey");
    // An empty bound is open, as the range test shows, so what is refused here is the lower bound
    // that is not a number.
    EXPECT_FALSE(SandboxStockPicker::evaluate(
        market, sandboxPickerTestQuery("K", {sandboxPickerTestCondition("roe", "6", {}, "abc", "")}), &codes, &why));
    // No bounds are given, so the refusal comes from asking for this key on this exchange and not
    // from a value.
    EXPECT_FALSE(SandboxStockPicker::evaluate(
        market, sandboxPickerTestQuery("P", {sandboxPickerTestCondition("comShsVal", "6")}), &codes, &why));
}

} // namespace
