#pragma once

#include "uikit/views/QZClickCounter.h"
#include "uikit/grid/QZTableGridGeometry.h"
#include "uikit/grid/QZTableGridTextPainter.h"

#include <QBrush>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QZScheduledTimer;
class QZTableGrid;
class QZTableGridCell;

// The body of a QZTableGrid, its viewport. It owns no data: each paint asks
// the grid for the value, cell and colours of every visible cell of the
// stored draw range and has one cell object per column paint every row.
// Coordinates are the content's, top left, y down: the visible part starts
// at the grid's scroll offset.
class QZTableGridContentView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 NotFound = qz::QZTableGridGeometry::NotFound;

    explicit QZTableGridContentView(QZTableGrid *grid);
    ~QZTableGridContentView() override;

    QZTableGrid *tableGrid() const { return m_grid; }

    // The content's size; at least the visible area.
    QSizeF frameSize() const { return m_frameSize; }
    void setFrameSize(const QSizeF &size) { m_frameSize = size; }
    // The visible part of the content, in content coordinates.
    QRectF visibleRect() const;

    // The draw range, recomputed on every scroll and row-count change.
    void calculateDrawRange();
    const qz::QZTableGridDrawRange &drawRange() const { return m_range; }
    void setDrawRange(const qz::QZTableGridDrawRange &range) { m_range = range; }
    qint64 firstFrezdCol() const { return m_range.firstFrezdCol; }
    qint64 lastFrezdCol() const { return m_range.lastFrezdCol; }
    qint64 firstColumn() const { return m_range.firstColumn; }
    qint64 lastColumn() const { return m_range.lastColumn; }
    qint64 firstRow() const { return m_range.firstRow; }
    qint64 lastRow() const { return m_range.lastRow; }

    // Geometry in content coordinates.
    QRectF rectOfColumn(qint64 column) const;
    QRectF rectOfRow(qint64 row) const;
    QRectF frameOfCellAtColumn(qint64 column, qint64 row) const;
    QRectF freezedRect() const;
    qint64 columnAtPoint(const QPointF &point) const;
    qint64 rowAtPoint(const QPointF &point) const;

    // Draws empty filler cells and cells whose column has none.
    std::shared_ptr<QZTableGridCell> cell() const { return m_cell; }

    qint64 lastMouseHoverRow() const { return m_lastMouseHoverRow; }

    // The cell under the in-place editor is left to the editor.
    qint64 editedColumn() const { return m_editedColumn; }
    qint64 editedRow() const { return m_editedRow; }
    void setEditedCell(qint64 column, qint64 row);

    // The drop target of a drag, set by the grid.
    bool isDraggingColumnOrRow() const { return m_isDraggingColumnOrRow; }
    void setDraggingColumnOrRow(bool dragging) { m_isDraggingColumnOrRow = dragging; }
    qint64 dropColumn() const { return m_dropColumn; }
    qint64 dropRow() const { return m_dropRow; }
    void setDropColumn(qint64 column);
    void setDropRow(qint64 row);

    // ---- Editing in place ----------------------------------------------------
    // Starts editing the selected cell when the grid allows it.
    void editSelectedCell();
    // Ends the edit: the grid takes the focus back and the text goes to the
    // data source. Return or the editor losing the focus call it.
    void textDidEndEditing();
    bool isEditingInPlace() const { return m_editedColumn != NotFound; }
    // The editor laid over the edited cell, made on first use.
    QLineEdit *fieldEditor() const { return m_fieldEditor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutFieldEditor();
    QLineEdit *m_fieldEditor = nullptr;

public:

    // ---- Press tracking and autoscroll ---------------------------------------
    // The 0.1-s autoscroll timer, on while a press or a drag is active.
    void enableScrollTimer();
    void invalidateScrollTimer();
    bool isScrollTimerActive() const;
    // One tick: with the left button down and the pointer outside the
    // visible area, scroll toward the pointer by how far it is outside.
    void autoscrollTick();

    // What a tick reads: QCursor::pos() and QGuiApplication::mouseButtons()
    // unless replaced (tests, which cannot hold a real button down).
    struct PointerState
    {
        QPoint globalPos;
        Qt::MouseButtons buttons;
    };
    using PointerReader = std::function<PointerState()>;
    static void setPointerReader(PointerReader reader);

    // Starts a row drag for the press; the grid's dragRowsWithEvent unless
    // replaced.
    using RowDragStart = std::function<void(QMouseEvent *event)>;
    void setRowDragStart(RowDragStart start) { m_rowDragStart = std::move(start); }

    // The last press, in content coordinates, and the cell under it; unset
    // (NotFound, (0, 0)) after the release.
    QPointF mouseDownLocation() const { return m_mouseDownLocation; }
    qint64 mouseDownColumn() const { return m_mouseDownColumn; }
    qint64 mouseDownRow() const { return m_mouseDownRow; }

    // ---- Drag destination ------------------------------------------------------
    // Drags over the cells go to the grid, in its coordinates; the autoscroll
    // timer runs from entry to exit or drop.
protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

public:

    // ----------------------------------------------------------------------------

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // withRightFiller: also the empty area right of the last column.
    void drawCellBlock(QPainter &p, const qz::QZTableGridGeometry &geometry, qint64 beginRow,
                       qint64 endRow, qint64 beginColumn, qint64 endColumn, bool withRightFiller);
    void drawHoverState(QPainter &p, const qz::QZTableGridGeometry &geometry);
    void drawDropIndicators(QPainter &p, const qz::QZTableGridGeometry &geometry);
    void updateMouseMovedState(const QPointF &viewPoint);
    bool needsToDraw(const QRectF &rect) const;
    // The kept text line of a cell on screen, its row's slots emptied when
    // the row they held was another.
    qz::QZTableGridTextPainter::Slot *textSlot(qint64 column, qint64 row);
    void leftMouseDown(QMouseEvent *event, int clickCount);
    void mouseDragged(QMouseEvent *event);

    QZTableGrid *m_grid;
    QSizeF m_frameSize;
    qz::QZTableGridDrawRange m_range;
    std::shared_ptr<QZTableGridCell> m_cell;
    qint64 m_lastMouseHoverRow = NotFound;
    qint64 m_editedColumn = NotFound;
    qint64 m_editedRow = NotFound;
    qint64 m_dropColumn = NotFound;
    qint64 m_dropRow = NotFound;
    bool m_isDraggingColumnOrRow = false;
    // The region being painted, in content coordinates.
    QRegion m_paintRegion;
    // Each drawn cell's last line: rows on a ring as long as the rows drawn,
    // a row's columns side by side.
    std::vector<qz::QZTableGridTextPainter::Slot> m_textSlots;
    std::vector<qint64> m_textSlotRows;
    qint64 m_textSlotColumns = 0;
    // Rows' kept scanlines of fills and right borders, by their pixels.
    struct RowStrip
    {
        std::vector<qint64> key;
        QBrush brush;
    };
    static constexpr size_t kRowStrips = 8;
    std::vector<RowStrip> m_rowStrips;
    size_t m_nextRowStrip = 0;
    // A row written straight into the frame (QZTableGridFrameWriter): its
    // cells' kept lines and the cells left for the painter.
    std::vector<qz::QZTableGridTextPainter::LineCopy> m_rowCopies;
    std::vector<qint64> m_rowLater;
    // Press tracking and autoscroll.
    QPointF m_mouseDownLocation;
    qint64 m_mouseDownColumn = NotFound;
    qint64 m_mouseDownRow = NotFound;
    bool m_leftPressActive = false;
    bool m_rowDragStarted = false;
    qz::QZClickCounter m_clickCounter;
    std::shared_ptr<QZScheduledTimer> m_autoscrollTimer;
    RowDragStart m_rowDragStart;
};
