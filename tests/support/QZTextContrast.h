#pragma once

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <utility>

// How far in lightness the farthest pixel of a shown pop-up is from its
// background (read near its right edge, clear of its items' text), with
// that background's lightness: text that reads stands well out of it.
inline std::pair<int, int> qzTextContrast(QWidget *popup)
{
    const QImage shot = popup->grab().toImage();
    const int background = shot.pixelColor(shot.width() - 4, shot.height() / 2).lightness();
    int farthest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            farthest = std::max(farthest, std::abs(shot.pixelColor(x, y).lightness() - background));
    }
    return {farthest, background};
}

// How far in lightness the farthest pixel of a shown label is from the
// window's ground just left of it, as its window shows it (a label grabbed
// alone is laid on its own palette's ground, not on the window's).
inline int qzShownTextContrast(QWidget *text)
{
    QWidget *window = text->window();
    const QRect onWindow(text->mapTo(window, QPoint(0, 0)), text->size());
    const QImage shot = window->grab().toImage();
    const int ground =
        shot.pixelColor(std::max(0, onWindow.left() - 3), onWindow.center().y()).lightness();
    int farthest = 0;
    for (int y = onWindow.top(); y <= onWindow.bottom(); ++y) {
        for (int x = onWindow.left(); x <= onWindow.right(); ++x)
            farthest = std::max(farthest, std::abs(shot.pixelColor(x, y).lightness() - ground));
    }
    return farthest;
}
