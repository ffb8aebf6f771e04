#pragma once

#include "common/text/TradeDecimal.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace qz {

// The confirmation window's arithmetic without the window: the trading phase,
// the price step, the rejection, margin and warrant/CBBC tips, the US price
// rule and the window heights. Exact decimals throughout, so a band edge or a
// cent is never decided by binary floating point.
class QZDealDeteTips
{
public:
    QZDealDeteTips() = delete;

    enum class Phase {
        None = 0,
        PreOpening = 1,   // 09:00-09:15
        Continuous = 2,   // 09:16-16:00
        ClosingAuction = 3, // 16:01-16:08
        GreyMarket = 4,   // 16:15-18:30
    };

    // What an ordinary order carries into the evaluation.
    struct Order
    {
        bool isBuy = true;
        QString entrustType;
        // 0 Hong Kong, 2 US (the re-derived market of the security).
        qint64 marketType = 0;
        TradeDecimal price;
        qint64 quantity = 0;
        TradeDecimal bid;
        TradeDecimal ask;
        TradeDecimal last;
        TradeDecimal close;
        // Cash buying power; negative counts as none.
        TradeDecimal enableBalance;
        bool marginAccount = false;
    };

    // The tip block and what it holds.
    struct Tips
    {
        QString text;
        bool priceTip = false;
        bool marginTip = false;
        bool warrantTip = false;
        int count() const { return int(priceTip) + int(marginTip) + int(warrantTip); }
    };

    // HHMM of a wall clock to its phase; bounds inclusive, 1609-1614 none.
    static Phase phaseForHhmm(int hhmm);
    // The server clock (milliseconds since 1970, as text) read in Hong Kong
    // time, whatever the machine's zone; -1 when the clock is not set.
    static int hongKongHhmm(const QString &timestamp);
    // The Hong Kong date of the same instant; invalid when not set.
    static QDate hongKongDate(const QString &timestamp);

    // The step at reference price p: Hong Kong by the spread table (a price
    // on a band edge takes the upper band's step; 0 outside the table), the
    // US 0.01 from 0 up, any other market 0.
    static TradeDecimal priceStep(TradeDecimal p, qint64 marketType);

    // A field's number: empty or not a number reads 0.
    static TradeDecimal number(const QString &text);
    // Whole shares of a quantity text (group separators allowed); 0 when none.
    static qint64 quantity(const QString &text);

    // The US price rule: from 1 up two decimals, below 1 four decimals on a
    // US window (three otherwise), rounded half away from zero.
    static QString usPriceText(const QString &priceText, qint64 marketType);

    // "###,##0.00" of an exact number.
    static QString thousandsText(TradeDecimal value);
    // price x quantity; nothing when it overflows.
    static std::optional<TradeDecimal> amount(TradeDecimal price, qint64 quantity);

    // The rejection tip of an ordinary order in the phase, or empty.
    static QString priceTipText(const Order &order, Phase phase);
    // The margin excess of a Hong Kong buy, or nothing when it needs none.
    static std::optional<TradeDecimal> marginExcess(const Order &order);

    // The tip block of an ordinary order; warrantTips (empty for none) goes
    // last.
    static Tips ordinaryTips(const Order &order, Phase phase, const QString &warrantTips);
    // The tip block of a condition order; start is the price the form
    // started from.
    static Tips conditionTips(const Order &order, TradeDecimal start);

    // Window heights (width kWidth).
    static constexpr int kWidth = 300;
    static int ordinaryHeight(bool isBuy, const Tips &tips);
    static int conditionHeight(bool isBuy, const Tips &tips);

    // The derivatives reminder as the window reads it.
    struct RiskOptions
    {
        bool rateChecked = false; // option A
        QString rateValue;        // X, percent
        bool daysChecked = false; // option B
        QString daysValue;        // N, days
    };
    // The warrant/CBBC text for stock type 3 (warrant) or 2 (CBBC), or empty.
    // rate: the recovery-price distance in percent ("%" allowed); days to
    // the last trading day (negative once passed).
    static QString warrantTipText(qint64 stockType, const RiskOptions &options,
                                  const QString &recoveryPriceRate, qint64 daysToLastTrade);
    // Whole days from today to an eight-digit yyyyMMdd date; nothing when
    // the date does not read.
    static std::optional<qint64> daysUntil(const QDate &today, const QString &lTradeDate);
};

} // namespace qz
