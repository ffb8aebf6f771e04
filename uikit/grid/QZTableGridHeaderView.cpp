/*
 * Paints the column or row header of a grid and collects the zones where a column edge can be
 * dragged. paintEvent combines the content view's draw range with the grid's geometry snapshot. A
 * column header first tries drawKeptColumnHeader, which reuses an image while its key is
 * unchanged; otherwise cells are painted one by one, as they are for rows. Cell rects are in
 * content coordinates, so the painter is shifted back by the scroll offset. m_paintRegion is set
 * for the length of a paint and decides, through needsToDraw, which cells are painted and which
 * zones are collected.
 */
#include "uikit/grid/QZTableGridHeaderView.h"

#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridFrameWriter.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/views/QZDevicePixels.h"

#include <QMenu>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <typeinfo>

using qz::QZTableGridGeometry;

namespace {

// From 2 pt inside a column's right edge to 3 pt into its neighbour.
QRectF headerViewResizeZone(const QRectF &rect)
{
    return QRectF(rect.x() + rect.width() - QZTableGridHeaderView::kResizeZoneInset, rect.y(),
                  QZTableGridHeaderView::kResizeZoneWidth, rect.height());
}

} // namespace

QZTableGridHeaderView::QZTableGridHeaderView(QZTableGrid *grid, int orientation)
    : QWidget(grid)
    , m_grid(grid)
    , m_headerCell(std::make_shared<QZTableGridHeaderCell>())
    , m_orientation(orientation)
{
    setObjectName(orientation == 0 ? QStringLiteral("gridColumnHeaderView") : QStringLiteral("gridRowHeaderView"));
    // Qt no longer clears the widget before a paint, so paintEvent has to cover it, either with
    // the background fill or with the kept picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The resize zones are hit-tested on every move.
    setMouseTracking(true);
}

QZTableGridHeaderView::~QZTableGridHeaderView() = default;

void QZTableGridHeaderView::setHeaderCell(std::shared_ptr<QZTableGridHeaderCell> cell)
{
    // Null brings back a plain cell, so the drawing code can use m_headerCell without a check.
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
    // Reaches the cells at the next paint. An invalid colour leaves each cell with the arrow
    // colour it already has.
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
    // The widget's size placed in content coordinates, along the one axis this header scrolls on:
    // at a horizontal offset of 200, a column header 300 wide covers x 200 to 500.
    const QPointF offset = m_grid->contentOffset();
    if (m_orientation == 1)
        return QRectF(QPointF(0, offset.y()), QSizeF(size()));
    return QRectF(QPointF(offset.x(), 0), QSizeF(size()));
}

bool QZTableGridHeaderView::needsToDraw(const QRectF &rect) const
{
    // Region and rect are both in content coordinates. The rect is widened to whole pixels, so a
    // cell covering part of a pixel still counts.
    return m_paintRegion.intersects(rect.toAlignedRect());
}

void QZTableGridHeaderView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QColor background = m_bgColor.isValid() ? m_bgColor : QColor(Qt::white);
    const QPointF offset = m_grid->contentOffset();
    const QPointF shift = m_orientation == 1 ? QPointF(0, offset.y()) : QPointF(offset.x(), 0);
    m_paintRegion = event->region().translated(shift.toPoint());
    const QZTableGridGeometry geometry = m_grid->geometrySnapshot();
    const qz::QZTableGridDrawRange &range = m_grid->contentView()->drawRange();
    if (m_orientation == 0) {
        // Both ways of painting the columns append to this list, so it is emptied first.
        m_resizeZones.clear();
        m_headerCell->setOrientation(m_orientation);
        if (drawKeptColumnHeader(p, geometry)) {
            m_paintRegion = QRegion();
            return;
        }
    }
    // rect() is in widget coordinates, so the fill comes before the translation that lets the
    // cells use content coordinates.
    p.fillRect(rect(), background);
    p.translate(-shift);
    if (m_orientation == 0) {
        drawHeaderCells(p, geometry, range.firstColumn, range.lastColumn);
        // Painted second, so this block lies on top wherever it overlaps the first one.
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
        // A column past the model list, or one without a cell of its own, falls back to the shared
        // cell. That cell still holds the previous column's state, so orientation and title are
        // set again for each column.
        if (column < modelCount && (*columns)[static_cast<size_t>(column)])
            cell = (*columns)[static_cast<size_t>(column)]->headerCell();
        if (!cell)
            cell = m_headerCell;
        cell->setOrientation(m_orientation);
        if (m_arrowColor.isValid())
            cell->setArrowColor(m_arrowColor);
        cell->setStringValue(m_grid->headerStringForColumn(column));
        cell->drawWithFrame(p, rect, this, background, m_gridColor, m_textColor);
        m_resizeZones.push_back(headerViewResizeZone(rect));
    }

    QRectF filler = geometry.headerRectOfColumn(geometry.numberOfColumns());
    const QRectF visible = visibleRect();
    if (!QZTableGridGeometry::intersects(filler, visible))
        return;
    // The filler starts where a column after the last one would and is stretched to the visible
    // edge: with the last column ending at x 400 and the view at 500, it becomes 100 wide.
    filler.setWidth(visible.right() - filler.x());
    if (m_arrowColor.isValid())
        m_headerCell->setArrowColor(m_arrowColor);
    // The shared cell may still hold a column's title; an empty one leaves only the fill and the
    // borders, without text or triangle.
    m_headerCell->setStringValue(QString());
    m_headerCell->drawWithFrame(p, filler, this, background, m_gridColor, m_textColor);
}

