#pragma once

#include <QObject>
#include <QStringList>

// The program's user notifications as the desktop shows them. For now it
// knows only how to take back what it delivered; delivering comes with the
// main window's notices.
class QZUserNotificationCenter : public QObject
{
    Q_OBJECT

public:
    static QZUserNotificationCenter *defaultUserNotificationCenter();

    // Takes every notification this program delivered off the desktop.
    void removeAllDeliveredNotifications();

private:
    QZUserNotificationCenter();

    // Identifiers of the notifications delivered and not yet removed.
    QStringList m_delivered;
};
