/*
 * Checks the VOLV indicator from its arithmetic up to its network traffic. The first tests call
 * the formula, the reader of the forecast answer, the parameter builder and the three-second gate
 * directly, and one queries the sandbox route without going through a server. The fixture tests
 * then run the whole chain: the dispatcher sends the parameters, turns the answer into a ratio,
 * fills the bars and calls the refresh callback. Trading-day flags and the forecast gate live in
 * shared singletons, so a scope object has to put them back, and time is a virtual clock that the
 * tests move by hand.
 */
#include "charts/data/KLineCommon.h"
#include "charts/data/KLineVolumeForecast.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxHttpRequest.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxVolumeForecastRoute.h"
#include "session/config/QZClientConfig.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/IndicatorTestBars.h"
#include "tests/session/http/QZNetworkingTestFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QVariantList>

#include <gtest/gtest.h>

#include <limits>

namespace {

IndicatorTexts volvTexts(const KLineChartEntity &e, KLineTechText VOLVItem::*field)
{
    return indicatorTestTexts(e, &KLineChartRecordEntity::volvObj, field);
}

// Wall-clock minute m after 09:30 on Tuesday 2024-01-02 in the zone.
qint64 volvClockAt(const char *zone, int minutesAfterOpen)
{
    // The zone is passed explicitly so that the result does not depend on the machine's own zone.
    // Minute 100 in Hong Kong is 11:10 there and minute 180 is 12:30; a negative count lands
    // before the open.
    return QDateTime(QDate(2024, 1, 2), QTime(9, 30), QTimeZone(zone))
        .addSecs(qint64(minutesAfterOpen) * 60)
        .toMSecsSinceEpoch();
}

KLineChartEntity volvEntity(const char *code, const char *dataType, qint64 entityType,
                            std::initializer_list<IndicatorTestBar> bars = {{.volume = "1000"}})
{
    // Without a bar list the entity holds a single bar of volume 1000, enough for tests that only
    // look at whether a request went out.
    KLineChartEntity e = indicatorTestEntity(bars);
    e.setStockcode(QString::fromLatin1(code));
    e.setDataType(QString::fromLatin1(dataType));
    e.entityType = entityType;
    return e;
}

// The trading-day flags and the forecast gate, put back afterwards.
class VolvStateScope
{
public:
    // Resets the shared forecast state on entry as well as on exit; otherwise a stamp left by an
    // earlier test could decide whether the first request here is sent.
    VolvStateScope()
    {
        QZClientConfig *config = QZClientConfig::shareClientConfig();
        // The order HK, HS, US is the one the destructor reads back by index, so both places have
        // to change together.
        m_flags = {config->isHKTradingDay(), config->isHSTradingDay(), config->isUSTradingDay()};
        KLineVolumeForecast::shared().reset();
    }
    ~VolvStateScope()
    {
        QZClientConfig *config = QZClientConfig::shareClientConfig();
        config->setIsHKTradingDay(m_flags[0]);
        config->setIsHSTradingDay(m_flags[1]);
        config->setIsUSTradingDay(m_flags[2]);
        KLineVolumeForecast::shared().reset();
    }
    // Static, so a test can switch the flags in mid-run; the values to restore stay in whichever
    // scope object was built before the first call.
    static void setTradingDay(bool tradingDay)
    {
        QZClientConfig *config = QZClientConfig::shareClientConfig();
        config->setIsHKTradingDay(tradingDay);
        config->setIsHSTradingDay(tradingDay);
        config->setIsUSTradingDay(tradingDay);
    }

private:
    std::array<bool, 3> m_flags{};
};

// Takes a plain variant rather than a list so that malformed models, such as a bare text, can be
// built too.
QVariantMap volvAnswer(const QVariant &model)
{
    return QVariantMap{{QStringLiteral("model"), model}};
}

// The ratio is a variant for the same reason: one case passes the number 25.0 where a text like
// "25%" is expected.
QVariantMap volvEntry(const QVariant &ratio)
{
    return QVariantMap{{QStringLiteral("volumeRatio"), ratio}};
}

} // namespace

// ---- The formula ------------------------------------------------------------------------

