#pragma once

class QWidget;

// Stacking order among a widget's children.
class QZViewSubViews
{
public:
    QZViewSubViews() = delete;

    // Puts a direct child above (or below) all its siblings. A null view or a
    // view with another parent is left alone.
    static void bringSubviewToFront(QWidget *superview, QWidget *view);
    static void sendSubviewToBack(QWidget *superview, QWidget *view);
};
