#pragma once

#include <QObject>

// Tells when the desktop session's screen locks and unlocks. Listens on the
// session bus for ActiveChanged(bool) of the freedesktop screen saver and of
// GNOME's, which GNOME sends instead; the two may both arrive for one lock,
// so only a change of state is reported. Without a session bus it reports
// nothing. activeChanged() is where the bus enters, and where tests drive it.
class QZScreenLockWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QZScreenLockWatcher(QObject *parent = nullptr);

    // Subscribes to both signals; false when there is no session bus.
    bool start();

    bool isLocked() const { return m_locked; }

public Q_SLOTS:
    void activeChanged(bool active);

Q_SIGNALS:
    void screenLocked();
    void screenUnlocked();

private:
    bool m_locked = false;
};
