// The confirmation's arithmetic: trading phase from the server clock in Hong
// Kong time, the rejection bands of each phase at their edges, the margin
// excess, the warrant and CBBC texts, the US price rule and the heights.

#include "trade/ticket/QZDealDeteTips.h"

#include "platform/QZMarketZone.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using qz::QZDealDeteTips;
using qz::TradeDecimal;
using Phase = QZDealDeteTips::Phase;

// The text has to parse, because the result is unwrapped here without a check. Prices are passed
// as text so that a value such as 4.76 stays an exact decimal and a test at a band's edge isn't
// blurred by binary rounding.
TradeDecimal tipsDec(const char *text)
{
    return TradeDecimal::parse(QString::fromLatin1(text)).value();
}

// The machine's zone for one test, put back after.
class TipsMachineZone
{
public:
    // Saves the old TZ before overwriting it, since the pointer from getenv can't be relied on
    // once the environment changes; the QByteArray holds its own copy. TZ belongs to the whole
    // process, so an object of this class affects all code that reads local time while it lives.
    explicit TipsMachineZone(const char *zone)
    {
        if (const char *was = std::getenv("TZ"))
            m_saved = QByteArray(was);
        qputenv("TZ", zone);
        // The C library keeps its own zone data, and tzset makes it read TZ again; changing the
        // variable alone may not move local time.
        tzset();
    }
    ~TipsMachineZone()
    {
        // Null means TZ was not set at all, so it is removed again. A TZ that was set but empty is
        // saved as an empty, non-null array and is put back as empty, which is a different state
        // from unset.
        if (m_saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_saved);
        tzset();
    }

private:
    QByteArray m_saved;
};

// Gives the server clock as the tested code takes it: milliseconds since the epoch, written as
// decimal text. The 30 seconds place each sample inside its minute, so 16:00:30 must still count
// as 1600. The date is in December, when New York is 13 hours behind Hong Kong; in summer time the
// gap would be 12.
QString tipsHongKongStamp(int hour, int minute)
{
    const QDateTime wall(QDate(2026, 12, 18), QTime(hour, minute, 30), QZMarketZone::hongKong());
    return QString::number(wall.toMSecsSinceEpoch());
}

// Fills in only side, type, price and a quantity of 1000. Quotes, cash, margin flag and market
// keep the defaults of Order until a test sets them.
QZDealDeteTips::Order tipsOrder(bool isBuy, const char *type, const char *price)
{
    QZDealDeteTips::Order o;
    o.isBuy = isBuy;
    o.entrustType = QString::fromLatin1(type);
    o.price = tipsDec(price);
    o.quantity = 1000;
    return o;
}

} // namespace

TEST(QZDealDeteTips, PhaseFollowsTheServerClockInHongKongTimeWhateverTheMachineZone)
{
    // Must be in place before any time is converted. With New York as the local zone, 09:15 in
    // Hong Kong is 20:15 on the previous day, so code that used local time would miss the expected
    // phases.
    TipsMachineZone zone("America/New_York");
    // Each phase is tested at its first and last minute and just outside, and both ends belong to
    // it: 900 to 915, 916 to 1600, 1601 to 1608 and 1615 to 1830. The minutes 1609 to 1614 form a
    // gap with no phase.
    const struct {
        int hour, minute;
        Phase phase;
    } cases[] = {
        {8, 59, Phase::None},           {9, 0, Phase::PreOpening},     {9, 15, Phase::PreOpening},
        {9, 16, Phase::Continuous},     {16, 0, Phase::Continuous},    {16, 1, Phase::ClosingAuction},
        {16, 8, Phase::ClosingAuction}, {16, 9, Phase::None},          {16, 10, Phase::None},
        {16, 14, Phase::None},          {16, 15, Phase::GreyMarket},   {18, 30, Phase::GreyMarket},
        {18, 31, Phase::None},          {0, 0, Phase::None},
    };
    for (const auto &c : cases) {
        const QString stamp = tipsHongKongStamp(c.hour, c.minute);
        // The clock reading is hour * 100 + minute, so 16:08 is 1608 and midnight is 0. It is
        // checked apart from the phase, so a failure shows which of the two steps went wrong.
        EXPECT_EQ(QZDealDeteTips::hongKongHhmm(stamp), c.hour * 100 + c.minute) << c.hour << ":" << c.minute;
        EXPECT_EQ(QZDealDeteTips::phaseForHhmm(QZDealDeteTips::hongKongHhmm(stamp)), c.phase)
            << c.hour << ":" << c.minute;
    }
    // The machine's own wall clock differs by 13 hours: it decides nothing.
    EXPECT_NE(QDateTime::fromMSecsSinceEpoch(tipsHongKongStamp(9, 15).toLongLong()).time().hour(), 9);
    // Half past midnight in Hong Kong is 11:30 on the 17th in New York, so a date taken in the
    // local zone would be one day short.
    EXPECT_EQ(QZDealDeteTips::hongKongDate(tipsHongKongStamp(0, 30)), QDate(2026, 12, 18));
    // A clock not set yet gives no phase.
    EXPECT_EQ(QZDealDeteTips::hongKongHhmm(QString()), -1);
    EXPECT_EQ(QZDealDeteTips::phaseForHhmm(QZDealDeteTips::hongKongHhmm(QStringLiteral("0"))), Phase::None);
}

