/*
 * Runs column and row drags from start to drop. startDrag packs the selected indexes with a fresh
 * token into the drag's data and blocks until the drag is over; during that time Qt's drag events
 * reach deliverDragEvent, which shifts them to grid coordinates and calls the dragging and drop
 * methods. draggedKind compares the token to tell the grid's own drag from other data, which is
 * left to the data source. A drop reorders columns here but leaves rows to the data source, then
 * posts a notification and selects the moved items at their new place.
 */
#include "uikit/grid/QZTableGrid.h"

#include "common/QZFoundationExtensions.h"
#include "platform/QZNotificationCenter.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridDataSource.h"
#include "uikit/grid/QZTableGridDragPayload.h"
#include "uikit/grid/QZTableGridDropForwarder.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUuid>

#include <set>

// Column and row drags, and the grid as their destination.

namespace {

// The grid as sender of a notification. QVariant records the static type it is given, so the
// pointer is stored as a plain QObject pointer.
QVariant dragGridObject(QZTableGrid *grid)
{
    return QVariant::fromValue<QObject *>(grid);
}

// Where moved items stand after a move before `toIndex`.
qz::QZIndexSet dragMovedIndexes(const qz::QZIndexSet &moved, qint64 toIndex)
{
    // The moved items leave gaps in front of a drop further on, so the target shifts back by their
    // count. Columns 1 and 2 dropped before 4 end at 4 - 2 = 2, giving 2 and 3; dropped before 0
    // they need no shift and give 0 and 1.
    const qint64 count = moved.count();
    if (toIndex > moved.firstIndex())
        toIndex -= count;
    return qz::QZIndexSet::range(toIndex, count);
}

// A Qt drag answer: any operation accepts, none refuses.
void answerDragEvent(QDropEvent *event, Qt::DropAction action)
{
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    // Replaces the action Qt proposed, so that the drag's source learns which one was chosen here.
    event->setDropAction(action);
    event->accept();
}

} // namespace

void QZTableGrid::registerForDraggedTypes(const QStringList &types)
{
    // The list replaces any earlier one. The grid's own two formats are added when absent, or
    // acceptsDraggedData would turn away its own drags as they enter.
    QStringList all = types;
    for (const char *own : {QZTableGridColumnDataType, QZTableGridRowDataType}) {
        if (!all.contains(QLatin1String(own)))
            all << QLatin1String(own);
    }
    m_registeredDraggedTypes = all;
    // The cells and the header strip, where a column drag mostly stays.
    m_contentView->setAcceptDrops(true);
    m_columnHeaderView->setAcceptDrops(true);
    // Created once, however often types are registered again.
    if (!m_headerDropForwarder) {
        m_headerDropForwarder = new qz::QZTableGridDropForwarder(this, m_columnHeaderView);
        m_columnHeaderView->installEventFilter(m_headerDropForwarder);
    }
}

bool QZTableGrid::acceptsDraggedData(const QMimeData *data) const
{
    // One registered format is enough; null data is refused.
    if (!data)
        return false;
    for (const QString &type : m_registeredDraggedTypes) {
        if (data->hasFormat(type))
            return true;
    }
    return false;
}

void QZTableGrid::setDragExecutor(DragExecutor executor)
{
    // Stands in for QDrag::exec. It must return only when the drag is over, because startDrag
    // clears the token right after it.
    m_dragExecutor = std::move(executor);
}

