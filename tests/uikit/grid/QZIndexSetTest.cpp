/*
 * Checks that QZIndexSet stays sorted and merged while indexes are added and removed in mixed
 * order, and that sort descriptors compare by all their fields.
 */
#include "uikit/grid/QZIndexSet.h"
#include "uikit/grid/QZSortDescriptor.h"

#include <gtest/gtest.h>

using qz::QZIndexSet;

TEST(QZIndexSet, KeepsSortedMergedRanges)
{
    QZIndexSet set;
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.firstIndex(), QZIndexSet::NotFound);
    EXPECT_EQ(set.lastIndex(), QZIndexSet::NotFound);
    set.addIndex(5);
    set.addIndex(3);
    set.addIndexesInRange(6, 3); // 6, 7, 8 join 5
    set.addIndex(4);             // bridges 3 and 5..8
    // range() takes a start and a length, so this is 3 to 8, six indexes. Equality with one range
    // shows that the separate additions were joined.
    EXPECT_EQ(set, QZIndexSet::range(3, 6));
    EXPECT_EQ(set.count(), 6);
    EXPECT_EQ(set.firstIndex(), 3);
    EXPECT_EQ(set.lastIndex(), 8);
    set.removeIndex(6);
    EXPECT_FALSE(set.contains(6));
    EXPECT_TRUE(set.contains(5));
    EXPECT_TRUE(set.contains(7));
    EXPECT_EQ(set.indexes(), (std::vector<qint64>{3, 4, 5, 7, 8}));
    // NotFound and negative numbers are not indexes: adding them leaves the five remaining ones as
    // they were.
    set.addIndex(QZIndexSet::NotFound);
    set.addIndex(-1);
    EXPECT_EQ(set.count(), 5);
}

TEST(QZSortDescriptor, EqualOnlyWhenKeyDirectionAndSelectorAre)
{
    const qz::QZSortDescriptor a{QStringLiteral("name"), true, QStringLiteral("compare:")};
    EXPECT_EQ(a, (qz::QZSortDescriptor{QStringLiteral("name"), true, QStringLiteral("compare:")}));
    EXPECT_FALSE(a == a.reversed());
    EXPECT_FALSE(a == (qz::QZSortDescriptor{QStringLiteral("code"), true, QStringLiteral("compare:")}));
    EXPECT_FALSE(a == (qz::QZSortDescriptor{QStringLiteral("name"), true, QStringLiteral("localizedCompare:")}));
}
