/*
 * Checks pixel by pixel what the frame writer puts into an image, both for table rows and for
 * whole pictures. Each test fills a frame with a marker colour, lets the writer work through a
 * QPainter in an inner scope, and reads the frame once painter and writer are gone. The source
 * pixels encode their own position, so a shifted or stray copy differs from the expected value.
 */
#include "uikit/grid/QZTableGridFrameWriter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using qz::QZTableGridFrameWriter;
using LineCopy = qz::QZTableGridTextPainter::LineCopy;

// Opaque, so the value reads the same in premultiplied and plain formats. Its red byte 0x12
// differs from the line tags 1 to 3 and the strip's 0x80, so it cannot be mistaken for a written
// pixel.
constexpr QRgb kUntouched = 0xff123456;
constexpr QRgb kBorder = 0xffd0d4d8;

// A line's picture whose every pixel tells where it came from.
QImage frameWriterTestLine(int width, int height, quint32 tag)
{
    // Tag, y and x take one byte each: tag 2 at x 5, y 1 gives 0xff020105. A side longer than 256
    // would spill into the next byte.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (tag << 16) | quint32(y << 8) | quint32(x);
    }
    return image;
}

// constBits() does not detach, so the pointer leads into the image's own pixels. The test keeps
// both images alive for as long as its copies are used.
LineCopy frameWriterTestCopy(const QImage &image, QPoint at)
{
    return {image, at, image.constBits(), image.bytesPerLine(), image.width(), image.height()};
}

struct FrameWriterRowCase
{
    int left;
    int width;
};

// Rows written straight into the frame at every alignment of their start
// and length that the writer's wide stores treat apart: each pixel is the
// strip's, a line's or the bottom border's, and nothing outside the row is
// touched.
TEST(QZTableGridFrameWriterTest, RowPixelsAtEveryAlignmentAndLength)
{
    // Twenty starts by 48 widths give 960 cases. The furthest row ends at 19 + 150 = 169, which
    // leaves marker pixels to its right in the 200-wide frame.
    std::vector<FrameWriterRowCase> cases;
    for (int left = 0; left < 20; ++left) {
        for (int width = 1; width <= 40; ++width)
            cases.push_back({left, width});
        for (int width : {47, 63, 64, 65, 71, 96, 129, 150})
            cases.push_back({left, width});
    }
    const QImage first = frameWriterTestLine(13, 3, 1);
    const QImage second = frameWriterTestLine(37, 2, 2);
    for (const FrameWriterRowCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " width " << c.width);
        QImage frame(200, 12, QImage::Format_ARGB32_Premultiplied);
        frame.fill(kUntouched);
        const QRect reached(c.left, 2, c.width, 6);
        const QRect bottom(c.left, 7, c.width, 1);
        std::vector<quint32> strip(size_t(c.width));
        for (int x = 0; x < c.width; ++x)
            strip[size_t(x)] = 0xff800000u | quint32(x);
        // Lines from the row's start and from its middle on, cut at its end.
        const int secondLeft = c.left + std::max(c.width / 2, first.width());
        // The second line starts at or after the first one's right end, so they never overlap. At
        // width 40 it starts 20 in and loses 17 of its 37 pixels; up to width 13 it starts at or
        // past the row's end and none of it may show.
        std::vector<LineCopy> copies{frameWriterTestCopy(second, {secondLeft, 4}),
                                     frameWriterTestCopy(first, {c.left, 3})};
        {
            QPainter painter(&frame);
            QZTableGridFrameWriter writer(painter);
            // The checks below are meant for direct writing, so the test stops if the writer did
            // not choose it.
            ASSERT_TRUE(writer.isDirect());
            writer.writeRow(reached, strip.data(), bottom, kBorder, copies);
        }
        // The first wrong pixel ends the scan of this case only; the remaining cases still run.
        bool same = true;
        for (int y = 0; y < frame.height() && same; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < frame.width() && same; ++x) {
                QRgb expected = kUntouched;
                if (reached.contains(x, y)) {
                    expected = strip[size_t(x - c.left)];
                    if (y >= 3 && y < 3 + first.height() && x < c.left + first.width())
                        expected = first.pixel(x - c.left, y - 3);
                    if (y >= 4 && y < 4 + second.height() && x >= secondLeft &&
                        x < secondLeft + second.width())
                        expected = second.pixel(x - secondLeft, y - 4);
                    if (bottom.contains(x, y))
                        expected = kBorder;
                }
                if (line[x] != expected) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << line[x]
                                  << ", not " << expected;
                    same = false;
                }
            }
        }
    }
}

// A kept picture written at every alignment: its pixels where it lies within
// the frame, the rest untouched.
TEST(QZTableGridFrameWriterTest, PicturePixelsAtEveryAlignment)
{
    const QImage picture = frameWriterTestLine(90, 4, 3);
    // From -3 to -1 the picture is cut at the frame's left edge. It fits up to 10, and from 11 on
    // it is cut at the right, since 11 + 90 is more than 100.
    for (int left = -3; left < 20; ++left) {
        SCOPED_TRACE(testing::Message() << "left " << left);
        QImage frame(100, 8, QImage::Format_ARGB32_Premultiplied);
        frame.fill(kUntouched);
        {
            QPainter painter(&frame);
            QZTableGridFrameWriter writer(painter);
            ASSERT_TRUE(writer.isDirect());
            writer.writeImage(picture, QPoint(left, 2));
        }
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QPoint inPicture(x - left, y - 2);
                const QRgb expected =
                    picture.rect().contains(inPicture) ? picture.pixel(inPicture) : kUntouched;
                ASSERT_EQ(frame.pixel(x, y), expected) << "pixel " << x << "," << y;
            }
        }
    }
}

} // namespace
