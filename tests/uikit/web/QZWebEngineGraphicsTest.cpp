#include "uikit/web/QZWebEngineGraphics.h"

#include <QOpenGLContext>

#include <gtest/gtest.h>

namespace {

// As the program starts: before the application exists. Every web test of
// this executable then runs with the shared context made on first use.
struct AtStart
{
    bool deferred = false;
    bool contextSet = false;
    bool contextCreated = false;
};
const AtStart kAtStart = [] {
    qz::QZWebEngineGraphics::deferSharedContext();
    const QOpenGLContext *context = QOpenGLContext::globalShareContext();
    return AtStart{qz::QZWebEngineGraphics::isDeferred(), context != nullptr, context && context->isValid()};
}();

TEST(QZWebEngineGraphicsTest, StartUpSetsASharedContextThatIsNotCreated)
{
    EXPECT_TRUE(kAtStart.deferred);
    // Set, so Qt WebEngine makes none of its own as the application starts.
    EXPECT_TRUE(kAtStart.contextSet);
    EXPECT_FALSE(kAtStart.contextCreated);
}

TEST(QZWebEngineGraphicsTest, TheRealContextIsMadeOnceBeforeTheFirstWebObject)
{
    qz::QZWebEngineGraphics::makeSharedContext();
    EXPECT_FALSE(qz::QZWebEngineGraphics::isDeferred());
    QOpenGLContext *const made = QOpenGLContext::globalShareContext();
    ASSERT_NE(made, nullptr);
    qz::QZWebEngineGraphics::makeSharedContext();
    EXPECT_EQ(QOpenGLContext::globalShareContext(), made);
}

TEST(QZWebEngineGraphicsTest, DeferringOnceTheApplicationRunsDoesNothing)
{
    QOpenGLContext *const before = QOpenGLContext::globalShareContext();
    const bool deferred = qz::QZWebEngineGraphics::isDeferred();
    qz::QZWebEngineGraphics::deferSharedContext();
    EXPECT_EQ(QOpenGLContext::globalShareContext(), before);
    EXPECT_EQ(qz::QZWebEngineGraphics::isDeferred(), deferred);
}

} // namespace
