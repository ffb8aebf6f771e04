#pragma once

#include "uikit/views/QZColorClickView.h"

class FlippedViewDelegate;

// A container measured from the top left, with an optional background,
// that reports left presses and right releases.
class QZFlippedView : public qz::QZColorClickView
{
    Q_OBJECT

public:
    explicit QZFlippedView(QWidget *parent = nullptr);

    bool isFlipped() const { return true; }

    FlippedViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FlippedViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void leftPressed(QMouseEvent *event) override;
    // Activates and raises the window first.
    void rightReleased(QMouseEvent *event) override;

private:
    FlippedViewDelegate *m_delegate = nullptr;
};
