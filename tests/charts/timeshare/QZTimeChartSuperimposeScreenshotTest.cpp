// Superimposed securities drawn from the sandbox's answers: the quote
// snapshot bounds each day's minutes, and pictures of a Hong Kong stock with
// an A-share and an index over it, and of one upside-down object.

#include "charts/timeshare/QZTimeChart.h"

#include "tests/charts/timeshare/TimeChartSandboxFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTimeShare.h"

#include <QTest>
#include <QTimeZone>

namespace {

// Feeds the chart from sandbox answers instead of hand-made prices. A test first pins the broker's
// clock, then requests a security's minutes together with its quote snapshot, and the filled
// entities go into the chart either as the main security or wrapped as superimposed objects. The
// clock must be pinned before the requests, since it decides how much of the day has been traded.
// The numeric tests read the chart's model afterwards, while the screenshot fixture built on top
// draws the same data once per skin and saves it.
class QZTimeChartSuperimposeSandbox : public TimeChartSandboxFixture
{
protected:
    // The hour is Hong Kong wall-clock time whatever the zone of the machine, so 14 becomes 06:00
    // UTC. The default date is a Tuesday.
    void pinClock(int hour, QDate date = QDate(2024, 1, 2))
    {
        SandboxMarketClock::of(&sandbox.broker)
            ->setPinnedMSecsSinceEpoch(
                QDateTime(date, QTime(hour, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    }

    // A day's minutes with the snapshot filled in.
    std::optional<Minutes> day(const char *code, const char *dataType)
    {
        // Two requests fill one entity: the minutes come first, then requestBasic writes the
        // snapshot into the same object. If either fails the result is nullopt, so a caller never
        // gets minutes without their snapshot.
        std::optional<Minutes> minutes = requestMinutes(QString::fromLatin1(code), QString::fromLatin1(dataType));
        if (minutes && !requestBasic(&minutes->entity))
            return std::nullopt;
        return minutes;
    }
};

TEST_F(QZTimeChartSuperimposeSandbox, TheSnapshotBoundsTheDaysMinutes)
{
    // A Saturday: every market shows its whole Friday.
    pinClock(14, QDate(2024, 1, 6));
    const QList<std::pair<const char *, const char *>> securities = {
        {"00700.HK", "10000"}, {"600519.SH", "30000"}, {"HSIF.HK", "10009"}, {"AAPL", "20000"}};
    for (const auto &[code, dataType] : securities) {
        const std::optional<Minutes> minutes = day(code, dataType);
        ASSERT_TRUE(minutes.has_value()) << code;
        const KLineChartEntity &e = minutes->entity;
        // The snapshot's prices are text, and an empty text converts to 0. The check for a low
        // above 0 therefore also catches a snapshot that was not filled in.
        const double high = e.high.toDouble();
        const double low = e.low.toDouble();
        EXPECT_GT(low, 0) << code;
        EXPECT_GE(high, low) << code;
        const auto *records = e.recordsOf<TimeChartRecordEntity>();
        // Without this check an empty day would skip the loop below and pass.
        ASSERT_TRUE(records && !records->isEmpty()) << code;
        for (const TimeChartRecordEntity &r : *records) {
            EXPECT_LE(r.price.toDouble(), high + 1e-9) << code << " " << r.date.toStdString();
            EXPECT_GE(r.price.toDouble(), low - 1e-9) << code << " " << r.date.toStdString();
        }
    }
    EXPECT_FALSE(SandboxTimeShare::basicQuote(sandbox.broker.market(), QStringLiteral("NOPE.HK")).has_value());
}

TEST_F(QZTimeChartSuperimposeSandbox, AnAShareAndAnIndexOnAHongKongDayShareOneScale)
{
    // At 14:00 both markets are past lunch but have traded a different number of minutes, so the
    // A-share has to be aligned to reach the chart's count.
    pinClock(14);
    std::optional<Minutes> main = day("00700.HK", "10000");
    std::optional<Minutes> ashare = day("600519.SH", "30000");
    std::optional<Minutes> index = day("HSI.HK", "10001");
    ASSERT_TRUE(main && ashare && index);
    QZTimeChart chart;
    chart.resize(720, 380);
    chart.setUp();
    auto panel = std::make_shared<qz::QZTimeChartModel::Superimpose>(qz::QZTimeChartModel::Superimpose{
        QZKlineTimeDrawObj::klineTimeDrawObjWithStock(ashare->entity),
        QZKlineTimeDrawObj::klineTimeDrawObjWithStock(index->entity)});
    chart.setArrSuperimpose(panel);
    chart.drawTimeChart(main->entity, true, false);
    // The first draw gives the objects their points, and only then can their ranges enter the
    // common scale. This second pass applies it.
    chart.reloadData();
    const qsizetype n = main->entity.recordCount();
    ASSERT_EQ(panel->size(), 2);
    // Each object must have one point per minute of the main security, however many minutes it
    // brought itself.
    for (const auto &obj : *panel) {
        ASSERT_TRUE(obj->pointArray.has_value());
        EXPECT_EQ(obj->pointArray->size(), n) << obj->chartEntity.stockcode().toStdString();
        // The same percentage either side of every previous close.
        const double mainUp = (chart.model().maxValue() - chart.model().yCloseValue()) / chart.model().yCloseValue();
        EXPECT_NEAR((obj->maxValue - obj->yClose) / obj->yClose, mainUp, 1e-9);
    }
}

class QZTimeChartSuperimposeScreenshot : public qz::test::ScreenshotFixture<QZTimeChartSuperimposeSandbox>
{
protected:
    void TearDown() override
    {
        // The skin loop in shoot ends on skin 1, so skin 0 is put back here, also when a failed
        // assertion left the loop early.
        QZTimeChartSuperimposeSandbox::TearDown();
        applySkin(0);
    }

    void shoot(const QList<std::pair<const char *, const char *>> &others, bool reversed, const QString &name)
    {
        pinClock(17);
        std::optional<Minutes> main = day("00700.HK", "10000");
        ASSERT_TRUE(main.has_value());
        // Only the entities are kept across skins. Each chart gets new draw objects made from
        // them, so no range or point of the first picture reaches the second.
        QList<KLineChartEntity> entities;
        for (const auto &[code, dataType] : others) {
            std::optional<Minutes> other = day(code, dataType);
            ASSERT_TRUE(other.has_value()) << code;
            entities.push_back(other->entity);
        }
        for (qint64 skinID : {0, 1}) {
            // The skin is applied before the chart is built, so that the chart is set up under it.
            applySkin(skinID);
            QZTimeChart chart;
            chart.setGeometry(80, 80, 720, 380);
            chart.setDrawSuperimposeTags(true);
            chart.setTimeReverse(reversed);
            chart.setUp();
            qz::QZTimeChartModel::Superimpose objects;
            for (const KLineChartEntity &e : entities)
                objects.push_back(QZKlineTimeDrawObj::klineTimeDrawObjWithStock(e));
            chart.setArrSuperimpose(objects);
            chart.drawTimeChart(main->entity, true, false);
            // The common scale reads the lines of the reload before.
            chart.reloadData();
            chart.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
            QTest::qWait(50);
            const QString file = QStringLiteral("timeshare-%1-%2.png").arg(name, skinID ? "dark" : "white");
            EXPECT_TRUE(chart.grab().save(screenshotPath(file)));
            chart.close();
        }
    }
};

TEST_F(QZTimeChartSuperimposeScreenshot, AShareAndIndexOnHongKong)
{
    shoot({{"600519.SH", "30000"}, {"HSI.HK", "10001"}}, false, QStringLiteral("superimposed"));
}

TEST_F(QZTimeChartSuperimposeScreenshot, ReversedSingleObject)
{
    // With a single object there is no common percentage scale: the line keeps its own range.
    shoot({{"00005.HK", "10000"}}, true, QStringLiteral("superimposed-reversed"));
}

} // namespace
