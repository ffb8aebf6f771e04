// The chart panel end to end against the sandbox broker, on the program's own
// socket manager as the stock module runs it: a Hong Kong stock for a
// Level-2 member shows its intraday chart and follows its ticks, day K
// arrives 400 bars at a time and pages back from the left edge, and a switch
// of security shows only the new security's bars even with a page of the old
// one still on its way, and none of the old one's while the new one's chart
// does not come.

#include "tests/charts/panel/PanelSandboxFixture.h"

#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartLive.h"
#include "charts/live/LiveChartEngine.h"
#include "charts/panel/KLineTimeChartFactory.h"
#include "charts/panel/KlineTimeChartSwitchView.h"
#include "charts/timeshare/QZFiveDayTimeChart.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZTimeShareLive.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/Request.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "sandbox/SandboxChartHistory.h"
#include "sandbox/SandboxConnection.h"
#include "sandbox/SandboxRequestRecord.h"
#include "sandbox/SandboxTimeShare.h"
#include "session/member/UserModel.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZSegmentView.h"

#include "BlockFundFlowMessages.pb.h"
#include "ConnectionAndPushMessages.pb.h"
#include "ChartTickBrokerMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>
#include <gtest/gtest.h>

#include <QTest>



namespace panel_test {

namespace {

void postTick(const char *code, const char *price, const QString &timestamp)
{
    TradeTickerNotify tick;
    tick.set_stockcode(code);
    tick.set_price(price);
    tick.set_volume("100");
    tick.set_timestamp(timestamp.toStdString());
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(tick);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(TradeTickerMsgType),
                                                                QZSocketPayloads::fromPayload(any));
}

} // namespace

TEST_F(PanelSandboxFixture, IntradayWithLivePointsThenDayKPagesAndASwitchShowsOnlyTheNewBars)
{
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
    panel->resize(1000, 600);
    panel->show();
    panel->kineTimechartViewWillAppear();
    open(QStringLiteral("00700.HK"));

    QZTimeChart *intraday = panel->timeChartView();
    ASSERT_TRUE(intraday);
    ASSERT_TRUE(waitFor([&] {
        const KLineChartEntity *e = intraday->timeChartEntity();
        return e && e->recordCount() > 0;
    }));
    EXPECT_EQ(panel->model().entity()->count, 331);
    // The industry was asked as the quote server expects it. A refusal
    // leaves the panel without an industry and otherwise as it was.
    ASSERT_TRUE(waitFor([&] {
        const auto asked = sandbox.broker.requests(SandboxChannel::Quote, 10007);
        return !asked.isEmpty() && asked.last().responseCode != -1;
    }));
    HqPublicQueryBelongBlockRequest section;
    ASSERT_TRUE(sandbox.broker.requests(SandboxChannel::Quote, 10007).last().envelope->payload().UnpackTo(&section));
    EXPECT_EQ(section.securitycode(), "00700.HK");
    EXPECT_EQ(section.infotype(), "1");
    EXPECT_EQ(section.offset(), "0");
    EXPECT_EQ(section.limit(), "100");
    if (sandbox.broker.requests(SandboxChannel::Quote, 10007).last().responseCode != 0) {
        EXPECT_FALSE(panel->model().entity()->industryIndexItem);
    }
    EXPECT_EQ(intraday->timeChartEntity()->stockcode(), QStringLiteral("00700.HK"));

    // Live: once the snapshot is in, a tick moves the latest minute.
    ASSERT_TRUE(intraday->live());
    ASSERT_TRUE(waitFor([&] { return bool(intraday->live()->engine().orderedItem()); }));
    postTick("00700.HK", "399.900", KLineCommon::timeStampFrome(2024, 1, 2, 10, 0, 20));
    m_scheduler.advance(600);
    const auto *minutes = intraday->timeChartEntity()->recordsOf<TimeChartRecordEntity>();
    ASSERT_TRUE(minutes && !minutes->isEmpty());
    EXPECT_EQ(minutes->last().price.toStdString().substr(0, 5), "399.9");

    // Day K: 400 bars, then 400 older ones in front from the left edge.
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(2), Qt::LeftButton);
    EXPECT_FALSE(panel->timeChartView());
    ASSERT_TRUE(waitFor([&] { return chartBars() == 400; }));
    QZKlineChart *day = panel->currentKlineView();
    const QString newestFirst = day->model().records().first().date;
    m_scheduler.advance(2100);
    day->model().setIsMouseEnter(true);
    day->setContentOffset(QPointF(0, 0));
    ASSERT_EQ(panel->model().klineOffset(), 400);
    ASSERT_TRUE(waitFor([&] { return chartBars() == 800; }));
    EXPECT_LT(day->model().records().first().date, newestFirst);
    EXPECT_EQ(day->model().records().at(400).date, newestFirst);
    EXPECT_EQ(panel->model().klineOffset(), 0);

    // A page of the old security is on its way when the security changes.
    m_scheduler.advance(2100);
    day->setContentOffset(QPointF(10, 0));
    day->setContentOffset(QPointF(0, 0));
    ASSERT_EQ(panel->model().klineOffset(), 800);
    open(QStringLiteral("00005.HK"));
    ASSERT_TRUE(waitFor([&] { return chartBars() == 400; }));
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(chartBars(), 400);
    EXPECT_EQ(panel->currentKlineView()->model().kLineEntity().stockcode(), QStringLiteral("00005.HK"));
    EXPECT_EQ(panel->model().entity()->recordCount(), 400);

    panel->kineTimechartViewWillDisappear();
    EXPECT_FALSE(panel->lifetime().isShown());
}

