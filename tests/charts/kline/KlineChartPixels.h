#pragma once

// Pixel comparisons of the K-line chart: a chart painted whole into a picture
// as its window paints it, and where two pictures differ.

#include "charts/kline/QZKlineChart.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace qz::test {

// The count of differing pixels and the first, for a failure message.
inline std::string pictureDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return "sizes or formats differ";
    qsizetype count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) + "," +
           std::to_string(first.y());
}

// The largest difference of one channel between two pictures, and how many
// pixels differ at all.
struct PictureLevels
{
    int largest = 0;
    qsizetype pixels = 0;
};

inline PictureLevels pictureLevels(const QImage &a, const QImage &b)
{
    PictureLevels diff;
    if (a.size() != b.size())
        return {255, qsizetype(a.width()) * a.height()};
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pa[x] == pb[x])
                continue;
            ++diff.pixels;
            diff.largest = std::max({diff.largest, std::abs(qRed(pa[x]) - qRed(pb[x])),
                                     std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                     std::abs(qBlue(pa[x]) - qBlue(pb[x])),
                                     std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
        }
    }
    return diff;
}

// A frame with series lines of one to two device pixels, drawn as their
// segments, against the same frame painted another way (in kept pieces,
// under a narrower clip): Qt's line rasteriser shades a segment's edge a few
// levels apart with where the clip and the picture cut it, nowhere more.
inline ::testing::AssertionResult sameLinesPicture(const QImage &reference, const QImage &other)
{
    const PictureLevels diff = pictureLevels(reference, other);
    if (diff.largest <= 4 && diff.pixels <= 100)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << pictureDifference(reference, other) << ", up to " << diff.largest << " levels apart";
}

// The settings fixture with the indicators' default settings models in place.
class KlineChartPixelsFixture : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
    }
    void TearDown() override
    {
        m_models.reset();
        QZSetterFixture::TearDown();
    }

    // Redrawn and painted whole, the panes included, on a clear picture.
    static QImage renderChart(QZKlineChart &chart, double ratio)
    {
        chart.drawKLineAtVisibleRect();
        QImage image(chart.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        chart.render(&image);
        return image;
    }

    std::unique_ptr<ChartTechModelsScope> m_models;
};

} // namespace qz::test

#define EXPECT_SAME_PICTURE(reference, other)                                                                          \
    EXPECT_TRUE((reference) == (other)) << qz::test::pictureDifference((reference), (other))

#define EXPECT_SAME_LINES_PICTURE(reference, other)                                                \
    EXPECT_TRUE(qz::test::sameLinesPicture((reference), (other)))
