#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "uikit/QZLabel.h"

#include <gtest/gtest.h>

TEST(QZKLineTimeTipsLabel, GapsKeepTheLabelClearOfOneSide)
{
    struct Case
    {
        double leftGap;
        double rightGap;
        QRect label;
    };
    const Case cases[] = {
        {2, 0, QRect(2, 0, 48, 16)},
        {0, 2, QRect(0, 0, 48, 16)},
        {0, 0, QRect(0, 0, 50, 16)},
        // Gaps wider than the tag leave the label empty rather than inside out.
        {30, 30, QRect(30, 0, 0, 16)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftGap << " " << c.rightGap);
        QZKLineTimeTipsLabel tag;
        tag.setLeftGap(c.leftGap);
        tag.setRightGap(c.rightGap);
        tag.setGeometry(0, 0, 50, 16);
        tag.show();
        EXPECT_EQ(tag.lblText()->geometry(), c.label);
        EXPECT_EQ(tag.lblText()->parentWidget(), &tag);
    }
}

// The cross-hair moves the tag on every mouse move; only a new size lays the
// label out, so gaps changed meanwhile wait for it.
TEST(QZKLineTimeTipsLabel, MovesDoNotLayTheLabelOutAgain)
{
    QWidget chart;
    chart.resize(400, 300);
    auto *tag = new QZKLineTimeTipsLabel(&chart);
    tag->setLeftGap(2);
    tag->setGeometry(340, 100, 50, 16);
    chart.show();
    ASSERT_EQ(tag->lblText()->geometry(), QRect(2, 0, 48, 16));

    tag->setLeftGap(10);
    tag->move(340, 180);
    EXPECT_EQ(tag->lblText()->geometry(), QRect(2, 0, 48, 16));
    tag->setGeometry(300, 20, 50, 16);
    EXPECT_EQ(tag->lblText()->geometry(), QRect(2, 0, 48, 16));

    tag->setGeometry(300, 20, 60, 18);
    EXPECT_EQ(tag->lblText()->geometry(), QRect(10, 0, 50, 18));
}

TEST(QZKLineTimeTipsLabel, StartsWithoutGaps)
{
    QZKLineTimeTipsLabel tag;
    EXPECT_EQ(tag.leftGap(), 0.0);
    EXPECT_EQ(tag.rightGap(), 0.0);
    ASSERT_NE(tag.lblText(), nullptr);
    EXPECT_EQ(tag.children().size(), 1);
}
