#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

class QPainter;

// One count cell of the rise/fall distribution, painted: a bar from the
// cell's left toward the count label, as long as the band's share of the
// span between them, and the count at the right.
class IdxFluctatedCell
{
public:
    static constexpr double kBarInset = 6;
    static constexpr double kLabelWidth = 34;

    // A row of three or more entries [band label, count, share]; shorter rows
    // leave the cell as it was.
    void setData(const QStringList &row);
    const QString &count() const { return m_count; }
    // The bar's start, the count label's left edge and the bar in a cell rect.
    static double barLeft(const QRectF &cell) { return cell.left() + kBarInset; }
    static double labelLeft(const QRectF &cell) { return cell.right() - kLabelWidth; }
    QRectF barRect(const QRectF &cell) const;
    void paint(QPainter &painter, const QRectF &cell, const QColor &barColor) const;

private:
    QStringList m_row;
    QString m_count;
};
