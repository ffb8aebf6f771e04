/*
 * Shows a data source's rows as child widgets, making those that meet the visible part and reusing
 * their views by identifier. A reload counts and measures the rows, sizes the table, then calls
 * tile(), which recycles rows out of view and has makeRow() ask the data source for the missing
 * ones. Rows in use sit in m_liveRows, those of a running reload in m_reloadRows, and spare views
 * in m_pool. Scrolling arrives as Move events and leads back to tile(). Row count and row tops
 * must be up to date before updateSize() and tile(), which both compute from them.
 */
#include "uikit/views/QZTableView.h"

#include "uikit/QZTableContextMenuHighlight.h"
#include "uikit/views/QZScrollView.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableDelegate.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableViewEventDelegate.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr char kIdentifierProperty[] = "qzTableIdentifier";
// Marks the plain row views makeRow() creates itself, so they are pooled and reused instead of
// deleted.
const QString kPlainRowIdentifier = QStringLiteral("qz.table.plainRow");

} // namespace

QZTableView::QZTableView(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and hoverPass() needs
    // them all the time.
    setMouseTracking(true);
    followScrollArea();
}

// Qt drops the viewport's filter entry by itself once the table is gone.
QZTableView::~QZTableView() = default;

void QZTableView::setDataSource(qz::QZTableDataSource *dataSource)
{
    m_dataSource = dataSource;
    // A null data source empties the table, since the row count then becomes 0.
    reloadData();
}

void QZTableView::awakeFromNib()
{
    QZTableContextMenuHighlight::setDisableGlobalSelectionEffect(this, true);
    m_mouseDown = false;
}

void QZTableView::reloadData()
{
    // A reload asked for by the data source while the rows are being made
    // starts them over.
    const bool inPlace = !m_tiling && m_reloadRows.isEmpty();
    // The live rows are parked, not pooled, so that makeViewWithIdentifier() can give each row and
    // column the view it had before; recycleReloadRows() later pools what nobody took.
    if (inPlace)
        m_reloadRows.swap(m_liveRows);
    else
        recycleAllRows();
    m_rowCount = m_dataSource ? std::max(0, m_dataSource->numberOfRowsInTableView(this)) : 0;
    measureRows();
    // Rows that went away cannot stay selected.
    QSet<int> kept;
    for (int row : std::as_const(m_selectedRows))
        if (row < m_rowCount)
            kept.insert(row);
    const bool selectionChanged = kept != m_selectedRows;
    m_selectedRows = kept;
    updateSize();
    tile();
    if (inPlace)
        recycleReloadRows();
    // Reported last, so the delegate finds the new rows already in place.
    if (selectionChanged && m_delegate)
        m_delegate->tableViewSelectionDidChange(this);
}

void QZTableView::noteNumberOfRowsChanged()
{
    const int count = m_dataSource ? std::max(0, m_dataSource->numberOfRowsInTableView(this)) : 0;
    // Fewer rows need a full reload, which also drops selected rows past the end. Otherwise the
    // live rows and their cells stay, and tile() only adds rows that have come into view.
    if (count < m_rowCount) {
        reloadData();
        return;
    }
    m_rowCount = count;
    measureRows();
    updateSize();
    tile();
}

double QZTableView::rowHeight() const
{
    // A positive height from the data source wins over the one given to setRowHeight().
    if (m_dataSource) {
        const double asked = m_dataSource->rowHeightForTableView(const_cast<QZTableView *>(this));
        if (asked > 0)
            return asked;
    }
    return m_rowHeight;
}

double QZTableView::heightOfRow(int row) const
{
    // m_rowTops holds one entry more than there are rows, the last being the total height. Heights
    // of 20 and 30 with a spacing of 2 give 0, 22 and 54, so row 1 is 54 - 22 - 2 = 30 high.
    if (!m_rowTops.isEmpty() && row >= 0 && row < m_rowCount)
        return m_rowTops[row + 1] - m_rowTops[row] - m_intercellSpacing.height();
    return rowHeight();
}

