/*
 * Subscribes one slot to the ActiveChanged signal of each listed screen saver source and folds
 * what arrives into a single locked state. start() makes the subscriptions; after that the event
 * loop calls activeChanged().
 */
#include "platform/QZScreenLockWatcher.h"

#include "platform/QZPlatformLog.h"

#include <QDBusConnection>

namespace {

struct QZScreenSaverSource
{
    const char *path;
    const char *interface;
};

constexpr QZScreenSaverSource kQZScreenSaverSources[] = {
    {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"/org/gnome/ScreenSaver", "org.gnome.ScreenSaver"},
};

} // namespace

QZScreenLockWatcher::QZScreenLockWatcher(QObject *parent) : QObject(parent) {}

bool QZScreenLockWatcher::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lcPlatform) << "no session bus: screen lock is not followed";
        return false;
    }
    bool any = false;
    for (const QZScreenSaverSource &source : kQZScreenSaverSources) {
        // The empty service name accepts the signal from any sender. |= does not short-circuit, so
        // each source is tried even after one has succeeded.
        any |= bus.connect(QString(), QLatin1String(source.path),
                           QLatin1String(source.interface), QStringLiteral("ActiveChanged"), this,
                           SLOT(activeChanged(bool)));
    }
    return any;
}

void QZScreenLockWatcher::activeChanged(bool active)
{
    if (active == m_locked)
        return;
    // Stored before the emit, so a slot that asks isLocked() gets the new state.
    m_locked = active;
    if (active)
        Q_EMIT screenLocked();
    else
        Q_EMIT screenUnlocked();
}
