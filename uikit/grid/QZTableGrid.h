#pragma once

#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZIndexSet.h"
#include "uikit/grid/QZSortDescriptor.h"
#include "uikit/grid/QZTableGridGeometry.h"
#include "uikit/views/QZScrollTracker.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QDrag;
class QDropEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QZTableGridCell;
class QZTableGridContentView;
class QZTableGridDataSource;
class QZTableGridDelegate;
class QZTableGridHeaderView;
class QZTableGridScrollViewDelegate;

// The spreadsheet-like list of the screens: a 25-pt column header over a
// content area that scrolls both ways, whose first numberOfFreezedColumns
// columns stay at the left edge. It holds no data: the data source answers
// the counts, values, cells and colours of the visible cells at each paint,
// and the delegate hears what the user does. The viewport is the content
// view; the header is a child widget drawn with the content's x offset. The
// row header is 0 wide and has no widget; its rectangles still answer.
class QZTableGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr qint64 NotFound = qz::QZIndexSet::NotFound;
    static constexpr double kHeaderHeight = qz::QZTableGridGeometry::kHeaderHeight;
    static constexpr double kDefaultColumnWidth = 60.0;

    static constexpr const char *QZTableGridDidChangeSelectionNotification = "QZTableGridDidChangeSelectionNotification";
    static constexpr const char *QZTableGridDidMoveColumnsNotification = "QZTableGridDidMoveColumnsNotification";
    static constexpr const char *QZTableGridDidMoveRowsNotification = "QZTableGridDidMoveRowsNotification";

    explicit QZTableGrid(QWidget *parent = nullptr);
    ~QZTableGrid() override;

    // Not owned; must outlive the grid or be reset first.
    QZTableGridDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(QZTableGridDataSource *dataSource) { m_dataSource = dataSource; }
    QZTableGridDelegate *delegate() const { return m_delegate; }
    // Moves the three notification registrations to the new delegate, for
    // the notifications it implements.
    void setDelegate(QZTableGridDelegate *delegate);
    QZTableGridScrollViewDelegate *scrollViewDelegate() const { return m_scrollViewDelegate; }
    void setScrollViewDelegate(QZTableGridScrollViewDelegate *delegate) { m_scrollViewDelegate = delegate; }

    // The screen's own list, shared, not copied; a null list is an empty one.
    qz::QZGridColumnList gridColumns() const { return m_gridColumns; }
    void setGridColumns(qz::QZGridColumnList columns);

    std::vector<qz::QZSortDescriptor> &sortDescriptors() { return m_sortDescriptors; }
    const std::vector<qz::QZSortDescriptor> &sortDescriptors() const { return m_sortDescriptors; }
    void setSortDescriptors(std::vector<qz::QZSortDescriptor> descriptors) { m_sortDescriptors = std::move(descriptors); }

    qz::QZIndexSet selectedColumnIndexes() const { return m_selectedColumnIndexes; }
    void setSelectedColumnIndexes(const qz::QZIndexSet &indexes);
    qz::QZIndexSet selectedRowIndexes() const { return m_selectedRowIndexes; }
    void setSelectedRowIndexes(const qz::QZIndexSet &indexes);

    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allow) { m_allowsMultipleSelection = allow; }

    // Stored only: the content's size follows at the next reload.
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }

    qint64 numberOfRows() const { return m_numberOfRows; }
    qint64 numberOfColumns() const { return m_numberOfColumns; }
    qint64 numberOfFreezedColumns() const { return m_numberOfFreezedColumns; }

    bool allowHoverState() const { return m_allowHoverState; }
    void setAllowHoverState(bool allow) { m_allowHoverState = allow; }
    // 0: the hovered row tinted at 10 %; anything else: a 1-pt line at its bottom.
    qint64 hoverStateType() const { return m_hoverStateType; }
    void setHoverStateType(qint64 type) { m_hoverStateType = type; }
    // Invalid colours are "none": see the drawing of each.
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color) { m_gridColor = color; }
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor &color) { m_selectedColor = color; }

    QZTableGridHeaderView *columnHeaderView() const { return m_columnHeaderView; }
    QZTableGridContentView *contentView() const { return m_contentView; }
    // The fallback cell for mouse tracking and editing.
    std::shared_ptr<QZTableGridCell> cell() const { return m_cell; }

    // Widens the column (never narrows it, at most to its maximum width) so
    // that each text shows whole in its data cell's font; true when it grew.
    // The caller reloads.
    bool widenColumnToFit(qint64 column, const QStringList &texts);

    // Reloading and redisplay.
    void reloadData();
    void noteNumberOfRowsChanged();
    void reloadVisibleGridData();
    void displayVisible();
    // Only these cells (column, row) are drawn again, at the next paint; the
    // rest of the visible part keeps its pixels.
    struct CellIndex
    {
        qint64 column = 0;
        qint64 row = 0;
    };
    void setNeedsDisplayInCells(const std::vector<CellIndex> &cells);

    // Geometry in the grid's coordinates.
    QRectF rectOfColumn(qint64 column) const;
    QRectF rectOfRow(qint64 row) const;
    QRectF frameOfCellAtColumn(qint64 column, qint64 row) const;
    QRectF headerRectOfColumn(qint64 column) const;
    QRectF headerRectOfRow(qint64 row) const;
    QRectF headerRectOfCorner() const { return qz::QZTableGridGeometry::gridHeaderRectOfCorner(); }
    qint64 columnAtPoint(const QPointF &point) const;
    qint64 rowAtPoint(const QPointF &point) const;
    qz::QZTableGridRowRange rowsInRect(const QRectF &rect) const;
    // The visible part of the content.
    QRectF visibleRect() const;
    // A snapshot of the numbers every answer above comes from.
    qz::QZTableGridGeometry geometrySnapshot() const;

    // Scrolling.
    void scrollRowToVisible(qint64 row);
    // A rectangle in content coordinates. Scrolls at once either way: a
    // scroll position that lags would keep the header and the draw range
    // behind the content.
    void scrollToArea(const QRectF &rect, bool animate);
    // The content's scroll offset (x, y).
    QPointF contentOffset() const;
    void setContentOffset(const QPointF &offset);

    // The data-source wrappers the views ask through.
    QString headerStringForColumn(qint64 column);
    QString headerStringForRow(qint64 row);
    std::shared_ptr<QZTableGridCell> dataCellForColumn(qint64 column, qint64 row);
    QVariant objectValueForColumn(qint64 column, qint64 row);
    void willDrawRow(qint64 row);
    QColor blinkBgColorForColumn(qint64 column, qint64 row);
    QColor backgroundColorForColumn(qint64 column, qint64 row);
    void setObjectValueForColumn(const QVariant &value, qint64 column, qint64 row);
    double widthForColumn(qint64 column);
    double setWidthForColumn(qint64 column);
    // The data source can store edits; whether the delegate allows one is
    // asked when editing arrives.
    bool canEditCellAtColumn(qint64 column, qint64 row);

    // ---- Keyboard moves, selection actions and editing in place ----------
    // Ends an edit in place, handing its text to the data source.
    void endEditing();

    // The edges that stay put while Shift extends the selection; they also
    // pick the anchor cell (the last selected column or row at a right or
    // bottom edge, else the first).
    enum StickyEdge : qint64 { StickyLeft = 0, StickyRight = 1, StickyTop = 3, StickyBottom = 4 };
    qint64 stickyColumn() const { return m_stickyColumnEdge; }
    qint64 stickyRow() const { return m_stickyRowEdge; }
    void setStickyColumnRow(qint64 columnEdge, qint64 rowEdge);
    qint64 anchorColumn() const;
    qint64 anchorRow() const;
    // Set by Backtab; the next Shift move makes a plain move and clears it.
    bool shouldOverrideModifiers() const { return m_shouldOverrideModifiers; }
    void setShouldOverrideModifiers(bool override) { m_shouldOverrideModifiers = override; }

    // The key actions. Each one that acts marks the key as handled; an
    // empty selection leaves the moves without an anchor, so they do nothing.
    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();
    void moveUpAndModifySelection();
    void moveDownAndModifySelection();
    void moveLeftAndModifySelection();
    void moveRightAndModifySelection();
    void insertTab();
    void insertBacktab();
    void selectAll();
    void deleteBackward();
    void pageUp();
    void pageDown();
    void scrollToTopOfContent();
    void scrollToBottomOfContent();
    // Starts editing the selected cell when allowed, with the text in it.
    void insertText(const QString &text);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void scrollCellToVisible(qint64 column, qint64 row);
    void selectCell(qint64 column, qint64 row);

    qint64 m_stickyColumnEdge = StickyLeft;
    qint64 m_stickyRowEdge = StickyTop;
    bool m_shouldOverrideModifiers = false;
    bool m_handleKeyDown = false;