void QZTableView::measureRows()
{
    // An empty m_rowTops means that all rows share rowHeight(). It stays empty while the data
    // source is asked, so a call back into the table never indexes a half-built list.
    m_rowTops.clear();
    if (!m_dataSource)
        return;
    QList<double> tops;
    tops.reserve(m_rowCount + 1);
    bool own = false;
    double top = 0;
    const double uniform = rowHeight();
    for (int row = 0; row < m_rowCount; ++row) {
        tops.append(top);
        const double asked = m_dataSource->heightOfRow(this, row);
        own = own || asked > 0;
        top += (asked > 0 ? asked : uniform) + m_intercellSpacing.height();
    }
    tops.append(top);
    // Kept only if at least one row gave its own height; otherwise positions are computed from the
    // uniform height.
    if (own)
        m_rowTops = std::move(tops);
}

void QZTableView::setRowHeight(double height)
{
    if (height <= 0 || height == m_rowHeight)
        return;
    m_rowHeight = height;
    reloadData();
}

void QZTableView::setIntercellSpacing(const QSizeF &spacing)
{
    // Negative spacing becomes 0, so rows and columns never overlap.
    m_intercellSpacing = QSizeF(std::max(0.0, spacing.width()), std::max(0.0, spacing.height()));
    reloadData();
}

void QZTableView::setColumnWidths(const QList<double> &widths)
{
    m_columnWidths = widths;
    reloadData();
}

int QZTableView::numberOfColumns() const
{
    // Without any widths the table has a single column as wide as itself.
    return m_columnWidths.isEmpty() ? 1 : int(m_columnWidths.size());
}

QRectF QZTableView::rectOfColumn(int column) const
{
    if (column < 0 || column >= numberOfColumns())
        return {};
    if (m_columnWidths.isEmpty())
        return QRectF(0, 0, width(), height());
    const double spacing = m_intercellSpacing.width();
    double fixed = 0;
    int flexible = 0;
    // Widths of zero or less are flexible and share what is left. With widths 100, 0, 50, a
    // spacing of 2 and a table 304 wide, the fixed part is 154, the flexible column gets 150, and
    // the last one starts at 254.
    for (double w : m_columnWidths) {
        if (w > 0)
            fixed += w;
        else
            ++flexible;
    }
    fixed += spacing * double(m_columnWidths.size() - 1);
    const double flexWidth = flexible ? std::max(0.0, (width() - fixed) / flexible) : 0;
    double x = 0;
    for (int i = 0; i < column; ++i)
        x += (m_columnWidths[i] > 0 ? m_columnWidths[i] : flexWidth) + spacing;
    const double w = m_columnWidths[column] > 0 ? m_columnWidths[column] : flexWidth;
    return QRectF(x, 0, w, height());
}

void QZTableView::setHeaderView(QWidget *headerView)
{
    if (headerView == m_headerView)
        return;
    // The table owns its header: the old one is deleted once control is back in the event loop,
    // and the new one becomes a child. Null just removes the header.
    if (m_headerView)
        m_headerView->deleteLater();
    m_headerView = headerView;
    if (headerView) {
        headerView->setParent(this);
        headerView->show();
    }
    updateSize();
    // A different header height shifts each row, and tile() does not move rows that are already
    // live, so all are made again.
    recycleAllRows();
    tile();
}

double QZTableView::headerHeight() const
{
    if (!m_headerView)
        return 0;
    // A header that has no height yet counts with its size hint.
    return m_headerView->height() > 0 ? m_headerView->height() : m_headerView->sizeHint().height();
}

QRectF QZTableView::rectOfRow(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    // The rectangle leaves out the spacing below the row, although rowAtPoint() counts that
    // spacing as part of the row.
    if (!m_rowTops.isEmpty())
        return QRectF(0, headerHeight() + m_rowTops[row], width(), heightOfRow(row));
    const double h = rowHeight();
    return QRectF(0, headerHeight() + row * (h + m_intercellSpacing.height()), width(), h);
}

int QZTableView::rowAtPoint(const QPointF &point) const
{
    if (m_rowCount == 0 || point.x() < 0 || point.x() >= width())
        return -1;
    const double y = point.y() - headerHeight();
    if (y < 0)
        return -1;
    if (!m_rowTops.isEmpty()) {
        // Finds the first top beyond y and steps back one. With tops 0, 22, 54, a y of 22 gives
        // row 1 and 21 gives row 0; 60 gives 2, which is past the last row and becomes -1.
        const auto it = std::upper_bound(m_rowTops.cbegin(), m_rowTops.cend(), y);
        const int row = int(it - m_rowTops.cbegin()) - 1;
        return row < m_rowCount ? row : -1;
    }
    const int row = int(std::floor(y / (rowHeight() + m_intercellSpacing.height())));
    return row < m_rowCount ? row : -1;
}

