// Wide strokes written straight into the image look as Qt's pen draws them:
// every kind, at many slopes, widths and dashes, clipped at the chart's
// edges, selected with its handles, over both skins' chart backgrounds,
// painted once through the painter and once through the raster writer and
// compared pixel by pixel.

#include "tests/charts/drawing/DrawingTestSupport.h"

#include "charts/drawing/QZDrawGeometry.h"
#include "charts/drawing/QZDrawRaster.h"
#include "charts/drawing/QZDrawView.h"
#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace drawing_test {
namespace {

using qz::QZDrawRaster;

constexpr int kRasterTestWidth = 600;
constexpr int kRasterTestHeight = 400;
// The pane, on fractional edges.
const QRectF kRasterTestClip(20.5, 15.25, 560, 370.5);

struct RasterDifference
{
    int largest = 0;
    double sum = 0;
    qsizetype lit = 0;       // pixels either picture changed
    qsizetype over16 = 0;
    int interiorLargest = 0; // where the pen lays its full colour
    // Lit here, nothing of Qt's within a pixel, in pixels wholly inside the
    // clip (Qt cuts a stroke at the clip's own edge within a pixel it
    // covers in part, the writer lays down that pixel whole).
    qsizetype strays = 0;
};

int rasterChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

RasterDifference rasterCompare(const QImage &byPen, const QImage &byRaster, QRgb background, QRgb color,
                               const QRectF &clip)
{
    RasterDifference out;
    const QRect whole(QPoint(int(std::ceil(clip.left())), int(std::ceil(clip.top()))),
                      QPoint(int(std::floor(clip.right())) - 1, int(std::floor(clip.bottom())) - 1));
    const auto penLitNear = [&](int x, int y) {
        for (int v = std::max(0, y - 1); v <= std::min(byPen.height() - 1, y + 1); ++v)
            for (int u = std::max(0, x - 1); u <= std::min(byPen.width() - 1, x + 1); ++u)
                if (byPen.pixel(u, v) != background)
                    return true;
        return false;
    };
    for (int y = 0; y < byPen.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(byPen.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(byRaster.constScanLine(y));
        for (int x = 0; x < byPen.width(); ++x) {
            if (a[x] == background && b[x] == background)
                continue;
            const int d = rasterChannelDifference(a[x], b[x]);
            ++out.lit;
            out.sum += d;
            out.largest = std::max(out.largest, d);
            out.over16 += d > 16 ? 1 : 0;
            if (a[x] == color)
                out.interiorLargest = std::max(out.interiorLargest, d);
            if (a[x] == background && whole.contains(x, y) && !penLitNear(x, y))
                ++out.strays;
        }
    }
    return out;
}

struct RasterCase
{
    const char *name;
    qint64 kind;
    std::initializer_list<QPointF> points;
};

// The drawings' measure is y up in a 600 x 400 view; the chart's pane is
// clipped a little inside the picture, on fractional edges, so that lines
// run out of it on every side.
const RasterCase kRasterCases[] = {
    {"segment shallow", QZKDrawItem::Segment, {{12.3, 40.7}, {580.2, 330.1}}},
    {"segment steep", QZKDrawItem::Segment, {{200.5, -30.2}, {231.1, 430.9}}},
    {"segment 45", QZKDrawItem::Segment, {{20, 20}, {380, 380}}},
    {"segment near horizontal", QZKDrawItem::Segment, {{10.2, 150.25}, {590, 152.1}}},
    {"segment short", QZKDrawItem::Segment, {{300.3, 200.7}, {303.1, 209.4}}},
    // Steep ones, as a chart zoomed out shows most lines: through the pane,
    // ending inside it, and across its left and right edges.
    {"segment near vertical through", QZKDrawItem::Segment, {{300.2, -20.5}, {310.9, 420.3}}},
    {"segment near vertical short", QZKDrawItem::Segment, {{150.3, 120.6}, {152.1, 190.2}}},
    {"segment steep inside", QZKDrawItem::Segment, {{420.7, 60.3}, {440.2, 330.8}}},
    {"segment steep at the left edge", QZKDrawItem::Segment, {{19.0, 30.2}, {24.5, 380.4}}},
    {"segment steep at the right edge", QZKDrawItem::Segment, {{583.9, 40.5}, {578.3, 370.2}}},
    {"ray steep", QZKDrawItem::Radial, {{480.3, 100.2}, {483.1, 160.7}}},
    {"line steep", QZKDrawItem::Line, {{80.4, 100.1}, {88.9, 200.6}}},
    {"horizontal", QZKDrawItem::HorzLine, {{100.5, 180.5}}},
    {"vertical line", QZKDrawItem::Line, {{250.5, 100}, {250.5, 300}}},
    {"line across", QZKDrawItem::Line, {{100.3, 120.7}, {108.1, 160.2}}},
    {"ray right", QZKDrawItem::Radial, {{320.4, 60.6}, {330.9, 90.1}}},
    {"ray left", QZKDrawItem::Radial, {{320.4, 60.6}, {290.2, 75.3}}},
    {"parallel", QZKDrawItem::Parallel, {{150.2, 100.4}, {160.7, 140.9}, {170.3, 80.2}}},
    {"rectangle", QZKDrawItem::Rectangle, {{120.5, 90.5}, {420.5, 310.5}}},
    {"rectangle thin", QZKDrawItem::Rectangle, {{300.3, 50.2}, {302.1, 330.8}}},
    {"triangle", QZKDrawItem::Delta, {{100.3, 50.2}, {450.7, 330.4}, {250.1, 200.9}}},
    {"triangle narrow", QZKDrawItem::Delta, {{400.3, 40.2}, {401.7, 360.4}, {403.1, 120.9}}},
    {"ellipse wide", QZKDrawItem::Cycle, {{150.5, 200.5}, {450.5, 200.5}, {300.5, 290.5}}},
    {"ellipse tall", QZKDrawItem::Cycle, {{300.2, 200.3}, {309.3, 200.3}, {304.75, 380.5}}},
    {"ellipse round", QZKDrawItem::Cycle, {{400.1, 200.2}, {550.4, 200.2}, {475.25, 275.4}}},
    {"ellipse past the edge", QZKDrawItem::Cycle, {{-50.5, 200.5}, {250.5, 200.5}, {100, 420}}},
    // One-pixel lines take every slope through their own steps: drawn up
    // and down, on and between pixel centres, within a pixel, long.
    {"segment 45 up", QZKDrawItem::Segment, {{30.25, 370.75}, {390.25, 10.75}}},
    {"segment near vertical up", QZKDrawItem::Segment, {{410.6, 395.2}, {407.9, 2.3}}},
    {"segment near horizontal left", QZKDrawItem::Segment, {{575.1, 300.6}, {25.3, 297.9}}},
    {"segment on pixel edges", QZKDrawItem::Segment, {{100, 100}, {500, 300}}},
    {"segment within a pixel", QZKDrawItem::Segment, {{300.2, 200.3}, {300.7, 200.6}}},
    {"horizontal on a pixel edge", QZKDrawItem::HorzLine, {{100, 181}}},
    {"vertical line up", QZKDrawItem::Line, {{260.5, 300.2}, {260.5, 100.7}}},
    {"ray across the corner", QZKDrawItem::Radial, {{560.3, 360.2}, {590.7, 395.1}}},
    // Level wide lines lay their ends and dashes once for every row: ending
    // inside the pane, drawn leftward, shorter than four pixels, and off
    // the pane's left edge on a fractional row.
    {"segment level", QZKDrawItem::Segment, {{60.3, 250.4}, {540.8, 250.4}}},
    {"segment level left", QZKDrawItem::Segment, {{530.6, 120.7}, {70.2, 120.7}}},
    {"segment level short", QZKDrawItem::Segment, {{300.2, 330.6}, {302.9, 330.6}}},
    {"segment level off the left", QZKDrawItem::Segment, {{-30.5, 60.55}, {200.25, 60.55}}},
    // Steep wide lines take their rows' coverages by where the row falls
    // in a pixel: long, drawn upward, off the bottom and on either clip
    // edge, lines of one direction one after the other.
    {"segment steep long up", QZKDrawItem::Segment, {{352.7, 398.3}, {331.2, 3.9}}},
    {"segment steep off the bottom", QZKDrawItem::Segment, {{500.4, 200.2}, {507.9, -40.6}}},
    {"parallel steep", QZKDrawItem::Parallel, {{250.2, 40.4}, {262.7, 360.9}, {290.3, 80.2}}},
};

class QZDrawRasterAgainstPen : public ::testing::Test
{
protected:
    void SetUp() override { m_skin = QZSkinThemeManager::shareSkinManager()->skinID(); }
    void TearDown() override { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(m_skin); }

    // The drawing painted as the chart's layer paints it: the pane clipped,
    // the writer handed over through the context when asked for.
    static QImage paintDrawing(QZDrawView &view, QRgb background, bool raster)
    {
        QImage image(kRasterTestWidth, kRasterTestHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(background);
        QPainter painter(&image);
        const QRectF clip = kRasterTestClip;
        painter.setClipRect(clip);
        QZDrawPaintContext context;
        context.top = kRasterTestHeight;
        context.visible = QRectF(clip.x(), kRasterTestHeight - clip.bottom(), clip.width(), clip.height());
        const std::unique_ptr<QZDrawRaster> writer = raster ? QZDrawRaster::forPainter(painter, clip) : nullptr;
        if (raster && !writer)
            ADD_FAILURE() << "a clipped painter on a premultiplied image is written straight";
        context.raster = writer.get();
        view.paint(painter, context);
        return image;
    }

    qint64 m_skin = 0;
};

TEST_F(QZDrawRasterAgainstPen, EveryKindLooksAsThePenDrawsIt)
{
    StandInChart chart;
    RasterDifference worst;
    double sum = 0;
    qsizetype lit = 0;
    qsizetype over16 = 0;
    for (const qint64 skin : {0, 1}) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        const QRgb background = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg).rgba();
        for (const char *hex : {"FF0000", "1E90FF"}) {
            const QRgb color = QZColorHexString::colorWithHexString(QString::fromLatin1(hex)).rgba();
            for (const RasterCase &c : kRasterCases) {
              // An ellipse's dashes follow the bars: as a close zoom gives
              // them, and a few pixels long as a chart zoomed out does.
              for (const double barWidth : {5.0, 3.0, 1.0}) {
                if (barWidth != 5.0 && c.kind != QZKDrawItem::Cycle)
                    continue;
                for (const double width : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}) {
                    for (const qint64 type : {0, 1, 2, 3}) {
                        for (const bool selected : {false, true}) {
                            Placed placed = placedDrawing(chart, c.kind, c.points, 1000, barWidth);
                            placed.item->setColor(QString::fromLatin1(hex));
                            placed.item->setLineWidth(qint64(width));
                            placed.item->setLineType(type);
                            placed.view->setSelected(selected);
                            const QImage byPen = paintDrawing(*placed.view, background, false);
                            const QImage byRaster = paintDrawing(*placed.view, background, true);
                            const RasterDifference d = rasterCompare(byPen, byRaster, background, color, kRasterTestClip);
                            const std::string where = std::string(c.name) + " skin " + std::to_string(skin) + " " +
                                                      hex + " width " + std::to_string(int(width)) + " type " +
                                                      std::to_string(type) + " bar " + std::to_string(barWidth) +
                                                      (selected ? " selected" : "");
                            // Edge pixels within a few levels of the pen's,
                            // its full colour kept, nothing lit it leaves.
                            EXPECT_LE(d.largest, 24) << where;
                            EXPECT_LE(d.interiorLargest, 4) << where;
                            EXPECT_EQ(d.strays, 0) << where;
                            EXPECT_LE(double(d.over16), 0.002 * double(d.lit) + 2) << where;
                            worst.largest = std::max(worst.largest, d.largest);
                            worst.interiorLargest = std::max(worst.interiorLargest, d.interiorLargest);
                            worst.strays += d.strays;
                            sum += d.sum;
                            lit += d.lit;
                            over16 += d.over16;
                        }
                    }
                }
              }
            }
        }
    }
    std::printf("raster against pen: %lld pixels lit, largest difference %d, mean %.3f, over 16 levels %.4f %%, "
                "interior largest %d, strays %lld\n",
                static_cast<long long>(lit), worst.largest, lit ? sum / double(lit) : 0.0,
                lit ? 100.0 * double(over16) / double(lit) : 0.0, worst.interiorLargest,
                static_cast<long long>(worst.strays));
}

