// The single-chart controller's state without widgets: when it requests,
// the 2.0 s K-line gate, the paging offsets, which answers are applied (and
// which late ones are dropped), the worker's day lists and the VOLV forecast.
// A recording sink stands in for the request handler; time is virtual and the
// worker and the main loop are queues the test runs by hand.

#include "tests/charts/panel/PanelTestSupport.h"

#include "charts/data/KLineCommon.h"
#include "charts/data/KLineVolumeForecast.h"
#include "charts/panel/KLineTimeChartFactoryModel.h"
#include "session/config/QZClientConfig.h"

#include <google/protobuf/any.pb.h>

#include <gtest/gtest.h>

#include <QTimeZone>

#include <iterator>
#include <set>

namespace {

// One request as the model sent it. The -1 defaults cannot be mistaken for a real first page,
// whose offset is 0.
struct FactorySent
{
    QString code;
    qint64 type = -1;
    qint64 fq = -1;
    qint64 offset = -1;
    qint64 limit = -1;
};

class FactoryRecordingRequests : public qz::KLineTimeChartFactoryRequests
{
public:
    void reqForChartData(const QString &code, qint64 chartViewType, qint64 fqType, qint64 offset, qint64 limit,
                         const QString &dataType) override
    {
        (void)dataType;
        // The braces fill FactorySent by position, so this order has to match the order of its
        // fields.
        sent.push_back({code, chartViewType, fqType, offset, limit});
    }
    // Builds the context that an answer to the newest request would carry. Call it only after
    // something was sent, as back() on an empty vector is undefined. A test that keeps the
    // returned copy across a change of stock can replay it later as a late answer.
    qz::ChartDataRequestContext lastContext() const
    {
        qz::ChartDataRequestContext c;
        c.securityCode = sent.back().code;
        c.chartType = sent.back().type;
        c.offset = sent.back().offset;
        c.limit = sent.back().limit;
        return c;
    }
    std::vector<FactorySent> sent;
};

QZStockItem factoryStock(const char *code, const char *dataType = "10000")
{
    return QZStockItem::itemWithCode(QLatin1String(code), QStringLiteral("名"), QLatin1String(dataType));
}

// Holds what the model would get from the application: a request sink, preferences, two job queues
// and a clock. Models made by the tests are locals, so they go before the fixture members that
// their callbacks capture through this.
class FactoryModelTest : public ::testing::Test
{
protected:
    std::unique_ptr<qz::KLineTimeChartFactoryModel> make(qint64 type, const QZStockItem &stock = factoryStock("00700.HK"))
    {
        qz::KLineTimeChartFactoryServices s;
        // A key that was not set gives an invalid QVariant, so each test starts as if the user had
        // chosen nothing.
        s.preference = [this](const QString &key) { return prefs.value(key); };
        s.setPreference = [this](const QVariant &value, const QString &key) { prefs[key] = value; };
        s.isGreyMarketStock = [](const QString &code) { return code == QLatin1String("02888.HK"); };
        // Work is only queued here. Nothing runs until the test says so, which lets a test put a
        // stock change or the model's destruction between the hand-over and the parse.
        s.runInBackground = [this](std::function<void()> work) { background.push_back(std::move(work)); };
        s.postToMain = [this](std::function<void()> fn) { posted.push_back(std::move(fn)); };
        auto model = std::make_unique<qz::KLineTimeChartFactoryModel>(&requests, type, stock, true, false, s);
        model->onRedraw = [this] { ++redraws; };
        return model;
    }
    // Runs the worker's jobs, then what they handed back.
    void runWorkers()
    {
        // The queue is emptied before the loop, so a job that queues another one does not change
        // the vector being walked; the new job waits for the next call.
        auto jobs = std::exchange(background, {});
        for (auto &job : jobs)
            job();
        // Results are handed back after all the jobs have run. With two lists queued, both are
        // therefore parsed before the first is offered to the model.
        runPosted();
    }
    // Separate from runWorkers so that a test can run the jobs itself and then deliver their
    // results, as the one that destroys the model does.
    void runPosted()
    {
        auto fns = std::exchange(posted, {});
        for (auto &fn : fns)
            fn();
    }

