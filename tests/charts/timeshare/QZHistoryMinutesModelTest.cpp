// The past-day window's decisions without a display: the title with its
// weekday, the value fields and their tints, the flat day by market, when a
// bar lays the flat day anew, which answers parse as a Hong Kong index, and
// when the chart follows pushes.

#include "charts/timeshare/QZHistoryMinutesModel.h"

#include "charts/data/KLineCommon.h"

#include "ChartTickBrokerMessages.pb.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

namespace {

using HistoryModel = qz::QZHistoryMinutesModel;

// Builds the past-day model from a stock, a daily bar and a callback giving today's date, then
// checks what it derives without opening a window. Title and fields come from the bar; the minutes
// start empty and are laid flat at the previous close when another bar arrives, until an answer
// with rows replaces them. The bar made here has a fixed high of 12.00, low of 9.00 and volume of
// 1234567, which the field checks rely on, and an empty timestamp unless one is given.
KLineChartRecordEntity historyBar(const QString &date, const QString &close, const QString &yClose,
                                  const QString &timestamp = QString())
{
    KLineChartRecordEntity bar;
    bar.date = date;
    bar.price = close;
    bar.yClose = yClose;
    bar.high = QStringLiteral("12.00");
    bar.low = QStringLiteral("9.00");
    bar.volume = QStringLiteral("1234567");
    bar.timestamp = timestamp;
    return bar;
}

QZStockItem historyStock(const char *code, const char *dataType)
{
    // Code and data type go through QLatin1String, so they must stay within Latin-1; the name
    // holds Chinese characters and needs QStringLiteral.
    return QZStockItem::itemWithCode(QLatin1String(code), QStringLiteral("腾讯控股"), QLatin1String(dataType));
}

HistoryModel historyModel(const KLineChartRecordEntity &bar, const char *dataType = "10000",
                          QDate today = QDate(2024, 1, 8))
{
    // Today is handed in as a callback with a fixed day, Monday 2024-01-08 by default, so results
    // do not depend on the machine's clock.
    return HistoryModel(historyStock("00700.HK", dataType), bar, [today] { return today; });
}

TEST(HistoryMinutesModel, TitleNamesTheStockDateAndWeekday)
{
    EXPECT_EQ(HistoryModel::weekdayText(QStringLiteral("2024-01-07")), QStringLiteral("星期日"));
    EXPECT_EQ(HistoryModel::weekdayText(QStringLiteral("2024-01-08")), QStringLiteral("星期一"));
    // The weekday is read from the dashed form; the same Sunday written without dashes gives an
    // empty text, not a wrong day.
    EXPECT_EQ(HistoryModel::weekdayText(QStringLiteral("20240107")), QString());
    const HistoryModel sunday = historyModel(historyBar(QStringLiteral("2024-01-07"), "10", "10"));
    // The title shows the code without its market suffix: 00700.HK becomes 00700.
    EXPECT_EQ(sunday.title(), QStringLiteral("腾讯控股(00700) 2024-01-07 星期日"));
    const HistoryModel odd = historyModel(historyBar(QStringLiteral("2024-01"), "10", "10"));
    EXPECT_EQ(odd.title(), QStringLiteral("腾讯控股(00700) 2024-01 ")) << "no weekday, the space stays";
}

TEST(HistoryMinutesModel, FieldsAndTheirTints)
{
    struct Case
    {
        const char *close;
        const char *yClose;
        const char *percent;
        HistoryModel::Tint tint;
    };
    // The percentage is (close - yClose) / yClose, so 9.50 against 10.00 gives -5.00%. With a zero
    // previous close the percentage falls back to 0.00% without a sign, yet the tint is still
    // Ascend because 10.00 is above 0: the tint cannot be worked out from the percentage text.
    const Case cases[] = {
        {"11.00", "10.00", "+10.00%", HistoryModel::Tint::Ascend},
        {"9.50", "10.00", "-5.00%", HistoryModel::Tint::Descend},
        {"10.00", "10.00", "0.00%", HistoryModel::Tint::Same},
        {"10.00", "0", "0.00%", HistoryModel::Tint::Ascend},
    };
    for (const Case &c : cases) {
        const HistoryModel m = historyModel(historyBar(QStringLiteral("2024-01-05"), c.close, c.yClose));
        const HistoryModel::Fields f = m.fields();
        EXPECT_EQ(f.upPercent, QLatin1String(c.percent)) << c.close << "/" << c.yClose;
        EXPECT_EQ(f.upPercentTint, c.tint) << c.close << "/" << c.yClose;
        EXPECT_EQ(f.close, QLatin1String(c.close));
        EXPECT_EQ(f.highest, QStringLiteral("12.00"));
    }
    // The expected text comes from the shared formatter with two decimals, so the test follows its
    // pattern. Data type 30000 adds the unit 手 (lots) behind the number; 10000 does not.
    const QString volume = KLineCommon::changeValuePattern(1234567.0, 2);
    EXPECT_EQ(historyModel(historyBar(QStringLiteral("2024-01-05"), "11", "10")).fields().volume, volume);
    EXPECT_EQ(historyModel(historyBar(QStringLiteral("2024-01-05"), "11", "10"), "30000").fields().volume,
              volume + QStringLiteral("手"));
    // High and low take their tint from the previous close.
    const HistoryModel::Fields f = historyModel(historyBar(QStringLiteral("2024-01-05"), "11", "10")).fields();
    // The helper's high of 12.00 lies above the previous close of 10 and its low of 9.00 below it.
    EXPECT_EQ(f.highestTint, HistoryModel::Tint::Ascend);
    EXPECT_EQ(f.lowestTint, HistoryModel::Tint::Descend);
}

QStringList historyDates(const KLineChartEntity &e)
{
    QStringList out;
    // The entity must already hold minute records, as the returned pointer is dereferenced without
    // a check.
    for (const TimeChartRecordEntity &m : *e.recordsOf<TimeChartRecordEntity>())
        out << m.date;
    return out;
}

TEST(HistoryMinutesModel, TheFlatDayByMarket)
{
    struct Case
    {
        const char *dataType;
        qsizetype count;
        QStringList around; // the minutes either side of the break
        const char *last;
    };
    // Both ends of a session count. 10000: 09:30 to 12:00 is 151 minutes and 13:01 to 16:00 is
    // 180, together 331. 30000: 09:30 to 11:29 is 120, then one slot at 12:00, then 120 from 13:01
    // to 15:00, together 241. 20000 runs through from 09:30 to 16:00, 391 with no break.
    const Case cases[] = {
        {"10000", 331, {"11:59", "12:00", "13:01", "13:02"}, "16:00"},
        {"30000", 241, {"11:28", "11:29", "12:00", "13:01"}, "15:00"},
        {"20000", 391, {"12:59", "13:00", "13:01", "13:02"}, "16:00"},
    };
    for (const Case &c : cases) {
        KLineChartEntity e = KLineChartEntity::kEntityWithSotck(historyStock("CODE", c.dataType));
        // The previous close must be set before the minutes are laid, since every flat minute
        // copies it as its price.
        e.setYClose(QStringLiteral("10.50"));
        HistoryModel::_completeMinData(&e);
        const QStringList dates = historyDates(e);
        ASSERT_EQ(dates.size(), c.count) << c.dataType;
        EXPECT_EQ(dates.first(), QStringLiteral("09:30"));
        EXPECT_EQ(dates.last(), QLatin1String(c.last));
        const qsizetype at = dates.indexOf(c.around.first());
        ASSERT_GE(at, 0) << c.dataType;
        // Four labels in a row starting at the first expected one show both the jump over the
        // break and that no minute is missing or doubled beside it.
        EXPECT_EQ(dates.mid(at, 4), c.around) << c.dataType;
        const TimeChartRecordEntity &m = e.recordsOf<TimeChartRecordEntity>()->first();
        EXPECT_EQ(m.price, QStringLiteral("10.50"));
        EXPECT_EQ(m.volume, QStringLiteral("0"));
        EXPECT_EQ(m.averagePrice, QStringLiteral("0"));
    }
    // A data type of none of the three markets adds no minutes, so the entity stays empty instead
    // of getting some default session.
    KLineChartEntity other = KLineChartEntity::kEntityWithSotck(historyStock("CODE", "99999"));
    HistoryModel::_completeMinData(&other);
    EXPECT_EQ(other.recordCount(), 0) << "another market keeps its minutes";
}

TEST(HistoryMinutesModel, OnlyAnotherBarLaysTheFlatDayAnew)
{
    const KLineChartRecordEntity friday = historyBar(QStringLiteral("2024-01-05"), "11", "10");
    HistoryModel m = historyModel(friday);
    // The model already holds this bar, so nothing is laid and the minutes stay empty;
    // constructing the model does not lay them either.
    EXPECT_FALSE(m.refreshStock(historyStock("00700.HK", "10000"), friday)) << "the bar held";
    EXPECT_EQ(m.chartEntity().recordCount(), 0);
    const KLineChartRecordEntity thursday = historyBar(QStringLiteral("2024-01-04"), "10", "9.80");
    // The return value tells the caller that the bar changed. The 331 minutes are laid at the new
    // bar's previous close, 9.80.
    EXPECT_TRUE(m.refreshStock(historyStock("00700.HK", "10000"), thursday));
    EXPECT_EQ(m.chartEntity().recordCount(), 331);
    EXPECT_EQ(m.chartEntity().yClose(), QStringLiteral("9.80"));
    // The answer replaces it; an empty one lays it again at the answer's close.
    HqMinuteLineDataResponse answer;
    answer.set_precloseprice("9.80");
    HqMinuteLineDataVO *row = answer.add_data();
    row->set_klinedatetime("0930");
    row->set_price("9.90");
    row->set_volume("100");
    row->set_turnover("990");
    m.applyAnswer(answer);
    EXPECT_EQ(m.chartEntity().recordCount(), 1);
    // count is kept apart from the number of records: it is 330 here while a single minute is
    // held.
    EXPECT_EQ(m.chartEntity().count, 330);
    HqMinuteLineDataResponse empty;
    // 9.70 differs from the bar's 9.80 on purpose: the last check can then tell that the flat day
    // takes the answer's close and not the bar's.
    empty.set_precloseprice("9.70");
    m.applyAnswer(empty);
    EXPECT_EQ(m.chartEntity().recordCount(), 331);
    EXPECT_EQ(m.chartEntity().recordsOf<TimeChartRecordEntity>()->last().price, QStringLiteral("9.70"));
}

TEST(HistoryMinutesModel, OnlyAHongKongIndexParsesAsOne)
{
    struct Case
    {
        const char *code;
        const char *dataType;
        bool hkIndex;
    };
    // Of these five, 10001 alone counts. Neither the other Hong Kong types 10006 and 10007 nor the
    // mainland index type 30001 does.
    for (const Case c : {Case{"HSI.HK", "10001", true}, Case{"IND.HK", "10006", false},
                         Case{"CON.HK", "10007", false}, Case{"00700.HK", "10000", false},
                         Case{"000001.SH", "30001", false}}) {
        const HistoryModel m(historyStock(c.code, c.dataType), historyBar("2024-01-05", "1", "1"),
                             [] { return QDate(2024, 1, 8); });
        EXPECT_EQ(m.isHKIndex(), c.hkIndex) << c.code;
    }
}

TEST(HistoryMinutesModel, OnlyTodaysBarFollowsPushes)
{
    // Gives 16:00 Shanghai time on a day of January 2024 as milliseconds in text. Naming the zone
    // keeps the instant the same on any machine.
    const auto at = [](int day) {
        return QString::number(QDateTime(QDate(2024, 1, day), QTime(16, 0), QTimeZone("Asia/Shanghai"))
                                   .toMSecsSinceEpoch());
    };
    EXPECT_TRUE(historyModel(historyBar("2024-01-08", "1", "1", at(8))).allowPushLogic());
    EXPECT_FALSE(historyModel(historyBar("2024-01-05", "1", "1", at(5))).allowPushLogic());
    // The date text is today's, but without a timestamp the bar does not follow pushes, so the
    // date alone is not enough.
    EXPECT_FALSE(historyModel(historyBar("2024-01-08", "1", "1", QString())).allowPushLogic());
}

} // namespace
