#include "uikit/grid/QZTableGridContentView.h"

#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridFrameWriter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <optional>

using qz::QZTableGridGeometry;

namespace {

// Whether rectangles given to QPainter::drawRects() as whole numbers land on
// the very pixels fillRect() would give them: a raster painter without
// antialiasing that only moves by whole device pixels.
bool gridFillsInOneCall(QPainter &p)
{
    const QTransform device = p.deviceTransform();
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster
        && !p.testRenderHint(QPainter::Antialiasing) && device.type() <= QTransform::TxTranslate
        && device.dx() == std::trunc(device.dx()) && device.dy() == std::trunc(device.dy());
}

// fillRect()'s pixels of a rectangle: its edges rounded.
QRect gridFillPixels(const QRectF &rect)
{
    int x1 = qRound(rect.left());
    int y1 = qRound(rect.top());
    int x2 = qRound(rect.right());
    int y2 = qRound(rect.bottom());
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// Whether a row's fills and right borders may be one kept scanline of
// device pixels repeated down the row: a raster painter without
// antialiasing that moves by whole device pixels and scales alike in both
// directions by a whole factor (a HiDPI screen), so that every cell edge
// lands on the pixel its own fill would give it.
bool gridStripsFill(QPainter &p)
{
    const QTransform device = p.deviceTransform();
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster || p.testRenderHint(QPainter::Antialiasing)
        || device.type() > QTransform::TxScale)
        return false;
    const double scale = device.m11();
    return scale >= 1 && scale == device.m22() && scale == std::trunc(scale) && device.dx() == std::trunc(device.dx())
        && device.dy() == std::trunc(device.dy());
}

} // namespace

