// The sandbox's tick lists and deal statistics, read from its day tape:
// the texts a tick answer carries, the page offsets, and statistics that
// add up to the tape; and the Level-2 refusal as the panel meets it.

#include "sandbox/SandboxTicks.h"

#include "tests/quote/TicksTestSupport.h"

#include "protocol/Request.h"
#include "quote/ticks/PerTradeVC.h"
#include "sandbox/SandboxDayTape.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxPushBuilder.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace tickstest;

// Checks the tick answers and deal statistics that SandboxTicks makes from a SandboxDayTape, first
// by direct calls and then through a PerTradeVC panel that talks to the sandbox broker. The direct
// tests build a market and a tape that ends at a fixed moment, then compare the protobuf answer
// with that same tape. The panel tests take services, broker and the lv2 flag from the fixture and
// wait for answers, which arrive through the event loop. sandboxTicksMoment turns a full hour of
// one fixed day in the named zone into epoch milliseconds, so the machine's own clock and zone do
// not matter.
qint64 sandboxTicksMoment(const char *zone, int hour)
{
    return QDateTime(QDate(2026, 12, 16), QTime(hour, 0), QTimeZone(QByteArray(zone))).toMSecsSinceEpoch();
}

TEST(SandboxTicksTest, AnswersCarryTheTapesTradesWithTheirNumbersAndTheNextPagesOffset)
{
    SandboxMarket market;
    SandboxDayTape tape(market, sandboxTicksMoment("Asia/Hong_Kong", 15));
    const QList<SandboxTrade> page = tape.latestTrades("00700.HK", 50);
    ASSERT_EQ(page.size(), 50);
    const HqTradeDataResponse answer = SandboxTicks::answer(market, "00700.HK", page);
    ASSERT_EQ(answer.data_size(), 50);
    // A page runs from old to new, so the offset is the number of its oldest trade. If that were
    // 951, the older page fetched with it would have to end at 950, without a gap or a repeat.
    EXPECT_EQ(answer.offset(), page.first().number);
    EXPECT_EQ(answer.data(49).tradenumber(), std::to_string(page.last().number));
    // Eight characters with a colon at index 2 fit a bare clock time such as 14:59:58. The US text
    // below has 17, because it puts the day in front.
    EXPECT_EQ(QString::fromStdString(answer.data(0).time()).size(), 8);
    EXPECT_EQ(answer.data(0).time().at(2), ':');
    EXPECT_EQ(answer.data(0).price(), SandboxMarket::priceText(page.first().price, 3).toStdString());
    EXPECT_FALSE(answer.precloseprice().empty());
    // The page before it ends just before its first trade.
    const QList<SandboxTrade> older = tape.tradesBeforeNumber("00700.HK", answer.offset(), 50);
    ASSERT_FALSE(older.isEmpty());
    EXPECT_EQ(older.last().number, page.first().number - 1);

    SandboxDayTape us(market, sandboxTicksMoment("America/New_York", 15));
    const std::optional<SandboxTrade> apple = us.lastTrade("AAPL");
    ASSERT_TRUE(apple);
    const QString time = SandboxPushBuilder::tickTime(*market.security("AAPL"), apple->msecs);
    EXPECT_EQ(time.size(), 17);
    EXPECT_EQ(time.left(8), QStringLiteral("20261216"));
    // The tape stops at 15:00 New York time, so its last trade falls in hour 14. The text must be
    // in the exchange's zone: in UTC the same winter moment would read 19.
    EXPECT_EQ(time.mid(8, 2), QStringLiteral("14"));
    // A filled page is passed in, yet a code the market does not know still gives no rows.
    EXPECT_TRUE(SandboxTicks::answer(market, "NOPE", page).data().empty());
}

