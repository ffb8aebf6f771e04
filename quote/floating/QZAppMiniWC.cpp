/*
 * Builds the mini window the first time window() is asked for it and passes its closing and its
 * loss of active state on to the delegate, if there is one. A window destroyed elsewhere is built
 * anew on the next call.
 */
#include "quote/floating/QZAppMiniWC.h"

#include "quote/floating/QZAppMiniWCDelegate.h"
#include "uikit/views/FloatingWindow.h"

QZAppMiniWC::QZAppMiniWC(const QRect &frame, QZAppMiniWCDelegate *delegate, QObject *parent)
    : QObject(parent), m_frame(frame), m_delegate(delegate)
{
}

QZAppMiniWC::~QZAppMiniWC()
{
    // m_window is a QPointer, so this deletes nothing when the window is already gone.
    delete m_window.data();
}

qz::FloatingWindow *QZAppMiniWC::window()
{
    if (!m_window) {
        m_window = new qz::FloatingWindow(QStringLiteral("迷你小窗"));
        m_window->setObjectName(QStringLiteral("miniWindow"));
        m_window->setGeometry(m_frame);
        m_window->setFixedSize(m_frame.size());
        connect(m_window, &qz::FloatingWindow::windowWillClose, this, [this] {
            if (m_delegate)
                m_delegate->miniWcWindowWillClose(this);
        });
        connect(m_window, &qz::FloatingWindow::windowDidResignKey, this, [this] {
            if (m_delegate)
                m_delegate->miniWcWindowDidResignKey(this);
        });
    }
    return m_window;
}
