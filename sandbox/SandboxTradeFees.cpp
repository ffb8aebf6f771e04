/*
 * Computes the fees of a dealt quantity and its consideration in exact integers, and reads the
 * rates from text. A named setting goes through the settings table and parseFixed into a field of
 * Rates. From there, of() turns the order's running totals into one rounded figure per fee, and
 * ofFill() takes the difference of two such results to charge a single fill. write() puts the
 * figures as text into the message. Apart from the Rates being set, no state is kept between
 * calls.
 */
#include "sandbox/SandboxTradeFees.h"

#include "sandbox/SandboxMarket.h"

#include "TradingMessages.pb.h"

#include <algorithm>
#include <limits>

namespace {

using Wide = __int128;

constexpr qint64 kFeesRateUnit = SandboxTradeFees::kRateUnit;
constexpr qint64 kFeesShareUnit = 1000;     // millionths of the currency in a thousandth
constexpr qint64 kFeesCent = 10;            // thousandths
constexpr qint64 kFeesDollar = 1000;

// A fee of value x rate / Unit thousandths, rounded to a whole Step of
// thousandths (a cent, a dollar): to the nearest, half up, or up. A step
// may fill thousands of orders: the division stays in 64 bits, by a
// constant, unless the product needs more.
template <qint64 Unit, qint64 Step, bool Up>
qint64 feesRounded(qint64 value, qint64 rate)
{
    constexpr qint64 divisor = Unit * Step;
    // The added term makes the truncating division round as asked. With 200 shares at a rate of
    // 4900, Unit 1000 and Step 10, 980000 + 5000 over 10000 gives 98 steps, so 980 thousandths.
    // Largest amounts times a rate pass 64 bits, hence Wide.
    const Wide n = Wide(value) * rate + (Up ? divisor - 1 : divisor / 2);
    const qint64 steps = n <= std::numeric_limits<qint64>::max() ? qint64(n) / divisor
                                                                  : qint64(n / divisor);
    return steps * Step;
}

// How a rate's text reads: a percentage (six decimals reach 1e-8), a
// per-share fee in millionths, an amount in thousandths.
enum class FeesUnit { Percent, PerShare, Amount };

struct FeesSetting
{
    const char *name;
    // A member pointer, bound to a particular Rates only in set().
    qint64 SandboxTradeFees::Rates::*field;
    FeesUnit unit;
};

using FeesRates = SandboxTradeFees::Rates;
// A rate can be set by name, and is listed by names(), only through a row here; the unit decides
// how many decimals its text may have.
const FeesSetting kFeesSettings[] = {
    {"hk-commission", &FeesRates::hkCommissionRate, FeesUnit::Percent},
    {"hk-commission-min", &FeesRates::hkCommissionMin, FeesUnit::Amount},
    {"hk-stamp-duty", &FeesRates::hkStampDutyRate, FeesUnit::Percent},
    {"hk-trading-fee", &FeesRates::hkTradingFeeRate, FeesUnit::Percent},
    {"hk-transaction-levy", &FeesRates::hkTransactionLevyRate, FeesUnit::Percent},
    {"hk-accounting-levy", &FeesRates::hkAccountingLevyRate, FeesUnit::Percent},
    {"hk-settlement-fee", &FeesRates::hkSettlementRate, FeesUnit::Percent},
    {"hk-settlement-min", &FeesRates::hkSettlementMin, FeesUnit::Amount},
    {"hk-settlement-max", &FeesRates::hkSettlementMax, FeesUnit::Amount},
    {"us-commission", &FeesRates::usCommissionPerShare, FeesUnit::PerShare},
    {"us-commission-min", &FeesRates::usCommissionMin, FeesUnit::Amount},
    {"us-sec-fee", &FeesRates::usSecFeeRate, FeesUnit::Percent},
    {"us-activity-fee", &FeesRates::usActivityFeePerShare, FeesUnit::PerShare},
    {"us-activity-fee-max", &FeesRates::usActivityFeeMax, FeesUnit::Amount},
};

} // namespace

// The result says whether the name is known, and ok whether the value was read; for an unknown
// name ok is left untouched. A refused value leaves the rate as it was.
bool SandboxTradeFees::Rates::set(const QString &name, const QString &value, bool *ok)
{
    for (const FeesSetting &setting : kFeesSettings) {
        if (name != QLatin1String(setting.name))
            continue;
        QString text = value.trimmed();
        std::optional<qint64> read;
        if (setting.unit == FeesUnit::Percent) {
            if (text.endsWith(QLatin1Char('%')))
                text.chop(1);
            // The percent sign is optional: "0.1%" and "0.1" both give 100000.
            read = parseFixed(text, 6);
            *ok = read && *read <= kFeesRateUnit; // 100 % at most
        } else {
            // "0.0049" per share becomes 4900 millionths, while as an amount it is refused for
            // having more than three decimals.
            read = parseFixed(text, setting.unit == FeesUnit::PerShare ? 6 : 3);
            *ok = read.has_value();
        }
        if (*ok)
            this->*setting.field = *read;
        return true;
    }
    return false;
}

QStringList SandboxTradeFees::Rates::names()
{
    QStringList result;
    for (const FeesSetting &setting : kFeesSettings)
        result.append(QLatin1String(setting.name));
    return result;
}

