// The capital-flow chart and the past-day window against the sandbox broker,
// on the test's own quote connection: the answers arrive, a shorter flow list
// leaves the last minutes without capital, a gap day shows the flat day, and
// an answer for the previous security or an earlier day is never drawn.

#include "tests/charts/timeshare/TimeChartSandboxFixture.h"

#include "charts/timeshare/QZHistoryMinutesWC.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTodayCapitalChart.h"
#include "charts/timeshare/QZTodayCapitalChartVC.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxDayMinutes.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxSecurity.h"
#include "uikit/QZLabel.h"
#include "uikit/QZStackArea.h"

#include "BlockFundFlowMessages.pb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Drives two views against an in-process broker and compares what they hold with values computed
// straight from the same sandbox market. The clock is pinned before each test body, so bars,
// minutes and capital flow come from one fixed moment. The helpers turn the security's day history
// into the bar record that the past-day window is given, and pick a traded or a gap day from it.
// The tests then wait on the request log or on the chart's records, because answers arrive through
// the event loop.
class DayMinutesSandboxTest : public TimeChartSandboxFixture
{
protected:
    void SetUp() override
    {
        TimeChartSandboxFixture::SetUp();
        // After the Hong Kong close of a Wednesday: the whole day is known.
        SandboxMarketClock::of(&sandbox.broker)
            ->setPinnedMSecsSinceEpoch(
                QDateTime(QDate(2024, 1, 10), QTime(17, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    }
    qint64 now() { return SandboxMarketClock::of(&sandbox.broker)->currentMSecsSinceEpoch(); }
    static bool waitFor(const std::function<bool()> &pred) { return qz::test::SandboxQuoteSession::waitFor(pred); }
    static QZStockItem stock(const char *code)
    {
        return QZStockItem::itemWithCode(QLatin1String(code), QStringLiteral("名"), QStringLiteral("10000"));
    }
    // Day bar i from the end of the security's history, as the day chart holds it.
    KLineChartRecordEntity dayBar(const char *code, qsizetype back)
    {
        // The pointer is dereferenced at once, so the code has to be one that the sandbox market
        // knows.
        const SandboxSecurity &s = *sandbox.broker.market().security(QLatin1String(code));
        const QList<SandboxChartHistory::Bar> days = SandboxChartHistory::bars(s, 2, 0, now());
        // Counts from the newest bar: back 0 is the last one and back 1 the one before it. It must
        // stay below the number of bars.
        const SandboxChartHistory::Bar &b = days[days.size() - 1 - back];
        KLineChartRecordEntity r;
        r.date = b.day.toString(QStringLiteral("yyyy-MM-dd"));
        r.price = SandboxMarket::priceText(b.close, s.decimals);
        r.yClose = SandboxMarket::priceText(b.preClose, s.decimals);
        r.high = SandboxMarket::priceText(b.high, s.decimals);
        r.low = SandboxMarket::priceText(b.low, s.decimals);
        r.volume = QString::number(b.volume);
        r.timestamp = QString::number(b.timestamp);
        return r;
    }
    // Gives the smallest back from 1 to 39 whose day matches the wanted kind, or -1 when none
    // does. Starting at 1 leaves out the newest bar, which belongs to the current day rather than
    // to a past one.
    qsizetype dayBack(const char *code, bool gap)
    {
        for (qsizetype back = 1; back < 40; ++back) {
            // The day is read back from the record's text, so this format has to stay the one
            // dayBar() writes.
            if (SandboxDayMinutes::isGapDay(QDate::fromString(dayBar(code, back).date, QStringLiteral("yyyy-MM-dd"))) ==
                gap)
                return back;
        }
        return -1;
    }
};

TEST_F(DayMinutesSandboxTest, CapitalFlowArrivesAndAShortFlowListStopsTheCapitalLine)
{
    QZTodayCapitalChartVC vc(stock(SandboxDayMinutes::kShortFlowCode), nullptr, quotes.manager());
    vc.resize(500, 260);
    vc.reloadData();
    // The view has been told to reload but has not appeared, so the request has to be held until
    // appear() below.
    EXPECT_EQ(sandbox.broker.requests(SandboxChannel::Quote, 10031).size(), 0) << "not before it appears";
    vc.lifetime().appear();
    ASSERT_TRUE(waitFor([&] { return vc.chartEntity()->recordCount() > 0; }));
    const QList<TimeChartRecordEntity> &minutes = *vc.chartEntity()->recordsOf<TimeChartRecordEntity>();
    ASSERT_GT(minutes.size(), SandboxDayMinutes::kShortFlowMissing);
    // Number of minutes that have a capital value, and so also the index of the first one without.
    // With 331 minutes and 31 missing, indexes 0 to 299 would have capital and 300 would be empty.
    const qsizetype paired = minutes.size() - SandboxDayMinutes::kShortFlowMissing;
    EXPECT_FALSE(minutes[paired - 1].capital.isEmpty());
    EXPECT_TRUE(minutes[paired].capital.isEmpty());
    // The capital line ends with its own data while the price line still covers all the minutes.
    EXPECT_EQ(vc.capitalChart()->model().capitalPath().size(), paired);
    EXPECT_EQ(vc.capitalChart()->model().pricePath().size(), minutes.size());
    vc.lifetime().disappear();
}

TEST_F(DayMinutesSandboxTest, ALateCapitalAnswerForThePreviousSecurityIsDropped)
{
    QZTodayCapitalChartVC vc(stock("00700.HK"), nullptr, quotes.manager());
    vc.lifetime().appear();
    vc.reloadData();
    // The security changes with no wait after the first reload, so the first answer comes back to
    // a view that already shows another code.
    vc.setStockItem(stock("00005.HK"));
    vc.reloadData();
    // Both asked; the first is answered first and superseded.
    ASSERT_TRUE(waitFor([&] { return sandbox.broker.requests(SandboxChannel::Quote, 10031).size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return vc.chartEntity()->recordCount() > 0; }));
    // The expected answer is computed from the same market at the same pinned time, so its
    // previous close can be compared exactly with the chart's.
    const auto hsbc = SandboxDayMinutes::capitalFlow(sandbox.broker.market(), QStringLiteral("00005.HK"), now());
    ASSERT_TRUE(hsbc);
    EXPECT_EQ(vc.chartEntity()->stockcode(), QStringLiteral("00005.HK"));
    EXPECT_EQ(vc.chartEntity()->yClose(), QString::fromStdString(hsbc->precloseprice()));
    // HSBC trades near 60, Tencent near 300: no Tencent minute was drawn.
    for (const TimeChartRecordEntity &m : *vc.chartEntity()->recordsOf<TimeChartRecordEntity>())
        ASSERT_LT(m.price.toDouble(), 100.0);
    vc.lifetime().disappear();
}

TEST_F(DayMinutesSandboxTest, ThePastDayWindowDrawsTheDayAndAGapDayStaysFlat)
{
    // Both kinds of day are looked up first, and -1 from either ends the test before it is used as
    // an index into the history.
    const qsizetype traded = dayBack("00700.HK", false);
    const qsizetype gap = dayBack("00700.HK", true);
    ASSERT_GE(traded, 0);
    ASSERT_GE(gap, 0);
    const KLineChartRecordEntity bar = dayBar("00700.HK", traded);
    // The window gets its current date from this function; it has to name the same day as the
    // pinned clock, so that the bars picked above lie in the past.
    QZHistoryMinutesWC wc(stock("00700.HK"), KLineChartRecordEntity(), nullptr, quotes.manager(),
                          [] { return QDate(2024, 1, 10); });
    wc.openWindow();
    wc.refreshStock(stock("00700.HK"), bar);
    EXPECT_EQ(wc.model().chartEntity().recordCount(), 331) << "flat until the answer";
    // The last price alone would not prove that the answer came, since a day can close at its
    // previous close just like the flat line. A first volume other than "0" tells real minutes
    // from the placeholder.
    ASSERT_TRUE(waitFor([&] {
        const auto *m = wc.model().chartEntity().recordsOf<TimeChartRecordEntity>();
        return m && !m->isEmpty() && m->last().price == bar.price && m->first().volume != QLatin1String("0");
    }));
    EXPECT_TRUE(wc.windowTitle().startsWith(QStringLiteral("名(00700) ") + bar.date + QLatin1Char(' ')));
    EXPECT_EQ(wc.lblClose()->text(), bar.price);
    EXPECT_FALSE(wc.timeChart()->allowPushLogic()) << "a past day follows no pushes";

    // The same bar again asks again but keeps the day's minutes meanwhile.
    wc.refreshStock(stock("00700.HK"), bar);
    // Read with no wait after the refresh, so these are still the minutes of the first answer and
    // not those of the second.
    EXPECT_NE(wc.model().chartEntity().recordsOf<TimeChartRecordEntity>()->first().volume, QStringLiteral("0"));
    // The log adds up over the whole test: two requests after the second refresh, three after the
    // gap day's.
    ASSERT_TRUE(waitFor([&] { return sandbox.broker.requests(SandboxChannel::Quote, 10006).size() == 2; }));

    const KLineChartRecordEntity flat = dayBar("00700.HK", gap);
    wc.refreshStock(stock("00700.HK"), flat);
    // An answer for a gap day changes nothing visible in the minutes, so the wait is on the log
    // showing a third request answered with code 0.
    ASSERT_TRUE(waitFor([&] {
        const auto asked = sandbox.broker.requests(SandboxChannel::Quote, 10006);
        return asked.size() == 3 && asked.last().responseCode == 0;
    }));
    // The broker can log an answer before the window has handled it. Without these turns the flat
    // check could pass merely because the answer was still on its way.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const QList<TimeChartRecordEntity> &minutes = *wc.model().chartEntity().recordsOf<TimeChartRecordEntity>();
    ASSERT_EQ(minutes.size(), 331);
    // A flat day carries the previous close in each minute, not the bar's own close.
    for (const TimeChartRecordEntity &m : minutes)
        ASSERT_EQ(m.price, flat.yClose);
    wc.close();
}

TEST_F(DayMinutesSandboxTest, WhenTheCrossHairOutrunsTheAnswersOnlyTheLatestDayIsDrawn)
{
    QZHistoryMinutesWC wc(stock("00700.HK"), KLineChartRecordEntity(), nullptr, quotes.manager(),
                          [] { return QDate(2024, 1, 10); });
    wc.openWindow();
    const qsizetype back = dayBack("00700.HK", false);
    // Looks further back for a second traded day. If back is 1 and day 2 is a gap, earlier becomes
    // 3. Both days need minutes, or a wrongly drawn answer could not be told from the flat line.
    qsizetype earlier = back + 1;
    while (SandboxDayMinutes::isGapDay(QDate::fromString(dayBar("00700.HK", earlier).date, QStringLiteral("yyyy-MM-dd"))))
        ++earlier;
    const KLineChartRecordEntity first = dayBar("00700.HK", earlier);
    const KLineChartRecordEntity last = dayBar("00700.HK", back);
    // Both refreshes run without a wait between them, so the second day is chosen while the first
    // request is still open.
    wc.refreshStock(stock("00700.HK"), first);
    wc.refreshStock(stock("00700.HK"), last);
    ASSERT_TRUE(waitFor([&] { return sandbox.broker.requests(SandboxChannel::Quote, 10006).size() == 2; }));
    ASSERT_TRUE(waitFor([&] {
        const auto *m = wc.model().chartEntity().recordsOf<TimeChartRecordEntity>();
        return m && m->first().volume != QLatin1String("0");
    }));
    // Gives an answer that comes late the chance to overwrite the chart before the checks below.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // The record, the last price and the previous close are checked together, so a mix of one
    // day's header with the other day's minutes would fail too.
    EXPECT_EQ(wc.model().record().date, last.date);
    EXPECT_EQ(wc.model().chartEntity().recordsOf<TimeChartRecordEntity>()->last().price, last.price);
    EXPECT_EQ(wc.model().chartEntity().yClose(), last.yClose);
    wc.close();
    EXPECT_FALSE(wc.isVisible());
}

} // namespace
