/*
 * Shows a tool window that leaves the keyboard focus with the window that had it, and takes it
 * down when the focus moves elsewhere. popUpWindow records the focus window, then starts the input
 * monitor and two application connections; popDownWindow ends all of these before it hides the
 * window. A third connection lasts as long as the object and returns focus that arrives while the
 * drop-down is closed. Subclasses choose the monitored events and decide in monitoredEvent what to
 * do with them.
 */
#include "uikit/popups/QZDropDownWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QWindow>

namespace qz {

QZDropDownWindow::QZDropDownWindow(const QRectF &contentRect, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Rounds outwards, so fractional content is not cut: x 0.25 with width 10.5 reaches 10.75 and
    // becomes x 0 with width 11.
    setGeometry(contentRect.toAlignedRect());
    keepActivePalette();
    // Open or closed, a focus the platform hands to this window goes back:
    // a hidden window holding it would leave every field without keys.
    m_handBackConnection = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
        if (!m_isOpen && isThisWindow(focus))
            handFocusBack();
    });
}

QZDropDownWindow::~QZDropDownWindow()
{
    // The window can be destroyed while still open, so the monitor is removed here as well as in
    // popDownWindow.
    if (m_monitor)
        if (QZEventMonitor *monitor = QZEventMonitor::shared())
            monitor->removeMonitor(m_monitor);
    QObject::disconnect(m_focusConnection);
    QObject::disconnect(m_stateConnection);
    QObject::disconnect(m_handBackConnection);
}

void QZDropDownWindow::installContentView(QWidget *view)
{
    // Installing the current view again must not delete it. deleteLater lets a view be replaced
    // from within its own event handler.
    if (m_contentView && m_contentView != view)
        m_contentView->deleteLater();
    m_contentView = view;
    if (!view)
        return;
    // setParent hides a widget, hence the show() below.
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
}

bool QZDropDownWindow::isThisWindow(const QWindow *window) const
{
    // Before the native window exists windowHandle() is null, and without the first test a null
    // focus window would count as this one.
    return window && window == windowHandle();
}

void QZDropDownWindow::popUpWindow()
{
    // A second call while open keeps the recorded window, unless that window has been destroyed.
    if (!m_isOpen || !m_keyWindow) {
        // Never this window itself: the focus it holds is borrowed.
        QWindow *focus = QGuiApplication::focusWindow();
        m_keyWindow = isThisWindow(focus) ? ownerWindow() : focus;
        if (m_keyWindow)
            m_lastKeyWindow = m_keyWindow;
    }
    if (!m_monitor) {
        const QPointer<QZDropDownWindow> self(this);
        m_monitor = QZEventMonitor::shared()->addLocalMonitor(
            monitoredEvents(), [self](QInputEvent *event, QWindow *window) {
                if (self)
                    self->monitoredEvent(event, window);
            });
    }
    if (!m_focusConnection)
        m_focusConnection = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                                    &QZDropDownWindow::keyStatusChanged);
    if (!m_stateConnection)
        m_stateConnection = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                    [this](Qt::ApplicationState state) {
                                        if (state != Qt::ApplicationActive)
                                            popDownWindow();
                                    });
    m_isOpen = true;
    show();
    raise();
}

void QZDropDownWindow::keyStatusChanged(QWindow *focusWindow)
{
    // Some platforms hand the focus to a window on showing it, whatever its
    // flags say: give it back to the window that typed, which did not resign.
    if (isThisWindow(focusWindow)) {
        handFocusBack();
        return;
    }
    // A null focusWindow (no window of the application has the focus) fails this test too and
    // closes the drop-down.
    if (focusWindow && focusWindow == m_keyWindow)
        return;
    popDownWindow();
}

void QZDropDownWindow::popDownWindow()
{
    // Cleared first, so a close() made from windowWillClose passes through closeEvent instead of
    // starting this method again.
    m_isOpen = false;
    if (m_monitor) {
        QZEventMonitor::shared()->removeMonitor(m_monitor);
        m_monitor = 0;
    }
    QObject::disconnect(m_focusConnection);
    QObject::disconnect(m_stateConnection);
    m_focusConnection = {};
    m_stateConnection = {};
    // m_lastKeyWindow stays set, so handFocusBack still has a target once the drop-down is closed.
    m_keyWindow = nullptr;
    const QPointer<QZDropDownWindow> self(this);
    windowWillClose();
    // The hook may delete the window; no member may be touched then.
    if (!self)
        return;
    // Asked before hide(), because hiding can itself move the focus.
    const bool holdsFocus = isThisWindow(QGuiApplication::focusWindow());
    hide();
    if (holdsFocus)
        handFocusBack();
}

void QZDropDownWindow::closeEvent(QCloseEvent *event)
{
    if (m_isOpen) {
        event->ignore();
        popDownWindow();
        return;
    }
    QWidget::closeEvent(event);
}

QWindow *QZDropDownWindow::ownerWindow() const
{
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    return owner ? owner->windowHandle() : nullptr;
}

void QZDropDownWindow::handFocusBack()
{
    QWindow *target = m_keyWindow ? m_keyWindow.data() : m_lastKeyWindow.data();
    if (!target || isThisWindow(target))
        target = ownerWindow();
    if (target && !isThisWindow(target))
        target->requestActivate();
}

void QZDropDownWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

void QZDropDownWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // setPalette sends another PaletteChange while it runs; the flag keeps that from recursing.
    if (event->type() == QEvent::PaletteChange && !m_fixingPalette)
        keepActivePalette();
}

void QZDropDownWindow::keepActivePalette()
{
    m_fixingPalette = true;
    QPalette p = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        p.setBrush(QPalette::Inactive, r, p.brush(QPalette::Active, r));
    }
    setPalette(p);
    m_fixingPalette = false;
}

} // namespace qz
