#pragma once

#include <QString>

struct QZUserNotification;

// What puts the centre's notices on screen. The shell installs its notice
// window at start-up; tests install a recording one. Main thread only.
class QZUserNotificationPresenter
{
public:
    virtual ~QZUserNotificationPresenter() = default;

    virtual void presentNotification(const QZUserNotification &notification) = 0;
    virtual void withdrawNotification(const QString &identifier) = 0;
    virtual void withdrawAllNotifications() = 0;
    virtual void playDefaultSound() = 0;
};