QZTableView::RowRange QZTableView::rowsInRect(const QRectF &rect) const
{
    if (m_rowCount == 0 || rect.isEmpty())
        return {};
    const double pitch = rowHeight() + m_intercellSpacing.height();
    const double top = rect.top() - headerHeight();
    const double bottom = rect.bottom() - headerHeight();
    // The rectangle touches nothing below the header.
    if (bottom <= 0)
        return {};
    if (!m_rowTops.isEmpty()) {
        // The first row is the last one starting at or above the top edge. lower_bound for the
        // bottom edge leaves out a row that starts exactly there: with tops 0, 22, 54 a bottom of
        // 22 ends at row 0.
        const int first = std::max(
            0, int(std::upper_bound(m_rowTops.cbegin(), m_rowTops.cend(), top) - m_rowTops.cbegin()) - 1);
        const int last = std::min(
            m_rowCount - 1, int(std::lower_bound(m_rowTops.cbegin(), m_rowTops.cend(), bottom) - m_rowTops.cbegin()) - 1);
        if (first > last)
            return {};
        return {first, last - first + 1};
    }
    // With a pitch of 22, a range from 30 to 66 gives first 1 and last ceil(3) - 1 = 2. A range
    // past the last row makes first exceed last and so comes out empty.
    const int first = std::max(0, int(std::floor(top / pitch)));
    // A rectangle ending exactly on a row's top does not meet that row.
    const int last = std::min(m_rowCount - 1, int(std::ceil(bottom / pitch)) - 1);
    if (first > last)
        return {};
    return {first, last - first + 1};
}

QRectF QZTableView::visibleRect() const
{
    if (!scrollArea() || !scrollArea()->viewport())
        return QRectF(rect());
    const QWidget *viewport = scrollArea()->viewport();
    // The table is moved inside the viewport, so its negated position is the scroll offset: at y
    // -300 the visible part starts at 300.
    return QRectF(QPointF(-x(), -y()), QSizeF(viewport->size())).intersected(QRectF(rect()));
}

double QZTableView::yPositionPastLastRow() const
{
    return m_rowCount ? rectOfRow(m_rowCount - 1).bottom() : 0;
}

void QZTableView::scrollRowToVisible(int row)
{
    if (row < 0 || row >= m_rowCount || !scrollArea())
        return;
    const QRectF rowRect = rectOfRow(row);
    const QRectF visible = visibleRect();
    // The pinned header covers the top of the visible part.
    const double top = visible.top() + headerHeight();
    double newTop = visible.top();
    // A row under the header counts as hidden. With a 24-point header and an offset of 100, a row
    // at 110 lies above 124, so the new offset is 86 and the row shows right below the header.
    if (rowRect.top() < top)
        newTop = rowRect.top() - headerHeight();
    else if (rowRect.bottom() > visible.bottom())
        newTop = rowRect.bottom() - scrollArea()->viewport()->height();
    else
        return;
    // QZScrollView keeps its horizontal offset; any other scroll area is moved through its scroll
    // bar, in whole units.
    if (auto *scrollView = qobject_cast<QZScrollView *>(scrollArea()))
        scrollView->setContentOffset(QPointF(scrollView->contentOffset().x(), std::max(0.0, newTop)));
    else
        scrollArea()->verticalScrollBar()->setValue(int(std::lround(std::max(0.0, newTop))));
}

QWidget *QZTableView::viewAtColumn(int column, int row, bool makeIfNecessary)
{
    if (column < 0 || column >= numberOfColumns() || row < 0 || row >= m_rowCount)
        return nullptr;
    auto live = m_liveRows.find(row);
    if (live == m_liveRows.end()) {
        if (!makeIfNecessary)
            return nullptr;
        // A row made outside the visible part is live only until the next tile(), which recycles
        // it. The result is still null if the data source leaves the cell empty.
        return makeRow(row).cells.value(column);
    }
    return live->cells.value(column);
}

QWidget *QZTableView::rowViewAtRow(int row, bool makeIfNecessary)
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    auto live = m_liveRows.find(row);
    if (live == m_liveRows.end())
        return makeIfNecessary ? makeRow(row).rowView.data() : nullptr;
    return live->rowView;
}

