/*
 * Draws a thin line and repaints when another item of the menu is highlighted, which it learns
 * from the notification centre.
 */
#include "uikit/popups/QZMenuSeparator.h"

#include "platform/QZNotificationCenter.h"
#include "uikit/popups/QZSimulatedMenuNotifications.h"

#include <QPainter>
#include <QPalette>

QZMenuSeparator::QZMenuSeparator(QWidget *parent)
    : QZBaseView(parent)
{
    setObjectName(QStringLiteral("simulatedMenuSeparator"));
    resize(width(), kHeight);
    QZNotificationCenter::defaultCenter()->addObserver(
        this, QString::fromLatin1(qz::kSimulatedMenuItemHighlighted), {},
        [this](const QZNotification &n) { redrawIfNeeded(n); });
}

// The observer block captures this, so it must be gone before the object is.
QZMenuSeparator::~QZMenuSeparator()
{
    QZNotificationCenter::defaultCenter()->removeObserver(this);
}

// A notification about the separator itself causes no repaint.
void QZMenuSeparator::redrawIfNeeded(const QZNotification &notification)
{
    if (notification.object.value<QObject *>() != this)
        update();
}

// At the full height of 11 the band runs from y 4 to 5.
void QZMenuSeparator::paintEvent(QPaintEvent *event)
{
    QZBaseView::paintEvent(event);
    QPainter painter(this);
    // A 1-point band 6 points up from the foot.
    painter.fillRect(QRectF(0, height() - 6.0 - 1.0, width(), 1.0), palette().color(QPalette::Mid));
}
