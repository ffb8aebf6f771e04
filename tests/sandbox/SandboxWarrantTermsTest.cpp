// A warrant's or CBBC's detail answers carry its terms (strike, call price,
// expiry, conversion ratio and kind), so the page's break-even and premium,
// which the client works out from them, come out as the warrant lists have
// them.

#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMembers.h"
#include "sandbox/SandboxStockDetail.h"
#include "sandbox/SandboxWarrants.h"
#include "tests/sandbox/SandboxTcpTestClient.h"

#include "BasicReferenceDataMessages.pb.h"
#include "WarrantMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Wednesday 2024-01-10, 10:15 in Hong Kong.
qint64 warrantTermsMorning()
{
    return QDateTime(QDate(2024, 1, 10), QTime(10, 15), QTimeZone("Asia/Hong_Kong"))
        .toMSecsSinceEpoch();
}

std::string warrantTermsFixed(double value, int digits)
{
    return QString::number(value, 'f', digits).toStdString();
}

// The first warrant of a kind on an underlying.
const SandboxWarrants::Terms *warrantTermsOfKind(int warrantType)
{
    for (const SandboxWarrants::Terms &t : SandboxWarrants::universe())
        if (t.warrantType == warrantType && t.securityCode != QLatin1String("18888.HK"))
            return &t;
    return nullptr;
}

// The break-even the page works out from the basic data: calls and bulls
// above the strike, puts and bears below, by the price of the warrants on
// one share.
double warrantTermsBreakEven(const HqBasicDataVo &d)
{
    const bool upward = d.warranttype() == "DC" || d.warranttype() == "BU";
    const double value = std::stod(d.lastprice()) * std::stod(d.exchangerate());
    const double strike = std::stod(d.strikeprice());
    return upward ? strike + value : strike - value;
}

TEST(SandboxWarrantTermsTest, TheBasicDataCarriesEachKindsTerms)
{
    SandboxMarket market;
    for (int i = 0; i < 10; ++i)
        market.step();
    const qint64 now = warrantTermsMorning();
    struct Case
    {
        const SandboxWarrants::Terms *terms;
        const char *kind;
    };
    const Case cases[] = {
        {SandboxWarrants::terms(QStringLiteral("50128.HK")), nullptr},
        {warrantTermsOfKind(1), "DC"},
        {warrantTermsOfKind(2), "DP"},
        {warrantTermsOfKind(3), "BU"},
        {warrantTermsOfKind(4), "BE"},
        {SandboxWarrants::terms(QStringLiteral("18888.HK")), "DC"},
        {SandboxWarrants::terms(QStringLiteral("55555.HK")), "BU"},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.terms, nullptr);
        const SandboxWarrants::Terms &t = *c.terms;
        SCOPED_TRACE(t.securityCode.toStdString());
        const auto basic = SandboxStockDetail::basicWithFlags(market, t.securityCode, now);
        ASSERT_TRUE(basic);
        const HqBasicDataVo &d = basic->data();
        const std::optional<HqWarrantDataVO> row =
            SandboxWarrants::record(market, t, QDate(2024, 1, 10));
        ASSERT_TRUE(row);
        if (c.kind) {
            EXPECT_EQ(d.warranttype(), c.kind);
        }
        EXPECT_EQ(d.strikeprice(), warrantTermsFixed(t.strike, 3));
        EXPECT_EQ(d.exchangerate(), warrantTermsFixed(t.ratio, 2));
        EXPECT_EQ(d.duedate(), QDate(2024, 1, 10)
                                   .addDays(t.dueDays)
                                   .toString(QStringLiteral("yyyy-MM-dd"))
                                   .toStdString());
        EXPECT_EQ(d.ltradedate(), row->ltradedate());
        EXPECT_EQ(d.code(), t.underlying.toStdString());
        EXPECT_EQ(d.stockprice(), row->relatedlastprice());
        EXPECT_EQ(d.lastprice(), row->lastprice());
        if (t.isCbbc()) {
            EXPECT_EQ(d.recoveryprice(), row->recoveryprice());
            EXPECT_GT(std::stod(d.recoveryprice()), 0);
        } else {
            EXPECT_TRUE(d.recoveryprice().empty());
        }
        // The page's break-even from these terms is the lists', and stands on
        // the right side of the strike.
        const double breakEven = warrantTermsBreakEven(d);
        EXPECT_NEAR(breakEven, std::stod(row->breakevenpoint()), 0.001);
        const bool upward = t.warrantType == 1 || t.warrantType == 3;
        EXPECT_EQ(breakEven > t.strike, upward);
        if (t.isCbbc() && t.securityCode != QLatin1String("55555.HK")) {
            // A CBBC priced from its underlying (not the hand-written one,
            // which keeps a walk of its own) costs its funding: a premium
            // small and not negative beyond a price step.
            const double s = std::stod(d.stockprice());
            const double premium = (upward ? breakEven - s : s - breakEven) / s * 100;
            EXPECT_GT(premium, -1.0);
            EXPECT_LT(premium, 10.0);
        }
    }
    // An ordinary stock has no terms.
    const auto stock = SandboxStockDetail::basicWithFlags(market, QStringLiteral("00700.HK"), now);
    ASSERT_TRUE(stock);
    EXPECT_TRUE(stock->data().strikeprice().empty());
    EXPECT_TRUE(stock->data().warranttype().empty());
}

