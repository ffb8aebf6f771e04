// Pictures of the history tab with rows and its end calendar open (today
// marked), in each skin.

#include "common/QZSkinThemeManager.h"
#include "platform/QZVirtualTime.h"
#include "session/member/UserModel.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/history/QZHistoryOrderListVC.h"
#include "uikit/calendar/QZCalenderView.h"
#include "uikit/popups/QZPopWindow.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// Keeps the queries instead of sending them. An answer has to be handed back with the query it
// belongs to, so shoot() takes the last one recorded here.
class HistoryShotSender : public QZHistoryOrderSender
{
public:
    QList<QZHistoryQuery> orders;
    QList<QZHistoryQuery> deals;
    void requestHistoryOrders(const QZHistoryQuery &q) override { orders << q; }
    void requestHistoryDeals(const QZHistoryQuery &q) override { deals << q; }
};

OrderVo historyShotRow(const char *code, const char *name, const char *side, const char *desc,
                       const char *price, const char *amount, const char *dealt, const char *date,
                       const char *time, const char *type)
{
    OrderVo row;
    row.set_stockcode(code);
    row.set_stockname(name);
    row.set_entrustbs(side);
    row.set_statusdesc(desc);
    row.set_entrustprice(price);
    row.set_entrustamount(amount);
    row.set_businessamount(dealt);
    // A row with nothing dealt has no deal price: the withdrawn 09988.HK order, dealt "0", gets an
    // empty one.
    row.set_businessprice(QByteArray(dealt) == "0" ? "" : price);
    // Price times dealt amount, with the six decimals of std::to_string: 60.050 and 400 give
    // "24020.000000".
    row.set_businessbalance(std::to_string(QByteArray(price).toDouble() * QByteArray(dealt).toDouble()));
    row.set_date(date);
    row.set_entrusttime(time);
    row.set_businesstime(time);
    row.set_entrusttype(type);
    FareVo *fare = row.mutable_farevo();
    // The same fees for each row, whatever its amount. The parts add up to the total: 90.00 +
    // 300.00 + 16.95 + 8.10 + 12.5 = 427.55.
    fare->set_fare0("90.00");
    fare->set_fare1("300.00");
    fare->set_fare2("16.95");
    fare->set_fare3("8.10");
    fare->set_fare6("12.5");
    fare->set_faret("427.55");
    return row;
}

class QZHistoryOrderListScreenshot : public qz::test::ScreenshotFixture<::testing::Test>
{
protected:
    void SetUp() override
    {
        ScreenshotFixture::SetUp();
        // Set before a panel exists, because the panel takes its default dates from the shared
        // clock.
        QZClock::setShared(&m_clock);
        m_clock.setDateTime(QDateTime(QDate(2024, 1, 15), QTime(10, 0), QTimeZone("Asia/Shanghai")));
        UserModel::currentUser()->setHasLoginStockAccount(true);
    }
    // Sign-in, clock and skin are shared by the whole process, so each is put back. The clock must
    // be unset here because m_clock dies with the fixture.
    void TearDown() override
    {
        UserModel::currentUser()->setHasLoginStockAccount(false);
        QZClock::setShared(nullptr);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }
    // The ASSERT lines return from this method only, so a failure in one skin does not keep the
    // next skin from being drawn.
    void shoot(qint64 skinID, const QString &fileName)
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        // Declared before the panel, so that it outlives the panel that holds its address.
        HistoryShotSender sender;
        QZHistoryOrderListVC panel(0, false, {}, nullptr, &sender);
        panel.resize(1000, 520);
        const QList<OrderVo> orders = {
            historyShotRow("00700.HK", "腾讯控股", "1", "已成交", "300.200", "1000", "1000", "24-01-12", "10:15:30", "增强限价盘"),
            historyShotRow("09988.HK", "阿里巴巴-SW", "2", "已撤单", "73.050", "1200", "0", "24-01-11", "14:02:11", "竞价限价盘"),
            historyShotRow("00005.HK", "汇丰控股", "2", "部分成交", "60.050", "800", "400", "24-01-10", "09:31:40", "增强限价盘"),
        };
        // A copy, so the order grid keeps its deal time while the deal grid shows the dashes.
        OrderVo timeless = orders[0];
        timeless.set_businesstime("--:--:--");
        timeless.mutable_farevo()->clear_farex();
        // Showing the panel is what sends the first queries; before it the lists read by last()
        // below would be empty.
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.logic()->ordersAnswered(sender.orders.last(), orders);
        panel.logic()->dealsAnswered(sender.deals.last(), {timeless, orders[2]});
        panel.showNextCalendar();
        QTest::qWait(100);
        // The pop-up is a window of its own: drawn where it hangs.
        QPixmap picture = panel.grab();
        QZPopWindow *window = panel.calendarWindow(2);
        ASSERT_NE(window, nullptr);
        {
            // The painter must be finished before the picture is saved, hence the inner block. The
            // window's screen position is turned into the panel's own coordinates, which are also
            // those of the picture.
            QPainter painter(&picture);
            const QPoint at = panel.mapFromGlobal(window->pos());
            painter.drawPixmap(at, window->grab());
        }
        window->close();
        EXPECT_TRUE(picture.save(screenshotPath(fileName)));
    }

    QZVirtualClock m_clock;
};

TEST_F(QZHistoryOrderListScreenshot, HistoryWithTheCalendarOpenInEachSkin)
{
    shoot(0, QStringLiteral("history-calendar-white.png"));
    shoot(1, QStringLiteral("history-calendar-dark.png"));
}

} // namespace
