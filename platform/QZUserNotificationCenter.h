#pragma once

#include "platform/QZUserNotification.h"

#include <QList>
#include <QObject>
#include <QString>

class QZUserNotificationCenterDelegate;
class QZUserNotificationPresenter;

// The program's user notifications: delivers them through the installed
// presenter, keeps the ones on screen, and hands clicks to the delegate.
// Main thread only.
class QZUserNotificationCenter : public QObject
{
    Q_OBJECT

public:
    static QZUserNotificationCenter *defaultUserNotificationCenter();

    // Gives the notice an identifier, keeps it, and shows it unless the
    // delegate refuses; without a presenter it is only kept.
    void deliverNotification(QZUserNotification notification);
    QList<QZUserNotification> deliveredNotifications() const { return m_delivered; }
    void removeDeliveredNotification(const QString &identifier);
    // Takes every notification this program delivered off the screen.
    void removeAllDeliveredNotifications();

    // Not owned; whoever sets it clears it before going away.
    QZUserNotificationCenterDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZUserNotificationCenterDelegate *delegate) { m_delegate = delegate; }
    QZUserNotificationPresenter *presenter() const { return m_presenter; }
    void setPresenter(QZUserNotificationPresenter *presenter) { m_presenter = presenter; }

    // The presenter's reports. A click activates the notice (which leaves the
    // screen) and tells the delegate; a dismissal only takes it away. Both do
    // nothing for a notice no longer delivered.
    void activateNotification(const QString &identifier, QZUserNotification::ActivationType type,
                              int alternateActionIndex = -1);
    void dismissNotification(const QString &identifier);

private:
    QZUserNotificationCenter();

    qsizetype indexOf(const QString &identifier) const;

    QList<QZUserNotification> m_delivered;
    QZUserNotificationCenterDelegate *m_delegate = nullptr;
    QZUserNotificationPresenter *m_presenter = nullptr;
    quint64 m_nextIdentifier = 1;
};