QWidget *QZTableView::makeViewWithIdentifier(const QString &identifier)
{
    // The search goes from best match to last resort: during a reload the view the same slot had,
    // then the pool, then any parked view with this identifier, then a new one from the registered
    // maker. Without a maker the result is null, and makeRow() or the data source must cope with
    // it.
    if (QWidget *view = takeReloadView(identifier, false))
        return view;
    auto pooled = m_pool.find(identifier);
    // Null entries are dropped until a live view turns up.
    while (pooled != m_pool.end() && !pooled->isEmpty()) {
        if (QWidget *view = pooled->takeLast())
            return view;
    }
    if (QWidget *view = takeReloadView(identifier, true))
        return view;
    const auto maker = m_makers.constFind(identifier);
    if (maker == m_makers.constEnd() || !*maker)
        return nullptr;
    QWidget *view = (*maker)();
    // The tag tells recycle() which pool the view goes back to.
    if (view)
        setIdentifier(view, identifier);
    return view;
}

void QZTableView::registerViewMaker(const QString &identifier, std::function<QWidget *()> maker)
{
    m_makers.insert(identifier, std::move(maker));
}

QString QZTableView::identifier(const QWidget *view)
{
    return view ? view->property(kIdentifierProperty).toString() : QString();
}

void QZTableView::setIdentifier(QWidget *view, const QString &identifier)
{
    if (view)
        view->setProperty(kIdentifierProperty, identifier);
}

int QZTableView::selectedRow() const
{
    if (m_selectedRows.isEmpty())
        return -1;
    // The topmost of the selected rows, whatever order they were selected in.
    return *std::min_element(m_selectedRows.cbegin(), m_selectedRows.cend());
}

void QZTableView::selectRowIndexes(const QSet<int> &rows, bool byExtendingSelection)
{
    QSet<int> next = byExtendingSelection ? m_selectedRows : QSet<int>();
    // Rows outside the table are dropped silently. If the resulting set equals the current one,
    // nothing is repainted or reported, so repeated calls with the same rows are harmless.
    for (int row : rows)
        if (row >= 0 && row < m_rowCount)
            next.insert(row);
    if (next == m_selectedRows)
        return;
    m_selectedRows = next;
    update();
    if (m_delegate)
        m_delegate->tableViewSelectionDidChange(this);
}

void QZTableView::deselectAll()
{
    if (m_selectedRows.isEmpty())
        return;
    m_selectedRows.clear();
    update();
    if (m_delegate)
        m_delegate->tableViewSelectionDidChange(this);
}

void QZTableView::drawBackgroundInClipRect(QPainter &painter, const QRectF &clipRect)
{
    (void)painter;
    (void)clipRect;
}

bool QZTableView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    // The table was put into a scroll area or taken out of one, which changes both its width and
    // its visible part.
    case QEvent::ParentChange:
        followScrollArea();
        updateSize();
        tile();
        break;
    case QEvent::Move:
        // The scroll area scrolls by moving its document.
        layOutHeader();
        tile();
        // Rows slide under a resting pointer, so a hover from before the scroll is ended.
        renewRowTracking();
        break;
    case QEvent::Resize:
        // Rows and cells follow the new width.
        for (auto it = m_liveRows.begin(); it != m_liveRows.end(); ++it) {
            // A row view destroyed elsewhere is skipped here; the tile() below clears its entry.
            if (!it->rowView)
                continue;
            // Row views are placed in table coordinates, cells in those of their row view, hence
            // the y of 0 for cells.
            it->rowView->setGeometry(rectOfRow(it.key()).toAlignedRect());
            for (int column = 0; column < it->cells.size(); ++column)
                if (QWidget *cell = it->cells[column])
                    cell->setGeometry(QRectF(rectOfColumn(column).x(), 0, rectOfColumn(column).width(),
                                             heightOfRow(it.key()))
                                          .toAlignedRect());
        }
        layOutHeader();
        tile();
        break;
    default:
        break;
    }
    return handled;
}

bool QZTableView::eventFilter(QObject *watched, QEvent *event)
{
    // A taller viewport shows more rows without the table itself changing size, so tile() is
    // needed here as well. The event is passed on to the base class, not consumed.
    if (event->type() == QEvent::Resize && scrollArea() && watched == scrollArea()->viewport()) {
        updateSize();
        layOutHeader();
        tile();
    }
    return QWidget::eventFilter(watched, event);
}

