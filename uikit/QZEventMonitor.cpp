#include "uikit/QZEventMonitor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace qz {

namespace {

QZEventMonitor::EventType monitoredTypeOf(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return QZEventMonitor::KeyDown;
    case QEvent::MouseMove:
        return QZEventMonitor::MouseMoved;
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<const QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton)
            return QZEventMonitor::LeftMouseDown;
        if (button == Qt::RightButton)
            return QZEventMonitor::RightMouseDown;
        return QZEventMonitor::OtherMouseDown;
    }
    default:
        return QZEventMonitor::EventType(0);
    }
}

// An open menu tracks the pointer and the keys itself, as a platform menu
// does: what it is handed (Esc that closes it, the click that picks an item)
// is the menu's, and no monitor of the application sees it.
bool isOpenMenuWindow(const QWindow *window)
{
    const QWidget *popup = QApplication::activePopupWidget();
    return popup && qobject_cast<const QMenu *>(popup) && popup->windowHandle() == window;
}

} // namespace

QZEventMonitor *QZEventMonitor::shared()
{
    static QPointer<QZEventMonitor> monitor;
    if (!monitor && QCoreApplication::instance())
        monitor = new QZEventMonitor(QCoreApplication::instance());
    return monitor;
}

QZEventMonitor::QZEventMonitor(QObject *parent) : QObject(parent)
{
    parent->installEventFilter(this);
}

QZEventMonitor::Token QZEventMonitor::addLocalMonitor(EventMask mask, Handler handler)
{
    const Token token = m_nextToken++;
    m_entries.append({token, mask, std::move(handler)});
    return token;
}

void QZEventMonitor::removeMonitor(Token token)
{
    m_entries.removeIf([token](const Entry &entry) { return entry.token == token; });
}

bool QZEventMonitor::isRegistered(Token token) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [token](const Entry &entry) { return entry.token == token; });
}

QWidget *QZEventMonitor::topLevelWidgetOf(const QWindow *window)
{
    if (!window)
        return nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

bool QZEventMonitor::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets see the same event again after its window; only the window's
    // turn counts.
    if (m_entries.isEmpty() || !watched->isWindowType())
        return false;
    const EventType type = monitoredTypeOf(event);
    if (type == EventType(0))
        return false;
    auto *window = static_cast<QWindow *>(watched);
    if (isOpenMenuWindow(window))
        return false;
    auto *input = static_cast<QInputEvent *>(event);
    // Handlers may add or remove monitors, their own included.
    const QList<Entry> entries = m_entries;
    for (const Entry &entry : entries) {
        if (entry.mask.testFlag(type) && isRegistered(entry.token))
            entry.handler(input, window);
    }
    return false;
}

} // namespace qz