QZTableGrid::DraggedKind QZTableGrid::draggedKind(const QMimeData *data, qz::QZIndexSet *indexes) const
{
    // Own formats from another grid or program are no orders to this grid.
    if (!data || m_dragToken.isEmpty() || !data->hasFormat(m_dragType))
        return DraggedKind::Other;
    // Data that cannot be decoded, or that carries another token, counts as Other and is offered
    // to the data source.
    const std::optional<qz::QZTableGridDragPayload> payload = qz::QZTableGridDragPayload::decode(data->data(m_dragType));
    if (!payload || payload->token != m_dragToken)
        return DraggedKind::Other;
    const bool columns = m_dragType == QLatin1String(QZTableGridColumnDataType);
    // Checked again at each event, since the counts may change while the drag is running. Columns
    // are measured against gridColumns, the list a drop reorders, which can be shorter than the
    // number of columns shown. Invalid data is refused outright and not offered as Other;
    // `indexes` is filled only for a valid drag of this grid.
    const qint64 limit = columns ? static_cast<qint64>(m_gridColumns->size()) : m_numberOfRows;
    if (payload->indexes.lastIndex() >= limit)
        return DraggedKind::Invalid;
    if (indexes)
        *indexes = payload->indexes;
    return columns ? DraggedKind::Columns : DraggedKind::Rows;
}

qint64 QZTableGrid::dropColumnForPoint(const QPointF &point) const
{
    // The result is an insertion index, not a column: the left half of a column means before it,
    // the right half after it. For column 3 spanning x 100 to 180 the centre is 140, so x = 120
    // gives 3 and x = 150 gives 4. The right half of the last column thus gives the column count,
    // which appends.
    const qz::QZTableGridGeometry geometry = geometrySnapshot();
    const qint64 column = geometry.gridColumnAtPoint(point);
    if (column == NotFound)
        return NotFound;
    const QRectF rect = geometry.gridRectOfColumn(column);
    return point.x() < rect.center().x() ? column : column + 1;
}

qint64 QZTableGrid::dropRowForPoint(const QPointF &point) const
{
    // Same rule as for columns, split at the row's vertical centre: the lower half of row 7 gives
    // 8.
    const qz::QZTableGridGeometry geometry = geometrySnapshot();
    const qint64 row = geometry.gridRowAtPoint(point);
    if (row == NotFound)
        return NotFound;
    const QRectF rect = geometry.gridRectOfRow(row);
    return point.y() < rect.center().y() ? row : row + 1;
}

// ---- Starting a drag ---------------------------------------------------------

void QZTableGrid::dragColumnsWithEvent(QMouseEvent *event)
{
    startDrag(true, event);
}

void QZTableGrid::dragRowsWithEvent(QMouseEvent *event)
{
    startDrag(false, event);
}

QPixmap QZTableGrid::dragImage(const QRectF &rect)
{
    // Takes the grid as it looks on screen, so the rectangle must be in grid coordinates. A null
    // picture is handed back and the drag then runs without one.
    const QPixmap shot = grab(rect.toAlignedRect());
    if (shot.isNull())
        return shot;
    QPixmap image(shot.size());
    // A pixmap's size is in device pixels. Without the ratio, a 200 pixel wide shot taken at ratio
    // 2 would be drawn at the wrong scale instead of as 100 units.
    image.setDevicePixelRatio(shot.devicePixelRatio());
    // A new pixmap has undefined content, and the shot drawn at 0.8 opacity would let it show
    // through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setOpacity(0.8);
    p.drawPixmap(0, 0, shot);
    return image;
}

QPixmap QZTableGrid::imageForSelectedColumns()
{
    if (m_selectedColumnIndexes.isEmpty())
        return QPixmap();
    // One rectangle from the first to the last selected column, so unselected columns between them
    // are pictured too. It starts one unit further left: with x = 100 and a right edge of 260 it
    // begins at 99 and is 161 wide, which keeps the right edge.
    const QRectF first = rectOfColumn(m_selectedColumnIndexes.firstIndex());
    const QRectF last = rectOfColumn(m_selectedColumnIndexes.lastIndex());
    return dragImage(QRectF(first.x() - 1, first.y(), last.right() - first.x() + 1, first.height()));
}

QPixmap QZTableGrid::imageForSelectedRows()
{
    if (m_selectedRowIndexes.isEmpty())
        return QPixmap();
    // As for columns, but the extra unit lies above the first row.
    const QRectF first = rectOfRow(m_selectedRowIndexes.firstIndex());
    const QRectF last = rectOfRow(m_selectedRowIndexes.lastIndex());
    return dragImage(QRectF(first.x(), first.y() - 1, first.width(), last.bottom() - first.y() + 1));
}

