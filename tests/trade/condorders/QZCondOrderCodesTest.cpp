// The codes and time texts of a condition order: states, instants built and
// read in the market's zone whatever the computer's zone.

#include "tests/trade/condorders/QZCondOrderZones.h"
#include "trade/condorders/QZCondOrderCodes.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Checks the static functions of QZCondOrderCodes: lookups from code to text, wall-clock texts
// turned into epoch milliseconds and back, and times shortened for display. Expected instants are
// written as UTC texts and converted by a helper here, so they do not rest on the conversion being
// tested. The zone test repeats its table for each zone that forEachComputerZone sets, and takes
// every text to an instant and back again.
qint64 codesUtc(const char *text)
{
    QDateTime utc = QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // fromString gives a local time. setTimeZone keeps the clock reading and changes only the
    // zone, whereas toUTC would shift the reading by the computer's offset.
    utc.setTimeZone(QTimeZone::utc());
    return utc.toMSecsSinceEpoch();
}

TEST(QZCondOrderCodes, StateTextsAndPriceTypes)
{
    // Code 5 lies between known states and still has no text, just like 0 and 7 outside them.
    const std::pair<int, const char *> states[] = {{1, "待触发"}, {2, "触发成功"}, {3, "失效"}, {4, "过期未触发"},
                                                   {5, ""},       {6, "触发失败"}, {0, ""},    {7, ""}};
    for (const auto &[status, text] : states)
        EXPECT_EQ(QZCondOrderCodes::stateText(status), QString::fromUtf8(text)) << status;
    EXPECT_EQ(QZCondOrderCodes::priceTypeLabel(4), QStringLiteral("卖一价"));
    EXPECT_EQ(QZCondOrderCodes::priceTypeLabel(9), QString());
    EXPECT_EQ(QZCondOrderCodes::comparisonTitle(QStringLiteral("1")), QStringLiteral("价格≥"));
    EXPECT_EQ(QZCondOrderCodes::comparisonTitle(QStringLiteral("2")), QStringLiteral("价格≤"));
}

TEST(QZCondOrderCodes, InstantsAreTheMarketsWallClockInEveryComputerZone)
{
    struct Case
    {
        const char *exchange;
        const char *wall;
        const char *utc;
    };
    // The last row catches a conversion that passes through the computer's own zone: with the
    // computer in New York, 02:30 on 8 March does not exist and would be moved by an hour.
    const Case cases[] = {
        {"K", "2026/12/21 10:30:00", "2026-12-21 02:30:00"},
        {"P", "2026/12/21 10:30:00", "2026-12-21 15:30:00"}, // winter: UTC-5
        {"P", "2026/07/21 10:30:00", "2026-07-21 14:30:00"}, // summer: UTC-4
        {"K", "2026/03/08 02:30:00", "2026-03-07 18:30:00"}, // in New York's gap, not Hong Kong's
    };
    forEachComputerZone([&](const char *computer) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(computer) + " " + c.exchange + " " + c.wall);
            const QTimeZone &zone = QZCondOrderCodes::zoneForExchange(QLatin1String(c.exchange));
            const QString ms = QZCondOrderCodes::instantText(QLatin1String(c.wall), zone);
            EXPECT_EQ(ms.toLongLong(), codesUtc(c.utc));
            EXPECT_TRUE(ms.endsWith(QStringLiteral("000")));
            // Read back the same way.
            QString dashed = QLatin1String(c.wall);
            dashed.replace(QLatin1Char('/'), QLatin1Char('-'));
            // The two readers take different separators: instantText wants slashes,
            // serverInstantText wants dashes.
            EXPECT_EQ(QZCondOrderCodes::serverInstantText(dashed, zone), ms);
            EXPECT_EQ(QZCondOrderCodes::dateTimeOfInstant(ms, zone), dashed);
        }
    });
}

TEST(QZCondOrderCodes, TextsThatDoNotParseGiveZero)
{
    const QTimeZone &zone = QZCondOrderCodes::zoneForMarket(0);
    // The dashed text is a good time in the wrong format for instantText. Failure is the text "0",
    // not an empty one; the way back, from instant to text, fails with an empty string.
    for (const char *text : {"", "2026/12/21", "2026-12-21 10:30:00", "2026/13/01 10:00:00", "abc"})
        EXPECT_EQ(QZCondOrderCodes::instantText(QLatin1String(text), zone), QStringLiteral("0")) << text;
    EXPECT_EQ(QZCondOrderCodes::dateTimeOfInstant(QStringLiteral("x"), zone), QString());
}

TEST(QZCondOrderCodes, TimesWithoutTheirYear)
{
    EXPECT_EQ(QZCondOrderCodes::withoutYear(QStringLiteral("2019-05-31 16:00:00")), QStringLiteral("05/31 16:00:00"));
    // A text without a date passes through unchanged.
    EXPECT_EQ(QZCondOrderCodes::withoutYear(QStringLiteral("10:30")), QStringLiteral("10:30"));
    EXPECT_EQ(QZCondOrderCodes::withoutYear(QString()), QString());
}

} // namespace