    FactoryRecordingRequests requests;
    QVariantMap prefs;
    std::vector<std::function<void()>> background;
    std::vector<std::function<void()>> posted;
    int redraws = 0;
    QZVirtualTimeScope time;
};

TEST_F(FactoryModelTest, CreationSendsNothingAndTheFirstResetOfTheSameStockRequests)
{
    for (const qint64 type : {0, 1, 2, 5}) {
        // The sink is shared by all rounds of the loop, so it has to be emptied for the counts and
        // index 0 below to mean this model's requests.
        requests.sent.clear();
        auto model = make(type);
        EXPECT_TRUE(requests.sent.empty()) << type;
        // The stock is the one given at creation, yet this first reset still has to send: having
        // the same code is no reason to skip while nothing was asked.
        model->resetStockWithItem(factoryStock("00700.HK"));
        ASSERT_EQ(requests.sent.size(), 1u) << type;
        EXPECT_EQ(requests.sent[0].type, type);
        EXPECT_EQ(requests.sent[0].fq, 0) << "no price adjustment";
        EXPECT_EQ(requests.sent[0].offset, 0);
    }
}

TEST_F(FactoryModelTest, RepeatedResetsReaskFiveDayAlwaysTimeShareOnlyForBlocksNeverAKlineWithBars)
{
    struct Case
    {
        qint64 type;
        const char *code;
        const char *dataType;
        // Total number of requests, the first reset included: 4 is 1 + 3, so every repeat asked
        // again, and 1 means none of the repeats did.
        size_t afterThreeMore;
    };
    const Case cases[] = {
        {1, "00700.HK", "10000", 4}, // the five-day chart always
        {0, "00700.HK", "10000", 1}, // pushes keep a stock's minutes current
        {0, "HKIND1.HK", "10006", 4}, // an industry block gets none
        {0, "HKCON1.HK", "10007", 4}, // nor a concept block
        {2, "00700.HK", "10000", 1},
    };
    for (const Case &c : cases) {
        requests.sent.clear();
        auto model = make(c.type, factoryStock(c.code, c.dataType));
        model->resetStockWithItem(factoryStock(c.code, c.dataType));
        // The first request is answered before the repeats, so that they meet a chart that already
        // holds data and not one still waiting.
        const qz::ChartDataRequestContext asked = requests.lastContext();
        if (c.type == 0)
            model->didReceiveFsChartData(&panel_test::minutesAnswer(), asked);
        else if (c.type == 1)
            model->didReceiveFiveDayData(&panel_test::fiveDayAnswer(), asked);
        else {
            const HqHistoryQueryKlineResponse bars = panel_test::dayBars(30, QDate(2024, 1, 2));
            model->didReceiveKLineData(&bars, asked);
            runWorkers();
        }
        for (int i = 0; i < 3; ++i) {
            // Three seconds is longer than the 2 second gate, so a K-line that sends nothing here
            // is held back by the bars it has and not by the gate.
            time.advance(3000);
            model->resetStockWithItem(factoryStock(c.code, c.dataType));
        }
        EXPECT_EQ(requests.sent.size(), c.afterThreeMore) << c.code << " type " << c.type;
    }
}

TEST_F(FactoryModelTest, AnUnansweredKlineRequestHoldsTheNextFor2Seconds)
{
    auto model = make(2);
    // Sent at 0 ms. The reload at 1000 ms is swallowed, and the one at 2500 ms goes out because 2
    // seconds have passed without an answer.
    model->reloadData();
    time.advance(1000);
    model->reloadData();
    EXPECT_EQ(requests.sent.size(), 1u);
    time.advance(1500);
    model->reloadData();
    EXPECT_EQ(requests.sent.size(), 2u);
}

TEST_F(FactoryModelTest, PagingAsksOneMinuteOffsetsByTheLimitAndDayOffsetsByTheBarsHeld)
{
    auto minute = make(5);
    minute->resetStockWithItem(factoryStock("00700.HK"));
    std::vector<qint64> offsets{requests.sent.back().offset};
    for (int page = 0; page < 2; ++page) {
        // Each page holds two bars, the same as the limit checked below. After the first answer
        // the offset is 2, after the second 4, and the four records at the end show that the
        // second page was added and did not replace the first.
        const HqHistoryQueryMinuteResponse bars = panel_test::minuteBars(2, 10 - 2 * page);
        minute->didRecvMinKlineData(&bars, requests.lastContext());
        runWorkers();
        // Scrolling to the left edge is what asks for the next page. The worker must have run
        // first, since the offset moves when the bars are taken and not when the answer arrives.
        minute->kLineChartDidScrollToLeftTop();
        offsets.push_back(requests.sent.back().offset);
    }
    EXPECT_EQ(offsets, (std::vector<qint64>{0, 2, 4}));
    EXPECT_EQ(requests.sent.back().limit, 2);
    EXPECT_EQ(minute->entity().recordCount(), 4) << "the older page goes before the bars held";

    // The day chart uses the same sink, so the minute requests are cleared to make its own
    // requests number 0 and 1.
    requests.sent.clear();
    auto day = make(2);
    day->resetStockWithItem(factoryStock("00700.HK"));
    // A full page of 400 bars, so the next offset is the 400 bars held.
    const HqHistoryQueryKlineResponse bars = panel_test::dayBars(400, QDate(2020, 1, 1));
    day->didReceiveKLineData(&bars, requests.lastContext());
    runWorkers();
    day->kLineChartDidScrollToLeftTop();
    ASSERT_EQ(requests.sent.size(), 2u);
    EXPECT_EQ(requests.sent[0].limit, 400);
    EXPECT_EQ(requests.sent[0].offset, 0);
    EXPECT_EQ(requests.sent[1].offset, 400);
    // The last page may be short: 50 older bars go in front of the 400, giving 450 with the oldest
    // date first.
    const HqHistoryQueryKlineResponse older = panel_test::dayBars(50, QDate(2019, 1, 1));
    day->didReceiveKLineData(&older, requests.lastContext());
    runWorkers();
    const auto *records = day->entity().recordsOf<KLineChartRecordEntity>();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 450);
    EXPECT_EQ(records->first().date, QStringLiteral("2019-01-01"));
}

