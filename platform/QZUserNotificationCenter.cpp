#include "platform/QZUserNotificationCenter.h"

#include "platform/QZPlatformLog.h"

QZUserNotificationCenter::QZUserNotificationCenter() = default;

QZUserNotificationCenter *QZUserNotificationCenter::defaultUserNotificationCenter()
{
    static QZUserNotificationCenter *center = new QZUserNotificationCenter();
    return center;
}

void QZUserNotificationCenter::removeAllDeliveredNotifications()
{
    if (!m_delivered.isEmpty())
        qCInfo(lcPlatform) << "removing" << m_delivered.size() << "delivered notifications";
    m_delivered.clear();
}
