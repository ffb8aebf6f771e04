// The past-day window's input: the arrow keys move the chart's cross-hair, a
// double click shows and hides it, Esc closes the window and takes its entry
// off the Esc stack; the fields follow the bar.

#include "charts/timeshare/QZHistoryMinutesWC.h"
#include "charts/timeshare/QZTimeChart.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

TEST(HistoryMinutesWC, KeysDoubleClickAndEsc)
{
    KLineChartRecordEntity bar;
    bar.date = QStringLiteral("2024-01-05");
    bar.price = QStringLiteral("11.00");
    bar.yClose = QStringLiteral("10.00");
    bar.high = QStringLiteral("11.50");
    bar.low = QStringLiteral("9.80");
    bar.volume = QStringLiteral("1000");
    QZHistoryMinutesWC wc(QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                    QStringLiteral("10000")),
                          bar, nullptr, nullptr, [] { return QDate(2024, 1, 8); });
    wc.openWindow();
    wc.updateData();
    EXPECT_EQ(wc.windowTitle(), QStringLiteral("腾讯控股(00700) 2024-01-05 星期五"));
    EXPECT_EQ(wc.lblUpPercent()->text(), QStringLiteral("+10.00%"));
    QZStackArea::shareStackManager()->pushWindow(&wc);

    // Sent straight to the chart: no pointer state is left for other tests.
    auto doubleClick = [&wc] {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(wc.timeChart(), &event);
    };
    EXPECT_FALSE(wc.showLines());
    doubleClick();
    EXPECT_TRUE(wc.showLines());
    EXPECT_TRUE(wc.timeChart()->showLines());
    doubleClick();
    EXPECT_FALSE(wc.showLines());

    QTest::keyClick(&wc, Qt::Key_Escape);
    EXPECT_FALSE(wc.isVisible());
    const auto top = QZStackArea::shareStackManager()->getTop();
    EXPECT_TRUE(!top || top->object.data() != &wc);
    EXPECT_FALSE(wc.lifetime().isShown());
}

} // namespace