// The writer takes a painter only where it can write the image as the
// painter would: anything else stays with the painter.
TEST(QZDrawRasterTarget, OnlyPlainRasterImagesAreWrittenStraight)
{
    const QRectF clip(10, 10, 100, 80);
    const auto writerFor = [&](QImage::Format format, const std::function<void(QPainter &)> &setUp) {
        QImage image(200, 150, format);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRect(clip);
        setUp(painter);
        return QZDrawRaster::forPainter(painter, clip) != nullptr;
    };
    const auto nothing = [](QPainter &) {};
    EXPECT_TRUE(writerFor(QImage::Format_ARGB32_Premultiplied, nothing));
    EXPECT_TRUE(writerFor(QImage::Format_RGB32, nothing));
    EXPECT_TRUE(writerFor(QImage::Format_ARGB32_Premultiplied, [](QPainter &p) { p.translate(3, 4); }));
    EXPECT_TRUE(writerFor(QImage::Format_ARGB32_Premultiplied, [](QPainter &p) { p.scale(2, 2); }));
    EXPECT_FALSE(writerFor(QImage::Format_ARGB32, nothing));
    EXPECT_FALSE(writerFor(QImage::Format_RGB16, nothing));
    EXPECT_FALSE(writerFor(QImage::Format_ARGB32_Premultiplied, [](QPainter &p) { p.rotate(10); }));
    EXPECT_FALSE(writerFor(QImage::Format_ARGB32_Premultiplied, [](QPainter &p) { p.scale(1.5, 1.5); }));
    EXPECT_FALSE(writerFor(QImage::Format_ARGB32_Premultiplied, [](QPainter &p) { p.setOpacity(0.5); }));
    EXPECT_FALSE(writerFor(QImage::Format_ARGB32_Premultiplied,
                           [](QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }));
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    QPainter unclipped(&image);
    EXPECT_EQ(QZDrawRaster::forPainter(unclipped, clip), nullptr);
}

