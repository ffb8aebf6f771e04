/*
 * Checks how KLineCommon turns protobuf minute rows into chart records, for a single day and for
 * five days. A parser test builds rows with klcmAppend or klcmAddDay, takes an entity from
 * klcmEntity whose market type and stock type steer the volume and decimal rules, runs the parser
 * on it, and reads the result back through klcmMinutes or klcmDays. The numbers in the records are
 * text, so the expectations pin the exact digits and not just the value. The fixture replaces the
 * clock and the zone for these tests, and one test also sets the shared server clock.
 */
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "platform/QZVirtualTime.h"
#include "session/config/QZClientConfig.h"
#include "session/config/QZTimestamper.h"

#include "ChartTickBrokerMessages.pb.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

// 2024-01-02 09:30 in Shanghai.
constexpr qint64 kKlcmMorning = 1704159000000;

// One minute as the server would send it, with the numbers as text. This lets a test pass an empty
// or negative value exactly as the parser will read it.
struct KlcmRow
{
    const char *minute;
    const char *price;
    const char *volume;
    const char *turnOver;
    qint64 timestamp; // 0: none
};

// Adds to whatever the field already holds, so it serves both a plain list of rows and the nested
// list inside a day.
void klcmAppend(google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> *rows,
                std::initializer_list<KlcmRow> minutes)
{
    for (const KlcmRow &m : minutes) {
        HqMinuteLineDataVO *row = rows->Add();
        row->set_klinedatetime(m.minute);
        row->set_price(m.price);
        row->set_volume(m.volume);
        row->set_turnover(m.turnOver);
        // A zero leaves the protobuf field unset instead of sending "0", which is how a test gets
        // a row without a timestamp.
        if (m.timestamp)
            row->set_timestamp(std::to_string(m.timestamp));
    }
}

// The market type chooses the parser's rules: in these tests 0 is Hong Kong, 1 is A-shares and 2
// is the US. The price matters only to tests that look at decimals, so the others keep the
// default.
KLineChartEntity klcmEntity(qint64 marketType, const char *price = "10")
{
    KLineChartEntity entity;
    entity.marketType = marketType;
    entity.stockType = 0;
    entity.price = QString::fromLatin1(price);
    return entity;
}

// Returns a reference into the entity, so the entity must outlive it. When the entity holds
// another record type, the caller gets an empty list and a size check fails cleanly instead of a
// null pointer being read.
const QList<TimeChartRecordEntity> &klcmMinutes(const KLineChartEntity &entity)
{
    // Static because the function returns a reference, which would dangle if this were an ordinary
    // local.
    static const QList<TimeChartRecordEntity> none;
    const auto *minutes = entity.recordsOf<TimeChartRecordEntity>();
    return minutes ? *minutes : none;
}

} // namespace

// GoogleTest builds a new fixture for each test, so the clock starts again at one hour after
// kKlcmMorning every time.
class KLineCommonMinuteTest : public ::testing::Test
{
protected:
    // A machine in a zone no market uses: minutes read in the market's zone.
    QZVirtualTimeScope time{kKlcmMorning + 3600000, QTimeZone("America/Los_Angeles")};
};

// The colon goes after the first two digits. One character is too short and gives an empty label,
// while exactly two still get the colon with nothing behind it.
TEST(KLineCommonMinuteLabel, MinuteString)
{
    const std::pair<const char *, const char *> cases[] = {
        {"0930", "09:30"}, {"09:30", "09:30"}, {"9", ""}, {"", ""}, {"12", "12:"},
    };
    for (const auto &[text, label] : cases)
        EXPECT_EQ(KLineCommon::minuteStringFromeStr(QString::fromLatin1(text)),
                  QLatin1String(label))
            << text;
}

