/*
 * Raises or lowers a widget among its siblings, provided the given superview really is its parent.
 */
#include "uikit/QZViewSubViews.h"

#include <QWidget>

void QZViewSubViews::bringSubviewToFront(QWidget *superview, QWidget *view)
{
    if (view && superview && view->parentWidget() == superview)
        view->raise();
}

void QZViewSubViews::sendSubviewToBack(QWidget *superview, QWidget *view)
{
    if (view && superview && view->parentWidget() == superview)
        view->lower();
}