TEST(QZDealDeteTips, PriceTipsAtTheEdgesOfEachPhase)
{
    const QString preOpen = QStringLiteral("提示:\n1.委托价格偏离上日收盘价9倍或以上,如下单,可能成为废单.");
    // The two sides mirror each other. A buy may lie 24 steps below the bid but only 9 above the
    // ask; a sell may lie 24 above the ask but only 9 below the bid. Exact texts are compared, so
    // mixing up the sides fails even where both would warn.
    const QString buy2 = QStringLiteral("提示:\n1.委托价格低于买1价24个价位或高于卖1价9个价位,如下单,可能成为废单.");
    const QString sell2 = QStringLiteral("提示:\n1.委托价格高于卖1价24个价位或低于买1价9个价位,如下单,可能成为废单.");
    const QString closing = QStringLiteral("提示:\n1.委托价格偏离参考价超过5%,如下单,可能成为废单.");
    const QString buy4 = QStringLiteral("提示:\n1.委托价格低于现价50个价位或高于现价5个价位,如下单,可能成为废单.");
    const QString sell4 = QStringLiteral("提示:\n1.委托价格高于现价50个价位或低于现价5个价位,如下单,可能成为废单.");
    // The rows come in pairs around a limit. In the continuous phase the limit itself still
    // passes: 5.00 - 24 * 0.01 = 4.76 gives no tip and 4.75 does; 5.01 + 9 * 0.01 = 5.10 passes
    // and 5.11 does not. In pre-opening and the closing auction the limit already warns: 9 * 10.00
    // = 90.00 and 10.00 * 1.05 = 10.50 both give the tip. On the low side of pre-opening, 10.00 /
    // 9 is about 1.111, so 1.11 warns and 1.12 passes.
    const struct {
        Phase phase;
        bool isBuy;
        const char *type;
        const char *price;
        const char *bid, *ask, *last, *close;
        qint64 market;
        QString tip;
    } cases[] = {
        // Continuous: bid 5.00, ask 5.01, step 0.01; 24 steps below the bid is the bound.
        {Phase::Continuous, true, "2", "4.77", "5.00", "5.01", "5.00", "5.00", 0, QString()},
        {Phase::Continuous, true, "2", "4.76", "5.00", "5.01", "5.00", "5.00", 0, QString()},
        {Phase::Continuous, true, "2", "4.75", "5.00", "5.01", "5.00", "5.00", 0, buy2},
        {Phase::Continuous, true, "2", "5.10", "5.00", "5.01", "5.00", "5.00", 0, QString()},
        {Phase::Continuous, true, "2", "5.11", "5.00", "5.01", "5.00", "5.00", 0, buy2},
        {Phase::Continuous, false, "2", "5.25", "5.00", "5.01", "5.00", "5.00", 0, QString()},
        {Phase::Continuous, false, "2", "5.26", "5.00", "5.01", "5.00", "5.00", 0, sell2},
        {Phase::Continuous, false, "2", "4.91", "5.00", "5.01", "5.00", "5.00", 0, QString()},
        {Phase::Continuous, false, "2", "4.90", "5.00", "5.01", "5.00", "5.00", 0, sell2},
        // A band edge steps by the upper band: bid 10.00 steps 0.02.
        {Phase::Continuous, true, "2", "9.52", "10.00", "10.02", "10", "10", 0, QString()},
        {Phase::Continuous, true, "2", "9.50", "10.00", "10.02", "10", "10", 0, buy2},
        // Other types and US orders get none in this phase.
        {Phase::Continuous, true, "0", "1.00", "5.00", "5.01", "5.00", "5.00", 0, QString()},
        {Phase::Continuous, true, "3", "1.00", "5.00", "5.01", "5.00", "5.00", 2, QString()},
        // Pre-opening: at-auction limit against the previous close, nine times.
        {Phase::PreOpening, true, "0", "90.00", "0", "0", "0", "10.00", 0, preOpen},
        {Phase::PreOpening, false, "0", "89.99", "0", "0", "0", "10.00", 0, QString()},
        {Phase::PreOpening, true, "0", "1.12", "0", "0", "0", "10.00", 0, QString()},
        {Phase::PreOpening, false, "0", "1.11", "0", "0", "0", "10.00", 0, preOpen},
        {Phase::PreOpening, true, "2", "90.00", "0", "0", "0", "10.00", 0, QString()},
        {Phase::PreOpening, true, "0", "3.00", "0", "0", "0", "0", 0, preOpen}, // no close: bands collapse
        // Closing auction: 5 % of the last price, inclusive.
        {Phase::ClosingAuction, true, "0", "10.50", "0", "0", "10.00", "0", 0, closing},
        {Phase::ClosingAuction, true, "0", "10.49", "0", "0", "10.00", "0", 0, QString()},
        {Phase::ClosingAuction, false, "0", "9.50", "0", "0", "10.00", "0", 0, closing},
        {Phase::ClosingAuction, false, "0", "9.51", "0", "0", "10.00", "0", 0, QString()},
        // Grey market against the last price whatever the bid and ask.
        {Phase::GreyMarket, true, "6", "1.06", "0.50", "2.00", "1.00", "0", 0, buy4},
        {Phase::GreyMarket, true, "6", "1.05", "0.50", "2.00", "1.00", "0", 0, QString()},
        {Phase::GreyMarket, true, "6", "0.50", "0.50", "2.00", "1.00", "0", 0, QString()},
        {Phase::GreyMarket, true, "6", "0.49", "0.50", "2.00", "1.00", "0", 0, buy4},
        {Phase::GreyMarket, false, "6", "0.96", "0.50", "2.00", "1.00", "0", 0, QString()},
        {Phase::GreyMarket, false, "6", "0.94", "0.50", "2.00", "1.00", "0", 0, sell4},
        {Phase::GreyMarket, false, "6", "1.51", "0.50", "2.00", "1.00", "0", 0, sell4},
        // 16:10: nothing for any type.
        {Phase::None, true, "0", "90.00", "0", "0", "10.00", "10.00", 0, QString()},
        {Phase::None, true, "2", "0.01", "5.00", "5.01", "5.00", "5.00", 0, QString()},
    };
    // The phase is handed in directly, so these rows depend on no clock or zone.
    for (const auto &c : cases) {
        QZDealDeteTips::Order o = tipsOrder(c.isBuy, c.type, c.price);
        o.bid = tipsDec(c.bid);
        o.ask = tipsDec(c.ask);
        o.last = tipsDec(c.last);
        o.close = tipsDec(c.close);
        o.marketType = c.market;
        EXPECT_EQ(QZDealDeteTips::priceTipText(o, c.phase), c.tip)
            << int(c.phase) << (c.isBuy ? " buy " : " sell ") << c.type << " at " << c.price;
    }
}

