/*
 * Drives a redraw throttle on a virtual clock, so a test can state to the millisecond when a
 * redraw must come. A push hands the newest value to the model and then announces itself with an
 * interval; the model either calls the redraw at once or waits on one timer and passes on the
 * value held when that runs out. Later tests go below that path and arm, cancel or destroy the
 * model directly. Time moves through advance, so no timer runs out between two calls of it.
 */
#include "session/records/DelayTimeModel.h"

#include "platform/QZScheduler.h"
#include "platform/QZVirtualTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kind = DelayTimeModel::ScreenKind;

// A screen that redraws one security through the throttle: each push raises
// its value, each redraw records when it happened and what it showed.
struct DelayTimeTestScreen
{
    struct Redraw
    {
        qint64 at;
        int shown;
    };

    explicit DelayTimeTestScreen(QZVirtualTimeScope &time) : time(time) {}

    // The value is stored before the push is announced, because a first push is drawn inside
    // pushArrived and must already show it.
    void push(double interval)
    {
        ++value;
        model.setEntityModel(value);
        // The closure keeps a pointer to this screen, so the screen must not be copied or moved
        // while a redraw is pending.
        model.pushArrived(interval, [this](const QVariant &entity) {
            redraws.push_back({time.now(), entity.toInt()});
        });
    }

    QZVirtualTimeScope &time;
    DelayTimeModel model;
    int value = 0;
    std::vector<Redraw> redraws;
};

TEST(DelayTimeModelTest, PushIntervalIsTheFrequencyRaisedToTheScreensFloor)
{
    // The floors in the table are 0.3, 0.4 and 0.5 seconds for the first three kinds; an order
    // ticket keeps its frequency even at 0.2. So 0.33 stays as it is on a quote view but becomes
    // 0.4 on a broker queue.
    const struct
    {
        double frequency;
        Kind kind;
        double interval;
    } cases[] = {
        {0.25, Kind::QuoteView, 0.3},  {0.25, Kind::BrokerQueue, 0.4},
        {0.25, Kind::Chart, 0.5},      {0.25, Kind::OrderTicket, 0.25},
        {0.2, Kind::OrderTicket, 0.2}, {1.0, Kind::QuoteView, 1.0},
        {1.0, Kind::BrokerQueue, 1.0}, {1.0, Kind::Chart, 1.0},
        {0.33, Kind::QuoteView, 0.33}, {0.33, Kind::BrokerQueue, 0.4},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(DelayTimeModel::pushInterval(c.frequency, c.kind), c.interval)
            << c.frequency << " " << int(c.kind);
}

TEST(DelayTimeModelTest, FirstPushIsDrawnAtOnce)
{
    QZVirtualTimeScope time;
    DelayTimeTestScreen screen(time);
    EXPECT_EQ(screen.model.date(), DelayTimeModel::kDistantPast);
    EXPECT_FALSE(screen.model.isDelaying());
    screen.push(0.3);
    ASSERT_EQ(screen.redraws.size(), 1u);
    EXPECT_EQ(screen.redraws[0].at, time.now());
    EXPECT_EQ(screen.model.date(), time.now());
    EXPECT_FALSE(screen.model.isDelaying());
    EXPECT_FALSE(screen.model.delayTimer());
}

TEST(DelayTimeModelTest, BurstIsOneRedrawAtTheEndOfTheIntervalShowingTheLastPush)
{
    QZVirtualTimeScope time;
    DelayTimeTestScreen screen(time);
    screen.push(0.3);
    const qint64 drawn = time.now();
    // The pushes at 30, 60 and 90 ms after the redraw share one timer, which keeps its end at 300
    // ms instead of starting again with each push.
    for (int i = 0; i < 3; ++i) {
        time.advance(30);
        screen.push(0.3);
        EXPECT_TRUE(screen.model.isDelaying());
    }
    EXPECT_EQ(screen.redraws.size(), 1u);
    time.advance(1000);
    ASSERT_EQ(screen.redraws.size(), 2u);
    EXPECT_EQ(screen.redraws[1].at, drawn + 300);
    EXPECT_EQ(screen.redraws[1].shown, 4);
    EXPECT_EQ(screen.model.date(), drawn + 300);
    EXPECT_FALSE(screen.model.isDelaying());

    // After a quiet interval the next push is drawn at once again.
    screen.push(0.3);
    ASSERT_EQ(screen.redraws.size(), 3u);
    EXPECT_EQ(screen.redraws[2].at, time.now());
}

TEST(DelayTimeModelTest, SteadyPushesRedrawAtMostOncePerFloorAndEndOnTheLastPush)
{
    for (const Kind kind : {Kind::QuoteView, Kind::BrokerQueue, Kind::Chart, Kind::OrderTicket}) {
        QZVirtualTimeScope time;
        DelayTimeTestScreen screen(time);
        const double interval = DelayTimeModel::pushInterval(0.25, kind);
        for (int i = 0; i < 60; ++i) { // a push every 50 ms for 3 s
            screen.push(interval);
            time.advance(50);
        }
        // The last push comes 2950 ms after the first, so the lower bound below is 9 redraws at
        // 0.3 s and 5 at 0.5 s. This extra second lets the last pending redraw happen.
        time.advance(1000);
        ASSERT_GE(screen.redraws.size(), 2u);
        for (size_t i = 1; i < screen.redraws.size(); ++i)
            EXPECT_GE(screen.redraws[i].at - screen.redraws[i - 1].at, qint64(interval * 1000))
                << int(kind);
        // 3 s of pushes: about one redraw per interval, and the last push shown.
        EXPECT_GE(screen.redraws.size(), size_t(2950 / (interval * 1000))) << int(kind);
        EXPECT_EQ(screen.redraws.back().shown, 60) << int(kind);
    }
}

TEST(DelayTimeModelTest, BeginTwiceGivesOneCallbackAtTheLaterTime)
{
    QZVirtualTimeScope time;
    DelayTimeModel model;
    std::vector<qint64> fired;
    model.setBackBlock([&](const QVariant &) { fired.push_back(time.now()); });
    const qint64 start = time.now();
    model.beginDelayAction(0.5);
    time.advance(200);
    // The second call replaces the running timer: 200 + 500 gives one callback at 700 ms and none
    // at 500. pushArrived differs, as it leaves the end of a running timer alone.
    model.beginDelayAction(0.5);
    EXPECT_TRUE(model.isDelaying());
    time.advance(2000);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], start + 700);
    EXPECT_EQ(model.date(), start + 700);
    EXPECT_FALSE(model.isDelaying());
}

