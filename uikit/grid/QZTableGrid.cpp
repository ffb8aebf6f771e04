/*
 * Ties the data source, the delegate, the column list and the two child views together. A reload
 * asks the data source for the counts, sizes the content from the last cell's corner, sets the
 * scroll ranges and then schedules painting. Geometry answers come from a snapshot built from the
 * current counts, widths and scroll bar values, so they follow the last reload. Selection changes
 * go past the delegate first, are stored, and are then posted through the notification center,
 * where the delegate is itself registered as an observer.
 */
#include "uikit/grid/QZTableGrid.h"

#include <QRegion>

#include "platform/QZNotificationCenter.h"
#include "uikit/grid/QZGridLog.h"
#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDelegate.h"
#include "uikit/grid/QZTableGridHeaderCell.h"
#include "uikit/grid/QZTableGridHeaderView.h"
#include "uikit/grid/QZTableGridScrollViewDelegate.h"
#include "uikit/views/QZScroller.h"

#include <QFontMetricsF>
#include <QPalette>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The offset on one axis that brings [lo, hi] into a visible span of
// `length` with the least movement; a span larger than the view stays put
// while the view lies inside it.
double gridScrollAxis(double offset, double length, double lo, double hi)
{
    // A span that fits moves the view just far enough: with offset 100 and length 50, the span
    // 140-160 gives 160 - 50 = 110, while 110-130 leaves 100.
    if (hi - lo <= length) {
        if (lo < offset)
            return lo;
        if (hi > offset + length)
            return hi - length;
        return offset;
    }
    // A larger span such as 80-200 already fills the view 100-150, so nothing moves; from any
    // offset where it does not, its start is shown.
    if (offset >= lo && offset + length <= hi)
        return offset;
    return lo;
}

// Adding, posting and removing all build the sender value here, so that the three carry the same
// type and pointer.
QVariant gridObject(QZTableGrid *grid)
{
    return QVariant::fromValue<QObject *>(grid);
}

} // namespace

