// The interval band on the K-line chart: statistics lay it over the bars
// and report the range, the close box removes it once, zoom picks a level
// that shows the span whole.

#include "charts/kline/QZExtentMaskView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "uikit/QZFlipGeometry.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

class ExtentRecordingOwner : public QZKlineChartProtocol
{
public:
    std::vector<std::pair<qsizetype, qsizetype>> chosen;
    int closed = 0;
    void klineChartDidChooseExctent(QZKlineChart *, qsizetype location, qsizetype length) override
    {
        chosen.emplace_back(location, length);
    }
    void klineChartDidCloseExctent(QZKlineChart *) override { ++closed; }
};

class KlineChartExtent : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
        chart = std::make_unique<QZKlineChart>(true, false);
        chart->resize(800, 400);
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        chart->setScrollViewDelegate(&owner);
        chart->drawKLineChart(qz::test::sandboxDayChart(40), false, true);
    }
    void TearDown() override
    {
        chart.reset();
        m_models.reset();
        QZSetterFixture::TearDown();
    }

    // Bar i's centre in the viewport's measure.
    double centre(qsizetype i) const
    {
        const qz::QZKlineChartModel &m = chart->model();
        return m.barFrames()[size_t(i)] + m.kLineWidth() / 2 - m.contentOffset().x();
    }

    std::unique_ptr<ChartTechModelsScope> m_models;
    ExtentRecordingOwner owner;
    std::unique_ptr<QZKlineChart> chart;
};

TEST_F(KlineChartExtent, StatisticsReportTheSpanAndLayTheBandOnItsCentres)
{
    const qz::QZKlineChartModel::Range visible = chart->model().visibleBarFramesRange();
    ASSERT_GE(visible.length, 10);
    const qsizetype first = visible.location;
    chart->extentStatWithRect(QRectF(centre(first) - 1, 50, centre(first + 5) - centre(first) + 1, 100));
    ASSERT_EQ(owner.chosen.size(), 1u);
    EXPECT_EQ(owner.chosen.back(), std::make_pair(first, qsizetype(6)));
    QZExtentMaskView *band = chart->currentExtentMaskView();
    ASSERT_TRUE(band);
    EXPECT_TRUE(band->isVisible());
    // Snapped to the first and last bar's centres, over the whole height.
    EXPECT_NEAR(band->drawRect().x(), centre(first), 0.01);
    EXPECT_NEAR(band->drawRect().right(), centre(first + 5), 0.01);
    EXPECT_DOUBLE_EQ(band->drawRect().height(), band->height() + 4);

    // Dragging the band by its middle moves the span and reports again.
    const QPoint middle(int(centre(first + 2)), band->height() / 2 + 20);
    const double slot = chart->model().kLineWidth() + chart->model().kLinePadding();
    QTest::mousePress(band, Qt::LeftButton, {}, middle);
    QMouseEvent move(QEvent::MouseMove, QPointF(middle) + QPointF(2 * slot, 0), band->mapToGlobal(QPointF(middle) + QPointF(2 * slot, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(band, &move);
    QTest::mouseRelease(band, Qt::LeftButton, {}, middle + QPoint(int(2 * slot), 0));
    ASSERT_EQ(owner.chosen.size(), 2u);
    EXPECT_EQ(owner.chosen.back(), std::make_pair(first + 2, qsizetype(6)));

    // The close box removes the band and tells the owner, once.
    const QRectF close = QZFlipGeometry::toQt(band->model().closeRect(), band->height(), false);
    QTest::mouseClick(band, Qt::LeftButton, {}, close.center().toPoint());
    EXPECT_EQ(owner.closed, 1);
    EXPECT_FALSE(chart->currentExtentMaskView());
    chart->cleanExtentMaskState();
    EXPECT_EQ(owner.closed, 1);
}

TEST_F(KlineChartExtent, SpanRightOfTheLastCentreReportsNothing)
{
    const qsizetype last = qsizetype(chart->model().barFrames().size()) - 1;
    chart->extentStatWithRect(QRectF(centre(last) + 1, 10, 40, 50));
    EXPECT_TRUE(owner.chosen.empty());
    ASSERT_TRUE(chart->currentExtentMaskView());
    EXPECT_NEAR(chart->currentExtentMaskView()->drawRect().x(), centre(last) + 1, 0.01);
}

TEST_F(KlineChartExtent, ZoomShowsTheSpanWholeEndingAtTheRightEdge)
{
    const qsizetype first = chart->model().visibleBarFramesRange().location + 25;
    chart->extentZoomWithRect(QRectF(centre(first), 10, centre(first + 9) - centre(first), 10));
    EXPECT_EQ(chart->model().kLineLvl(), 10);
    EXPECT_TRUE(owner.chosen.empty());
    EXPECT_FALSE(chart->currentExtentMaskView());

    // The span's last bar ends at the right edge.
    const qz::QZKlineChartModel::Range shown = chart->model().visibleBarFramesRange();
    EXPECT_GE(shown.end(), first + 10);
    EXPECT_LE(shown.end(), first + 11);
    EXPECT_GT(chart->model().contentOffset().x(), 0);
}

} // namespace
