// The K-line chart widget: its scrollers, the hand-drag, the owner's scroll
// messages and the painters a redraw builds for the price pane.

#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "common/QZPreferenceManager.h"
#include "common/QZThemeKeys.h"
#include "tests/charts/kline/KlineChartPixels.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "uikit/views/QZScroller.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace {

// Records what the chart's own button handling receives.
class ClickRecordingChart : public QZKlineChart
{
public:
    using QZKlineChart::QZKlineChart;
    int mouseUps = 0;
    QPointF lastUp;
    QList<QPointF> moves;

protected:
    void mouseUpInChart(QMouseEvent *event) override
    {
        ++mouseUps;
        lastUp = event->position();
    }
    void mouseMovedInChart(const QPointF &point) override { moves.append(point); }
};

class RecordingOwner : public QZKlineChartProtocol
{
public:
    int pagingRequests = 0;
    int beginScrolls = 0;
    void kLineChartDidScrollToLeftTop(QZKlineChart *) override { ++pagingRequests; }
    void scrollViewBeginScroll(QZKlineChart *) override { ++beginScrolls; }
};

class KlineChartWidget : public qz::test::KlineChartPixelsFixture
{
protected:
    std::unique_ptr<ClickRecordingChart> makeChart(int bars, qint64 overlay = 16)
    {
        auto chart = std::make_unique<ClickRecordingChart>(true, false);
        chart->resize(800, 400);
        chart->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        chart->drawKLineChart(qz::test::sandboxDayChart(bars, QStringLiteral("00700.HK"), overlay), false, true);
        return chart;
    }

    static double maxOffset(const QZKlineChart &chart)
    {
        return std::max(0.0, chart.model().documentWidth() - chart.model().viewSize().width());
    }
};

TEST_F(KlineChartWidget, DocumentIsVirtualAndTheScrollerMapsToTheModel)
{
    auto chart = makeChart(300);
    const qz::QZKlineChartModel &model = chart->model();
    EXPECT_DOUBLE_EQ(model.viewSize().width(), 800);
    // 300 slots of 6 points, one empty slot and the tag margin.
    EXPECT_DOUBLE_EQ(model.documentWidth(), 300 * 6 + 6 + 54);
    for (QWidget *child : chart->findChildren<QWidget *>())
        EXPECT_LE(child->width(), 800) << child->metaObject()->className();

    // A first load shows the newest bars; the scroller stands at its end.
    QScrollBar *bar = chart->horizontalScrollBar();
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), maxOffset(*chart));
    EXPECT_EQ(bar->maximum(), int(std::lround(maxOffset(*chart))));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(model.visibleBarFramesRange().end(), 300);

    // Moving the scroller moves the model, which redraws the bars then in view.
    bar->setValue(0);
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), 0);
    EXPECT_EQ(model.visibleBarFramesRange().location, 0);
    ASSERT_NE(chart->kline(), nullptr);
    EXPECT_EQ(chart->kline()->barPoints().size(), model.visibleBarFramesRange().length);

    // And the model's clamp holds: past the end becomes the end, before the
    // start is kept as asked and shows the start.
    chart->setContentOffset(QPointF(100000, 0));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), maxOffset(*chart));
    EXPECT_EQ(bar->value(), bar->maximum());
    chart->setContentOffset(QPointF(-30, 0));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), -30);
    EXPECT_EQ(bar->value(), 0);
}

