#include "uikit/views/QZHeaderCellGeometry.h"

#include "uikit/views/QZTextAlignment.h"

namespace qz {

QList<QLineF> QZHeaderCellGeometry::borderLines(const QRectF &cell, bool drawBorder, bool lastCell)
{
    if (!drawBorder)
        return {QLineF(cell.right() - 1, cell.top(), cell.right() - 1, cell.bottom())};
    const double x = cell.x();
    const double y = cell.y();
    const double right = x + cell.width() - 0.5;
    const double bottom = y + cell.height();
    QList<QLineF> lines{QLineF(x, y + 1, right, y + 1)};
    if (!lastCell)
        lines.append(QLineF(right, y + 1, right, bottom));
    lines.append(QLineF(right, bottom, x, bottom));
    return lines;
}

QRectF QZHeaderCellGeometry::titleRect(const QRectF &cell, double titleHeight, qint64 priority, unsigned alignment)
{
    QRectF rect = cell;
    if (priority == 0)
        rect.setWidth(rect.width() - kTriangleRoom);
    switch (static_cast<TextAlignment>(alignment)) {
    case TextAlignment::Right:
        rect.translate(-kTitleShift, 0);
        break;
    case TextAlignment::Center:
    case TextAlignment::Justified:
        break;
    default: // left, natural and anything unknown read as left
        rect.translate(kTitleShift, 0);
        break;
    }
    rect.setY(cell.y() + (cell.height() - titleHeight) / 2);
    rect.setHeight(titleHeight);
    return rect;
}

QPolygonF QZHeaderCellGeometry::sortTriangle(const QRectF &cell, bool ascending)
{
    const double x0 = cell.right() - kTriangleInset;
    const double m = cell.center().y();
    const double apexY = ascending ? m + kTriangleHalfHeight : m - kTriangleHalfHeight;
    const double baseY = ascending ? m - kTriangleHalfHeight : m + kTriangleHalfHeight;
    return QPolygonF({QPointF(x0, apexY), QPointF(x0 - kTriangleHalfWidth, baseY),
                      QPointF(x0 + kTriangleHalfWidth, baseY)});
}

bool QZHeaderCellGeometry::showsSortTriangle(qint64 priority, const QString &title)
{
    return priority == 0 && !title.isEmpty();
}

} // namespace qz
