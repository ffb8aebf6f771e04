#pragma once

#include <QPainterPath>
#include <QRectF>

// Rounded-rectangle outlines with a free choice of rounded corners. The
// rectangle and the corner bits are in unflipped coordinates (y grows
// upwards), as the views that draw with them measure; a flipped view maps the
// path once.
class QZRoundedRectangle
{
public:
    QZRoundedRectangle() = delete;

    enum Corner {
        TopLeft = 1,     // min x, max y
        BottomLeft = 2,  // min x, min y
        TopRight = 4,    // max x, max y
        BottomRight = 8, // max x, min y
        AllCorners = 15,
    };

    // A closed path. The radius is cut to half the shorter side; a radius of 0
    // gives the plain rectangle.
    static QPainterPath bezierPathWithRoundedRect(const QRectF &rect, float cornerRadius,
                                                  int inCorners);
    static QPainterPath bezierPathWithRoundedRect(const QRectF &rect, float cornerRadius);

    // The radius the path is drawn with.
    static float clampedRadius(const QRectF &rect, float cornerRadius);
};
