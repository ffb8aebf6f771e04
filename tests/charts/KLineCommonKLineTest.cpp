/*
 * Checks how server rows become K-line bars and how notices are attached to them. Day and minute
 * rows go through separate parsers, which fill the fields, convert volumes by market, mark the
 * time-axis separators and add volume averages. The separator rules are also tested directly, with
 * the remembered month, year, day or hour passed from call to call. The notice tests put dated
 * rows onto finished bars, matching by day, week or month according to the chart's kind.
 */
#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "platform/QZVirtualTime.h"
#include "tests/charts/ChartTechModelsScope.h"

#include "ChartTickBrokerMessages.pb.h"
#include "MessageNewsMessages.pb.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <array>
#include <vector>

namespace {

// Chart kinds used below: 2 is day, 3 week, 4 month, 5 and 6 minute bars. Market 0 is the Hong
// Kong case, 1 the A-share case with volume in lots, 2 the US case read in New York time.
KLineChartEntity klckEntity(qint64 entityType, qint64 marketType = 0)
{
    KLineChartEntity entity;
    entity.entityType = entityType;
    entity.marketType = marketType;
    return entity;
}

// Prices every test row shares.
template <typename Row> void klckPrices(Row *row)
{
    row->set_open("10");
    row->set_high("11");
    row->set_low("9");
    row->set_close("10.5");
    row->set_preclose("10.2");
}

// The timestamp is the same whatever the date, so tests that add several days rely on the date
// text alone. The returned row belongs to the list.
HqKlineDataVo *klckDayRow(google::protobuf::RepeatedPtrField<HqKlineDataVo> *rows, const char *date,
                          const char *volume = "100")
{
    HqKlineDataVo *row = rows->Add();
    row->set_klinedate(date);
    klckPrices(row);
    row->set_volume(volume);
    row->set_turnover("1050");
    row->set_timestamp("1704124800000");
    row->set_volumenotcurrent("500000");
    row->set_turnovernotcurrent("52500");
    row->set_floatshare("1000000");
    return row;
}

} // namespace

class KLineCommonKLineTest : public ::testing::Test
{
protected:
    // A machine in a zone no market uses: bars read in the market's zone.
    QZVirtualTimeScope time{QZVirtualClock::kDefaultStartMSecs, QTimeZone("America/Los_Angeles")};
    // Parsing also computes volume averages from the stored periods, so the store has to hold
    // known values, and a test that changes them must not affect the next.
    ChartTechModelsScope models;
};

TEST_F(KLineCommonKLineTest, DayBarFields)
{
    google::protobuf::RepeatedPtrField<HqKlineDataVo> rows;
    klckDayRow(&rows, "2024-01-02", "250000");
    const KLineChartEntity hk = klckEntity(2, 0);
    const QList<KLineChartRecordEntity> bars = KLineCommon::_parseKlineTradeData(rows, &hk, false);
    ASSERT_EQ(bars.size(), 1);
    const KLineChartRecordEntity &bar = bars[0];
    EXPECT_EQ(bar.date, "2024-01-02");
    EXPECT_EQ(bar.timestamp, "1704124800000");
    EXPECT_EQ(bar.open, "10");
    EXPECT_EQ(bar.high, "11");
    EXPECT_EQ(bar.low, "9");
    EXPECT_EQ(bar.price, "10.5");
    EXPECT_EQ(bar.yClose, "10.2");
    EXPECT_EQ(bar.volume, "250000");
    EXPECT_EQ(bar.amount, "1050");
    EXPECT_EQ(bar.volumeNotCurrent, "500000");
    EXPECT_EQ(bar.turnOverNotCurrent, "52500");
    EXPECT_EQ(bar.floatShare, "1000000");

    // Market 1 counts in lots of 100 shares: 250000 becomes 2500 and 500000 becomes 5000.
    const KLineChartEntity ashare = klckEntity(2, 1);
    const auto lots = KLineCommon::_parseKlineTradeData(rows, &ashare, false);
    ASSERT_EQ(lots.size(), 1);
    EXPECT_EQ(lots[0].volume, "2500");
    EXPECT_EQ(lots[0].volumeNotCurrent, "5000");

    // For an index the volume fields take the turnover instead: 1050 and 52500 replace 250000 and
    // 500000.
    const auto index = KLineCommon::_parseKlineTradeData(rows, &hk, true);
    ASSERT_EQ(index.size(), 1);
    EXPECT_EQ(index[0].volume, "1050");
    EXPECT_EQ(index[0].volumeNotCurrent, "52500");
}

