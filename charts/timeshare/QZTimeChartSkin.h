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

} // namespace qz::timechart
