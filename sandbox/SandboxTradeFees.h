#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class FareVo;

// The fees a fill charges, as a Hong Kong or US broker charges them. Amounts
// are in thousandths of the currency like the trade accounts'; each fee comes
// out a whole number of cents.
//
// Hong Kong, on both sides, each on the consideration:
// - commission at its rate, to the nearest cent, at least its minimum;
// - stamp duty at its rate, rounded UP to the whole dollar (the duty counts
//   a part of a dollar as a dollar), but none on ETFs, warrants and CBBCs,
//   whose transfers the duty leaves out;
// - the exchange trading fee, the SFC transaction levy and the accounting
//   council levy, each at its rate to the nearest cent;
// - the settlement fee at its rate to the nearest cent, within its minimum
//   and maximum.
// US:
// - commission per share, to the nearest cent, at least its minimum;
// - on sells only, the SEC fee on the consideration and the trading activity
//   fee per share (at most its cap), each rounded UP to the cent as the
//   regulators' fees are passed on.
// A half cent rounds up. An order's fees are those of its whole dealt
// consideration and quantity, so minimums and caps apply once per order; each
// fill carries what it adds to them.
class SandboxTradeFees
{
public:
    // A rate of 1 in the rates' hundred-millionths.
    static constexpr qint64 kRateUnit = 100000000;

    // Rates in hundred-millionths (1e-8: 0.03 % is 30,000), per-share fees in
    // millionths of the currency, amounts in thousandths.
    struct Rates
    {
        qint64 hkCommissionRate = 30000;
        qint64 hkCommissionMin = 3000;
        qint64 hkStampDutyRate = 100000;
        qint64 hkTradingFeeRate = 5650;
        qint64 hkTransactionLevyRate = 2700;
        qint64 hkAccountingLevyRate = 150;
        qint64 hkSettlementRate = 2000;
        qint64 hkSettlementMin = 2000;
        qint64 hkSettlementMax = 100000;
        qint64 usCommissionPerShare = 4900;
        qint64 usCommissionMin = 990;
        qint64 usSecFeeRate = 2780; // US$27.80 a million
        qint64 usActivityFeePerShare = 166;
        qint64 usActivityFeeMax = 8300;

        // "--NAME VALUE" of the command line: true when NAME is a rate;
        // `*ok` tells whether VALUE read (a percentage, a per-share fee or
        // an amount, not negative).
        bool set(const QString &name, const QString &value, bool *ok);
        static QStringList names();
    };

    // Hong Kong: fare0 commission, fare1 stamp duty, fare2 trading fee, fare3
    // transaction levy, fare4 accounting council levy, farex settlement.
    // US: fare0 commission, fare1 SEC fee, fare2 trading activity fee.
    struct Fees
    {
        qint64 commission = 0;
        qint64 stampDuty = 0;
        qint64 tradingFee = 0;
        qint64 transactionLevy = 0;
        qint64 accountingLevy = 0;
        qint64 settlement = 0;
        qint64 secFee = 0;
        qint64 activityFee = 0;

        qint64 total() const
        {
            return commission + stampDuty + tradingFee + transactionLevy + accountingLevy +
                   settlement + secFee + activityFee;
        }
        Fees minus(const Fees &other) const;
    };

    // The fees of a consideration and quantity on an exchange ("K", "P") in
    // a security of a data type (empty: a stock).
    static Fees of(const Rates &rates, const QString &exchangeType, bool buy, qint64 consideration,
                   qint64 quantity, const QString &dataType = QString());
    // What a fill adds to its order's fees: from the order's dealt amount and
    // quantity before it to those after.
    static Fees ofFill(const Rates &rates, const QString &exchangeType, bool buy,
                       qint64 dealtAmount, qint64 dealt, qint64 amount, qint64 quantity,
                       const QString &dataType = QString());
    // Whether a Hong Kong trade in a security of a data type pays stamp duty:
    // an ETF ("10002"), a warrant ("10003") or a CBBC ("10004") does not.
    static bool paysStampDuty(const QString &dataType);
    // The fees as a deal row's fareVo, faret the total; the platform fee
    // fare6, and for the US the settlement farex, "0.00".
    static void write(const Fees &fees, const QString &exchangeType, FareVo *fare);

    // An amount in thousandths at a rate in hundred-millionths, to the
    // nearest cent (a half cent up), in thousandths.
    static qint64 nearestCents(qint64 amount, qint64 rate);

    // A non-negative decimal text at most `decimals` places in units of
    // 10^-decimals; nullopt otherwise.
    static std::optional<qint64> parseFixed(const QString &text, int decimals);
};
