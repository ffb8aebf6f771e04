#pragma once

#include <QRect>

class QMouseEvent;
class QZTextViewCursor;

// Told where the caret of a text view stands and of its clicks.
class QZTextViewDelegate
{
public:
    virtual ~QZTextViewDelegate() = default;

    // The caret's rectangle in the view's (viewport's) coordinates, once per move.
    virtual void insertionPointInRect(const QRect &rect) { (void)rect; }
    // After the view has handled the press.
    virtual void mouseDownClick(QZTextViewCursor *textView, QMouseEvent *event)
    {
        (void)textView;
        (void)event;
    }
};
