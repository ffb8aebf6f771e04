/*
 * Takes the drag events of one watched widget and delivers them to the grid, with the widget's top
 * left mapped into the grid as the offset.
 */
#include "uikit/grid/QZTableGridDropForwarder.h"

#include "uikit/grid/QZTableGrid.h"

#include <QEvent>
#include <QWidget>

namespace qz {

QZTableGridDropForwarder::QZTableGridDropForwarder(QZTableGrid *grid, QWidget *watched)
    : QObject(watched)
    , m_grid(grid)
    , m_watched(watched)
{
}

bool QZTableGridDropForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_watched)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        m_grid->deliverDragEvent(event, m_watched->mapTo(m_grid, QPointF()));
        // Consumed, so the watched widget does not handle the drag itself.
        return true;
    default:
        return false;
    }
}

} // namespace qz
