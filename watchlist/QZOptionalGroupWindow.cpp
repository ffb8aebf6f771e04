/*
 * Hosts one dialog view in a fixed-size top-level window and closes that window on a press
 * elsewhere. The window is built lazily by window(), setContentView() swaps the view inside it,
 * and becomeFirstResponder() starts a mouse-press monitor that popDownWindow() ends. Closing hides
 * the window without deleting it, so the same one can be shown again.
 */
#include "watchlist/QZOptionalGroupWindow.h"

#include "uikit/QZEventMonitor.h"
#include "watchlist/QZOptionalSubWindow.h"

#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

QZOptionalGroupWindow::QZOptionalGroupWindow(const QString &windowNibName,
                                             const QRectF &windowFrame, QObject *parent)
    : QObject(parent), m_windowNibName(windowNibName), m_windowFrame(windowFrame)
{}

QZOptionalGroupWindow::~QZOptionalGroupWindow()
{
    // The monitor is removed before the window goes, so no press is reported for a half-destroyed
    // object.
    if (m_monitor)
        qz::QZEventMonitor::shared()->removeMonitor(m_monitor);
    // The dialog's view goes back to the dialog, which deletes it.
    if (m_contentView && m_contentView->parentWidget() == m_window)
        m_contentView->setParent(nullptr);
    delete m_window.data();
}

QWidget *QZOptionalGroupWindow::window()
{
    if (m_window)
        return m_window;
    m_window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint);
    m_window->setObjectName(m_windowNibName);
    m_window->setWindowTitle(QStringLiteral("自选分组"));
    m_window->setFixedSize(m_windowFrame.size().toSize());
    m_window->move(m_windowFrame.topLeft().toPoint());
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    return m_window;
}

void QZOptionalGroupWindow::setContentView(QWidget *view)
{
    QWidget *host = window();
    if (view == m_contentView)
        return;
    // Taking the old view out clears its parent, so deleting the window later doesn't delete a
    // view that belongs to its dialog.
    if (m_contentView && m_contentView->parentWidget() == host) {
        m_contentView->hide();
        m_contentView->setParent(nullptr);
    }
    m_contentView = view;
    if (!view)
        return;
    view->setParent(host);
    host->layout()->addWidget(view);
    view->show();
}

void QZOptionalGroupWindow::becomeFirstResponder()
{
    // A second call keeps the running monitor, so there is one id to remove later.
    if (!m_monitor) {
        QPointer<QZOptionalGroupWindow> self(this);
        m_monitor = qz::QZEventMonitor::shared()->addLocalMonitor(
            qz::QZEventMonitor::AnyMouseDown, [self](QInputEvent *, QWindow *window) {
                if (!self)
                    return;
                QWidget *hit = qz::QZEventMonitor::topLevelWidgetOf(window);
                if (hit && (hit == self->m_window || qobject_cast<QZOptionalSubWindow *>(hit)))
                    return;
                // Closing here would delete what the press is being
                // delivered to; close once it was.
                QMetaObject::invokeMethod(self, [self] { if (self) self->popDownWindow(); }, Qt::QueuedConnection);
            });
    }
    if (m_contentView)
        m_contentView->setFocus(Qt::OtherFocusReason);
}

void QZOptionalGroupWindow::popDownWindow()
{
    if (m_monitor) {
        qz::QZEventMonitor::shared()->removeMonitor(m_monitor);
        // A zero id lets the next becomeFirstResponder() install a fresh monitor.
        m_monitor = 0;
    }
    if (m_window)
        m_window->close();
}
