#include "charts/data/KLineChartEntity.h"
#include "charts/data/KLineCommon.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartLive.h"
#include "charts/live/LiveChartEngine.h"
#include "charts/timeshare/QZTimeChart.h"
#include "charts/timeshare/QZKlineTimeDrawObj.h"
#include "charts/timeshare/QZTimeChartLive.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketNotificationNames.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "protocol/wire/QZSocketPayloads.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/records/QZStockItem.h"
#include "tests/support/SandboxBrokerFixture.h"
#include "tests/support/SandboxQuoteSession.h"
#include "uikit/PushSubscriptionService.h"
#include "uikit/ScreenLifetime.h"

#include "ConnectionAndPushMessages.pb.h"
#include "PBEnvelope.pb.h"

#include <google/protobuf/any.pb.h>
#include <gtest/gtest.h>

#include <QStringList>
#include <QTimeZone>

#include <memory>

namespace {

// 2024-01-02 10:15:00 in Hong Kong, a trading morning.
constexpr qint64 kLiveStart = QZVirtualClock::kDefaultStartMSecs + 15 * 60 * 1000;

class LiveRecordingSubscriptions : public qz::PushSubscriptionService
{
public:
    explicit LiveRecordingSubscriptions(QZSocketManager *manager) : qz::PushSubscriptionService(manager) {}
    void subscribe(qint64 socketType, const QString &topicID, const QZSubscriptionBook::Pairs &pairs,
                   const void *handler) override
    {
        for (const auto &pair : pairs)
            events << QStringLiteral("sub %1 %2").arg(topicID, pair.first);
        qz::PushSubscriptionService::subscribe(socketType, topicID, pairs, handler);
    }
    void cancel(qint64 socketType, const QString &topicID, const QZSubscriptionBook::Pairs &pairs,
                const void *handler) override
    {
        for (const auto &pair : pairs)
            events << QStringLiteral("cancel %1 %2").arg(topicID, pair.first);
        qz::PushSubscriptionService::cancel(socketType, topicID, pairs, handler);
    }
    QStringList events;
};

// The intraday strategy with its redraws counted.
class CountingTimeChartLive : public qz::QZTimeChartLive
{
public:
    using qz::QZTimeChartLive::QZTimeChartLive;
    void redraw() override
    {
        ++redraws;
        qz::QZTimeChartLive::redraw();
    }
    int redraws = 0;
};

void livePostPush(int notifyMsgType, const google::protobuf::Message &message)
{
    auto any = std::make_shared<google::protobuf::Any>();
    any->PackFrom(message);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(notifyMsgType),
                                                                QZSocketPayloads::fromPayload(any));
}

TimeChartRecordEntity livePoint(int hour, int minute)
{
    TimeChartRecordEntity p;
    p.date = QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    p.timestamp = KLineCommon::timeStampFrome(2024, 1, 2, hour, minute, 0);
    p.price = QStringLiteral("380.0");
    p.averagePrice = QStringLiteral("380.000");
    p.volume = QStringLiteral("100");
    p.amount = QStringLiteral("38000");
    p.sumVol = QStringLiteral("100");
    p.sumAmount = QStringLiteral("38000");
    p.sumAvg = QStringLiteral("38000");
    return p;
}

class LiveChartEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sandbox.start(&error, false)) << error.toStdString();
        sandbox.broker.setPushInterval(0);
        ASSERT_TRUE(quotes.connect());
        subscriptions = std::make_unique<LiveRecordingSubscriptions>(quotes.manager());
        lifetime = std::make_unique<qz::ScreenLifetime>(&screen, subscriptions.get());
        lifetime->appear();

        qz::LiveChartServices services;
        services.sockets = quotes.manager();
        services.canReadLv2 = [this] { return lv2; };
        services.pushFrequencyNum = [] { return 0.2; };
        services.isTradingDayForMarket = [](qint64) { return true; };
        services.serverTimestamp = [] { return QString::number(QZClock::shared()->currentMSecsSinceEpoch()); };
        services.usTimestamp = services.serverTimestamp;
        chart = std::make_unique<QZTimeChart>();
        live = std::make_unique<CountingTimeChartLive>(chart.get(), services);
    }

    void TearDown() override
    {
        live.reset();
        chart.reset();
        lifetime.reset();
        subscriptions.reset();
        quotes.disconnect();
        sandbox.stop();
    }

    void show(const QString &code, const QString &dataType)
    {
        KLineChartEntity entity =
            KLineChartEntity::kEntityWithSotck(QZStockItem::itemWithCode(code, QString(), dataType));
        entity.entityType = 0;
        entity.records = QList<TimeChartRecordEntity>{livePoint(10, 14), livePoint(10, 15)};
        chart->setMarketType(entity.marketType);
        chart->setStockType(entity.stockType);
        chart->drawTimeChart(entity, true, false);
        engine().setLifetime(lifetime.get());
        engine().handlePushLogic(true);
    }

    qz::LiveChartEngine &engine() { return live->engine(); }
    const QList<TimeChartRecordEntity> &points() { return *chart->timeChartEntity()->recordsOf<TimeChartRecordEntity>(); }
    static bool waitFor(const std::function<bool()> &pred) { return qz::test::SandboxQuoteSession::waitFor(pred); }

    QZVirtualTimeScope time{kLiveStart, QTimeZone("Asia/Hong_Kong")};
    qz::test::SandboxBrokerFixture sandbox;
    qz::test::SandboxQuoteSession quotes{sandbox};
    std::unique_ptr<LiveRecordingSubscriptions> subscriptions;
    QObject screen;
    std::unique_ptr<qz::ScreenLifetime> lifetime;
    std::unique_ptr<QZTimeChart> chart;
    std::unique_ptr<CountingTimeChartLive> live;
    bool lv2 = true;
};

} // namespace

