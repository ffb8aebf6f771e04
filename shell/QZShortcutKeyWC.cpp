/*
 * Wraps one dialog that is created on first use, reused after closing and filled with a single
 * content view. The calls that need the dialog go through window(), so they work in any order.
 * Both widgets are held in QPointers, which turn null when Qt deletes them elsewhere.
 */
#include "shell/QZShortcutKeyWC.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

QZShortcutKeyWC::QZShortcutKeyWC(const QString &windowNibName, const QRectF &windowFrame, QObject *parent)
    : QObject(parent), m_windowNibName(windowNibName), m_windowFrame(windowFrame)
{
}

// The application may have taken its windows down already.
QZShortcutKeyWC::~QZShortcutKeyWC()
{
    // Deletes the content view too, as its child; a null pointer does nothing.
    delete m_window.data();
}

void QZShortcutKeyWC::setWindowFrame(const QRectF &frame)
{
    m_windowFrame = frame;
    // Without a window the frame is only stored, and window() applies it later.
    if (m_window)
        applyFrame();
}

QDialog *QZShortcutKeyWC::window()
{
    if (m_window)
        return m_window;
    // A title and a close button only: no minimise, no zoom.
    m_window = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowCloseButtonHint);
    m_window->setObjectName(m_windowNibName);
    // Closing only hides the dialog, so its content survives until the next showWindow.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->setSizeGripEnabled(false);
    applyFrame();
    return m_window;
}

void QZShortcutKeyWC::applyFrame()
{
    const QSize size = m_windowFrame.size().toSize();
    // An empty size leaves the dialog's size alone; the position is still applied.
    if (size.isValid() && !size.isEmpty())
        m_window->setFixedSize(size);
    m_window->move(m_windowFrame.topLeft().toPoint());
}

void QZShortcutKeyWC::setContentView(QWidget *view)
{
    QDialog *host = window();
    // Must precede the delete, or setting the same view again would destroy it.
    if (view == m_contentView)
        return;
    delete m_contentView.data();
    m_contentView = view;
    if (!view)
        return;
    view->setParent(host);
    view->setGeometry(host->rect());
    // setParent hides a widget, so it has to be shown again.
    view->show();
}

void QZShortcutKeyWC::centerWindow()
{
    QDialog *host = window();
    QScreen *screen = host->screen() ? host->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = host->frameGeometry().size();
    // The available origin matters on a second screen: x 1920, width 1920 and a 400 wide frame
    // give 2680.
    host->move(available.x() + (available.width() - frame.width()) / 2,
               available.y() + (available.height() - frame.height()) / 2);
}

void QZShortcutKeyWC::showWindow()
{
    QDialog *host = window();
    centerWindow();
    host->show();
    // The window system may only now have added the title bar to the frame.
    centerWindow();
    host->raise();
    host->activateWindow();
}