QZTableGridContentView::QZTableGridContentView(QZTableGrid *grid)
    : QWidget(grid)
    , m_grid(grid)
    , m_cell(std::make_shared<QZTableGridCell>(QString()))
{
    setObjectName(QStringLiteral("gridContentView"));
    setMouseTracking(true);
    // Every pixel is painted by cells and fillers.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QZTableGridContentView::~QZTableGridContentView() = default;

QRectF QZTableGridContentView::visibleRect() const
{
    const QPointF offset = m_grid->contentOffset();
    return QRectF(offset, QSizeF(size()));
}

void QZTableGridContentView::calculateDrawRange()
{
    m_range = m_grid->geometrySnapshot().drawRange();
    layoutFieldEditor();
}

QRectF QZTableGridContentView::rectOfColumn(qint64 column) const
{
    return m_grid->geometrySnapshot().rectOfColumn(column);
}

QRectF QZTableGridContentView::rectOfRow(qint64 row) const
{
    return m_grid->geometrySnapshot().rectOfRow(row);
}

QRectF QZTableGridContentView::frameOfCellAtColumn(qint64 column, qint64 row) const
{
    return m_grid->geometrySnapshot().frameOfCell(column, row);
}

QRectF QZTableGridContentView::freezedRect() const
{
    return m_grid->geometrySnapshot().freezedRect();
}

qint64 QZTableGridContentView::columnAtPoint(const QPointF &point) const
{
    return m_grid->geometrySnapshot().columnAtPoint(point);
}

qint64 QZTableGridContentView::rowAtPoint(const QPointF &point) const
{
    return m_grid->geometrySnapshot().rowAtPoint(point);
}

void QZTableGridContentView::setEditedCell(qint64 column, qint64 row)
{
    m_editedColumn = column;
    m_editedRow = row;
    update();
}

void QZTableGridContentView::setDropColumn(qint64 column)
{
    m_dropColumn = column;
    update();
}

void QZTableGridContentView::setDropRow(qint64 row)
{
    m_dropRow = row;
    update();
}

bool QZTableGridContentView::needsToDraw(const QRectF &rect) const
{
    return m_paintRegion.intersects(rect.toAlignedRect());
}

void QZTableGridContentView::paintEvent(QPaintEvent *event)
{
    const QPointF offset = m_grid->contentOffset();
    QPainter p(this);
    p.translate(-offset);
    m_paintRegion = event->region().translated(offset.toPoint());
    const QZTableGridGeometry geometry = m_grid->geometrySnapshot();
    const qint64 rows = m_range.firstRow == NotFound || m_range.lastRow == NotFound || m_range.lastRow < m_range.firstRow
        ? 0
        : m_range.lastRow - m_range.firstRow + 1;
    const qint64 columns = geometry.numberOfColumns();
    if (qint64(m_textSlotRows.size()) != rows || m_textSlotColumns != columns) {
        m_textSlotRows.assign(size_t(rows), NotFound);
        m_textSlots.assign(size_t(rows * columns), {});
        m_textSlotColumns = columns;
    }
    m_grid->beginDrawingPass();
    // Scrolling columns first, so the frozen block paints over what lies beneath it.
    // The filler right of the data is the same for both: the first block drawn paints it.
    drawCellBlock(p, geometry, m_range.firstRow, m_range.lastRow, m_range.firstColumn,
                  m_range.lastColumn, true);
    drawCellBlock(p, geometry, m_range.firstRow, m_range.lastRow, m_range.firstFrezdCol,
                  m_range.lastFrezdCol, m_range.firstColumn > m_range.lastColumn);
    drawHoverState(p, geometry);
    drawDropIndicators(p, geometry);
    m_grid->endDrawingPass();
    m_paintRegion = QRegion();
}

qz::QZTableGridTextPainter::Slot *QZTableGridContentView::textSlot(qint64 column, qint64 row)
{
    if (m_textSlotRows.empty() || row < 0 || column < 0 || column >= m_textSlotColumns)
        return nullptr;
    const size_t ring = size_t(row % qint64(m_textSlotRows.size()));
    const size_t first = ring * size_t(m_textSlotColumns);
    if (m_textSlotRows[ring] != row) {
        m_textSlotRows[ring] = row;
        for (size_t i = first; i < first + size_t(m_textSlotColumns); ++i)
            m_textSlots[i].line.reset();
    }
    return &m_textSlots[first + size_t(column)];
}

void QZTableGridContentView::drawCellBlock(QPainter &p, const QZTableGridGeometry &geometry,
                                           qint64 beginRow, qint64 endRow, qint64 beginColumn,
                                           qint64 endColumn, bool withRightFiller)
{
    if (beginColumn > endColumn)
        return;
    const QColor background = m_grid->backgroundColor().isValid() ? m_grid->backgroundColor() : QColor(Qt::white);
    const QColor border = m_grid->gridColor();
    const QColor selectedColor = m_grid->selectedColor();
    const QRectF visible = geometry.visibleRect();
    const qz::QZGridColumnList columns = m_grid->gridColumns();
    const qint64 modelCount = columns ? static_cast<qint64>(columns->size()) : 0;
    const qz::QZIndexSet selectedRows = m_grid->selectedRowIndexes();
    const bool anyUnset = beginRow == NotFound || endRow == NotFound || beginColumn == NotFound
        || endColumn == NotFound;
    const bool skipData = anyUnset || beginRow > endRow;
    const QString empty;

    // Every cell is a fill, a right and a bottom border line and its
    // interior. Painted cell by cell that is three fills per cell; here the
    // fills are joined into runs of one colour per row and the bottom borders
    // into one line per row, then the interiors go on top. A row is finished
    // (fills, borders, interiors) before the next one starts: its pixels are
    // still in the processor's cache when the borders and texts land on
    // them, where a pass over the whole area for each would read the image
    // from memory three times. Cells do not overlap, so the pixels are the
    // same.
    const qint64 columnCount = endColumn - beginColumn + 1;
    struct Drawn
    {
        QRectF frame;
        QColor bg;
        bool inRegion = false; // what lies outside the region is clipped away
        bool draw = false;
    };
    std::vector<Drawn> rowCells;
    std::vector<std::pair<const Drawn *, const Drawn *>> runs;
    // A row's fills and right borders are the same on every scanline of it:
    // one scanline, kept while rows look alike (the same colours where the
    // same columns lie), is repeated down the row by a texture fill. Only on
    // a painter that moves by whole pixels, where the pixels are the fills'.
    std::vector<qint64> stripKey;
    const QTransform toDevice = p.deviceTransform();
    // fillRect()'s device pixels of a rectangle: its mapped edges rounded.
    const auto devicePixels = [&toDevice](const QRectF &rect) {
        const QRect pixels = gridFillPixels(toDevice.mapRect(rect));
        return pixels;
    };
    const auto rowStrip = [this, &stripKey, &toDevice, &devicePixels](
                              const std::vector<Drawn> &cells,
                              const std::vector<std::pair<const Drawn *, const Drawn *>> &colourRuns,
                              const QColor &line) -> const QBrush & {
        const QRect whole = devicePixels(QRectF(cells.front().frame.topLeft(), cells.back().frame.bottomRight()));
        stripKey.clear();
        stripKey.push_back(whole.left());
        stripKey.push_back(whole.width());
        stripKey.push_back(qint64(line.rgba()));
        stripKey.push_back(qRound64(toDevice.m11() * 1000.0));
        stripKey.push_back(qint64(toDevice.dx()));
        for (const auto &[first, last] : colourRuns) {
            const QRect run = devicePixels(QRectF(first->frame.topLeft(), last->frame.bottomRight()));
            stripKey.push_back(run.left());
            stripKey.push_back(run.right());
            stripKey.push_back(qint64(first->bg.rgba()));
        }
        for (const Drawn &cell : cells) {
            const QRect pixels = devicePixels(qz::QZTableGridCellGeometry::rightBorder(cell.frame));
            stripKey.push_back(pixels.left());
            stripKey.push_back(pixels.width());
        }
        for (const RowStrip &kept : m_rowStrips) {
            if (kept.key == stripKey)
                return kept.brush;
        }
        QImage strip(std::max(1, whole.width()), 1, QImage::Format_RGB32);
        auto *pixels = reinterpret_cast<QRgb *>(strip.scanLine(0));
        const auto paint = [&](qint64 from, qint64 to, QRgb colour) {
            for (qint64 x = std::max<qint64>(from, whole.left()); x < std::min<qint64>(to, whole.left() + whole.width());
                 ++x)
                pixels[x - whole.left()] = colour;
        };
        strip.fill(Qt::black);
        constexpr size_t kRunsAt = 5;
        for (size_t i = kRunsAt; i + 2 < stripKey.size() && i < kRunsAt + 3 * colourRuns.size(); i += 3)
            paint(stripKey[i], stripKey[i + 1] + 1, QRgb(stripKey[i + 2]));
        for (size_t i = kRunsAt + 3 * colourRuns.size(); i + 1 < stripKey.size(); i += 2)
            paint(stripKey[i], stripKey[i] + stripKey[i + 1], line.rgba());
        // The strip's pixels land on the device pixels they were made for:
        // the brush undoes the painter's scale and offset.
        QBrush brush(strip);
        const double scale = toDevice.m11();
        brush.setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale)
                           * QTransform::fromTranslate((whole.left() - toDevice.dx()) / scale, 0));
        if (m_rowStrips.size() < kRowStrips) {
            m_rowStrips.push_back({stripKey, brush});
            return m_rowStrips.back().brush;
        }
        RowStrip &slot = m_rowStrips[m_nextRowStrip];
        m_nextRowStrip = (m_nextRowStrip + 1) % kRowStrips;
        slot = {stripKey, brush};
        return slot.brush;
    };
    if (!skipData)
        rowCells.resize(static_cast<size_t>(columnCount));
    const auto fillRun = [&p](const QRectF &first, const QRectF &last, const QColor &color) {
        p.fillRect(QRectF(first.topLeft(), QPointF(last.right(), last.bottom())), color);
    };
    // A row's right borders, one thin fill per cell, handed over in one call
    // where that gives the same pixels.
    const bool oneCall = gridFillsInOneCall(p);
    const bool strips = gridStripsFill(p);
    // Rows whose fills are one kept scanline may be written straight into
    // the frame (QZTableGridFrameWriter says when and why); only the strips
    // fill asks for it.
    std::optional<qz::QZTableGridFrameWriter> writer;
    if (strips)
        writer.emplace(p);
    std::vector<QRect> borderPixels;
    qz::QZTableGridTextPainter::Target lineTarget;
    const auto fillBorders = [&p, &border, &borderPixels] {
        if (borderPixels.empty())
            return;
        const QPen pen = p.pen();
        const QBrush brush = p.brush();
        p.setPen(Qt::NoPen);
        p.setBrush(border);
        p.drawRects(borderPixels.data(), int(borderPixels.size()));
        p.setPen(pen);
        p.setBrush(brush);
        borderPixels.clear();
    };

    if (!skipData) {
        for (qint64 row = beginRow; row <= endRow; ++row) {
            const QRectF rowFirst = geometry.frameOfCell(beginColumn, row);
            const QRectF rowLast = geometry.frameOfCell(endColumn, row);
            if (!needsToDraw(QRectF(rowFirst.topLeft(), QPointF(rowLast.right(), rowLast.bottom()))))
                continue;
            m_grid->willDrawRow(row);
            // A full repaint's region is one rectangle: a row inside it has
            // every cell inside it, without asking cell by cell.
            const bool wholeRow = m_paintRegion.rectCount() == 1
                && m_paintRegion.boundingRect().contains(
                    QRectF(rowFirst.topLeft(), QPointF(rowLast.right(), rowLast.bottom())).toAlignedRect());
            const bool selected = selectedRows.contains(row);
            const Drawn *runStart = nullptr;
            const Drawn *runEnd = nullptr;
            runs.clear();
            bool opaque = true;
            bool everyCell = true;
            for (qint64 column = beginColumn; column <= endColumn; ++column) {
                Drawn &cell = rowCells[static_cast<size_t>(column - beginColumn)];
                cell.frame = geometry.frameOfCell(column, row);
                cell.inRegion = wholeRow || needsToDraw(cell.frame);
                cell.draw = cell.inRegion && !(column == m_editedColumn && row == m_editedRow);
                if (!cell.draw) {
                    everyCell = false;
                    if (runStart)
                        runs.push_back({runStart, runEnd});
                    runStart = nullptr;
                    continue;
                }
                QColor bg = m_grid->blinkBgColorForColumn(column, row);
                if (!bg.isValid() && selected)
                    bg = selectedColor;
                if (!bg.isValid())
                    bg = m_grid->backgroundColorForColumn(column, row);
                if (!bg.isValid())
                    bg = background;
                cell.bg = bg;
                opaque = opaque && bg.alpha() == 255;
                if (runStart && runStart->bg != bg) {
                    runs.push_back({runStart, runEnd});
                    runStart = nullptr;
                }
                if (!runStart)
                    runStart = &cell;
                runEnd = &cell;
            }
            if (runStart)
                runs.push_back({runStart, runEnd});

            // The interiors, each cell given its row's value just before it
            // draws: a data source may set the column's cell up for the row
            // as it answers.
            // The frame's write has pushed the kept lines out of the cache:
            // each cell asks ahead for the next cells' slots and the next
            // cell's line, which arrive while it draws.
            qz::QZTableGridTextPainter::Slot *const rowSlots = textSlot(0, row);
            const auto slotAt = [rowSlots, this](qint64 column) {
                return column < m_textSlotColumns ? rowSlots + column : nullptr;
            };
            // Each cell of `only` (all when null) drawn, or, when composing,
            // its kept line taken and the cell left for later when it needs
            // the painter. A cell left for later is asked for its value
            // again when it draws, since other cells set up in between may
            // share its cell object.
            const auto interiors = [&](const std::vector<qint64> *only, bool composing) {
                const qint64 count = only ? qint64(only->size()) : columnCount;
                const auto columnAt = [&](qint64 i) { return only ? (*only)[size_t(i)] : beginColumn + i; };
                if (rowSlots) {
                    for (qint64 ahead = 0; ahead < 3 && ahead < count; ++ahead)
                        __builtin_prefetch(slotAt(columnAt(ahead)));
                }
                for (qint64 i = 0; i < count; ++i) {
                    const qint64 column = columnAt(i);
                    const Drawn &entry = rowCells[static_cast<size_t>(column - beginColumn)];
                    if (rowSlots) {
                        if (i + 3 < count) {
                            const char *ahead = reinterpret_cast<const char *>(slotAt(columnAt(i + 3)));
                            __builtin_prefetch(ahead);
                            __builtin_prefetch(ahead + 64);
                        }
                        if (i + 1 < count)
                            qz::QZTableGridTextPainter::prefetch(slotAt(columnAt(i + 1)));
                    }
                    if (!entry.draw)
                        continue;
                    QVariant value = m_grid->objectValueForColumn(column, row);
                    const std::shared_ptr<QZTableGridCell> given = m_grid->dataCellForColumn(column, row);
                    QZTableGridCell *cell = given.get();
                    if (!cell && column < modelCount && (*columns)[static_cast<size_t>(column)])
                        cell = (*columns)[static_cast<size_t>(column)]->dataCellPointer();
                    if (!cell)
                        cell = m_cell.get();
                    if (value.isNull())
                        cell->setObjectValue(QVariant(empty));
                    else
                        cell->setObjectValue(std::move(value));
                    if (!composing)
                        cell->drawWithPaintedFrame(p, entry.frame, this, entry.bg, border, textSlot(column, row));
                    else if (!cell->takeInteriorCopies(p, entry.frame, entry.bg, border,
                                                       textSlot(column, row), m_rowCopies,
                                                       &lineTarget))
                        m_rowLater.push_back(column);
                }
            };

            if (strips && wholeRow && everyCell && opaque && border.isValid() && border.alpha() == 255) {
                // Fills and right borders as one scanline repeated down the row.
                const QRectF band(rowFirst.topLeft(), QPointF(rowLast.right(), rowLast.bottom()));
                const QBrush &strip = rowStrip(rowCells, runs, border);
                const QRect pixels = devicePixels(band);
                const QRect reached = pixels & writer->bounds();
                if (!writer->isDirect() || reached.isEmpty()) {
                    // The painter's way, which the writer's pixels match.
                    p.fillRect(band, strip);
                    fillRun(qz::QZTableGridCellGeometry::bottomBorder(rowFirst),
                            qz::QZTableGridCellGeometry::bottomBorder(rowLast), border);
                    interiors(nullptr, false);
                    continue;
                }
                // Each cell's kept line is taken; cells that need the
                // painter are drawn over the written row afterwards. Cells
                // do not overlap, so the pixels are the same.
                m_rowCopies.clear();
                m_rowLater.clear();
                // Nothing is drawn while the row's lines are taken: the
                // painter is asked once for all of them.
                lineTarget = qz::QZTableGridTextPainter::targetOf(p);
                interiors(nullptr, true);
                const QImage line = strip.textureImage();
                const auto *from = reinterpret_cast<const quint32 *>(line.constScanLine(0))
                    + (reached.left() - pixels.left());
                // The bottom border's scanlines, as its fill would give them.
                const QRect bottom = devicePixels(
                    QRectF(qz::QZTableGridCellGeometry::bottomBorder(rowFirst).topLeft(),
                           qz::QZTableGridCellGeometry::bottomBorder(rowLast).bottomRight()));
                writer->writeRow(reached, from, bottom, border.rgba(), m_rowCopies);
                m_rowCopies.clear();
                if (!m_rowLater.empty())
                    interiors(&m_rowLater, false);
                continue;
            }

            for (const auto &[first, last] : runs)
                fillRun(first->frame, last->frame, first->bg);
            // The borders, over the fills and under the interiors (icons
            // may cover them).
            if (border.isValid()) {
                for (const Drawn &cell : rowCells) {
                    if (!cell.inRegion)
                        continue;
                    const QRectF line = qz::QZTableGridCellGeometry::rightBorder(cell.frame);
                    if (oneCall)
                        borderPixels.push_back(gridFillPixels(line));
                    else
                        p.fillRect(line, border);
                }
                fillBorders();
                fillRun(qz::QZTableGridCellGeometry::bottomBorder(rowFirst),
                        qz::QZTableGridCellGeometry::bottomBorder(rowLast), border);
            }
            interiors(nullptr, false);
        }
    }

    // Empty cells below the data, down to the visible bottom: per column the
    // rows from fillerStart to its stop.
    const qint64 fillerStart = skipData ? (anyUnset ? 0 : beginRow) : endRow + 1;
    qint64 fillerStop = fillerStart;
    qint64 lowestStop = fillerStart;
    std::vector<qint64> fillerStops(static_cast<size_t>(columnCount), fillerStart);
    for (qint64 column = beginColumn; column <= endColumn; ++column) {
        qint64 row = fillerStart;
        if (geometry.rowHeight() > 0) {
            while (QZTableGridGeometry::intersects(geometry.frameOfCell(column, row), visible))
                ++row;
        }
        fillerStops[static_cast<size_t>(column - beginColumn)] = row;
        if (row > fillerStart)
            fillRun(geometry.frameOfCell(column, fillerStart), geometry.frameOfCell(column, row - 1), background);
        fillerStop = row;
        lowestStop = std::max(lowestStop, row);
    }

    // Right of the data: the rows painted in the last column. Rows above the
    // visible top would be clipped, so they are not visited.
    QRectF right = geometry.rectOfColumn(geometry.numberOfColumns());
    const bool rightFiller = withRightFiller && QZTableGridGeometry::intersects(right, visible);
    const qint64 rightFirst = geometry.firstRowBelowVisibleTop();
    const bool rightRows = rightFiller && rightFirst < fillerStop;
    right.setWidth(visible.right() - right.x());
    const auto rightFrame = [&](qint64 row) {
        const QRectF rowRect = geometry.rectOfRow(row);
        return QRectF(right.x(), rowRect.y(), right.width(), rowRect.height());
    };
    if (rightRows)
        fillRun(rightFrame(rightFirst), rightFrame(fillerStop - 1), background);

    // The empty cells' borders.
    if (border.isValid()) {
        for (qint64 column = beginColumn; column <= endColumn; ++column) {
            const qint64 stop = fillerStops[static_cast<size_t>(column - beginColumn)];
            if (stop > fillerStart)
                fillRun(qz::QZTableGridCellGeometry::rightBorder(geometry.frameOfCell(column, fillerStart)),
                        qz::QZTableGridCellGeometry::rightBorder(geometry.frameOfCell(column, stop - 1)), border);
        }
        for (qint64 row = fillerStart; row < lowestStop; ++row) {
            // Columns whose cells reach this row, in runs.
            qint64 runStart = NotFound;
            for (qint64 column = beginColumn; column <= endColumn + 1; ++column) {
                const bool has = column <= endColumn && row < fillerStops[static_cast<size_t>(column - beginColumn)];
                if (has && runStart == NotFound)
                    runStart = column;
                if (!has && runStart != NotFound) {
                    fillRun(qz::QZTableGridCellGeometry::bottomBorder(geometry.frameOfCell(runStart, row)),
                            qz::QZTableGridCellGeometry::bottomBorder(geometry.frameOfCell(column - 1, row)),
                            border);
                    runStart = NotFound;
                }
            }
        }
        if (rightRows) {
            fillRun(qz::QZTableGridCellGeometry::rightBorder(rightFrame(rightFirst)),
                    qz::QZTableGridCellGeometry::rightBorder(rightFrame(fillerStop - 1)), border);
            for (qint64 row = rightFirst; row < fillerStop; ++row) {
                const QRectF line = qz::QZTableGridCellGeometry::bottomBorder(rightFrame(row));
                if (oneCall)
                    borderPixels.push_back(gridFillPixels(line));
                else
                    p.fillRect(line, border);
            }
            fillBorders();
        }
    }
}

