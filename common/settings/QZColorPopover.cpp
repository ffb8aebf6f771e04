/*
 * Places a frameless pop-up window next to a rectangle and optionally fades it in. The content has
 * to be set before showing, because setContentView fixes the window's size and showRelativeToRect
 * computes the position from it.
 */
#include "common/settings/QZColorPopover.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>

namespace {

constexpr int kQzColorPopoverGap = 2;
constexpr int kQzColorPopoverFadeMs = 150;

} // namespace

QZColorPopover::QZColorPopover(QWidget *well)
    : QWidget(well, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("popover"));
}

void QZColorPopover::setContentView(QWidget *view)
{
    // Without this return, setting the same view again would delete it below and then go on using
    // it.
    if (m_contentView == view)
        return;
    delete m_contentView.data();
    m_contentView = view;
    if (!view)
        return;
    view->setParent(this);
    view->move(0, 0);
    setFixedSize(view->size());
}

void QZColorPopover::showRelativeToRect(const QRect &globalRect)
{
    const QSize size = this->size();
    // QRect::bottom() is the last row inside, hence the + 1: a rectangle with top 100 and height
    // 20 has bottom 119, so the window starts at 122, leaving a gap of two.
    QPoint origin(globalRect.center().x() - size.width() / 2, globalRect.bottom() + 1 + kQzColorPopoverGap);
    QScreen *screen = QGuiApplication::screenAt(globalRect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        if (origin.y() + size.height() > available.bottom() + 1)
            origin.setY(globalRect.top() - kQzColorPopoverGap - size.height());
        // The inner qMax keeps the upper limit from dropping below the lower one when the pop-up
        // is wider than the screen; it then starts at the left edge.
        origin.setX(qBound(available.left(), origin.x(), qMax(available.left(), available.right() + 1 - size.width())));
    }
    move(origin);
    show();
}

void QZColorPopover::mousePressEvent(QMouseEvent *event)
{
    // A pop-up sees the click that closes it. When that click is on the well,
    // it must not reach the well again, or the well would open it anew.
    const QPoint global = event->globalPosition().toPoint();
    if (!rect().contains(event->position().toPoint())) {
        QWidget *well = parentWidget();
        if (well && QRect(well->mapToGlobal(QPoint(0, 0)), well->size()).contains(global))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    QWidget::mousePressEvent(event);
}

void QZColorPopover::showEvent(QShowEvent *event)
{
    // Reset on each show, or one closing click on the well would keep later outside clicks from
    // reaching other widgets.
    setAttribute(Qt::WA_NoMouseReplay, false);
    QWidget::showEvent(event);
    if (!m_animates)
        return;
    if (!m_fade) {
        m_fade = new QPropertyAnimation(this, "windowOpacity", this);
        m_fade->setDuration(kQzColorPopoverFadeMs);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
    }
    // Starting a running animation has no effect, so it is stopped first and the fade begins again
    // from transparent.
    m_fade->stop();
    m_fade->start();
}