QZTableGrid::QZTableGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_gridColumns(std::make_shared<qz::QZGridColumnArray>())
    , m_cell(std::make_shared<QZTableGridCell>(QString()))
{
    setObjectName(QStringLiteral("tableGrid"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    QZScroller::install(this);
    horizontalScrollBar()->setObjectName(QStringLiteral("gridHorizontalScroller"));
    verticalScrollBar()->setObjectName(QStringLiteral("gridVerticalScroller"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_contentView = new QZTableGridContentView(this);
    // The scroll area takes ownership of the viewport and sizes it, so the content view is never
    // positioned by hand here.
    setViewport(m_contentView);
    m_columnHeaderView = new QZTableGridHeaderView(this, 0);
    // The top margin keeps the viewport below the header, which is a child of the grid itself and
    // so does not move with the content.
    setViewportMargins(0, static_cast<int>(kHeaderHeight), 0, 0);
    m_columnHeaderView->setGeometry(0, 0, width(), static_cast<int>(kHeaderHeight));
    m_columnHeaderView->raise();
    m_contentView->setFrameSize(QSizeF(width(), std::max(0.0, height() - kHeaderHeight)));
    // An invalid colour paints white, yet backgroundColor() goes on answering the invalid one.
    setBackgroundColor(QColor());

    // Only the first and third callbacks are used, for the begin and the end of a scroll. The
    // scroll view delegate is looked up at each call, so it can be set or replaced later. The grid
    // is passed twice, as the table and as its scroll view.
    m_scrollTracker.setCallbacks({
        [this] {
            if (m_scrollViewDelegate)
                m_scrollViewDelegate->gridTableScrollViewBeginScroll(this, this);
        },
        {},
        [this] {
            if (m_scrollViewDelegate)
                m_scrollViewDelegate->gridTableScrollViewScrollDidEnd(this, this);
        },
        {},
    });

    // Through the setters, as a selection change always is.
    setSelectedColumnIndexes(qz::QZIndexSet(0));
    // The stored row set is still empty, so row 0 counts as a change and is not ignored. No
    // delegate is set yet, so both proposals are stored as they are.
    setSelectedRowIndexes(qz::QZIndexSet(0));
}

QZTableGrid::~QZTableGrid()
{
    m_scrollTracker.setEnabled(false);
    // Unregistering calls the delegate for its observer, so a delegate must still exist here
    // unless it was reset to null before.
    if (m_delegate)
        unregisterDelegate(m_delegate);
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

void QZTableGrid::setDelegate(QZTableGridDelegate *delegate)
{
    if (delegate == m_delegate)
        return;
    // The old delegate's registrations go before the pointer changes, as they are found through
    // its own observer object.
    if (m_delegate)
        unregisterDelegate(m_delegate);
    m_delegate = delegate;
    if (m_delegate)
        registerDelegate(m_delegate);
}

void QZTableGrid::registerDelegate(QZTableGridDelegate *delegate)
{
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    QObject *observer = delegate->notificationObserver();
    // The mask is read once, at registration. A delegate whose answer changes later must be reset
    // to null and set again, because setting the same pointer returns early.
    const unsigned implemented = delegate->implementedNotifications();
    if (implemented & QZTableGridDelegate::DidChangeSelection)
        center->addObserver(observer, QZTableGridDidChangeSelectionNotification, gridObject(this),
                            [delegate](const QZNotification &n) { delegate->tableGridDidChangeSelection(n); });
    if (implemented & QZTableGridDelegate::DidMoveColumns)
        center->addObserver(observer, QZTableGridDidMoveColumnsNotification, gridObject(this),
                            [delegate](const QZNotification &n) { delegate->tableGridDidMoveColumns(n); });
    if (implemented & QZTableGridDelegate::DidMoveRows)
        center->addObserver(observer, QZTableGridDidMoveRowsNotification, gridObject(this),
                            [delegate](const QZNotification &n) { delegate->tableGridDidMoveRows(n); });
}

// All three names are removed whatever the mask says now, so nothing has to remember which ones
// were registered.
void QZTableGrid::unregisterDelegate(QZTableGridDelegate *delegate)
{
    QZNotificationCenter *center = QZNotificationCenter::defaultCenter();
    QObject *observer = delegate->notificationObserver();
    for (const char *name : {QZTableGridDidChangeSelectionNotification, QZTableGridDidMoveColumnsNotification,
                             QZTableGridDidMoveRowsNotification})
        center->removeObserver(observer, QString::fromLatin1(name), gridObject(this));
}

void QZTableGrid::setGridColumns(qz::QZGridColumnList columns)
{
    // Replacing null with an empty list keeps m_gridColumns non-null, which the width and header
    // lookups rely on when they read its size. The column count does not change until the next
    // reloadData().
    m_gridColumns = columns ? std::move(columns) : std::make_shared<qz::QZGridColumnArray>();
    for (const auto &column : *m_gridColumns) {
        // Entries may be null, and so may a column's header cell; both are passed over.
        if (column && column->headerCell())
            column->headerCell()->setMyControlView(m_columnHeaderView);
    }
}

// Every call counts as a change: the callers hand a new set each time, and
// the screens rely on the notification. The delegate's answer is stored in
// place of the proposal; an empty answer leaves no column selected.
void QZTableGrid::setSelectedColumnIndexes(const qz::QZIndexSet &indexes)
{
    std::optional<qz::QZIndexSet> answer;
    if (m_delegate)
        answer = m_delegate->willSelectColumnsAtIndexPath(this, indexes);
    // No answer stores the proposal, while an answer that holds an empty set clears the selection.
    m_selectedColumnIndexes = answer ? *answer : indexes;
    // Posted after the set is stored, so an observer that reads the selection back gets the new
    // one.
    QZNotificationCenter::defaultCenter()->post(QZTableGridDidChangeSelectionNotification, gridObject(this));
    m_columnHeaderView->update();
    m_contentView->update();
}

// As for columns, except that a set equal to the stored one is ignored.
void QZTableGrid::setSelectedRowIndexes(const qz::QZIndexSet &indexes)
{
    // The comparison is with the stored set, which may be the delegate's answer. If it turned {3}
    // into {2}, proposing {3} again asks and notifies again, while proposing {2} does nothing.
    if (indexes == m_selectedRowIndexes)
        return;
    std::optional<qz::QZIndexSet> answer;
    if (m_delegate)
        answer = m_delegate->willSelectRowsAtIndexPath(this, indexes);
    m_selectedRowIndexes = answer ? *answer : indexes;
    QZNotificationCenter::defaultCenter()->post(QZTableGridDidChangeSelectionNotification, gridObject(this));
    m_contentView->update();
}

void QZTableGrid::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    QPalette pal = palette();
    // The palette needs a real colour, so an invalid one becomes white here only; the member keeps
    // what was given.
    const QColor fill = color.isValid() ? color : QColor(Qt::white);
    pal.setColor(QPalette::Window, fill);
    pal.setColor(QPalette::Base, fill);
    setPalette(pal);
    setAutoFillBackground(true);
    update();
}

qz::QZTableGridGeometry QZTableGrid::geometrySnapshot() const
{
    // Looking up a width is not const: where no column object exists it asks the data source.
    // Taking a snapshot can therefore call out of the grid.
    auto *self = const_cast<QZTableGrid *>(this);
    // One slot more than there are columns, so 3 columns give slots 0 to 3. The last one is filled
    // by the same lookup, and the vector is never empty.
    std::vector<double> widths(static_cast<size_t>(std::max<qint64>(0, m_numberOfColumns)) + 1);
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] = self->widthForColumn(static_cast<qint64>(c));
    qz::QZTableGridGeometry geometry;
    geometry.setColumns(m_numberOfColumns, m_numberOfFreezedColumns, widths);
    geometry.setRows(m_numberOfRows, m_rowHeight);
    // The frame size is that of the whole content, while the content view's size() is just the
    // viewport; mixing them up would break the scroll limits.
    geometry.setFrameSize(m_contentView->frameSize());
    geometry.setVisibleRect(QRectF(contentOffset(), QSizeF(m_contentView->size())));
    geometry.setGridSize(QSizeF(size()));
    return geometry;
}

bool QZTableGrid::widenColumnToFit(qint64 column, const QStringList &texts)
{
    if (!m_gridColumns || column < 0 || column >= qint64(m_gridColumns->size()))
        return false;
    QZGridColumn &gridColumn = *(*m_gridColumns)[size_t(column)];
    const QZTableGridCell *cell =
        gridColumn.dataCellPointer() ? gridColumn.dataCellPointer() : m_cell.get();
    // Measured in the font of the column's own data cell, then of the grid's fallback cell, then
    // of the grid.
    const QFontMetricsF metrics(cell ? cell->font() : font());
    double widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // The text's insets on both sides and the cell's right border.
    const double needed = std::ceil(widest) + 2 * qz::QZTableGridCellGeometry::kTextInset + 1;
    // A column already at its maximum answers false even if the text does not fit, so the caller
    // has no reason to reload.
    if (needed <= gridColumn.currentWidth() || gridColumn.currentWidth() >= gridColumn.maxWidth())
        return false;
    // With 120 needed, a width of 80 and a maximum of 100, the column becomes 100 and the answer
    // is true.
    gridColumn.setCurrentWidth(std::min(needed, gridColumn.maxWidth()));
    return true;
}

void QZTableGrid::reloadData()
{
    // Without columns nothing is asked or redrawn, and the counts of the previous reload stay in
    // force.
    if (!m_gridColumns || m_gridColumns->empty())
        return;
    const std::optional<qint64> columns =
        m_dataSource ? m_dataSource->numberOfColumnsInTableGrid(this) : std::nullopt;
    // With no data source, or no answer from it, the length of the column list is used; a negative
    // answer counts as 0.
    m_numberOfColumns = std::max<qint64>(0, columns.value_or(static_cast<qint64>(m_gridColumns->size())));
    const std::optional<qint64> frozen =
        m_dataSource ? m_dataSource->numberOfFreezedColumnsInTableGrid(this) : std::nullopt;
    m_numberOfFreezedColumns = std::max<qint64>(0, frozen.value_or(0));
    // Both column counts must be set before this call, because it takes a geometry snapshot to
    // size the content.
    noteNumberOfRowsChanged();
    // The header spans the strip above the vertical scroller too, so its document is wider than
    // the content by the scroller's width while that is shown.
    const double scroller = verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->sizeHint().width() : 0;
    m_columnHeaderView->setDocumentWidth(m_contentView->frameSize().width() + scroller);
    reloadVisibleGridData();
}

void QZTableGrid::noteNumberOfRowsChanged()
{
    // Can be called on its own when just the number of rows changed; the column counts are then
    // kept. It schedules no repaint itself.
    const std::optional<qint64> rows = m_dataSource ? m_dataSource->numberOfRowsInTableGrid(this) : std::nullopt;
    m_numberOfRows = std::max<qint64>(0, rows.value_or(0));
    const qz::QZTableGridGeometry geometry = geometrySnapshot();
    // The last cell's far corner gives the content's extent. With a count of 0 the index is held
    // at 0 rather than becoming -1.
    const QRectF last = geometry.frameOfCell(std::max<qint64>(0, m_numberOfColumns - 1),
                                             std::max<qint64>(0, m_numberOfRows - 1));
    // Never smaller than the grid's own area, so a short list still fills it.
    m_contentView->setFrameSize(QSizeF(std::max<double>(width(), last.right()),
                                       std::max<double>(height() - kHeaderHeight, last.bottom())));
    // The ranges are worked out from the frame size just set, so this has to follow it.
    updateScrollRanges();
    m_contentView->calculateDrawRange();
}

void QZTableGrid::updateScrollRanges()
{
    // The ranges reach the cells' far edges only: the content's own minimum
    // (the grid's size) would let a shown scroller add a scroller's width of
    // empty scrolling.
    const qz::QZTableGridGeometry geometry = geometrySnapshot();
    double cellsRight = 0;
    if (m_numberOfColumns > 0)
        cellsRight = geometry.rectOfColumn(m_numberOfColumns - 1).right();
    const double cellsBottom = m_numberOfRows > 0 ? geometry.rectOfRow(m_numberOfRows - 1).bottom() : 0;
    const QSizeF frame = m_contentView->frameSize();
    const double extentX = std::min(frame.width(), std::max(cellsRight, 0.0));
    const double extentY = std::min(frame.height(), std::max(cellsBottom, 0.0));
    const QSize viewportSize = m_contentView->size();
    // The range is what does not fit: an extent of 1000 in a viewport 400 wide scrolls from 0 to
    // 600. Cells that fit give 0, and an as-needed scroll bar then hides.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(extentX)) - viewportSize.width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewportSize.width()));
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(extentY)) - viewportSize.height()));
    verticalScrollBar()->setPageStep(std::max(1, viewportSize.height()));
    // One step moves by about one row; at least 1, so that a tiny row height still scrolls.
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(std::lround(m_rowHeight))));
}