void QZTableGrid::startDrag(bool columns, QMouseEvent *event)
{
    const qz::QZIndexSet indexes = columns ? m_selectedColumnIndexes : m_selectedRowIndexes;
    const qint64 limit = columns ? m_numberOfColumns : m_numberOfRows;
    // One drag at a time, and only of items that exist.
    if (!m_dataSource || !m_dragToken.isEmpty() || indexes.isEmpty() || indexes.lastIndex() >= limit)
        return;

    // Owned here until the drag takes it, so a refusal by the data source frees it. Nothing has
    // been stored in the grid by then, and the next drag can start.
    auto data = std::make_unique<QMimeData>();
    const std::optional<bool> written = columns ? m_dataSource->writeColumnsWithIndexes(this, indexes, data.get())
                                                : m_dataSource->writeRowsWithIndexes(this, indexes, data.get());
    if (!written.value_or(false))
        return;

    const QPixmap image = columns ? imageForSelectedColumns() : imageForSelectedRows();
    const QRectF rect = columns ? rectOfColumn(indexes.firstIndex()) : rectOfRow(indexes.firstIndex());
    // Must match the extra unit in imageForSelectedColumns and imageForSelectedRows, or the
    // picture would jump by one when the drag starts.
    const QPointF imageOrigin = columns ? QPointF(rect.x() - 1, rect.y()) : QPointF(rect.x(), rect.y() - 1);

    m_dragType = QLatin1String(columns ? QZTableGridColumnDataType : QZTableGridRowDataType);
    // Marks a drag as running and identifies it. It is set before the drag starts because
    // draggedKind needs it for events arriving during the drag.
    m_dragToken = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Written after the data source has added its formats, so the grid's own payload wins if both
    // use the same type.
    data->setData(m_dragType, qz::QZTableGridDragPayload{m_dragToken, indexes}.encode());

    auto *drag = new QDrag(this);
    drag->setMimeData(data.release());
    if (!image.isNull()) {
        drag->setPixmap(image);
        // The pointer's place within the picture: at (130, 40) over a first column at x = 100, y =
        // 0 the origin is (99, 0) and the hot spot (31, 40).
        if (event)
            drag->setHotSpot((mapFromGlobal(event->globalPosition()) - imageOrigin).toPoint());
    }
    QPointer<QDrag> guard(drag);
    // The drag's own event loop may close the screen, and the grid with it.
    QPointer<QZTableGrid> self(this);
    if (m_dragExecutor)
        m_dragExecutor(drag);
    else
        drag->exec(Qt::MoveAction);
    // The drag is a child of the grid and is destroyed with it, hence the guard.
    if (guard)
        guard->deleteLater();
    // No member may be touched past this point if the grid is gone.
    if (!self)
        return;
    // Clearing the token allows the next drag. The marks are cleared here as well, since a drag
    // cancelled or dropped elsewhere does not reach concludeDragOperation.
    m_dragToken.clear();
    m_dragType.clear();
    draggingEnded();
}

// ---- The grid as destination ---------------------------------------------------

// Data that is not this grid's own drag: the data source decides, and marks
// the cell under the pointer when it takes it.
Qt::DropAction QZTableGrid::validateOtherDrop(QDropEvent *info)
{
    // Callers must have checked m_dataSource, which is used here without a test.
    const QPointF p = info->position();
    const qint64 column = columnAtPoint(p);
    const qint64 row = rowAtPoint(p);
    const std::optional<Qt::DropAction> answer = m_dataSource->validateDrop(this, info, column, row);
    if (!answer)
        return Qt::IgnoreAction;
    if (*answer != Qt::IgnoreAction) {
        m_contentView->setDropColumn(column);
        m_contentView->setDropRow(row);
    }
    return *answer;
}