void QZTableView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Drawn by the table itself, so it lies beneath the row views, which are its children.
    drawBackgroundInClipRect(painter, QRectF(event->rect()));
}

void QZTableView::pressAt(QMouseEvent *event, PendingClick click)
{
    // Selection changes on the press, while the click is reported on the release through
    // m_pendingClick. A press outside the rows clears the selection; a row the delegate refuses
    // leaves it as it was, though the click is still reported.
    const int row = rowAtPoint(mapFromGlobal(event->globalPosition()));
    if (row >= 0) {
        if (!m_delegate || m_delegate->tableViewShouldSelectRow(this, row))
            selectRowIndexes({row}, false);
    } else {
        deselectAll();
    }
    m_pendingClick = click;
    event->accept();
}

void QZTableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // A right press is only reported; it does not change the selection.
        if (m_eventDelegate)
            m_eventDelegate->tableViewDidRightMouseDown(this, event);
        // The context menu event follows.
        event->ignore();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressAt(event, PendingClick::Single);
}

void QZTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Qt sends this in place of the second press, so other buttons are treated as an ordinary
        // press.
        mousePressEvent(event);
        return;
    }
    // Qt delivers press, release, double click, release, so the event delegate hears one single
    // click before the double click.
    pressAt(event, PendingClick::Double);
}

void QZTableView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without a press the table took is not a click.
    if (event->button() != Qt::LeftButton || m_pendingClick == PendingClick::None) {
        event->ignore();
        return;
    }
    const PendingClick click = m_pendingClick;
    // Cleared before the delegate runs, so a release handled while it is still busy does not
    // report the same click again.
    m_pendingClick = PendingClick::None;
    // The delegate may destroy the table; no member may be touched after that.
    QPointer<QZTableView> alive(this);
    if (m_eventDelegate) {
        if (click == PendingClick::Single)
            m_eventDelegate->tableViewDidMouseClick(this, event);
        else
            m_eventDelegate->tableViewDidMouseDoubleClick(this, event);
    }
    if (!alive)
        return;
    m_mouseDown = true;
    m_mouseDown = false;
    event->accept();
}

void QZTableView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    hoverPass(mapFromGlobal(event->globalPosition()));
}

QMenu *QZTableView::menu() const
{
    return m_menu;
}

void QZTableView::setMenu(QMenu *menu)
{
    m_menu = menu;
}

void QZTableView::contextMenuEvent(QContextMenuEvent *event)
{
    // Without a menu the event goes on to the parent.
    if (!m_menu) {
        event->ignore();
        return;
    }
    event->accept();
    m_menu->exec(event->globalPos());
}

void QZTableView::wheelEvent(QWheelEvent *event)
{
    if (m_scrollingDisabled) {
        // Taken and dropped, so no enclosing view scrolls either.
        event->accept();
        return;
    }
    // Left to the parent, so the enclosing scroll area does the scrolling.
    event->ignore();
}

QAbstractScrollArea *QZTableView::enclosingScrollArea() const
{
    // Only the scroll area the table is the document of: a table in a plain
    // panel that some far scroll area holds keeps the panel's width.
    QWidget *viewport = parentWidget();
    auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    // The parent must be the area's viewport, not some other child of it.
    return area && area->viewport() == viewport ? area : nullptr;
}

QAbstractScrollArea *QZTableView::scrollArea() const
{
    // Asked afresh each time: while the area is being torn down it is no longer
    // a scroll area, and the table lays itself out as if it had none.
    return qobject_cast<QAbstractScrollArea *>(m_scrollArea.data());
}

void QZTableView::followScrollArea()
{
    QAbstractScrollArea *area = enclosingScrollArea();
    if (area == scrollArea())
        return;
    // The filter comes off before m_scrollArea changes, since scrollArea() reads that member to
    // find the old viewport.
    if (scrollArea() && scrollArea()->viewport())
        scrollArea()->viewport()->removeEventFilter(this);
    m_scrollArea = area;
    if (area && area->viewport())
        area->viewport()->installEventFilter(this);
}