void QZTableGridHeaderView::drawRowCells(QPainter &p, const QZTableGridGeometry &geometry, qint64 begin, qint64 end)
{
    // A begin of NotFound means there are no rows to draw and must not be used as an index.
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

// Adds the zones without painting, for a header that comes from the kept picture. It uses the same
// rects and the same region test as drawHeaderCells, so hit-testing does not depend on how the
// header was painted.
void QZTableGridHeaderView::collectResizeZones(const QZTableGridGeometry &geometry, qint64 begin,
                                               qint64 end)
{
    for (qint64 column = begin; column <= end; ++column) {
        const QRectF rect = geometry.headerRectOfColumn(column);
        if (needsToDraw(rect))
            m_resizeZones.push_back(headerViewResizeZone(rect));
    }
}

bool QZTableGridHeaderView::drawKeptColumnHeader(QPainter &p, const QZTableGridGeometry &geometry)
{
    // The header repaints its same titles with every tick of the list under
    // it. Kept in the format and ratio of the pixels it lands on, on an
    // opaque background, the picture holds the very pixels painting it
    // straight gives; anywhere else, with a cell that draws itself its own
    // way, or where the frame writer is off (the pixel tests' reference), it
    // is painted straight.
    if (!qz::QZTableGridFrameWriter::directWrites())
        return false;
    const QColor background = m_bgColor.isValid() ? m_bgColor : QColor(Qt::white);
    QPaintEngine *engine = p.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (background.alpha() != 255 || !engine || engine->type() != QPaintEngine::Raster || !device ||
        device->devType() != QInternal::Image)
        return false;
    // The devType test above is what makes this cast valid.
    const QImage &target = *static_cast<const QImage *>(device);
    const double ratio = target.devicePixelRatio();
    // Laid on one to one: the view's origin on a whole device pixel, at the picture's scale.
    const QTransform toDevice = p.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    // A rotation, another scale or a fractional origin would need the picture to be resampled. At
    // a ratio of 2, an origin of (10, 24) passes and (10.5, 24) does not.
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio ||
        toDevice.m22() != ratio ||
        origin != QPointF(std::round(origin.x()), std::round(origin.y())))
        return false;

    const qz::QZTableGridDrawRange &range = m_grid->contentView()->drawRange();
    const qz::QZGridColumnList columns = m_grid->gridColumns();
    const qint64 modelCount = columns ? static_cast<qint64>(columns->size()) : 0;
    // Size, ratio, pixel format and horizontal offset are part of the key, so a resize, a sideways
    // scroll or a change of pixel ratio leads to a new picture.
    KeptHeaderKey key{size(), ratio, int(target.format()), m_grid->contentOffset().x(), {}};
    // Each cell set up as drawHeaderCells sets it up, and what it would draw with.
    const auto take = [&](QZTableGridHeaderCell &cell, const QRectF &frame) {
        // The exact type is required: a subclass may override the drawing and depend on state that
        // the key does not hold.
        if (typeid(cell) != typeid(QZTableGridHeaderCell))
            return false;
        cell.setOrientation(m_orientation);
        if (m_arrowColor.isValid())
            cell.setArrowColor(m_arrowColor);
        // The colours go through the cell and are read back, so the key holds what painting would
        // really use, such as the cell's own border colour when m_gridColor is invalid.
        cell.setBgColor(background);
        if (m_gridColor.isValid())
            cell.setBorderColor(m_gridColor);
        cell.setTextColor(m_textColor);
        // The values are copied at once because the shared cell may stand for several columns and
        // gets a new title for the next one.
        key.cells.push_back({&cell, cell.stringValue(), frame, background.rgba(),
                             cell.borderColor().rgba(), cell.textColor().rgba(),
                             cell.arrowColor().rgba(), cell.font(), cell.alignment(),
                             cell.ascending(), cell.priority()});
        return true;
    };
    const auto takeBlock = [&](qint64 begin, qint64 end) {
        for (qint64 column = begin; column <= end; ++column) {
            std::shared_ptr<QZTableGridHeaderCell> cell;
            if (column < modelCount && (*columns)[static_cast<size_t>(column)])
                cell = (*columns)[static_cast<size_t>(column)]->headerCell();
            if (!cell)
                cell = m_headerCell;
            // The title has to be set before take(), which reads it back from the cell.
            cell->setStringValue(m_grid->headerStringForColumn(column));
            // One refused cell gives up the picture for the whole header, and paintEvent then
            // paints all of it straight.
            if (!take(*cell, geometry.headerRectOfColumn(column)))
                return false;
        }
        return true;
    };
    if (!takeBlock(range.firstColumn, range.lastColumn) ||
        !takeBlock(range.firstFrezdCol, range.lastFrezdCol))
        return false;
    // The filler right of the last column, as each block would draw it.
    QRectF filler = geometry.headerRectOfColumn(geometry.numberOfColumns());
    const QRectF visible = visibleRect();
    if (QZTableGridGeometry::intersects(filler, visible)) {
        filler.setWidth(visible.right() - filler.x());
        m_headerCell->setStringValue(QString());
        if (!take(*m_headerCell, filler))
            return false;
    }

    // A list tick that changes no title, colour or sort state skips the painting and goes on to
    // the copy below.
    if (!(key == m_keptHeaderKey) || m_keptHeader.isNull()) {
        // A header of 300 by 24 at a ratio of 2 gets an image of 600 by 48 pixels. The ratio is
        // set before the painter opens, so the painting below can stay in widget units.
        m_keptHeader = QImage(size() * ratio, target.format());
        m_keptHeader.setDevicePixelRatio(ratio);
        QPainter picture(&m_keptHeader);
        // Started as a painter on the view starts.
        picture.setPen(QPen(palette().brush(foregroundRole()), 1));
        picture.setBackground(palette().brush(backgroundRole()));
        picture.setFont(font());
        picture.setLayoutDirection(layoutDirection());
        // A new QImage holds undefined pixels until this fill covers it.
        picture.fillRect(rect(), background);
        const QPointF shift(key.offset, 0);
        picture.translate(-shift);
        // The whole header goes into the picture, whatever this paint's region.
        const QRegion region = m_paintRegion;
        // needsToDraw reads m_paintRegion, so it is swapped for the whole header in content
        // coordinates, with a margin of 1 on each side because toPoint() rounds a fractional
        // offset.
        m_paintRegion = QRegion(QRect(shift.toPoint(), size()).adjusted(-1, -1, 1, 1));
        drawHeaderCells(picture, geometry, range.firstColumn, range.lastColumn);
        drawHeaderCells(picture, geometry, range.firstFrezdCol, range.lastFrezdCol);
        // Put back before the zones are collected below, which have to follow this paint's own
        // region.
        m_paintRegion = region;
        m_keptHeaderKey = std::move(key);
        // drawHeaderCells has just added zones for the whole header; without this the calls below
        // would add them a second time.
        m_resizeZones.clear();
    }
    collectResizeZones(geometry, range.firstColumn, range.lastColumn);
    collectResizeZones(geometry, range.firstFrezdCol, range.lastFrezdCol);
    // Written straight into the frame where the grid's rows are; else copied by the painter.
    qz::QZTableGridFrameWriter writer(p);
    // The pixels are written without conversion, so the formats must match. The origin was checked
    // to lie on a whole device pixel, so toPoint() loses nothing.
    if (writer.isDirect() && m_keptHeader.format() == target.format())
        writer.writeImage(m_keptHeader, origin.toPoint());
    else
        qz::drawDevicePixels(p, QPointF(0, 0), m_keptHeader, {}, ratio, true);
    return true;
}
