#pragma once

#include <QPointF>

// Told when the mouse enters or leaves a row view, with the point in the
// window's coordinates. Both optional.
class TableMoveInOutDelegate
{
public:
    virtual ~TableMoveInOutDelegate() = default;

    virtual void mouseMovedIntoLocation(const QPointF &windowPoint) { (void)windowPoint; }
    virtual void mouseMovedOutOfViewToLoc(const QPointF &windowPoint) { (void)windowPoint; }
};