// Lines, outlines and ellipses on translated and doubled painters, on an
// opaque image and with a translucent colour, against Qt's pen.
TEST(QZDrawRasterShapes, StrokesMatchThePenUnderTransformsAndFormats)
{
    struct Target
    {
        const char *name;
        QImage::Format format;
        QTransform transform;
        QRgb color;
    };
    const Target targets[] = {
        {"plain", QImage::Format_ARGB32_Premultiplied, QTransform(), qRgb(0xE0, 0x3C, 0x31)},
        {"translated", QImage::Format_ARGB32_Premultiplied, QTransform::fromTranslate(7.25, -3.5), qRgb(0, 0x80, 0)},
        {"doubled", QImage::Format_ARGB32_Premultiplied, QTransform::fromScale(2, 2), qRgb(0x20, 0x20, 0xFF)},
        {"opaque image", QImage::Format_RGB32, QTransform::fromTranslate(1, 1), qRgb(0xE0, 0x3C, 0x31)},
        {"translucent", QImage::Format_ARGB32_Premultiplied, QTransform(), qRgba(0xE0, 0x3C, 0x31, 0x80)},
    };
    const QRectF clip(5.5, 8, 280, 190.5);
    for (const Target &target : targets) {
        for (const double width : {1.5, 2.0, 4.0}) {
            const auto draw = [&](bool raster) {
                QImage image(600, 420, target.format);
                image.fill(qRgb(0x1B, 0x1D, 0x22));
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setTransform(target.transform);
                painter.setClipRect(clip);
                QPen pen{QColor::fromRgba(target.color)};
                pen.setWidthF(width);
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                const QList<QLineF> lines{QLineF(0.3, 12.2, 290.7, 180.4), QLineF(140.5, 0, 141.5, 210),
                                          QLineF(10, 100.5, 270, 100.5), QLineF(60.2, 60.2, 64.9, 61.1)};
                const QPolygonF outline{{30.3, 30.2}, {120.7, 170.4}, {80.1, 110.9}, {30.3, 30.2}};
                const QRectF ellipse(150.25, 40.5, 100.5, 60.25);
                const QRgb premultiplied = qPremultiply(target.color);
                const std::unique_ptr<QZDrawRaster> writer = raster ? QZDrawRaster::forPainter(painter, clip) : nullptr;
                if (writer) {
                    writer->strokeLines(lines, width, premultiplied);
                    writer->strokePolylines({outline}, width, premultiplied);
                    EXPECT_TRUE(writer->strokeEllipse(ellipse, width, premultiplied));
                } else {
                    EXPECT_FALSE(raster) << target.name;
                    painter.drawLines(lines);
                    painter.drawPolygon(outline.mid(0, 3));
                    painter.drawEllipse(ellipse);
                }
                return image;
            };
            const QImage byPen = draw(false);
            const QImage byRaster = draw(true);
            const QRgb background = byPen.pixel(0, 0);
            const RasterDifference d = rasterCompare(byPen, byRaster, background, qPremultiply(target.color),
                                                     target.transform.mapRect(clip));
            const std::string where = std::string(target.name) + " width " + std::to_string(width);
            EXPECT_GT(d.lit, 400) << where;
            EXPECT_LE(d.largest, 24) << where;
            EXPECT_EQ(d.strays, 0) << where;
            EXPECT_LE(double(d.over16), 0.002 * double(d.lit) + 2) << where;
        }
    }
}

