/*
 * Decides once, in the constructor, whether bars may be written straight into the image, and then
 * makes each fill either a plain pixel loop or a QPainter::fillRect. Clip, opacity and composition
 * mode are read only at construction, so the painter must keep them while the object is in use.
 */
#include "charts/kline/QZKlinePixelBars.h"

#include "charts/kline/kLine.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace qz {

QZKlinePixelBars::QZKlinePixelBars(QPainter &painter, const QTransform &fromDevice)
    : m_painter(painter), m_fromDevice(fromDevice)
{
    QPaintDevice *device = painter.device();
    QPaintEngine *engine = painter.paintEngine();
    // Each test rules out a case where a plain store would differ from what Qt paints: another
    // kind of device or engine, a system clip, translucency, or a mode that does not simply
    // replace the pixel with an opaque colour.
    if (!kLine::drawsBarsTogether() || !device || !engine || device->devType() != QInternal::Image ||
        engine->type() != QPaintEngine::Raster || engine->paintDevice() != device ||
        !engine->systemClip().isEmpty() || painter.opacity() != 1.0 ||
        (painter.compositionMode() != QPainter::CompositionMode_SourceOver &&
         painter.compositionMode() != QPainter::CompositionMode_Source))
        return;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32 &&
        format != QImage::Format_RGB32)
        return;
    // Pixels surely inside the clip, whichever way Qt rounds its edges.
    QRect inside = image->rect();
    if (painter.hasClipping()) {
        if (painter.clipRegion().rectCount() != 1)
            return;
        // The clip's bounds come in logical coordinates and are mapped to device pixels. An area
        // from 10.4 to 20.6 keeps pixels 11 to 19, since QRect's second corner is inclusive.
        const QRectF area = painter.deviceTransform().mapRect(painter.clipBoundingRect());
        inside &= QRect(QPoint(int(std::ceil(area.left())), int(std::ceil(area.top()))),
                        QPoint(int(std::floor(area.right())) - 1, int(std::floor(area.bottom())) - 1));
    }
    m_inside = inside;
    // Set last, so every early return above leaves it null and fill goes through Qt.
    m_image = image;
}

void QZKlinePixelBars::fill(const QRect &bar, const QColor &color)
{
    if (bar.isEmpty())
        return;
    // An image that shares its data would be copied by bits(), so it is left to the painter.
    if (!m_image || color.alpha() != 255 || !m_inside.contains(bar) || !m_image->isDetached()) {
        m_painter.fillRect(m_fromDevice.mapRect(QRectF(bar)), color);
        return;
    }
    // Opaque over anything: the colour itself, premultiplied or not.
    const quint32 pixel = color.rgba();
    // In pixels rather than bytes, so that adding it to row moves down exactly one line.
    const qsizetype stride = m_image->bytesPerLine() / qsizetype(sizeof(quint32));
    quint32 *row = reinterpret_cast<quint32 *>(m_image->bits()) + bar.top() * stride + bar.left();
    const int width = bar.width();
    // Zoomed out most bars are a pixel or two wide.
    for (int rows = bar.height(); rows > 0; --rows, row += stride) {
        for (int x = 0; x < width; ++x)
            row[x] = pixel;
    }
}

} // namespace qz
