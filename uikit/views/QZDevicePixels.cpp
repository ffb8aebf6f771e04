/*
 * Draws part of an image pixel for pixel when the painter's whole transform only moves and scales
 * by the ratio and the start falls on a whole device pixel; otherwise it draws in points.
 */
#include "uikit/views/QZDevicePixels.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace qz {

void drawDevicePixels(QPainter &painter, const QPointF &at, const QImage &image, QRect source,
                      double ratio, bool copy)
{
    if (source.isEmpty())
        source = image.rect();
    if (ratio <= 0)
        ratio = image.devicePixelRatio();
    const QTransform toDevice = painter.deviceTransform();
    const QPointF device = toDevice.map(at);
    const QPointF whole(std::round(device.x()), std::round(device.y()));
    // At ratio 2, a start at x 10.25 maps to 20.5 and takes the ordinary path, as does a rotated
    // painter.
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio ||
        toDevice.m22() != ratio || device != whole) {
        painter.drawImage(QRectF(at, QSizeF(source.size()) / ratio), image, QRectF(source));
        return;
    }
    painter.save();
    // A world transform the device scale cancels: world points are device pixels.
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    if (copy)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(whole, QSizeF(source.size())), image, QRectF(source));
    painter.restore();
}

} // namespace qz
