/*
 * Computes the rectangles for a cell's borders, text and corner icon from its frame alone, keeping
 * no state. The header and integral variants start from textRect, so a change there moves them
 * too.
 */
#include "uikit/grid/QZTableGridCellGeometry.h"

#include <algorithm>
#include <cmath>

namespace qz {

QRectF QZTableGridCellGeometry::rightBorder(const QRectF &frame)
{
    return QRectF(frame.right() - 1, frame.y(), 1, frame.height());
}

QRectF QZTableGridCellGeometry::bottomBorder(const QRectF &frame)
{
    return QRectF(frame.x(), frame.bottom() - 1, frame.width(), 1);
}

QRectF QZTableGridCellGeometry::interior(const QRectF &frame)
{
    return QRectF(frame.x(), frame.y(), std::max(0.0, frame.width() - 1), std::max(0.0, frame.height() - 1));
}

QRectF QZTableGridCellGeometry::textRect(const QRectF &frame, double textHeight)
{
    // Frame (100, 40, 80, 30) with text height 16 gives (108, 47, 64, 16). Text taller than the
    // frame starts above its top, as only the width is clamped.
    return QRectF(frame.x() + kTextInset, frame.y() + (frame.height() - textHeight) / 2,
                  std::max(0.0, frame.width() - 2 * kTextInset), textHeight);
}

QRectF QZTableGridCellGeometry::integralTextRect(const QRectF &frame, double textHeight)
{
    const QRectF r = textRect(frame, textHeight);
    // Truncation is not flooring: a y of -12.5 becomes -12, and a height of 15.5 becomes 15.
    return QRectF(std::trunc(r.x()), std::trunc(r.y()), std::trunc(r.width()), std::trunc(r.height()));
}

QRectF QZTableGridCellGeometry::columnHeaderTextRect(const QRectF &frame, double textHeight, qint64 priority)
{
    QRectF r = textRect(frame, textHeight);
    if (priority == 0)
        r.setWidth(std::max(0.0, r.width() - kSortIndicatorRoom));
    return r;
}

QRectF QZTableGridCellGeometry::rowHeaderTextRect(const QRectF &frame, double textWidth, double textHeight)
{
    // Nothing is clamped, so a 60-wide title in a 40-wide frame at x 0 starts at -10.
    return QRectF(frame.x() + (frame.width() - textWidth) / 2, frame.y() + (frame.height() - textHeight) / 2,
                  textWidth, textHeight);
}

QRectF QZTableGridCellGeometry::cornerIconRect(const QRectF &frame)
{
    return QRectF(frame.right() - kCornerIconSide, frame.y(), kCornerIconSide, kCornerIconSide);
}

QRectF QZTableGridCellGeometry::cornerIconRectInCell(const QRectF &frame)
{
    return QRectF(frame.width() - kCornerIconSide, 0, kCornerIconSide, kCornerIconSide);
}

bool QZTableGridCellGeometry::containsPoint(const QRectF &rect, const QPointF &point)
{
    // Half-open edges give a point on the line between two adjoining rectangles to just one of
    // them: x 180 is outside (160, 70, 20, 20).
    return !rect.isEmpty() && point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() &&
           point.y() < rect.bottom();
}

} // namespace qz
