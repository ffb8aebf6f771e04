#pragma once

class QInputEvent;
class QZPopSearchWindow;

// What an open QZPopSearchWindow tells its owner. Optional.
class QZPopSearchWindowDelegate
{
public:
    virtual ~QZPopSearchWindowDelegate() = default;

    // A mouse press or a key press anywhere in the application.
    virtual void qzPopSearchWindowMouseDown(QZPopSearchWindow *window, QInputEvent *event)
    {
        (void)window;
        (void)event;
    }
};
