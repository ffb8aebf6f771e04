/*
 * Keeps the list of delivered notices and stands between the presenter, which shows them, and the
 * delegate, which is asked before showing and told afterwards. The presenter reports a click or a
 * dismissal by the identifier given at delivery, and either one takes the notice off the list.
 */
#include "platform/QZUserNotificationCenter.h"

#include "platform/QZPlatformLog.h"
#include "platform/QZUserNotificationCenterDelegate.h"
#include "platform/QZUserNotificationPresenter.h"

QZUserNotificationCenter::QZUserNotificationCenter() = default;

QZUserNotificationCenter *QZUserNotificationCenter::defaultUserNotificationCenter()
{
    static QZUserNotificationCenter *center = new QZUserNotificationCenter();
    return center;
}

void QZUserNotificationCenter::deliverNotification(QZUserNotification notification)
{
    // Replaces whatever the caller had set. The counter only goes up (qz-notice-1, qz-notice-2),
    // so a late report about an old notice cannot hit a newer one.
    notification.identifier = QStringLiteral("qz-notice-%1").arg(m_nextIdentifier++);
    notification.activationType = QZUserNotification::ActivationType::None;
    notification.alternateActionIndex = -1;
    // Listed before the delegate and presenter are called, so a call back from either already
    // finds the notice.
    m_delivered.append(notification);
    const bool present =
        !m_delegate || m_delegate->userNotificationCenterShouldPresentNotification(this, notification);
    if (present && m_presenter) {
        if (notification.defaultSound)
            m_presenter->playDefaultSound();
        m_presenter->presentNotification(notification);
    }
    // Told even when the notice was refused or there is no presenter.
    if (m_delegate)
        m_delegate->userNotificationCenterDidDeliverNotification(this, notification);
}

qsizetype QZUserNotificationCenter::indexOf(const QString &identifier) const
{
    for (qsizetype i = 0; i < m_delivered.size(); ++i) {
        if (m_delivered.at(i).identifier == identifier)
            return i;
    }
    return -1;
}

void QZUserNotificationCenter::removeDeliveredNotification(const QString &identifier)
{
    const qsizetype index = indexOf(identifier);
    if (index < 0)
        return;
    // Off the list before the presenter is called: if it answers with a dismissal, indexOf() finds
    // nothing and the call ends there.
    m_delivered.removeAt(index);
    if (m_presenter)
        m_presenter->withdrawNotification(identifier);
}

void QZUserNotificationCenter::removeAllDeliveredNotifications()
{
    if (!m_delivered.isEmpty())
        qCInfo(lcPlatform) << "removing" << m_delivered.size() << "delivered notifications";
    m_delivered.clear();
    if (m_presenter)
        m_presenter->withdrawAllNotifications();
}

void QZUserNotificationCenter::activateNotification(const QString &identifier,
                                                    QZUserNotification::ActivationType type,
                                                    int alternateActionIndex)
{
    const qsizetype index = indexOf(identifier);
    if (index < 0)
        return;
    // Taken out as a copy, so the delegate still gets the full notice, with the click recorded,
    // after it has left the list.
    QZUserNotification notification = m_delivered.takeAt(index);
    notification.activationType = type;
    notification.alternateActionIndex = alternateActionIndex;
    if (m_presenter)
        m_presenter->withdrawNotification(identifier);
    if (m_delegate)
        m_delegate->userNotificationCenterDidActivateNotification(this, notification);
}

void QZUserNotificationCenter::dismissNotification(const QString &identifier)
{
    removeDeliveredNotification(identifier);
}
