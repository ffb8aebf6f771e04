#include "charts/indicators/QZTrailingMean.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> qzTrailingMeans(const std::vector<double> &values, qint64 window)
{
    qz::QZTrailingMean mean(window);
    std::vector<double> means;
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i)
        means.push_back(mean.add(i, values[size_t(i)], [&](qsizetype j) { return values[size_t(j)]; }));
    return means;
}

TEST(QZTrailingMeanTest, MeansOverTheWindowAndOverWhatCameWhileItFills)
{
    struct Case
    {
        std::vector<double> values;
        qint64 window;
        std::vector<double> means;
    };
    const Case cases[] = {
        {{2, 4, 6, 8, 10}, 3, {2, 3, 4, 6, 8}},   // warm-up over 1 and 2 values, then 3
        {{2, 4, 6, 8, 10}, 1, {2, 4, 6, 8, 10}},  // a window of one is the series
        {{2, 4, 6}, 10, {2, 3, 4}},               // longer than the series: never full
        {{1, -1, 1, -1}, 2, {1, 0, 0, 0}},
        {{}, 3, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qzTrailingMeans(c.values, c.window), c.means) << "window " << c.window;
}

TEST(QZTrailingMeanTest, TakesOutWhatTheOutgoingAccessorGives)
{
    // The formula kept its values in single precision: 0.1f leaves, not 0.1.
    const std::vector<double> added = {0.1, 0.2, 0.3};
    const std::vector<float> kept = {0.1f, 0.2f, 0.3f};
    std::vector<qsizetype> asked;
    qz::QZTrailingMean mean(2);
    double last = 0;
    for (qsizetype i = 0; i < 3; ++i)
        last = mean.add(i, added[size_t(i)], [&](qsizetype j) {
            asked.push_back(j);
            return kept[size_t(j)];
        });
    EXPECT_EQ(asked, std::vector<qsizetype>{0}); // only bar 0 ever left the window
    EXPECT_EQ(last, (0.1 + 0.2 + 0.3 - double(0.1f)) / 2);
}

} // namespace
