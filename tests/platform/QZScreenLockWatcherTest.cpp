#include "platform/QZScreenLockWatcher.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Both screen savers may announce one lock; only changes are reported.
TEST(QZScreenLockWatcherTest, ReportsEachChangeOfLockStateOnce)
{
    QZScreenLockWatcher watcher;
    QSignalSpy locked(&watcher, &QZScreenLockWatcher::screenLocked);
    QSignalSpy unlocked(&watcher, &QZScreenLockWatcher::screenUnlocked);

    watcher.activeChanged(false);
    EXPECT_EQ(unlocked.count(), 0) << "unlocked from the start";
    watcher.activeChanged(true);
    watcher.activeChanged(true);
    EXPECT_EQ(locked.count(), 1);
    EXPECT_TRUE(watcher.isLocked());
    watcher.activeChanged(false);
    watcher.activeChanged(false);
    EXPECT_EQ(unlocked.count(), 1);
    EXPECT_FALSE(watcher.isLocked());
}

} // namespace
