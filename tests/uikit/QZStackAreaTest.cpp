/*
 * Checks a process-wide store made of two parts: a short stack of opened modules and windows for
 * going back, and a separate slot for the last view state. Entries go in by push() or pushWindow()
 * and come out by pop() or popWindow(), with empty optionals when there is nothing to return. The
 * stack keeps only the two latest entries and does not own the objects it points to.
 */
#include "uikit/QZStackArea.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The stack is process-wide: every test starts from an empty one.
class QZStackAreaTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        // Both parts are emptied, as each keeps its contents independently of the other.
        QZStackArea::shareStackManager()->setStackArray({});
        QZStackArea::shareStackManager()->setPreViewArrM({});
    }
    QZStackArea &stack = *QZStackArea::shareStackManager();
};

TEST_F(QZStackAreaTest, OneInstanceStartingEmpty)
{
    EXPECT_EQ(QZStackArea::shareStackManager(), &stack);
    EXPECT_TRUE(stack.isNilStack());
    EXPECT_TRUE(stack.isPreViewArrNil());
    // Popping an empty stack is allowed and gives no value, so callers must test the result before
    // using it.
    EXPECT_FALSE(stack.pop().has_value());
    EXPECT_FALSE(stack.getTop().has_value());
    EXPECT_FALSE(stack.getPreViewInstance().has_value());
}

TEST_F(QZStackAreaTest, ThreePushesKeepTheLastTwoAndPopInReverse)
{
    QObject a, b, c;
    stack.push(qz::QZStackEntry::forModule(&a, 0));
    stack.push(qz::QZStackEntry::forModule(&b, 1));
    // The third push drops the oldest entry, leaving b and c; a can no longer be reached.
    stack.push(qz::QZStackEntry::forWindow(&c));
    ASSERT_EQ(stack.stackArray().size(), 2);
    EXPECT_EQ(stack.getTop()->object, &c);
    EXPECT_EQ(stack.stackArray().size(), 2) << "getTop removes nothing";

    const auto top = stack.pop();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->object, &c);
    EXPECT_TRUE(top->isWindow());
    const auto next = stack.pop();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->object, &b);
    // The menu position 1 is stored as text, and the levels that were not given read "-1".
    EXPECT_EQ(next->firstLevelMenu, QStringLiteral("1"));
    EXPECT_EQ(next->secondLevelMenu, QStringLiteral("-1"));
    EXPECT_EQ(next->thirdLevelMenu, QStringLiteral("-1"));
    EXPECT_FALSE(next->isWindow());
    EXPECT_FALSE(stack.pop().has_value());
    EXPECT_TRUE(stack.isNilStack());
}

TEST_F(QZStackAreaTest, TheSameWindowOpenedTwiceIsPushedOnce)
{
    QObject view, window;
    stack.push(qz::QZStackEntry::forModule(&view, 0));
    stack.pushWindow(&window);
    // The window is already on top, so the second push adds nothing; a second entry would also
    // have pushed the view out of the two places.
    stack.pushWindow(&window);
    ASSERT_EQ(stack.stackArray().size(), 2);
    EXPECT_EQ(stack.stackArray().at(0).object, &view);
    EXPECT_EQ(stack.stackArray().at(1).object, &window);
}

TEST_F(QZStackAreaTest, ClosingAWindowPopsOnlyWhenItIsOnTop)
{
    QObject first, second;
    stack.pushWindow(&first);
    stack.pushWindow(&second);

    // first lies under second, so the call changes nothing and its entry stays where it is.
    stack.popWindow(&first);
    ASSERT_EQ(stack.stackArray().size(), 2) << "a window not on top leaves the stack";
    EXPECT_EQ(stack.getTop()->object, &second);

    stack.popWindow(&second);
    ASSERT_EQ(stack.stackArray().size(), 1);
    EXPECT_EQ(stack.getTop()->object, &first);
    // A null window matches no entry, so the remaining one is kept.
    stack.popWindow(nullptr);
    EXPECT_EQ(stack.stackArray().size(), 1);
}

TEST_F(QZStackAreaTest, AnEntryWhoseWindowWasDestroyedReadsEmpty)
{
    auto window = std::make_unique<QObject>();
    stack.pushWindow(window.get());
    // Destroying the object does not remove its entry: pop() still returns one, but its guarded
    // pointer has become null and must be checked before use.
    window.reset();
    const auto top = stack.pop();
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->object.isNull()) << "Esc finds nothing to close";
    EXPECT_TRUE(stack.isNilStack());
}

TEST_F(QZStackAreaTest, TheViewStateSlotKeepsTheLatestDictionary)
{
    stack.pushPreView({{QStringLiteral("module"), QStringLiteral("market")},
                       {QStringLiteral("firstMenu"), QStringLiteral("1")}});
    const QVariantMap stockView{{QStringLiteral("module"), QStringLiteral("stock")},
                                {QStringLiteral("mainStockChartSelTab"), QStringLiteral("2")}};
    // The second dictionary replaces the first as a whole; no keys are merged, so "firstMenu" is
    // gone.
    stack.pushPreView(stockView);
    EXPECT_EQ(stack.preViewArrM().size(), 1);
    ASSERT_TRUE(stack.getPreViewInstance());
    EXPECT_EQ(*stack.getPreViewInstance(), stockView);
    EXPECT_FALSE(stack.isPreViewArrNil());
    // The slot is independent of the Esc-back stack.
    EXPECT_TRUE(stack.isNilStack());
}

} // namespace