void QZTableGrid::reloadVisibleGridData()
{
    m_columnHeaderView->update();
    m_contentView->update();
    update();
}

void QZTableGrid::setNeedsDisplayInCells(const std::vector<CellIndex> &cells)
{
    if (cells.empty())
        return;
    const qz::QZTableGridGeometry geometry = geometrySnapshot();
    const QRectF visible = geometry.visibleRect();
    QRegion region;
    for (const CellIndex &cell : cells) {
        const QRectF frame = geometry.frameOfCell(cell.column, cell.row);
        // Frames are in content coordinates and the update region in the view's: at a scroll
        // offset of 200, a cell at y 240 is updated at 40. Rounding outwards keeps fractional
        // edges in the region.
        if (qz::QZTableGridGeometry::intersects(frame, visible))
            region += frame.translated(-visible.topLeft()).toAlignedRect();
    }
    // When every given cell is scrolled out of sight the region stays empty and no paint is
    // scheduled.
    if (!region.isEmpty())
        m_contentView->update(region);
}

void QZTableGrid::displayVisible()
{
    // repaint() draws before it returns, whereas reloadVisibleGridData() leaves the drawing to the
    // event loop.
    m_columnHeaderView->repaint();
    m_contentView->repaint();
    repaint();
}

void QZTableGrid::layoutUI()
{
    const int w = width();
    const int h = height();
    if (h == 0)
        return;
    m_columnHeaderView->setGeometry(0, 0, w, static_cast<int>(kHeaderHeight));
    // The width only grows here, from the header's previous document width. The reload that
    // follows in resizeEvent() sets both sizes anew when there are columns.
    const double headerWidth = std::max<double>(m_columnHeaderView->documentWidth(), w);
    m_columnHeaderView->setDocumentWidth(headerWidth);
    m_contentView->setFrameSize(
        QSizeF(headerWidth, std::max<double>(m_contentView->frameSize().height(), h - kHeaderHeight)));
}

void QZTableGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll area also delivers viewport resizes here, for instance when a scroll bar appears.
    // The grid's own size is then unchanged, and this check keeps them from reloading the data.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutUI();
    reloadData();
    // Repeated after the reload because reloadData() returns early when there are no columns, and
    // the ranges must still follow the new size.
    updateScrollRanges();
    m_contentView->calculateDrawRange();
}

bool QZTableGrid::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    // The content view paints and tracks the pointer itself.
    case QEvent::Paint:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    // Drags over the cells too, so they reach the content view's handlers.
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        // Answering false leaves the event to the viewport widget, which is the content view; the
        // base class would otherwise take it as the scroll area's own.
        return false;
    case QEvent::Resize: {
        const bool handled = QAbstractScrollArea::viewportEvent(event);
        // The page steps and limits depend on the viewport's size, so they are renewed even where
        // resizeEvent() returned early.
        updateScrollRanges();
        m_contentView->calculateDrawRange();
        return handled;
    }
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void QZTableGrid::scrollContentsBy(int dx, int dy)
{
    (void)dx;
    (void)dy;
    // The distances are not needed: no pixels are shifted, and both views are redrawn from the
    // scroll bars' current values.
    contentDidScroll();
}

void QZTableGrid::contentDidScroll()
{
    // The draw range comes first, so that the paint scheduled next works with the rows and columns
    // now in view.
    m_contentView->calculateDrawRange();
    m_contentView->update();
    m_columnHeaderView->update();
    update();
    // The tracker gets the new offset with the content and viewport heights; its callbacks tell
    // the scroll view delegate about the scroll.
    m_scrollTracker.originDidChange(contentOffset(), m_contentView->frameSize().height(),
                                    m_contentView->height());
}