public:

    // ---- Mouse, sorting and column resizing --------------------------------
    // Presses, moves and releases from the grid's views. `from` is the view
    // whose coordinates the event's position is in; the cells and the
    // delegate get the event in those coordinates.
    //
    // A press: ends editing, takes the focus, offers a press on a cell to
    // the cell that draws its column, and unless the cell took it reports a
    // press in the content area as a click (count 1) or a double click.
    void mouseDown(QMouseEvent *event, QWidget *from, int clickCount);
    // A right press on a cell reaches the delegate; the selection stays.
    void rightMouseDown(QMouseEvent *event, QWidget *from);
    // The pointer over a cell reaches that cell's mouse-moved handling.
    void mouseMoved(QMouseEvent *event, QWidget *from);
    // The end of a header click: the column's sort descriptor goes first in
    // sortDescriptors (flipped when it already led), the delegate hears the
    // old list and the column, and the grid redraws. It sorts nothing.
    void mouseUp(QMouseEvent *event, QWidget *from);
    // One step of a header-edge drag: the column's width changes by
    // `distance` within its limits, the content by the same change.
    void resizeColumnWithIndex(qint64 column, double distance);

    // ---- Drag and drop -----------------------------------------------------
    // The formats of the grid's own drags; their data is a
    // qz::QZTableGridDragPayload.
    static constexpr const char *QZTableGridColumnDataType = "QZTableGridColumnDataType";
    static constexpr const char *QZTableGridRowDataType = "QZTableGridRowDataType";

    // Accepts drags carrying any of `types` (MIME formats) or the grid's own two.
    void registerForDraggedTypes(const QStringList &types);
    QStringList registeredDraggedTypes() const { return m_registeredDraggedTypes; }
    bool acceptsDraggedData(const QMimeData *data) const;

    // Start a drag of the selected columns or rows, if the data source writes them.
    void dragColumnsWithEvent(QMouseEvent *event);
    void dragRowsWithEvent(QMouseEvent *event);
    // The dragged columns (header included) or rows, at 0.8 opacity.
    QPixmap imageForSelectedColumns();
    QPixmap imageForSelectedRows();
    // Runs a started drag and answers its result. QDrag::exec by default,
    // which spins a nested event loop; tests put their own in its place.
    using DragExecutor = std::function<Qt::DropAction(QDrag *)>;
    void setDragExecutor(DragExecutor executor);
    // The token of the drag this grid is running; empty when none.
    QString currentDragToken() const { return m_dragToken; }

    // The position before which dragged items go, by the half of the column
    // (row) under a point in grid coordinates; NotFound over none.
    qint64 dropColumnForPoint(const QPointF &point) const;
    qint64 dropRowForPoint(const QPointF &point) const;

    // The grid as a drag destination. Events carry positions in the grid's
    // coordinates; the content view forwards its own events translated.
    Qt::DropAction draggingEntered(QDropEvent *info);
    Qt::DropAction draggingUpdated(QDropEvent *info);
    void draggingExited();
    void draggingEnded();
    bool prepareForDragOperation(QDropEvent *info);
    bool performDragOperation(QDropEvent *info);
    void concludeDragOperation();
    // Hands a Qt drag event (enter, move, leave, drop) to the methods above,
    // its position moved by `toGrid` into grid coordinates, and answers it.
    void deliverDragEvent(QEvent *event, const QPointF &toGrid);