TEST_F(LiveChartEngineTest, HongKongStockWithoutLevel2GetsNothingUntilTheRightComes)
{
    lv2 = false;
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    EXPECT_TRUE(subscriptions->events.isEmpty());
    EXPECT_FALSE(engine().timerRunning());
    EXPECT_FALSE(engine().orderedItem());

    lv2 = true;
    QZNotificationCenter::defaultCenter()->post(QZBMPSwitchHandle::lev2SwitchNotification());
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 14 00700.HK")));
    EXPECT_TRUE(engine().timerRunning());
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 11 00700.HK")));
}

TEST_F(LiveChartEngineTest, QuoteTopicOnlyAfterTheSnapshotAnswer)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    // Ticks at once; quotes wait for the snapshot.
    EXPECT_EQ(subscriptions->events, QStringList{QStringLiteral("sub 14 00700.HK")});
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    EXPECT_EQ(subscriptions->events,
              QStringList({QStringLiteral("sub 14 00700.HK"), QStringLiteral("sub 11 00700.HK")}));
}

TEST_F(LiveChartEngineTest, ThreePushesInABurstRedrawOnceAtTheEndOfTheInterval)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    auto *scheduler = static_cast<QZVirtualScheduler *>(QZScheduler::shared());
    auto tick = [](const char *price, int second) {
        TradeTickerNotify t;
        t.set_stockcode("00700.HK");
        t.set_price(price);
        t.set_volume("100");
        t.set_timestamp(KLineCommon::timeStampFrome(2024, 1, 2, 10, 15, second).toStdString());
        return t;
    };
    const int before = live->redraws;
    livePostPush(TradeTickerMsgType, tick("380.2", 10));
    EXPECT_EQ(live->redraws, before + 1);
    scheduler->advance(100);
    livePostPush(TradeTickerMsgType, tick("380.4", 10));
    scheduler->advance(50);
    livePostPush(TradeTickerMsgType, tick("380.6", 10));
    scheduler->advance(50);
    livePostPush(TradeTickerMsgType, tick("380.8", 10));
    EXPECT_EQ(live->redraws, before + 1);
    scheduler->advance(299);
    EXPECT_EQ(live->redraws, before + 1);
    scheduler->advance(1);
    EXPECT_EQ(live->redraws, before + 2);
    EXPECT_EQ(points().last().price.toStdString(), "380.8");
}

TEST_F(LiveChartEngineTest, TimerAddsTheNextMinuteOnce)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    auto *scheduler = static_cast<QZVirtualScheduler *>(QZScheduler::shared());
    scheduler->advance(0);
    ASSERT_EQ(points().size(), 3);
    EXPECT_EQ(points().last().date.toStdString(), "10:16");
    EXPECT_EQ(points().last().volume.toStdString(), "0");
    scheduler->advance(59 * 1000);
    EXPECT_EQ(points().size(), 3);
    scheduler->advance(1000);
    ASSERT_EQ(points().size(), 4);
    EXPECT_EQ(points().last().date.toStdString(), "10:17");
}

TEST_F(LiveChartEngineTest, RenewsEverythingWhenTheQuoteConnectionIsBack)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    subscriptions->events.clear();
    // Push 1: the quote connection has initialised again.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(ToQueryBasicMsgType),
                                                                QVariant());
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("cancel 11 00700.HK")));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 14 00700.HK")));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 11 00700.HK")));
}

TEST_F(LiveChartEngineTest, DisappearingScreenTakesEverythingAlong)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    lifetime->disappear();
    EXPECT_FALSE(lifetime->hasSubscriptions());
    EXPECT_EQ(lifetime->activeTimerCount(), 0);
    lifetime->appear();
    engine().handlePushLogic(false);
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    EXPECT_TRUE(lifetime->hasSubscriptions());
}

namespace {

StatisticsNotify liveQuote(const char *code, const char *price, int minute, int second)
{
    StatisticsNotify q;
    q.set_stockcode(code);
    q.set_lastprice(price);
    q.set_timestamp(KLineCommon::timeStampFrome(2024, 1, 2, 10, minute, second).toStdString());
    return q;
}

} // namespace