QPointF QZTableGrid::contentOffset() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void QZTableGrid::setContentOffset(const QPointF &offset)
{
    // Scroll bars hold whole numbers and clamp to their range, so an offset past the end lands on
    // the end. Each bar whose value changes reports on its own, so a diagonal move runs
    // contentDidScroll() twice.
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(offset.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(offset.y())));
}

QRectF QZTableGrid::rectOfColumn(qint64 column) const
{
    // Like the other geometry answers below, this builds a new snapshot with a width lookup per
    // column. Code that needs many rectangles does less work by taking one geometrySnapshot() and
    // asking that.
    return geometrySnapshot().gridRectOfColumn(column);
}

QRectF QZTableGrid::rectOfRow(qint64 row) const
{
    return geometrySnapshot().gridRectOfRow(row);
}

QRectF QZTableGrid::frameOfCellAtColumn(qint64 column, qint64 row) const
{
    return geometrySnapshot().gridFrameOfCell(column, row);
}

QRectF QZTableGrid::headerRectOfColumn(qint64 column) const
{
    return geometrySnapshot().gridHeaderRectOfColumn(column);
}

QRectF QZTableGrid::headerRectOfRow(qint64 row) const
{
    return geometrySnapshot().gridHeaderRectOfRow(row);
}

qint64 QZTableGrid::columnAtPoint(const QPointF &point) const
{
    return geometrySnapshot().gridColumnAtPoint(point);
}

qint64 QZTableGrid::rowAtPoint(const QPointF &point) const
{
    return geometrySnapshot().gridRowAtPoint(point);
}

qz::QZTableGridRowRange QZTableGrid::rowsInRect(const QRectF &rect) const
{
    return geometrySnapshot().gridRowsInRect(rect);
}

QRectF QZTableGrid::visibleRect() const
{
    return geometrySnapshot().gridVisibleRect();
}

void QZTableGrid::scrollRowToVisible(qint64 row)
{
    // Checked against the count of the last reload, so a row just added to the data is ignored
    // until the grid has been told.
    if (row < 0 || row >= m_numberOfRows)
        return;
    scrollToArea(m_contentView->rectOfRow(row), false);
}

void QZTableGrid::scrollToArea(const QRectF &rect, bool animate)
{
    (void)animate;
    const QPointF offset = contentOffset();
    const QSizeF visible(m_contentView->size());
    // The axes are solved separately, so a rectangle that is visible across but not down scrolls
    // vertically only.
    setContentOffset(QPointF(gridScrollAxis(offset.x(), visible.width(), rect.left(), rect.right()),
                             gridScrollAxis(offset.y(), visible.height(), rect.top(), rect.bottom())));
}

// The data source's text wins, even an empty one, then the column's title. A null column gives an
// empty string. Past the list a character is made up: column 2 gives "C", and column 26 gives "["
// since the letters do not continue with "AA".
QString QZTableGrid::headerStringForColumn(qint64 column)
{
    if (m_dataSource) {
        if (std::optional<QString> text = m_dataSource->headerStringForColumn(this, column))
            return *text;
    }
    if (column >= 0 && column < static_cast<qint64>(m_gridColumns->size())) {
        const auto &model = (*m_gridColumns)[static_cast<size_t>(column)];
        return model ? model->title() : QString();
    }
    // One character counted from "A", as the one-byte format makes it.
    return QString(QChar(static_cast<char16_t>((65 + column) & 0xFF)));
}

