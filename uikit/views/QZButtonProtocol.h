#pragma once

class QEvent;
class QMouseEvent;
class QZButton;

// What a QZButton tells its delegate. Every callback is optional: the
// defaults do nothing. The delegate is not owned and must outlive the button
// or be cleared from it first.
class QZButtonProtocol
{
public:
    virtual ~QZButtonProtocol() = default;

    virtual void qzButtonMouseEntered(QZButton *button, QEvent *event)
    {
        (void)button;
        (void)event;
    }
    virtual void qzButtonMouseExited(QZButton *button, QEvent *event)
    {
        (void)button;
        (void)event;
    }
    virtual void qzButtonMouseDown(QZButton *button, QMouseEvent *event)
    {
        (void)button;
        (void)event;
    }
    virtual void qzButtonMouseUp(QZButton *button, QMouseEvent *event)
    {
        (void)button;
        (void)event;
    }
};
