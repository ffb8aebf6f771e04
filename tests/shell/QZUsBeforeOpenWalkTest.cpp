// The trader's walk to a US stock's page, against the sandbox broker on
// loopback. Before New York opens: after the day roll the page shows "--"
// for the day's open, high and low, the bar over the book stands still
// through the push rounds while the market is closed, and once the market
// trades the open shows. While it trades: every tick in the page's list,
// pushed or answered, shows its New York time.

#include "quote/detail/QZStockDetailVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeCell.h"
#include "quote/ticks/PerTradeVC.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradingCalendar.h"
#include "shell/QZCompositionRoot.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "tests/shell/TraderWalkFixture.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace us_before_open_walk_test {

using Market = SandboxMarketClock::Market;

class QZUsBeforeOpenWalkTest : public qz::test::TraderWalkFixture
{
protected:
    QZMainWindowCtr *ctr() const { return root->mainWindowCtr(); }

    void runFrom(const QDate &day, int hour, int minute)
    {
        SandboxMarketClock::of(&sandbox.broker)
            ->runFrom(QDateTime(day, QTime(hour, minute), SandboxMarketClock::zone(Market::US))
                          .toMSecsSinceEpoch());
    }

    QZStockFiveLevView *book() const
    {
        // A US stock's book stands in the page's funds container.
        QZStockDetailVC *detail = ctr()->stockDetailVc();
        QWidget *funds = detail ? detail->part(qz::DetailPart::FundInflow) : nullptr;
        return funds ? funds->findChild<QZStockFiveLevView *>() : nullptr;
    }
};

static QDate nextUsTradingDay(QDate day)
{
    do
        day = day.addDays(1);
    while (!SandboxTradingCalendar::isTradingDay(Market::US, day));
    return day;
}

TEST_F(QZUsBeforeOpenWalkTest,
       BeforeTheOpenThePageShowsNoOpenAndAStillBookThenTheOpenAtTheFirstTrades)
{
    // A US session that traded, then the next trading day at 05:00 in New
    // York: rolled at 04:00, its open at 09:30. The market steps only when
    // the walk pushes.
    sandbox.broker.setPushInterval(0);
    const QDate traded =
        nextUsTradingDay(SandboxMarketClock::of(&sandbox.broker)->tradingDay(Market::US));
    const QDate next = nextUsTradingDay(traded);
    runFrom(traded, 14, 0);
    for (int i = 0; i < 3; ++i)
        sandbox.broker.pushNow();
    runFrom(next, 5, 0);
    ASSERT_EQ(SandboxMarketClock::of(&sandbox.broker)->phase(Market::US),
              SandboxMarketClock::Phase::BeforeOpen);
    const SandboxQuote carried = *sandbox.broker.market().quote(QStringLiteral("AAPL"));
    signIn();
    if (HasFatalFailure())
        return;
    ctr()->swithToModule(QZMainWindowCtr::kStockModule,
                         QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctr()->stockDetailVc() != nullptr; }, kWaitMs));

    const QString close = SandboxMarket::priceText(carried.last, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detailField("昨    收") == close; }, kWaitMs))
        << "the previous close shows " << detailField("昨    收").toStdString();
    EXPECT_EQ(detailField("今    开"), QStringLiteral("--"));
    EXPECT_EQ(detailField("最    高"), QStringLiteral("--"));
    EXPECT_EQ(detailField("最    低"), QStringLiteral("--"));

    // The bar over the book through push rounds of the closed market.
    ASSERT_TRUE(QTest::qWaitFor([&] { return book() && !book()->buyArray().isEmpty(); }, kWaitMs));
    QZStockFiveLevView *levels = book();
    QSet<QString> shown{levels->lblBuy1Percent()};
    for (int i = 0; i < 5; ++i) {
        sandbox.broker.pushNow();
        QTest::qWait(300);
        shown.insert(levels->lblBuy1Percent());
    }
    EXPECT_EQ(shown.size(), 1)
        << "the closed market's bar moved: "
        << QStringList(shown.begin(), shown.end()).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(detailField("今    开"), QStringLiteral("--"));
    picture(QStringLiteral("us-before-open-01-aapl"));

    // The market opens and trades: the day's open shows.
    runFrom(next, 9, 31);
    for (int i = 0; i < 3; ++i)
        sandbox.broker.pushNow();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return detailField("今    开") != QLatin1String("--"); }, kWaitMs));
    EXPECT_NE(detailField("最    高"), QStringLiteral("--"));
    EXPECT_NE(detailField("最    低"), QStringLiteral("--"));
    picture(QStringLiteral("us-before-open-02-aapl-opened"));
}

// Pushed US ticks carried the time of day alone, where the US list reads the
// time from the date on: every tick pushed after the page opened showed no
// time.
TEST_F(QZUsBeforeOpenWalkTest, WhileNewYorkTradesEveryTickInTheListShowsItsTime)
{
    sandbox.broker.setPushInterval(0);
    const QDate traded =
        nextUsTradingDay(SandboxMarketClock::of(&sandbox.broker)->tradingDay(Market::US));
    runFrom(traded, 14, 0);
    signIn();
    if (HasFatalFailure())
        return;
    ctr()->swithToModule(QZMainWindowCtr::kStockModule,
                         QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
    PerTradeVC *ticks = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ticks = nullptr;
            for (PerTradeVC *panel : ctr()->window()->findChildren<PerTradeVC *>())
                if (panel->isVisible() && panel->item().securityCode() == QLatin1String("AAPL"))
                    ticks = panel;
            return ticks && !ticks->model().dataArray().isEmpty();
        },
        kWaitMs))
        << "no ticks of AAPL";
    const QString answered = ticks->model().dataArray().constLast().time;
    for (int i = 0; i < 5; ++i) {
        sandbox.broker.pushNow();
        QTest::qWait(100);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ticks->model().dataArray().constLast().time != answered; }, kWaitMs))
        << "no tick pushed after " << answered.toStdString();

    const qz::PerTradeModel &model = ticks->model();
    const QRegularExpression timeOfDay(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    QString newest;
    for (int column = 0; column < model.columnNum(); ++column)
        for (int row = 0; row < model.rowNum(); ++row) {
            if (model.tickIndex(column, row) < 0)
                continue;
            PerTradeCell cell;
            model.configCell(cell, column, row, false);
            EXPECT_TRUE(timeOfDay.match(cell.timeTxt).hasMatch())
                << "column " << column << " row " << row << ": \"" << cell.timeTxt.toStdString()
                << "\" for "
                << model.dataArray().at(model.tickIndex(column, row)).time.toStdString();
            newest = cell.timeTxt;
        }
    // The newest is the market's last trade, in New York's time.
    const SandboxQuote last = *sandbox.broker.market().quote(QStringLiteral("AAPL"));
    EXPECT_EQ(newest, QDateTime::fromMSecsSinceEpoch(last.timestamp, QTimeZone("America/New_York"))
                          .toString(QStringLiteral("HH:mm:ss")));
    picture(QStringLiteral("us-trading-aapl-ticks"));
}

} // namespace us_before_open_walk_test
