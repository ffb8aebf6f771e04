#pragma once

#include "platform/QZNotificationCenter.h"

#include <QObject>

// Counts the "ClinchaDealNotification" posts (the deal notice an unlock
// with Level-2 quotes posts) while it lives.
class QZDealNoticeCounter
{
public:
    QZDealNoticeCounter()
    {
        QZNotificationCenter::defaultCenter()->addObserver(
            &m_observer, QStringLiteral("ClinchaDealNotification"), QVariant(),
            [this](const QZNotification &) { ++m_deals; });
    }
    int deals() const { return m_deals; }

private:
    QObject m_observer;
    int m_deals = 0;
};