TEST_F(FactoryModelTest, TheWorkerBuildsANewListAndOnlyTheCurrentOneIsTakenBack)
{
    auto model = make(2);
    model->resetStockWithItem(factoryStock("00700.HK"));
    // Kept beyond the change of stock below, where it plays the answer that comes too late.
    const qz::ChartDataRequestContext forTencent = requests.lastContext();
    const HqHistoryQueryKlineResponse bars = panel_test::dayBars(60, QDate(2024, 1, 2));
    model->didReceiveKLineData(&bars, forTencent);
    // Until the worker hands it back the entity the chart draws is untouched.
    EXPECT_EQ(model->entity().recordCount(), 0);
    // Counts lists handed to the worker and not yet back, which shows that the answer was accepted
    // although the chart is still empty.
    EXPECT_EQ(model->pendingWorks(), 1);
    runWorkers();
    ASSERT_EQ(model->entity().recordCount(), 60);
    const auto &bar = model->entity().recordsOf<KLineChartRecordEntity>()->last();
    EXPECT_TRUE(bar.maObj.has_value()) << "the overlay is computed on the worker";
    // Both flags are down once the first list has been taken: the chart now shows the stock and
    // type that were asked for.
    EXPECT_FALSE(model->changeStock());
    EXPECT_FALSE(model->changeKlineType());

    // A late answer for the previous security after a switch, before and
    // after it reached the worker.
    model->didReceiveKLineData(&bars, forTencent);
    // The job is already queued when the stock changes. It still runs, and its result has to be
    // refused on the way back; the chart stays empty under the new code.
    model->resetStockWithItem(factoryStock("09988.HK"));
    runWorkers();
    EXPECT_EQ(model->entity().recordCount(), 0);
    EXPECT_EQ(model->entity().stockcode(), QStringLiteral("09988.HK"));
    // Now the change came first, so the context's code no longer matches and the answer is turned
    // away before any work is queued.
    model->didReceiveKLineData(&bars, forTencent);
    EXPECT_EQ(model->pendingWorks(), 0) << "not even sent to the worker";
    EXPECT_EQ(model->entity().recordCount(), 0);

    // Two lists on the worker: only the one asked last is taken.
    const qz::ChartDataRequestContext forAlibaba = requests.lastContext();
    const HqHistoryQueryKlineResponse first = panel_test::dayBars(10, QDate(2024, 1, 2));
    const HqHistoryQueryKlineResponse second = panel_test::dayBars(20, QDate(2024, 1, 2));
    // Both answers carry the same valid context, so the context cannot tell them apart; the order
    // of hand-over decides. The result is 20 bars, neither the 10 of the first list nor 30 from
    // joining them.
    model->didReceiveKLineData(&first, forAlibaba);
    model->didReceiveKLineData(&second, forAlibaba);
    runWorkers();
    EXPECT_EQ(model->entity().recordCount(), 20);
}

