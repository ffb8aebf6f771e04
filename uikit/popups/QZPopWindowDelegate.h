#pragma once

class QInputEvent;
class QZPopWindow;

// What an open QZPopWindow tells its owner. All optional.
class QZPopWindowDelegate
{
public:
    virtual ~QZPopWindowDelegate() = default;

    // A mouse move or a key press anywhere in the application; the event's
    // type tells which.
    virtual void qzPopWindowMouseMoved(QZPopWindow *window, QInputEvent *event)
    {
        (void)window;
        (void)event;
    }
    // A mouse press anywhere in the application, before it is delivered.
    virtual void qzPopWindowMouseDown(QZPopWindow *window, QInputEvent *event)
    {
        (void)window;
        (void)event;
    }
    virtual void qzPopWindowWillClosed(QZPopWindow *window) { (void)window; }
};
