// Long series lines are drawn the painter's fast way: one to two device
// pixels wide as their segments, shaded as the whole stroke but at the
// joints; stroked whole (wider, or with the segments off), in bands of device
// columns with the pixels of the whole line stroked at once. At one, one and
// a half and two device pixels per point, clipped or not, on both picture
// formats.

#include "charts/kline/kLine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kline_banded_lines_test {

// A series as the averages give it: left to right, runs flat for a while,
// jumps, points on one column, steps shorter and longer than a pixel.
QVector<QPointF> bandedSeries(double step, double width, double height, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> along(0.3, 1.7);
    std::uniform_real_distribution<double> move(-4.0, 4.0);
    QVector<QPointF> points;
    double y = height / 2;
    for (double x = 2; x < width - 2; x += step * along(random)) {
        const int i = int(points.size());
        if (i % 17 >= 3)
            y = std::clamp(y + move(random) * (i % 29 == 0 ? 12 : 1), 3.0, height - 3);
        points.append(QPointF(x, y));
        if (i % 41 == 7)
            points.append(QPointF(x, std::clamp(y + 30, 3.0, height - 3)));
    }
    return points;
}

QImage bandedPaint(const kLine &line, QSize size, double ratio, QImage::Format format, bool clipped,
                   bool together)
{
    kLine::setDrawsBarsTogether(together);
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(250, 250, 245));
    QPainter painter(&image);
    if (clipped)
        painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(3.25, 1.5, -7.75, -0.5));
    line.paint(painter, QRectF(QPointF(0.5, 0), QSizeF(size) - QSizeF(1, 0)));
    painter.end();
    kLine::setDrawsBarsTogether(true);
    return image;
}

qsizetype bandedDifferingPixels(const QImage &a, const QImage &b)
{
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// Lines stroked whole, as the painter alone strokes them, for the test.
struct StrokedWhole
{
    StrokedWhole() { kLine::setDrawsLinesAsSegments(false); }
    ~StrokedWhole() { kLine::setDrawsLinesAsSegments(true); }
};

TEST(KLineBandedLines, LongWideLinesPaintThePixelsOfTheWholeStroke)
{
    const StrokedWhole whole;
    const QSize size(1400, 160);
    for (double width : {1.0, 2.0}) {
        for (double step : {0.5, 1.3, 4.0, 9.0, 24.0}) {
            kLine line;
            line.setDrawingType(kLine::DrawingLine);
            line.setColor(QColor(30, 144, 255));
            line.setLineWidth(width);
            line.setPoints(
                bandedSeries(step, size.width(), size.height(), unsigned(step * 10 + width)));
            for (double ratio : {2.0, 1.5, 1.0}) {
                for (QImage::Format format :
                     {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
                    for (bool clipped : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << "width " << width << " step " << step << " at " << ratio
                                     << " format " << int(format) << (clipped ? " clipped" : ""));
                        const QImage whole = bandedPaint(line, size, ratio, format, clipped, false);
                        const QImage banded = bandedPaint(line, size, ratio, format, clipped, true);
                        EXPECT_EQ(bandedDifferingPixels(whole, banded), 0);
                    }
                }
            }
        }
    }
}

TEST(KLineBandedLines, LinesOfOneToTwoDevicePixelsAreShadedAsTheWholeStrokeButAtTheJoints)
{
    const QSize size(1400, 160);
    struct Case
    {
        double width;
        double ratio;
    };
    for (const Case c : {Case{1.0, 1.5}, Case{1.0, 2.0}, Case{2.0, 1.0}}) {
        for (double step : {0.5, 1.3, 4.0, 9.0, 24.0}) {
            const QVector<QPointF> points =
                bandedSeries(step, size.width(), size.height(), unsigned(step * 10 + c.width));
            kLine line;
            line.setDrawingType(kLine::DrawingLine);
            line.setColor(QColor(30, 144, 255));
            line.setLineWidth(c.width);
            line.setPoints(points);
            // Device pixels a join's miter may reach from its point.
            const double reach = 2 * c.width * c.ratio + 1;
            const QSize device = size * c.ratio;
            std::vector<bool> nearPoint(std::size_t(device.width()) * device.height(), false);
            for (const QPointF &point : points) {
                const QPointF at = QPointF(point.x() + 0.5, size.height() - point.y()) * c.ratio;
                for (int y = int(at.y() - reach - 1); y <= int(at.y() + reach + 1); ++y)
                    for (int x = int(at.x() - reach - 1); x <= int(at.x() + reach + 1); ++x) {
                        if (x < 0 || y < 0 || x >= device.width() || y >= device.height())
                            continue;
                        if (QLineF(at, QPointF(x + 0.5, y + 0.5)).length() <= reach)
                            nearPoint[std::size_t(y) * device.width() + x] = true;
                    }
            }
            for (QImage::Format format :
                 {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
                for (bool clipped : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "width " << c.width << " step " << step << " at " << c.ratio
                                 << " format " << int(format) << (clipped ? " clipped" : ""));
                    QImage whole;
                    {
                        const StrokedWhole stroked;
                        whole = bandedPaint(line, size, c.ratio, format, clipped, false);
                    }
                    // Both ways of the chart draw the segments.
                    for (bool together : {true, false}) {
                        const QImage segments =
                            bandedPaint(line, size, c.ratio, format, clipped, together);
                        double wholeInk = 0;
                        double segmentsInk = 0;
                        int farthest = 0;
                        for (int y = 0; y < device.height(); ++y) {
                            for (int x = 0; x < device.width(); ++x) {
                                const int a = 250 - qRed(whole.pixel(x, y));
                                const int b = 250 - qRed(segments.pixel(x, y));
                                wholeInk += a;
                                segmentsInk += b;
                                if (!nearPoint[std::size_t(y) * device.width() + x])
                                    farthest = std::max(farthest, std::abs(a - b));
                            }
                        }
                        // Away from the joints a segment is shaded as the
                        // whole stroke, but where a line comes back over
                        // itself: there the two segments' edges are shaded
                        // twice, a quarter of the ink at most. A segment
                        // missing or out of place is the whole ink.
                        EXPECT_LE(farthest, 60);
                        // The joints lack the joins' slivers: a few per cent
                        // of a line, a quarter of a dense zigzag.
                        ASSERT_GT(wholeInk, 0);
                        EXPECT_GT(segmentsInk / wholeInk, step >= 4 ? 0.93 : 0.75);
                        EXPECT_LT(segmentsInk / wholeInk, 1.0);
                    }
                }
            }
        }
    }
}

// Segments meet over a pixel or two at each joint: a see-through line would
// be darker there, so it is stroked whole, as with the segments off.
TEST(KLineBandedLines, SeeThroughLinesAreStrokedWhole)
{
    const QSize size(1400, 160);
    const QVector<QPointF> points = bandedSeries(4.0, size.width(), size.height(), 7);
    kLine line;
    line.setDrawingType(kLine::DrawingLine);
    line.setColor(QColor(30, 144, 255, 128));
    line.setLineWidth(1.0);
    line.setPoints(points);
    for (double ratio : {1.5, 2.0}) {
        SCOPED_TRACE(testing::Message() << "at " << ratio);
        QImage whole;
        {
            const StrokedWhole stroked;
            whole =
                bandedPaint(line, size, ratio, QImage::Format_ARGB32_Premultiplied, false, true);
        }
        const QImage drawn =
            bandedPaint(line, size, ratio, QImage::Format_ARGB32_Premultiplied, false, true);
        EXPECT_EQ(bandedDifferingPixels(whole, drawn), 0);
    }
}

} // namespace kline_banded_lines_test