QString QZTableGrid::headerStringForRow(qint64 row)
{
    if (m_dataSource) {
        if (std::optional<QString> text = m_dataSource->headerStringForRow(this, row))
            return *text;
    }
    // Rows are numbered from 1 for the reader, so row 0 shows "1".
    return QString::number(row + 1);
}

std::shared_ptr<QZTableGridCell> QZTableGrid::dataCellForColumn(qint64 column, qint64 row)
{
    return m_dataSource ? m_dataSource->dataCellForColumn(this, column, row) : nullptr;
}

QVariant QZTableGrid::objectValueForColumn(qint64 column, qint64 row)
{
    if (!m_dataSource)
        return QVariant();
    // An answer holding an invalid QVariant is still an answer and passes without a warning; only
    // a missing one goes on.
    if (std::optional<QVariant> value = m_dataSource->objectValueForColumn(this, column, row))
        return std::move(*value);
    if (!m_inDrawingPass || !m_warnedInPass) {
        qCWarning(lcGrid).noquote()
            << "WARNING: QZTableGrid data source does not implement tableGrid:objectValueForColumn:row:";
        // Set to true only within a pass, so calls outside painting warn each time and do not
        // silence the next pass.
        m_warnedInPass = m_inDrawingPass;
    }
    return QVariant();
}

void QZTableGrid::willDrawRow(qint64 row)
{
    if (m_dataSource)
        m_dataSource->tableGridWillDrawRow(this, row);
}

QColor QZTableGrid::blinkBgColorForColumn(qint64 column, qint64 row)
{
    // An invalid colour stands for no answer, here and for the background colour below.
    return m_dataSource ? m_dataSource->blinkBgColorForColumn(this, column, row) : QColor();
}

QColor QZTableGrid::backgroundColorForColumn(qint64 column, qint64 row)
{
    return m_dataSource ? m_dataSource->backgroundColorForColumn(this, column, row) : QColor();
}

void QZTableGrid::setObjectValueForColumn(const QVariant &value, qint64 column, qint64 row)
{
    // The value is dropped silently when the data source cannot store it; canEditCellAtColumn()
    // makes the same check beforehand.
    if (m_dataSource && m_dataSource->implementsSetObjectValue())
        m_dataSource->setObjectValue(this, value, column, row);
}

double QZTableGrid::widthForColumn(qint64 column)
{
    // A column object's current width wins, so the data source is asked only for an index without
    // one.
    if (column >= 0 && column < static_cast<qint64>(m_gridColumns->size())
        && (*m_gridColumns)[static_cast<size_t>(column)])
        return (*m_gridColumns)[static_cast<size_t>(column)]->currentWidth();
    return setWidthForColumn(column);
}

double QZTableGrid::setWidthForColumn(qint64 column)
{
    const std::optional<double> width = m_dataSource ? m_dataSource->setWidthForColumn(this, column) : std::nullopt;
    // Despite its name this asks the data source for the width. Without an answer it returns 60
    // and leaves the column's stored width alone.
    if (!width)
        return kDefaultColumnWidth;
    if (column >= 0 && column < static_cast<qint64>(m_gridColumns->size())
        && (*m_gridColumns)[static_cast<size_t>(column)])
        (*m_gridColumns)[static_cast<size_t>(column)]->setCurrentWidth(*width);
    return *width;
}

bool QZTableGrid::canEditCellAtColumn(qint64 column, qint64 row)
{
    if (!m_dataSource || !m_dataSource->implementsSetObjectValue() || !m_delegate)
        return false;
    // A delegate that gives no answer counts as refusing, so editing needs an explicit yes as well
    // as a data source that stores values.
    return m_delegate->shouldEditColumn(this, column, row).value_or(false);
}

void QZTableGrid::beginDrawingPass()
{
    // The flags are plain booleans, so passes must not nest: an inner end would close the outer
    // pass too. Clearing the second one lets each pass warn once.
    m_inDrawingPass = true;
    m_warnedInPass = false;
}

void QZTableGrid::endDrawingPass()
{
    m_inDrawingPass = false;
    m_warnedInPass = false;
}
