// What the K-line chart draws at its edges: the price tags of a narrow chart
// (the market screen's tile) stay whole inside the view, and the cross-hair's
// date label holds a minute bar's date and time and stays inside the pane.

#include "charts/kline/QZKlineChart.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QApplication>
#include <QImage>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

class KlineChartEdges : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
    }
    void TearDown() override
    {
        m_chart.reset();
        m_models.reset();
        QZSetterFixture::TearDown();
    }
    std::unique_ptr<ChartTechModelsScope> m_models;
    std::unique_ptr<QZKlineChart> m_chart;
};

// Whether a column of the picture, between two rows, holds anything but the
// background.
bool columnHasInk(const QImage &image, int x, int top, int bottom, QRgb background)
{
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        if (image.pixel(x, y) != background)
            return true;
    return false;
}

class KlineChartNarrowTags : public KlineChartEdges, public ::testing::WithParamInterface<const char *>
{
};

// The tile's widths; a future's prices ("18000.000") are wider than the margin.
TEST_P(KlineChartNarrowTags, PriceTagsOfANarrowChartEndInsideTheView)
{
    m_chart = std::make_unique<QZKlineChart>(true, false);
    m_chart->setIsMarketKline(true);
    m_chart->resize(320, 220);
    m_chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_chart.get()));
    m_chart->drawKLineChart(qz::test::sandboxDayChart(60, QLatin1String(GetParam()), 16, 1), true, true);
    QWidget *viewport = m_chart->viewport();
    // Wherever the window put the pointer, it is off the chart: no value tag.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_chart.get(), &leave);

    const qz::QZKlineChartModel &model = m_chart->model();
    ASSERT_FALSE(model.tags().isEmpty());
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(10.0);
    const QFontMetrics metrics(font);
    double widest = 0;
    for (const qz::QZKlineTag &tag : model.tags())
        widest = std::max(widest, double(metrics.horizontalAdvance(tag.text)));
    // A price as wide as the margin it stands in; otherwise there is nothing to cut.
    if (widest <= model.rightMargin() - 4)
        GTEST_SKIP() << "this font's prices fit the margin";

    const QImage image = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double h = model.documentHeight();
    const QRectF price = model.priceFrame();
    const int top = int(h - (price.y() + price.height()));
    const int bottom = int(h - price.y());
    const QRgb background = image.pixel(image.width() - 1, 0);
    // The last two columns of the price pane's height are free of ink.
    for (int x = image.width() - 2; x < image.width(); ++x)
        EXPECT_FALSE(columnHasInk(image, x, top, bottom, background)) << x;
}

INSTANTIATE_TEST_SUITE_P(Securities, KlineChartNarrowTags, ::testing::Values("00700.HK", "HSIF.HK"));

// A minute bar's date label ("2023-12-29 10:15") is wider than a day's: the
// label grows to its text and, at either end of the pane, stays inside it.
TEST_F(KlineChartEdges, CrossHairDateLabelOfAMinuteBarHoldsItsTextInsideThePane)
{
    m_chart = std::make_unique<QZKlineChart>(true, false);
    m_chart->resize(800, 400);
    m_chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_chart.get()));
    KLineChartEntity entity = qz::test::sandboxDayChart(60, QStringLiteral("00700.HK"), 16, 1);
    auto *bars = entity.recordsOf<KLineChartRecordEntity>();
    for (qsizetype i = 0; i < bars->size(); ++i)
        (*bars)[i].date = QStringLiteral("2023-12-29 %1:%2").arg(10 + i / 12).arg(i % 12 * 5, 2, 10, QLatin1Char('0'));
    entity.entityType = 6;
    m_chart->drawKLineChart(entity, true, true);
    QWidget *viewport = m_chart->viewport();
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(10.0);
    const QFontMetricsF metrics(font);
    const QRectF price = m_chart->model().priceFrame();
    const double offset = m_chart->contentOffset().x();
    const QPointF start(price.x() + 3 - offset, 100);
    QEnterEvent enter(start, start, viewport->mapToGlobal(start));
    QApplication::sendEvent(m_chart.get(), &enter);
    for (double x : {price.x() + 3 - offset, price.center().x() - offset, price.x() + price.width() - 3 - offset}) {
        const QPointF at(x, 100);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        const QString text = m_chart->dateLabelText();
        ASSERT_TRUE(text.startsWith(QStringLiteral("2023-12-29 "))) << text.toStdString();
        const QRectF label = m_chart->dateLabelFrame();
        EXPECT_GE(label.width(), metrics.horizontalAdvance(text)) << x;
        EXPECT_GE(label.x(), price.x()) << x;
        EXPECT_LE(label.x() + label.width(), price.x() + price.width() + 1e-6) << x;
    }
}

} // namespace
