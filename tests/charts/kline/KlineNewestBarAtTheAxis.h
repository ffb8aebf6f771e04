#pragma once

// A K-line chart scrolled to its newest bar, with bars enough to fill it:
// the newest bar ends inside the price pane, less than two slots before its
// right edge, the price axis.

#include "charts/kline/QZKlineChartModel.h"

#include <gtest/gtest.h>

namespace qz::test {

inline void expectNewestBarByThePriceAxis(const qz::QZKlineChartModel &model)
{
    ASSERT_FALSE(model.barFrames().empty());
    const double slot = model.kLineWidth() + model.kLinePadding();
    const double lastRight =
        model.barFrames().back() + model.kLineWidth() - model.contentOffset().x();
    const double axis = model.priceFrame().right() - model.contentOffset().x();
    EXPECT_LE(lastRight, axis + 1e-6);
    EXPECT_GE(lastRight, axis - 2 * slot);
}

} // namespace qz::test