TEST_F(KLineCommonKLineTest, NoRowsNoBars)
{
    google::protobuf::RepeatedPtrField<HqKlineDataVo> rows;
    const KLineChartEntity entity = klckEntity(2);
    EXPECT_TRUE(KLineCommon::_parseKlineTradeData(rows, &entity, false).isEmpty());
    klckDayRow(&rows, "2024-01-02");
    // A null entity gives an empty list even though a row is there.
    EXPECT_TRUE(KLineCommon::_parseKlineTradeData(rows, nullptr, false).isEmpty());
    google::protobuf::RepeatedPtrField<HqMinuteDataVo> minutes;
    EXPECT_TRUE(KLineCommon::_parseMinuteKlineDatas(minutes, &entity, false).isEmpty());
}

TEST_F(KLineCommonKLineTest, DaySeparatorsWhileParsing)
{
    google::protobuf::RepeatedPtrField<HqKlineDataVo> rows;
    for (const char *date : {"2019-12-30", "2019-12-31", "2020-01-02", "2020-02-03"})
        klckDayRow(&rows, date);
    // The first bar has no predecessor, so it counts as the start of a year (10 for 2019). The
    // next day is no boundary (3), 2020 begins with 13, and February is a plain month start (5).
    // The three chart kinds share these values.
    const qint64 expected[] = {10, 3, 13, 5};
    for (const qint64 kind : {2, 3, 4}) {
        const KLineChartEntity entity = klckEntity(kind);
        const auto bars = KLineCommon::_parseKlineTradeData(rows, &entity, false);
        ASSERT_EQ(bars.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bars[i].sepType, expected[i]) << kind << " " << i;
    }
    // Off the day, week and month charts every bar is "no boundary".
    const KLineChartEntity minute = klckEntity(5);
    for (const KLineChartRecordEntity &bar :
         KLineCommon::_parseKlineTradeData(rows, &minute, false))
        EXPECT_EQ(bar.sepType, 3);
}

// The parser reads the separators from the server's texts; each bar's kind
// is the one the rule gives its date after the bar before, whatever the text
// (wide digits, other marks, no dashes).
TEST_F(KLineCommonKLineTest, DaySeparatorsWhileParsingFollowTheRuleForAnyText)
{
    const char *const dates[] = {"2019-12-30", "２０２０-01-02", "2020-01-03", "2020-03-31",
                                 "2020-04-01", "2020/04/02",     "2020-04-03", "年-01-05",
                                 "年-01-06",   "2021-09-30",     "2021-10-08", "20211011"};
    google::protobuf::RepeatedPtrField<HqKlineDataVo> rows;
    for (const char *date : dates)
        klckDayRow(&rows, date);
    const KLineChartEntity entity = klckEntity(2);
    const auto bars = KLineCommon::_parseKlineTradeData(rows, &entity, false);
    ASSERT_EQ(bars.size(), qsizetype(std::size(dates)));
    // Month and year carry over from bar to bar, as in the parser, so the replay must go through
    // the dates in order and declare them outside the loop.
    QString month, year;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        // The expected kind comes from the rule itself and not from a table, so this checks that
        // both paths agree; the tests below pin the values.
        const qint64 kind = KLineCommon::_sepTypeWithData(QString::fromUtf8(dates[i]), &month, &year, 2);
        EXPECT_EQ(bars[i].sepType, kind) << dates[i];
    }
}