TEST(DelayTimeModelTest, CancelAndDestructionDropThePendingCallback)
{
    QZVirtualTimeScope time;
    int fired = 0;
    DelayTimeModel model;
    model.setBackBlock([&](const QVariant &) { ++fired; });
    model.beginDelayAction(0.3);
    model.cancelDelayAction();
    EXPECT_FALSE(model.isDelaying());
    EXPECT_FALSE(model.delayTimer());

    {
        // Leaves its scope with a timer armed; a callback that still came would show in the shared
        // count.
        DelayTimeModel gone;
        gone.setBackBlock([&](const QVariant &) { ++fired; });
        gone.beginDelayAction(0.3);
    }
    time.advance(1000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(time.scheduler().pendingTimerCount(), 0);
}

TEST(DelayTimeModelTest, WithoutBackBlockItFiresAndLeavesTheDate)
{
    QZVirtualTimeScope time;
    DelayTimeModel model;
    // The date is stamped when a callback is made: without one the timer still runs out and clears
    // itself, yet 1234 stays.
    model.setDate(1234);
    model.beginDelayAction(0.2);
    time.advance(200);
    EXPECT_FALSE(model.isDelaying());
    EXPECT_FALSE(model.delayTimer());
    EXPECT_EQ(model.date(), 1234);
}

TEST(DelayTimeModelTest, RedrawMayArmOrDestroyItsOwnModel)
{
    QZVirtualTimeScope time;
    auto model = std::make_unique<DelayTimeModel>();
    int fired = 0;
    // The second run destroys the model that is calling it, so after a callback the model may not
    // touch its own members without knowing that it still exists.
    model->setBackBlock([&](const QVariant &) {
        if (++fired == 1)
            model->beginDelayAction(0.1); // once more
        else
            model.reset(); // the screen drops the security
    });
    model->beginDelayAction(0.1);
    time.advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(model->isDelaying());
    time.advance(100);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(model);
}

} // namespace
