#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>

// How a shown check box's square (or radio button's circle) reads on the window around it: how far
// its farthest pixel is in lightness from the ground just right of the square (an empty box lost on
// the ground is near 0), and the lightness range inside the square's frame (a tick lost in its
// square is small); and how far the caption's farthest pixel is from the same ground.
struct QZCheckableContrast
{
    int standsOut = 0;
    int insideRange = 0;
    int captionStandsOut = 0;
};

inline QZCheckableContrast qzCheckableContrast(QAbstractButton *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect square = box->style()->subElementRect(qobject_cast<QRadioButton *>(box)
                                                          ? QStyle::SE_RadioButtonIndicator
                                                          : QStyle::SE_CheckBoxIndicator,
                                                      &option, box);
    // The box as its window shows it: a box grabbed alone is laid on its own
    // palette's ground, not on the window's.
    QWidget *window = box->window();
    const QImage shot =
        window->grab(QRect(box->mapTo(window, QPoint(0, 0)), box->size())).toImage();
    const int ground = shot.pixelColor(square.right() + 3, 1).lightness();
    QZCheckableContrast contrast;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x)
            contrast.standsOut =
                std::max(contrast.standsOut, std::abs(shot.pixelColor(x, y).lightness() - ground));
    }
    // Inside the square's frame, where only its ground and its tick lie.
    const QRect inside = square.adjusted(3, 3, -3, -3);
    int darkest = 255, lightest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int lightness = shot.pixelColor(x, y).lightness();
            darkest = std::min(darkest, lightness);
            lightest = std::max(lightest, lightness);
        }
    }
    contrast.insideRange = lightest - darkest;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = square.right() + 4; x < shot.width(); ++x)
            contrast.captionStandsOut = std::max(
                contrast.captionStandsOut, std::abs(shot.pixelColor(x, y).lightness() - ground));
    }
    return contrast;
}