// On a chart as narrow as the market page's day-K tile, wherever it is
// scrolled, the highest and lowest prices stand whole inside the price pane:
// a label by the right edge turns left before its text, as painted, reaches
// the price axis.
TEST_F(KlineChartWidget, TheHighestAndLowestLabelsStayWholeInsideANarrowPane)
{
    // An application font narrower than the chart's own: only a label laid
    // out in the font it is painted in keeps whole.
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(QFont(QStringLiteral("Nimbus Sans Narrow")));
    const auto restore = qScopeGuard([&] { QGuiApplication::setFont(applicationFont); });
    auto chart = std::make_unique<ClickRecordingChart>(true, false);
    chart->resize(340, 230);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    chart->drawKLineChart(qz::test::sandboxDayChart(160, QStringLiteral("HSI.HK"), 16), false,
                          true);
    const qz::QZKlineChartModel &model = chart->model();
    const QFontMetricsF metrics(QZKlineChart::textFont());
    int turned = 0;
    for (double x = maxOffset(*chart); x >= 0; x -= 10) {
        chart->setContentOffset(QPointF(x, 0));
        const double right = model.priceFrame().width();
        for (const qz::QZKlineExtremeMark *mark : {&model.maxMark(), &model.minMark()}) {
            if (!mark->visible)
                continue;
            const double painted = metrics.horizontalAdvance(mark->text);
            const double centre = mark->labelFrame.center().x();
            EXPECT_LE(centre + painted / 2, right)
                << mark->text.toStdString() << " at offset " << x;
            EXPECT_GE(centre - painted / 2, 0) << mark->text.toStdString() << " at offset " << x;
            turned += mark->labelFrame.x() < mark->markFrame.x() ? 1 : 0;
        }
    }
    EXPECT_GT(turned, 0) << "no label ever stood by the right edge";
}

TEST_F(KlineChartWidget, ScrollersAreTheKitsInTheOverlayStyle)
{
    auto chart = makeChart(50);
    auto *horizontal = qobject_cast<QZScroller *>(chart->horizontalScrollBar());
    auto *vertical = qobject_cast<QZScroller *>(chart->verticalScrollBar());
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(horizontal->isOverlay());
    EXPECT_TRUE(chart->alwaysAutoHideScrollBar());
    // The bar colour is the theme's scroller colour at half alpha.
    EXPECT_NEAR(horizontal->barColor().alphaF(), 0.5, 0.01);
    // Overlay scrollers take no room from the chart.
    EXPECT_EQ(chart->viewport()->size(), chart->size());
}

TEST_F(KlineChartWidget, DraggingLeftShowsLaterBarsAndTheOffsetStaysInTheDocument)
{
    auto chart = makeChart(400);
    chart->setContentOffset(QPointF(0, 0));
    QWidget *viewport = chart->viewport();
    const qsizetype firstBefore = chart->model().visibleBarFramesRange().location;

    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(600, 200));
    EXPECT_TRUE(chart->isDragging());
    EXPECT_EQ(viewport->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(viewport, QPoint(480, 200));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), 120);
    EXPECT_GT(chart->model().visibleBarFramesRange().location, firstBefore) << "later bars";
    EXPECT_EQ(chart->horizontalScrollBar()->value(), 120);
    // The cross-hair path is fed the pointer during the drag.
    ASSERT_FALSE(chart->moves.isEmpty());
    EXPECT_EQ(chart->moves.last(), QPointF(480, 200));

    // Far past either end: the view stops at the document's ends.
    for (int x : {-3000, 799, 5000, 0, 620}) {
        QTest::mouseMove(viewport, QPoint(x, 200));
        const double offset = chart->contentOffset().x();
        EXPECT_GE(offset, 0) << x;
        EXPECT_LE(offset, maxOffset(*chart)) << x;
    }
    QTest::mouseMove(viewport, QPoint(-3000, 200));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), maxOffset(*chart));
    EXPECT_EQ(chart->model().visibleBarFramesRange().end(), 400);
    QTest::mouseMove(viewport, QPoint(5000, 200));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), 0);

    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(5000, 200));
    EXPECT_FALSE(chart->isDragging());
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(KlineChartWidget, DraggingRightShowsEarlierBars)
{
    auto chart = makeChart(400);
    const double start = chart->contentOffset().x();
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(chart->viewport(), QPoint(360, 200));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), start - 60);
    EXPECT_LT(chart->model().visibleBarFramesRange().end(), 400);
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, QPoint(360, 200));
}