// The average is the running sum of price times volume over the running volume: (10 x 100 + 11 x
// 300) / 400 = 10.75, written with four decimals. The turnover total happens to be the same 4300
// here; VolumeRules tells the two apart.
TEST_F(KLineCommonMinuteTest, RunningAverageAndTotals)
{
    google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> rows;
    klcmAppend(&rows, {{"0930", "10", "100", "1000", kKlcmMorning},
                       {"0931", "11", "300", "3300", kKlcmMorning + 60000}});
    KLineChartEntity entity = klcmEntity(0);
    KLineCommon::_parseTimeChartTradeData(rows, &entity, false, QStringLiteral("9.5"));
    const auto &minutes = klcmMinutes(entity);
    ASSERT_EQ(minutes.size(), 2);
    EXPECT_EQ(minutes[0].date, "09:30");
    EXPECT_EQ(minutes[0].price, "10");
    EXPECT_EQ(minutes[0].volume, "100");
    EXPECT_EQ(minutes[0].amount, "1000");
    EXPECT_EQ(minutes[0].averagePrice, "10.0000");
    EXPECT_EQ(minutes[0].sumVol, "100");
    EXPECT_EQ(minutes[0].sumAmount, "1000");
    EXPECT_EQ(minutes[0].sumAvg, "1000");
    EXPECT_EQ(minutes[0].timestamp, "1704159000000");
    EXPECT_FALSE(minutes[0].emptyRecord);
    EXPECT_EQ(minutes[1].averagePrice, "10.7500");
    EXPECT_EQ(minutes[1].sumVol, "400");
    EXPECT_EQ(minutes[1].sumAmount, "4300");
    EXPECT_EQ(minutes[1].sumAvg, "4300");
}

// While the total volume is zero there is nothing to divide by, so the average shows the previous
// close passed in, 9.87. The first traded minute replaces it completely: 10.4 x 50 / 50 = 10.4.
TEST_F(KLineCommonMinuteTest, PreviousCloseUntilVolumeTrades)
{
    google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> rows;
    klcmAppend(&rows, {{"0930", "10", "0", "0", kKlcmMorning},
                       {"0931", "10.2", "", "", kKlcmMorning + 60000},
                       {"0932", "10.4", "50", "520", kKlcmMorning + 120000},
                       {"0933", "10.6", "0", "0", kKlcmMorning + 180000}});
    KLineChartEntity entity = klcmEntity(0);
    KLineCommon::_parseTimeChartTradeData(rows, &entity, false, QStringLiteral("9.87"));
    const auto &minutes = klcmMinutes(entity);
    ASSERT_EQ(minutes.size(), 4);
    EXPECT_EQ(minutes[0].averagePrice, "9.8700");
    EXPECT_EQ(minutes[1].averagePrice, "9.8700");
    EXPECT_EQ(minutes[1].sumVol, "0");
    EXPECT_EQ(minutes[2].averagePrice, "10.4000");
    // A minute without volume leaves the average where it was.
    EXPECT_EQ(minutes[3].averagePrice, "10.4000");
}

