#pragma once

#include "common/QZSkinThemeManager.h"

#include <QColor>
#include <QLinearGradient>
#include <QRectF>
#include <QString>

namespace qz::timechart {

// The colour of a skin key at a given opacity.
inline QColor fadedSkinColor(const char *key, double opacity)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    QColor color(skin->colorStringForName(QString::fromLatin1(key)));
    if (!color.isValid())
        color = skin->colorForName(key);
    color.setAlphaF(float(opacity));
    return color;
}

// A colour laid over another at an opacity, as one opaque-or-faint colour.
inline QColor colorOver(const QColor &color, double opacity, const QColor &below)
{
    const double a = opacity + below.alphaF() * (1 - opacity);
    if (a <= 0)
        return QColor(0, 0, 0, 0);
    auto mix = [&](double c, double b) { return (c * opacity + b * below.alphaF() * (1 - opacity)) / a; };
    QColor out;
    out.setRgbF(float(mix(color.redF(), below.redF())), float(mix(color.greenF(), below.greenF())),
                float(mix(color.blueF(), below.blueF())), float(a));
    return out;
}

// The shade under a price line, in Qt's measure of the price area: the
// line's colour over the faint fill in the upper half, fading to the fill
// towards the bottom.
inline QLinearGradient priceShade(const QRectF &area, const QColor &lineColor, const QColor &fill)
{
    QLinearGradient gradient(area.center().x(), area.top(), area.center().x(), area.bottom());
    const QColor top = colorOver(lineColor, 0.18, fill);
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(0.5, top);
    gradient.setColorAt(0.9, fill);
    gradient.setColorAt(1.0, fill);
    return gradient;
}

} // namespace qz::timechart
