// Bars drawn together (a call per colour, histograms written straight into
// the picture) paint the very pixels that one call per bar paints: the bar
// painter's styles on their own, and the whole chart with its VOL, MACD and
// KDJ panes at a close zoom and fully zoomed out, in both skins, at one and
// two device pixels per point.

#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlinePixelBars.h"
#include "charts/kline/QZKlineTechIdxView.h"
#include "charts/kline/kLine.h"
#include "tests/charts/kline/KlineChartPixels.h"
#include "tests/charts/kline/KlineSandboxBars.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <random>

namespace kline_bars_together_test {

// Draws with one call per bar while it lives.
class OneCallPerBar
{
public:
    // The flag is a static of kLine, so while an object lives it governs any line painted, not one
    // instance. The destructor sets it to true and does not bring back an earlier value, so these
    // scopes should not be nested.
    OneCallPerBar() { kLine::setDrawsBarsTogether(false); }
    ~OneCallPerBar() { kLine::setDrawsBarsTogether(true); }
};

// The tests paint one thing twice, first inside a OneCallPerBar scope as the reference, then with
// bars drawn together, and compare the pictures. The helpers are static and keep no state between
// the two paintings.
class KLineBarsTogether : public qz::test::KlineChartPixelsFixture
{
protected:
    // Bars of a random walk with flat, rising and falling bodies, wicks of
    // every length and a separator now and then, in slots of the zoom table.
    static QVector<kLineBarPoint> walk(int count, double width, double padding, double height)
    {
        // A fixed seed gives the same walk for the same arguments, so a failing combination can be
        // run again with the same bars.
        std::mt19937 random(17);
        std::uniform_real_distribution<double> step(-6.0, 6.0);
        QVector<kLineBarPoint> bars;
        double close = height / 2;
        for (int i = 0; i < count; ++i) {
            // x is the middle of a bar: width 3 and padding 1 give 1.5, 5.5, 9.5, so the bodies
            // cover 0 to 3, 4 to 7 and 8 to 11.
            const double x = width / 2 + i * (width + padding);
            // Bar 4 of each nine opens at the previous close, the others up to 3 points from it;
            // bar 3 of each seven closes where it opened, which gives the flat bodies. The clamps
            // hold bodies 5 points inside the box.
            const double open = i % 9 == 4 ? close : std::clamp(close + step(random) / 2, 5.0, height - 5);
            close = i % 7 == 3 ? open : std::clamp(open + step(random), 5.0, height - 5);
            // A multiplier of 0 leaves a bar without that wick. Wicks are not clamped: the upper
            // one can be 2 * 6 = 12 points long and the lower one 3 * 6 = 18, so from a body 5
            // points from the edge they can run out of the box.
            const double high = std::max(open, close) + std::abs(step(random)) * (i % 3);
            const double low = std::min(open, close) - std::abs(step(random)) * (i % 4);
            // With chart type 2 at level 1, as the candle test sets them, the separator threshold
            // is 8, so bars 0, 11, 22 and so on get a separator and those with 3 do not.
            bars.append({QPointF(x, high), QPointF(x, low), QPointF(x, open), QPointF(x, close), i % 11 == 0 ? 8 : 3});
        }
        return bars;
    }

    static QImage paint(const kLine &line, QSize size, double ratio, QImage::Format format)
    {
        // The picture is sized in device pixels, 360 by 180 for 240 by 120 at 1.5. The ratio is
        // set before the painter opens, so the clip and the box below can be given in points.
        QImage image(size * ratio, format);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(250, 250, 245));
        QPainter painter(&image);
        // The clip ends half a point before the right edge: between two pixels at ratio 1 (239.5),
        // on a whole pixel at ratio 2 (479).
        painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0, 0, -0.5, 0));
        line.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        return image;
    }
};

