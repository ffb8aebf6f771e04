// The sandbox's seeded chart history: day bars ending at the previous close,
// the folded week and month bars, the minute bars, price adjustment and
// paging of requests 34 and 10002, and the five days of request 68.

#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxSecurity.h"
#include "sandbox/SandboxTimeShare.h"
#include "sandbox/SandboxTradingCalendar.h"

#include "ChartTickBrokerMessages.pb.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using Bar = SandboxChartHistory::Bar;

// Wednesday 2024-01-10, 10:15 in Hong Kong.
qint64 hkMorning()
{
    return QDateTime(QDate(2024, 1, 10), QTime(10, 15), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
}

class SandboxChartHistoryTest : public ::testing::Test
{
protected:
    const SandboxSecurity &security(const char *code)
    {
        const SandboxSecurity *s = market.security(QString::fromLatin1(code));
        EXPECT_NE(s, nullptr) << code;
        return *s;
    }
    SandboxMarket market;
};

TEST_F(SandboxChartHistoryTest, DayBarsEndAtThePreviousCloseAndAreTheSameEveryTime)
{
    const SandboxSecurity &tencent = security("00700.HK");
    const QList<Bar> days = SandboxChartHistory::bars(market, tencent, 2, 1, hkMorning());
    ASSERT_EQ(days.size(), SandboxChartHistory::kDays);
    EXPECT_EQ(days.last().day, QDate(2024, 1, 9));
    EXPECT_EQ(days.last().close, tencent.previousClose);
    for (int i = 0; i < days.size(); ++i) {
        const Bar &bar = days[i];
        ASSERT_LE(bar.day.dayOfWeek(), 5) << i;
        ASSERT_GE(bar.high, std::max(bar.open, bar.close)) << i;
        ASSERT_LE(bar.low, std::min(bar.open, bar.close)) << i;
        ASSERT_GT(bar.low, 0) << i;
        ASSERT_GT(bar.volume, 0) << i;
        if (i > 0) {
            ASSERT_LT(days[i - 1].day, bar.day) << i;
            ASSERT_EQ(bar.preClose, days[i - 1].close) << i;
        }
    }
    const QList<Bar> again = SandboxChartHistory::bars(market, tencent, 2, 1, hkMorning());
    EXPECT_TRUE(std::equal(days.begin(), days.end(), again.begin(), [](const Bar &a, const Bar &b) {
        return a.day == b.day && a.open == b.open && a.high == b.high && a.low == b.low && a.close == b.close
               && a.volume == b.volume;
    }));

    // A weekend asks the history before Friday.
    const qint64 saturday = QDateTime(QDate(2024, 1, 13), QTime(11, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
    EXPECT_EQ(SandboxChartHistory::lastHistoryDay(tencent, saturday), QDate(2024, 1, 11));
}

// A close of a few price steps walks as a large one does: cut to a whole
// step each day, a warrant at 0.018 slid to 0.001 within weeks and showed it
// for years before; its bars' shadows fall either way.
TEST_F(SandboxChartHistoryTest, LowPricedDayBarsWanderWithoutSlidingToTheFloor)
{
    for (const char *code : {"20088.HK", "50058.HK", "01187.HK", "00700.HK"}) {
        SCOPED_TRACE(code);
        const SandboxSecurity &s = security(code);
        const QList<Bar> days = SandboxChartHistory::bars(market, s, 2, 1, hkMorning());
        ASSERT_EQ(days.size(), SandboxChartHistory::kDays);
        const qint64 floor = std::max<qint64>(s.previousClose / 20, 1);
        const auto atFloor = std::count_if(days.begin(), days.end(),
                                           [floor](const Bar &bar) { return bar.close <= floor; });
        EXPECT_LE(atFloor, days.size() / 100) << "closes at the floor of " << floor;
        QSet<qint64> closes;
        for (const Bar &bar : days)
            closes.insert(bar.close);
        EXPECT_GE(closes.size(), 10);
        // Shadows above and below about as often (a cut price gave a warrant
        // a lower shadow on every bar and an upper one on none).
        const auto upper = std::count_if(days.begin(), days.end(), [](const Bar &bar) {
            return bar.high > std::max(bar.open, bar.close);
        });
        const auto lower = std::count_if(days.begin(), days.end(), [](const Bar &bar) {
            return bar.low < std::min(bar.open, bar.close);
        });
        EXPECT_LE(std::abs(upper - lower), days.size() / 10)
            << upper << " upper shadows, " << lower << " lower";
    }
}

TEST_F(SandboxChartHistoryTest, OneDividendMakesTheThreeAdjustmentsDiffer)
{
    const SandboxSecurity &tencent = security("00700.HK");
    const qint64 now = hkMorning();
    const QList<Bar> none = SandboxChartHistory::bars(tencent, 2, 0, now);
    const QList<Bar> forward = SandboxChartHistory::bars(tencent, 2, 1, now);
    const QList<Bar> backward = SandboxChartHistory::bars(tencent, 2, 2, now);
    const QDate ex = SandboxChartHistory::exDividendDay(tencent, now);
    const qint64 dividend = SandboxChartHistory::dividend(tencent, now);
    ASSERT_GT(dividend, 0);
    const int exIndex = int(std::find_if(none.begin(), none.end(), [&](const Bar &b) { return b.day == ex; })
                            - none.begin());
    ASSERT_EQ(exIndex, none.size() - SandboxChartHistory::kExDividendAgo);

    // Today's prices hold forward; the unadjusted close before the ex day is
    // the forward one plus the dividend; backward raises everything after it.
    EXPECT_EQ(none.last().close, tencent.previousClose);
    EXPECT_EQ(forward.last().close, tencent.previousClose);
    EXPECT_GT(backward.last().close, tencent.previousClose);
    EXPECT_EQ(none[exIndex - 1].close, forward[exIndex - 1].close + dividend);
    EXPECT_EQ(none[exIndex].preClose, none[exIndex - 1].close);
    for (int i : {0, exIndex - 1}) {
        EXPECT_GT(none[i].close, forward[i].close) << i;
        EXPECT_EQ(none[i].close, backward[i].close) << i;
    }
    for (int i : {exIndex, int(none.size()) - 1}) {
        EXPECT_EQ(none[i].close, forward[i].close) << i;
        EXPECT_LT(none[i].close, backward[i].close) << i;
    }

    // An index pays nothing: the three are one series.
    const SandboxSecurity &hsi = security("HSI.HK");
    EXPECT_EQ(SandboxChartHistory::dividend(hsi, now), 0);
    const QList<Bar> indexNone = SandboxChartHistory::bars(hsi, 2, 0, now);
    const QList<Bar> indexBackward = SandboxChartHistory::bars(hsi, 2, 2, now);
    EXPECT_EQ(indexNone.first().close, indexBackward.first().close);
    EXPECT_EQ(indexNone.last().close, indexBackward.last().close);
}

TEST_F(SandboxChartHistoryTest, WeekAndMonthBarsAreFoldedFromTheDays)
{
    const SandboxSecurity &moutai = security("600519.SH");
    const qint64 now = hkMorning();
    const QList<Bar> days = SandboxChartHistory::bars(market, moutai, 2, 1, now);
    for (int type : {3, 4}) {
        SCOPED_TRACE(type);
        const QList<Bar> folded = SandboxChartHistory::bars(market, moutai, type, 1, now);
        ASSERT_GT(folded.size(), 1);
        auto sameGroup = [type](const QDate &a, const QDate &b) {
            int ya = 0;
            int yb = 0;
            return type == 3 ? (a.weekNumber(&ya) == b.weekNumber(&yb) && ya == yb)
                             : (a.year() == b.year() && a.month() == b.month());
        };
        // The week or month of the oldest day bar also holds older days; from
        // the next one on each bar is its days of the day bars.
        int d = 0;
        while (d < days.size() && sameGroup(days[d].day, days[0].day))
            ++d;
        const auto boundary = std::find_if(folded.begin(), folded.end(),
                                           [&](const Bar &b) { return b.day == days[d - 1].day; });
        ASSERT_NE(boundary, folded.end());
        ASSERT_NE(boundary, folded.begin());
        EXPECT_EQ(boundary->close, days[d - 1].close);
        qint64 volume = 0;
        for (int i = int(boundary - folded.begin()) + 1; i < folded.size(); ++i) {
            const Bar &bar = folded[i];
            const int first = d;
            qint64 high = 0;
            qint64 low = days[d].low;
            qint64 groupVolume = 0;
            while (d < days.size() && sameGroup(days[d].day, days[first].day)) {
                high = std::max(high, days[d].high);
                low = std::min(low, days[d].low);
                groupVolume += days[d].volume;
                ++d;
            }
            ASSERT_EQ(bar.open, days[first].open) << i;
            ASSERT_EQ(bar.close, days[d - 1].close) << i;
            ASSERT_EQ(bar.day, days[d - 1].day) << i;
            ASSERT_EQ(bar.high, high) << i;
            ASSERT_EQ(bar.low, low) << i;
            ASSERT_EQ(bar.volume, groupVolume) << i;
            if (i > 0) {
                ASSERT_EQ(bar.preClose, folded[i - 1].close) << i;
            }
            volume += bar.volume;
        }
        EXPECT_EQ(d, days.size());
        EXPECT_EQ(folded.last().close, moutai.previousClose);
    }
}

// A security's week and month bars are folded once and kept: asking again
// (another page, another chart) takes them, and answers as the bars folded
// from the days; another security, adjustment, day or market pace folds anew.
TEST_F(SandboxChartHistoryTest, WeekAndMonthBarsAreFoldedOncePerSecurityAndDay)
{
    const qint64 now = hkMorning();
    const QString code = QStringLiteral("00700.HK");
    const auto rows = [&](int type, int fq, qint64 at) {
        const auto page = SandboxChartHistory::kline(market, code, type, fq, 0, 100000, at);
        EXPECT_TRUE(page);
        return page ? page->SerializeAsString() : std::string();
    };
    const std::string weeks = rows(3, 1, now);
    const qint64 builds = SandboxChartHistory::foldedBuilds();
    for (int offset : {0, 100, 400})
        ASSERT_TRUE(SandboxChartHistory::kline(market, code, 3, 1, offset, 100, now));
    EXPECT_EQ(rows(3, 1, now), weeks);
    EXPECT_EQ(SandboxChartHistory::foldedBuilds(), builds);

    // The kept bars answer as the days folded on the spot.
    const QList<Bar> folded = SandboxChartHistory::bars(market, security("00700.HK"), 3, 1, now);
    const auto page = SandboxChartHistory::kline(market, code, 3, 1, 0, 100000, now);
    ASSERT_TRUE(page);
    ASSERT_GE(page->data_size(), folded.size());
    // (The newest bar takes today's quote in.)
    for (int i = 0; i + 1 < folded.size(); ++i)
        ASSERT_EQ(page->data(i).klinedate(), folded[i].day.toString(Qt::ISODate).toStdString())
            << i;

    rows(4, 1, now);
    rows(3, 2, now);
    EXPECT_EQ(SandboxChartHistory::foldedBuilds(), builds + 2);
    const qint64 nextWeek = now + 7 * 24 * 3600 * 1000LL;
    const std::string later = rows(3, 1, nextWeek);
    EXPECT_NE(later, weeks);
    EXPECT_EQ(SandboxChartHistory::foldedBuilds(), builds + 3);
    market.setStepInterval(market.stepInterval() * 2);
    EXPECT_NE(rows(3, 1, nextWeek), later);
    EXPECT_EQ(SandboxChartHistory::foldedBuilds(), builds + 4);
}

// Week and month bars reach back as a broker's do, to the listing or thirty
// years without one, in pages that join without a gap or a bar twice, the
// older ones trading at the scale of the newer.
TEST_F(SandboxChartHistoryTest, WeekAndMonthBarsPageBackToTheListing)
{
    const qint64 now = hkMorning();
    struct Reach
    {
        QString code;
        QDate first; // the oldest bar's week or month holds this day
    };
    const SandboxSecurity &tencent = security("00700.HK");
    const QDate listed = QDate::fromString(tencent.listingDate, QStringLiteral("yyyy/MM/dd"));
    ASSERT_TRUE(listed.isValid()) << tencent.listingDate.toStdString();
    ASSERT_LT(listed, QDate(2012, 1, 1)); // before the day bars
    for (const Reach &reach : {Reach{QStringLiteral("00700.HK"), listed},
                               Reach{QStringLiteral("HSI.HK"), QDate(1994, 1, 10)}}) {
        for (int type : {3, 4}) {
            SCOPED_TRACE(QStringLiteral("%1 type %2").arg(reach.code).arg(type).toStdString());
            QList<HqKlineDataVo> rows;
            for (int offset = 0;; offset += 100) {
                const auto page =
                    SandboxChartHistory::kline(market, reach.code, type, 1, offset, 100, now);
                ASSERT_TRUE(page);
                if (page->data_size() == 0)
                    break;
                ASSERT_LE(page->data_size(), 100);
                if (!rows.isEmpty()) {
                    EXPECT_EQ(page->data(page->data_size() - 1).close(), rows.first().preclose())
                        << offset;
                }
                QList<HqKlineDataVo> joined(page->data().begin(), page->data().end());
                joined.append(rows);
                rows = std::move(joined);
            }
            const auto whole =
                SandboxChartHistory::kline(market, reach.code, type, 1, 0, 100000, now);
            ASSERT_TRUE(whole);
            ASSERT_EQ(rows.size(), whole->data_size());
            ASSERT_GT(rows.size(),
                      type == 4 ? 150 : 650); // beyond the day bars' 143 months, 620 weeks
            for (int i = 0; i < rows.size(); ++i) {
                ASSERT_EQ(rows[i].klinedate(), whole->data(i).klinedate()) << i;
                if (i > 0) {
                    ASSERT_LT(rows[i - 1].klinedate(), rows[i].klinedate()) << i;
                    ASSERT_EQ(rows[i].preclose(), rows[i - 1].close()) << i;
                }
                ASSERT_GT(std::stod(rows[i].low()), 0) << i;
                ASSERT_GE(std::stod(rows[i].high()), std::stod(rows[i].low())) << i;
            }
            const QDate oldest =
                QDate::fromString(QString::fromStdString(rows.first().klinedate()), Qt::ISODate);
            if (type == 4)
                EXPECT_EQ(oldest.year() * 12 + oldest.month(),
                          reach.first.year() * 12 + reach.first.month());
            else
                EXPECT_LT(std::abs(oldest.daysTo(reach.first)), 7);

            // Volumes: the oldest fifty bars trade within a factor of two of
            // the newest fifty (today's partial bar left out).
            auto meanVolume = [&](int from) {
                double sum = 0;
                for (int i = from; i < from + 50; ++i)
                    sum += std::stod(rows[i].volume());
                return sum / 50;
            };
            const double older = meanVolume(1);
            const double newer = meanVolume(int(rows.size()) - 52);
            EXPECT_GT(older, newer / 2);
            EXPECT_LT(older, newer * 2);
        }
    }
}

TEST_F(SandboxChartHistoryTest, KLineAnswersPageBackFromTheNewestBar)
{
    const qint64 now = hkMorning();
    const auto newest = SandboxChartHistory::kline(market, QStringLiteral("00700.HK"), 2, 1, 0, 400, now);
    const auto older = SandboxChartHistory::kline(market, QStringLiteral("00700.HK"), 2, 1, 400, 400, now);
    ASSERT_TRUE(newest && older);
    ASSERT_EQ(newest->data_size(), 400);
    ASSERT_EQ(older->data_size(), 400);
    // During the session the newest bar is today's, after yesterday's close.
    EXPECT_EQ(newest->data(399).klinedate(), "2024-01-10");
    EXPECT_EQ(newest->data(398).klinedate(), "2024-01-09");
    EXPECT_EQ(newest->data(398).close(), "300.200");
    EXPECT_EQ(older->data(399).close(), newest->data(0).preclose());
    EXPECT_LT(older->data(399).klinedate(), newest->data(0).klinedate());

    // The last page holds what is left, and past the oldest bar nothing.
    const auto last = SandboxChartHistory::kline(market, QStringLiteral("00700.HK"), 2, 1,
                                                 SandboxChartHistory::kDays + 1 - 100, 400, now);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->data_size(), 100);
    const auto beyond = SandboxChartHistory::kline(market, QStringLiteral("00700.HK"), 2, 1,
                                                   SandboxChartHistory::kDays + 1, 400, now);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->data_size(), 0);
    EXPECT_FALSE(SandboxChartHistory::kline(market, QStringLiteral("NOPE.HK"), 2, 1, 0, 400, now));
    EXPECT_FALSE(SandboxChartHistory::kline(market, QStringLiteral("00700.HK"), 5, 1, 0, 400, now));
}

// Today's bar is the market's quote from the open on, so the client's live
// merge lands in it and not in yesterday's; before the open the newest bar
// is yesterday's. The week of today adds today to what it held before.
TEST_F(SandboxChartHistoryTest, DayBarsEndWithTodaysQuoteOnceTheSessionHasBegun)
{
    for (int i = 0; i < 30; ++i)
        market.step();
    const QString code = QStringLiteral("00700.HK");
    const std::optional<SandboxQuote> q = market.quote(code);
    ASSERT_TRUE(q);
    const qint64 now = hkMorning();
    const auto days = SandboxChartHistory::kline(market, code, 2, 0, 0, 3, now);
    ASSERT_TRUE(days);
    ASSERT_EQ(days->data_size(), 3);
    const HqKlineDataVo &today = days->data(2);
    EXPECT_EQ(today.klinedate(), "2024-01-10");
    EXPECT_EQ(today.close(), SandboxMarket::priceText(q->last, 3).toStdString());
    EXPECT_EQ(today.preclose(), days->data(1).close());
    EXPECT_EQ(today.preclose(), "300.200");
    EXPECT_EQ(today.volume(), std::to_string(q->volume));
    EXPECT_GE(std::stod(today.high()), std::stod(today.close()));
    EXPECT_LE(std::stod(today.low()), std::stod(today.close()));

    const auto weeks = SandboxChartHistory::kline(market, code, 3, 0, 0, 1, now);
    ASSERT_TRUE(weeks);
    ASSERT_EQ(weeks->data_size(), 1);
    EXPECT_EQ(weeks->data(0).klinedate(), "2024-01-10");
    EXPECT_EQ(weeks->data(0).close(), today.close());
    EXPECT_EQ(std::stoll(weeks->data(0).volume()) - std::stoll(weeks->data(0).volumenotcurrent()), q->volume);

    // Before Hong Kong's open the newest bar is yesterday's.
    const qint64 early = QDateTime(QDate(2024, 1, 10), QTime(9, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
    const auto before = SandboxChartHistory::kline(market, code, 2, 0, 0, 1, early);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->data(0).klinedate(), "2024-01-09");
}

TEST_F(SandboxChartHistoryTest, MinuteBarsOfEachPeriodFillTheirDayBar)
{
    const qint64 now = hkMorning();
    struct Case
    {
        const char *code;
        int type;
        int barsPerDay;
        QStringList ends; // the first bars' ends, then the last
    };
    const Case cases[] = {
        {"00700.HK", 5, 331, {"09:30", "09:31", "16:00"}},
        {"00700.HK", 6, 66, {"09:35", "09:40", "16:00"}},
        {"00700.HK", 7, 22, {"09:45", "10:00", "16:00"}},
        {"00700.HK", 8, 11, {"10:00", "10:30", "16:00"}},
        {"00700.HK", 9, 6, {"10:30", "11:30", "12:00", "14:00", "15:00", "16:00"}},
        // Over the lunch, where the client's live two-hour bars end.
        {"00700.HK", 10, 4, {"11:30", "13:30", "15:30", "16:00"}},
        {"AAPL", 10, 4, {"11:30", "13:30", "15:30", "16:00"}},
        {"600519.SH", 10, 2, {"11:30", "15:00"}},
        {"600519.SH", 9, 4, {"10:30", "11:30", "14:00", "15:00"}},
        {"AAPL", 6, 78, {"09:35", "09:40", "16:00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " type " << c.type);
        const SandboxSecurity &s = security(c.code);
        const QList<Bar> days = SandboxChartHistory::bars(market, s, 2, 1, now);
        const QList<Bar> bars = SandboxChartHistory::minuteBars(market, s, c.type, 1, now, 0, 2);
        ASSERT_EQ(bars.size(), 2 * c.barsPerDay);
        auto end = [](const Bar &b) {
            return QStringLiteral("%1:%2").arg(b.minute / 60, 2, 10, QLatin1Char('0')).arg(b.minute % 60, 2, 10,
                                                                                         QLatin1Char('0'));
        };
        const QList<Bar> lastDay = bars.mid(c.barsPerDay);
        for (int i = 0; i + 1 < c.ends.size(); ++i)
            EXPECT_EQ(end(lastDay[i]), c.ends[i]) << i;
        EXPECT_EQ(end(lastDay.last()), c.ends.last());
        for (int d = 0; d < 2; ++d) {
            const QList<Bar> ofDay = bars.mid(d * c.barsPerDay, c.barsPerDay);
            const Bar &day = days[days.size() - 2 + d];
            EXPECT_EQ(ofDay.first().day, day.day);
            EXPECT_EQ(ofDay.first().open, day.open);
            EXPECT_EQ(ofDay.last().close, day.close);
            qint64 high = 0;
            qint64 low = day.high;
            qint64 volume = 0;
            for (const Bar &b : ofDay) {
                high = std::max(high, b.high);
                low = std::min(low, b.low);
                volume += b.volume;
            }
            EXPECT_EQ(high, day.high);
            EXPECT_EQ(low, day.low);
            EXPECT_EQ(volume, day.volume);
        }
    }
}

// A minute holds one price, and each 1-minute bar was that price alone: the
// 1分 chart drew dashes, never a candle. A bar opens where the bar before it
// closed; the day's first trade opens at the day's open, the index future's
// after its untraded evening too. Past days and today's bars so far.
TEST_F(SandboxChartHistoryTest, OneMinuteBarsOpenWhereTheBarBeforeClosed)
{
    for (const char *code : {"00700.HK", "HSIF.HK"}) {
        SCOPED_TRACE(code);
        const SandboxSecurity &s = security(code);
        const QList<Bar> days = SandboxChartHistory::bars(market, s, 2, 0, hkMorning());
        const QList<Bar> bars = SandboxChartHistory::minuteBars(market, s, 5, 0, hkMorning(), 0, 2);
        ASSERT_FALSE(bars.isEmpty());
        int candles = 0;
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const Bar &bar = bars[i];
            EXPECT_GE(bar.high, std::max(bar.open, bar.close)) << i;
            EXPECT_LE(bar.low, std::min(bar.open, bar.close)) << i;
            const bool opensItsDay = i == 0 || bars[i - 1].day != bar.day;
            if (opensItsDay) {
                const auto day = std::find_if(days.cbegin(), days.cend(),
                                              [&](const Bar &d) { return d.day == bar.day; });
                ASSERT_NE(day, days.cend());
                if (bar.volume > 0) {
                    EXPECT_EQ(bar.open, day->open) << i;
                }
            } else if (bars[i - 1].volume > 0) {
                EXPECT_EQ(bar.open, bars[i - 1].close) << i;
            }
            candles += bar.open != bar.close;
        }
        EXPECT_GT(candles * 4, bars.size()) << "most bars are dashes";

        // Today's bars so far, from the intraday minutes, on the answer.
        for (int i = 0; i < 30; ++i)
            market.step();
        const auto answer = SandboxChartHistory::minuteKline(market, QString::fromLatin1(code), 5,
                                                             0, 0, 1, hkMorning() + 140 * 1000);
        ASSERT_TRUE(answer);
        const auto price = [](const std::string &text) {
            return std::llround(std::stod(text) * 1000.0);
        };
        int todays = 0;
        for (int i = 1; i < answer->data_size(); ++i) {
            const HqMinuteDataVo &bar = answer->data(i);
            const HqMinuteDataVo &before = answer->data(i - 1);
            const auto dayOf = [](const HqMinuteDataVo &b) {
                return QDateTime::fromMSecsSinceEpoch(std::stoll(b.timestamp()),
                                                      QTimeZone("Asia/Hong_Kong"))
                    .date();
            };
            if (dayOf(bar) != QDate(2024, 1, 10) || dayOf(before) != dayOf(bar) ||
                std::stoll(before.volume()) == 0)
                continue;
            ++todays;
            EXPECT_EQ(price(bar.open()), price(before.close())) << bar.minutedate();
        }
        EXPECT_GT(todays, 20);
    }
}

TEST_F(SandboxChartHistoryTest, MinuteAnswersPageByTradingDays)
{
    const qint64 now = hkMorning();
    const auto first = SandboxChartHistory::minuteKline(market, QStringLiteral("00700.HK"), 6, 1, 0, 10, now);
    const auto second = SandboxChartHistory::minuteKline(market, QStringLiteral("00700.HK"), 6, 1, 10, 10, now);
    ASSERT_TRUE(first && second);
    // Ten past days, and on the first page today's bars so far after them,
    // the one under way the last.
    ASSERT_EQ(first->data_size(), 660 + 10);
    EXPECT_EQ(first->data(660).minutedate(), "2024-01-10 09:35");
    ASSERT_EQ(second->data_size(), 660);
    EXPECT_EQ(first->data(659).minutedate(), "2024-01-09 16:00");
    // Ten Hong Kong trading days: New Year's day, Christmas and the day after closed.
    EXPECT_EQ(first->data(0).minutedate(), "2023-12-22 09:35");
    EXPECT_EQ(second->data(659).close(), first->data(0).preclose());
    const auto past = SandboxChartHistory::minuteKline(market, QStringLiteral("00700.HK"), 6, 1,
                                                       SandboxChartHistory::kMinuteDays, 10, now);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->data_size(), 0);
    // After the dividend only backward moves: today's prices hold forward.
    const auto backward = SandboxChartHistory::minuteKline(market, QStringLiteral("00700.HK"), 6, 2, 0, 1, now);
    ASSERT_TRUE(backward);
    EXPECT_NE(backward->data(65).close(), first->data(659).close());
}

std::string fiveDayMinute(const HqMinuteLineDataVO &row)
{
    const std::string &t = row.klinedatetime();
    return t.substr(0, 2) + ':' + t.substr(2);
}

qint64 fiveDaySum(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO> &rows)
{
    qint64 sum = 0;
    for (const HqMinuteLineDataVO &row : rows)
        sum += std::stoll(row.volume());
    return sum;
}

// Today's bars are the intraday chart's minutes folded into the period, so
// the newest bar holds the session's volume so far and ends where its
// period ends; before the open there are none.
TEST_F(SandboxChartHistoryTest, TheFirstMinutePageEndsWithTodaysBarsSoFar)
{
    for (int i = 0; i < 30; ++i)
        market.step();
    const QString code = QStringLiteral("00700.HK");
    const qint64 now = hkMorning() + 140 * 1000; // 10:17:20, in the bar ending 10:20
    const auto intraday = SandboxTimeShare::minutes(market, code, now, false);
    ASSERT_TRUE(intraday);
    qint64 dayVolume = 0;
    for (const HqMinuteLineDataVO &m : intraday->data())
        dayVolume += std::stoll(m.volume());
    ASSERT_GT(dayVolume, 0);

    struct Case
    {
        int type;
        int todayBars;
        const char *first;
        const char *last; // the bar in progress, at its period's end
    };
    const Case cases[] = {
        {5, 49, "2024-01-10 09:30", "2024-01-10 10:18"},
        {6, 10, "2024-01-10 09:35", "2024-01-10 10:20"},
        {7, 4, "2024-01-10 09:45", "2024-01-10 10:30"},
        {8, 2, "2024-01-10 10:00", "2024-01-10 10:30"},
        {10, 1, "2024-01-10 11:30", "2024-01-10 11:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        const QList<Bar> history =
            SandboxChartHistory::minuteBars(market, security("00700.HK"), c.type, 1, now, 0, 1);
        const auto page = SandboxChartHistory::minuteKline(market, code, c.type, 1, 0, 1, now);
        ASSERT_TRUE(page);
        ASSERT_EQ(page->data_size(), history.size() + c.todayBars);
        const int first = int(history.size());
        EXPECT_EQ(page->data(first).minutedate(), c.first);
        EXPECT_EQ(page->data(page->data_size() - 1).minutedate(), c.last);
        EXPECT_EQ(page->data(first).preclose(), page->data(first - 1).close());
        // The day's first bar opens at the day's open, not at its minute's
        // last price.
        EXPECT_EQ(std::llround(std::stod(page->data(first).open()) * 1000.0),
                  market.quote(code)->open);
        EXPECT_EQ(page->data(page->data_size() - 1).close(), intraday->data(intraday->data_size() - 1).price());
        qint64 volume = 0;
        for (int i = first; i < page->data_size(); ++i) {
            volume += std::stoll(page->data(i).volume());
            if (i > first) {
                ASSERT_LT(std::stoll(page->data(i - 1).timestamp()), std::stoll(page->data(i).timestamp())) << i;
            }
        }
        EXPECT_EQ(volume, dayVolume);
    }

    // Older pages and the time before the open hold past days only.
    const auto older = SandboxChartHistory::minuteKline(market, code, 6, 1, 1, 1, now);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->data_size(), 66);
    const qint64 early = QDateTime(QDate(2024, 1, 10), QTime(9, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch();
    const auto beforeOpen = SandboxChartHistory::minuteKline(market, code, 6, 1, 0, 1, early);
    ASSERT_TRUE(beforeOpen);
    ASSERT_EQ(beforeOpen->data_size(), 66);
    EXPECT_EQ(beforeOpen->data(65).minutedate(), "2024-01-09 16:00");
}

// Today's first bar opens at the day's open, as the day bar and the first
// tick have it: the minutes hold their last price only (a reloaded 1-minute
// chart once opened AAPL's day at its first minute's close).
TEST_F(SandboxChartHistoryTest, TodaysFirstMinuteBarOpensAtTheDaysOpen)
{
    const qint64 now = QDateTime(QDate(2024, 1, 10), QTime(9, 45), QTimeZone("America/New_York"))
                           .toMSecsSinceEpoch();
    const SandboxDayTape tape(market, now);
    for (const char *code : {"AAPL", "TSLA"}) {
        SCOPED_TRACE(code);
        const qint64 open = tape.totals(QString::fromLatin1(code)).value().open;
        for (const int type : {5, 6}) {
            const auto page = SandboxChartHistory::minuteKline(market, QString::fromLatin1(code),
                                                               type, 1, 0, 1, now, &tape);
            ASSERT_TRUE(page);
            int first = -1;
            for (int i = 0; i < page->data_size() && first < 0; ++i)
                if (page->data(i).minutedate().rfind("2024-01-10", 0) == 0)
                    first = i;
            ASSERT_GE(first, 0) << type;
            const HqMinuteDataVo &bar = page->data(first);
            EXPECT_EQ(std::llround(std::stod(bar.open()) * 1000.0), open) << type;
            EXPECT_GE(std::llround(std::stod(bar.high()) * 1000.0), open) << type;
            EXPECT_LE(std::llround(std::stod(bar.low()) * 1000.0), open) << type;
        }
    }
}

TEST_F(SandboxChartHistoryTest, FiveDaysAreFourPastDaysAndTodayInFourMinutePoints)
{
    for (int i = 0; i < 30; ++i)
        market.step();
    const qint64 now = hkMorning();
    const auto five = SandboxChartHistory::fiveDay(market, QStringLiteral("00700.HK"), now);
    ASSERT_TRUE(five);
    ASSERT_EQ(five->data_size(), 5);
    // Dates as the client reads them: eight digits.
    EXPECT_EQ(five->data(0).date(), "20240104");
    EXPECT_EQ(five->data(3).date(), "20240109");
    EXPECT_EQ(five->data(4).date(), "20240110");
    const QList<Bar> bars = SandboxChartHistory::bars(market, security("00700.HK"), 2, 0, now);
    for (int d = 0; d < 4; ++d) {
        const HqFiveDayDataVO &day = five->data(d);
        // The chart's 83 points of a Hong Kong day, the close on the day's edge.
        ASSERT_EQ(day.data_size(), 83) << d;
        EXPECT_EQ(fiveDayMinute(day.data(0)), "09:34") << d;
        EXPECT_EQ(fiveDayMinute(day.data(36)), "11:58") << d;
        EXPECT_EQ(fiveDayMinute(day.data(37)), "13:02") << d;
        EXPECT_EQ(fiveDayMinute(day.data(82)), "16:00") << d;
        for (int i = 1; i < day.data_size(); ++i)
            ASSERT_LT(std::stoll(day.data(i - 1).timestamp()), std::stoll(day.data(i).timestamp())) << d << " " << i;
        // Nothing of the day's volume is lost between the points.
        EXPECT_EQ(fiveDaySum(day.data()), bars[bars.size() - 4 + d].volume) << d;
    }
    EXPECT_EQ(five->data(4).zsj(), "300.200");
    EXPECT_EQ(five->data(3).data(82).price(), "300.200"); // yesterday closed at today's previous close

    // Today: the points so far and the running minute last.
    const auto today = SandboxTimeShare::minutes(market, QStringLiteral("00700.HK"), now, false);
    ASSERT_TRUE(today);
    const HqFiveDayDataVO &current = five->data(4);
    ASSERT_EQ(current.data_size(), 12);
    EXPECT_EQ(fiveDayMinute(current.data(0)), "09:34");
    EXPECT_EQ(fiveDayMinute(current.data(10)), "10:14");
    EXPECT_EQ(fiveDayMinute(current.data(11)), "10:16"); // under way since 10:15
    EXPECT_EQ(current.data(11).price(), today->data(today->data_size() - 1).price());
    EXPECT_EQ(fiveDaySum(current.data()), fiveDaySum(today->data()));
    EXPECT_FALSE(SandboxChartHistory::fiveDay(market, QStringLiteral("NOPE.HK"), now));
}

// The index future's day runs from 17:15 the evening before to 16:30, as its
// intraday chart's: each past day fills the chart's 211 slots of such a day,
// and today's points so far spread its volume as its minutes do. Past days
// once held only the stocks' 83 points (two fifths of their columns), and
// today's hours from midnight to the morning went into one point. The
// evening is held on the trading day before: Monday 8 January's on Friday
// the 5th, where it once stood on the Sunday.
TEST_F(SandboxChartHistoryTest, TheIndexFuturesFiveDaysRunFromEachEveningBefore)
{
    for (int i = 0; i < 30; ++i)
        market.step();
    const QString code = QStringLiteral("HSIF.HK");
    const qint64 now = hkMorning();
    const auto five = SandboxChartHistory::fiveDay(market, code, now);
    ASSERT_TRUE(five);
    ASSERT_EQ(five->data_size(), 5);
    const QList<Bar> bars = SandboxChartHistory::bars(market, security("HSIF.HK"), 2, 0, now);
    const QTimeZone zone("Asia/Hong_Kong");
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        const HqFiveDayDataVO &day = five->data(d);
        const Bar &bar = bars[bars.size() - 4 + d];
        ASSERT_EQ(day.data_size(), 211);
        EXPECT_EQ(fiveDayMinute(day.data(0)), "17:16");
        const QDate evening = SandboxTradingCalendar::previousTradingDay(
            SandboxTradingCalendar::Market::HongKong, bar.day);
        EXPECT_EQ(std::stoll(day.data(0).timestamp()),
                  QDateTime(evening, QTime(17, 16), zone).toMSecsSinceEpoch());
        if (bar.day == QDate(2024, 1, 8)) {
            EXPECT_EQ(evening, QDate(2024, 1, 5));
        }
        if (d > 0) {
            const HqFiveDayDataVO &before = five->data(d - 1);
            EXPECT_LT(std::stoll(before.data(before.data_size() - 1).timestamp()),
                      std::stoll(day.data(0).timestamp()));
        }
        EXPECT_EQ(fiveDayMinute(day.data(210)), "16:30");
        EXPECT_EQ(day.data(210).price(), SandboxMarket::priceText(bar.close, 0).toStdString());
        // After the stocks' 16:00, whose tape it trades, it stands untraded.
        EXPECT_EQ(fiveDayMinute(day.data(204)), "16:06");
        for (int p = 204; p < 211; ++p) {
            EXPECT_EQ(day.data(p).volume(), "0") << p;
            EXPECT_EQ(day.data(p).price(), day.data(210).price()) << p;
        }
        for (int i = 1; i < day.data_size(); ++i)
            ASSERT_LT(std::stoll(day.data(i - 1).timestamp()), std::stoll(day.data(i).timestamp()))
                << i;
        EXPECT_EQ(fiveDaySum(day.data()), bar.volume);
    }
    const auto today = SandboxTimeShare::minutes(market, code, now, false);
    ASSERT_TRUE(today);
    const HqFiveDayDataVO &current = five->data(4);
    EXPECT_EQ(fiveDayMinute(current.data(0)), "17:16");
    const qint64 total = fiveDaySum(today->data());
    EXPECT_EQ(fiveDaySum(current.data()), total);
    for (const HqMinuteLineDataVO &point : current.data())
        EXPECT_LT(std::stoll(point.volume()) * 20, total) << fiveDayMinute(point);
}

// The index future's day after a half day opens at 09:15: Christmas Eve
// 2024 held no evening session, so Friday the 27th's evening points and
// minute bars stand at the close before, untraded, and its day's volume is
// spread over its day session. They once traded an evening on Boxing Day.
TEST_F(SandboxChartHistoryTest, TheIndexFuturesDayAfterAHalfDayHasNoEvening)
{
    const QString code = QStringLiteral("HSIF.HK");
    const QTimeZone zone("Asia/Hong_Kong");
    const qint64 now = QDateTime(QDate(2024, 12, 30), QTime(10, 15), zone).toMSecsSinceEpoch();
    const qint64 dayOpens = QDateTime(QDate(2024, 12, 27), QTime(9, 15), zone).toMSecsSinceEpoch();
    const QList<Bar> days = SandboxChartHistory::bars(market, security("HSIF.HK"), 2, 0, now);
    const auto found = std::find_if(days.cbegin(), days.cend(),
                                    [](const Bar &bar) { return bar.day == QDate(2024, 12, 27); });
    ASSERT_NE(found, days.cend());
    const auto five = SandboxChartHistory::fiveDay(market, code, now);
    ASSERT_TRUE(five);
    const auto dayOf = [&](const char *date) -> const HqFiveDayDataVO * {
        for (const HqFiveDayDataVO &day : five->data())
            if (day.date() == date)
                return &day;
        return nullptr;
    };
    const HqFiveDayDataVO *friday = dayOf("20241227");
    ASSERT_NE(friday, nullptr);
    int evening = 0;
    qint64 eveningVolume = 0;
    int offPreClose = 0;
    for (const HqMinuteLineDataVO &point : friday->data()) {
        if (std::stoll(point.timestamp()) >= dayOpens)
            continue;
        ++evening;
        eveningVolume += std::stoll(point.volume());
        offPreClose += point.price() != friday->zsj();
    }
    EXPECT_GT(evening, 100);
    EXPECT_EQ(eveningVolume, 0);
    EXPECT_EQ(offPreClose, 0);
    EXPECT_EQ(fiveDaySum(friday->data()), found->volume);
    // A day after a full day still trades its evening.
    const HqFiveDayDataVO *monday = dayOf("20241223");
    ASSERT_NE(monday, nullptr);
    EXPECT_GT(std::stoll(monday->data(0).volume()), 0);

    const auto bars = SandboxChartHistory::minuteKline(market, code, 5, 0, 0, 2, now);
    ASSERT_TRUE(bars);
    // Friday's bars: after Christmas Eve's noon close, to its own 16:30.
    const qint64 after = QDateTime(QDate(2024, 12, 24), QTime(12, 0), zone).toMSecsSinceEpoch();
    const qint64 close = QDateTime(QDate(2024, 12, 27), QTime(16, 30), zone).toMSecsSinceEpoch();
    qint64 barsVolume = 0;
    qint64 barsEvening = 0;
    int eveningBars = 0;
    for (const HqMinuteDataVo &bar : bars->data()) {
        const qint64 at = std::stoll(bar.timestamp());
        if (at <= after || at > close)
            continue;
        barsVolume += std::stoll(bar.volume());
        if (at < dayOpens) {
            ++eveningBars;
            barsEvening += std::stoll(bar.volume());
        }
    }
    EXPECT_EQ(eveningBars, SandboxTimeShare::kFutureEveningSlots);
    EXPECT_EQ(barsEvening, 0);
    EXPECT_EQ(barsVolume, found->volume);
}

// A minute of the index future is worth its contracts at 50 dollars a
// point, as its quote's turnover is, today as on its past days: today's
// minutes were once worth one dollar a point, so the chart's tip read a
// fiftieth of the minute's turnover.
TEST_F(SandboxChartHistoryTest, TheIndexFuturesMinutesAreWorthItsContracts)
{
    for (int i = 0; i < 200; ++i)
        market.step();
    const QString code = QStringLiteral("HSIF.HK");
    const qint64 now = hkMorning();
    const auto pointValue = [](const HqMinuteLineDataVO &row) {
        return std::stod(row.turnover()) / std::stod(row.volume()) / std::stod(row.price());
    };
    const auto today = SandboxTimeShare::minutes(market, code, now, false);
    ASSERT_TRUE(today);
    double turnover = 0;
    int traded = 0;
    for (const HqMinuteLineDataVO &row : today->data()) {
        turnover += std::stod(row.turnover());
        if (std::stoll(row.volume()) == 0)
            continue;
        ++traded;
        EXPECT_NEAR(pointValue(row), 50.0, 0.01) << row.klinedatetime();
    }
    ASSERT_GT(traded, 0);
    const SandboxQuote q = *market.quote(code);
    EXPECT_NEAR(turnover / q.turnover, 1.0, 0.02);

    const auto five = SandboxChartHistory::fiveDay(market, code, now);
    ASSERT_TRUE(five);
    for (const HqFiveDayDataVO &day : five->data()) {
        SCOPED_TRACE(day.date());
        for (const HqMinuteLineDataVO &row : day.data()) {
            if (std::stoll(row.volume()) > 0) {
                ASSERT_NEAR(pointValue(row), 50.0, 0.5) << row.klinedatetime();
            }
        }
    }
}

// The index future's minute bars lay its days out as its intraday chart
// does, from the evening before to 16:30, and end with today's bars so far
// at its price now. They once stopped at the day before at 16:00, so its
// 1分 chart's last price was yesterday's.
TEST_F(SandboxChartHistoryTest, TheIndexFuturesMinuteBarsRunItsSessionsToItsPriceNow)
{
    for (int i = 0; i < 30; ++i)
        market.step();
    const QString code = QStringLiteral("HSIF.HK");
    const qint64 now = hkMorning();
    const SandboxQuote q = *market.quote(code);
    const std::string last = SandboxMarket::priceText(q.last, 0).toStdString();
    const auto today = SandboxTimeShare::minutes(market, code, now, false);
    ASSERT_TRUE(today);
    const QList<Bar> days = SandboxChartHistory::bars(market, security("HSIF.HK"), 2, 0, now);
    const auto found = std::find_if(days.cbegin(), days.cend(),
                                    [](const Bar &bar) { return bar.day == QDate(2024, 1, 9); });
    ASSERT_NE(found, days.cend());
    const Bar &yesterday = *found;
    struct Case
    {
        int type;
        const char *mondayOpens; // on the Friday before, not the Sunday
        const char *sundayWouldOpen;
        const char *yesterdayOpens;
        const char *todayOpens;
    };
    // One-minute bars are named by their minute's end, five-minute bars by
    // their period's.
    for (const Case c :
         {Case{5, "2024-01-05 17:16", "2024-01-07 17:16", "2024-01-08 17:16", "2024-01-09 17:16"},
          Case{6, "2024-01-05 17:20", "2024-01-07 17:20", "2024-01-08 17:20",
               "2024-01-09 17:20"}}) {
        SCOPED_TRACE(c.type);
        const auto bars = SandboxChartHistory::minuteKline(market, code, c.type, 0, 0, 3, now);
        ASSERT_TRUE(bars);
        ASSERT_GT(bars->data_size(), 0);
        const auto at = [&](const char *date) {
            for (int i = 0; i < bars->data_size(); ++i)
                if (bars->data(i).minutedate() == date)
                    return i;
            return -1;
        };
        const int yesterdayOpen = at(c.yesterdayOpens);
        const int yesterdayClose = at("2024-01-09 16:30");
        const int todayOpen = at(c.todayOpens);
        EXPECT_EQ(at("2024-01-05 16:30") + 1, at(c.mondayOpens));
        EXPECT_EQ(at(c.sundayWouldOpen), -1);
        EXPECT_EQ(at("2024-01-08 16:30") + 1, yesterdayOpen);
        ASSERT_GE(yesterdayOpen, 0);
        ASSERT_EQ(yesterdayClose + 1, todayOpen);
        EXPECT_EQ(bars->data(yesterdayClose).close(),
                  SandboxMarket::priceText(yesterday.close, 0).toStdString());
        qint64 volume = 0;
        for (int i = yesterdayOpen; i <= yesterdayClose; ++i) {
            volume += std::stoll(bars->data(i).volume());
            if (i > yesterdayOpen) {
                ASSERT_LT(std::stoll(bars->data(i - 1).timestamp()),
                          std::stoll(bars->data(i).timestamp()));
            }
        }
        EXPECT_EQ(volume, yesterday.volume);
        // Today's, from its evening, add up to its chart's and end at its price.
        volume = 0;
        for (int i = todayOpen; i < bars->data_size(); ++i)
            volume += std::stoll(bars->data(i).volume());
        EXPECT_EQ(volume, fiveDaySum(today->data()));
        EXPECT_EQ(bars->data(bars->data_size() - 1).close(), last);
        EXPECT_EQ(bars->data(bars->data_size() - 1).minutedate().substr(0, 10), "2024-01-10");
    }
}

// From its evening open at 17:15 to midnight the index future trades its
// next day, which the market does not: that day's evening stands at the
// close, untraded, and the day that closed at 16:30 is the five days' last
// past one. The evening once drew the closed day's walk and volume again
// under the next day, and the five days left the closed day out.
TEST_F(SandboxChartHistoryTest, TheIndexFuturesEveningOpensItsNextDayAtTheClose)
{
    for (int i = 0; i < 30; ++i)
        market.step();
    const QString code = QStringLiteral("HSIF.HK");
    const qint64 evening = QDateTime(QDate(2024, 1, 10), QTime(18, 0), QTimeZone("Asia/Hong_Kong"))
                               .toMSecsSinceEpoch();
    const SandboxQuote q = *market.quote(code);
    const std::string close = SandboxMarket::priceText(q.last, 0).toStdString();
    const auto minutes = SandboxTimeShare::minutes(market, code, evening, false);
    ASSERT_TRUE(minutes);
    EXPECT_EQ(minutes->precloseprice(), close);
    ASSERT_EQ(minutes->data_size(), 46);
    EXPECT_EQ(minutes->data(0).klinedatetime(), "1716");
    for (const HqMinuteLineDataVO &minute : minutes->data()) {
        EXPECT_EQ(minute.price(), close) << minute.klinedatetime();
        EXPECT_EQ(minute.volume(), "0") << minute.klinedatetime();
    }

    const auto five = SandboxChartHistory::fiveDay(market, code, evening);
    ASSERT_TRUE(five);
    ASSERT_EQ(five->data_size(), 5);
    const char *dates[] = {"20240105", "20240108", "20240109", "20240110", "20240111"};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(five->data(d).date(), dates[d]);
    const HqFiveDayDataVO &closed = five->data(3);
    ASSERT_EQ(closed.data_size(), 211);
    EXPECT_EQ(closed.data(210).price(), close);
    EXPECT_EQ(fiveDaySum(closed.data()), q.volume);
    EXPECT_EQ(five->data(4).zsj(), close);
    EXPECT_EQ(fiveDaySum(five->data(4).data()), 0);

    // Its minute bars: the closed day to 16:30 at the close, then the next
    // day's evening at the close, untraded.
    const auto bars = SandboxChartHistory::minuteKline(market, code, 5, 0, 0, 2, evening);
    ASSERT_TRUE(bars);
    int closedAt = -1;
    for (int i = 0; i < bars->data_size(); ++i)
        if (bars->data(i).minutedate() == "2024-01-10 16:30")
            closedAt = i;
    ASSERT_GE(closedAt, 0);
    EXPECT_EQ(bars->data(closedAt).close(), close);
    ASSERT_EQ(bars->data_size() - closedAt - 1, 46);
    EXPECT_EQ(bars->data(closedAt + 1).minutedate(), "2024-01-10 17:16");
    for (int i = closedAt + 1; i < bars->data_size(); ++i) {
        EXPECT_EQ(bars->data(i).close(), close) << bars->data(i).minutedate();
        EXPECT_EQ(bars->data(i).volume(), "0") << bars->data(i).minutedate();
    }
}

// Each market's day fills its slots of the five-day chart: 61 for A-shares
// (09:30 to 15:00), 99 for US stocks (09:31 to 16:00, minutes named by their end).
TEST_F(SandboxChartHistoryTest, FiveDayPointsOfEachMarketFitTheChartsSlots)
{
    const struct
    {
        const char *code;
        QTimeZone zone;
        int points;
        const char *first;
        const char *last;
    } cases[] = {
        {"600519.SH", QTimeZone("Asia/Shanghai"), 61, "09:30", "15:00"},
        {"AAPL", QTimeZone("America/New_York"), 99, "09:31", "16:00"},
    };
    for (const auto &c : cases) {
        const qint64 now = QDateTime(QDate(2024, 1, 10), QTime(10, 15), c.zone).toMSecsSinceEpoch();
        const auto five = SandboxChartHistory::fiveDay(market, QString::fromLatin1(c.code), now);
        ASSERT_TRUE(five) << c.code;
        ASSERT_EQ(five->data_size(), 5) << c.code;
        const QList<Bar> bars = SandboxChartHistory::bars(security(c.code), 2, 0, now);
        for (int d = 0; d < 4; ++d) {
            const HqFiveDayDataVO &day = five->data(d);
            ASSERT_EQ(day.data_size(), c.points) << c.code << " " << d;
            EXPECT_EQ(fiveDayMinute(day.data(0)), c.first) << c.code;
            EXPECT_EQ(fiveDayMinute(day.data(day.data_size() - 1)), c.last) << c.code;
            // Each past day ends on its day bar's close.
            const Bar &bar = bars[bars.size() - 4 + d];
            EXPECT_EQ(day.date(), bar.day.toString(QStringLiteral("yyyyMMdd")).toStdString());
            EXPECT_EQ(day.data(day.data_size() - 1).price(),
                      SandboxMarket::priceText(bar.close, 2).toStdString())
                << c.code << " " << d;
        }
    }
}

} // namespace
