/*
 * Tests that a code counts as grey market exactly when the shared configuration's pre-IPO list
 * holds it as the same text; an empty list matches nothing.
 */
#include "session/config/QZGreyMarketCodes.h"

#include "session/config/QZClientConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(QZGreyMarketCodesTest, OnlyCodesOfThePreIpoListAreGreyMarket)
{
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // The shared configuration outlives this test, so its list is put back at the end for tests
    // that run later.
    const QStringList saved = config->preIpoList();

    config->setPreIpoList({});
    EXPECT_FALSE(qz::QZGreyMarketCodes::contains(QStringLiteral("02888.HK")));

    config->setPreIpoList({QStringLiteral("02888.HK"), QStringLiteral("09999.HK")});
    EXPECT_TRUE(qz::QZGreyMarketCodes::contains(QStringLiteral("02888.HK")));
    EXPECT_TRUE(qz::QZGreyMarketCodes::contains(QStringLiteral("09999.HK")));
    // Whole codes only, case and suffix included.
    EXPECT_FALSE(qz::QZGreyMarketCodes::contains(QStringLiteral("02888")));
    EXPECT_FALSE(qz::QZGreyMarketCodes::contains(QStringLiteral("02888.hk")));
    EXPECT_FALSE(qz::QZGreyMarketCodes::contains(QString()));

    config->setPreIpoList(saved);
}

} // namespace
