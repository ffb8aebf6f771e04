// Root with the web engine's sandbox on would end the program at the first
// web view: the rule, and the window that says so instead.

#include "tests/support/QZWebEngineAsRoot.h"
#include "uikit/web/QZWebEngineStart.h"
#include "uikit/web/QZWebWindowCtr.h"
#include "uikit/web/engine/QZWebProfile.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(QZWebEngineStartTest, OnlyRootWithTheSandboxOnCannotStart)
{
    struct Case
    {
        bool root;
        bool disabled;
        QByteArray flags;
        bool starts;
    };
    // The rule gets its three inputs as arguments, so neither the real user nor the environment
    // matters. "--no-sandboxing" merely begins like the switch and must not count, while
    // "--no-sandbox" counts after another flag too.
    const Case cases[] = {
        {false, false, {}, true},
        {false, false, "--disable-gpu", true},
        {true, false, {}, false},
        {true, false, "--disable-gpu", false},
        {true, false, "--no-sandboxing", false},
        {true, true, {}, true},
        {true, false, "--disable-gpu --no-sandbox", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags.toStdString());
        EXPECT_EQ(qz::QZWebEngineStart::problemFor(c.root, c.disabled, c.flags).isEmpty(), c.starts)
            << "root " << c.root << " disabled " << c.disabled;
    }
}

// The process as root with nothing turning the sandbox off.
class QZWebEngineAsRootTest : public ::testing::Test
{
protected:
    // As a member it is in force from before each test body until after it.
    qz::test::WebEngineAsRoot m_asRoot;
};

TEST_F(QZWebEngineAsRootTest, TheWebWindowSaysWhyAndLoadsNothing)
{
    // An earlier test in this process may have made the profile already, so the state is compared
    // with this one instead of being expected to be false.
    const bool profileBefore = qz::QZWebProfile::exists();
    QZWebWindowCtr window;
    // The notice can only be visible once the window that holds it is shown.
    window.window()->show();
    EXPECT_EQ(window.webView(), nullptr);
    auto *notice = window.window()->findChild<QLabel *>(QStringLiteral("webEngineProblem"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("root")));
    EXPECT_FALSE(window.setConnectUrl(QStringLiteral("http://127.0.0.1:1/h5/about")));
    // Nothing reached the engine.
    EXPECT_EQ(qz::QZWebProfile::exists(), profileBefore);
}

TEST_F(QZWebEngineAsRootTest, EitherSwitchLetsItStart)
{
    EXPECT_FALSE(qz::QZWebEngineStart::problem().isEmpty());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    EXPECT_TRUE(qz::QZWebEngineStart::problem().isEmpty());
    // Taken away before the other switch is set, so that each is seen to be enough alone.
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EXPECT_TRUE(qz::QZWebEngineStart::problem().isEmpty());
    // With both variables gone, the last answer rests on not being root. It also shows that
    // problem() looks at the current state on each call.
    qz::QZWebEngineStart::setRootForTesting(false);
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    EXPECT_TRUE(qz::QZWebEngineStart::problem().isEmpty());
}

} // namespace
