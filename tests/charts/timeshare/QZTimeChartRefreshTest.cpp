// A push refreshes the time-share chart: only the strip the new data changed
// is painted again, and the picture is the one a chart given that data from
// the start paints, in both skins; a refresh that changes nothing repaints
// nothing.

#include "charts/timeshare/QZTimeChart.h"

#include "charts/timeshare/QZKlineTimeDrawObj.h"

#include "tests/charts/timeshare/QZTimeChartTipsTestFixture.h"
#include "tests/charts/timeshare/TimeChartTestData.h"
#include "uikit/views/QZImageView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kRefreshWidth = 439;
constexpr int kRefreshHeight = 300;

// A morning of 120 minutes swinging around 10 within +-0.13 and volumes up
// to 55,000: a push inside those leaves the scale and the tags as they are.
KLineChartEntity refreshTestMorning(int minutes = 120, double last = 0, qint64 lastVolume = 0)
{
    QList<double> prices = qz::test::swingingPrices(minutes, 10, 0.1);
    // The day's volumes, cut: a new minute leaves the earlier ones alone.
    QList<qint64> volumes = qz::test::swingingVolumes(331).mid(0, minutes);
    if (last != 0)
        prices.last() = last;
    if (lastVolume != 0)
        volumes.last() = lastVolume;
    return qz::test::timeChartEntity(QStringLiteral("00700.HK"), 0, 0, QStringLiteral("10"), prices, volumes);
}

// The chart alone, without its dot (a child that pulses on its own timer),
// on pixels of the given ratio.
QImage refreshTestPicture(QZTimeChart &chart, qreal ratio = 1)
{
    QImage image(chart.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    chart.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

int refreshTestDifferingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

struct RefreshCase
{
    const char *what;
    KLineChartEntity after;
    bool whole; // the scale or the tags change: everything is painted again
};

std::vector<RefreshCase> refreshCases()
{
    const double lastPrice = qz::test::swingingPrices(120, 10, 0.1).last();
    return {
        {"the last minute's price moves", refreshTestMorning(120, lastPrice + 0.02), false},
        {"the last minute's volume grows", refreshTestMorning(120, 0, 30000), false},
        {"a new minute", refreshTestMorning(121), false},
        {"a new high moves the scale and the tags", refreshTestMorning(120, 10.5), true},
    };
}

class QZTimeChartRefreshTest : public qz::test::TipsSkinFixture
{
protected:
    std::unique_ptr<QZTimeChart> makeChart(const KLineChartEntity &day)
    {
        auto chart = std::make_unique<QZTimeChart>();
        chart->resize(kRefreshWidth, kRefreshHeight);
        chart->drawTimeChart(day, true, false);
        chart->endPulse();
        return chart;
    }
    // As the live data does: the entity changed in place, then a reload.
    static void push(QZTimeChart &chart, const KLineChartEntity &day)
    {
        *chart.mutableTimeChartEntity() = day;
        chart.reloadData();
    }
};

// At the screen's ratio and on denser pixels (a picture for a high-density
// screen, whole and fractional).
TEST_F(QZTimeChartRefreshTest, ARefreshedChartShowsWhatAFreshOneShowsInBothSkins)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const qint64 skin : {0, 1}) {
            applySkin(skin);
            for (const RefreshCase &c : refreshCases()) {
                SCOPED_TRACE(std::string(c.what) + (skin == 0 ? " (white)" : " (dark)") +
                             " at ratio " + std::to_string(ratio));
                std::unique_ptr<QZTimeChart> chart = makeChart(refreshTestMorning());
                const QImage before = refreshTestPicture(*chart, ratio);
                const qz::QZTimeChartPaintState was = qz::QZTimeChartPaintState::of(chart->model());
                push(*chart, c.after);
                const QRect area = qz::QZTimeChartPaintState::changedArea(
                    was, qz::QZTimeChartPaintState::of(chart->model()), chart->size());
                EXPECT_EQ(area == chart->rect(), c.whole);
                EXPECT_FALSE(area.isEmpty());
                const QImage refreshed = refreshTestPicture(*chart, ratio);
                EXPECT_GT(refreshTestDifferingPixels(before, refreshed), 0);

                std::unique_ptr<QZTimeChart> fresh = makeChart(c.after);
                EXPECT_EQ(refreshTestDifferingPixels(refreshed, refreshTestPicture(*fresh, ratio)),
                          0);
                // Nothing outside the area changed.
                if (!c.whole) {
                    const QRect pixels =
                        QRectF(area.topLeft() * ratio, QSizeF(area.size()) * ratio).toAlignedRect();
                    const QRegion outside = QRegion(before.rect()) - pixels;
                    int changedOutside = 0;
                    for (const QRect &r : outside)
                        changedOutside +=
                            refreshTestDifferingPixels(before.copy(r), refreshed.copy(r));
                    EXPECT_EQ(changedOutside, 0);
                }
            }
        }
    }
}

// A picture for a screen of twice the view's density is drawn at its
// density, not as the view's pixels blown up: the price line and the texts
// show detail finer than a view pixel.
TEST_F(QZTimeChartRefreshTest, APictureAtTwiceTheViewsRatioIsDrawnAtIt)
{
    std::unique_ptr<QZTimeChart> chart = makeChart(refreshTestMorning());
    ASSERT_EQ(chart->devicePixelRatioF(), 1.0);
    const QImage picture = refreshTestPicture(*chart, 2);
    int finer = 0; // blocks of 2 x 2 pixels that are not one colour
    for (int y = 0; y + 1 < picture.height(); y += 2)
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb p = picture.pixel(x, y);
            finer += p != picture.pixel(x + 1, y) || p != picture.pixel(x, y + 1) ||
                     p != picture.pixel(x + 1, y + 1);
        }
    EXPECT_GT(finer, 100);
}

