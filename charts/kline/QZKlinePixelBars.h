#pragma once

#include <QColor>
#include <QRect>
#include <QTransform>

class QImage;
class QPainter;

namespace qz {

// Opaque bars on whole device pixels, filled without antialiasing. Straight
// into the picture's pixels when the painter draws on a picture of 32-bit
// pixels and nothing but a rectangle limits it: a bar a pixel wide is a
// column of one-pixel rows, each a call of its own in Qt's rasteriser. Else,
// or for a bar over an edge of the clip (whose rounding is Qt's), by Qt.
// The pixels are those of QPainter::fillRect either way.
class QZKlinePixelBars
{
public:
    // fromDevice: the inverse of the painter's device transform.
    QZKlinePixelBars(QPainter &painter, const QTransform &fromDevice);

    // A bar in device pixels, drawn now.
    void fill(const QRect &bar, const QColor &color);

    // Whether bars inside the clip go straight into the pixels.
    bool writesPixels() const { return m_image != nullptr; }

private:
    QPainter &m_painter;
    QTransform m_fromDevice;
    QImage *m_image = nullptr;
    QRect m_inside;
};

} // namespace qz