TEST(KLineCommonSeparator, DayKindsAfterAPreviousBar)
{
    struct Case
    {
        const char *previous;
        const char *date;
        qint64 kind;
    };
    // April and October starts give 6, July 7, and another month such as May 5. January gives a
    // kind that depends on the year: 8 for 2021, 11 for 2025, 12 for 2030, 13 for 2040. A day
    // within the same month gives 3.
    const Case cases[] = {
        {"2020-03-31", "2020-04-01", 6},  {"2020-09-30", "2020-10-08", 6},
        {"2020-06-30", "2020-07-01", 7},  {"2020-12-31", "2021-01-04", 8},
        {"2023-12-29", "2024-01-02", 9},  {"2025-12-31", "2026-01-02", 9},
        {"2024-12-31", "2025-01-02", 11}, {"2029-12-31", "2030-01-02", 12},
        {"2039-12-30", "2040-01-02", 13}, {"2020-04-30", "2020-05-06", 5},
        {"2020-04-01", "2020-04-02", 3},  {"2027-12-31", "2028-01-03", 10},
    };
    for (const Case &c : cases) {
        QString month, year;
        // This result is not needed; the call fills the remembered month and year so that the next
        // date has something to be compared with.
        KLineCommon::_sepTypeWithData(QString::fromLatin1(c.previous), &month, &year, 2);
        EXPECT_EQ(KLineCommon::_sepTypeWithData(QString::fromLatin1(c.date), &month, &year, 2),
                  c.kind)
            << c.date;
    }
}

TEST(KLineCommonSeparator, MalformedDayDateKeepsTheRememberedOne)
{
    QString month, year;
    EXPECT_EQ(KLineCommon::_sepTypeWithData(QStringLiteral("2020-01-02"), &month, &year, 2), 13);
    // Without dashes the date cannot be split, so the kind is 0 and the remembered values stay.
    // That is why the February date after it gives 5, a month start, and not the year start an
    // empty memory would give.
    EXPECT_EQ(KLineCommon::_sepTypeWithData(QStringLiteral("2020/01/03"), &month, &year, 2), 0);
    EXPECT_EQ(month, "01");
    EXPECT_EQ(year, "2020");
    EXPECT_EQ(KLineCommon::_sepTypeWithData(QStringLiteral("2020-02-03"), &month, &year, 2), 5);
    // Off the day, week and month charts nothing is remembered either.
    EXPECT_EQ(KLineCommon::_sepTypeWithData(QStringLiteral("2021-01-04"), &month, &year, 6), 3);
    EXPECT_EQ(year, "2020");
}

// Covers the order of precedence: a new month (5) outranks a new day (3), which outranks a new
// hour (2). The bar 01-03 09:31 changes both day and hour and gives 3. Within the hour, 10:31
// after 10:01 is a half-hour mark (1).
TEST(KLineCommonSeparator, MinuteKinds)
{
    struct Case
    {
        const char *date;
        qint64 kind;
    };
    // One bar after another, each against the one before.
    const Case cases[] = {
        {"01-02 09:31 x", 5}, // nothing remembered: a month begins
        {"01-02 09:32 x", 0},    {"01-02 10:01 x", 2}, {"01-02 10:31 x", 1},
        {"01-03 09:31 x", 3},    {"02-01 09:31 x", 5}, {"02-01 09:45", 0}, // two parts
        {"0201 09:46 x", 0},                                               // a date without "-"
        {"02-01-07 10:01 x", 2}, // one part of exactly two fields is enough
        {"02-01 10:01:30 x", 2},
    };
    QString hour, day, month;
    for (const Case &c : cases)
        EXPECT_EQ(KLineCommon::_sepTypeMinuteKlineWithData(QString::fromLatin1(c.date), &hour, &day,
                                                           &month, 5, 0),
                  c.kind)
            << c.date;
    EXPECT_EQ(hour, "10");
    // The kinds 2, 4 and 11 take no minute separators. The date is in March, so a remembered month
    // still "02" afterwards shows that these calls leave the memory alone.
    for (const qint64 kind : {2, 4, 11})
        EXPECT_EQ(KLineCommon::_sepTypeMinuteKlineWithData(QStringLiteral("03-01 09:31 x"), &hour,
                                                           &day, &month, kind, 0),
                  0);
    EXPECT_EQ(month, "02");
}

// ---- Minute bars ------------------------------------------------------------------------