// A superimposed security's push moves only its own line, over the chart's;
// the chart's own new minute repaints its strip with the superimposed line
// across it. At the screen's ratio and on denser pixels.
TEST_F(QZTimeChartRefreshTest, ASuperimposedLinesPushShowsWhatAFreshChartShows)
{
    auto other = [](double last) {
        QList<double> prices = qz::test::swingingPrices(120, 50, 0.2);
        if (last != 0)
            prices.last() = last;
        return QZKlineTimeDrawObj::klineTimeDrawObjWithStock(
            qz::test::timeChartEntity(QStringLiteral("00005.HK"), 0, 0, QStringLiteral("50"), prices));
    };
    auto chartWith = [&](const std::shared_ptr<QZKlineTimeDrawObj> &obj,
                         const KLineChartEntity &day = refreshTestMorning()) {
        auto chart = std::make_unique<QZTimeChart>();
        chart->resize(kRefreshWidth, kRefreshHeight);
        chart->setArrSuperimpose(qz::QZTimeChartModel::Superimpose{obj});
        chart->drawTimeChart(day, true, false);
        chart->endPulse();
        return chart;
    };
    const double moved = qz::test::swingingPrices(120, 50, 0.2).last() + 0.1;
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const qint64 skin : {0, 1}) {
            applySkin(skin);
            SCOPED_TRACE(std::string(skin == 0 ? "white" : "dark") + " at ratio " +
                         std::to_string(ratio));
            std::shared_ptr<QZKlineTimeDrawObj> obj = other(0);
            std::unique_ptr<QZTimeChart> chart = chartWith(obj);
            const QImage before = refreshTestPicture(*chart, ratio);
            const qz::QZTimeChartPaintState was = qz::QZTimeChartPaintState::of(chart->model());
            obj->chartEntity = other(moved)->chartEntity;
            chart->reloadData();
            const QRect area = qz::QZTimeChartPaintState::changedArea(
                was, qz::QZTimeChartPaintState::of(chart->model()), chart->size());
            EXPECT_FALSE(area.isEmpty());
            EXPECT_LT(area.width(), 20);
            const QImage refreshed = refreshTestPicture(*chart, ratio);
            EXPECT_GT(refreshTestDifferingPixels(before, refreshed), 0);
            EXPECT_EQ(refreshTestDifferingPixels(
                          refreshed, refreshTestPicture(*chartWith(other(moved)), ratio)),
                      0);

            push(*chart, refreshTestMorning(121));
            EXPECT_EQ(refreshTestDifferingPixels(
                          refreshTestPicture(*chart, ratio),
                          refreshTestPicture(*chartWith(other(moved), refreshTestMorning(121)), ratio)),
                      0);
        }
    }
}

// Two pushes before a paint: the picture still catches up with both.
TEST_F(QZTimeChartRefreshTest, PushesBetweenPaintsAddUp)
{
    std::unique_ptr<QZTimeChart> chart = makeChart(refreshTestMorning());
    (void)refreshTestPicture(*chart);
    push(*chart, refreshTestMorning(121));
    push(*chart, refreshTestMorning(122));
    std::unique_ptr<QZTimeChart> fresh = makeChart(refreshTestMorning(122));
    EXPECT_EQ(refreshTestDifferingPixels(refreshTestPicture(*chart), refreshTestPicture(*fresh)), 0);
}

// On screen: what a push asks to repaint is its strip, and a refresh that
// changes nothing asks nothing.
TEST_F(QZTimeChartRefreshTest, OnScreenAPushRepaintsOnlyItsStripAndAnUnchangedOneNothing)
{
    std::unique_ptr<QZTimeChart> chart = makeChart(refreshTestMorning());
    chart->move(40, 40);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    QCoreApplication::processEvents();

    struct PaintRecorder : QObject
    {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent *>(event)->region();
            }
            return false;
        }
    } recorder;
    chart->installEventFilter(&recorder);
    // The dot is a child of its own: where it stood and stands is its
    // repaint, not the chart's.
    auto paintsOf = [&](const std::function<void()> &change) {
        recorder.painted = QRegion();
        QRegion dot(chart->cycle()->geometry());
        change();
        dot += chart->cycle()->geometry();
        QCoreApplication::processEvents();
        return recorder.painted - dot;
    };

    EXPECT_TRUE(paintsOf([&] { chart->reloadData(); }).isEmpty());
    EXPECT_TRUE(paintsOf([&] { push(*chart, refreshTestMorning()); }).isEmpty());

    const QRectF price = chart->model().priceFrame();
    const QRect strip = paintsOf([&] { push(*chart, refreshTestMorning(121)); }).boundingRect();
    ASSERT_FALSE(strip.isEmpty());
    // Around the new minute, the areas' height.
    const double minuteX = price.left() + 120 * chart->model().volBarWidth();
    EXPECT_GT(strip.left(), minuteX - 12);
    EXPECT_LT(strip.left(), minuteX);
    EXPECT_GT(strip.right(), minuteX + chart->model().volBarWidth());
    EXPECT_LT(strip.right(), minuteX + 12);
    EXPECT_LE(strip.top(), qRound(kRefreshHeight - price.bottom()));
    EXPECT_GE(strip.bottom(), qRound(kRefreshHeight - chart->model().volumeFrame().top()) - 1);

    // A new high: the scale and tags change with it.
    EXPECT_TRUE(paintsOf([&] { push(*chart, refreshTestMorning(121, 10.5)); }).contains(chart->rect()));
    chart->removeEventFilter(&recorder);
}

} // namespace