TEST_F(KLineBarsTogether, CandlesAndOhlcBarsPaintTheSamePixelsAsOneCallPerBar)
{
    const QSize size(240, 120);
    struct Zoom {
        double width, padding;
    };
    // Bars of 2.5 points with gaps of 0.5 put edges between device pixels at ratio 1 and on whole
    // ones at ratio 2. At 1.5 even a bar of one point is a pixel and a half wide.
    for (const Zoom zoom : {Zoom{1, 0}, Zoom{1, 1}, Zoom{3, 1}, Zoom{5, 3}, Zoom{9, 5}, Zoom{33, 5}, Zoom{2.5, 0.5}}) {
        // Style 0 is hollow, 1 solid, 2 and 4 are OHLC bars. Style 3 draws the close line without
        // bars, so it has no place here.
        for (qint64 style : {0, 1, 2, 4}) {
            for (double ratio : {1.0, 2.0, 1.5}) {
                for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
                    SCOPED_TRACE(testing::Message() << "bar " << zoom.width << " gap " << zoom.padding << " style "
                                                    << style << " at " << ratio << " format " << int(format));
                    kLine line;
                    line.setDrawingType(kLine::DrawingKLine);
                    line.setKDrawType(style);
                    line.setKlineLvl(1);
                    line.setChartType(2);
                    line.setLineWidth(zoom.width);
                    // The hollow style gets the very colour paint() fills the picture with, so the
                    // two must be changed together.
                    line.setBackgroundColor(style == 0 ? QColor(250, 250, 245) : QColor(Qt::transparent));
                    // Two bars more than fit: width 3 and gap 1 give 60 + 2, the last two starting
                    // at 240 and 244, past the clip. With width 9 and gap 5 the bar from 238 to
                    // 247 lies across the clip's edge.
                    const int count = int(size.width() / (zoom.width + zoom.padding)) + 2;
                    line.setPoints(walk(count, zoom.width, zoom.padding, size.height()));
                    QImage reference;
                    {
                        // The braces matter: the scope has to end before the second paint, or both
                        // pictures would be drawn with one call per bar.
                        OneCallPerBar old;
                        reference = paint(line, size, ratio, format);
                    }
                    EXPECT_SAME_PICTURE(reference, paint(line, size, ratio, format));
                }
            }
        }
    }
}

TEST_F(KLineBarsTogether, VolumeAndMacdBarsPaintTheSamePixelsAsQtFillsThem)
{
    ChartTechModelsScope models;
    const QSize size(240, 120);
    for (double width : {1.0, 3.0, 5.0, 2.5}) {
        for (double ratio : {1.0, 2.0, 1.5}) {
            for (QImage::Format format :
                 {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGB32}) {
                SCOPED_TRACE(testing::Message() << "bar " << width << " at " << ratio << " format " << int(format));
                QVector<kLineVolumePoint> volumes;
                QVector<kLineTechPoint> macd;
                // For widths above 2 the step is width + 1, so bars run past the right edge; width
                // 3 ends with a middle at 249.5. Width 1 has a step of 1, so its bars touch and
                // fill only the left 125 points.
                for (int i = 0; i * (width + 1) < size.width() + 10; ++i) {
                    const double x = width / 2 + i * (width + (width > 2 ? 1 : 0));
                    // Some bars reach over the top of the box, some are flat.
                    const double top = i % 13 == 0 ? 0.0 : 10.0 + (i * 37 % 125) * 0.97;
                    kLineVolumePoint volume;
                    // Heights run from 0 up to 10 + 124 * 0.97 = 130.28, reached at i = 27,
                    // against a box 120 high.
                    volume.top = QPointF(x, top);
                    volume.bottom = QPointF(x, 0);
                    volume.ma1 = QPointF(x, 40 + (i % 10));
                    volume.ma2 = QPointF(x, 50 + (i % 7));
                    volume.ma3 = QPointF(x, kLine::kMissingValue);
                    volume.isRaise = i % 3 != 0;
                    volume.sepType = i % 17 == 0 ? 9 : 0;
                    volumes.append(volume);
                    kLineTechPoint bar;
                    // MACD bars stand on y 60, the middle of the box, going up for odd i and down
                    // for even i. The longest is 60 * 0.93 = 55.8, so they stay inside the box; i
                    // = 0 and i = 61 have no length.
                    bar.low = QPointF(x, 60);
                    bar.high = QPointF(x, 60 + (i % 2 ? 1 : -1) * (i * 29 % 61) * 0.93);
                    // The value carries the sign of the bar's direction, so it and the points must
                    // be changed together.
                    bar.value = float(bar.high.y() - 60);
                    bar.lines[0] = QPointF(x, 60 + (i % 5) * 3.3);
                    bar.lines[1] = QPointF(x, 58 + (i % 4) * 2.1);
                    bar.sepType = volume.sepType;
                    macd.append(bar);
                }
                kLine volume;
                volume.setDrawingType(kLine::DrawingVolume);
                volume.setLineWidth(width);
                volume.setPoints(volumes);
                kLine histogram;
                histogram.setDrawingType(kLine::DrawingMACD);
                histogram.setLineWidth(width);
                histogram.setPoints(macd);
                QImage references[2];
                {
                    OneCallPerBar old;
                    references[0] = paint(volume, size, ratio, format);
                    references[1] = paint(histogram, size, ratio, format);
                }
                EXPECT_SAME_PICTURE(references[0], paint(volume, size, ratio, format));
                EXPECT_SAME_PICTURE(references[1], paint(histogram, size, ratio, format));
            }
        }
    }
}

