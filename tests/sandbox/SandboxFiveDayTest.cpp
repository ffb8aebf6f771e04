// The five days (request 68) and day bars (request 34) of a US stock over
// New York's trading calendar, asked of a broker whose market clock is
// pinned around Christmas: the days skip the holiday, every past day is a
// whole session of minutes that wanders and ends on its day bar's close.

#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxMarketClock.h"

#include "SandboxTcpTestClient.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QDateTime>
#include <QMap>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

qint64 newYork(const QDate &date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), QTimeZone("America/New_York")).toMSecsSinceEpoch();
}

// The times a day's price turns by a tenth of its range: a drawn line of
// three or four straight strokes turns at most three times.
int sandboxFiveDayTurns(const HqFiveDayDataVO &day)
{
    QList<double> prices;
    for (const HqMinuteLineDataVO &row : day.data())
        prices.append(std::stod(row.price()));
    if (prices.isEmpty())
        return 0;
    const auto [low, high] = std::minmax_element(prices.begin(), prices.end());
    const double threshold = (*high - *low) / 10.0;
    int turns = 0;
    int direction = 0;
    double pivot = prices.first();
    for (const double price : std::as_const(prices)) {
        if (direction >= 0 && price > pivot) {
            pivot = price;
            direction = 1;
        } else if (direction <= 0 && price < pivot) {
            pivot = price;
            direction = -1;
        } else if (std::abs(price - pivot) >= threshold && threshold > 0) {
            pivot = price;
            direction = -direction;
            ++turns;
        }
    }
    return turns;
}

class SandboxFiveDayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandboxStartTcpBroker(broker, &error)) << error.toStdString();
        ASSERT_TRUE(quote.connectAndInit(broker.quotePort()));
    }

    void pin(qint64 msecs) { SandboxMarketClock::of(&broker)->setPinnedMSecsSinceEpoch(msecs); }

    HqFiveDayDataResponse fiveDay(const char *code)
    {
        HqRealTimeQueryFiveDayRequest query;
        query.set_securitycode(code);
        query.set_datatype("20000");
        const PBResponse *response =
            quote.answer(quote.request(SandboxChartHistory::kFiveDayRequest, &query));
        HqFiveDayDataResponse answer;
        EXPECT_TRUE(response && response->payload().UnpackTo(&answer));
        return answer;
    }

    // The newest day bars by date.
    QMap<QString, HqKlineDataVo> dayBars(const char *code, int limit)
    {
        HqHistoryQueryKlineRequest query;
        query.set_securitycode(code);
        query.set_datatype("20000");
        query.set_type("2");
        query.set_fqtype("0");
        query.set_offset("0");
        query.set_limit(std::to_string(limit));
        const PBResponse *response =
            quote.answer(quote.request(SandboxChartHistory::kKlineRequest, &query));
        HqHistoryQueryKlineResponse answer;
        EXPECT_TRUE(response && response->payload().UnpackTo(&answer));
        QMap<QString, HqKlineDataVo> bars;
        for (const HqKlineDataVo &bar : answer.data())
            bars.insert(QString::fromStdString(bar.klinedate()), bar);
        return bars;
    }

    static QStringList dates(const HqFiveDayDataResponse &five)
    {
        QStringList out;
        for (const HqFiveDayDataVO &day : five.data())
            out.append(QString::fromStdString(day.date()));
        return out;
    }

    QZVirtualTimeScope time;
    SandboxBroker broker;
    SandboxTcpTestClient quote;
};

