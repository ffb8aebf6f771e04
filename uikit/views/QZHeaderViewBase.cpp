#include "uikit/views/QZHeaderViewBase.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace qz {

QZHeaderViewBase::QZHeaderViewBase(QWidget *parent)
    : QWidget(parent)
{
}

void QZHeaderViewBase::setColumns(const QList<QZHeaderColumn> &columns)
{
    m_columns = columns;
    update();
}

QZCustomHeaderCell *QZHeaderViewBase::headerCellAt(qint64 column)
{
    if (column < 0 || column >= m_columns.size())
        return nullptr;
    return &m_columns[column].headerCell;
}

qint64 QZHeaderViewBase::columnAtPoint(const QPointF &point) const
{
    if (point.x() < 0)
        return -1;
    double x = 0;
    for (qint64 i = 0; i < m_columns.size(); ++i) {
        x += m_columns[i].width;
        if (point.x() < x)
            return i;
    }
    return -1;
}

QRectF QZHeaderViewBase::headerRectOfColumn(qint64 column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    double x = 0;
    for (qint64 i = 0; i < column; ++i)
        x += m_columns[i].width;
    return QRectF(x, 0, m_columns[column].width, height());
}

void QZHeaderViewBase::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRectF dirty = event->rect();
    double x = 0;
    for (const QZHeaderColumn &column : m_columns) {
        const QRectF rect(x, 0, column.width, height());
        x += column.width;
        if (rect.intersects(dirty))
            column.headerCell.paint(painter, rect);
    }
}

void QZHeaderViewBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const qint64 column = columnAtPoint(event->position());
    if (column >= 0)
        Q_EMIT columnClicked(column);
}

} // namespace qz
