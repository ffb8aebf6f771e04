/*
 * Moves a price or quantity text by one step and writes it back as field text. A price is read
 * into an exact decimal, its step comes from the spread table for market 0 or is a fixed 0.01
 * otherwise, and the result is formatted by market. Quantities are stepped as whole counts with
 * overflow checks. When a step cannot be taken, no value is returned.
 */
#include "common/text/QZTradePriceStep.h"

#include "common/text/TradeQuantityText.h"

namespace {

// Neighbouring bands share their edge value, so the band that owns an edge depends on the
// direction; hongKongStep decides that.
struct QZSpreadBand
{
    qint64 from; // 0.0001 units
    qint64 to;
    qint64 step;
};

// The exchange's spread table: from, to and step in 0.0001 units.
constexpr QZSpreadBand kHongKongBands[] = {
    {100, 2500, 10},             // 0.01 - 0.25: 0.001
    {2500, 5000, 50},            // - 0.5: 0.005
    {5000, 100000, 100},         // - 10: 0.01
    {100000, 200000, 200},       // - 20: 0.02
    {200000, 1000000, 500},      // - 100: 0.05
    {1000000, 2000000, 1000},    // - 200: 0.1
    {2000000, 5000000, 2000},    // - 500: 0.2
    {5000000, 10000000, 5000},   // - 1000: 0.5
    {10000000, 20000000, 10000}, // - 2000: 1
    {20000000, 50000000, 20000}, // - 5000: 2
    {50000000, 99950000, 50000}, // - 9995: 5
};

constexpr qint64 kUsStep = 100; // 0.01

} // namespace

namespace qz {

// From 0.25 (2500 units), up takes the second band's 0.005 and leads to 0.255, while down takes
// the first band's 0.001 and leads to 0.249. At 9995 only down finds a band.
std::optional<TradeDecimal> QZTradePriceStep::hongKongStep(TradeDecimal p, Direction direction)
{
    const qint64 units = p.units();
    for (const QZSpreadBand &band : kHongKongBands) {
        // Up: closed below, open above. Down: open below, closed above, the
        // lowest band closed at 0.01.
        const bool inBand = direction == Direction::Up
                                ? units >= band.from && units < band.to
                                : (units > band.from ||
                                   (band.from == kHongKongBands[0].from && units == band.from)) &&
                                      units <= band.to;
        if (inBand)
            return TradeDecimal::fromUnits(band.step);
    }
    return std::nullopt;
}

std::optional<TradeDecimal> QZTradePriceStep::steppedPriceValue(TradeDecimal p, qint64 marketType,
                                                                Direction direction)
{
    if (marketType == 0) {
        const std::optional<TradeDecimal> step = hongKongStep(p, direction);
        if (!step)
            return std::nullopt;
        return direction == Direction::Up ? p.plus(*step) : p.minus(*step);
    }
    const TradeDecimal step = TradeDecimal::fromUnits(kUsStep);
    // The guard keeps a price from stepping below zero: 0.01 goes down to 0, while 0.005 does not
    // move.
    if (direction == Direction::Down)
        return p >= step ? p.minus(step) : std::nullopt;
    return p >= TradeDecimal() ? p.plus(step) : std::nullopt;
}

// The stepped price, not the typed one, picks the decimals outside market 0: 1.00 down is written
// 0.9900, and 0.99 up is written 1.00.
std::optional<QString> QZTradePriceStep::steppedPrice(QStringView priceText, qint64 marketType,
                                                      Direction direction)
{
    const std::optional<TradeDecimal> next =
        steppedPriceValue(TradeDecimal::leadingValue(priceText), marketType, direction);
    if (!next)
        return std::nullopt;
    if (marketType == 0)
        return next->toString(3);
    // Two decimals from 1.00 up, rounding half away from zero: 1.0050 is 1.01.
    return *next >= TradeDecimal::fromUnits(TradeDecimal::kScale) ? next->toString(2)
                                                                  : next->toString(4);
}

std::optional<QString> QZTradePriceStep::steppedQuantity(QStringView quantityText,
                                                         qint64 marketType, qint64 unit,
                                                         Direction direction,
                                                         TradeEntrySurface surface)
{
    const std::optional<qint64> q = TradeQuantityText::leadingCount(quantityText);
    if (!q)
        return std::nullopt;
    const bool hongKong = marketType == 0;
    if (hongKong && surface == TradeEntrySurface::Pane && unit <= 0)
        return std::nullopt;
    const qint64 step = hongKong ? unit : 1;
    qint64 next = 0;
    // With a unit of 500, 700 goes down to 200, not to a multiple of the unit, and 400 returns
    // nothing. Going up, a negative count is refused before the addition is tried.
    if (direction == Direction::Down) {
        if (*q < step || __builtin_sub_overflow(*q, step, &next))
            return std::nullopt;
    } else if (*q < 0 || __builtin_add_overflow(*q, step, &next)) {
        return std::nullopt;
    }
    return TradeQuantityText::grouped(next);
}

} // namespace qz