TEST_F(KlineChartWidget, ReleaseReachesTheChartsButtonHandling)
{
    auto chart = makeChart(100);
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(chart->mouseUps, 0) << "judged at release, not at press";
    QTest::mouseMove(chart->viewport(), QPoint(220, 150));
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, QPoint(220, 150));
    EXPECT_EQ(chart->mouseUps, 1);
    EXPECT_EQ(chart->lastUp, QPointF(220, 150));

    // A plain click also reaches it, once.
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(chart->mouseUps, 2);
    EXPECT_EQ(chart->lastUp, QPointF(100, 100));

    // A double click: a screen gives press, release, double click, release,
    // and the double click starts a press of its own; QTest may leave the last
    // release out, so end it as a hand would.
    QTest::mouseDClick(chart->viewport(), Qt::LeftButton, {}, QPoint(140, 100));
    if (chart->isDragging())
        QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, QPoint(140, 100));
    EXPECT_GE(chart->mouseUps, 3);
    EXPECT_EQ(chart->lastUp, QPointF(140, 100));
    EXPECT_FALSE(chart->isDragging());
    EXPECT_EQ(chart->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(KlineChartWidget, DragToTheLeftEndAsksTheOwnerForOlderBarsOnlyWithThePointerInside)
{
    auto chart = makeChart(400);
    RecordingOwner owner;
    chart->setScrollViewDelegate(&owner);
    chart->setContentOffset(QPointF(600, 0));
    EXPECT_EQ(owner.pagingRequests, 0) << "pointer outside";

    QEnterEvent enter(QPointF(100, 200), QPointF(100, 200), chart->mapToGlobal(QPointF(100, 200)));
    QApplication::sendEvent(chart.get(), &enter);
    EXPECT_TRUE(chart->model().isMouseEnter());
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, QPoint(100, 200));
    QTest::mouseMove(chart->viewport(), QPoint(700, 200));
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, QPoint(700, 200));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), 0);
    EXPECT_GE(owner.pagingRequests, 1);

    // Once the pointer has left, scrolling to the left end asks nothing.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart.get(), &leave);
    EXPECT_FALSE(chart->model().isMouseEnter());
    const int before = owner.pagingRequests;
    chart->setContentOffset(QPointF(300, 0));
    chart->setContentOffset(QPointF(0, 0));
    EXPECT_EQ(owner.pagingRequests, before);
    chart->setScrollViewDelegate(nullptr);
}

// Older bars put in front while the member drags into the past: the view
// moves on by their width and stays on its bars. The drag went on from
// where it began in the document before them, at its left edge: each move
// asked another older page, and one drag ran to the very first bar.
TEST_F(KlineChartWidget, OlderBarsPutInFrontDuringADragLeaveItOnTheBarsItHeld)
{
    const KLineChartEntity all = qz::test::sandboxDayChart(800, QStringLiteral("00700.HK"), 16);
    const auto &allBars = *all.recordsOf<KLineChartRecordEntity>();
    KLineChartEntity newest = all;
    newest.records = allBars.mid(400);
    auto chart = std::make_unique<ClickRecordingChart>(true, false);
    chart->resize(800, 400);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    chart->drawKLineChart(newest, false, true);
    chart->setContentOffset(QPointF(300, 0));

    QWidget *viewport = chart->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 200));
    QTest::mouseMove(viewport, QPoint(350, 200));
    ASSERT_DOUBLE_EQ(chart->contentOffset().x(), 50);
    const auto firstDate = [&] {
        return chart->model()
            .records()
            .at(chart->model().visibleBarFramesRange().location)
            .date.toStdString();
    };
    const std::string held = firstDate();
    chart->drawKLineChart(all, false, true);
    EXPECT_EQ(firstDate(), held);
    // Ten points further: ten points earlier, not the document's left edge.
    const double placed = chart->contentOffset().x();
    QTest::mouseMove(viewport, QPoint(360, 200));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), placed - 10);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(360, 200));
}

