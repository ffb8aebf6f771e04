#include "shell/QZKeyboardElf.h"

#include "shell/KeyboardElfDelegate.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

QZKeyboardElf::QZKeyboardElf(QObject *parent) : QObject(parent)
{
    beginMonitor();
}

QZKeyboardElf::~QZKeyboardElf()
{
    endMonitor();
}

void QZKeyboardElf::beginMonitor()
{
    if (m_eventMonitor)
        return;
    const QPointer<QZKeyboardElf> self(this);
    m_eventMonitor = qz::QZEventMonitor::shared()->addLocalMonitor(
        qz::QZEventMonitor::KeyDown, [self](QInputEvent *event, QWindow *window) {
            if (self && event->type() == QEvent::KeyPress)
                self->keyDown(static_cast<QKeyEvent *>(event), window);
        });
}

void QZKeyboardElf::endMonitor()
{
    if (!m_eventMonitor)
        return;
    qz::QZEventMonitor::shared()->removeMonitor(m_eventMonitor);
    m_eventMonitor = 0;
}

bool QZKeyboardElf::isInputKey(const QKeyEvent *event)
{
    // Shift and Caps Lock still type text; the others make shortcuts.
    if (event->modifiers() &
        (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier))
        return false;
    // Qt does not mark movement and function keys with modifiers: named here.
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Help:
        return false;
    default:
        return true;
    }
}

void QZKeyboardElf::keyDown(QKeyEvent *event, QWindow *window)
{
    // Pressing a modifier alone is no key press of its own: it only changes
    // the modifiers of the next one.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return;
    default:
        break;
    }
    auto *delegate = dynamic_cast<KeyboardElfDelegate *>(m_delegate.data());
    if (!delegate)
        return;
    // The delegate may end this object from its handler.
    const QPointer<QZKeyboardElf> self(this);
    delegate->keyboardElfDidEvent(this, event);
    if (!self || !m_delegate)
        return;
    const bool inMainWindow = m_mainWindow && window && m_mainWindow->windowHandle() == window;
    if (inMainWindow && isInputKey(event))
        delegate->keyboardElfDidInput(this, event);
}
