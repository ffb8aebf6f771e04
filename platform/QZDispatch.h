#pragma once

#include <QObject>

#include <functional>

// Where work runs: the main thread's event loop, a delay on the shared
// scheduler (so virtual time drives it in tests), or the global thread pool.
class QZDispatch
{
public:
    // Runs fn on a later pass of the main event loop, never inline.
    static void mainAsync(std::function<void()> fn);
    // As above, in context's thread, and not at all if context is gone by then.
    static void mainAsync(QObject *context, std::function<void()> fn);
    // Runs fn on the main thread after delayMs (through QZScheduler::shared()),
    // unless context (when given) has been destroyed by then.
    static void mainAfter(qint64 delayMs, QObject *context, std::function<void()> fn);
    // Runs fn on a thread of the global pool.
    static void globalAsync(std::function<void()> fn);

    static bool isMainThread();
};