TEST_F(KlineChartWidget, ScrollBeginIsHandedToTheOwner)
{
    auto chart = makeChart(400);
    RecordingOwner owner;
    chart->setScrollViewDelegate(&owner);
    // The first load's scroll ends after half a second of quiet.
    m_scheduler.advance(600);
    chart->horizontalScrollBar()->setValue(10);
    chart->horizontalScrollBar()->setValue(20);
    EXPECT_EQ(owner.beginScrolls, 1) << "once per scroll";
    m_scheduler.advance(600);
    chart->setScrollViewDelegate(nullptr);
    chart->horizontalScrollBar()->setValue(200);
    EXPECT_EQ(owner.beginScrolls, 1) << "no owner, no message";
}

TEST_F(KlineChartWidget, CrossHairPreferenceIsReadWhenTheChartIsMade)
{
    QZPreferenceManager::setPreferenceValue(false, "QZShowCrossCurveLine");
    QZKlineChart off(true, false);
    EXPECT_FALSE(off.showLines());
    QZPreferenceManager::setPreferenceValue(true, "QZShowCrossCurveLine");
    EXPECT_FALSE(off.showLines());
    QZKlineChart on(true, false);
    EXPECT_TRUE(on.showLines());
}

// ---- The painters of the price pane ---------------------------------------------

TEST_F(KlineChartWidget, BarPainterCarriesTheChartsStyleZoomAndPoints)
{
    for (qint64 style : {0, 1, 2, 3}) {
        SCOPED_TRACE(style);
        auto chart = makeChart(300);
        chart->setKDrawType(style);
        chart->reDrawNoCalculate();
        const qz::QZKlineChartModel &model = chart->model();
        const kLine *bars = chart->kline();
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(chart->lineArray().back().get(), bars) << "bars lie above everything";
        EXPECT_EQ(bars->drawingType(), kLine::DrawingKLine);
        EXPECT_EQ(bars->kDrawType(), style);
        EXPECT_EQ(bars->klineLvl(), model.kLineLvl());
        EXPECT_EQ(bars->chartType(), 2);
        EXPECT_DOUBLE_EQ(bars->lineWidth(), model.kLineWidth());
        EXPECT_EQ(bars->color(), skin()->colorForName(qz::kTheme_btnc_h));
        const QRectF pane = model.priceFrame();
        EXPECT_EQ(bars->frame(), QRectF(pane.x(), pane.y(), pane.width() + 0.5, pane.height()));
        ASSERT_EQ(bars->barPoints().size(), model.pointArray().size());
        ASSERT_FALSE(model.pointArray().isEmpty());
        EXPECT_EQ(bars->barPoints().first().close, model.pointArray().first().close);
        EXPECT_EQ(bars->barPoints().last().sepType, model.pointArray().last().sepType);
    }
}

TEST_F(KlineChartWidget, ZoomStepRebuildsThePaintersAtTheNewWidth)
{
    auto chart = makeChart(300);
    chart->expandKline();
    ASSERT_NE(chart->kline(), nullptr);
    EXPECT_EQ(chart->kline()->klineLvl(), 5);
    EXPECT_DOUBLE_EQ(chart->kline()->lineWidth(), 5);
    chart->shrinkKline();
    chart->shrinkKline();
    EXPECT_EQ(chart->kline()->klineLvl(), 3);
    EXPECT_DOUBLE_EQ(chart->kline()->lineWidth(), 3);
}