// A fee left out here would be missing from what ofFill() charges.
SandboxTradeFees::Fees SandboxTradeFees::Fees::minus(const Fees &other) const
{
    Fees d;
    d.commission = commission - other.commission;
    d.stampDuty = stampDuty - other.stampDuty;
    d.tradingFee = tradingFee - other.tradingFee;
    d.transactionLevy = transactionLevy - other.transactionLevy;
    d.accountingLevy = accountingLevy - other.accountingLevy;
    d.settlement = settlement - other.settlement;
    d.secFee = secFee - other.secFee;
    d.activityFee = activityFee - other.activityFee;
    return d;
}

// Takes the totals of a whole order, not of one fill, since minimums, caps and rounding apply once
// per order. Each exchange type other than "P" is charged by the hk rates, where buys and sells
// pay alike.
SandboxTradeFees::Fees SandboxTradeFees::of(const Rates &rates, const QString &exchangeType,
                                            bool buy, qint64 consideration, qint64 quantity,
                                            const QString &dataType)
{
    Fees fees;
    // Nothing dealt, nothing charged: the minimums come with the first fill.
    if (quantity <= 0 || consideration <= 0)
        return fees;
    const qint64 amount = consideration;
    if (exchangeType == QLatin1String("P")) {
        fees.commission = std::max(
            feesRounded<kFeesShareUnit, kFeesCent, false>(quantity, rates.usCommissionPerShare),
            rates.usCommissionMin);
        if (!buy) {
            fees.secFee = feesRounded<kFeesRateUnit, kFeesCent, true>(amount, rates.usSecFeeRate);
            fees.activityFee = std::min(
                feesRounded<kFeesShareUnit, kFeesCent, true>(quantity, rates.usActivityFeePerShare),
                rates.usActivityFeeMax);
        }
        return fees;
    }
    fees.commission = std::max(nearestCents(amount, rates.hkCommissionRate), rates.hkCommissionMin);
    if (paysStampDuty(dataType))
        fees.stampDuty =
            feesRounded<kFeesRateUnit, kFeesDollar, true>(amount, rates.hkStampDutyRate);
    fees.tradingFee = nearestCents(amount, rates.hkTradingFeeRate);
    fees.transactionLevy = nearestCents(amount, rates.hkTransactionLevyRate);
    fees.accountingLevy = nearestCents(amount, rates.hkAccountingLevyRate);
    // The two bounds are set independently, and std::clamp is undefined when the lower exceeds the
    // upper. With a minimum of 5000 and a maximum of 2000 the upper bound becomes 5000, so the
    // minimum wins.
    fees.settlement =
        std::clamp(nearestCents(amount, rates.hkSettlementRate), rates.hkSettlementMin,
                   std::max(rates.hkSettlementMin, rates.hkSettlementMax));
    return fees;
}

// Charges what the fill adds to the order's fees, so at unchanged rates the fills sum exactly to
// the fees of the whole. With a minimum commission of 3000, and rates giving 2000 after the first
// fill and 4000 after the second, the fills pay 3000 and 1000. dealtAmount and dealt must still
// exclude this fill.
SandboxTradeFees::Fees SandboxTradeFees::ofFill(const Rates &rates, const QString &exchangeType,
                                                bool buy, qint64 dealtAmount, qint64 dealt,
                                                qint64 amount, qint64 quantity,
                                                const QString &dataType)
{
    return of(rates, exchangeType, buy, dealtAmount + amount, dealt + quantity, dataType)
        .minus(of(rates, exchangeType, buy, dealtAmount, dealt, dataType));
}

// A type not listed here, an empty one included, pays the duty.
bool SandboxTradeFees::paysStampDuty(const QString &dataType)
{
    return dataType != QLatin1String("10002") && dataType != QLatin1String("10003") &&
           dataType != QLatin1String("10004");
}

// The slots fare1, fare2 and farex depend on the exchange; for "P", fare3 and fare4 are not
// touched.
void SandboxTradeFees::write(const Fees &fees, const QString &exchangeType, FareVo *fare)
{
    const auto text = [](qint64 thousandths) {
        return SandboxMarket::priceText(thousandths, 2).toStdString();
    };
    fare->set_fare0(text(fees.commission));
    if (exchangeType == QLatin1String("P")) {
        fare->set_fare1(text(fees.secFee));
        fare->set_fare2(text(fees.activityFee));
        fare->set_farex(text(0));
    } else {
        fare->set_fare1(text(fees.stampDuty));
        fare->set_fare2(text(fees.tradingFee));
        fare->set_fare3(text(fees.transactionLevy));
        fare->set_fare4(text(fees.accountingLevy));
        fare->set_farex(text(fees.settlement));
    }
    fare->set_fare6(text(0));
    fare->set_faret(text(fees.total()));
}

// Half a cent goes up: a fee of 15 thousandths becomes 20, one of 14 becomes 10.
qint64 SandboxTradeFees::nearestCents(qint64 amount, qint64 rate)
{
    return feesRounded<kFeesRateUnit, kFeesCent, false>(amount, rate);
}

std::optional<qint64> SandboxTradeFees::parseFixed(const QString &text, int decimals)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    // A second point stays in the fraction and fails the digit check.
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const auto digits = [](const QString &s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Either side of the point may be empty, but not both. Twelve whole digits with six decimals
    // stay below 10^18, inside 64 bits.
    if ((whole.isEmpty() && fraction.isEmpty()) || whole.size() > 12 ||
        fraction.size() > decimals || !digits(whole) || !digits(fraction))
        return std::nullopt;
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong();
    // Missing decimals count as zeros: "1.5" with three decimals runs 1, 15, 150, 1500.
    for (int i = 0; i < decimals; ++i)
        value = value * 10 + (i < fraction.size() ? fraction.at(i).digitValue() : 0);
    return value;
}