TEST_F(FactoryModelTest, TheWorkerReadsTheAnswerFromItsOwnCopy)
{
    auto model = make(2);
    model->resetStockWithItem(factoryStock("00700.HK"));
    {
        // The block ends the life of the answer before runWorkers, so a job that kept the pointer
        // instead of a copy would read a destroyed message.
        const HqHistoryQueryKlineResponse bars = panel_test::dayBars(40, QDate(2024, 1, 2));
        model->didReceiveKLineData(&bars, requests.lastContext());
    } // the answer lives only for the call: gone before the worker reads it
    EXPECT_EQ(model->entity().recordCount(), 0) << "nothing read on the main thread";
    runWorkers();
    const auto *records = model->entity().recordsOf<KLineChartRecordEntity>();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 40);
    EXPECT_EQ(records->first().date, QStringLiteral("2024-01-02"));
    EXPECT_TRUE(records->last().volMaObj.has_value()) << "the volume averages come with the bars";
}

TEST_F(FactoryModelTest, AParseThatEndsAfterTheChartIsGoneReachesNobody)
{
    // A tab switch replaces the chart and its controller while the worker
    // still reads the old tab's answer.
    auto model = make(2);
    model->resetStockWithItem(factoryStock("00700.HK"));
    const HqHistoryQueryKlineResponse bars = panel_test::dayBars(30, QDate(2024, 1, 2));
    model->didReceiveKLineData(&bars, requests.lastContext());
    const int redrawsBefore = redraws;
    // The jobs are taken out of the queue before the model is destroyed and run afterwards. They
    // may use only what they own, and what they post back must notice that the model is gone.
    auto jobs = std::exchange(background, {});
    model.reset();
    for (auto &job : jobs)
        job();
    // Delivery is the second place where the destroyed model could be touched. The redraw callback
    // belongs to the fixture, so an unexpected call would show in the counter.
    runPosted();
    EXPECT_EQ(redraws, redrawsBefore);
}

TEST_F(FactoryModelTest, MinuteBarsAreReadOnTheWorkerAndAStaleParseNeverShows)
{
    auto model = make(6);
    model->resetStockWithItem(factoryStock("00700.HK"));
    const qz::ChartDataRequestContext forTencent = requests.lastContext();
    {
        const HqHistoryQueryMinuteResponse bars = panel_test::minuteBars(12, 0);
        model->didRecvMinKlineData(&bars, forTencent);
    } // gone before the worker reads it
    EXPECT_EQ(model->entity().recordCount(), 0) << "nothing read on the main thread";
    EXPECT_EQ(model->pendingWorks(), 1);
    // The offset waits for the bars to be taken. Moving it on arrival would skip a page whenever
    // the parse was dropped.
    EXPECT_EQ(model->klineOffset(), 0);
    const int redrawsBefore = redraws;
    runWorkers();
    ASSERT_EQ(model->entity().recordCount(), 12);
    EXPECT_GT(redraws, redrawsBefore);
    // One list taken moves the paging by exactly one limit, whatever number of bars it held; here
    // there were 12.
    EXPECT_EQ(model->klineOffset(), model->klineLimit());
    const auto &last = model->entity().recordsOf<KLineChartRecordEntity>()->last();
    EXPECT_TRUE(last.maObj.has_value()) << "the overlay is computed on the worker";
    EXPECT_TRUE(last.volMaObj.has_value()) << "the volume averages come with the bars";
    EXPECT_FALSE(model->changeStock());

    // Switched to another security while the previous one's bars are read:
    // they never reach the chart, nor move its paging.
    const HqHistoryQueryMinuteResponse more = panel_test::minuteBars(30, 0);
    // Accepted while its stock is still current and made stale by the reset that follows, so the
    // check on arrival alone cannot catch it.
    model->didRecvMinKlineData(&more, forTencent);
    model->resetStockWithItem(factoryStock("09988.HK"));
    const int redrawsAtSwitch = redraws;
    // The dropped result must leave no trace: no bars, no offset, no redraw. The pending count
    // still returns to 0, so discarded work is counted as finished too.
    runWorkers();
    EXPECT_EQ(model->entity().recordCount(), 0);
    EXPECT_EQ(model->entity().stockcode(), QStringLiteral("09988.HK"));
    EXPECT_EQ(model->klineOffset(), 0);
    EXPECT_EQ(redraws, redrawsAtSwitch);
    EXPECT_EQ(model->pendingWorks(), 0);

    // Two lists on the worker: only the one asked last is taken.
    const qz::ChartDataRequestContext forAlibaba = requests.lastContext();
    const HqHistoryQueryMinuteResponse first = panel_test::minuteBars(5, 0);
    const HqHistoryQueryMinuteResponse second = panel_test::minuteBars(8, 0);
    // If the dropped list moved the paging as well, the offset would end at two limits and the
    // next page would leave a gap.
    model->didRecvMinKlineData(&first, forAlibaba);
    model->didRecvMinKlineData(&second, forAlibaba);
    runWorkers();
    EXPECT_EQ(model->entity().recordCount(), 8);
    EXPECT_EQ(model->klineOffset(), model->klineLimit()) << "paged once, by the list taken";
}

