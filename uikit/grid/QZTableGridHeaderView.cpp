#include "uikit/grid/QZTableGridHeaderView.h"

#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderCell.h"

#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

using qz::QZTableGridGeometry;

QZTableGridHeaderView::QZTableGridHeaderView(QZTableGrid *grid, int orientation)
    : QWidget(grid)
    , m_grid(grid)
    , m_headerCell(std::make_shared<QZTableGridHeaderCell>())
    , m_orientation(orientation)
{
    setObjectName(orientation == 0 ? QStringLiteral("gridColumnHeaderView") : QStringLiteral("gridRowHeaderView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The resize zones are hit-tested on every move.
    setMouseTracking(true);
}

QZTableGridHeaderView::~QZTableGridHeaderView() = default;

void QZTableGridHeaderView::setHeaderCell(std::shared_ptr<QZTableGridHeaderCell> cell)
{
    m_headerCell = cell ? std::move(cell) : std::make_shared<QZTableGridHeaderCell>();
    update();
}

void QZTableGridHeaderView::setOrientation(int orientation)
{
    m_orientation = orientation;
    update();
}

void QZTableGridHeaderView::setArrowColor(const QColor &color)
{
    m_arrowColor = color;
    update();
}

void QZTableGridHeaderView::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void QZTableGridHeaderView::setGridColor(const QColor &color)
{
    m_gridColor = color;
    update();
}

void QZTableGridHeaderView::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

QRectF QZTableGridHeaderView::headerRectOfColumn(qint64 column) const
{
    return m_grid->geometrySnapshot().headerRectOfColumn(column);
}

QRectF QZTableGridHeaderView::headerRectOfRow(qint64 row) const
{
    return m_grid->geometrySnapshot().headerRectOfRow(row);
}

QRectF QZTableGridHeaderView::visibleRect() const
{
    const QPointF offset = m_grid->contentOffset();
    if (m_orientation == 1)
        return QRectF(QPointF(0, offset.y()), QSizeF(size()));
    return QRectF(QPointF(offset.x(), 0), QSizeF(size()));
}

bool QZTableGridHeaderView::needsToDraw(const QRectF &rect) const
{
    return m_paintRegion.intersects(rect.toAlignedRect());
}

void QZTableGridHeaderView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QColor background = m_bgColor.isValid() ? m_bgColor : QColor(Qt::white);
    p.fillRect(rect(), background);
    const QPointF offset = m_grid->contentOffset();
    const QPointF shift = m_orientation == 1 ? QPointF(0, offset.y()) : QPointF(offset.x(), 0);
    p.translate(-shift);
    m_paintRegion = event->region().translated(shift.toPoint());
    const QZTableGridGeometry geometry = m_grid->geometrySnapshot();
    const qz::QZTableGridDrawRange &range = m_grid->contentView()->drawRange();
    if (m_orientation == 0) {
        m_resizeZones.clear();
        m_headerCell->setOrientation(m_orientation);
        drawHeaderCells(p, geometry, range.firstColumn, range.lastColumn);
        drawHeaderCells(p, geometry, range.firstFrezdCol, range.lastFrezdCol);
    } else if (m_orientation == 1) {
        drawRowCells(p, geometry, range.firstRow, range.lastRow);
    }
    m_paintRegion = QRegion();
}

void QZTableGridHeaderView::drawHeaderCells(QPainter &p, const QZTableGridGeometry &geometry, qint64 begin,
                                            qint64 end)
{
    if (begin > end)
        return;
    const QColor background = m_bgColor.isValid() ? m_bgColor : QColor(Qt::white);
    const qz::QZGridColumnList columns = m_grid->gridColumns();
    const qint64 modelCount = columns ? static_cast<qint64>(columns->size()) : 0;
    for (qint64 column = begin; column <= end; ++column) {
        const QRectF rect = geometry.headerRectOfColumn(column);
        if (!needsToDraw(rect))
            continue;
        std::shared_ptr<QZTableGridHeaderCell> cell;
        if (column < modelCount && (*columns)[static_cast<size_t>(column)])
            cell = (*columns)[static_cast<size_t>(column)]->headerCell();
        if (!cell)
            cell = m_headerCell;
        cell->setOrientation(m_orientation);
        if (m_arrowColor.isValid())
            cell->setArrowColor(m_arrowColor);
        cell->setStringValue(m_grid->headerStringForColumn(column));
        cell->drawWithFrame(p, rect, this, background, m_gridColor, m_textColor);
        m_resizeZones.push_back(
            QRectF(rect.x() + rect.width() - kResizeZoneInset, rect.y(), kResizeZoneWidth, rect.height()));
    }

    QRectF filler = geometry.headerRectOfColumn(geometry.numberOfColumns());
    const QRectF visible = visibleRect();
    if (!QZTableGridGeometry::intersects(filler, visible))
        return;
    filler.setWidth(visible.right() - filler.x());
    if (m_arrowColor.isValid())
        m_headerCell->setArrowColor(m_arrowColor);
    m_headerCell->setStringValue(QString());
    m_headerCell->drawWithFrame(p, filler, this, background, m_gridColor, m_textColor);
}

void QZTableGridHeaderView::drawRowCells(QPainter &p, const QZTableGridGeometry &geometry, qint64 begin, qint64 end)
{
    if (begin > end || begin == QZTableGridGeometry::NotFound)
        return;
    const QColor background = m_bgColor.isValid() ? m_bgColor : QColor(Qt::white);
    for (qint64 row = begin; row <= end; ++row) {
        const QRectF rect = geometry.headerRectOfRow(row);
        if (!needsToDraw(rect))
            continue;
        m_headerCell->setOrientation(m_orientation);
        if (m_arrowColor.isValid())
            m_headerCell->setArrowColor(m_arrowColor);
        m_headerCell->setStringValue(m_grid->headerStringForRow(row));
        m_headerCell->drawWithFrame(p, rect, this, background, m_gridColor, m_textColor);
    }
}
