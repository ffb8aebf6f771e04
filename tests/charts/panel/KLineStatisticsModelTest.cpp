// The interval statistics over a span of bars and the pop-up's texts.

#include "charts/panel/KLineStatisticsModel.h"
#include "common/QZThemeKeys.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qz::KLineStatisticsModel;

// Prices and amounts go in as text, so an empty argument makes a bar whose field is empty, not
// zero; the suspended day below depends on that.
KLineChartRecordEntity statisticsBar(const char *date, const char *yClose, const char *close, const char *high,
                                     const char *low, const char *volume, const char *amount)
{
    KLineChartRecordEntity bar;
    bar.date = QString::fromLatin1(date);
    bar.yClose = QString::fromLatin1(yClose);
    bar.price = QString::fromLatin1(close);
    bar.high = QString::fromLatin1(high);
    bar.low = QString::fromLatin1(low);
    bar.volume = QString::fromLatin1(volume);
    bar.amount = QString::fromLatin1(amount);
    return bar;
}

// Each bar's previous close equals the close of the bar before it (100, then 102, 98 and 98), so a
// span can be measured from the previous close of its first bar. Change one price here and the
// sums and percentages expected in several tests move with it.
QList<KLineChartRecordEntity> statisticsBars()
{
    return {statisticsBar("2024-01-02", "100", "102", "103", "99", "1000", "102000"),
            statisticsBar("2024-01-03", "102", "98", "104", "97", "2000", "196000"),
            // A suspended day: no volume or amount, its stored high and low count.
            statisticsBar("2024-01-04", "98", "98", "98", "", "", ""),
            statisticsBar("2024-01-05", "98", "110", "111", "98", "4000", "440000")};
}

TEST(KLineStatistics, OneBarIsAgainstItsPreviousClose)
{
    // The two numbers are the index of the first bar and the count of bars, not a first and last
    // index: 1, 1 picks 2024-01-03 alone.
    const auto item = KLineStatisticsModel::statistics(statisticsBars(), 1, 1, QStringLiteral("00700.HK"),
                                                       QStringLiteral("10000"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->periodCount, 1);
    EXPECT_EQ(item->startDate, item->endDate);
    // The base is the previous close 102, not the bar's own prices: -4 / 102 is -3.92 percent, and
    // the range is 7 / 102, about 6.86 percent.
    EXPECT_NEAR(item->zdf, (98.0 - 102.0) / 102.0 * 100, 1e-4);
    EXPECT_NEAR(item->zf, (104.0 - 97.0) / 102.0 * 100, 1e-4);
    const KLineStatisticsModel::Texts t = KLineStatisticsModel::texts(*item);
    EXPECT_EQ(t.title, QStringLiteral("00700.HK 区间统计"));
    EXPECT_EQ(t.zdf, QStringLiteral("-3.92%"));
    EXPECT_STREQ(t.zdfColorKey, qz::kTheme_main_fall);
    // The range has the rise colour although the bar itself fell, so its colour does not follow
    // the sign of the change.
    EXPECT_STREQ(t.zfColorKey, qz::kTheme_main_rise);
}

TEST(KLineStatistics, SpanSumsItsBarsSuspendedDaysIncluded)
{
    const auto item = KLineStatisticsModel::statistics(statisticsBars(), 0, 4, QStringLiteral("00700.HK"),
                                                       QStringLiteral("10000"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->startDate, QStringLiteral("2024-01-02"));
    EXPECT_EQ(item->endDate, QStringLiteral("2024-01-05"));
    EXPECT_EQ(item->periodCount, 4);
    // 1000 + 2000 + 4000; the empty volume of the suspended day adds nothing, yet that day still
    // counts as one of the four periods.
    EXPECT_EQ(item->volume, 7000);
    EXPECT_NEAR(double(item->amount), 738000.0, 1e-6);
    // The last close 110 against 100, the previous close of the first bar. The range shares that
    // base: highest high 111 less a lowest low of 0, over 100, gives 111 percent.
    EXPECT_NEAR(item->zdf, 10.0, 1e-6);
    // The suspended day's missing low counts as 0.
    EXPECT_NEAR(item->zf, 111.0, 1e-6);
    EXPECT_EQ(KLineStatisticsModel::texts(*item).periodCount, QStringLiteral("4"));
}

TEST(KLineStatistics, SpanPastTheLastRecordGivesNothing)
{
    // Start 2 with count 3 would need index 4, but the list ends at 3. A span that does not fit
    // gives no result instead of being cut short.
    EXPECT_FALSE(KLineStatisticsModel::statistics(statisticsBars(), 2, 3, QString(), QString()));
    EXPECT_FALSE(KLineStatisticsModel::statistics(statisticsBars(), -1, 2, QString(), QString()));
    EXPECT_FALSE(KLineStatisticsModel::statistics({}, 0, 1, QString(), QString()));
}

TEST(KLineStatistics, NoPreviousCloseShowsZeroInTheUnchangedColour)
{
    QList<KLineChartRecordEntity> bars = statisticsBars();
    // The first bar's previous close is the divisor of both percentages. Without it the statistics
    // still exist, and both read as zero.
    bars[0].yClose.clear();
    const auto item = KLineStatisticsModel::statistics(bars, 0, 2, QString(), QString());
    ASSERT_TRUE(item);
    const KLineStatisticsModel::Texts t = KLineStatisticsModel::texts(*item);
    EXPECT_EQ(t.zdf, QStringLiteral("0.00%"));
    EXPECT_EQ(t.zf, QStringLiteral("0.00%"));
    EXPECT_STREQ(t.zdfColorKey, qz::kTheme_main_stop);
}

TEST(KLineStatistics, LargeNumbersTakeTheirUnits)
{
    // The item is filled by hand, so only the formatting is under test: 12345678 / 10^4 rounds to
    // 1234.57 and 1.5e9 / 10^8 is 15.00.
    KLineStatisticsItem item;
    item.volume = 12345678;
    item.amount = 1.5e9L;
    const KLineStatisticsModel::Texts t = KLineStatisticsModel::texts(item);
    EXPECT_EQ(t.volume, QStringLiteral("1234.57万"));
    EXPECT_EQ(t.amount, QStringLiteral("15.00亿"));
}

struct TurnOverCase
{
    qint64 volume;
    const char *shares;
    qint64 market;
    const char *expected;
};

TEST(KLineStatistics, TurnOverRateCountsSharesAndShowsDashesForNothing)
{
    // 5000 of 1000000 shares is 0.50 percent; with market 1 the same volume stands for 500000
    // shares, hence 50.00 percent. Zero volume, zero shares and an empty share count give dashes,
    // so a division by zero is never shown as a rate.
    const TurnOverCase cases[] = {
        {5000, "1000000", 0, "0.50%"},
        // A-share bars count lots of 100.
        {5000, "1000000", 1, "50.00%"},
        {0, "1000000", 0, "--"},
        {5000, "0", 2, "--"},
        {5000, "", 0, "--"},
    };
    for (const TurnOverCase &c : cases)
        EXPECT_EQ(KLineStatisticsModel::turnOverText(c.volume, QString::fromLatin1(c.shares), c.market),
                  QString::fromLatin1(c.expected))
            << c.volume << " " << c.shares << " " << c.market;
}

} // namespace
