/*
 * Checks that clearing member data does not create the web profile as a side effect, and that
 * repeated requests for it give the same named, persistent one.
 */
#include "uikit/web/engine/QZWebProfile.h"

#include "uikit/web/QZWebEngineStart.h"

#include <QWebEngineProfile>

#include <gtest/gtest.h>

namespace {

TEST(QZWebProfileTest, SignOutBeforeAnyWebWindowMakesNoProfile)
{
    // The profile outlasts the test that made it, so this check depends on the order in which
    // tests run.
    if (qz::QZWebProfile::exists())
        GTEST_SKIP() << "another test of this process made the profile first";
    qz::QZWebProfile::clearMemberData();
    EXPECT_FALSE(qz::QZWebProfile::exists());
}

TEST(QZWebProfileTest, OneNamedProfileForEveryWebWindow)
{
    ASSERT_TRUE(qz::QZWebEngineStart::prepare().isEmpty());
    QWebEngineProfile *profile = qz::QZWebProfile::shared();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(qz::QZWebProfile::shared(), profile);
    EXPECT_TRUE(qz::QZWebProfile::exists());
    EXPECT_FALSE(profile->isOffTheRecord());
    EXPECT_FALSE(profile->storageName().isEmpty());

}

} // namespace
