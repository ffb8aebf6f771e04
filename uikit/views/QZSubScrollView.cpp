/*
 * Passes the parent on to the scroll view base class.
 */
#include "uikit/views/QZSubScrollView.h"

QZSubScrollView::QZSubScrollView(QWidget *parent)
    : QZScrollView(parent)
{
}
