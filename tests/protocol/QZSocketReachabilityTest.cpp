/*
 * Checks how a monitor turns the system's reachability and transport medium into one status
 * number, and how a changed status reaches observers of the default notification center. The first
 * test calls the static mapping alone; the second drives a monitor through reportStatus().
 */
#include "protocol/QZReachabilityMonitor.h"

#include "platform/QZNotificationCenter.h"
#include "protocol/QZSocketNotificationNames.h"

#include <QNetworkInformation>

#include <gtest/gtest.h>

TEST(QZSocketReachability, SystemStatesMapToTheFourStatuses)
{
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    // In these rows Unknown and Disconnected win over the medium: Disconnected on WiFi is 0, not
    // 2. Otherwise Cellular gives 1 and the rest 2.
    const struct
    {
        R reachability;
        M medium;
        int status;
    } cases[] = {
        {R::Unknown, M::Ethernet, -1},
        {R::Disconnected, M::WiFi, 0},
        {R::Online, M::Cellular, 1},
        {R::Site, M::Cellular, 1},
        {R::Online, M::WiFi, 2},
        {R::Online, M::Ethernet, 2},
        {R::Local, M::Unknown, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZReachabilityMonitor::statusFor(int(c.reachability), int(c.medium)), c.status)
            << int(c.reachability) << "/" << int(c.medium);
}

TEST(QZSocketReachability, PostsEachChangeWithTheStatusAsANumber)
{
    QZReachabilityMonitor monitor;
    QObject observer;
    QList<QVariant> posted;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QZSocketNotificationNames::localNetworkChange(), QVariant(),
        [&](const QZNotification &n) { posted.append(n.object); });
    EXPECT_EQ(monitor.status(), QZReachabilityMonitor::Unknown);
    monitor.reportStatus(QZReachabilityMonitor::Unknown); // no change: nothing
    monitor.reportStatus(QZReachabilityMonitor::ReachableViaWiFi);
    // A repeated status posts nothing, so four reports leave two posts.
    monitor.reportStatus(QZReachabilityMonitor::ReachableViaWiFi);
    monitor.reportStatus(QZReachabilityMonitor::NotReachable);
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[0].toInt(), 2);
    EXPECT_EQ(posted[1].toInt(), 0);
    // toInt() would also convert text, so the stored type is checked separately.
    EXPECT_EQ(posted[1].metaType().id(), QMetaType::Int);
}
