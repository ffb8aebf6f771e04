#pragma once

struct QZUserNotification;
class QZUserNotificationCenter;

// Told about the centre's notices; every call has an empty default.
class QZUserNotificationCenterDelegate
{
public:
    virtual ~QZUserNotificationCenterDelegate() = default;

    // False keeps the notice in the delivered list without showing it.
    virtual bool userNotificationCenterShouldPresentNotification(
        QZUserNotificationCenter *center, const QZUserNotification &notification)
    {
        (void)center;
        (void)notification;
        return true;
    }
    virtual void userNotificationCenterDidDeliverNotification(
        QZUserNotificationCenter *center, const QZUserNotification &notification)
    {
        (void)center;
        (void)notification;
    }
    // The notice was clicked: its activation type and menu index are set.
    virtual void userNotificationCenterDidActivateNotification(
        QZUserNotificationCenter *center, const QZUserNotification &notification)
    {
        (void)center;
        (void)notification;
    }
};