Qt::DropAction QZTableGrid::draggingEntered(QDropEvent *info)
{
    // An own drag is welcome at entry without asking; whether a given place will do is settled in
    // draggingUpdated.
    const DraggedKind kind = draggedKind(info->mimeData(), nullptr);
    if (kind == DraggedKind::Columns || kind == DraggedKind::Rows)
        return Qt::MoveAction;
    if (kind == DraggedKind::Invalid || !m_dataSource)
        return Qt::IgnoreAction;
    return validateOtherDrop(info);
}

Qt::DropAction QZTableGrid::draggingUpdated(QDropEvent *info)
{
    qz::QZIndexSet indexes;
    const DraggedKind kind = draggedKind(info->mimeData(), &indexes);
    const QPointF p = info->position();
    if (kind == DraggedKind::Invalid || !m_dataSource)
        return Qt::IgnoreAction;
    if (kind == DraggedKind::Columns || kind == DraggedKind::Rows) {
        const bool columns = kind == DraggedKind::Columns;
        const qint64 drop = columns ? dropColumnForPoint(p) : dropRowForPoint(p);
        if (drop == NotFound)
            return Qt::IgnoreAction;
        const std::optional<bool> may = columns ? m_dataSource->canMoveColumns(this, indexes, drop)
                                                : m_dataSource->canMoveRows(this, indexes, drop);
        // No answer counts as a refusal. The mark is then removed by passing NotFound, while the
        // view still knows that a column or row is being dragged.
        const bool canDrop = may.value_or(false);
        m_contentView->setDraggingColumnOrRow(true);
        if (columns)
            m_contentView->setDropColumn(canDrop ? drop : NotFound);
        else
            m_contentView->setDropRow(canDrop ? drop : NotFound);
        return canDrop ? Qt::MoveAction : Qt::IgnoreAction;
    }
    m_contentView->setDraggingColumnOrRow(false);
    return validateOtherDrop(info);
}

void QZTableGrid::draggingExited()
{
    m_contentView->setDropColumn(NotFound);
    m_contentView->setDropRow(NotFound);
}

void QZTableGrid::draggingEnded()
{
    draggingExited();
    reloadVisibleGridData();
}

bool QZTableGrid::prepareForDragOperation(QDropEvent *info)
{
    (void)info;
    return true;
}

bool QZTableGrid::performDragOperation(QDropEvent *info)
{
    if (!m_dataSource)
        return false;
    qz::QZIndexSet indexes;
    const DraggedKind kind = draggedKind(info->mimeData(), &indexes);
    const QPointF p = info->position();
    switch (kind) {
    case DraggedKind::Invalid:
        return false;
    case DraggedKind::Columns: {
        // Asked before the list is touched, so a data source without moveColumns never sees its
        // columns reordered.
        if (!m_dataSource->implementsMoveColumns())
            return false;
        const qint64 drop = dropColumnForPoint(p);
        // On the block's own place, or inside it, nothing would move but the
        // list would close up in front of the drop.
        if (drop == NotFound || drop > static_cast<qint64>(m_gridColumns->size())
            || (drop >= indexes.firstIndex() && drop <= indexes.lastIndex()))
            return false;
        const std::vector<qint64> list = indexes.indexes();
        // Columns A B C D E with 1 and 2 dropped before 4 become A D B C E. The selection set
        // below is then 2 and 3, again B and C.
        QZFoundationExtensions::moveObjectsAtIndexes(*m_gridColumns, std::set<qsizetype>(list.begin(), list.end()),
                                                     drop);
        // The new order stands whatever the answer: a data source refusing
        // the move puts its columns back itself.
        if (!m_dataSource->moveColumns(this, indexes, drop))
            return false;
        const qz::QZIndexSet moved = dragMovedIndexes(indexes, drop);
        // Posted before the selection changes, so observers run while the old indexes are still
        // selected.
        QZNotificationCenter::defaultCenter()->post(
            QZTableGridDidMoveColumnsNotification, dragGridObject(this),
            {{QStringLiteral("OldColumns"), QVariant::fromValue(indexes)},
             {QStringLiteral("NewColumns"), QVariant::fromValue(moved)}});
        setSelectedColumnIndexes(moved);
        return true;
    }
    case DraggedKind::Rows: {
        const qint64 drop = dropRowForPoint(p);
        if (drop == NotFound)
            return false;
        // The rows must have been moved when this returns true, because the notification and the
        // new selection already use the new indexes.
        if (!m_dataSource->moveRows(this, indexes, drop).value_or(false))
            return false;
        const qz::QZIndexSet moved = dragMovedIndexes(indexes, drop);
        QZNotificationCenter::defaultCenter()->post(QZTableGridDidMoveRowsNotification, dragGridObject(this),
                                                    {{QStringLiteral("OldRows"), QVariant::fromValue(indexes)},
                                                     {QStringLiteral("NewRows"), QVariant::fromValue(moved)}});
        setSelectedRowIndexes(moved);
        return true;
    }
    case DraggedKind::Other:
        break;
    }
    // Here the column and row are the cell under the pointer, not an insertion index.
    return m_dataSource->acceptDrop(this, info, columnAtPoint(p), rowAtPoint(p)).value_or(false);
}