// The chart page asks a warrant's record with request 64.
TEST(SandboxWarrantTermsTest, TheWarrantDetailRequestAnswersTheTerms)
{
    QZVirtualTimeScope time;
    SandboxBroker broker;
    SandboxBroker::Ports ports;
    ports.withHttp = false;
    QString error;
    ASSERT_TRUE(broker.start(QHostAddress(QHostAddress::LocalHost), ports, &error))
        << error.toStdString();
    ASSERT_TRUE(SandboxMembers::of(&broker)->openSession(QStringLiteral("QZ80000001"),
                                                         QStringLiteral("sid-1")));
    SandboxTcpTestClient client;
    ASSERT_TRUE(client.connectTo(broker.quotePort()));
    const PBResponse *init = client.answer(client.init());
    ASSERT_TRUE(init);

    const SandboxWarrants::Terms &t = *SandboxWarrants::terms(QStringLiteral("50128.HK"));
    HqRealTimeQueryWarrantDetailRequest query;
    query.set_securitycode(t.securityCode.toStdString());
    query.set_datatype(t.dataType().toStdString());
    const PBResponse *answer =
        client.answer(client.request(SandboxChartHistory::kWarrantDetailRequest, &query));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->responsecode(), 0);
    HqWarrantDetailDataResponse detail;
    ASSERT_TRUE(answer->payload().UnpackTo(&detail));
    const HqWarrantDetailDataVO &d = detail.data();
    const QDate today =
        QDateTime::fromMSecsSinceEpoch(SandboxMarketClock::of(&broker)->currentMSecsSinceEpoch(),
                                       QTimeZone("Asia/Hong_Kong"))
            .date();
    EXPECT_EQ(d.strikeprice(), warrantTermsFixed(t.strike, 3));
    EXPECT_EQ(d.recoveryprice(), warrantTermsFixed(t.callPrice, 3));
    EXPECT_EQ(d.exchangerate(), warrantTermsFixed(t.ratio, 2));
    EXPECT_EQ(d.duedate(),
              today.addDays(t.dueDays).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    EXPECT_EQ(d.code(), t.underlying.toStdString());
    const double breakEven = std::stod(d.breakevenpoint());
    const double value = std::stod(d.lastprice()) * t.ratio;
    EXPECT_NEAR(breakEven, t.warrantType == 3 ? t.strike + value : t.strike - value, 0.001);
}

// A warrant's row tells Hong Kong's phase at the market's clock: every row
// read "交易中" on a holiday, at night and at lunch.
TEST(SandboxWarrantTermsTest, ARowsStatusIsHongKongsPhase)
{
    SandboxMarket market;
    const SandboxWarrants::Terms *terms = SandboxWarrants::terms(QStringLiteral("55555.HK"));
    ASSERT_NE(terms, nullptr);
    const QTimeZone hongKong("Asia/Hong_Kong");
    struct Case
    {
        QDateTime at;
        const char *status;
    };
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 30), QTime(10, 30), hongKong), "交易中"},
        {QDateTime(QDate(2026, 12, 30), QTime(12, 30), hongKong), "午间休市"},
        {QDateTime(QDate(2026, 12, 30), QTime(9, 0), hongKong), "未开盘"},
        {QDateTime(QDate(2026, 12, 30), QTime(16, 30), hongKong), "已收盘"},
        // The year's last day closes at noon; its first is a holiday.
        {QDateTime(QDate(2026, 12, 31), QTime(13, 30), hongKong), "已收盘"},
        {QDateTime(QDate(2027, 1, 1), QTime(10, 30), hongKong), "已收盘"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString());
        const qint64 at = c.at.toMSecsSinceEpoch();
        market.setClock([at] { return at; });
        const std::optional<HqWarrantDataVO> row =
            SandboxWarrants::record(market, *terms, c.at.date());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->status(), "0");
        EXPECT_EQ(row->statusdescription(), c.status);
    }
}

} // namespace