// The server does not answer the new security's chart (the connection went
// down, the answer is lost): each kind of chart shows no bars, rather than
// the security before under the new one's name until an answer comes.
TEST_F(PanelSandboxFixture, ASwitchWhoseChartDoesNotComeShowsNoneOfTheSecurityBefore)
{
    struct Case
    {
        int tab;
        qint32 request;
    };
    for (const Case c :
         {Case{0, SandboxTimeShare::kMinuteRequest}, Case{1, SandboxChartHistory::kFiveDayRequest},
          Case{2, SandboxChartHistory::kKlineRequest}}) {
        SCOPED_TRACE(c.tab);
        sandbox.broker.setFaults(SandboxChannel::Quote, SandboxFaults());
        panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
        panel->resize(1000, 600);
        panel->show();
        panel->kineTimechartViewWillAppear();
        open(QStringLiteral("00700.HK"));
        if (c.tab != 0)
            QTest::mouseClick(panel->tabMenu()->buttonWithIndex(c.tab), Qt::LeftButton);
        const auto drawn = [&]() -> const KLineChartEntity * {
            if (c.tab == 0)
                return panel->timeChartView() ? panel->timeChartView()->timeChartEntity() : nullptr;
            if (c.tab == 1)
                return panel->fiveDayTimeChartView()
                           ? panel->fiveDayTimeChartView()->timeChartEntity()
                           : nullptr;
            return panel->currentKlineView() ? &panel->currentKlineView()->model().kLineEntity()
                                             : nullptr;
        };
        ASSERT_TRUE(waitFor([&] {
            const KLineChartEntity *e = drawn();
            return e && e->stockcode() == QStringLiteral("00700.HK") && e->recordCount() > 0;
        }));

        SandboxFaults silent;
        silent.silentRequest = c.request;
        sandbox.broker.setFaults(SandboxChannel::Quote, silent);
        const qsizetype asked = sandbox.broker.requests(SandboxChannel::Quote, c.request).size();
        open(QStringLiteral("00005.HK"));
        ASSERT_TRUE(waitFor([&] {
            return sandbox.broker.requests(SandboxChannel::Quote, c.request).size() > asked;
        }));
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        const KLineChartEntity *e = drawn();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->stockcode(), QStringLiteral("00005.HK"));
        EXPECT_EQ(e->recordCount(), 0);
        if (c.tab == 2) {
            EXPECT_EQ(panel->currentKlineView()->model().startDateText(), QStringLiteral("--"));
            EXPECT_EQ(panel->currentKlineView()->model().endDateText(), QStringLiteral("--"));
        }
        panel->kineTimechartViewWillDisappear();
        panel.reset();
    }
}

// At 10:02:30 in Hong Kong, with the five-minute bar ending 10:05 under way.
class PanelSandboxMidBarFixture : public PanelSandboxFixture
{
protected:
    void SetUp() override
    {
        m_clock.setCurrentMSecsSinceEpoch(KLineCommon::timeStampFrome(2024, 1, 2, 10, 2, 30).toLongLong());
        PanelSandboxFixture::SetUp();
    }
};