// Parses the same two rows under three sets of rules, so that differences in the results come only
// from the market type and the index flag.
TEST_F(KLineCommonMinuteTest, VolumeRules)
{
    google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> rows;
    klcmAppend(&rows, {{"0930", "10", "12345", "123450", kKlcmMorning},
                       {"0931", "20", "-50", "0", kKlcmMorning + 60000}});

    // A-shares: lots of 100, truncated, and the lots weigh the average.
    KLineChartEntity ashare = klcmEntity(1);
    KLineCommon::_parseTimeChartTradeData(rows, &ashare, false, QStringLiteral("10"));
    ASSERT_EQ(klcmMinutes(ashare).size(), 2);
    EXPECT_EQ(klcmMinutes(ashare)[0].volume, "123");
    // 123 lots x 10 = 1230. Neither the raw volume nor the turnover, which both lead to 123450,
    // would give this sum.
    EXPECT_EQ(klcmMinutes(ashare)[0].sumAvg, "1230");
    // -50 in lots is 0 (truncated toward zero).
    EXPECT_EQ(klcmMinutes(ashare)[1].volume, "0");

    // Elsewhere a negative volume shows as "0" and weighs nothing.
    KLineChartEntity hk = klcmEntity(0);
    KLineCommon::_parseTimeChartTradeData(rows, &hk, false, QStringLiteral("10"));
    ASSERT_EQ(klcmMinutes(hk).size(), 2);
    EXPECT_EQ(klcmMinutes(hk)[1].volume, "0");
    // The total stays at the first minute's 12345. Adding the raw -50 would make it 12295.
    EXPECT_EQ(klcmMinutes(hk)[1].sumVol, "12345");
    EXPECT_EQ(klcmMinutes(hk)[1].averagePrice, "10.0000");

    // A Hong Kong index weighs by turnover.
    KLineChartEntity index = klcmEntity(0);
    // The third argument marks an index. The turnover of 123450 then stands in the volume field
    // and in its total, in place of the 12345 shares.
    KLineCommon::_parseTimeChartTradeData(rows, &index, true, QStringLiteral("10"));
    ASSERT_EQ(klcmMinutes(index).size(), 2);
    EXPECT_EQ(klcmMinutes(index)[0].volume, "123450");
    EXPECT_EQ(klcmMinutes(index)[0].sumVol, "123450");
    EXPECT_EQ(klcmMinutes(index)[0].amount, "123450");
}

// A row with no timestamp is stamped with the server's time and not the local clock, which the
// fixture puts at kKlcmMorning + 3600000.
TEST_F(KLineCommonMinuteTest, RowWithoutTimestampTakesServerClock)
{
    // The server runs a minute ahead of this machine.
    QZTimestamper *serverClock = QZClientConfig::shareClientConfig()->timestamper();
    // The text has to be set before parseTimestamp is called, since that call takes no argument
    // and works from what was stored.
    serverClock->setSysTimestamp(QString::number(kKlcmMorning + 60000));
    serverClock->parseTimestamp();
    google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> rows;
    klcmAppend(&rows, {{"0930", "10", "1", "10", 0}});
    KLineChartEntity hk = klcmEntity(0);
    KLineCommon::_parseTimeChartTradeData(rows, &hk, false, QStringLiteral("10"));
    KLineChartEntity us = klcmEntity(2);
    KLineCommon::_parseTimeChartTradeData(rows, &us, false, QStringLiteral("10"));
    // Stopped before the assertions, because a failing ASSERT leaves the test at once and would
    // skip it. The timestamper is shared, so a running timer would reach into later tests.
    serverClock->stopTimer();
    ASSERT_EQ(klcmMinutes(hk).size(), 1);
    EXPECT_EQ(klcmMinutes(hk)[0].timestamp, QString::number(kKlcmMorning + 60000));
    // The same moment for a US stock: its chart reads it in New York's zone.
    ASSERT_EQ(klcmMinutes(us).size(), 1);
    EXPECT_EQ(klcmMinutes(us)[0].timestamp, QString::number(kKlcmMorning + 60000));
}

// An empty day still replaces the old records, so a chart does not keep bars of another type.
// FiveDaysWithoutDaysLeavesRows shows the opposite rule for five days.
TEST_F(KLineCommonMinuteTest, NoRowsOrNoEntity)
{
    google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> rows;
    KLineChartEntity entity = klcmEntity(0);
    entity.records = QList<KLineChartRecordEntity>(2);
    KLineCommon::_parseTimeChartTradeData(rows, &entity, false, QStringLiteral("10"));
    // The type is checked as well as the count: the two candle records must have given way to an
    // empty list of minute records.
    ASSERT_NE(entity.recordsOf<TimeChartRecordEntity>(), nullptr);
    EXPECT_EQ(entity.recordCount(), 0);
    klcmAppend(&rows, {{"0930", "10", "1", "10", kKlcmMorning}});
    // Nothing is left to inspect here; the test passes if a null entity is tolerated without a
    // crash.
    KLineCommon::_parseTimeChartTradeData(rows, nullptr, false, QStringLiteral("10"));
}

