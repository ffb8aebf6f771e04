#pragma once

#include "platform/QZNotificationCenter.h"

#include <QList>
#include <QObject>

// The enums of the indicator change posts, in order, while it lives.
struct TechSettingsPosts
{
    TechSettingsPosts()
    {
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QStringLiteral("KQZNotificationChangeTechPerfer"), QVariant(),
            [this](const QZNotification &n) { enums.append(n.object.toLongLong()); });
    }
    QObject observer;
    QList<qint64> enums;
};
