#include "charts/kline/QZKlineChartModel.h"

#include <gtest/gtest.h>

TEST(QZKlineChartModelTest, Placeholder)
{
    qz::QZKlineChartModel model(true, true);
    EXPECT_EQ(model.kLineLvl(), 4);
}