namespace {

// minuteDate matters when the timestamp gives no date; the other rows leave it empty and take
// their date from the timestamp.
void klckMinuteRow(google::protobuf::RepeatedPtrField<HqMinuteDataVo> *rows, const char *timestamp,
                   const char *volume, const char *turnOver, const char *minuteDate = "")
{
    HqMinuteDataVo *row = rows->Add();
    row->set_minutedate(minuteDate);
    klckPrices(row);
    row->set_volume(volume);
    row->set_turnover(turnOver);
    row->set_timestamp(timestamp);
    row->set_floatshare("1000");
}

} // namespace

TEST_F(KLineCommonKLineTest, MinuteBarsOfTwoDays)
{
    google::protobuf::RepeatedPtrField<HqMinuteDataVo> rows;
    klckMinuteRow(&rows, "1704159060000", "100", "1000");        // 2024-01-02 09:31
    klckMinuteRow(&rows, "1704159120000", "200", "2000.5");      // 09:32
    klckMinuteRow(&rows, "1704160860000", "300", "3000");        // 10:01
    klckMinuteRow(&rows, "1704162660000", "400", "4000");        // 10:31
    klckMinuteRow(&rows, "1704245460000", "50", "500");          // 2024-01-03 09:31
    // The bar takes the server's text as its date and still counts as part of 3 January: its
    // volume adds to the day's total (50 + 5 = 55) and it starts no separator.
    klckMinuteRow(&rows, "1e300", "5", "50", "01-03 09:32 Wed"); // no date: the server's text
    klckMinuteRow(&rows, "1706751060000", "70", "700");          // 2024-02-01 09:31
    const KLineChartEntity entity = klckEntity(5);
    const auto bars = KLineCommon::_parseMinuteKlineDatas(rows, &entity, false);
    ASSERT_EQ(bars.size(), 7);

    EXPECT_EQ(bars[0].date, "2024-01-02 09:31");
    EXPECT_EQ(bars[0].price, "10.5");
    EXPECT_EQ(bars[0].yClose, "10.2");
    EXPECT_EQ(bars[0].floatShare, "1000");
    // Running totals within a day: 100, 100+200, 300+300, 600+400, then from 50 again on the next
    // day and from 70 on 1 February.
    const char *const volumes[] = {"100", "300", "600", "1000", "50", "55", "70"};
    // Turnover totals are printed with six decimals, unlike the volumes: 1000 + 2000.5 gives
    // "3000.500000".
    const char *const turnovers[] = {"1000.000000", "3000.500000", "6000.500000", "10000.500000",
                                     "500.000000",  "550.000000",  "700.000000"};
    // Month start, nothing, new hour, half hour, new day, nothing, month start.
    const qint64 separators[] = {5, 0, 2, 1, 3, 0, 5};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(bars[i].volumeNotCurrent, QLatin1String(volumes[i])) << i;
        EXPECT_EQ(bars[i].turnOverNotCurrent, QLatin1String(turnovers[i])) << i;
        EXPECT_EQ(bars[i].sepType, separators[i]) << i;
    }
    EXPECT_EQ(bars[5].date, "01-03 09:32 Wed");
    EXPECT_EQ(bars[6].date, "2024-02-01 09:31");

    // Day charts do not take minute separators.
    const KLineChartEntity day = klckEntity(2);
    // Here a bar without a separator has 0, while the day parser gives 3 in the same situation.
    for (const KLineChartRecordEntity &bar : KLineCommon::_parseMinuteKlineDatas(rows, &day, false))
        EXPECT_EQ(bar.sepType, 0);
}

TEST_F(KLineCommonKLineTest, AUSStocksMinuteBarsReadInNewYorkTime)
{
    // 09:31 and 15:59 of one New York day, 16:00 and 20:00 in summer.
    google::protobuf::RepeatedPtrField<HqMinuteDataVo> rows;
    klckMinuteRow(&rows, "1704205860000", "100", "1000"); // 2024-01-02 09:31 EST
    // This is 04:59 on 3 January in Beijing, so a day split by Beijing time would restart the
    // total at 200 instead of reaching 300.
    klckMinuteRow(&rows, "1704229140000", "200", "2000"); // 2024-01-02 15:59 EST
    // 20:00 UTC. Daylight saving makes it 16:00; the winter offset would give 15:00.
    klckMinuteRow(&rows, "1719950400000", "300", "3000"); // 2024-07-02 16:00 EDT
    const KLineChartEntity entity = klckEntity(5, 2);
    const auto bars = KLineCommon::_parseMinuteKlineDatas(rows, &entity, false);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars[0].date, "2024-01-02 09:31");
    EXPECT_EQ(bars[1].date, "2024-01-02 15:59");
    EXPECT_EQ(bars[1].volumeNotCurrent, "300") << "one New York day, though two in Beijing";
    EXPECT_EQ(bars[2].date, "2024-07-02 16:00");
}

