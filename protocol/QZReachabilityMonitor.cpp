/*
 * Boils the system's network signals down to one status number and announces its changes. Either
 * signal leads to readSystemStatus, which reads both values anew; statusFor combines them, and
 * reportStatus stores and posts the result if it is new.
 */
#include "protocol/QZReachabilityMonitor.h"

#include "platform/QZNotificationCenter.h"
#include "protocol/QZProtocolLog.h"
#include "protocol/QZSocketNotificationNames.h"

#include <QNetworkInformation>

QZReachabilityMonitor::QZReachabilityMonitor(QObject *parent) : QObject(parent) {}

bool QZReachabilityMonitor::startMonitoring()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        qCInfo(lcProtocol) << "no reachability backend; network changes go unseen";
        return false;
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            &QZReachabilityMonitor::readSystemStatus);
    // Going from Wi-Fi to mobile may change the medium alone, so reachability by itself is not
    // enough.
    connect(info, &QNetworkInformation::transportMediumChanged, this,
            &QZReachabilityMonitor::readSystemStatus);
    // The signals tell only of changes, so the present state is read once here.
    readSystemStatus();
    return true;
}

void QZReachabilityMonitor::readSystemStatus()
{
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return;
    reportStatus(statusFor(int(info->reachability()), int(info->transportMedium())));
}

int QZReachabilityMonitor::statusFor(int reachability, int transportMedium)
{
    switch (QNetworkInformation::Reachability(reachability)) {
    case QNetworkInformation::Reachability::Unknown:
        return Unknown;
    case QNetworkInformation::Reachability::Disconnected:
        return NotReachable;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        break;
    }
    // Local with Ethernet gives 2, Online with Cellular gives 1; an unknown medium counts as
    // Wi-Fi.
    return QNetworkInformation::TransportMedium(transportMedium) ==
                   QNetworkInformation::TransportMedium::Cellular
               ? ReachableViaWWAN
               : ReachableViaWiFi;
}

void QZReachabilityMonitor::reportStatus(int status)
{
    if (status == m_status)
        return;
    // Stored before posting, so an observer that asks status() gets the new value.
    m_status = status;
    QZNotificationCenter::defaultCenter()->post(QZSocketNotificationNames::localNetworkChange(),
                                                QVariant(status));
}