void QZTableGridContentView::drawHoverState(QPainter &p, const QZTableGridGeometry &geometry)
{
    if (!m_grid->allowHoverState() || m_lastMouseHoverRow < 0 || m_lastMouseHoverRow >= geometry.numberOfRows())
        return;
    const QRectF area =
        QZTableGridGeometry::intersection(geometry.rectOfRow(m_lastMouseHoverRow), geometry.visibleRect());
    QColor color = m_grid->hoverColor();
    if (!color.isValid())
        color = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    if (m_grid->hoverStateType() != 0) {
        p.fillRect(QRectF(area.x(), area.bottom() - 1, area.width(), 1), color);
        return;
    }
    color.setAlphaF(0.1f);
    p.fillRect(area.adjusted(0.5, 0.5, -0.5, -0.5).translated(-0.5, -0.5), color);
}

void QZTableGridContentView::drawDropIndicators(QPainter &p, const QZTableGridGeometry &geometry)
{
    const qint64 columns = geometry.numberOfColumns();
    const qint64 rows = geometry.numberOfRows();
    p.save();
    p.setBrush(Qt::NoBrush);
    if (m_isDraggingColumnOrRow) {
        if (m_dropColumn != NotFound && m_dropColumn >= 0 && m_dropColumn <= columns && m_dropRow == NotFound
            && columns > 0) {
            const QRectF rect = geometry.rectOfColumn(m_dropColumn == columns ? columns - 1 : m_dropColumn);
            const double x = (m_dropColumn == columns ? rect.right() : rect.left()) - 0.5;
            p.setPen(QPen(QColor(0, 0, 255), 1.0));
            p.drawRect(QRectF(x, rect.y(), 1, rect.height()));
        } else if (m_dropRow != NotFound && m_dropRow >= 0 && m_dropRow <= rows && m_dropColumn == NotFound
                   && rows > 0) {
            const QRectF rect = geometry.rectOfRow(m_dropRow == rows ? rows - 1 : m_dropRow);
            const double y = (m_dropRow == rows ? rect.bottom() : rect.top()) - 0.5;
            p.setPen(QPen(QColor(255, 0, 0), 1.0));
            p.drawRect(QRectF(rect.x(), y, rect.width(), 1));
        }
    } else if (m_dropRow != NotFound && m_dropColumn != NotFound && m_dropRow >= 0 && m_dropColumn >= 0
               && m_dropRow <= rows && m_dropColumn <= columns) {
        const QRectF frame = geometry.frameOfCell(m_dropColumn, m_dropRow);
        p.setPen(QPen(QColor(0, 0, 255), 2.0));
        p.drawRect(QRectF(frame.x(), frame.y(), frame.width() - 1, frame.height() - 1));
    }
    p.restore();
}