TEST(VOLV, AveragesAndForecastOnTheLastBar)
{
    // Periods 2, 3, 5 over volumes 10, 20, 30, 41: ma1 15, 25, 35 (71/2
    // truncated); ma2 20, 30 (91/3); ma3 blank everywhere.
    KLineChartEntity e = indicatorTestEntity(
        {{.volume = "10"}, {.volume = "20"}, {.volume = "30"}, {.volume = "41"}});
    // The ratio is the share of the bar's volume already traded, so the forecast divides by it: 41
    // / 0.25 = 164. Only the last bar gets a forecast; the earlier ones show "--".
    KLineCommon::_calculateVOLVMAData(&e, 0.25, 2, 3, 5);
    EXPECT_EQ(volvTexts(e, &VOLVItem::volMa1), (IndicatorTexts{"", "15", "25", "35"}));
    EXPECT_EQ(volvTexts(e, &VOLVItem::volMa2), (IndicatorTexts{"", "", "20", "30"}));
    EXPECT_EQ(volvTexts(e, &VOLVItem::volMa3), IndicatorTexts(4, ""));
    EXPECT_EQ(volvTexts(e, &VOLVItem::vvol), (IndicatorTexts{"--", "--", "--", "164"}));
    EXPECT_TRUE(indicatorTestBars(e)[3].volvObj->volume.isNull());

    // Ratio 0: the volume itself, as a single-precision number.
    KLineCommon::_calculateVOLVMAData(&e, 0, 2, 3, 5);
    // The second run on the same entity replaces the 164 of the first, so results do not pile up.
    // Ratio 0 must not reach the division.
    EXPECT_EQ(volvTexts(e, &VOLVItem::vvol), (IndicatorTexts{"--", "--", "--", "41"}));
    KLineChartEntity big = indicatorTestEntity({{.volume = "123456789"}});
    KLineCommon::_calculateVOLVMAData(&big, 0, 5, 10, 20);
    // Single precision cannot hold 123456789 exactly, and the text keeps seven significant digits,
    // which gives the exponent form.
    EXPECT_EQ(volvTexts(big, &VOLVItem::vvol), (IndicatorTexts{"1.234568e+08"}));
}

TEST(VOLV, WarmUpBlanksFlatSeriesAndTheVolumeSlot)
{
    // Eight bars fill a window of 5 from the fifth bar on but never one of 10 or 20, so the second
    // and third averages stay blank throughout.
    KLineChartEntity e = indicatorTestFlat(8, {.volume = "300"});
    // Planted in one bar only: bar 2 shows that existing averages survive, bar 3 that none are
    // created.
    indicatorTestBars(e)[2].volMaObj = VolMAItem::volItemWithMa1("a", "b", "c");
    KLineCommon::_calculateVOLVMAData(&e, 0, 5, 10, 20);
    EXPECT_EQ(volvTexts(e, &VOLVItem::volMa1),
              (IndicatorTexts{"", "", "", "", "300", "300", "300", "300"}));
    EXPECT_EQ(volvTexts(e, &VOLVItem::volMa2), IndicatorTexts(8, ""));
    EXPECT_EQ(volvTexts(e, &VOLVItem::volMa3), IndicatorTexts(8, ""));
    // VOL's own averages are not touched.
    EXPECT_EQ(indicatorTestBars(e)[2].volMaObj, VolMAItem::volItemWithMa1("a", "b", "c"));
    EXPECT_FALSE(indicatorTestBars(e)[3].volMaObj.has_value());
    // Periods clamp into 2 to 500.
    KLineChartEntity clamped = indicatorTestFlat(3, {.volume = "7"});
    KLineCommon::_calculateVOLVMAData(&clamped, 0, 1, 0, 501);
    // Period 1 is raised to 2, which the blank first bar proves; an unclamped 1 would give "7"
    // there as well.
    EXPECT_EQ(volvTexts(clamped, &VOLVItem::volMa1), (IndicatorTexts{"", "7", "7"}));
}

// ---- The answer's ratio -------------------------------------------------------------------

