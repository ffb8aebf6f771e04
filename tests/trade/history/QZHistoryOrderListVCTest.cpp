// The history panel: the ticket hand-off and the menu by host, paging from
// the grid's scroll end, the calendars writing the range.

#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "session/member/UserModel.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "uikit/calendar/QZCalenderCell.h"
#include "uikit/calendar/QZCalenderView.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/popups/QZPopWindow.h"

#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HistoryPanelSender : public QZHistoryOrderSender
{
public:
    QList<QZHistoryQuery> orders;
    QList<QZHistoryQuery> deals;
    void requestHistoryOrders(const QZHistoryQuery &q) override { orders << q; }
    void requestHistoryDeals(const QZHistoryQuery &q) override { deals << q; }
};

// Cursors count down from 1000, so a list's last row tells its length: 200 rows end at "801", 37
// rows at "964".
QList<OrderVo> historyPanelRows(int count)
{
    QList<OrderVo> rows;
    for (int i = 0; i < count; ++i) {
        OrderVo row;
        row.set_stockcode("00700.HK");
        row.set_stockname("腾讯控股");
        row.set_entrustbs("1");
        row.set_queryparamstr(std::to_string(1000 - i));
        rows << row;
    }
    return rows;
}

class QZHistoryOrderListVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clock and zone come before any panel is built. With today at 2024-01-15 the default
        // range runs from 30 days back to yesterday, 2023/12/16 to 2024/01/14, and the tests below
        // rely on those days.
        QZClock::setShared(&m_clock);
        m_clock.setTimeZone(QTimeZone("America/New_York"));
        m_clock.setDateTime(QDateTime(QDate(2024, 1, 15), QTime(10, 0), QTimeZone("America/New_York")));
        UserModel::currentUser()->setHasLoginStockAccount(true);
        // Both names are watched, so that a "PositionListKey" posted by mistake would show up in
        // the list. An entry is the bare name, or name, direction and host when a direction is
        // given, as in "HKchiCangInfoKey:-1:panel".
        for (const char *name : {"PositionListKey", "HKchiCangInfoKey"})
            QZNotificationCenter::defaultCenter()->addObserver(
                &m_observer, name, QVariant(), [this](const QZNotification &n) {
                    QString entry = n.name;
                    if (n.userInfo.contains("direction"))
                        entry += QStringLiteral(":%1:%2")
                                     .arg(n.userInfo.value("direction").toInt())
                                     .arg(n.userInfo.value("isFastTrade").toBool() ? "fast" : "panel");
                    posted << entry;
                });
    }
    void TearDown() override
    {
        // The sign-in flag and the clock outlive the fixture unless they are put back; the clock
        // pointer would be left pointing at a destroyed member.
        UserModel::currentUser()->setHasLoginStockAccount(false);
        QZClock::setShared(nullptr);
    }
    // A point 30 pixels in and 12 down from the corner of the content, which lands in row 0; the
    // selecRow() check depends on that.
    static QPoint firstRow(QZTableGrid *grid) { return grid->contentView()->rect().topLeft() + QPoint(30, 12); }

    QZVirtualClock m_clock;
    QObject m_observer;
    QStringList posted;
    HistoryPanelSender sender;
};

TEST_F(QZHistoryOrderListVCTest, HostsDecideTheMenuAndTheTicketIsTold)
{
    struct HostCase
    {
        bool isNotFastTrade;
        bool menu;
        QString doubleClick;
    };
    // With true as the second constructor argument there is no row menu and the notification has
    // isFastTrade set; with false there is a menu and the flag is off. The direction is -1 in
    // both, as a double click picks no side.
    const HostCase cases[] = {
        {true, false, "HKchiCangInfoKey:-1:fast"},
        {false, true, "HKchiCangInfoKey:-1:panel"},
    };
    for (const HostCase &c : cases) {
        QZHistoryOrderListVC panel(0, c.isNotFastTrade, {}, nullptr, &sender);
        panel.resize(900, 500);
        panel.show();
        // The sender is shared by both panels of the loop, so last() is needed to get the query of
        // the panel just shown.
        panel.logic()->ordersAnswered(sender.orders.last(), historyPanelRows(3));
        QZTableGrid *grid = panel.orderTableGrid();
        QTest::mouseClick(grid->contentView(), Qt::RightButton, {}, firstRow(grid));
        EXPECT_EQ(panel.rowMenu() != nullptr, c.menu);
        if (panel.rowMenu()) {
            QStringList titles;
            for (QAction *action : panel.rowMenu()->actions())
                titles << action->text();
            EXPECT_EQ(titles, QStringList({"买入", "卖出", "查看报价"}));
            // Closed before the double click, so that the open menu is not in its way.
            panel.rowMenu()->close();
        }
        // Drops whatever was posted up to here, so the comparison sees the double click alone.
        posted.clear();
        QTest::mouseDClick(grid->contentView(), Qt::LeftButton, {}, firstRow(grid));
        // No "PositionListKey": the side stays as the ticket has it.
        EXPECT_EQ(posted, QStringList({c.doubleClick}));
        EXPECT_EQ(panel.selecRow(), 0);
    }
}

TEST_F(QZHistoryOrderListVCTest, NothingIsAskedUntilTheHistoryIsShownOrUsed)
{
    QZHistoryOrderListVC hidden(0, false, {}, nullptr, &sender);
    EXPECT_TRUE(sender.orders.isEmpty());
    // A refresh sends the query even though the panel was never shown.
    hidden.refreshHistoryOrderListVC();
    ASSERT_EQ(sender.orders.size(), 1);
    EXPECT_EQ(sender.orders[0].startDate, "20231216");
    // A log of its own, so that the query of the first panel is not counted for this one.
    HistoryPanelSender usSender;
    QZHistoryOrderListVC us(0, false, {}, nullptr, &usSender);
    // Choosing a market counts as use too: this panel is not shown either, yet its query goes out,
    // with "P" for market 2.
    us.setMarkType(2);
    ASSERT_EQ(usSender.orders.size(), 1);
    EXPECT_EQ(usSender.orders[0].exchangeType, "P");
}

