// The alert results page: ten rows whatever exists, hover swapping the time
// for the buy and sell buttons.

#include "alerts/QZStockWarningResultVC.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(QZStockWarningResultVCTest, TenRowsAndHoverSwapsTheTimeForTheButtons)
{
    QZStockWarningResultVC page;
    page.show();
    ASSERT_EQ(page.rows().size(), 10);
    QZStockResultTimeCell *row = page.rows().first();
    EXPECT_TRUE(row->timeLabel()->isVisible());
    EXPECT_FALSE(row->buyButton()->isVisible());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(row, &enter);
    EXPECT_TRUE(row->isHovered());
    EXPECT_FALSE(row->timeLabel()->isVisible());
    EXPECT_TRUE(row->buyButton()->isVisible());
    EXPECT_TRUE(row->sellButton()->isVisible());
    row->buyButton()->click(); // does nothing
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    EXPECT_TRUE(row->timeLabel()->isVisible());
    EXPECT_FALSE(row->sellButton()->isVisible());
}