// ---- Five days --------------------------------------------------------------------------

namespace {

// The day's previous close is sent in the zsj field and comes back as yClose in the parsed record.
void klcmAddDay(google::protobuf::RepeatedPtrField<HqFiveDayDataVO> *days, const char *date,
                const char *yClose, std::initializer_list<KlcmRow> minutes)
{
    HqFiveDayDataVO *day = days->Add();
    day->set_date(date);
    day->set_zsj(yClose);
    klcmAppend(day->mutable_data(), minutes);
}

// The five-day counterpart of klcmMinutes, with the same rule that the entity must outlive the
// reference.
const QList<FiveDayTimeChartRecordEntity> &klcmDays(const KLineChartEntity &entity)
{
    static const QList<FiveDayTimeChartRecordEntity> none;
    const auto *days = entity.recordsOf<FiveDayTimeChartRecordEntity>();
    return days ? *days : none;
}

} // namespace

// Covers what differs from the single-day parser: totals restart with each day, a day without
// volume so far shows the minute's own price, and a negative volume is kept.
TEST_F(KLineCommonMinuteTest, FiveDays)
{
    google::protobuf::RepeatedPtrField<HqFiveDayDataVO> days;
    klcmAddDay(&days, "20240102", "9.9",
               {{"0930", "10", "0", "0", kKlcmMorning},
                {"0931", "10", "100", "1000", kKlcmMorning + 60000},
                {"0932", "11", "300", "3300", kKlcmMorning + 120000}});
    klcmAddDay(&days, "20240103", "10.75",
               {{"0930", "12", "-10", "0", kKlcmMorning + 86400000},
                {"0931", "12.5", "20", "250", kKlcmMorning + 86460000}});
    KLineChartEntity entity = klcmEntity(0, "10.5"); // Hong Kong stock: 3 decimals
    KLineCommon::_parseFiveDayTimeChartTradeData(days, &entity, false);
    const auto &parsed = klcmDays(entity);
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_EQ(parsed[0].date, "20240102");
    EXPECT_EQ(parsed[0].yClose, "9.9");
    ASSERT_EQ(parsed[0].records.size(), 3);
    // The 9.9 of the previous close is not used here, although the single-day parser would fall
    // back to it.
    EXPECT_EQ(parsed[0].records[0].date, "01/02 09:30");
    // No volume yet: the minute's own price.
    EXPECT_EQ(parsed[0].records[0].averagePrice, "10.000");
    EXPECT_EQ(parsed[0].records[1].amount, "1000");
    EXPECT_EQ(parsed[0].records[2].averagePrice, "10.750");
    EXPECT_EQ(parsed[0].records[2].sumVol, "400");
    EXPECT_EQ(parsed[0].records[2].sumAmount, "4300");
    EXPECT_EQ(parsed[0].records[2].sumAvg, "4300");

    // The second day starts from zero and adds a negative volume as it comes.
    ASSERT_EQ(parsed[1].records.size(), 2);
    EXPECT_EQ(parsed[1].records[0].date, "01/03 09:30");
    EXPECT_EQ(parsed[1].records[0].volume, "-10");
    EXPECT_EQ(parsed[1].records[0].sumVol, "-10");
    // 12 x -10 = -120, taken from price and volume, since the turnover of this row is 0.
    EXPECT_EQ(parsed[1].records[0].sumAvg, "-120");
    EXPECT_EQ(parsed[1].records[1].sumVol, "10");
    EXPECT_EQ(parsed[1].records[1].averagePrice, "13.000"); // (250 - 120) / 10
}

