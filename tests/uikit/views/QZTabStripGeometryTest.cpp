#include "uikit/views/QZTabStripGeometry.h"
#include "uikit/views/QZTitleMeasure.h"

#include <gtest/gtest.h>

using qz::QZTabStripGeometry;

TEST(QZTabStripGeometryTest, EqualTabsShareTheWidthAfterTheGaps)
{
    const struct
    {
        int count;
        double width;
        double gap;
        QList<QRectF> frames;
    } cases[] = {
        {3, 300, 0, {QRectF(0, 0, 100, 30), QRectF(100, 0, 100, 30), QRectF(200, 0, 100, 30)}},
        {3, 320, 10, {QRectF(0, 0, 100, 30), QRectF(110, 0, 100, 30), QRectF(220, 0, 100, 30)}},
        {1, 80, 10, {QRectF(0, 0, 80, 30)}},
        {0, 80, 0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QZTabStripGeometry::equalTabs(c.count, QSizeF(c.width, 30), c.gap), c.frames)
            << c.count << " tabs in " << c.width << " gap " << c.gap;
}

TEST(QZTabStripGeometryTest, VerticalTabsStackFromTheTopIn64PointRows)
{
    // y grows upwards: tab 0 is the topmost 64 pt of a 200-pt strip.
    const QList<QRectF> frames = QZTabStripGeometry::verticalTabs(3, QSizeF(60, 200));
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[0], QRectF(0, 136, 60, 64));
    EXPECT_EQ(frames[1], QRectF(0, 72, 60, 64));
    EXPECT_EQ(frames[2], QRectF(0, 8, 60, 64));
}

TEST(QZTabStripGeometryTest, FittedTabsAreTitlePlusThirtyPlusTheImage)
{
    EXPECT_EQ(QZTabStripGeometry::fittedTabWidth(40, -1), 70);
    EXPECT_EQ(QZTabStripGeometry::fittedTabWidth(40, 16), 86);
    EXPECT_EQ(QZTabStripGeometry::fittedTabWidth(0, -1), 30);

    EXPECT_EQ(QZTabStripGeometry::fittedTabs({70, 86}, 24),
              (QList<QRectF>{QRectF(0, 0, 70, 24), QRectF(70, 0, 86, 24)}));
    // A height of 0 means the default 32 pt.
    EXPECT_EQ(QZTabStripGeometry::fittedTabs({70}, 0), QList<QRectF>{QRectF(0, 0, 70, 32)});
}

TEST(QZTabStripGeometryTest, SeparatorsRunAlongTheTabEdges)
{
    const QRectF tab(110, 0, 100, 30);
    EXPECT_EQ(QZTabStripGeometry::rightSeparator(tab), QRectF(209, 0, 1, 30));
    EXPECT_EQ(QZTabStripGeometry::leftSeparator(tab), QRectF(110, 0, 1, 30));
    // The top edge is at y + height when y grows upwards.
    EXPECT_EQ(QZTabStripGeometry::topSeparator(tab), QRectF(110, 29, 100, 1));

    EXPECT_TRUE(QZTabStripGeometry::outlinesEveryTab(true, 4));
    EXPECT_FALSE(QZTabStripGeometry::outlinesEveryTab(true, 0));
    EXPECT_FALSE(QZTabStripGeometry::outlinesEveryTab(false, 4));
}

TEST(QZTitleMeasureTest, TitlesAreMeasuredInA200PointColumn)
{
    const QFont font = qz::QZTitleMeasure::systemFont(14);
    EXPECT_EQ(font.pixelSize(), 14);

    EXPECT_EQ(qz::QZTitleMeasure::titleSize(font, QString()), QSizeF(0, 0));
    const QSizeF shortTitle = qz::QZTitleMeasure::titleSize(font, QStringLiteral("港股"));
    EXPECT_GT(shortTitle.width(), 0);
    EXPECT_GT(shortTitle.height(), 0);

    // A long title wraps inside the column instead of growing past it.
    const QString longTitle = QStringLiteral("沪深港通 资金流向 板块排行 涨跌分布 龙虎榜单 新股日历");
    const QSizeF wrapped = qz::QZTitleMeasure::titleSize(font, longTitle);
    EXPECT_LE(wrapped.width(), qz::QZTitleMeasure::kBoxWidth);
    EXPECT_GT(wrapped.height(), shortTitle.height());
}