void QZTableView::updateSize()
{
    // One column follows the visible width.
    double w = scrollArea() ? 0.0 : width();
    // Flexible columns count as zero here and get their width once the viewport widens the table.
    // With widths 100 and 0, a spacing of 2 and a viewport of 300, the sum of 102 grows to 300 and
    // leaves 198 for the second column.
    if (!m_columnWidths.isEmpty()) {
        double fixed = m_intercellSpacing.width() * double(m_columnWidths.size() - 1);
        for (double c : std::as_const(m_columnWidths))
            fixed += std::max(0.0, c);
        w = fixed;
    }
    if (scrollArea() && scrollArea()->viewport())
        w = std::max(w, double(scrollArea()->viewport()->width()));
    const double pitch = rowHeight() + m_intercellSpacing.height();
    const double h = headerHeight() + (m_rowTops.isEmpty() ? m_rowCount * pitch : m_rowTops.last());
    const QSize size(int(std::ceil(w)), int(std::ceil(h)));
    // An unchanged size brings no Resize event, which is why callers run tile() themselves
    // afterwards.
    if (size != this->size())
        resize(size);
}

void QZTableView::layOutHeader()
{
    if (!m_headerView)
        return;
    // Scrolled to y -300, the header is put at 300 in the table and so stays at the top of the
    // viewport.
    const int top = scrollArea() ? std::max(0, -y()) : 0;
    m_headerView->setGeometry(0, top, width(), int(std::ceil(headerHeight())));
    m_headerView->raise();
}

void QZTableView::tile()
{
    // The data source and delegate are called while rows are made and may reload or scroll; a
    // nested pass would change m_liveRows under the loops below.
    if (m_tiling)
        return;
    m_tiling = true;
    const RowRange visible = rowsInRect(visibleRect());
    // Rows out of view are recycled first, so the rows made next can reuse their views.
    for (auto it = m_liveRows.begin(); it != m_liveRows.end();) {
        if (it.key() < visible.location || it.key() >= visible.location + visible.length
            || !it->rowView) {
            recycleRow(*it);
            it = m_liveRows.erase(it);
        } else {
            ++it;
        }
    }
    // Live rows are left as they are, so code that shifts them must place them again or recycle
    // them beforehand.
    for (int row = visible.location; row < visible.location + visible.length; ++row)
        if (!m_liveRows.contains(row))
            makeRow(row);
    if (m_headerView)
        m_headerView->raise();
    m_tiling = false;
}

QZTableView::LiveRow &QZTableView::makeRow(int row)
{
    LiveRow live;
    // These two tell takeReloadView() which slot the data source is filling; a column of -1 stands
    // for the row view. They are reset after the last cell, so a later request is not taken for
    // this row's.
    m_askingRow = row;
    m_askingColumn = -1;
    QWidget *rowView = m_dataSource ? m_dataSource->rowViewForRow(this, row) : nullptr;
    if (!rowView) {
        // The fallback row view goes through the same reuse path as the data source's own views.
        rowView = makeViewWithIdentifier(kPlainRowIdentifier);
        if (!rowView) {
            rowView = new QWidget;
            setIdentifier(rowView, kPlainRowIdentifier);
        }
    }
    place(rowView, this, rectOfRow(row).toAlignedRect());
    live.rowView = rowView;
    const double h = heightOfRow(row);
    const int columns = numberOfColumns();
    live.cells.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        m_askingColumn = column;
        QWidget *cell = m_dataSource ? m_dataSource->viewForTableColumn(this, column, row) : nullptr;
        if (cell) {
            const QRectF colRect = rectOfColumn(column);
            // Reparenting can hide the cell, hence the show() after it.
            place(cell, rowView, QRectF(colRect.x(), 0, colRect.width(), h).toAlignedRect());
            cell->show();
        }
        live.cells.append(cell);
    }
    m_askingRow = -1;
    m_askingColumn = -1;
    rowView->show();
    if (m_headerView)
        m_headerView->raise();
    // Stored before the delegate is told, so that a lookup of this row from there finds it instead
    // of making it again.
    LiveRow &placed = m_liveRows.insert(row, live).value();
    if (m_delegate)
        m_delegate->tableViewDidAddRowView(this, rowView, row);
    return placed;
}

void QZTableView::place(QWidget *view, QWidget *parent, const QRect &frame)
{
    // setParent() hides a widget, so a view that already has the right parent is left alone and
    // stays visible through a reload.
    if (view->parentWidget() != parent)
        view->setParent(parent);
    if (view->geometry() != frame)
        view->setGeometry(frame);
}