TEST(SandboxTicksTest, StatisticsAddUpToTheTape)
{
    SandboxMarket market;
    SandboxDayTape tape(market, sandboxTicksMoment("Asia/Hong_Kong", 15));
    const qint64 at = sandboxTicksMoment("Asia/Hong_Kong", 15);
    const HqTradeStaticsResponse answer = SandboxTicks::statistics(market, &tape, "00700.HK", at);
    ASSERT_GT(answer.data_size(), 1);
    qint64 volume = 0;
    double rates = 0;
    for (int i = 0; i < answer.data_size(); ++i) {
        volume += std::stoll(answer.data(i).volume());
        rates += std::stod(answer.data(i).rate());
        if (i > 0) {
            // Strictly falling prices also mean that no price has two rows.
            EXPECT_GT(std::stod(answer.data(i - 1).price()), std::stod(answer.data(i).price()));
        }
    }
    const std::optional<SandboxDayTotals> totals = tape.totals("00700.HK");
    ASSERT_TRUE(totals);
    EXPECT_EQ(volume, totals->volume);
    // The allowance grows by 0.01 a row to absorb the rounding of the rate texts: 40 rows may miss
    // 100 by 0.4.
    EXPECT_NEAR(rates, 100.0, 0.01 * answer.data_size());
    const double average = totals->amount / double(totals->volume);
    EXPECT_NEAR(std::stod(answer.avgprice()), average, 0.001);
    EXPECT_EQ(SandboxTicks::statistics(market, &tape, "NOPE", at).data_size(), 0);
}

class SandboxTicksRefusalTest : public TicksSandboxFixture
{
};

TEST_F(SandboxTicksRefusalTest, AMemberWithoutLevel2IsRefusedHongKongTicksButNotAnIndexs)
{
    qz::test::TestMember::installed().sid = QStringLiteral("sandbox-demo-session-3");
    std::unique_ptr<PerTradeVC> panel(PerTradeVC::initWithMarketType(0, false, false, services()));
    panel->resize(540, 200);
    panel->lifetime().appear();
    // The client thinks it holds the right; the server knows better.
    panel->setItem(kTencent);
    // Both conditions matter. The broker's record shows that it refused, and the pending count
    // shows that the panel has finished with the answer. The list is empty before any answer too,
    // so checking it earlier would prove nothing.
    ASSERT_TRUE(waitFor([&] {
        const QList<SandboxRequestRecord> asked = sandbox.broker.requests(SandboxChannel::Quote, 72);
        return !asked.isEmpty() && asked.last().responseCode == SandboxTicks::kCodeNoLevel2 &&
               qz::Request::pendingCount(panel->lifetime().owner()) == 0;
    }));
    EXPECT_TRUE(panel->model().dataArray().isEmpty());
    EXPECT_TRUE(subscriptions->events.isEmpty());

    panel->setItem(kHangSeng);
    ASSERT_TRUE(waitFor([&] { return !panel->model().dataArray().isEmpty(); }));
    // The same member and request number now get code 0, so the refusal depends on the item as
    // well as on the session.
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Quote, 72).last().responseCode, 0);
}

// A change of US stock whose ticks do not come: the list is empty at once,
// not the ticks of the stock before under the new one's name.
TEST_F(TicksSandboxFixture, AChangeOfUsStockWhoseTicksDoNotComeShowsNoneOfTheFirst)
{
    lv2 = true;
    std::unique_ptr<PerTradeVC> panel(PerTradeVC::initWithMarketType(2, false, false, services()));
    panel->resize(540, 200);
    panel->lifetime().appear();
    panel->setItem(kApple);
    ASSERT_TRUE(waitFor([&] { return !panel->model().dataArray().isEmpty(); }));
    SandboxFaults silent;
    silent.silentRequest = HqRealTimeQueryHqTradeDataUSRequestMsgType;
    sandbox.broker.setFaults(SandboxChannel::Quote, silent);
    panel->setItem(QZStockItem::itemWithCode("MSFT", "微软", "20000"));
    // Nothing is due to arrive, so there is no condition to wait for; a few rounds of the event
    // loop let queued work run.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(panel->model().dataArray().isEmpty());
    sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
}

} // namespace
