/*
 * Feeds the subscription parser a text naming two securities, an empty text under topic 21, and a
 * table of inputs it must refuse with an error message.
 */
#include "sandbox/SandboxSubscription.h"

#include <gtest/gtest.h>

namespace {

TEST(SandboxTcpSubscriptionTest, RelatedParamIsReadAsTheClientWritesIt)
{
    const QString example = QStringLiteral(
        "{\"securityCodes\":[{\"securityCode\":\"00700.HK\", \"dataType\":\"10000\"},"
        "{\"securityCode\":\"HSI.HK\", \"dataType\":\"10001\"}]}");
    const auto parsed = SandboxSubscription::parseRelatedParam(QStringLiteral("17"), example);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 2);
    EXPECT_EQ(parsed->at(0).securityCode, QStringLiteral("00700.HK"));
    EXPECT_EQ(parsed->at(0).dataType, QStringLiteral("10000"));
    EXPECT_EQ(parsed->at(1).securityCode, QStringLiteral("HSI.HK"));
    EXPECT_EQ(parsed->at(1).topic, QStringLiteral("17"));

    // Empty text under topic 21 is accepted and gives one entry with an empty code, not an empty
    // list; with an empty topic it is refused, as the last row below shows.
    const auto member = SandboxSubscription::parseRelatedParam(QStringLiteral("21"), QString(""));
    ASSERT_TRUE(member.has_value());
    ASSERT_EQ(member->size(), 1);
    EXPECT_TRUE(member->first().securityCode.isEmpty());

    struct Bad
    {
        const char *topic;
        const char *text;
    };
    // Among the refused shapes are an array at the root, a numeric data type, text cut off before
    // its closing brackets, and an empty list, which topic 21 does not take either.
    for (const Bad &b : {Bad{"11", "[]"}, Bad{"11", "{\"securityCodes\":{}}"},
                         Bad{"11", "{\"securityCodes\":[{\"securityCode\":\"\"}]}"},
                         Bad{"11", "{\"securityCodes\":[{\"securityCode\":\"A\",\"dataType\":1}]}"},
                         Bad{"11", "{\"securityCodes\":[{\"securityCode\":\"A\"}"},
                         Bad{"21", "{\"securityCodes\":[]}"}, Bad{"", ""}}) {
        // Declared inside the loop so that an earlier row's message cannot satisfy the check
        // below.
        QString error;
        EXPECT_FALSE(SandboxSubscription::parseRelatedParam(QString::fromLatin1(b.topic),
                                                            QString::fromLatin1(b.text), &error)
                         .has_value())
            << b.topic << " " << b.text;
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