// The one K-line chart of the panel, switched from day bars to five-minute
// bars of the same security, holds today's bars so far and adds the next
// trade to the bar in progress, the one the server's answer ended with.
TEST_F(PanelSandboxMidBarFixture, FiveMinuteBarsAfterDayBarsAddTheTicksToTheBarInProgress)
{
    panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
    panel->resize(1000, 600);
    panel->show();
    panel->kineTimechartViewWillAppear();
    open(QStringLiteral("00700.HK"));
    QTest::mouseClick(panel->tabMenu()->buttonWithIndex(2), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return chartBars() > 0; }));
    QZKlineChart *chart = panel->currentKlineView();
    ASSERT_TRUE(chart && chart->live());
    ASSERT_TRUE(waitFor([&] { return bool(chart->live()->engine().orderedItem()); }));

    panel->minutesItemClick(6);
    ASSERT_TRUE(waitFor([&] {
        const auto &bars = panel->currentKlineView()->model().records();
        return !bars.isEmpty() && panel->currentKlineView()->model().kLineEntity().entityType == 6;
    }));
    chart = panel->currentKlineView();
    const QList<KLineChartRecordEntity> &records = chart->model().records();
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records.at(records.size() - 2).date.text(), QStringLiteral("2024-01-02 10:00"));
    const KLineChartRecordEntity newest = records.last();
    ASSERT_EQ(newest.date.text(), QStringLiteral("2024-01-02 10:05"));
    const qint64 before = newest.volume.text().toLongLong();
    EXPECT_GT(before, 0) << "the trades since 10:00";
    const qsizetype bars = records.size();

    // The ticks reach the client only while the push server holds the topic.
    EXPECT_TRUE(waitFor([&] {
        return sandbox.broker.connections(SandboxChannel::QuotePush).last()->isSubscribed(QStringLiteral("14"),
                                                                                          QStringLiteral("00700.HK"));
    }));
    postTick("00700.HK", newest.price.text().toLatin1().constData(),
             KLineCommon::timeStampFrome(2024, 1, 2, 10, 2, 40));
    m_scheduler.advance(600);
    EXPECT_EQ(chart->model().records().size(), bars);
    EXPECT_EQ(chart->model().records().last().volume.text().toLongLong(), before + 100);
}

// Shown again after five minutes on another page, in which the chart followed
// nothing: the intraday chart holds the minutes missed, each in its own
// place, rather than drawing the next minute where the first missed one
// belongs. The stock page's chart panel and the trade card's chart alike.
TEST_F(PanelSandboxMidBarFixture, ShownAgainTheIntradayChartHoldsTheMinutesMissedWhileHidden)
{
    const auto stamps = [](const QZTimeChart *chart) {
        QList<qint64> out;
        const KLineChartEntity *e = chart ? chart->timeChartEntity() : nullptr;
        if (const auto *records = e ? e->recordsOf<TimeChartRecordEntity>() : nullptr)
            for (const TimeChartRecordEntity &m : *records)
                if (!m.emptyRecord)
                    out.append(m.timestamp.toLongLong());
        return out;
    };
    std::unique_ptr<KLineTimeChartFactory> card;
    struct Case
    {
        const char *name;
        std::function<QZTimeChart *()> open;
        std::function<void(bool)> show;
    };
    const QList<Case> cases{
        {"the chart panel",
         [&] {
             panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
             panel->resize(1000, 600);
             panel->show();
             panel->kineTimechartViewWillAppear();
             open(QStringLiteral("00700.HK"));
             return panel->timeChartView();
         },
         [&](bool shown) {
             shown ? panel->kineTimechartViewWillAppear() : panel->kineTimechartViewWillDisappear();
         }},
        // A dashboard's tile loaded behind another page, first shown later.
        {"a chart panel loaded before it first shows",
         [&] {
             panel = std::make_unique<KlineTimeChartSwitchView>(QString(), true, true, 0, false);
             panel->resize(1000, 600);
             panel->show();
             open(QStringLiteral("00700.HK"));
             return panel->timeChartView();
         },
         [&](bool shown) {
             if (shown)
                 panel->kineTimechartViewWillAppear();
         }},
        {"the trade card's chart",
         [&] {
             const QZStockItem stock = QZStockItem::itemWithCode(
                 QStringLiteral("00005.HK"), QString(), QStringLiteral("10000"));
             card.reset(KLineTimeChartFactory::chartWithType(0, stock, true, false));
             card->resize(600, 300);
             card->show();
             card->viewWillAppear();
             card->resetStockWithItem(stock);
             return card->timeChartView();
         },
         [&](bool shown) { shown ? card->viewWillAppear() : card->viewWillDisappear(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZTimeChart *chart = c.open();
        ASSERT_TRUE(chart);
        ASSERT_TRUE(waitFor([&] { return !stamps(chart).isEmpty(); }));
        const qint64 lastBefore = stamps(chart).last();

        // Five minutes elsewhere; the connections keep their heartbeats.
        c.show(false);
        for (int second = 0; second < 5 * 60; ++second) {
            m_scheduler.advance(1000);
            sandbox.broker.pushNow();
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
        c.show(true);
        const qint64 minute = 60 * 1000;
        ASSERT_TRUE(waitFor([&] {
            m_scheduler.advance(100);
            return !stamps(chart).isEmpty() && stamps(chart).last() >= lastBefore + 5 * minute;
        })) << "the last minute "
            << (stamps(chart).isEmpty() ? 0 : stamps(chart).last()) << ", before " << lastBefore;
        const QList<qint64> shown = stamps(chart);
        const qsizetype from = shown.indexOf(lastBefore);
        ASSERT_GE(from, 0);
        for (qsizetype i = from + 1; i < shown.size(); ++i)
            EXPECT_EQ(shown.at(i) - shown.at(i - 1), minute) << "after " << shown.at(i - 1);
        c.show(false);
    }
}

} // namespace panel_test

