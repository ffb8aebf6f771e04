#pragma once

#include "uikit/grid/QZTableGridTextPainter.h"

#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <vector>

class QPainter;

namespace qz {

// The grid's own row writer. When a grid paints on a raster image it may
// write straight into (the backing store's frame, a QWidget::render() into
// a 32-bit image: no clip, opacity or composition of the painter's own), a
// row whose fills and right borders are one kept scanline is put together
// scanline by scanline, that scanline with the kept text lines that cross it
// (QZTableGridTextPainter::takeLineCopy) and the bottom border, and each
// scanline is streamed once past the caches. Qt's painter would write the
// fill, read it back for every text and the border, and draw each text
// again: a repaint this way is 2.2 times as fast as Qt's painter drawing
// cached static texts at a pixel ratio of 1, 1.5 times at 2, which is why
// the grid keeps a writer of its own. Everywhere else, and where
// setDirectWrites(false) turns it off, QZTableGridContentView paints the row
// through the painter: the same pixels, and the reference the grid's pixel
// tests hold the writer to.
class QZTableGridFrameWriter
{
public:
    // The frame under the painter, where its pixels may be written directly.
    explicit QZTableGridFrameWriter(QPainter &painter);

    bool isDirect() const { return m_bits != nullptr; }
    // The device pixels the painter may reach (its system clip).
    QRect bounds() const { return m_bounds; }

    // Writes the device pixels `reached` (within bounds()) of a row: on each
    // scanline the strip's pixels (`strip` is the one for reached.left()),
    // the kept lines over them (inside their cells, which do not overlap;
    // sorted here by their left), and on the scanlines of `bottom` the
    // border's pixel.
    void writeRow(const QRect &reached, const quint32 *strip, const QRect &bottom,
                  quint32 borderPixel, std::vector<QZTableGridTextPainter::LineCopy> &copies);

    // Writes an opaque picture of the frame's own format with its top left
    // at the device pixel `at`, within bounds(), scanline by scanline.
    void writeImage(const QImage &image, const QPoint &at);

    // Off, every row goes through the painter (the pixel tests' reference).
    static void setDirectWrites(bool on);
    static bool directWrites();
    // The rows written directly so far (tests).
    static qint64 rowsWritten();

private:
    quint32 *pixel(int x, int y) const
    {
        return reinterpret_cast<quint32 *>(m_bits + y * m_bytesPerLine) + x;
    }

    uchar *m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    QRect m_bounds;
    // The kept lines that cross the scanlines being written.
    std::vector<const QZTableGridTextPainter::LineCopy *> m_crossing;
};

} // namespace qz