// Labels must not depend on the machine's zone. Read in Los Angeles, kKlcmMorning would be 17:30
// on 1 January and the label would be wrong in both day and time.
TEST_F(KLineCommonMinuteTest, FiveDayLabelsAreTheMarketsWallClock)
{
    // 09:30 of 2 January in Hong Kong and in New York, where it is winter.
    const qint64 newYorkOpen =
        QDateTime(QDate(2024, 1, 2), QTime(9, 30), QTimeZone("America/New_York")).toMSecsSinceEpoch();
    struct Case
    {
        qint64 market;
        qint64 timestamp;
    };
    // Hong Kong and Shanghai are both eight hours ahead of UTC, so one timestamp is 09:30 in
    // either market.
    for (const Case &c : {Case{0, kKlcmMorning}, Case{1, kKlcmMorning}, Case{2, newYorkOpen}}) {
        google::protobuf::RepeatedPtrField<HqFiveDayDataVO> days;
        klcmAddDay(&days, "20240102", "9.9", {{"0930", "10", "1", "10", c.timestamp}});
        KLineChartEntity entity = klcmEntity(c.market);
        KLineCommon::_parseFiveDayTimeChartTradeData(days, &entity, false);
        ASSERT_EQ(klcmDays(entity).size(), 1);
        ASSERT_EQ(klcmDays(entity)[0].records.size(), 1);
        EXPECT_EQ(klcmDays(entity)[0].records[0].date, "01/02 09:30") << c.market;
    }
}

// Combines the fallback label with the decimal rules: two decimals for the index and four for the
// US stock.
TEST_F(KLineCommonMinuteTest, FiveDayDecimalsIndexAndLabels)
{
    google::protobuf::RepeatedPtrField<HqFiveDayDataVO> days;
    // A timestamp beyond any date: the label comes from the day and the minute.
    klcmAddDay(&days, "20240102", "100", {{"0930", "101", "5", "5000", 0}});
    // Set directly on the message because klcmAppend writes a qint64, which cannot hold a number
    // this large.
    days.Mutable(0)->mutable_data(0)->set_timestamp("1e300");
    // "123" is not a full date, so the label loses its day part but keeps the separating space,
    // giving " 09:31".
    klcmAddDay(&days, "123", "100", {{"0931", "101", "5", "5000", 0}});
    days.Mutable(1)->mutable_data(0)->set_timestamp("1e300");

    KLineChartEntity index = klcmEntity(0, "18000");
    index.stockType = 1; // an index: 2 decimals, turnover as volume, no amount
    KLineCommon::_parseFiveDayTimeChartTradeData(days, &index, true);
    const auto &parsed = klcmDays(index);
    ASSERT_EQ(parsed.size(), 2);
    const TimeChartRecordEntity &minute = parsed[0].records.at(0);
    EXPECT_EQ(minute.date, "01/02 09:30");
    EXPECT_EQ(minute.volume, "5000");
    EXPECT_EQ(minute.amount, "0");
    // The running amount still adds the turnover, even though the minute's own amount is "0" for
    // an index.
    EXPECT_EQ(minute.sumAmount, "5000");
    EXPECT_EQ(minute.averagePrice, "101.00");
    EXPECT_EQ(parsed[1].records.at(0).date, " 09:31");

    KLineChartEntity us = klcmEntity(2, "0.5");
    KLineCommon::_parseFiveDayTimeChartTradeData(days, &us, false);
    // Without the index flag the volume of 5 weighs the price: 101 x 5 / 5 = 101. Dividing the
    // turnover instead would give 5000 / 5 = 1000.
    EXPECT_EQ(klcmDays(us).at(0).records.at(0).averagePrice, "101.0000");
}

// With no days the parser returns without touching the entity, so the two candle records already
// there survive.
TEST_F(KLineCommonMinuteTest, FiveDaysWithoutDaysLeavesRows)
{
    google::protobuf::RepeatedPtrField<HqFiveDayDataVO> days;
    KLineChartEntity entity = klcmEntity(0);
    entity.records = QList<KLineChartRecordEntity>(2);
    KLineCommon::_parseFiveDayTimeChartTradeData(days, &entity, false);
    EXPECT_EQ(entity.recordCount(), 2);
}
