/*
 * Keeps an ordered list of item widgets, stacks them downwards and paints the rounded background.
 * Setting the items does not position them, so layout() has to follow; a later resize changes
 * their widths but not their places.
 */
#include "uikit/popups/QZMenuView.h"

#include <QPainter>
#include <QPainterPath>

QZMenuView::QZMenuView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("simulatedMenuView"));
    setMouseTracking(true);
}

// Views that were destroyed or moved to another parent drop out here, so the list may be shorter
// than the one set.
QList<QWidget *> QZMenuView::itemViews() const
{
    QList<QWidget *> views;
    for (const QPointer<QWidget> &view : m_items)
        if (view && view->parentWidget() == this)
            views.append(view);
    return views;
}

void QZMenuView::setItemViews(const QList<QWidget *> &views)
{
    m_items.clear();
    for (QWidget *view : views) {
        if (view->parentWidget() != this) {
            view->setParent(this);
            view->resize(width(), view->height());
        }
        // Qt hides a widget when its parent changes, so it must be shown again.
        view->show();
        m_items.append(view);
    }
}

void QZMenuView::layout()
{
    layout(itemViews());
}

// Heights of 19, 11 and 19 put the views at y 5, 24 and 35.
void QZMenuView::layout(const QList<QWidget *> &views)
{
    int y = kMargin;
    for (QWidget *view : views) {
        view->setGeometry(view->x(), y, width(), view->height());
        y += view->height();
    }
}

void QZMenuView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0.5, 0, -0.5), 10, 10);
    painter.fillPath(path, kFillColor);
    QPen pen(kFillColor);
    pen.setWidthF(0.5);
    painter.strokePath(path, pen);
}

void QZMenuView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Items follow the width.
    for (QWidget *view : itemViews())
        view->resize(width(), view->height());
}