TEST_F(FactoryModelTest, AGreyMarketStockHandsTheAnswersTradeDateStatusOn)
{
    auto model = make(0);
    model->resetStockWithItem(factoryStock("00700.HK"));
    EXPECT_FALSE(model->isPreIpo());
    // The fixture's isGreyMarketStock says yes to this code alone, and the model follows it on a
    // reset, not just at creation.
    model->resetStockWithItem(factoryStock("02888.HK"));
    EXPECT_TRUE(model->isPreIpo());
    // A copy, so that setting the status does not alter the answer the other tests use.
    HqMinuteLineDataResponse answer = panel_test::minutesAnswer();
    answer.set_tradedatestatus("2");
    model->didReceiveFsChartData(&answer, requests.lastContext());
    EXPECT_EQ(model->tradeDateStatus(), QStringLiteral("2"));
    EXPECT_EQ(model->entity().recordCount(), 1);
}

// The trading page's chart left open over the night: the new day's first
// answer has no minutes yet and another previous close. Yesterday's line
// stood on with yesterday's close as its zero line.
TEST_F(FactoryModelTest, AnEmptyAnswerOfANewDayClearsTheDayDrawnAndAnEmptyOneOfTheSameDayDoesNot)
{
    auto model = make(0);
    model->resetStockWithItem(factoryStock("00700.HK"));
    model->didReceiveFsChartData(&panel_test::minutesAnswer(), requests.lastContext());
    ASSERT_EQ(model->entity().recordCount(), 1);

    // None of the three answers here has minutes or a date, so the previous close is what tells
    // the model whether a new day has begun.
    HqMinuteLineDataResponse sameDay;
    sameDay.set_precloseprice("380.000");
    model->didReceiveFsChartData(&sameDay, requests.lastContext());
    EXPECT_EQ(model->entity().recordCount(), 1) << "an empty answer of the day drawn is ignored";
    // With no previous close there is no sign of a new day, so the line drawn stays.
    HqMinuteLineDataResponse noClose;
    model->didReceiveFsChartData(&noClose, requests.lastContext());
    EXPECT_EQ(model->entity().recordCount(), 1);

    // A different close marks the new day: the old minutes go, 381.0 becomes the zero line, and a
    // redraw is needed to show it although there is nothing to draw yet.
    HqMinuteLineDataResponse nextDay;
    nextDay.set_precloseprice("381.0");
    const int before = redraws;
    model->didReceiveFsChartData(&nextDay, requests.lastContext());
    EXPECT_EQ(model->entity().recordCount(), 0);
    EXPECT_EQ(model->entity().yClose(), QStringLiteral("381.0"));
    EXPECT_GT(redraws, before);
}

// ---- The VOLV forecast -----------------------------------------------------------------------

qint64 factoryClockAt(const char *zone, int minutesAfterOpen)
{
    // The opening time is taken in the exchange's own zone, so the tests do not depend on the zone
    // of the machine. 150 minutes after the open is 12:00 there, and 340 minutes is 15:10.
    return QDateTime(QDate(2024, 1, 2), QTime(9, 30), QTimeZone(zone)).addSecs(qint64(minutesAfterOpen) * 60)
        .toMSecsSinceEpoch();
}

