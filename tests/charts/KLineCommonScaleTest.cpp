#include "charts/data/KLineCommon.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct KlcsStep
{
    double padHeight = -1;
    double padPrice = -1;
    qint64 pricePadCount = -1;
};

KlcsStep klcsSearch(qint64 market, qint64 scaleType, double height, double high, double low)
{
    KlcsStep step;
    KLineCommon::klineDrawForMarket(market, scaleType, height, high, low, &step.padHeight,
                                    &step.padPrice, &step.pricePadCount);
    return step;
}

QStringList klcsLogged;

void klcsCollect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    klcsLogged.append(message);
}

} // namespace

TEST(KLineCommonScale, PriceStepSearch)
{
    struct Case
    {
        const char *what;
        qint64 market;
        qint64 scaleType;
        double height;
        double high;
        double low;
        float step;       // the expected step, as held
        double padHeight; // approximately
        qint64 pricePadCount;
    };
    const Case cases[] = {
        // The single-precision step makes a row a hair taller than 30: 9 rows, not 10.
        {"HK 9.5 to 10.5", 0, 0, 300, 10.5, 9.5, 0.1f, 30.0000004, 9},
        {"A-share 11 to 12", 1, 0, 250, 12, 11, 0.2f, 50.0000007, 4},
        {"US 0.99 to 1.0", 2, 0, 200, 1.0, 0.99, 0.002f, 40.0000019, 4},
        {"reversed range", 2, 0, 200, 0.99, 1.0, 0.002f, 40.0000019, 4},
        {"HK small range", 0, 0, 300, 0.02, 0, 0.002f, 30.0000014, 9},
        // When nothing fits, the market's step of the mid price, on rows as high as
        // that step is in the range, so each tag reads the price at its height.
        // The percentage scale starts at 0.01 in any market: the Hong Kong step
        // 0.001 is 15 high there, too fine, so the series goes on to 0.002.
        {"percentage scale in HK", 0, 2, 300, 0.02, 0, 0.002f, 30.0000014, 9},
        {"flat range", 0, 0, 300, 10, 10, 0.01f, 30, 10},
        {"range above every step", 1, 0, 100, 10000000, 0, 100000.0f, 1, 100},
        {"range below every step", 2, 0, 500, 1.00001, 1.0, 0.01f, 500000.0, 0},
        {"US below 1.0 falls back to 0.0001", 2, 0, 500, 0.50001, 0.5, 0.0001f, 5000.0, 0},
        {"HK warrant within three steps", 0, 0, 600, 0.086, 0.083, 0.001f, 200.0, 2},
    };
    for (const Case &c : cases) {
        const KlcsStep step = klcsSearch(c.market, c.scaleType, c.height, c.high, c.low);
        EXPECT_EQ(step.padPrice, double(c.step)) << c.what;
        EXPECT_NEAR(step.padHeight, c.padHeight, 1e-6 * std::max(1.0, c.padHeight)) << c.what;
        EXPECT_EQ(step.pricePadCount, c.pricePadCount) << c.what;
    }
    EXPECT_GT(klcsSearch(0, 0, 300, 10.5, 9.5).padHeight, 30.0);
}

TEST(KLineCommonScale, NoStepBetweenSinglePrecisionValues)
{
    // Bounds 0.02 and 0.05: 0.02f lies just below the lower bound and 0.05f
    // just above the upper one, so the miss is logged. The market step 0.01 is
    // 15 high in that range, too fine: its row would read two steps, so 0.02f.
    klcsLogged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(klcsCollect);
    const KlcsStep step = klcsSearch(1, 0, 300, 10.2, 10.0);
    const KlcsStep notANumber = klcsSearch(1, 0, 300, std::numeric_limits<double>::quiet_NaN(), 1);
    qInstallMessageHandler(previous);
    EXPECT_EQ(step.padPrice, double(0.02f));
    EXPECT_NEAR(step.padHeight, 30, 1e-5);
    EXPECT_EQ(step.pricePadCount, 10);
    EXPECT_EQ(notANumber.padHeight, 30);
    EXPECT_EQ(notANumber.pricePadCount, 10);
    ASSERT_EQ(klcsLogged.size(), 2);
    EXPECT_EQ(klcsLogged[0],
              QStringLiteral("未找到合适的刻度差: padPrice:[0.02, 0.05]               "
                             "padHeight:[30.00, 75.00]"));
}

TEST(KLineCommonScale, NoHeightWritesNothing)
{
    for (const double height : {0.0, -10.0}) {
        const KlcsStep step = klcsSearch(0, 0, height, 10.5, 9.5);
        EXPECT_EQ(step.padHeight, -1);
        EXPECT_EQ(step.padPrice, -1);
        EXPECT_EQ(step.pricePadCount, -1);
    }
}

TEST(KLineCommonScale, TimeShareRows)
{
    struct Case
    {
        qint64 height;
        double pricePad;
        qint64 priceRows;
        double volumePad;
        qint64 volumeRows;
        double residual;
    };
    const Case cases[] = {
        {191, 32, 4, 31, 2, 1},  {192, 24, 6, 24, 2, 0},   {239, 30, 6, 29, 2, 1},
        {240, 24, 8, 24, 2, 0},  {264, 24, 8, 24, 3, 0},   {300, 27, 8, 28, 3, 0},
        {312, 24, 10, 24, 3, 0}, {360, 24, 12, 24, 3, 0},  {431, 28, 12, 30, 3, 5},
        {432, 24, 14, 24, 4, 0}, {500, 28, 14, 27, 4, 0},  {503, 28, 14, 27, 4, 3},
        {504, 24, 16, 24, 5, 0}, {1000, 47, 16, 49, 5, 3}, {0, 0, 4, 0, 2, 0},
        {5, 1, 4, 0, 2, 1},
    };
    for (const Case &c : cases) {
        double pricePad = -1, volumePad = -1, residual = -1;
        qint64 priceRows = -1, volumeRows = -1;
        KLineCommon::timeDrawHeight(c.height, &pricePad, &priceRows, &volumePad, &volumeRows,
                                    &residual);
        EXPECT_EQ(pricePad, c.pricePad) << c.height;
        EXPECT_EQ(priceRows, c.priceRows) << c.height;
        EXPECT_EQ(volumePad, c.volumePad) << c.height;
        EXPECT_EQ(volumeRows, c.volumeRows) << c.height;
        EXPECT_EQ(residual, c.residual) << c.height;
        EXPECT_EQ(c.priceRows * pricePad + c.volumeRows * volumePad + residual, double(c.height))
            << c.height;
    }
}

TEST(KLineCommonScale, TimeShareNegativeHeight)
{
    double pricePad = -1, volumePad = -1, residual = -1;
    qint64 priceRows = -1, volumeRows = -1;
    KLineCommon::timeDrawHeight(-13, &pricePad, &priceRows, &volumePad, &volumeRows, &residual);
    EXPECT_EQ(priceRows, 4);
    EXPECT_EQ(volumeRows, 2);
    EXPECT_EQ(pricePad, -2);
    EXPECT_GE(volumePad, 0);
    EXPECT_GE(residual, 0);
}
