#pragma once

#include <QPointF>
#include <QRectF>

namespace qz {

// Where the grid's cells put their lines, text and icons, in the drawing
// view's top-left measure (y grows downward). Plain numbers, so the cells'
// layout is tested without painting.
class QZTableGridCellGeometry
{
public:
    QZTableGridCellGeometry() = delete;

    // Text keeps this much room on both sides.
    static constexpr double kTextInset = 8;
    // The sorted column's title gives up this much for its triangle.
    static constexpr double kSortIndicatorRoom = 6;
    // The bell and the delayed-quote mark sit in this square at the top right.
    static constexpr double kCornerIconSide = 20;

    // The right border line (maxX - 1, y, 1, h) and the bottom one
    // (x, maxY - 1, w, 1); neighbours share them.
    static QRectF rightBorder(const QRectF &frame);
    static QRectF bottomBorder(const QRectF &frame);
    // The frame without them: (x, y, w - 1, h - 1), never below 0.
    static QRectF interior(const QRectF &frame);

    // (x + 8, y + (h - th) / 2, w - 16, th), the width never below 0.
    static QRectF textRect(const QRectF &frame, double textHeight);
    // The same with each number cut toward zero, as the order cells draw.
    static QRectF integralTextRect(const QRectF &frame, double textHeight);
    // A column title: the text rectangle, 6 narrower at priority 0.
    static QRectF columnHeaderTextRect(const QRectF &frame, double textHeight, qint64 priority);
    // A row title at its own size, centred in the frame.
    static QRectF rowHeaderTextRect(const QRectF &frame, double textWidth, double textHeight);

    // (maxX - 20, y, 20, 20).
    static QRectF cornerIconRect(const QRectF &frame);
    // The same square relative to the cell's origin: (w - 20, 0, 20, 20).
    static QRectF cornerIconRectInCell(const QRectF &frame);
    // Inside with the left and top edges, outside at the right and bottom
    // ones; an empty rectangle holds no point.
    static bool containsPoint(const QRectF &rect, const QPointF &point);
};

} // namespace qz
