// The configuration side of the sandbox: the update offer of its command
// line and answers that wait on the shared scheduler.

#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxOptions.h"
#include "sandbox/SandboxUpdateOffer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each row is parsed as a command line of its own, so no option carries over from one case to the
// next.
TEST(SandboxUpdateOfferTest, CommandLineSetsTheOfferAndTheConfigurationAnswer)
{
    struct Case
    {
        QStringList arguments;
        SandboxUpdateOffer::Kind kind;
        const char *version;
        qint64 delayMs;
        bool refused;
        bool error;
    };
    using Kind = SandboxUpdateOffer::Kind;
    // In the rows whose last value is true the other expected values are never compared, because
    // the loop moves on after checking the error. The -1 delay there is therefore not a value the
    // parser has to keep.
    const Case cases[] = {
        {{}, Kind::None, SandboxUpdateOffer::kDefaultVersion, 0, false, false},
        {{"--offer-update", "optional"}, Kind::Optional, "9.9.9", 0, false, false},
        {{"--offer-update", "forced", "--offer-version", "2.1.0"}, Kind::Forced, "2.1.0", 0, false,
         false},
        {{"--config-delay", "3000", "--config-answer", "refuse"}, Kind::None, "9.9.9", 3000, true,
         false},
        {{"--offer-update", "sometimes"}, Kind::None, "9.9.9", 0, false, true},
        {{"--offer-version", " "}, Kind::None, "", 0, false, true},
        {{"--config-delay", "-1"}, Kind::None, "9.9.9", -1, false, true},
        {{"--config-answer", "maybe"}, Kind::None, "9.9.9", 0, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QString error;
        // The program name goes first, as in a real argument list, with the case's own arguments
        // after it.
        const SandboxOptions options =
            SandboxOptions::parse(QStringList{"lanzhou-sandbox"} + c.arguments, &error);
        // An error text that is not empty is the only sign of a rejected command line.
        EXPECT_EQ(!error.isEmpty(), c.error);
        if (c.error)
            continue;
        EXPECT_EQ(options.updateOffer.kind, c.kind);
        EXPECT_EQ(options.updateOffer.version, c.version);
        EXPECT_EQ(options.configDelayMs, c.delayMs);
        EXPECT_EQ(options.configRefused, c.refused);
    }
}

TEST(SandboxUpdateOfferTest, PatchOffersNothingAnOptionalOrAForcedUpdate)
{
    // A default offer must say no update, which is the starting point for the two changes below.
    SandboxUpdateOffer offer;
    QJsonObject patch = offer.patch();
    EXPECT_FALSE(patch.value("update").toBool());
    EXPECT_FALSE(patch.value("enforce").toBool());
    EXPECT_TRUE(patch.value("version").toString().isEmpty());

    offer.kind = SandboxUpdateOffer::Kind::Optional;
    offer.version = QStringLiteral("2.0.0");
    patch = offer.patch();
    EXPECT_TRUE(patch.value("update").toBool());
    EXPECT_FALSE(patch.value("enforce").toBool());
    EXPECT_EQ(patch.value("version").toString(), "2.0.0");
    EXPECT_FALSE(patch.value("content").toString().isEmpty());

    // Only the kind changes; the version set above stays in the offer.
    offer.kind = SandboxUpdateOffer::Kind::Forced;
    EXPECT_TRUE(offer.patch().value("enforce").toBool());
}

TEST(SandboxUpdateOfferTest, ADelayedPathAnswersOnlyWhenItsTimeHasCome)
{
    // Opened before the server, so it outlives it: the server is torn down while the scheduler
    // still exists.
    QZVirtualTimeScope time;
    SandboxHttpServer server;
    ASSERT_TRUE(server.listen());
    const QString path = QStringLiteral("/pc_all_ip_list.json");
    server.setAnswerDelay(path, 2000);

    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(server.baseUrl() + path))));
    // Time may move only after the request has arrived. Were it advanced earlier, the 2000 ms
    // would start counting afterwards and the steps below would fall short.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount(path) == 1; }, 20000));
    // This is real time, not virtual: it lets the event loop deliver an answer sent too early,
    // which the next line would then catch.
    QTest::qWait(100);
    EXPECT_FALSE(reply->isFinished());
    // 1999 is one short of the delay, and the single millisecond added later makes exactly 2000,
    // so the test pins the moment and not just the order.
    time.scheduler().advance(1999);
    QTest::qWait(50);
    EXPECT_FALSE(reply->isFinished());
    time.scheduler().advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_TRUE(reply->readAll().contains("platform"));

    // Without a delay the answer comes at once.
    server.setAnswerDelay(path, 0);
    reply.reset(network.get(QNetworkRequest(QUrl(server.baseUrl() + path))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
}

TEST(SandboxUpdateOfferTest, AnAnswerStillWaitingWhenTheServerGoesIsDropped)
{
    QZVirtualTimeScope time;
    QNetworkAccessManager network;
    // Lives outside the block to outlast the server, and is declared after the manager so that it
    // is deleted first.
    std::unique_ptr<QNetworkReply> reply;
    {
        SandboxHttpServer server;
        ASSERT_TRUE(server.listen());
        const QString path = QStringLiteral("/pc_all_ip_list.json");
        server.setAnswerDelay(path, 2000);
        reply.reset(network.get(QNetworkRequest(QUrl(server.baseUrl() + path))));
        // The answer has to be pending before the block ends, otherwise nothing would be waiting
        // when the server is destroyed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount(path) == 1; }, 20000));
    }
    // Goes well past the 2000 ms at which the answer was due, so a task left behind by the
    // destroyed server would run here.
    time.scheduler().advance(5000);
    // Only the end of the reply is required. Its error is left open, since the server went without
    // answering.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 20000));
}

} // namespace