TEST_F(KlineChartWidget, OverlayLinesGoUnderTheBarsInTheirSettingsOrder)
{
    QZTechIndexMAModel ma = m_models->get<QZTechIndexMAModel>(QStringLiteral("MA"));
    ma.setHaveMA1(true);
    ma.setHaveMA2(false);
    ma.setHaveMA3(true);
    ma.setHaveMA4(false);
    ma.setHaveMA5(false);
    ma.setHaveMA6(false);
    ma.setHaveMA7(false);
    ma.setMa1Color(QColor(1, 2, 3));
    ma.setMa3Color(QColor(4, 5, 6));
    m_models->set(QStringLiteral("MA"), ma);

    auto chart = makeChart(300, 16);
    const qz::QZKlineChartModel &model = chart->model();
    const auto &painters = chart->lineArray();
    const qsizetype grid = model.gridLines().size();
    ASSERT_EQ(qsizetype(painters.size()), grid + 2 + 1);
    for (qsizetype i = 0; i < grid; ++i) {
        EXPECT_EQ(painters[i]->drawingType(), kLine::DrawingLine);
        EXPECT_FALSE(painters[i]->isDash());
        EXPECT_EQ(painters[i]->color(), skin()->colorForName(qz::kTheme_l_kgrid_split));
    }
    const kLine &first = *painters[grid];
    const kLine &second = *painters[grid + 1];
    EXPECT_EQ(first.drawingType(), kLine::DrawingLine);
    EXPECT_EQ(first.color(), QColor(1, 2, 3));
    EXPECT_EQ(second.color(), QColor(4, 5, 6));
    EXPECT_DOUBLE_EQ(first.lineWidth(), 1.0);
    EXPECT_EQ(first.frame(), model.priceFrame());
    // MA5 has a value on every visible bar past the first four of the data.
    EXPECT_EQ(first.linePoints().size(), model.overlayLines().at(0).points.size());
    EXPECT_FALSE(first.linePoints().isEmpty());
    EXPECT_EQ(painters.back().get(), chart->kline());
}

TEST_F(KlineChartWidget, EachOverlayKindGetsOneLinePainterPerModelLine)
{
    struct Case {
        qint64 kind;
        bool hasLines;
    };
    // 15 EMA, 16 MA, 17 BOLL; any other kind draws no overlay.
    for (const Case &c : {Case{15, true}, Case{16, true}, Case{17, true}, Case{0, false}, Case{5, false}}) {
        SCOPED_TRACE(c.kind);
        auto chart = makeChart(300, c.kind);
        const qz::QZKlineChartModel &model = chart->model();
        const auto &painters = chart->lineArray();
        const qsizetype grid = model.gridLines().size();
        const qsizetype overlays = model.overlayLines().size();
        EXPECT_EQ(overlays > 0, c.hasLines);
        ASSERT_EQ(qsizetype(painters.size()), grid + overlays + 1);
        for (qsizetype i = 0; i < overlays; ++i) {
            const kLine &line = *painters[grid + i];
            EXPECT_EQ(line.drawingType(), kLine::DrawingLine);
            EXPECT_EQ(line.color(), model.overlayLines().at(i).color);
            EXPECT_EQ(line.linePoints().size(), model.overlayLines().at(i).points.size());
        }
        EXPECT_EQ(painters.back().get(), chart->kline());
    }
}

TEST_F(KlineChartWidget, MaLegendIsLaidOutAndHiddenAfterEveryRedraw)
{
    auto chart = makeChart(120);
    const QRectF pane = chart->model().priceFrame();
    const QZKlineChart::LegendEntry *legend = chart->maLegend();
    const QColor chips[3] = {QColor("#fe4c93"), QColor("#e4b248"), QColor("#1eacdd")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(legend[i].hidden) << i;
        EXPECT_EQ(legend[i].chipColor, chips[i]) << i;
        EXPECT_DOUBLE_EQ(legend[i].labelFrame.x(), pane.x() + 16 + i * 98);
        EXPECT_DOUBLE_EQ(legend[i].labelFrame.y(), pane.y() + pane.height() - 12);
        EXPECT_EQ(legend[i].chipFrame.size(), QSizeF(4, 4));
    }
}

TEST_F(KlineChartWidget, EmptyDataSetBuildsNoBarsAndPaintsWithoutFault)
{
    auto chart = std::make_unique<ClickRecordingChart>(true, false);
    chart->resize(600, 300);
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    KLineChartEntity empty;
    empty.entityType = 2;
    empty.records = QList<KLineChartRecordEntity>{};
    chart->drawKLineChart(empty, false, true);
    ASSERT_NE(chart->kline(), nullptr);
    EXPECT_TRUE(chart->kline()->barPoints().isEmpty());
    EXPECT_FALSE(chart->grab().isNull());
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, QPoint(300, 150));
    QTest::mouseMove(chart->viewport(), QPoint(100, 150));
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_DOUBLE_EQ(chart->contentOffset().x(), 0);
}

} // namespace