// The buckets of the 60- and 120-minute charts the controller forecasts in,
// as the shared forecast gives them for a Hong Kong stock through the day.
TEST(FactoryForecast, TheSharedForecastsBucketsAreTheControllersTable)
{
    // One span of trading minutes. The first row of the type whose exclusive bound, below, exceeds
    // the minute applies, so rows of one type must stay in rising order.
    struct Bucket
    {
        qint64 type;
        int below;
        int start;
        int end;
    };
    // For type 10, minute 130 passes the rows below 60 and 120 and lands on the one below 150,
    // with span 120 to 150. Minute 60 is no longer in the first row but in the second, which for
    // type 10 has the same span 0 to 120.
    const Bucket table[] = {
        {9, 60, 0, 60},     {9, 120, 60, 120},   {9, 150, 120, 150}, {9, 210, 150, 210},
        {9, 270, 210, 270}, {9, 330, 270, 330},  {10, 60, 0, 120},   {10, 120, 0, 120},
        {10, 150, 120, 150}, {10, 210, 150, 270}, {10, 270, 150, 270}, {10, 330, 270, 330},
    };
    std::set<std::pair<qint64, int>> seen;
    for (const qint64 type : {9, 10}) {
        // Wall-clock minutes after 09:30, lunch included.
        for (int wall = 0; wall <= 400; ++wall) {
            // A new clock for each minute, ended with the loop round, so the forecast reads its
            // time from here and not from the real day.
            QZVirtualTimeScope time(factoryClockAt("Asia/Hong_Kong", wall));
            KLineChartEntity e = KLineChartEntity::kEntityWithSotck(factoryStock("00700.HK"));
            e.entityType = type;
            // An empty map means there is no forecast at that moment, and the minute is skipped.
            // Skipping could hide a forecast that never comes, which is why the rows reached are
            // counted at the end.
            const QVariantMap parameters = KLineCommon::calculateVolumeForecastWithEntity(e);
            if (parameters.isEmpty())
                continue;
            // The text holds the start of the span, the current minute and its end. The middle
            // value is used for the lookup, not wall, because wall runs on through the lunch
            // break.
            const QStringList parts = parameters.value("minutes").toString().split(QLatin1Char(','));
            ASSERT_EQ(parts.size(), 3);
            const int m = parts[1].toInt();
            const Bucket *bucket = nullptr;
            for (const Bucket &b : table) {
                if (b.type == type && m < b.below) {
                    bucket = &b;
                    break;
                }
            }
            ASSERT_NE(bucket, nullptr) << "a forecast at minute " << m << " of type " << type;
            EXPECT_EQ(parts[0].toInt(), bucket->start) << "type " << type << " minute " << m;
            EXPECT_EQ(parts[2].toInt(), bucket->end) << "type " << type << " minute " << m;
            // Type and bound together are unique in the table, so the set reaches the table's size
            // only when each row was hit at least once.
            seen.insert({type, bucket->below});
        }
    }
    EXPECT_EQ(seen.size(), std::size(table)) << "every bucket of the table is reached";
}

TEST(FactoryForecast, AnswerRatios)
{
    // Wraps the ratios in the nested form the parser reads: a map whose model entry is a list of
    // maps, each with a volumeRatio text.
    auto answer = [](std::initializer_list<const char *> ratios) {
        QVariantList model;
        for (const char *r : ratios)
            model.append(QVariantMap{{QStringLiteral("volumeRatio"), QLatin1String(r)}});
        return QVariant(QVariantMap{{QStringLiteral("model"), model}});
    };
    // The three figures fit (30 - 10) / (50 - 10) = 0.5, the part of the span already done. Three
    // equal ratios would make that divisor 0, and the answer is then 0. A single ratio is taken as
    // it is, 80 percent giving 0.8.
    EXPECT_NEAR(KLineCommon::_volumeRatioFromForecastAnswer(answer({"10%", "30%", "50%"})), 0.5, 1e-6);
    EXPECT_NEAR(KLineCommon::_volumeRatioFromForecastAnswer(answer({"80%"})), 0.8, 1e-6);
    EXPECT_EQ(KLineCommon::_volumeRatioFromForecastAnswer(answer({"10%", "10%", "10%"})), 0.0);
}

