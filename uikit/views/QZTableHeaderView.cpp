#include "uikit/views/QZTableHeaderView.h"

#include <QMouseEvent>

QZTableHeaderView::QZTableHeaderView(QWidget *parent)
    : qz::QZHeaderViewBase(parent)
{
    setObjectName(QStringLiteral("tableHeaderView"));
}

void QZTableHeaderView::mousePressEvent(QMouseEvent *event)
{
    // Ignored, so Qt hands the press on to the parent.
    event->ignore();
}
