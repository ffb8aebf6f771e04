#pragma once

#include <QPointF>

class QEvent;
class RoundWindowFrameView;

// What a borderless window's frame view reports to the menu shown in it.
// Points are in the window's measure (y up from its bottom left). Every call
// is optional. Not owned: it must outlive the frame view or be cleared first.
class TableDetectionDelegate
{
public:
    virtual ~TableDetectionDelegate() = default;

    virtual void mouseMovedIntoLocation(const QPointF &location) { (void)location; }
    virtual void mouseMovedOutOfViewToLoc(const QPointF &location) { (void)location; }
    virtual void mouseDownAtLocation(const QPointF &location) { (void)location; }
    virtual void escapeKeyPressed() {}
    virtual void returnKeyPressed() {}
    virtual void roundWindowViewMouseEntered(RoundWindowFrameView *view, QEvent *event)
    {
        (void)view;
        (void)event;
    }
    virtual void roundWindowViewMouseExited(RoundWindowFrameView *view, QEvent *event)
    {
        (void)view;
        (void)event;
    }
};