TEST(QZDealDeteTips, MarginExcessAndTheTipBlockWithItsHeights)
{
    // 10,000 at 2.50 with 20,000 of cash: 5000.00 on margin.
    QZDealDeteTips::Order o = tipsOrder(true, "2", "2.50");
    o.quantity = 10000;
    o.bid = tipsDec("2.50");
    o.ask = tipsDec("2.51");
    o.enableBalance = tipsDec("20000");
    o.marginAccount = true;
    // The price equals the bid, so it raises no price tip, and the empty last argument stands for
    // no warrant text. The margin line is therefore alone and gets number 1.
    QZDealDeteTips::Tips tips = QZDealDeteTips::ordinaryTips(o, Phase::Continuous, QString());
    EXPECT_EQ(tips.text, QStringLiteral("提示:\n1.订单金额超出现金购买力,买入将使用到融资(参考金额:5000.00)"));
    EXPECT_EQ(QZDealDeteTips::ordinaryHeight(true, tips), 240);

    // Negative cash counts as none.
    o.enableBalance = tipsDec("-100");
    // 10,000 * 2.50 = 25,000.00 in full; were the -100 subtracted as it stands, the result would
    // be 25,100.00.
    EXPECT_EQ(QZDealDeteTips::marginExcess(o)->toString(2), QStringLiteral("25000.00"));
    // No margin account, a sell, or a US order: no margin tip.
    QZDealDeteTips::Order plain = o;
    plain.marginAccount = false;
    EXPECT_FALSE(QZDealDeteTips::marginExcess(plain));
    QZDealDeteTips::Order sell = o;
    sell.isBuy = false;
    EXPECT_FALSE(QZDealDeteTips::marginExcess(sell));
    QZDealDeteTips::Order us = o;
    us.marketType = 2;
    EXPECT_FALSE(QZDealDeteTips::marginExcess(us));
    // Enough cash: none; to the cent.
    o.enableBalance = tipsDec("25000.00");
    // Cash equal to the order amount gives an empty result rather than an excess of zero, so no
    // line about 0.00 can appear.
    EXPECT_FALSE(QZDealDeteTips::marginExcess(o));
    o.enableBalance = tipsDec("24999.99");
    EXPECT_EQ(QZDealDeteTips::marginExcess(o)->toString(2), QStringLiteral("0.01"));

    // Price and margin: the margin line is the second; 260 high; then the warrant third, 300.
    o.enableBalance = tipsDec("0");
    o.price = tipsDec("2.76"); // above ask + 9 steps (2.51 + 0.09 = 2.60)
    tips = QZDealDeteTips::ordinaryTips(o, Phase::Continuous, QString());
    // Numbers are given out in the order price, margin, warrant, and only to tips that are
    // present. The same warrant text is thus 3 after two tips, 2 after one and 1 on its own. The
    // amount here is 10,000 * 2.76 = 27,600.00 with no cash.
    EXPECT_TRUE(tips.priceTip);
    EXPECT_TRUE(tips.text.contains(QStringLiteral("\n2.订单金额超出现金购买力,买入将使用到融资(参考金额:27600.00)")));
    EXPECT_EQ(QZDealDeteTips::ordinaryHeight(true, tips), 260);
    tips = QZDealDeteTips::ordinaryTips(o, Phase::Continuous, QStringLiteral("W"));
    EXPECT_TRUE(tips.text.endsWith(QStringLiteral("\n3.W")));
    EXPECT_EQ(QZDealDeteTips::ordinaryHeight(true, tips), 300);
    // The warrant alone, and after one other.
    o.marginAccount = false;
    // Phase::None switches off the price tip although the price is still 2.76; going back to
    // Continuous below brings it back as the first line.
    tips = QZDealDeteTips::ordinaryTips(o, Phase::None, QStringLiteral("W"));
    EXPECT_EQ(tips.text, QStringLiteral("提示:\n1.W"));
    EXPECT_EQ(QZDealDeteTips::ordinaryHeight(true, tips), 240);
    tips = QZDealDeteTips::ordinaryTips(o, Phase::Continuous, QStringLiteral("W"));
    EXPECT_TRUE(tips.text.endsWith(QStringLiteral("\n2.W")));
    EXPECT_EQ(QZDealDeteTips::ordinaryHeight(true, tips), 270);
    EXPECT_EQ(QZDealDeteTips::ordinaryHeight(true, {}), 200);
    // A sell: 230 with its price tip, else 200; never a warrant tip.
    QZDealDeteTips::Order s = tipsOrder(false, "2", "9.00");
    s.bid = tipsDec("5.00");
    s.ask = tipsDec("5.01");
    tips = QZDealDeteTips::ordinaryTips(s, Phase::Continuous, QStringLiteral("W"));
    EXPECT_FALSE(tips.warrantTip);
    EXPECT_EQ(QZDealDeteTips::ordinaryHeight(false, tips), 230);
    EXPECT_EQ(QZDealDeteTips::ordinaryHeight(false, {}), 200);
    // Condition orders.
    EXPECT_EQ(QZDealDeteTips::conditionHeight(true, {}), 220);
    EXPECT_EQ(QZDealDeteTips::conditionHeight(false, {}), 220);
}

