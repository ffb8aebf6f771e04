// The time-share chart view: a day's minutes from the sandbox drawn, the
// clipping of minutes past the day's end, the dot and the redraw rules.

#include "charts/timeshare/QZTimeChart.h"

#include "tests/charts/timeshare/TimeChartSandboxFixture.h"
#include "tests/charts/timeshare/TimeChartTestData.h"

#include "platform/QZVirtualTime.h"
#include "sandbox/SandboxMarketClock.h"
#include "uikit/views/QZImageView.h"

#include <QImage>
#include <QPainter>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// A full day of each kind, with the moment after its close.
struct SandboxDayCase
{
    const char *name;
    const char *code;
    const char *dataType;
    const char *zone;
    int closeHour;
    qint64 marketType;
    qint64 maxCount;
};

const SandboxDayCase kSandboxDays[] = {
    {"HongKong", "00700.HK", "10000", "Asia/Hong_Kong", 17, 0, 331},
    {"AShare", "600519.SH", "30000", "Asia/Shanghai", 16, 1, 241},
    {"US", "AAPL", "20000", "America/New_York", 17, 2, 390},
    {"IndexFuture", "HSIF.HK", "10009", "Asia/Hong_Kong", 17, 0, 840},
};

void PrintTo(const SandboxDayCase &c, std::ostream *os)
{
    *os << c.name;
}

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

class QZTimeChartSandboxTest : public TimeChartSandboxFixture, public ::testing::WithParamInterface<SandboxDayCase>
{
protected:
    std::optional<Minutes> fullDay(const SandboxDayCase &c)
    {
        SandboxMarketClock::of(&sandbox.broker)
            ->setPinnedMSecsSinceEpoch(
                QDateTime(QDate(2024, 1, 2), QTime(c.closeHour, 0), QTimeZone(c.zone)).toMSecsSinceEpoch());
        return requestMinutes(QString::fromLatin1(c.code), QString::fromLatin1(c.dataType));
    }
};

TEST_P(QZTimeChartSandboxTest, DrawsTheDayTheSandboxAnswers)
{
    const SandboxDayCase c = GetParam();
    std::optional<Minutes> day = fullDay(c);
    ASSERT_TRUE(day.has_value());
    ASSERT_EQ(day->rows, c.maxCount);

    QZTimeChart chart;
    chart.resize(439, 300);
    chart.setTradeDateStatus(day->tradeDateStatus);
    chart.drawTimeChart(day->entity, true, false);
    const qz::QZTimeChartModel &m = chart.model();
    EXPECT_EQ(chart.marketType(), c.marketType);
    EXPECT_EQ(m.maxCount(), c.maxCount);
    ASSERT_TRUE(m.hasPoints());
    EXPECT_EQ(m.pointArray()->size(), c.maxCount);
    // The day's prices lie inside the scale, and its last minute at the right edge.
    for (const auto &e : *m.pointArray()) {
        EXPECT_GE(e.pricePoint.y(), 18 - 1e-6);
        EXPECT_LE(e.pricePoint.y(), m.priceFrame().height() - 18 + 1e-6);
        EXPECT_GE(e.volumePoint.y(), 0);
        EXPECT_LE(e.volumePoint.y(), m.volumeFrame().height() - 12 + 1e-6);
    }
    EXPECT_NEAR(m.pricePath().last().x(), m.xWidth(), 1e-6);
    // A full day has no dot.
    EXPECT_TRUE(chart.cycle()->isHidden());

    const QImage image = render(chart);
    const QColor background = chart.backgroundColor();
    int inked = 0;
    for (int x = 55; x < 384; ++x)
        inked += image.pixelColor(x, 150) != background;
    EXPECT_GT(inked, 0);
}

INSTANTIATE_TEST_SUITE_P(FullDays, QZTimeChartSandboxTest, ::testing::ValuesIn(kSandboxDays),
                         [](const auto &info) { return std::string(info.param.name); });

class QZTimeChartTest : public QZSetterFixture
{};

TEST_F(QZTimeChartTest, MinutesPastTheDaysLastSlotDrawNothingOutsideTheAreas)
{
    // 390 US slots; the 391st minute repeats the last price and volume, so the
    // scale and tags stay the same.
    QList<double> prices = qz::test::swingingPrices(390, 10, 0.2);
    QList<qint64> volumes = qz::test::swingingVolumes(390);
    const KLineChartEntity full = qz::test::timeChartEntity("AAPL", 2, 0, "10", prices, volumes);
    prices.push_back(prices.last());
    volumes.push_back(volumes.last());
    const KLineChartEntity extra = qz::test::timeChartEntity("AAPL", 2, 0, "10", prices, volumes);

    QZTimeChart a;
    a.resize(439, 300);
    a.drawTimeChart(full, true, false);
    QZTimeChart b;
    b.resize(439, 300);
    b.drawTimeChart(extra, true, false);
    ASSERT_EQ(b.model().pointArray()->size(), 391);
    ASSERT_EQ(a.model().maxValue(), b.model().maxValue());

    const QImage ia = render(a);
    const QImage ib = render(b);
    // The right tag column, from the price area's right edge on.
    const int right = int(a.model().priceFrame().x() + a.model().priceFrame().width()) + 1;
    int differing = 0;
    for (int y = 0; y < ia.height(); ++y)
        for (int x = right; x < ia.width(); ++x)
            differing += ia.pixel(x, y) != ib.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(b.cycle()->isHidden());
}