TEST(VOLV, RatioFromTheAnswer)
{
    struct Case
    {
        const char *name;
        QVariant answer;
        double ratio;
    };
    // With three entries the ratio is (second - first) / (third - first), here (0.4 - 0.1) / (0.6
    // - 0.1) = 0.6. The percentages are divided in single precision and widened afterwards, and
    // the expected value repeats those steps because the loop compares exactly.
    const double threeEntries = (double(40.0f / 100.0f) - double(10.0f / 100.0f)) /
                                (double(60.0f / 100.0f) - double(10.0f / 100.0f));
    // Answers that cannot be used give 0, which the formula takes as "no forecast". Three equal
    // entries would divide by zero, and "1e39%" exceeds the single-precision range of about 3.4e38
    // and becomes infinite.
    const Case cases[] = {
        {"one entry", volvAnswer(QVariantList{volvEntry("25%")}), 0.25},
        {"three entries", volvAnswer(QVariantList{volvEntry("10%"), volvEntry("40%"), volvEntry("60%")}),
         threeEntries},
        {"three equal", volvAnswer(QVariantList{volvEntry("30%"), volvEntry("30%"), volvEntry("30%")}), 0},
        {"two entries read the first",
         volvAnswer(QVariantList{volvEntry("50%"), volvEntry("10%")}), 0.5},
        {"no model", QVariantMap{}, 0},
        {"model not an array", volvAnswer(QStringLiteral("25%")), 0},
        {"empty model", volvAnswer(QVariantList{}), 0},
        {"entry not an object", volvAnswer(QVariantList{QStringLiteral("25%")}), 0},
        {"ratio not a text", volvAnswer(QVariantList{volvEntry(25.0)}), 0},
        {"empty text", volvAnswer(QVariantList{volvEntry("")}), 0},
        {"not an object", QVariant(QStringLiteral("oops")), 0},
        {"infinite", volvAnswer(QVariantList{volvEntry("1e39%")}), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLineCommon::_volumeRatioFromForecastAnswer(c.answer), c.ratio) << c.name;
    // Guards the expected value itself: it is close to 0.6 but need not equal the double 0.6,
    // hence the tolerance.
    EXPECT_NEAR(threeEntries, 0.6, 1e-7);
}

// ---- The query parameters -----------------------------------------------------------------

TEST(VOLV, ForecastParameters)
{
    // The minutes text holds the bar's start, the current minute and the bar's end, counted in
    // trading minutes from the open.
    struct Case
    {
        const char *zone;
        int clockMinute; // wall clock after 09:30
        const char *code;
        const char *dataType;
        qint64 entityType;
        const char *minutes; // null: no request
    };
    const char *hk = "Asia/Hong_Kong";
    const char *us = "America/New_York";
    // Hong Kong minutes skip the lunch hour: wall-clock 260 is 13:50, and 260 - 60 = 200. Bars are
    // also cut at the session breaks, so at minute 130 the type 9 bar ends at 150, not 180, and
    // the next one runs from 150 to 210. Wall-clock 390 folds to 330, the full day, where nothing
    // is left to forecast.
    const Case cases[] = {
        {hk, 100, "00700.HK", "10000", 2, "0,100,330"},
        {hk, 180, "00700.HK", "10000", 2, "0,150,330"}, // lunch is folded away
        {hk, 130, "00700.HK", "10000", 9, "120,130,150"},
        {hk, 260, "00700.HK", "10000", 9, "150,200,210"},
        {hk, 140, "00700.HK", "10000", 10, "120,140,150"},
        {hk, 360, "00700.HK", "10000", 10, "270,300,330"},
        {hk, 100, "HSI.HK", "10001", 2, "0,100,330"},
        {hk, 390, "00700.HK", "10000", 2, nullptr}, // a full day
        {hk, -10, "00700.HK", "10000", 2, nullptr},
        {hk, 100, "18888.HK", "10003", 2, nullptr},
        {hk, 100, "55555.HK", "10004", 2, nullptr},
        {us, 375, "AAPL", "20000", 2, "0,375,390"},
        {us, 375, "AAPL", "20000", 9, "330,375,390"},
        {us, 59, "AAPL", "20000", 9, "0,59,60"},
        {us, 375, "AAPL", "20000", 10, "270,375,390"},
        {us, 300, "AAPL", "20000", 10, "240,300,360"},
        {us, 330, "AAPL", "20000", 2, nullptr},
        {us, 390, "AAPL", "20000", 2, nullptr},
        {us, 391, "AAPL", "20000", 2, nullptr},
        {us, -1, "AAPL", "20000", 2, nullptr},
        {us, 100, "AAPL", "20000", 0, nullptr},
        {us, 100, "AAPL", "20000", 3, nullptr},
        {us, 100, "AAPL", "20000", 4, nullptr},
        {us, 100, "AAPL", "20000", 5, nullptr},
        {us, 100, "AAPL", "20000", 8, nullptr},
        {hk, 100, "600519.SH", "30000", 2, nullptr},
        {hk, 100, "600519.SH", "30000", 9, nullptr},
    };
    for (const Case &c : cases) {
        // Built inside the loop so that each case gets its own clock, which ends with the
        // iteration.
        QZVirtualTimeScope time(volvClockAt(c.zone, c.clockMinute));
        const KLineChartEntity e = volvEntity(c.code, c.dataType, c.entityType);
        const QVariantMap parameters = KLineCommon::calculateVolumeForecastWithEntity(e);
        const std::string label = std::string(c.code) + " kind " + std::to_string(c.entityType) +
                                  " at " + std::to_string(c.clockMinute);
        // An empty map is the signal for "send no request", so the remaining checks do not apply.
        if (!c.minutes) {
            EXPECT_TRUE(parameters.isEmpty()) << label;
            continue;
        }
        EXPECT_EQ(parameters.value("minutes").toString(), QString::fromLatin1(c.minutes)) << label;
        EXPECT_EQ(parameters.value("securityCode").toString(), QString::fromLatin1(c.code)) << label;
        // Exactly these two fields: an extra one would travel with the request.
        EXPECT_EQ(parameters.size(), 2) << label;
    }
}

TEST(VOLV, GateOpensEveryThreeSeconds)
{
    // Must come before the first step, since the sequence relies on a gate that has been reset.
    VolvStateScope state;
    QZVirtualTimeScope time;
    // Each pair is an advance in milliseconds and the expected answer. The times add up to 0,
    // 2000, 3000, 5999, 6000 and 6000. The refusal at 2000 does not restart the count, or 3000
    // would be refused too; a pass does, so 5999 is one millisecond short. Exactly three seconds
    // is enough.
    const std::pair<qint64, bool> steps[] = {{0, false}, {2000, false}, {1000, true},
                                             {2999, false}, {1, true}, {0, false}};
    int index = 0;
    for (const auto &[advance, expected] : steps) {
        time.clock().advance(advance);
        EXPECT_EQ(KLineCommon::isLeaveMoreThanThreeSeconds(), expected) << index++;
    }
}

// ---- The sandbox's answers ----------------------------------------------------------------

TEST(VOLV, SandboxForecastRoute)
{
    SandboxMarket market;
    // Calls the route's handler directly, so these checks cover its answers alone, without client
    // or transport.
    const auto ask = [&market](const char *code, const char *minutes) {
        SandboxHttpRequest request;
        request.method = SandboxHttpRequest::Method::Get;
        request.path = QLatin1String(SandboxVolumeForecastRoute::kPath);
        request.fields = {{"securityCode", QLatin1String(code)}, {"minutes", QLatin1String(minutes)}};
        return SandboxVolumeForecastRoute::answer(request, market);
    };
    const SandboxHttpAnswer day = ask("00700.HK", "0,100,330");
    ASSERT_EQ(day.status, 200);
    const QJsonArray model = QJsonDocument::fromJson(day.body)["model"].toArray();
    ASSERT_EQ(model.size(), 3);
    EXPECT_EQ(model[0]["volumeRatio"].toString(), QStringLiteral("0.00%"));
    // This share comes back in the dispatcher test below, where 36.96% is read as 0.3696.
    EXPECT_EQ(model[1]["volumeRatio"].toString(), QStringLiteral("36.96%"));
    EXPECT_EQ(model[2]["volumeRatio"].toString(), QStringLiteral("100.00%"));
    // A US day is longer: minute 195 is its middle, where half the volume has traded.
    const QJsonArray us =
        QJsonDocument::fromJson(ask("AAPL", "0,195,390").body)["model"].toArray();
    EXPECT_EQ(us[1]["volumeRatio"].toString(), QStringLiteral("50.00%"));

    EXPECT_EQ(ask("NOPE", "0,100,330").status, 404);
    // In turn: no list, too few numbers, an end past the 330-minute day, a current minute before
    // the start, text instead of numbers, a bar of no length and a negative start.
    for (const char *bad : {"", "0,100", "0,100,331", "100,50,150", "a,b,c", "60,60,60", "-1,0,60"})
        EXPECT_EQ(ask("00700.HK", bad).status, 400) << bad;
}

// ---- The dispatcher against the sandbox ---------------------------------------------------

namespace {

class VOLVForecastTest : public QZNetworkingSandboxTest
{
protected:
    // Starts at 11:10 in Hong Kong with short periods, so that two bars are enough for a first
    // average. The flags may be changed here because the state member has already saved them:
    // members are built before the constructor body runs.
    VOLVForecastTest() : time(volvClockAt("Asia/Hong_Kong", 100))
    {
        QZTechIndexVOLVModel model = models.get<QZTechIndexVOLVModel>(QStringLiteral("VOLV"));
        model.setMovingAvgPeriod1(2);
        model.setMovingAvgPeriod2(3);
        model.setMovingAvgPeriod3(5);
        models.set(QStringLiteral("VOLV"), model);
        VolvStateScope::setTradingDay(true);
    }

    // Counts what reached the server, whether or not it was answered with success.
    int forecastRequests() const
    {
        return server.requestCount(QLatin1String(SandboxVolumeForecastRoute::kPath));
    }

    // Declared first and therefore destroyed last of these members, so the flags and the gate are
    // restored after the models and the clock.
    VolvStateScope state;
    ChartTechModelsScope models;
    QZVirtualTimeScope time;
    int refreshes = 0;
    std::function<void()> refresh = [this] { ++refreshes; };
};

TEST_F(VOLVForecastTest, TradingDayAsksTheQuantServiceAndAppliesItsRatio)
{
    KLineChartEntity e = volvEntity("00700.HK", "10000", 2, {{.volume = "500"}, {.volume = "1000"}});
    KLineCommon::_calculateTechIndex(8, &e, true, refresh);
    // Nothing is computed until the answer arrives.
    EXPECT_FALSE(indicatorTestBars(e)[1].volvObj.has_value());
    // The request keeps hold of the entity until its answer is applied, so the entity has to
    // outlive this wait. The refresh callback marks the point at which the bars are filled.
    ASSERT_TRUE(waitFor([&] { return refreshes == 1; }));
    const SandboxHttpRequest seen =
        server.lastRequest(QLatin1String(SandboxVolumeForecastRoute::kPath));
    EXPECT_EQ(seen.method, SandboxHttpRequest::Method::Get);
    EXPECT_EQ(seen.field("securityCode"), QStringLiteral("00700.HK"));
    EXPECT_EQ(seen.field("minutes"), QStringLiteral("0,100,330"));
    EXPECT_FALSE(seen.fields.contains("sign")); // no signed member fields
    // Ratio (0.3696 - 0) / (1 - 0), read in single precision: 1000 / 0.3696.
    EXPECT_EQ(volvTexts(e, &VOLVItem::vvol), (IndicatorTexts{"--", "2705.627720288431"}));
    // (500 + 1000) / 2 = 750. The averages do not depend on the ratio but still arrive together
    // with the forecast.
    EXPECT_EQ(volvTexts(e, &VOLVItem::volMa1), (IndicatorTexts{"", "750"}));
    EXPECT_EQ(KLineVolumeForecast::shared().pendingCount(), 0);
}

TEST_F(VOLVForecastTest, SameStockWithinThreeSecondsSendsNothing)
{
    KLineChartEntity e = volvEntity("00700.HK", "10000", 2);
    KLineCommon::_calculateTechIndex(8, &e, true, refresh);
    ASSERT_TRUE(waitFor([&] { return refreshes == 1; }));
    time.clock().advance(2000);
    // Clears the first result, so that a recalculation during the closed gate would be visible.
    indicatorTestBars(e)[0].volvObj.reset();
    KLineCommon::_calculateTechIndex(8, &e, true, refresh);
    // Gives a request sent by mistake real time to reach the server before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(forecastRequests(), 1);
    EXPECT_FALSE(indicatorTestBars(e)[0].volvObj.has_value()); // computed nothing
    EXPECT_EQ(KLineVolumeForecast::shared().pendingCount(), 0);

    // Three seconds after the gate's stamp it asks again.
    time.clock().advance(1000);
    KLineCommon::_calculateTechIndex(8, &e, true, refresh);
    ASSERT_TRUE(waitFor([&] { return refreshes == 2; }));
    EXPECT_EQ(forecastRequests(), 2);

    // Another stock always asks.
    KLineChartEntity other = volvEntity("00005.HK", "10000", 2);
    KLineCommon::_calculateTechIndex(8, &other, true, refresh);
    ASSERT_TRUE(waitFor([&] { return refreshes == 3; }));
    EXPECT_EQ(server.lastRequest(QLatin1String(SandboxVolumeForecastRoute::kPath))
                  .field("securityCode"),
              QStringLiteral("00005.HK"));
}

TEST_F(VOLVForecastTest, NoRequestOffTradingDaysOrWithoutParameters)
{
    struct Case
    {
        bool tradingDay;
        const char *code;
        const char *dataType;
        qint64 entityType;
    };
    // One case for each reason not to ask: no trading day, a market without forecasts, a data type
    // without them and an entity type without them.
    for (const Case c : {Case{false, "00700.HK", "10000", 2}, Case{true, "600519.SH", "30000", 2},
                         Case{true, "55555.HK", "10004", 2}, Case{true, "00700.HK", "10000", 3}}) {
        VolvStateScope::setTradingDay(c.tradingDay);
        KLineChartEntity e = volvEntity(c.code, c.dataType, c.entityType, {{.volume = "640"}});
        KLineCommon::_calculateTechIndex(8, &e, true, refresh);
        // Computed at once with ratio 0: the forecast is the bar's own volume.
        EXPECT_EQ(volvTexts(e, &VOLVItem::vvol), (IndicatorTexts{"640"})) << c.code;
    }
    QTest::qWait(50);
    EXPECT_EQ(forecastRequests(), 0);
    // The values were already in place when the dispatcher returned, so there is no later refresh
    // to announce.
    EXPECT_EQ(refreshes, 0);
}

TEST_F(VOLVForecastTest, FailedOrForgottenRequestsChangeNothing)
{
    server.setFault(QLatin1String(SandboxVolumeForecastRoute::kPath), SandboxHttpFault::httpError(500));
    KLineChartEntity e = volvEntity("00700.HK", "10000", 2);
    KLineCommon::_calculateTechIndex(8, &e, true, refresh);
    // Waits on the pending count because a failed request never calls refresh; waiting for that
    // would only time out.
    ASSERT_TRUE(waitFor([] { return KLineVolumeForecast::shared().pendingCount() == 0; }));
    EXPECT_FALSE(indicatorTestBars(e)[0].volvObj.has_value());
    EXPECT_EQ(refreshes, 0);

    // An entity the chart dropped is left alone when its answer comes.
    server.clearFaults();
    // The same stock was asked for at this very virtual time, so without the reset the gate would
    // hold back the next request.
    KLineVolumeForecast::shared().reset();
    KLineChartEntity dropped = volvEntity("00700.HK", "10000", 2);
    KLineCommon::_calculateTechIndex(8, &dropped, true, refresh);
    EXPECT_EQ(KLineVolumeForecast::shared().pendingCount(), 1);
    KLineVolumeForecast::shared().forgetEntity(&dropped);
    EXPECT_EQ(KLineVolumeForecast::shared().pendingCount(), 0);
    // Forgetting drops the entity, not the traffic: the request still reaches the server, the
    // second after the failed one. The pause that follows leaves time for its answer to come back.
    ASSERT_TRUE(waitFor([&] { return forecastRequests() == 2; }));
    QTest::qWait(50);
    EXPECT_FALSE(indicatorTestBars(dropped)[0].volvObj.has_value());
    EXPECT_EQ(refreshes, 0);
}

} // namespace