// Upright one-pixel lines (a zoomed-out chart's candle wicks) come out
// exactly as the painter draws them: down a pixel's middle and off it, ends
// within a pixel and on its edges, drawn up and down, a line within one
// pixel, lines running off the clip and the image, an opaque colour and a
// translucent one, on a translucent and an opaque image.
TEST(QZDrawRasterShapes, UprightHairlinesEqualThePen)
{
    const QList<QLineF> lines{
        {40.5, 10.2, 40.5, 150.7},  {41.0, 10, 41.0, 150},     {42.3, 150.6, 42.3, 10.1}, {43.75, -20, 43.75, 300},
        {44.5, 55.3, 44.5, 55.9},   {45.5, 60.5, 45.5, 62.5},  {46.25, 5.5, 46.25, 6.5},  {47.5, 149.2, 47.5, 70.8},
        {90.5, 0.5, 90.5, 199.5},   {91.9, 12.01, 91.9, 12.99}, {3.5, 30, 3.5, 90},        {97.5, 30, 97.5, 90},
    };
    const QRect clip(4, 8, 92, 180);
    struct Case
    {
        QImage::Format format;
        QRgb color;
    };
    for (const Case &c : {Case{QImage::Format_ARGB32_Premultiplied, qRgb(0xE0, 0x3C, 0x31)},
                          Case{QImage::Format_ARGB32_Premultiplied, qRgba(0x00, 0x80, 0x40, 0x90)},
                          Case{QImage::Format_RGB32, qRgb(0x1E, 0x90, 0xFF)}}) {
        const auto draw = [&](bool raster) {
            QImage image(100, 200, c.format);
            image.fill(qRgba(0xF4, 0xF4, 0xF4, 0xC0));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setClipRect(clip);
            if (raster) {
                const std::unique_ptr<QZDrawRaster> writer = QZDrawRaster::forDevicePixels(painter);
                EXPECT_NE(writer, nullptr);
                if (writer)
                    writer->strokeHairlineSegments(lines, qPremultiply(c.color));
                return image;
            }
            QPen pen{QColor::fromRgba(c.color), 1};
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLines(lines);
            return image;
        };
        const QImage byPen = draw(false);
        const QImage byRaster = draw(true);
        int differing = 0;
        for (int y = 0; y < byPen.height(); ++y)
            for (int x = 0; x < byPen.width(); ++x)
                differing += byPen.pixel(x, y) != byRaster.pixel(x, y);
        EXPECT_EQ(differing, 0) << "format " << int(c.format) << " colour " << std::hex << c.color;
    }
}

