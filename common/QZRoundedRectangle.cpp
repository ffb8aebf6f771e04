/*
 * Builds a closed outline of a rectangle, rounding the corners chosen by a bit mask and leaving
 * the others square. It walks the corners counter-clockwise with y growing upwards, joining each
 * to the one before with a straight edge.
 */
#include "common/QZRoundedRectangle.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

// Half the shorter side is the limit, so that arcs cannot overlap: a 100 by 40 rectangle with
// radius 30 gets 20.
float QZRoundedRectangle::clampedRadius(const QRectF &rect, float cornerRadius)
{
    const float halfSide = float(std::min(rect.width(), rect.height())) / 2.0f;
    return std::min(cornerRadius, halfSide);
}

QPainterPath QZRoundedRectangle::bezierPathWithRoundedRect(const QRectF &rect, float cornerRadius,
                                                           int inCorners)
{
    const double r = clampedRadius(rect, cornerRadius);
    // The corners of this inset rectangle are the arc centres.
    const QRectF inner = rect.adjusted(r, r, -r, -r);
    // rect.top() is the minimum y: in these coordinates the bottom edge.
    struct CornerStep
    {
        int bit;
        QPointF centre;
        QPointF point; // the rectangle's own corner
        double startDegrees;
    };
    const CornerStep steps[] = {
        {BottomLeft, QPointF(inner.left(), inner.top()), QPointF(rect.left(), rect.top()), 180},
        {BottomRight, QPointF(inner.right(), inner.top()), QPointF(rect.right(), rect.top()), 270},
        {TopRight, QPointF(inner.right(), inner.bottom()), QPointF(rect.right(), rect.bottom()), 0},
        {TopLeft, QPointF(inner.left(), inner.bottom()), QPointF(rect.left(), rect.bottom()), 90},
    };

    QPainterPath path;
    bool first = true;
    for (const CornerStep &step : steps) {
        QPointF start = step.point;
        if (inCorners & step.bit) {
            // For a 100 by 40 rectangle at the origin with radius 10, the bottom-left arc starts
            // at 180 degrees, (0, 10), and ends at (10, 0).
            const double a = qDegreesToRadians(step.startDegrees);
            start = step.centre + QPointF(r * std::cos(a), r * std::sin(a));
        }
        if (first)
            path.moveTo(start);
        else
            path.lineTo(start);
        first = false;
        // With a zero radius the start is already the corner itself, so no arc is needed.
        if ((inCorners & step.bit) && r > 0) {
            // QPainterPath measures angles with y growing downwards; negated
            // angles turn counter-clockwise with y growing upwards.
            const QRectF box(step.centre.x() - r, step.centre.y() - r, 2 * r, 2 * r);
            path.arcTo(box, -step.startDegrees, -90);
        }
    }
    path.closeSubpath();
    return path;
}

QPainterPath QZRoundedRectangle::bezierPathWithRoundedRect(const QRectF &rect, float cornerRadius)
{
    return bezierPathWithRoundedRect(rect, cornerRadius, AllCorners);
}