void QZTableGridContentView::updateMouseMovedState(const QPointF &viewPoint)
{
    if (!m_grid->allowHoverState())
        return;
    // Compared unsigned, as the range fields are: an unset first never passes.
    if (static_cast<quint64>(m_range.firstRow) > static_cast<quint64>(m_range.lastRow)
        || static_cast<quint64>(m_range.firstColumn) > static_cast<quint64>(m_range.lastColumn))
        return;
    const QZTableGridGeometry geometry = m_grid->geometrySnapshot();
    const double y = viewPoint.y() + m_grid->contentOffset().y();
    const double top = geometry.rectOfRow(m_range.firstRow).top();
    qint64 hover = NotFound;
    if (y >= top && y <= geometry.rectOfRow(m_range.lastRow).bottom() && geometry.rowHeight() > 0)
        hover = m_range.firstRow + static_cast<qint64>(std::trunc((y - top) / geometry.rowHeight()));
    // Leaving the rows redraws too, so the old highlight does not stay.
    if (hover != m_lastMouseHoverRow) {
        m_lastMouseHoverRow = hover;
        update();
    }
}

void QZTableGridContentView::mouseMoveEvent(QMouseEvent *event)
{
    // A move with the left button held is a drag, not a hover.
    if (event->buttons() & Qt::LeftButton) {
        mouseDragged(event);
        return;
    }
    updateMouseMovedState(event->position());
    m_grid->mouseMoved(event, this);
}

void QZTableGridContentView::enterEvent(QEnterEvent *event)
{
    updateMouseMovedState(event->position());
    QWidget::enterEvent(event);
}