private:
    enum class DraggedKind { Columns, Rows, Other, Invalid };
    // What a drag carries: this grid's running drag of columns or rows (its
    // indexes checked), anything else as other data.
    DraggedKind draggedKind(const QMimeData *data, qz::QZIndexSet *indexes) const;
    void startDrag(bool columns, QMouseEvent *event);
    QPixmap dragImage(const QRectF &rect);

    QStringList m_registeredDraggedTypes;
    // Hands drags over the column header to the grid.
    QObject *m_headerDropForwarder = nullptr;
    DragExecutor m_dragExecutor;
    QString m_dragToken;
    QString m_dragType;

public:

    // ------------------------------------------------------------------------

    // The content view brackets each paint, so a data source without values
    // is reported once per pass rather than once per cell.
    void beginDrawingPass();
    void endDrawingPass();
    // Whether the content view is painting: data-source answers given now
    // are what the screen shows.
    bool isInDrawingPass() const { return m_inDrawingPass; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    Qt::DropAction validateOtherDrop(QDropEvent *info);
    void layoutUI();
    void updateScrollRanges();
    void contentDidScroll();
    void registerDelegate(QZTableGridDelegate *delegate);
    void unregisterDelegate(QZTableGridDelegate *delegate);

    QZTableGridDataSource *m_dataSource = nullptr;
    QZTableGridDelegate *m_delegate = nullptr;
    QZTableGridScrollViewDelegate *m_scrollViewDelegate = nullptr;
    qz::QZGridColumnList m_gridColumns;
    std::vector<qz::QZSortDescriptor> m_sortDescriptors;
    qz::QZIndexSet m_selectedColumnIndexes;
    qz::QZIndexSet m_selectedRowIndexes;
    bool m_allowsMultipleSelection = true;
    double m_rowHeight = 24.0;
    qint64 m_numberOfRows = 0;
    qint64 m_numberOfColumns = 0;
    qint64 m_numberOfFreezedColumns = 0;
    bool m_allowHoverState = false;
    qint64 m_hoverStateType = 0;
    QColor m_hoverColor;
    QColor m_backgroundColor;
    QColor m_gridColor;
    QColor m_selectedColor;
    QSize m_currentSize;
    bool m_inDrawingPass = false;
    bool m_warnedInPass = false;
    std::shared_ptr<QZTableGridCell> m_cell;
    QZTableGridHeaderView *m_columnHeaderView = nullptr;
    QZTableGridContentView *m_contentView = nullptr;
    qz::QZScrollTracker m_scrollTracker;
};