TEST_F(KLineCommonKLineTest, MinuteBarVolumes)
{
    google::protobuf::RepeatedPtrField<HqMinuteDataVo> rows;
    klckMinuteRow(&rows, "1704159060000", "12345", "1000");
    const KLineChartEntity ashare = klckEntity(6, 1);
    const auto lots = KLineCommon::_parseMinuteKlineDatas(rows, &ashare, false);
    ASSERT_EQ(lots.size(), 1);
    // 12345 shares are 123.45 lots, held as the whole number 123. The running total is in lots
    // too.
    EXPECT_EQ(lots[0].volume, "123");
    EXPECT_EQ(lots[0].volumeNotCurrent, "123");
    // The index rule comes before the lot rule: the turnover of 1000 is taken as it is, not
    // divided by 100, although the market is 1.
    const auto index = KLineCommon::_parseMinuteKlineDatas(rows, &ashare, true);
    ASSERT_EQ(index.size(), 1);
    EXPECT_EQ(index[0].volume, "1000");
    EXPECT_EQ(index[0].volumeNotCurrent, "1000");
}

TEST_F(KLineCommonKLineTest, VolumeAveragesWithTheMembersPeriods)
{
    // Starting from the stored model keeps its other settings as they are; just the three periods
    // change. The model has to be stored before the rows are parsed, because the parser computes
    // the averages.
    QZTechIndexVOLModel vol = models.get<QZTechIndexVOLModel>(QStringLiteral("VOL"));
    vol.setMovingAvgPeriod1(2);
    vol.setMovingAvgPeriod2(3);
    vol.setMovingAvgPeriod3(1); // clamped to 2
    models.set(QStringLiteral("VOL"), vol);
    google::protobuf::RepeatedPtrField<HqKlineDataVo> rows;
    klckDayRow(&rows, "2024-01-02", "10");
    klckDayRow(&rows, "2024-01-03", "20");
    klckDayRow(&rows, "2024-01-04", "31");
    const KLineChartEntity entity = klckEntity(2);
    const auto bars = KLineCommon::_parseKlineTradeData(rows, &entity, false);
    ASSERT_EQ(bars.size(), 3);
    ASSERT_TRUE(bars[0].volMaObj.has_value());
    // The record is present from the first bar on; an average whose period is not yet filled is an
    // empty text.
    EXPECT_EQ(*bars[0].volMaObj, VolMAItem::volItemWithMa1("", "", ""));
    EXPECT_EQ(*bars[1].volMaObj, VolMAItem::volItemWithMa1("15", "", "15"));
    // Averages are cut to whole numbers: (20+31)/2 = 25.5 gives 25, and (10+20+31)/3 = 20.33 gives
    // 20.
    EXPECT_EQ(*bars[2].volMaObj, VolMAItem::volItemWithMa1("25", "20", "25"));

    google::protobuf::RepeatedPtrField<HqMinuteDataVo> minutes;
    klckMinuteRow(&minutes, "1704159060000", "10", "1");
    klckMinuteRow(&minutes, "1704159120000", "20", "1");
    const KLineChartEntity minuteEntity = klckEntity(5);
    const auto minuteBars = KLineCommon::_parseMinuteKlineDatas(minutes, &minuteEntity, false);
    ASSERT_EQ(minuteBars.size(), 2);
    ASSERT_TRUE(minuteBars[1].volMaObj.has_value());
    EXPECT_EQ(minuteBars[1].volMaObj->ma1, "15");
}

// ---- Info mines -------------------------------------------------------------------------