TEST_F(QZTimeChartTest, TheDotPulsesOnTheLastMinuteAndStopsAtTheDaysEnd)
{
    QZTimeChart chart;
    chart.resize(439, 300);
    chart.drawTimeChart(qz::test::timeChartEntity("00700.HK", 0, 0, "10", qz::test::swingingPrices(120, 10, 0.1)),
                        true, false);
    ASSERT_NE(chart.cycle(), nullptr);
    EXPECT_FALSE(chart.cycle()->isHidden());
    EXPECT_TRUE(chart.isDotPulsing());
    EXPECT_EQ(chart.cycle()->size(), QSize(6, 6));
    EXPECT_FALSE(chart.cycle()->image().isNull());
    // Placed in Qt's measure: the model's y-up frame flipped once.
    const QRectF dot = chart.model().dotFrame();
    EXPECT_EQ(chart.cycle()->geometry().topLeft(), QPoint(qRound(dot.x()), qRound(300 - dot.y() - 6)));

    chart.drawTimeChart(qz::test::timeChartEntity("00700.HK", 0, 0, "10", qz::test::swingingPrices(331, 10, 0.1)),
                        true, false);
    EXPECT_TRUE(chart.cycle()->isHidden());
    EXPECT_FALSE(chart.isDotPulsing());
    // Back inside the day the dot shows again, still.
    chart.drawTimeChart(qz::test::timeChartEntity("00700.HK", 0, 0, "10", qz::test::swingingPrices(200, 10, 0.1)),
                        true, false);
    EXPECT_FALSE(chart.cycle()->isHidden());
    EXPECT_FALSE(chart.isDotPulsing());
    // A resize runs set-up, which starts the pulse again.
    chart.show();
    chart.resize(500, 300);
    EXPECT_TRUE(chart.isDotPulsing());
    EXPECT_FALSE(chart.cycle()->isHidden());
}

// A chart on a page behind another (a market's dashboard) keeps its dot's
// pulse but no timer for it until the page is shown again.
TEST_F(QZTimeChartTest, TheDotOfAChartNotShownWakesNoTimer)
{
    QZVirtualTimeScope time;
    QWidget page;
    page.resize(439, 300);
    auto *chart = new QZTimeChart(&page);
    chart->resize(439, 300);
    chart->drawTimeChart(qz::test::timeChartEntity("00700.HK", 0, 0, "10", qz::test::swingingPrices(120, 10, 0.1)),
                         true, false);
    ASSERT_TRUE(chart->isDotPulsing());
    // Never shown yet.
    EXPECT_EQ(time.advance(1000), 0);
    page.show();
    chart->show();
    EXPECT_EQ(time.advance(qz::QZChartPulseDot::kStepMs), 1);
    page.hide();
    EXPECT_EQ(time.advance(10000), 0);
    EXPECT_TRUE(chart->isDotPulsing());
    page.show();
    EXPECT_EQ(time.advance(qz::QZChartPulseDot::kStepMs), 1);
}

TEST_F(QZTimeChartTest, AResizeBringsTheVolumeAreaBackUntilTheNextDrawCall)
{
    QZTimeChart chart;
    chart.resize(439, 300);
    chart.show();
    const KLineChartEntity day = qz::test::timeChartEntity("00700.HK", 0, 0, "10", {10.0, 10.1});
    chart.drawTimeChart(day, false, false);
    EXPECT_EQ(chart.volumeHeight(), 0);
    chart.resize(439, 301);
    EXPECT_TRUE(chart.needVol());
    EXPECT_EQ(chart.volumeHeight(), 75);
    chart.drawTimeChart(day, false, false);
    EXPECT_EQ(chart.volumeHeight(), 0);
}

TEST_F(QZTimeChartTest, TagsAndTimeLabelsArePaintedTexts)
{
    QZTimeChart chart;
    chart.resize(439, 300);
    chart.drawTimeChart(qz::test::timeChartEntity("00700.HK", 0, 0, "10", qz::test::swingingPrices(200, 10, 0.1)),
                        true, false);
    (void)render(chart);
    const auto &left = chart.model().tags().leftTagsDict();
    ASSERT_TRUE(left.contains(0));
    EXPECT_EQ(left.value(0).text, QStringLiteral("10.000"));
    EXPECT_FALSE(chart.model().sessions().timeTipsLbl().isEmpty());
    // The chart has no child views but the dot.
    EXPECT_EQ(chart.findChildren<QWidget *>().size(), 1);
}

} // namespace
