// The list window's hover chart in virtual time: the chart's stock comes a
// debounce after the mouse enters a row, a sweep shows only its last row,
// the right end of a row opens nothing, and the chart closes a while after
// the mouse leaves unless it enters another row first.

#include "quote/floating/QZListWinHoverLogic.h"

#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

namespace {

const QZStockItem kHoverTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
const QZStockItem kHoverHsbc = QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000");
const QZStockItem kHoverApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");

class ListWinHoverLogicTest : public ::testing::Test
{
protected:
    ListWinHoverLogicTest()
        : hover({.resetHoverItem = [this](const QZStockItem &s) { shown << s.securityCode(); },
                 .closeHoverWindow = [this] { ++closes; }})
    {
    }
    QZVirtualTimeScope time;
    QStringList shown;
    int closes = 0;
    QZListWinHoverLogic hover;
};

TEST_F(ListWinHoverLogicTest, AChartComesOnlyAfterTheDebounceAndGoesAfterTheCloseDelay)
{
    struct Case
    {
        qint64 hoverMs;
        qint64 leaveMs;
        bool chart;  // shown before the mouse leaves
        int closed;  // closes once the leave has run its course
    };
    // Hovered 0.05 s: no chart yet; 0.2 s: the chart. Left 0.4 s: kept; 0.6 s: closed.
    for (const Case &c : {Case{50, 400, false, 0}, Case{200, 400, true, 0}, Case{200, 600, true, 1}}) {
        SCOPED_TRACE(c.hoverMs * 1000 + c.leaveMs);
        shown.clear();
        closes = 0;
        hover.cancel();
        EXPECT_TRUE(hover.mouseIn(kHoverTencent, 20, 276, false));
        time.advance(c.hoverMs);
        EXPECT_EQ(!shown.isEmpty(), c.chart);
        hover.mouseOut();
        time.advance(c.leaveMs);
        EXPECT_EQ(closes, c.closed);
    }
}

TEST_F(ListWinHoverLogicTest, ASweepShowsOnlyTheLastRowAndANextRowKeepsTheChartOpen)
{
    hover.mouseIn(kHoverTencent, 20, 276, false);
    time.advance(30);
    hover.mouseOut();
    hover.mouseIn(kHoverHsbc, 20, 276, false);
    time.advance(30);
    hover.mouseOut();
    hover.mouseIn(kHoverApple, 20, 276, false);
    time.advance(39);
    EXPECT_TRUE(shown.isEmpty());
    time.advance(1);
    EXPECT_EQ(shown, QStringList{"AAPL"});
    // Out and into the next row within the close delay: kept, and moved on.
    hover.mouseOut();
    time.advance(400);
    hover.mouseIn(kHoverTencent, 20, 276, false);
    time.advance(1000);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(shown, (QStringList{"AAPL", "00700.HK"}));
    EXPECT_FALSE(hover.closePending());
}

TEST_F(ListWinHoverLogicTest, TheRightEndOfARowAndAScrollingListOpenNothing)
{
    // The right 124 points of a 276-point row, over price and change.
    EXPECT_FALSE(hover.mouseIn(kHoverTencent, 153, 276, false));
    EXPECT_TRUE(hover.mouseIn(kHoverTencent, 152, 276, false));
    hover.cancel();
    EXPECT_FALSE(hover.mouseIn(kHoverTencent, 20, 276, true));
    time.advance(1000);
    EXPECT_TRUE(shown.isEmpty());
    // A close about to happen is still dropped by a row entered while scrolling.
    hover.mouseOut();
    hover.mouseIn(kHoverTencent, 20, 276, true);
    time.advance(1000);
    EXPECT_EQ(closes, 0);
}

TEST_F(ListWinHoverLogicTest, TheChartSitsLeftOfTheRowOrRightWhenTheScreenEndsCentredOnIt)
{
    struct Case
    {
        QRect row;
        QPoint topLeft;
    };
    const QSize chart(276, 177);
    for (const Case &c : {Case{{400, 300, 300, 24}, {124, 224}}, Case{{200, 300, 300, 24}, {500, 224}},
                          Case{{276, 50, 300, 24}, {0, -26}}}) {
        SCOPED_TRACE(c.row.x());
        EXPECT_EQ(QZListWinHoverLogic::hoverTopLeft(c.row, chart), c.topLeft);
    }
}

} // namespace
