/*
 * Paints a window's header strip and turns repeated left presses on it into a delayed zoom or
 * restore of that window. An event filter on the enclosing window keeps the full-screen state
 * current and repaints the title when activation changes; it moves along when the header gets a
 * new parent. Both mouse handlers feed pressed(), which counts the click, gathers the window's
 * state for QZHeaderZoomRule and schedules the geometry it decides on. The frame saved by a zoom
 * is what a later restore goes back to.
 */
#include "uikit/views/QMSimpleHeaderView.h"

#include "common/QZRoundedRectangle.h"
#include "platform/QZClock.h"
#include "platform/QZScheduler.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZHeaderZoomRule.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <limits>

QMSimpleHeaderView::QMSimpleHeaderView(QWidget *parent)
    : QZBaseView(parent)
{
    setObjectName(QStringLiteral("headerView"));
    watchWindow();
}

void QMSimpleHeaderView::setBackgroundColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

QColor QMSimpleHeaderView::effectiveTitleColor() const
{
    if (m_titleColor.isValid())
        return m_titleColor;
    // The active window gets the darker grey, 50 against 80, unless a valid title colour was set.
    const int grey = isActiveWindow() ? 50 : 80;
    return QColor(grey, grey, grey);
}

void QMSimpleHeaderView::watchWindow()
{
    QWidget *win = window();
    if (win == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // A header without a parent is its own window; it is not watched, and pressed() does not zoom
    // it either.
    m_watchedWindow = win != this ? win : nullptr;
    if (m_watchedWindow) {
        m_watchedWindow->installEventFilter(this);
        m_isFullScreen = m_watchedWindow->isFullScreen();
    }
}

bool QMSimpleHeaderView::event(QEvent *event)
{
    // The constructor may run before the header sits in its final window, so the filter is moved
    // whenever the parent changes.
    if (event->type() == QEvent::ParentChange)
        watchWindow();
    return QZBaseView::event(event);
}

bool QMSimpleHeaderView::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::WindowStateChange, m_watchedWindow))
        m_isFullScreen = m_watchedWindow->isFullScreen();
    else if (qz::isEventFor(watched, event, QEvent::ActivationChange, m_watchedWindow))
        update(); // the title's grey follows the active state
    return QZBaseView::eventFilter(watched, event);
}

void QMSimpleHeaderView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in the y-up measure, top corners rounded.
    const QRectF bounds(0, 0, width(), height());
    const QPainterPath path = QZRoundedRectangle::bezierPathWithRoundedRect(
        bounds, 4, QZRoundedRectangle::TopLeft | QZRoundedRectangle::TopRight);
    painter.save();
    // Maps y to height minus y: in a strip 22 high, the path's upper edge at y 22 lands on widget
    // row 0, so the rounded corners end up on top.
    painter.translate(0, height());
    painter.scale(1, -1);
    painter.fillPath(path, m_fillColor.isValid() ? m_fillColor : QColor(Qt::white));
    // The flip must be undone before the title is drawn, or the text would come out mirrored.
    painter.restore();
    if (!m_drawTitle)
        return;
    QFont font = QApplication::font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(effectiveTitleColor());
    painter.drawText(rect(), Qt::AlignCenter, window() ? window()->windowTitle() : QString());
}

void QMSimpleHeaderView::mousePressEvent(QMouseEvent *event)
{
    pressed(event);
}

void QMSimpleHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt follows the second press of a pair with a double click of the same
    // moment; that one is not a press of its own. A double click that comes
    // alone stands for the press.
    if (m_clickCounter.count() > 0 && event->timestamp() == m_lastPressTimestamp)
        return;
    pressed(event);
}

void QMSimpleHeaderView::pressed(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Ignoring the event lets Qt offer it to the parent widget; such presses do not enter the
        // click count.
        event->ignore();
        return;
    }
    // Qt names no counts above two, so presses are counted here.
    // Where in the header the presses fall does not matter here.
    m_clickCounter.setInterval(QApplication::doubleClickInterval());
    m_clickCounter.setDistance(std::numeric_limits<double>::infinity());
    m_clickCounter.press(QZClock::shared()->currentMSecsSinceEpoch(), event->position());
    m_lastPressTimestamp = event->timestamp();

    QWidget *win = window();
    if (!win || win == this)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    qz::QZHeaderZoomRule::Input input;
    input.point = QZFlipGeometry::toQt(event->position(), height(), false);
    input.headerSize = size();
    input.clickCount = m_clickCounter.count();
    input.fullScreen = m_isFullScreen;
    input.windowSize = win->size();
    input.windowMaximumSize = win->maximumSize();
    // The available geometry leaves out space reserved by system bars. The target is rounded
    // before it enters the input, so the rule judges the same whole-number frame that
    // setGeometry() later applies.
    const QRect target = qz::QZHeaderZoomRule::zoomTarget(screen->availableGeometry()).toRect();
    input.target = target;
    input.preWinFrame = m_preWinFrame;

    QRect next;
    switch (qz::QZHeaderZoomRule::decide(input)) {
    case qz::QZHeaderZoomRule::Action::None:
        return;
    case qz::QZHeaderZoomRule::Action::Restore:
        next = m_preWinFrame;
        break;
    case qz::QZHeaderZoomRule::Action::Zoom:
        // Saved now, while the window still has its old frame. A window of 800 by 600 at (100,
        // 100) is stored like that, and a later Restore returns it there without clearing the
        // stored frame.
        m_preWinFrame = win->geometry();
        next = target;
        break;
    }
    // The window may be destroyed during the delay, so the callback holds a guarded pointer. The
    // frame is captured by value and no longer follows m_preWinFrame.
    QPointer<QWidget> zoomedWindow(win);
    QZScheduler::shared()->after(qz::QZHeaderZoomRule::kDelayMs, this, [zoomedWindow, next] {
        if (zoomedWindow)
            zoomedWindow->setGeometry(next);
    });
}