TEST(QZDealDeteTips, WarrantAndCbbcTexts)
{
    using Options = QZDealDeteTips::RiskOptions;
    // The order of the fields matters: the switch for the distance to the call price and its limit
    // in percent, then the switch for the days and their limit. The limits are text and also
    // appear in the message. A limit whose switch is off is ignored, even though it is filled in
    // here.
    const Options daysOnly{false, QStringLiteral("3"), true, QStringLiteral("5")};
    const Options both{true, QStringLiteral("3"), true, QStringLiteral("5")};
    const Options rateOnly{true, QStringLiteral("3"), false, QStringLiteral("5")};
    const QString warrant5 = QStringLiteral("本单窝轮最后交易日距离今日小于等于5个自然日,请注意投资风险.");
    const QString cbbcDay5 = QStringLiteral("本单牛熊证最后交易日距离今日小于等于5个自然日,请注意投资风险.");
    const QString cbbcRate3 = QStringLiteral("本单牛熊证正股价与回收价差值小于等于3%,请注意投资风险.");
    const QString cbbcBoth = QStringLiteral(
        "本单牛熊证正股价与回收价差值小于等于3%,且最后交易日距离今日小于等于5个自然日,请注意投资风险.");
    // Type 3 takes the warrant text, type 2 the CBBC texts, and type 0 gets none. When both
    // switches are on, each condition is judged by itself: 2.5% with 3 days gives the joined
    // sentence, 4% with 3 days only the day text, and 3% with 30 days only the rate text. The rate
    // may come with or without its percent sign.
    const struct {
        qint64 stockType;
        Options options;
        const char *rate;
        qint64 days;
        QString text;
    } cases[] = {
        {3, daysOnly, "10%", 10, QString()},
        {3, daysOnly, "10%", 5, warrant5},
        {3, rateOnly, "1%", 1, QString()}, // a warrant reads only the days
        {2, daysOnly, "50%", 3, cbbcDay5},
        {2, daysOnly, "50%", 6, QString()},
        {2, both, "2.5%", 3, cbbcBoth},
        {2, both, "-2.5%", 3, cbbcBoth}, // the distance's size
        {2, both, "4%", 3, cbbcDay5},
        {2, both, "3%", 30, cbbcRate3}, // inclusive
        {2, both, "3.01%", 30, QString()},
        {2, rateOnly, "3", 0, cbbcRate3},
        {2, Options{}, "0%", 0, QString()},
        {0, both, "0%", 0, QString()},
        {2, daysOnly, "50%", -2, cbbcDay5}, // the day has passed
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZDealDeteTips::warrantTipText(c.stockType, c.options, QString::fromLatin1(c.rate), c.days),
                  c.text)
            << c.stockType << " " << c.rate << " " << c.days;

    const QDate today(2026, 12, 18);
    // The count is signed calendar days from today: the 18th to the 28th is 10, and back to the
    // 15th is -3. A date with dashes, month 13 or empty text gives an empty result, which stays
    // distinct from 0, meaning today.
    EXPECT_EQ(QZDealDeteTips::daysUntil(today, QStringLiteral("20261228")), 10);
    EXPECT_EQ(QZDealDeteTips::daysUntil(today, QStringLiteral("20261215")), -3);
    EXPECT_FALSE(QZDealDeteTips::daysUntil(today, QStringLiteral("2026-12-28")));
    EXPECT_FALSE(QZDealDeteTips::daysUntil(today, QStringLiteral("20261340")));
    EXPECT_FALSE(QZDealDeteTips::daysUntil(today, QString()));
}

