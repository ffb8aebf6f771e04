// The demo members' avatar pictures over the sandbox's HTTP API.

#include "sandbox/SandboxAvatarRoute.h"
#include "sandbox/SandboxMembers.h"
#include "tests/support/SandboxBrokerFixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads four bytes with the highest first, as PNG stores its numbers: 00 00 01 00 gives 256. The
// quint8 casts keep a byte of 0x80 or more from turning negative and filling the upper bits. The
// caller makes sure that four bytes are there.
quint32 sandboxAvatarTestUInt32(const QByteArray &data, int at)
{
    return quint32(quint8(data.at(at))) << 24 | quint32(quint8(data.at(at + 1))) << 16 |
           quint32(quint8(data.at(at + 2))) << 8 | quint32(quint8(data.at(at + 3)));
}

} // namespace

TEST(SandboxAvatarRouteTest, ThePictureIsAPngOfItsSide)
{
    const QByteArray png = SandboxAvatarRoute::picture(0x2F6FE0);
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes, so the reads below stay
    // inside the data.
    ASSERT_GT(png.size(), 33);
    EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    // Width is at byte 16 and height at byte 20, straight after the chunk's name.
    EXPECT_EQ(sandboxAvatarTestUInt32(png, 16), quint32(SandboxAvatarRoute::kSide));
    EXPECT_EQ(sandboxAvatarTestUInt32(png, 20), quint32(SandboxAvatarRoute::kSide));
    // IEND has no content, so its checksum is the same in every PNG.
    EXPECT_TRUE(png.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
    EXPECT_NE(png, SandboxAvatarRoute::picture(0xE08A2F)) << "the background shows";
}

TEST(SandboxAvatarRouteTest, MembersWithAPictureGetItsAddressOnTheServerAndItIsServed)
{
    qz::test::SandboxBrokerFixture sandbox;
    QString error;
    ASSERT_TRUE(sandbox.start(&error)) << qPrintable(error);
    SandboxMembers *members = SandboxMembers::of(&sandbox.broker);
    ASSERT_NE(members, nullptr);

    const SandboxMember full = *members->member(QStringLiteral("QZ80000001"));
    // The address is built on the running server's base URL, so it can be fetched as it stands.
    EXPECT_EQ(full.avatar, sandbox.baseUrl() + QStringLiteral("/avatar/QZ80000001.png"));
    EXPECT_EQ(full.memberObject().value(QStringLiteral("avatar")).toString(), full.avatar);
    EXPECT_TRUE(members->member(QStringLiteral("QZ80000003"))->avatar.isEmpty())
        << "the newcomer has no picture";

    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(full.avatar))));
    // Waiting this way keeps the event loop running, without which the reply would never finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
    EXPECT_EQ(reply->readAll().left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));

    reply.reset(network.get(QNetworkRequest(QUrl(sandbox.baseUrl() + "/avatar/QZ89999999.png"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
    EXPECT_NE(reply->error(), QNetworkReply::NoError) << "only the members' own pictures";
}
