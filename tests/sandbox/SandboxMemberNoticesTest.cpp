// The sandbox's member notices: the demo payloads and the control route.

#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxMemberNotices.h"

#include "ConnectionAndPushMessages.pb.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(SandboxMemberNoticesTest, KindsByName)
{
    using Kind = SandboxMemberNotices::Kind;
    EXPECT_EQ(SandboxMemberNotices::kindFromName("fill"), Kind::Fill);
    EXPECT_EQ(SandboxMemberNotices::kindFromName("condition"), Kind::Condition);
    EXPECT_EQ(SandboxMemberNotices::kindFromName("risk"), Kind::Risk);
    EXPECT_EQ(SandboxMemberNotices::kindFromName("alert"), Kind::Alert);
    EXPECT_EQ(SandboxMemberNotices::kindFromName("announcement"), Kind::Announcement);
    // Names match by exact case, and an unknown or empty one gives no kind instead of a default.
    EXPECT_FALSE(SandboxMemberNotices::kindFromName("Fill").has_value());
    EXPECT_FALSE(SandboxMemberNotices::kindFromName("").has_value());
}

TEST(SandboxMemberNoticesTest, TheDemoFillIsAFilledBuy)
{
    const StockDeliverNotify fill = SandboxMemberNotices::fill();
    EXPECT_EQ(fill.entruststatus(), "8");
    EXPECT_EQ(fill.entrustbs(), "1");
    EXPECT_EQ(fill.stockcode(), "00700.HK");
    EXPECT_EQ(fill.exchangetype(), "K");
    // The announcement carries the link it was given unchanged, next to its fixed remind type.
    EXPECT_EQ(SandboxMemberNotices::announcement("http://127.0.0.1/a").remindtype(), 5);
    EXPECT_EQ(SandboxMemberNotices::announcement("http://127.0.0.1/a").url(), "http://127.0.0.1/a");
}

TEST(SandboxMemberNoticesTest, TheControlRouteServesLoopbackCallersOnly)
{
    // The broker is never started, so no client is connected to receive a notice.
    SandboxBroker broker;
    SandboxHttpRequest request;
    request.method = SandboxHttpRequest::Method::Post;
    request.fields.insert(QStringLiteral("kind"), QStringLiteral("fill"));

    // The kind is valid, so the caller's address alone explains the 403.
    request.remoteAddress = QHostAddress(QStringLiteral("192.0.2.7"));
    EXPECT_EQ(SandboxMemberNotices::control(broker, request).status, 403);

    // Same request with just the address changed, which shows that the address decides.
    request.remoteAddress = QHostAddress::LocalHost;
    const SandboxHttpAnswer sent = SandboxMemberNotices::control(broker, request);
    EXPECT_EQ(sent.status, 200);
    // Having nobody to send to is still a success: the status is 200 and the count is zero.
    EXPECT_TRUE(sent.body.contains("\"sent\":0")) << sent.body.toStdString();

    // An unknown kind from an allowed caller is refused through the code in the body, so the test
    // looks there and not at the HTTP status.
    request.fields.insert(QStringLiteral("kind"), QStringLiteral("rm -rf"));
    const SandboxHttpAnswer refused = SandboxMemberNotices::control(broker, request);
    EXPECT_TRUE(refused.body.contains("10400")) << refused.body.toStdString();
}