TEST_F(FactoryModelTest, NoForecast340MinutesAfterTheUsOpenOnTheHourChart)
{
    // This scope sits inside the fixture's own clock and sets 15:10 New York time, with the zone
    // given as well.
    QZVirtualTimeScope us(factoryClockAt("America/New_York", 340), QTimeZone("America/New_York"));
    QZClientConfig *config = QZClientConfig::shareClientConfig();
    // The configuration is shared by the whole process, so the old value is kept here and put back
    // at the end of the test.
    const bool wasTrading = config->isUSTradingDay();
    config->setIsUSTradingDay(true);
    // The forecast object is shared too; clearing it makes the pending count below speak for this
    // test alone.
    KLineVolumeForecast::shared().reset();
    auto model = make(9, factoryStock("AAPL", "20000"));
    model->resetStockWithItem(factoryStock("AAPL", "20000"));
    const HqHistoryQueryMinuteResponse bars = panel_test::minuteBars(12, 0);
    model->didRecvMinKlineData(&bars, requests.lastContext());
    runWorkers();
    // The bars must be in place before the selection, because the overlay is computed on them at
    // once. With no forecast to wait for, nothing is left pending and the values are filled
    // straight away.
    model->klineChartSelectPreVolType({8}, 8);
    EXPECT_EQ(KLineVolumeForecast::shared().pendingCount(), 0);
    const auto &last = model->entity().recordsOf<KLineChartRecordEntity>()->last();
    ASSERT_TRUE(last.volvObj.has_value()) << "VOLV computed at once with ratio 0";
    // The selection is stored as a list of qint64 variants, and the expected value is built with
    // the same type to match it.
    EXPECT_EQ(prefs.value("QZKLineTechIdxTypes").toList(), QVariantList{QVariant(qint64(8))});
    config->setIsUSTradingDay(wasTrading);
    KLineVolumeForecast::shared().reset();
}

TEST_F(FactoryModelTest, ServerMacdGoesOntoTheBarsAndOtherKindsAreIgnored)
{
    auto model = make(2);
    model->resetStockWithItem(factoryStock("00700.HK"));
    const HqHistoryQueryKlineResponse bars = panel_test::dayBars(3, QDate(2024, 1, 2));
    model->didReceiveKLineData(&bars, requests.lastContext());
    runWorkers();
    HqHistoryQueryMACDResponse macd;
    for (int i = 0; i < 3; ++i) {
        // The dif values are 0.5, 1.5 and 2.5, all different, so the 2.5 found on the last bar
        // proves that rows and bars are matched in order.
        HqMacdDataVo *row = macd.add_data();
        row->set_dif(std::to_string(i) + ".5");
        row->set_dea("0.1");
        row->set_macd("0.2");
    }
    google::protobuf::Any packed;
    // Any carries the message's type along with its bytes, so the receiver can check what it
    // unpacks.
    packed.PackFrom(macd);
    const int before = redraws;
    // The payload is a valid MACD answer, but the kind passed beside it is 4. It changes nothing
    // even after the worker has run, so the kind decides and not the content.
    model->receiveVolData(packed, 4);
    runWorkers();
    EXPECT_EQ(redraws, before);
    // The same payload with kind 1 is accepted. The redraw comes when the values are handed back,
    // and there is exactly one.
    model->receiveVolData(packed, 1);
    EXPECT_EQ(redraws, before) << "read on the worker";
    runWorkers();
    EXPECT_EQ(redraws, before + 1);
    const auto &last = model->entity().recordsOf<KLineChartRecordEntity>()->last();
    ASSERT_TRUE(last.macdObj.has_value());
    EXPECT_EQ(last.macdObj->dif, QStringLiteral("2.5"));
    EXPECT_EQ(model->volChartOffset(), 0);

    // Read while the chart switched to another security: it never reaches it.
    model->receiveVolData(packed, 1);
    // Server indicators follow the same rule as bars: values parsed for the old stock are dropped
    // without a redraw, and the pending count still falls to 0.
    model->resetStockWithItem(factoryStock("09988.HK"));
    const int atSwitch = redraws;
    runWorkers();
    EXPECT_EQ(redraws, atSwitch);
    EXPECT_EQ(model->pendingWorks(), 0);
}

TEST_F(FactoryModelTest, DoubleClickFlipsTheCrossHairPreference)
{
    auto model = make(2);
    // With no preference stored the cross hair counts as off, so the first flip turns it on and
    // saves true; the second turns it off again. The result is an optional, so the expected value
    // is wrapped to compare both presence and value.
    EXPECT_EQ(model->toggleCrossCurveLine(), std::optional<bool>(true));
    EXPECT_EQ(prefs.value("QZShowCrossCurveLine"), QVariant(true));
    EXPECT_EQ(model->toggleCrossCurveLine(), std::optional<bool>(false));
}

} // namespace