namespace {

// The bars carry a date and no other field, which is what the matching of notices goes by. The
// caller lists them oldest first, as the sweep moves forward through them.
KLineChartEntity klckBarsDated(qint64 entityType, std::initializer_list<const char *> dates)
{
    KLineChartEntity entity = klckEntity(entityType);
    QList<KLineChartRecordEntity> bars;
    for (const char *date : dates) {
        KLineChartRecordEntity bar;
        bar.date = QString::fromLatin1(date);
        bars.append(bar);
    }
    entity.records = bars;
    return entity;
}

std::shared_ptr<InfoMineQueryListResponse>
klckMines(std::initializer_list<const char *> dividends,
          std::initializer_list<const char *> finReports = {},
          std::initializer_list<const char *> bulletins = {})
{
    // Shared ownership matters: the bars keep pointers to rows inside this answer, so it has to
    // live as long as they do.
    auto answer = std::make_shared<InfoMineQueryListResponse>();
    for (const char *date : dividends) {
        DividendDataVo *row = answer->add_dividendlist();
        row->set_date(date);
        // The message names the date, so a test can tell which dividend reached a bar.
        row->set_message(std::string("dividend ") + date);
    }
    for (const char *date : finReports)
        answer->add_finreportlist()->set_date(date);
    for (const char *date : bulletins)
        answer->add_bulletinlist()->set_date(date);
    return answer;
}

// Per bar, the count of dividends, financial reports and bulletins.
std::vector<std::array<qsizetype, 3>> klckCounts(const KLineChartEntity &entity)
{
    std::vector<std::array<qsizetype, 3>> counts;
    for (const KLineChartRecordEntity &bar : *entity.recordsOf<KLineChartRecordEntity>())
        counts.push_back(
            {bar.dividendtArr.size(), bar.finReportArr.size(), bar.bulletinArr.size()});
    return counts;
}

using KlckCounts = std::vector<std::array<qsizetype, 3>>;

} // namespace

TEST_F(KLineCommonKLineTest, InfoMinesOnDayBars)
{
    // Friday, Monday, Tuesday.
    KLineChartEntity entity = klckBarsDated(2, {"2020-01-03", "2020-01-06", "2020-01-07"});
    // The dividend of 2 January is older than the first bar and goes to it. The seven-digit date
    // is dropped, and so is 1 February, which lies after the last bar. Two bulletins of one day
    // both stay.
    const auto answer = klckMines({"20200102", "20200104", "2020010", "20200201"}, {"20200107"},
                                  {"20200106", "20200106"});
    KLineCommon::_parseInfoMines(answer, &entity);
    EXPECT_EQ(klckCounts(entity), (KlckCounts{{1, 0, 0}, {1, 0, 2}, {0, 1, 0}}));
    const auto &bars = *entity.recordsOf<KLineChartRecordEntity>();
    // The Saturday dividend is Monday's, and it is the answer's own row.
    ASSERT_EQ(bars[1].dividendtArr.size(), 1);
    // Equal addresses show that the bar shares the answer's row and holds no copy of it.
    EXPECT_EQ(bars[1].dividendtArr[0].get(), &answer->dividendlist(1));
    EXPECT_EQ(bars[1].dividendtArr[0]->message(), "dividend 20200104");
}

TEST_F(KLineCommonKLineTest, InfoMinesOnWeekAndMonthBars)
{
    // Weeks ending on Friday 3 and 10 January.
    KLineChartEntity weeks = klckBarsDated(3, {"2020-01-03", "2020-01-10"});
    // A week runs from Monday to Sunday, so the weekend of 4 and 5 January belongs to the bar
    // dated Friday 3 January, and Monday the 6th to the next. The December notice is older than
    // the first bar's week and goes to that bar.
    KLineCommon::_parseInfoMines(klckMines({"20191229", "20200104", "20200105", "20200106"}),
                                 &weeks);
    EXPECT_EQ(klckCounts(weeks), (KlckCounts{{3, 0, 0}, {1, 0, 0}}));

    KLineChartEntity months = klckBarsDated(4, {"2019-12-31", "2020-01-31", "2020-02-28"});
    // Month bars match by month and not by date: 29 February lies after the bar's date of the 28th
    // and still belongs to it, while 4 January goes to the bar dated 31 January.
    KLineCommon::_parseInfoMines(klckMines({"20200104", "20200229"}), &months);
    EXPECT_EQ(klckCounts(months), (KlckCounts{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}));
}