TEST_F(SandboxFiveDayTest, AUSStocksFiveDaysSkipChristmasAndEachPastDayEndsOnItsDayBar)
{
    pin(newYork(QDate(2026, 12, 28), 11, 0)); // the Monday after Christmas Friday
    const HqFiveDayDataResponse five = fiveDay("AAPL");
    ASSERT_EQ(dates(five),
              (QStringList{"20261221", "20261222", "20261223", "20261224", "20261228"}));

    const QMap<QString, HqKlineDataVo> bars = dayBars("AAPL", 40);
    EXPECT_FALSE(bars.contains("2026-12-25"));
    EXPECT_FALSE(bars.contains("2026-11-26")) << "Thanksgiving";
    ASSERT_TRUE(bars.contains("2026-12-24"));
    ASSERT_TRUE(bars.contains("2026-12-28")) << "today's bar once the session has begun";
    // Christmas Eve's bar closes at 13:00 New York time.
    EXPECT_EQ(bars["2026-12-24"].timestamp(), std::to_string(newYork(QDate(2026, 12, 24), 13, 0)));
    EXPECT_EQ(bars["2026-12-23"].timestamp(), std::to_string(newYork(QDate(2026, 12, 23), 16, 0)));

    for (int d = 0; d < 4; ++d) {
        const HqFiveDayDataVO &day = five.data(d);
        const QString date =
            QDate::fromString(QString::fromStdString(day.date()), QStringLiteral("yyyyMMdd"))
                .toString(QStringLiteral("yyyy-MM-dd"));
        SCOPED_TRACE(date.toStdString());
        ASSERT_TRUE(bars.contains(date));
        const HqKlineDataVo &bar = bars[date];
        // A whole session in the chart's 4-minute points: 99 of them, the
        // early close's 54 ending at 13:00.
        const bool early = d == 3;
        ASSERT_EQ(day.data_size(), early ? 54 : 99);
        EXPECT_EQ(day.data(0).klinedatetime(), "0931");
        EXPECT_EQ(day.data(day.data_size() - 1).klinedatetime(), early ? "1300" : "1600");
        EXPECT_EQ(day.data(day.data_size() - 1).price(), bar.close());
        EXPECT_EQ(day.zsj(), bar.preclose());
        for (const HqMinuteLineDataVO &row : day.data()) {
            ASSERT_LE(std::stod(row.price()), std::stod(bar.high())) << row.klinedatetime();
            ASSERT_GE(std::stod(row.price()), std::stod(bar.low())) << row.klinedatetime();
        }
        EXPECT_GE(sandboxFiveDayTurns(day), 6) << "a day of minutes, not a few straight strokes";
    }

    // Today is today's tape so far.
    const HqFiveDayDataVO &today = five.data(4);
    ASSERT_GT(today.data_size(), 0);
    EXPECT_EQ(today.data(today.data_size() - 1).klinedatetime(), "1101"); // under way since 11:00
    EXPECT_EQ(today.zsj(), bars["2026-12-24"].close());
}

TEST_F(SandboxFiveDayTest, OnTheHolidayItselfTheLastSessionIsShownInFull)
{
    pin(newYork(QDate(2026, 12, 25), 12, 0));
    EXPECT_EQ(SandboxMarketClock::of(&broker)->phase(SandboxMarketClock::Market::US),
              SandboxMarketClock::Phase::Closed);
    const HqFiveDayDataResponse five = fiveDay("AAPL");
    ASSERT_EQ(dates(five),
              (QStringList{"20261218", "20261221", "20261222", "20261223", "20261224"}));
    // Christmas Eve's session, closed at 13:00.
    const HqFiveDayDataVO &last = five.data(4);
    ASSERT_GT(last.data_size(), 0);
    EXPECT_EQ(last.data(last.data_size() - 1).klinedatetime(), "1300");

    const QMap<QString, HqKlineDataVo> bars = dayBars("AAPL", 10);
    EXPECT_EQ(bars.lastKey(), "2026-12-24");
    EXPECT_EQ(five.data(3).data(five.data(3).data_size() - 1).price(), bars["2026-12-23"].close());
}

// Until the pre-market opens at 04:00 the last session is still today's:
// the five days and the day bars end on it, not on a day yet to open.
TEST_F(SandboxFiveDayTest, BeforeNewYorksPreMarketTheLastSessionIsStillToday)
{
    pin(newYork(QDate(2026, 12, 29), 1, 0));
    const HqFiveDayDataResponse five = fiveDay("AAPL");
    ASSERT_EQ(dates(five),
              (QStringList{"20261221", "20261222", "20261223", "20261224", "20261228"}));
    const HqFiveDayDataVO &today = five.data(4);
    ASSERT_GT(today.data_size(), 0);
    EXPECT_EQ(today.data(today.data_size() - 1).klinedatetime(), "1600");
    const QMap<QString, HqKlineDataVo> bars = dayBars("AAPL", 10);
    EXPECT_EQ(bars.lastKey(), "2026-12-28");
    EXPECT_FALSE(bars.contains("2026-12-29"));
}

} // namespace
