/*
 * Checks that qz::alignmentFlags() turns 0 to 3 into left, right, centre and justified, and that 4
 * and 99 fall back to left.
 */
#include "uikit/views/QZTextAlignment.h"

#include <gtest/gtest.h>

TEST(QZTextAlignmentTest, ScreenNumbersMapToQtFlags)
{
    const struct
    {
        unsigned number;
        Qt::Alignment flags;
    } cases[] = {
        {0, Qt::AlignLeft},    {1, Qt::AlignRight}, {2, Qt::AlignHCenter},
        {3, Qt::AlignJustify}, {4, Qt::AlignLeft},  {99, Qt::AlignLeft},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qz::alignmentFlags(c.number), c.flags) << c.number;
}
