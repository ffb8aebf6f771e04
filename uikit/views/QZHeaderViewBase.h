#pragma once

#include "uikit/views/QZHeaderColumn.h"

#include <QList>
#include <QWidget>

namespace qz {

// What both table header views share: the columns, laid side by side from
// x = 0 in their widths, each painted by its own header cell.
class QZHeaderViewBase : public QWidget
{
    Q_OBJECT

public:
    explicit QZHeaderViewBase(QWidget *parent = nullptr);

    const QList<QZHeaderColumn> &columns() const { return m_columns; }
    void setColumns(const QList<QZHeaderColumn> &columns);
    qint64 numberOfColumns() const { return m_columns.size(); }
    // Null for an index out of range. Owners changing a cell (a new sort)
    // call update() after.
    QZCustomHeaderCell *headerCellAt(qint64 column);

    // The column under a point in the header, -1 left of the first or
    // beyond the last.
    qint64 columnAtPoint(const QPointF &point) const;
    // Empty for an index out of range.
    QRectF headerRectOfColumn(qint64 column) const;

Q_SIGNALS:
    // A press on a column: what the owning table sorts by.
    void columnClicked(qint64 column);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<QZHeaderColumn> m_columns;
};

} // namespace qz
