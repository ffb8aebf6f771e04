#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class QPainter;

namespace qz {

// One line of cell text in its rectangle, cut at the tail with an ellipsis
// when too wide and clipped to the rectangle, so it never reaches a border.
class QZTableGridTextPainter
{
public:
    QZTableGridTextPainter() = delete;

    // alignment is one of the screens' alignment numbers (qz::alignmentFlags).
    // The painter is left with the text's font and pen. Grid text is drawn
    // with grey-scale antialiasing (the font's NoSubpixelAntialias added).
    static void drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                         const QColor &color, int alignment);

    // What lies under the text: `area` (in the painter's coordinates) is
    // filled with the plain colour `color` and nothing else.
    struct Background
    {
        QColor color;
        QRectF area;
    };
    // The same on a known background. An opaque background lets the line be
    // copied from a kept image of it drawn on that colour, which gives the
    // very pixels the glyphs would and costs a copy instead of blending each
    // glyph again on every paint, also on a painter that scales alike in
    // both directions (a HiDPI screen). The images are kept per text, font,
    // colours, width and scale, within a bounded size.
    static void drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                         const QColor &color, int alignment, const Background &background);

    // The line a cell drew the last time, kept by a caller that paints the
    // same cells over and over (a grid, one per cell on screen): an unchanged
    // line is then drawn from it without a look-up among all kept lines.
    // Its fields belong to the painter.
    // It also holds what drawing the kept line reads, so that a grid's
    // slots, walked in order, are all an unchanged line touches besides its
    // pixels: two cache lines a slot.
    struct alignas(64) Slot
    {
        QString text;
        qint64 width = 0;
        QRgb color = 0;
        QRgb background = 0;
        qint64 scale = 0;
        const void *fonts = nullptr;
        quint64 epoch = 0;
        std::shared_ptr<const void> line;
        double lineWidth = 0;
        double lineHeight = 0;
        // The kept image's shared data and pixels, to be fetched ahead.
        const void *imageData = nullptr;
        const uchar *bits = nullptr;
        QPoint offset;
        qint16 imageWidth = 0;
        qint16 imageHeight = 0;
        bool direct = false;
    };
    // The same, remembering the line in `slot` (may be null).
    static void drawText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                         const QColor &color, int alignment, const Background &background, Slot *slot);

    // A kept line's pixels for a caller that writes a frame's pixels itself:
    // the opaque image, in device pixels, and where its top-left lands.
    struct LineCopy
    {
        QImage image;
        QPoint at;
        // The image's, read without a call per scanline.
        const uchar *bits = nullptr;
        qsizetype bytesPerLine = 0;
        int width = 0;
        int height = 0;
    };
    // The same as drawText with a slot, but nothing goes through the painter
    // (it is only asked where and how it draws). A line that drawText would
    // copy from a kept image is appended to `copies`; true then, and when
    // there is nothing to draw; a line seen before is kept now, as drawText
    // would keep it. False for a line that needs the painter (its glyphs, a
    // clip, a line seen for the first time): nothing was drawn, and drawText
    // afterwards gives what it would have given.
    // What a line's drawing asks the painter: asked once by a caller that
    // hands over many lines while the painter stays as it is.
    struct Target
    {
        QTransform device;
        // uniformly scaled: device pixels per point; else 0
        double scale = 0;
        // a line drawn into an image gives the pixels the painter would
        bool copiesLines = false;
    };
    static Target targetOf(QPainter &painter);
    // target: targetOf(painter), when the caller has it.
    static bool takeLineCopy(QPainter &painter, const QRectF &rect, const QString &text,
                             const QFont &font, const QColor &color, int alignment,
                             const Background &background, Slot *slot,
                             std::vector<LineCopy> &copies, const Target *target = nullptr);

    // Asks the processor for what drawing the slot's kept line will read
    // (its record and pixels), so that a grid can fetch the next cell's
    // while it draws the current one. Reads nothing but the slot.
    static void prefetch(const Slot *slot);

    // Drops every kept line and image. A skin switch does so by itself.
    static void clearCache();
    // The bytes of the kept images (tests).
    static qsizetype cachedImageBytes();
};

} // namespace qz