TEST_F(LiveChartEngineTest, OwnQuotesStillArriveAfterTheSuperimposedAreUnsubscribed)
{
    KLineChartEntity hsbc = KLineChartEntity::kEntityWithSotck(
        QZStockItem::itemWithCode(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
    hsbc.entityType = 0;
    hsbc.records = QList<TimeChartRecordEntity>{livePoint(10, 15)};
    chart->setArrSuperimpose(qz::QZTimeChartModel::Superimpose{QZKlineTimeDrawObj::klineTimeDrawObjWithStock(hsbc)});
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return engine().orderedItem() && engine().orderedItems().size() == 1; }));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 11 00005.HK")));

    engine().unSubscribeSuperimposeStocks();
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("cancel 11 00005.HK")));
    EXPECT_FALSE(subscriptions->events.contains(QStringLiteral("cancel 11 00700.HK")));
    EXPECT_TRUE(engine().orderedItems().isEmpty());

    livePostPush(StatisticsMsgType, liveQuote("00700.HK", "381.4", 15, 20));
    EXPECT_EQ(points().last().price.toStdString(), "381.4");
}

TEST_F(LiveChartEngineTest, QuotesOutsideTradingTimeAreDropped)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    livePostPush(StatisticsMsgType, liveQuote("00700.HK", "381.4", 15, 20));
    EXPECT_EQ(points().last().price.toStdString(), "381.4");
    // Lunch in Hong Kong.
    static_cast<QZVirtualClock *>(QZClock::shared())
        ->setCurrentMSecsSinceEpoch(kLiveStart + (2 * 60 - 15 + 5) * 60 * 1000);
    livePostPush(StatisticsMsgType, liveQuote("00700.HK", "390.0", 15, 30));
    EXPECT_EQ(points().last().price.toStdString(), "381.4");
}

TEST_F(LiveChartEngineTest, ChartGoneWhileTheScreenStaysShownHearsNothing)
{
    show(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    live.reset();
    EXPECT_FALSE(lifetime->hasSubscriptions());
    // Neither a reconnection nor a Level-2 change reaches the gone chart.
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZSocketNotificationNames::push(ToQueryBasicMsgType),
                                                                QVariant());
    QZNotificationCenter::defaultCenter()->post(QZBMPSwitchHandle::lev2SwitchNotification());
    livePostPush(StatisticsMsgType, liveQuote("00700.HK", "381.4", 15, 20));
    static_cast<QZVirtualScheduler *>(QZScheduler::shared())->advance(2000);
    EXPECT_FALSE(lifetime->hasSubscriptions());
}

TEST_F(LiveChartEngineTest, USStocksAndIndexesTakeQuotesButNoTicks)
{
    show(QStringLiteral("AAPL"), QStringLiteral("20000"));
    ASSERT_TRUE(waitFor([&] { return bool(engine().orderedItem()); }));
    EXPECT_EQ(subscriptions->events, QStringList{QStringLiteral("sub 11 AAPL")});
}

TEST_F(LiveChartEngineTest, KLineOnBackwardAdjustedPricesStaysStillUntilSwitched)
{
    qz::LiveChartServices services;
    services.sockets = quotes.manager();
    services.canReadLv2 = [] { return true; };
    services.pushFrequencyNum = [] { return 0.2; };
    services.isTradingDayForMarket = [](qint64) { return true; };
    services.serverTimestamp = [] { return QString::number(QZClock::shared()->currentMSecsSinceEpoch()); };
    services.usTimestamp = services.serverTimestamp;
    QZKlineChart kline(true, false);
    qz::QZKlineChartLive klineLive(&kline, services);
    KLineChartEntity entity = KLineChartEntity::kEntityWithSotck(
        QZStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    entity.entityType = 6; // 5 minutes
    entity.klineFqType = 2;
    KLineChartRecordEntity bar;
    bar.timestamp = KLineCommon::timeStampFrome(2024, 1, 2, 10, 15, 0);
    bar.price = bar.open = bar.high = bar.low = QStringLiteral("380");
    entity.records = QList<KLineChartRecordEntity>{bar};
    kline.drawKLineChart(entity, false, false);
    klineLive.engine().setLifetime(lifetime.get());
    klineLive.engine().handlePushLogic(true);
    EXPECT_TRUE(subscriptions->events.isEmpty());
    EXPECT_FALSE(klineLive.engine().timerRunning());

    entity.klineFqType = 1;
    kline.drawKLineChart(entity, false, false);
    klineLive.engine().handlePushLogic(false);
    EXPECT_EQ(subscriptions->events, QStringList{QStringLiteral("sub 14 00700.HK")});
    EXPECT_TRUE(klineLive.engine().timerRunning());
    ASSERT_TRUE(waitFor([&] { return bool(klineLive.engine().orderedItem()); }));
    EXPECT_TRUE(subscriptions->events.contains(QStringLiteral("sub 11 00700.HK")));
    klineLive.engine().cancelPushLogic();
    EXPECT_FALSE(lifetime->hasSubscriptions());
}