TEST(QZDealDeteTips, UsPriceRuleAndSteps)
{
    // In market 2 a price of 1 or more shows two decimals and a smaller one four; market 0 shows
    // 0.5 with three. Halves round up: 12.345 becomes 12.35 and 0.12345 becomes 0.1235, where
    // rounding to even would give 12.34 and 0.1234. Text that is no number counts as zero and so
    // takes the four-decimal form.
    const struct {
        const char *price;
        qint64 market;
        const char *shown;
    } cases[] = {
        {"12.345", 2, "12.35"}, {"12.344", 2, "12.34"}, {"0.123456", 2, "0.1235"},
        {"0.12345", 2, "0.1235"}, {"1", 2, "1.00"},     {"0.9999", 2, "0.9999"},
        {"0.5", 0, "0.500"},      {"", 2, "0.0000"},    {"abc", 2, "0.0000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZDealDeteTips::usPriceText(QString::fromLatin1(c.price), c.market),
                  QString::fromLatin1(c.shown))
            << c.price;

    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("0.01"), 0), tipsDec("0.001"));
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("0.25"), 0), tipsDec("0.005"));
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("9.99"), 0), tipsDec("0.01"));
    // A price on the border takes the step of the band above it, so 10 steps by 0.02 while 9.99
    // steps by 0.01. The continuous rows with a bid of 10.00 rest on this: 24 * 0.02 = 0.48 puts
    // their limit at 9.52.
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("10"), 0), tipsDec("0.02"));
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("5000"), 0), tipsDec("5"));
    // A step of zero is the answer for a price outside the table at either end, as well as for a
    // negative US price and for market 1. A caller that multiplies by the step then gets a band of
    // no width.
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("9995"), 0), tipsDec("0"));
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("0.005"), 0), tipsDec("0"));
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("0"), 2), tipsDec("0.01"));
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("-1"), 2), tipsDec("0"));
    EXPECT_EQ(QZDealDeteTips::priceStep(tipsDec("5"), 1), tipsDec("0"));
    EXPECT_EQ(QZDealDeteTips::thousandsText(tipsDec("1234567.5")), QStringLiteral("1,234,567.50"));
}