TEST_F(KLineCommonKLineTest, InfoMinesSweepForwardOnly)
{
    KLineChartEntity entity = klckBarsDated(2, {"2020-01-03", "2020-01-06", "2020-01-07"});
    // Out of order: the second notice cannot go back before the first one's bar.
    KLineCommon::_parseInfoMines(klckMines({"20200107", "20200103"}), &entity);
    // The first notice moves the sweep to the last bar, and the one of 3 January then lands there
    // too, although a bar of its own date exists. Notices must come sorted by date to reach their
    // own bars.
    EXPECT_EQ(klckCounts(entity), (KlckCounts{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}));
}

TEST_F(KLineCommonKLineTest, InfoMinesOnlyOnDayWeekAndMonthCharts)
{
    // Kinds outside day, week and month attach nothing, even where the bar has the notice's exact
    // date.
    for (const qint64 kind : {0, 1, 5, 10}) {
        KLineChartEntity entity = klckBarsDated(kind, {"2020-01-03"});
        KLineCommon::_parseInfoMines(klckMines({"20200103"}), &entity);
        EXPECT_EQ(klckCounts(entity), (KlckCounts{{0, 0, 0}})) << kind;
    }
    KLineChartEntity entity = klckBarsDated(2, {"2020-01-03"});
    // A null answer has to be accepted and leave the bars as they are; the last check below covers
    // this too.
    KLineCommon::_parseInfoMines(nullptr, &entity);
    // A bar whose date does not have eight digits is passed over.
    KLineChartEntity odd = klckBarsDated(2, {"2020-1-3", "2020-01-06"});
    // "2020-1-3" has six digits once the dashes are gone, so the notice of 3 January passes that
    // bar and goes to the one of the 6th.
    KLineCommon::_parseInfoMines(klckMines({"20200103"}), &odd);
    EXPECT_EQ(klckCounts(odd), (KlckCounts{{0, 0, 0}, {1, 0, 0}}));
    // A row of another kind's message attaches nothing.
    qint64 cursor = 0;
    const auto answer = klckMines({"20200103"});
    KLineCommon::_searchInfoMineObj(
        std::shared_ptr<const google::protobuf::Message>(answer, &answer->dividendlist(0)), 16,
        &entity, &cursor);
    // The notice's date equals the bar's, so the kind of message is what keeps it off.
    EXPECT_EQ(klckCounts(entity), (KlckCounts{{0, 0, 0}}));
}

// The result is the sign of the notice against the bar: -1 earlier, 0 the same day, week or month,
// 1 later. The pair 20191230 and 20200103 shares a week across the year's end but not a month, and
// 20210103 is a later month than 20200103 although both are January.
TEST(KLineCommonInfoMineDates, Comparisons)
{
    struct Case
    {
        const char *notice;
        const char *bar;
        qint64 day;
        qint64 week;
        qint64 month;
    };
    const Case cases[] = {
        {"20200103", "20200103", 0, 0, 0},   {"20200104", "20200103", 1, 0, 0},
        {"20200105", "20200103", 1, 0, 0},   {"20200106", "20200103", 1, 1, 0},
        {"20191230", "20200103", -1, 0, -1}, {"20191229", "20200103", -1, -1, -1},
        {"20200201", "20200131", 1, 0, 1},   {"20210103", "20200103", 1, 1, 1},
    };
    const QZVirtualTimeScope time;
    for (const Case &c : cases) {
        const QString notice = QString::fromLatin1(c.notice);
        const QString bar = QString::fromLatin1(c.bar);
        EXPECT_EQ(KLineCommon::_compareIsSameDay(notice, bar), c.day) << c.notice;
        EXPECT_EQ(KLineCommon::_compareIsSameWeek(notice, bar), c.week) << c.notice;
        EXPECT_EQ(KLineCommon::_compareIsSameMonth(notice, bar), c.month) << c.notice;
    }
    EXPECT_EQ(
        KLineCommon::_compareIsSameWeek(QStringLiteral("20201301"), QStringLiteral("20200103")), 1);
}
