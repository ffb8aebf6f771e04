/*
 * Presses the up and down steps for prices and quantities and compares the resulting text. A step
 * that is not possible returns no value, which the tables write as "=". Hong Kong prices move by a
 * spread that depends on the price band, US prices by one cent, and quantities by the trading unit
 * or by a single share. The step functions hold no state, so a walk of many steps feeds each
 * result into the next call.
 */
#include "common/text/QZTradePriceStep.h"

#include <gtest/gtest.h>

namespace {

using qz::QZTradePriceStep;
using Direction = QZTradePriceStep::Direction;
constexpr qint64 kStepHK = 0, kStepUS = 2; // market types

// "=" stands for a price left as it is.
std::string stepped(const char *price, qint64 market, Direction direction)
{
    const std::optional<QString> next =
        QZTradePriceStep::steppedPrice(QString::fromLatin1(price), market, direction);
    // Turning a missing result into "=" lets one string column hold both outcomes and keeps
    // gtest's failure output readable.
    return next ? next->toStdString() : std::string("=");
}

TEST(QZTradePriceStepTest, HongKongStepsByTheSpreadTable)
{
    struct Case
    {
        const char *price;
        const char *down;
        const char *up;
    };
    // On a band edge each direction takes the spread of the band it enters: 10 goes down by 0.010
    // to 9.990 but up by 0.020 to 10.020. A price off the grid is not snapped, so 3.333 moves to
    // 3.323 or 3.343. Below 0.01 and above 9995 neither direction steps.
    const Case cases[] = {
        {"0.25", "0.249", "0.255"},
        {"0.250", "0.249", "0.255"},
        {"0.5", "0.495", "0.510"},
        {"10", "9.990", "10.020"},
        {"20.000", "19.980", "20.050"},
        {"100", "99.950", "100.100"},
        {"200", "199.900", "200.200"},
        {"500", "499.800", "500.500"},
        {"1000", "999.500", "1001.000"},
        {"2000", "1999.000", "2002.000"},
        {"5000.000", "4998.000", "5005.000"},
        {"9990", "9985.000", "9995.000"},
        {"9995", "9990.000", "="},
        {"9995.001", "=", "="},
        {"0.01", "0.009", "0.011"},
        {"0.009", "=", "="},
        {"", "=", "="},
        {"abc", "=", "="},
        {"3.333", "3.323", "3.343"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stepped(c.price, kStepHK, Direction::Down), c.down) << c.price;
        EXPECT_EQ(stepped(c.price, kStepHK, Direction::Up), c.up) << c.price;
    }
}

// The way back works only because a band edge steps down by the lower spread. From 0.245 the walk
// takes 5 steps of 0.001 to 0.250, 50 of 0.005 to 0.500 and 45 of 0.010 to 0.950, then the same in
// reverse.
TEST(QZTradePriceStepTest, HongKongStepsAndBackLandWhereTheyStarted)
{
    for (const char *start : {"0.01", "0.245", "9.5", "99.5", "4990"}) {
        QString price = QString::fromLatin1(start);
        const qz::TradeDecimal first = qz::TradeDecimal::leadingValue(price);
        for (int i = 0; i < 100; ++i)
            price = QZTradePriceStep::steppedPrice(price, kStepHK, Direction::Up).value_or(price);
        // Without this check a walk in which each step was refused would end at its start and
        // pass.
        EXPECT_GT(qz::TradeDecimal::leadingValue(price), first) << start;
        for (int i = 0; i < 100; ++i)
            price = QZTradePriceStep::steppedPrice(price, kStepHK, Direction::Down).value_or(price);
        EXPECT_EQ(qz::TradeDecimal::leadingValue(price), first)
            << start << " came back as " << price.toStdString();
    }
    QString price = QStringLiteral("0.01");
    for (int i = 0; i < 100; ++i)
        price = *QZTradePriceStep::steppedPrice(price, kStepHK, Direction::Up);
    EXPECT_EQ(price, QStringLiteral("0.110"));
}

TEST(QZTradePriceStepTest, UsStepsACent)
{
    struct Case
    {
        const char *price;
        const char *down;
        const char *up;
    };
    // The result decides the decimals, not the starting price: 0.99 goes up to 1.00 and 1.00 goes
    // down to 0.9900. Empty text counts as zero. A step may land on zero but not below it, so 0.01
    // goes down and 0.0099 does not.
    const Case cases[] = {
        {"", "=", "0.0100"},          {"0.99", "0.9800", "1.00"},
        {"0.9950", "0.9850", "1.01"}, // 1.0050 written with two decimals
        {"1.00", "0.9900", "1.01"},   {"0.01", "0.0000", "0.0200"},
        {"0.0099", "=", "0.0199"},    {"0", "=", "0.0100"},
        {"12.34", "12.33", "12.35"},  {"99999.99", "99999.98", "100000.00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stepped(c.price, kStepUS, Direction::Down), c.down) << c.price;
        EXPECT_EQ(stepped(c.price, kStepUS, Direction::Up), c.up) << c.price;
    }
}

TEST(QZTradePriceStepTest, QuantitiesStepByUnitOrShare)
{
    using qz::TradeEntrySurface;
    struct Case
    {
        const char *quantity;
        qint64 market;
        qint64 unit;
        TradeEntrySurface surface;
        const char *down;
        const char *up;
    };
    // The unit matters in Hong Kong only; a US row with unit 100 still moves by 1. Steps are not
    // aligned to the unit: 150 goes to 50 or 250. With unit 0 the ticket hands back the same
    // number while the pane refuses. The largest qint64 cannot go up.
    const Case cases[] = {
        {"150", kStepHK, 100, TradeEntrySurface::Ticket, "50", "250"},
        {"50", kStepHK, 100, TradeEntrySurface::Ticket, "=", "150"},
        {"1,000", kStepHK, 500, TradeEntrySurface::Ticket, "500", "1,500"},
        {"", kStepHK, 100, TradeEntrySurface::Ticket, "=", "100"},
        {"300", kStepHK, 0, TradeEntrySurface::Ticket, "300", "300"},
        {"300", kStepHK, 0, TradeEntrySurface::Pane, "=", "="},
        {"150", kStepHK, 100, TradeEntrySurface::Pane, "50", "250"},
        {"1", kStepUS, 100, TradeEntrySurface::Ticket, "0", "2"},
        {"0", kStepUS, 100, TradeEntrySurface::Pane, "=", "1"},
        {"9,999", kStepUS, 1, TradeEntrySurface::Pane, "9,998", "10,000"},
        {"9223372036854775807", kStepUS, 1, TradeEntrySurface::Ticket, "9,223,372,036,854,775,806",
         "="},
    };
    for (const Case &c : cases) {
        const auto step = [&](Direction direction) {
            const std::optional<QString> next = QZTradePriceStep::steppedQuantity(
                QString::fromLatin1(c.quantity), c.market, c.unit, direction, c.surface);
            return next ? next->toStdString() : std::string("=");
        };
        EXPECT_EQ(step(Direction::Down), c.down) << c.quantity << " unit " << c.unit;
        EXPECT_EQ(step(Direction::Up), c.up) << c.quantity << " unit " << c.unit;
    }
}

} // namespace
