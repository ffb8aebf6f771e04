// Long series lines wider than a device pixel are stroked in bands of device
// columns; the pixels are those of the whole line stroked at once, at one,
// one and a half and two device pixels per point, clipped or not, on both
// picture formats.

#include "charts/kline/kLine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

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

TEST(KLineBandedLines, LongWideLinesPaintThePixelsOfTheWholeStroke)
{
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

} // namespace kline_banded_lines_test