TEST_F(QZHistoryOrderListVCTest, ScrollEndAtTheBottomPagesTheOrderGrid)
{
    QZHistoryOrderListVC panel(0, false, {}, nullptr, &sender);
    panel.resize(900, 500);
    panel.show();
    // 200 rows is a full page, so more may follow; 37 is a short one and ends the paging of the
    // deals.
    panel.logic()->ordersAnswered(sender.orders.last(), historyPanelRows(200));
    panel.logic()->dealsAnswered(sender.deals.last(), historyPanelRows(37));
    QZTableGrid *grid = panel.orderTableGrid();
    QScrollBar *bar = grid->verticalScrollBar();
    // Without a real scroll range the middle and the bottom would be the same place and the checks
    // below would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    panel.gridTableScrollViewScrollDidEnd(grid, grid);
    // Still the one query sent by showing the panel: a scroll that ends halfway asks for nothing.
    EXPECT_EQ(sender.orders.size(), 1);
    bar->setValue(bar->maximum());
    panel.gridTableScrollViewScrollDidEnd(grid, grid);
    // The second call comes without leaving the bottom, so it must not ask for the same page
    // again.
    panel.gridTableScrollViewScrollDidEnd(grid, grid);
    ASSERT_EQ(sender.orders.size(), 2);
    // The cursor of the last row held: 1000 - 199 = 801.
    EXPECT_EQ(sender.orders.last().queryParamStr, "801");
    // The deal grid's 37 rows ask nothing.
    QZTableGrid *deals = panel.transactionTableGrid();
    deals->verticalScrollBar()->setValue(deals->verticalScrollBar()->maximum());
    panel.gridTableScrollViewScrollDidEnd(deals, deals);
    EXPECT_EQ(sender.deals.size(), 1);
}

TEST_F(QZHistoryOrderListVCTest, CalendarPickInNewYorkWritesThePickedDay)
{
    QZHistoryOrderListVC panel(0, false, {}, nullptr, &sender);
    panel.resize(900, 500);
    panel.show();
    EXPECT_EQ(panel.prevFieldText(), "2023/12/16");
    EXPECT_EQ(panel.nextFieldText(), "2024/01/14");
    panel.showPrevCalendar();
    QZCalenderView *calendar = panel.calendarView(1);
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(panel.calendarWindow(1), nullptr);
    EXPECT_EQ(calendar->size(), QSize(250, 256));
    // The month name comes from the running locale with its first letter raised, because some
    // locales write months in lower case.
    EXPECT_EQ(calendar->calendarTitleText(), QLocale().standaloneMonthName(12).left(1).toUpper()
                                                 + QLocale().standaloneMonthName(12).mid(1));
    QZCalenderCell *twentieth = nullptr;
    QZCalenderCell *sixteenth = nullptr;
    // The cells are searched by their text. December fills 31 of the 42 cells, which leaves 11 for
    // neighbouring days, too few to reach a second 16 or 20.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            if (calendar->cellAt(r, c)->text() == "20")
                twentieth = calendar->cellAt(r, c);
            if (calendar->cellAt(r, c)->text() == "16")
                sixteenth = calendar->cellAt(r, c);
        }
    ASSERT_NE(twentieth, nullptr);
    ASSERT_NE(sixteenth, nullptr);
    // The field's day is marked.
    EXPECT_TRUE(sixteenth->isSelected());
    // Counted just before the click, so that exactly one new order query can be shown to come from
    // the pick.
    const int before = int(sender.orders.size());
    QTest::mouseClick(twentieth, Qt::LeftButton);
    // Midnight UTC on 20 December is still 19:00 on the 19th in New York, so a pick carried as a
    // UTC day and turned into local time would write 2023/12/19 here.
    EXPECT_EQ(panel.prevFieldText(), "2023/12/20");
    ASSERT_EQ(sender.orders.size(), before + 1);
    EXPECT_EQ(sender.orders.last().startDate, "20231220");
    // Only the start moved; the end stays at the default, as the 20th lies before it.
    EXPECT_EQ(sender.orders.last().endDate, "20240114");
    // A second opening makes a new window over the same calendar.
    QPointer<QZPopWindow> first = panel.calendarWindow(1);
    panel.showPrevCalendar();
    EXPECT_EQ(panel.calendarView(1), calendar);
    EXPECT_NE(panel.calendarWindow(1), first.data());
    panel.calendarWindow(1)->close();
}

TEST_F(QZHistoryOrderListVCTest, AClickOnTheDateItselfOpensItsCalendar)
{
    QZHistoryOrderListVC panel(0, false, {}, nullptr, &sender);
    panel.resize(900, 500);
    panel.show();
    for (int which : {1, 2}) {
        SCOPED_TRACE(which);
        // The fields are found by object name, so those two names are part of what this test holds
        // fixed. 1 is the start date, 2 the end date.
        auto *field = panel.findChild<QLabel *>(which == 1 ? "prevTextField" : "nextTextField");
        ASSERT_NE(field, nullptr);
        // No window exists before the first click, so the one found afterwards was made by that
        // click.
        EXPECT_EQ(panel.calendarWindow(which), nullptr);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        ASSERT_NE(panel.calendarWindow(which), nullptr);
        EXPECT_TRUE(panel.calendarWindow(which)->isVisible());
        // Closed so that the first calendar does not lie over the panel when the second field is
        // clicked.
        panel.calendarWindow(which)->close();
    }
}

} // namespace