TEST_F(KLineBarsTogether, PixelBarsWriteOnlyOnPicturesTheyCanAndAsQtWouldOtherwise)
{
    struct Case {
        const char *name;
        QRectF clip;
        QColor color;
        bool writes;
    };
    // Clip edges at 10.5 and 9.25 fall inside pixels at ratio 1. At ratio 2 the left edge lands on
    // 21, while the top at 18.5 still cuts a pixel.
    const Case cases[] = {
        {"whole-pixel clip", QRectF(10, 10, 60, 40), QColor(200, 30, 30), true},
        {"clip edges between pixels", QRectF(10.5, 9.25, 60.5, 40.5), QColor(30, 160, 90), true},
        {"translucent colour", QRectF(10, 10, 60, 40), QColor(200, 30, 30, 128), true},
    };
    for (const Case &c : cases) {
        for (double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << ratio);
            // One run with the flag off gives Qt's own fill, one with it on the direct writing.
            // The flag is put back to true before the picture is returned.
            const auto draw = [&](bool together) {
                kLine::setDrawsBarsTogether(together);
                QImage image(QSize(80, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                // Starting from zero alpha, the picture holds nothing but what the bars leave,
                // which matters for the colour with alpha 128.
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setClipRect(c.clip);
                // Maps device pixels back to points: at ratio 2, (40, 40) becomes (20, 20). It has
                // to be taken after the picture's ratio is set, as that is part of the device
                // transform.
                const QTransform fromDevice = painter.deviceTransform().inverted();
                qz::QZKlinePixelBars bars(painter, fromDevice);
                EXPECT_EQ(bars.writesPixels(), together && c.writes);
                // Inside, across each edge of the clip and wholly outside it.
                for (const QRect &bar : {QRect(20, 20, 3, 30), QRect(5, 30, 10, 4), QRect(65, 5, 12, 50),
                                         QRect(30, 2, 2, 20), QRect(0, 55, 80, 5), QRect(40, 40, 1, 1)}) {
                    // fill() is given device pixels, so the bar of 3 by 30 at (20, 20) becomes 6
                    // by 60 at (40, 40) at ratio 2.
                    const QRect device(bar.topLeft() * ratio, bar.size() * ratio);
                    bars.fill(device, c.color);
                }
                painter.end();
                kLine::setDrawsBarsTogether(true);
                return image;
            };
            const QImage reference = draw(false);
            EXPECT_SAME_PICTURE(reference, draw(true));
        }
    }
    // A painter on a widget or a pixmap leaves the bars to Qt.
    QPixmap pixmap(20, 20);
    QPainter painter(&pixmap);
    // The flag is true again here, because draw() resets it, so the refusal comes from the pixmap
    // and not from the flag.
    EXPECT_FALSE(qz::QZKlinePixelBars(painter, QTransform()).writesPixels());
}

// Whole charts go through render(), while the inherited paint() still serves for a single pane's
// series.
class KLineBarsTogetherChart : public KLineBarsTogether
{
protected:
    static QImage render(QZKlineChart &chart, double ratio) { return renderChart(chart, ratio); }
};

TEST_F(KLineBarsTogetherChart, ThreePanesAtCloseZoomAndZoomedOutPaintTheSamePixelsInBothSkins)
{
    // 1300 bars are enough for the zoomed-out level to show more than 900 and still leave older
    // ones to scroll to.
    KLineChartEntity entity = qz::test::sandboxDayChart(1300);
    // Three entries ask for three panes. Their indexes are calculated into the entity before the
    // chart is given it.
    entity.volCharts = QList<qint64>{0, 1, 2};
    for (qint64 kind : *entity.volCharts)
        KLineCommon::_calculateTechIndex(kind, &entity, true);
    for (qint64 skinID : {0, 1}) {
        applySkin(skinID);
        QZKlineChart chart(true, true);
        chart.resize(1100, 720);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        chart.drawKLineChart(entity, true, true);
        for (qint64 level : {5, 1}) {
            // At most one direction is needed from the starting level, and the second loop also
            // takes back an overshoot of the first. Each call has to move the level, or the loop
            // would not end.
            while (chart.model().kLineLvl() < level)
                chart.expandKline();
            while (chart.model().kLineLvl() > level)
                chart.shrinkKline();
            ASSERT_EQ(chart.model().kLineLvl(), level);
            // Without this check an empty list of panes would let the pane loop below pass without
            // comparing anything.
            ASSERT_EQ(chart.volChartViews().size(), 3);
            // Zoomed out, the bars fill the width a pixel each.
            if (level == 1) {
                EXPECT_GT(chart.model().visibleBarFramesRange().length, 900);
            }
            for (double ratio : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << "skin " << skinID << " level " << level << " at " << ratio);
                QImage reference;
                {
                    OneCallPerBar old;
                    reference = render(chart, ratio);
                }
                EXPECT_SAME_PICTURE(reference, render(chart, ratio));
                // Again, on the panes' kept guide lines.
                EXPECT_SAME_PICTURE(reference, render(chart, ratio));
            }
            // Older bars, where the panes' ranges and guide lines differ.
            const QPointF newest = chart.contentOffset();
            // Half the newest offset shows bars from further back. The newest offset is kept, to
            // be put back before the panes' series are painted and the next level starts.
            chart.setContentOffset(QPointF(newest.x() / 2, newest.y()));
            {
                SCOPED_TRACE(testing::Message() << "skin " << skinID << " level " << level << " older bars");
                QImage reference;
                {
                    OneCallPerBar old;
                    reference = render(chart, 1.0);
                }
                EXPECT_SAME_PICTURE(reference, render(chart, 1.0));
            }
            chart.setContentOffset(newest);
            // Each pane's series on a picture of two pixels per point, as on
            // a high-density screen, where its picture is one.
            for (QZKlineTechIdxView *pane : chart.volChartViews()) {
                const std::optional<kLine> &series = pane->model().series();
                ASSERT_TRUE(series.has_value());
                // toSize() rounds, so a frame 100.4 wide would give 100; the extra point keeps the
                // last fraction on the picture.
                const QSize size = series->frame().size().toSize() + QSize(1, 1);
                QImage reference;
                {
                    OneCallPerBar old;
                    reference = paint(*series, size, 2.0, QImage::Format_ARGB32_Premultiplied);
                }
                EXPECT_SAME_PICTURE(reference, paint(*series, size, 2.0, QImage::Format_ARGB32_Premultiplied));
            }
        }
    }
}

} // namespace kline_bars_together_test
