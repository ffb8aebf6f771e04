#pragma once

#include <QObject>

// Watches network reachability and posts "KLocalNetworkChangeNotification" on
// the default notification centre at every change, with the status as a
// number: -1 unknown, 0 not reachable, 1 mobile network, 2 Wi-Fi (and any
// other reachable network). The system's reachability comes from
// QNetworkInformation when a backend is available; reportStatus() is where it
// enters, and where tests drive it.
class QZReachabilityMonitor : public QObject
{
    Q_OBJECT

public:
    enum Status { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

    explicit QZReachabilityMonitor(QObject *parent = nullptr);

    // Follows the system's reachability from now on. False when no backend
    // can tell it; the status then stays unknown and nothing is posted.
    bool startMonitoring();

    int status() const { return m_status; }
    // Posts the status when it differs from the last one.
    void reportStatus(int status);

    // The status of a QNetworkInformation reachability and transport medium.
    static int statusFor(int reachability, int transportMedium);

private:
    void readSystemStatus();

    int m_status = Unknown;
};