// One-pixel lines against the painter's antialiased hairlines: every slope
// band, both directions, on and off pixel centres, pieces within a pixel,
// lines running off the image, polylines open and closed whose dashes run
// on from piece to piece, every dash type, on translated painters, an
// opaque image, a translucent colour and a zero width on a doubled painter.
TEST(QZDrawRasterShapes, HairlinesMatchThePen)
{
    struct Target
    {
        const char *name;
        QImage::Format format;
        QTransform transform;
        QRgb color;
        double width;
    };
    const Target targets[] = {
        {"plain", QImage::Format_ARGB32_Premultiplied, QTransform(), qRgb(0xE0, 0x3C, 0x31), 1},
        {"translated", QImage::Format_ARGB32_Premultiplied, QTransform::fromTranslate(7.25, -3.5), qRgb(0, 0x80, 0), 1},
        {"opaque image", QImage::Format_RGB32, QTransform::fromTranslate(1, 1), qRgb(0x1E, 0x90, 0xFF), 1},
        {"translucent", QImage::Format_ARGB32_Premultiplied, QTransform(), qRgba(0xE0, 0x3C, 0x31, 0x80), 1},
        {"zero width doubled", QImage::Format_ARGB32_Premultiplied, QTransform::fromScale(2, 2), qRgb(0xFF, 0, 0), 0},
    };
    const QList<QPolygonF> polylines{
        {{0.3, 12.2}, {290.7, 180.4}},      {{140.5, 0}, {141.5, 210}},       {{10, 100.5}, {270, 100.5}},
        {{270, 60}, {10, 60}},              {{30.25, 190.75}, {200.25, 20.75}}, {{60.2, 60.2}, {64.9, 61.1}},
        {{90.3, 90.2}, {90.6, 90.7}},       {{-40.7, 150.3}, {320.2, 130.9}},  {{200.1, -30.4}, {195.3, 260.6}},
        {{20, 20}, {120, 20}, {120, 120}},  {{30.3, 30.2}, {120.7, 170.4}, {80.1, 110.9}, {30.3, 30.2}},
        {{250.6, 150.1}, {150.2, 40.8}, {260.9, 10.3}, {230.4, 190.6}},
    };
    const QRectF clip(5.5, 8, 280, 190.5);
    for (const Target &target : targets) {
        for (const qint64 type : {0, 1, 2, 3}) {
            const QList<double> lengths = qz::QZDrawGeometry::dashLengths(type, 1);
            if (target.width == 0 && !lengths.isEmpty())
                continue;
            const auto draw = [&](bool raster) {
                QImage image(600, 420, target.format);
                image.fill(qRgb(0xF4, 0xF4, 0xF4));
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setTransform(target.transform);
                painter.setClipRect(clip);
                const std::unique_ptr<QZDrawRaster> writer = raster ? QZDrawRaster::forPainter(painter, clip) : nullptr;
                if (writer) {
                    EXPECT_TRUE(writer->drawsHairline(target.width, !lengths.isEmpty())) << target.name;
                    EXPECT_TRUE(writer->strokeHairlines(polylines, lengths, qPremultiply(target.color)));
                    return image;
                }
                QPen pen{QColor::fromRgba(target.color)};
                pen.setWidthF(target.width);
                pen.setCapStyle(Qt::FlatCap);
                if (!lengths.isEmpty())
                    pen.setDashPattern(lengths);
                painter.setPen(pen);
                QPainterPath path;
                for (const QPolygonF &polyline : polylines)
                    path.addPolygon(polyline);
                painter.drawPath(path);
                return image;
            };
            const QImage byPen = draw(false);
            const QImage byRaster = draw(true);
            const RasterDifference d = rasterCompare(byPen, byRaster, byPen.pixel(0, 0), qPremultiply(target.color),
                                                     target.transform.mapRect(clip));
            const std::string where = std::string(target.name) + " type " + std::to_string(type);
            EXPECT_GT(d.lit, 2000) << where;
            EXPECT_LE(d.largest, 24) << where;
            EXPECT_LE(d.interiorLargest, 4) << where;
            EXPECT_EQ(d.strays, 0) << where;
            std::printf("hairlines %s: %lld pixels lit, largest difference %d, mean %.3f\n", where.c_str(),
                        static_cast<long long>(d.lit), d.largest, d.lit ? d.sum / double(d.lit) : 0.0);
        }
    }
    // Only where the painter draws hairlines: not a one-pixel pen on a
    // doubled painter (two device pixels wide), nor a dashed zero width.
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.scale(2, 2);
    painter.setClipRect(QRectF(0, 0, 50, 50));
    const std::unique_ptr<QZDrawRaster> doubled = QZDrawRaster::forPainter(painter, QRectF(0, 0, 50, 50));
    ASSERT_NE(doubled, nullptr);
    EXPECT_FALSE(doubled->drawsHairline(1, false));
    EXPECT_TRUE(doubled->drawsHairline(0, false));
    EXPECT_FALSE(doubled->drawsHairline(0, true));
}

// A dash pattern whose gaps a pixel's reach spans is left to the painter.
TEST(QZDrawRasterShapes, DashesTooCloseAreLeftToThePainter)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF clip(0, 0, 100, 100);
    painter.setClipRect(clip);
    const std::unique_ptr<QZDrawRaster> writer = QZDrawRaster::forPainter(painter, clip);
    ASSERT_NE(writer, nullptr);
    const QList<QLineF> line{QLineF(10, 10, 90, 60)};
    EXPECT_FALSE(writer->strokeDashedLines(line, 2, {4, 1}, qRgb(255, 0, 0)));
    EXPECT_FALSE(writer->strokeDashedLines(line, 2, {4, 2, 1}, qRgb(255, 0, 0)));
    EXPECT_EQ(image.pixel(50, 35), qRgb(255, 255, 255));
    EXPECT_TRUE(writer->strokeDashedLines(line, 2, {6, 2}, qRgb(255, 0, 0)));
    EXPECT_TRUE(writer->strokeDashedLines(line, 2, {}, qRgb(255, 0, 0)));
    EXPECT_EQ(image.pixel(50, 35), qRgb(255, 0, 0));
}

} // namespace
} // namespace drawing_test