void QZTableGrid::concludeDragOperation()
{
    draggingEnded();
}

void QZTableGrid::deliverDragEvent(QEvent *event, const QPointF &toGrid)
{
    // Handled before the cast below, because a leave event is not a QDropEvent and has no position
    // or data.
    if (event->type() == QEvent::DragLeave) {
        draggingExited();
        return;
    }
    auto *drop = static_cast<QDropEvent *>(event);
    if (event->type() == QEvent::DragEnter && !acceptsDraggedData(drop->mimeData())) {
        drop->ignore();
        return;
    }
    // A copy in grid coordinates for the handlers and the data source. Accepting or ignoring it
    // does not touch the real event, which is answered separately below.
    QDropEvent info(drop->position() + toGrid, drop->possibleActions(), drop->mimeData(), drop->buttons(),
                    drop->modifiers(), event->type());
    switch (event->type()) {
    case QEvent::DragEnter: {
        // Entered either way, so the updates that follow can still accept.
        const Qt::DropAction action = draggingEntered(&info);
        drop->setDropAction(action);
        drop->accept();
        break;
    }
    case QEvent::DragMove:
        answerDragEvent(drop, draggingUpdated(&info));
        break;
    case QEvent::Drop: {
        const bool done = prepareForDragOperation(&info) && performDragOperation(&info);
        answerDragEvent(drop, done ? Qt::MoveAction : Qt::IgnoreAction);
        // Runs after failed drops too, so no drop mark is left behind.
        concludeDragOperation();
        break;
    }
    default:
        break;
    }
}

// ---- The content view forwards its drags ---------------------------------------

namespace {

// From the content view's widget coordinates to the grid's.
QPointF contentToGridOffset(QZTableGrid *grid)
{
    // The top left of the visible rectangle is the content point at the widget's (0, 0). Its grid
    // position is therefore the shift to add to an event's position, and it is read anew for each
    // event because scrolling changes it.
    const qz::QZTableGridGeometry geometry = grid->geometrySnapshot();
    return geometry.contentToGrid(geometry.visibleRect().topLeft());
}

} // namespace

void QZTableGridContentView::dragEnterEvent(QDragEnterEvent *event)
{
    m_grid->deliverDragEvent(event, contentToGridOffset(m_grid));
    // Scrolling starts only for data of a registered type. Such data is accepted on entry even if
    // the data source refuses it for now.
    if (event->isAccepted())
        enableScrollTimer();
}

void QZTableGridContentView::dragMoveEvent(QDragMoveEvent *event)
{
    m_grid->deliverDragEvent(event, contentToGridOffset(m_grid));
}

void QZTableGridContentView::dragLeaveEvent(QDragLeaveEvent *event)
{
    invalidateScrollTimer();
    // The offset is not used for a leave event.
    m_grid->deliverDragEvent(event, QPointF());
}

void QZTableGridContentView::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the timer has to be stopped here as well.
    invalidateScrollTimer();
    m_grid->deliverDragEvent(event, contentToGridOffset(m_grid));
}
