#pragma once

#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace qz {

// Where a column header cell puts its lines, title and sort triangle, in the
// header's own measure (y grows downward).
class QZHeaderCellGeometry
{
public:
    QZHeaderCellGeometry() = delete;

    // Room kept right of the title for the triangle of the sorted column.
    static constexpr double kTriangleRoom = 6;
    // Horizontal shift of a left- or right-aligned title.
    static constexpr double kTitleShift = 6;
    // The triangle's apex sits this far left of the cell's right edge.
    static constexpr double kTriangleInset = 9;
    static constexpr double kTriangleHalfWidth = 3;
    static constexpr double kTriangleHalfHeight = 3.5;

    // The 1-pt lines: bordered, top, right (unless lastCell) and bottom;
    // plain, only the right separator.
    static QList<QLineF> borderLines(const QRectF &cell, bool drawBorder, bool lastCell);

    // The title's rectangle for a title titleHeight high; alignment is one of
    // the screens' alignment numbers (qz::TextAlignment).
    static QRectF titleRect(const QRectF &cell, double titleHeight, qint64 priority, unsigned alignment);

    // Apex first. Ascending points down, descending up.
    static QPolygonF sortTriangle(const QRectF &cell, bool ascending);

    // Only the column the list is sorted by shows its triangle, and only
    // when it has a title.
    static bool showsSortTriangle(qint64 priority, const QString &title);
};

} // namespace qz
