#pragma once

#include "common/QZSkinThemeManager.h"

#include <QColor>
#include <QString>

#include <optional>

namespace qz::timechart {

// Colours the time-share charts read from the skin at paint time.
inline QColor skinColor(const char *key)
{
    return QZSkinThemeManager::shareSkinManager()->colorForName(key);
}

// A colour the host set, else the skin's.
inline QColor orSkin(const std::optional<QColor> &color, const char *key)
{
    return color ? *color : skinColor(key);
}

// The colour text of a key at a given opacity.
inline QColor fadedSkinColor(const char *key, double opacity)
{
    QColor color(QZSkinThemeManager::shareSkinManager()->colorStringForName(QString::fromLatin1(key)));
    if (!color.isValid())
        color = skinColor(key);
    color.setAlphaF(float(opacity));
    return color;
}

// A colour laid over another at an opacity, as one opaque-or-faint colour.
inline QColor over(const QColor &color, double opacity, const QColor &below)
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

} // namespace qz::timechart