QWidget *QZTableView::takeReloadView(const QString &identifier, bool anywhere)
{
    if (m_reloadRows.isEmpty())
        return nullptr;
    const auto take = [&identifier](QPointer<QWidget> &slot) -> QWidget * {
        QWidget *view = slot.data();
        if (!view || QZTableView::identifier(view) != identifier)
            return nullptr;
        // Emptying the slot keeps the view from being handed out twice, or pooled by
        // recycleReloadRows() while in use.
        slot = nullptr;
        return view;
    };
    if (!anywhere) {
        // An exact match needs a row being made; outside makeRow() there is none.
        if (m_askingRow < 0)
            return nullptr;
        const auto it = m_reloadRows.find(m_askingRow);
        if (it == m_reloadRows.end())
            return nullptr;
        if (m_askingColumn < 0)
            return take(it->rowView);
        return m_askingColumn < it->cells.size() ? take(it->cells[m_askingColumn]) : nullptr;
    }
    // Rows past the new end first, so the rows still to be made keep theirs.
    for (auto it = m_reloadRows.end(); it != m_reloadRows.begin();) {
        --it;
        if (m_askingColumn < 0) {
            if (QWidget *view = take(it->rowView))
                return view;
            continue;
        }
        for (QPointer<QWidget> &cell : it->cells)
            if (QWidget *view = take(cell))
                return view;
    }
    return nullptr;
}

void QZTableView::recycleReloadRows()
{
    if (m_reloadRows.isEmpty())
        return;
    // A data source may hand back a view it keeps itself: one in use stays.
    QSet<const QWidget *> used;
    for (const LiveRow &live : std::as_const(m_liveRows)) {
        used.insert(live.rowView.data());
        for (const QPointer<QWidget> &cell : live.cells)
            used.insert(cell.data());
    }
    for (LiveRow &row : m_reloadRows) {
        // Cells go first, because recycling moves them out of the row view, which may itself be
        // deleted.
        for (QPointer<QWidget> &cell : row.cells)
            if (!used.contains(cell.data()))
                recycle(cell);
        row.cells.clear();
        if (!used.contains(row.rowView.data()))
            recycle(row.rowView);
        row.rowView = nullptr;
    }
    m_reloadRows.clear();
}

void QZTableView::recycle(QWidget *view)
{
    if (!view)
        return;
    view->hide();
    const QString id = identifier(view);
    if (id.isEmpty()) {
        // Nobody can ask for it again.
        view->deleteLater();
        return;
    }
    // A pooled view belongs to the table, so it outlives the row view it was in.
    if (view->parentWidget() != this)
        view->setParent(this);
    m_pool[id].append(view);
}

void QZTableView::recycleRow(LiveRow &row)
{
    // Cells leave before their row view: one without an identifier is deleted and would take its
    // remaining children with it.
    for (const QPointer<QWidget> &cell : std::as_const(row.cells))
        recycle(cell);
    row.cells.clear();
    recycle(row.rowView);
    row.rowView = nullptr;
}

void QZTableView::recycleAllRows()
{
    for (auto it = m_liveRows.begin(); it != m_liveRows.end(); ++it)
        recycleRow(*it);
    m_liveRows.clear();
}

void QZTableView::hoverPass(const QPointF &point)
{
    const RowRange visible = rowsInRect(visibleRect());
    if (visible.length == 0)
        return;
    // While the last row shows, the rows' own enter and leave keep the hover.
    if (visible.location + visible.length >= m_rowCount)
        return;
    for (int row = visible.location; row < visible.location + visible.length; ++row) {
        auto *rowView = qobject_cast<QZTableRowView *>(rowViewAtRow(row, false));
        // The first row view of another kind ends the whole pass, not just its own turn.
        if (!rowView)
            return;
        if (QRectF(rowView->geometry()).contains(point))
            rowView->setUpMouseInState();
        else
            rowView->cleanMousedInState();
    }
}

void QZTableView::renewRowTracking()
{
    // Only QZTableRowView rows have a hover to end; other row views are passed over.
    for (const LiveRow &live : std::as_const(m_liveRows))
        if (auto *rowView = qobject_cast<QZTableRowView *>(live.rowView.data()))
            rowView->updateTrackingAreas();
}
