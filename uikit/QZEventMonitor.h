#pragma once

#include <QFlags>
#include <QObject>

#include <functional>

class QInputEvent;
class QWidget;
class QWindow;

namespace qz {

// The application's one input watcher: every key press, mouse press and mouse
// move is handed to the registered handlers before it is delivered, and is
// always delivered afterwards. Each event is seen once, where Qt first offers
// it to its window, so an event that propagates through several widgets still
// makes one call. What an open menu (a QMenu) is handed is the menu's own
// and is not handed out. Main thread only.
class QZEventMonitor : public QObject
{
    Q_OBJECT

public:
    enum EventType {
        KeyDown = 0x1,
        LeftMouseDown = 0x2,
        RightMouseDown = 0x4,
        OtherMouseDown = 0x8,
        MouseMoved = 0x10,
        AnyMouseDown = LeftMouseDown | RightMouseDown | OtherMouseDown,
    };
    Q_DECLARE_FLAGS(EventMask, EventType)

    // The event and the window it is for.
    using Handler = std::function<void(QInputEvent *event, QWindow *window)>;
    using Token = quint64;

    // Made on first use, once an application exists; lives as long as it.
    static QZEventMonitor *shared();
    // The top-level widget a monitored event's window belongs to; null for a
    // window of no widget.
    static QWidget *topLevelWidgetOf(const QWindow *window);

    // A token for removeMonitor; never 0.
    Token addLocalMonitor(EventMask mask, Handler handler);
    // Unknown or 0 tokens are ignored. A handler removed while an event is
    // being handed out is not called for it.
    void removeMonitor(Token token);
    int monitorCount() const { return int(m_entries.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QZEventMonitor(QObject *parent);

    struct Entry
    {
        Token token;
        EventMask mask;
        Handler handler;
    };
    bool isRegistered(Token token) const;

    QList<Entry> m_entries;
    Token m_nextToken = 1;
};

} // namespace qz

Q_DECLARE_OPERATORS_FOR_FLAGS(qz::QZEventMonitor::EventMask)
