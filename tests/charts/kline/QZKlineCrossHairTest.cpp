// The K-line cross-hair on a shown chart: the bar under the pointer, the
// reports to the owner, where the lines, tag and tips box go and when they
// hide, the arrow keys, leaving the chart and double clicks.

#include "charts/kline/QZKLineTipsView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/timeshare/QZKLineTimeTipsLabel.h"
#include "common/QZPreferenceManager.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "uikit/QZLabel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>

namespace {

class CrossHairOwner : public QZKlineChartProtocol
{
public:
    int begins = 0;
    int ends = 0;
    int maUpdates = 0;
    QStringList changed; // dates of the reported bars
    QStringList doubleClicked;
    void kLineChartBeginLongPressed(QZKlineChart *) override { ++begins; }
    void kLineChartEndLongPressed(QZKlineChart *) override { ++ends; }
    void klineChartUpdateMaValue(QZKlineChart *, const KLineChartRecordEntity &) override { ++maUpdates; }
    void kLineChartLongPressedChanged(QZKlineChart *, const KLineChartRecordEntity &record) override
    {
        changed.append(record.date);
    }
    void klineChartDidDoubleClickAtRecord(const KLineChartRecordEntity &record) override
    {
        doubleClicked.append(record.date);
    }
};

// The chart's parent, standing in for the panel that toggles the cross-hair.
class OwnerWidget : public QWidget
{
public:
    int doubleClicks = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override { ++doubleClicks; }
};

class KlineCrossHair : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
        QZPreferenceManager::setPreferenceValue(true, "QZShowCrossCurveLine");
    }
    void TearDown() override
    {
        if (m_chart)
            m_chart->setScrollViewDelegate(nullptr);
        m_chart = nullptr;
        m_parent.reset();
        m_models.reset();
        QZSetterFixture::TearDown();
    }

    // A shown 800 x 400 chart of the given bars with the owner set; panes
    // lists the sub-pane kinds.
    QZKlineChart &makeChart(int bars, QList<qint64> panes = {}, qint64 stockType = 0,
                            bool infoMines = false,
                            const QString &code = QStringLiteral("00700.HK"))
    {
        m_parent = std::make_unique<OwnerWidget>();
        m_parent->resize(800, 400);
        m_chart = new QZKlineChart(true, !panes.isEmpty(), m_parent.get());
        m_chart->resize(800, 400);
        m_chart->setSupportInfoMines(infoMines);
        m_parent->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_parent.get()));
        KLineChartEntity entity = qz::test::sandboxDayChart(bars, code);
        entity.volCharts = panes;
        entity.stockType = stockType;
        m_chart->drawKLineChart(entity, !panes.isEmpty(), true);
        m_chart->setScrollViewDelegate(&m_owner);
        return *m_chart;
    }

    // The pointer over a viewport point, y down, as the window gives it.
    void hover(QPointF point)
    {
        QMouseEvent move(QEvent::MouseMove, point, m_chart->viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_chart->viewport(), &move);
    }
    void enter(QPointF point)
    {
        QEnterEvent event(point, point, m_chart->mapToGlobal(point));
        QApplication::sendEvent(m_chart, &event);
    }
    // Document (y up) to viewport (y down).
    QPointF toViewport(QPointF document) const
    {
        return {document.x() - m_chart->contentOffset().x(), m_chart->model().viewSize().height() - document.y()};
    }
    // Document x of a visible bar's truncated centre.
    double barCentre(qsizetype entry) const
    {
        const qz::QZKlineChartModel &model = m_chart->model();
        return std::trunc(model.priceFrame().x() + model.pointArray()[entry].close.x());
    }
    QRect viewportRect(const QRectF &document) const
    {
        const QPointF topLeft = toViewport(QPointF(document.x(), document.y() + document.height()));
        return QRectF(topLeft, document.size()).toAlignedRect();
    }
    double midPaneY() const
    {
        const QRectF price = m_chart->model().priceFrame();
        return m_chart->model().viewSize().height() - (price.y() + price.height() / 2);
    }

    std::unique_ptr<ChartTechModelsScope> m_models;
    std::unique_ptr<OwnerWidget> m_parent;
    QZKlineChart *m_chart = nullptr;
    CrossHairOwner m_owner;
};

TEST_F(KlineCrossHair, EnteringAndMovingReportsTheBarUnderThePointer)
{
    QZKlineChart &chart = makeChart(300);
    const qz::QZKlineChartModel &model = chart.model();
    const qsizetype entry = model.pointArray().size() / 2;
    enter(QPointF(10, 10));
    ASSERT_NE(chart.tipsView(), nullptr);
    ASSERT_NE(chart.valueTag(), nullptr);
    // Through the window, as a real pointer: the viewport tracks moves
    // without a button.
    QTest::mouseMove(chart.viewport(),
                     QPointF(barCentre(entry) - model.contentOffset().x(), midPaneY()).toPoint());
    EXPECT_EQ(m_owner.begins, 1);
    EXPECT_EQ(chart.visibleTipsIdx(), entry);
    const KLineChartRecordEntity &record = model.visibleRecord(entry);
    ASSERT_FALSE(m_owner.changed.isEmpty());
    EXPECT_EQ(m_owner.changed.last(), record.date);
    EXPECT_GE(m_owner.maUpdates, 1);
    EXPECT_EQ(chart.dateLabelText(), record.date);
    EXPECT_EQ(chart.tipsView()->lblTime()->text(), record.date);
    EXPECT_FALSE(chart.crossHairHidden());
    EXPECT_TRUE(chart.tipsView()->isVisible());
    EXPECT_TRUE(chart.tipsLineVisible());
    EXPECT_TRUE(chart.viewport()->hasMouseTracking());

    // A second move inside begins nothing new.
    hover(QPointF(barCentre(entry + 1) - model.contentOffset().x(), midPaneY()));
    EXPECT_EQ(m_owner.begins, 1);
    EXPECT_EQ(chart.visibleTipsIdx(), entry + 1);
}

// The pointer can come into the chart without moving, when a window over it
// closes: the cross-hair and the owner's legends take the bar under the
// pointer, and keep it over a redraw, rather than the bar of the last move
// (or of no move at all), which the next redraw would put in the MA legend
// with no cross-hair shown.
TEST_F(KlineCrossHair, EnteringWithoutAMoveTakesTheBarUnderThePointer)
{
    struct Case
    {
        const char *name;
        bool movedBefore; // over another bar, then left
    };
    const Case cases[] = {{"after a move over another bar", true}, {"with no move before", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZKlineChart &chart = makeChart(300);
        const qz::QZKlineChartModel &model = chart.model();
        const qsizetype entry = model.pointArray().size() / 2;
        const qsizetype earlier = entry / 2;
        const auto at = [&](qsizetype e) {
            return QPointF(barCentre(e) - model.contentOffset().x(), midPaneY());
        };
        if (c.movedBefore) {
            enter(chart.viewport()->mapTo(&chart, at(earlier)));
            hover(at(earlier));
            ASSERT_EQ(chart.visibleTipsIdx(), earlier);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&chart, &leave);
        }
        const std::string shown = model.visibleRecord(entry).date.toStdString();
        enter(chart.viewport()->mapTo(&chart, at(entry)));
        EXPECT_EQ(chart.visibleTipsIdx(), entry);
        ASSERT_FALSE(m_owner.changed.isEmpty());
        EXPECT_EQ(m_owner.changed.last().toStdString(), shown);
        EXPECT_FALSE(chart.crossHairHidden());
        chart.drawKLineAtVisibleRect();
        EXPECT_EQ(m_owner.changed.last().toStdString(), shown);
        EXPECT_EQ(chart.visibleTipsIdx(), entry);
    }
}

struct ReachCase
{
    const char *name;
    bool infoMines;
    double offset; // from the truncated centre of the middle bar
    int expected;  // bar relative to the middle one
};

class KlineCrossHairReach : public KlineCrossHair, public ::testing::WithParamInterface<ReachCase>
{
};

TEST_P(KlineCrossHairReach, BarWithinKLineWidthOfItsTruncatedCentre)
{
    const ReachCase &c = GetParam();
    QZKlineChart &chart = makeChart(300, {}, 0, c.infoMines);
    ASSERT_EQ(chart.model().kLineWidth(), 5);
    ASSERT_EQ(chart.model().kLinePadding(), 1);
    const qsizetype middle = chart.model().pointArray().size() / 2;
    const qz::QZKlineCrossHair::Hit hit =
        chart.crossHair().barAtPoint(QPointF(barCentre(middle) + c.offset, 200));
    EXPECT_TRUE(hit.selected);
    EXPECT_EQ(hit.entry, middle + c.expected);
}

// Bars stand 6 apart and reach 5 each way, so two bars are often in reach:
// the first wins with info mines, the last otherwise.
INSTANTIATE_TEST_SUITE_P(
    Reach, KlineCrossHairReach,
    ::testing::Values(ReachCase{"InsideRightMines", true, 4.9, 0}, ReachCase{"AtFiveRightMines", true, 5.0, 1},
                      ReachCase{"InsideLeftPlain", false, -4.9, 0}, ReachCase{"AtFiveLeftPlain", false, -5.0, -1},
                      ReachCase{"BetweenTwoMines", true, 3.0, 0}, ReachCase{"BetweenTwoPlain", false, 3.0, 1},
                      ReachCase{"OnCentrePlain", false, 0.4, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KlineCrossHair, TheLastBarReachesFiveLessATenthAndBeyondIsTheGap)
{
    QZKlineChart &chart = makeChart(50);
    const qsizetype last = chart.model().pointArray().size() - 1;
    qz::QZKlineCrossHair::Hit hit = chart.crossHair().barAtPoint(QPointF(barCentre(last) + 4.9, 200));
    EXPECT_TRUE(hit.selected);
    EXPECT_EQ(hit.entry, last);
    hit = chart.crossHair().barAtPoint(QPointF(barCentre(last) + 5.0, 200));
    EXPECT_FALSE(hit.selected);
    EXPECT_EQ(hit.entry, last) << "the gap shows the last visible bar";
}

TEST_F(KlineCrossHair, PointerInTheGapPastTheBarsShowsTheLastVisibleBarUnderTheLines)
{
    QZKlineChart &chart = makeChart(50);
    const qz::QZKlineChartModel &model = chart.model();
    enter(QPointF(700, 200));
    hover(QPointF(700, 200));
    EXPECT_EQ(chart.visibleTipsIdx(), QZKlineChart::kNotFound);
    const KLineChartRecordEntity &lastVisible = model.visibleRecord(model.visibleCount() - 1);
    ASSERT_FALSE(m_owner.changed.isEmpty());
    EXPECT_EQ(m_owner.changed.last(), lastVisible.date);
    EXPECT_EQ(chart.dateLabelText(), lastVisible.date);
    // The lines stay under the pointer, not on the bar.
    ASSERT_NE(chart.moveVLine(), nullptr);
    const QRectF frame = chart.moveVLine()->frame();
    EXPECT_DOUBLE_EQ(frame.x() + chart.moveVLine()->linePoints()[0].x(), 700 + model.contentOffset().x());
    EXPECT_DOUBLE_EQ(frame.y() + chart.moveHLine()->linePoints()[0].y(), 200);
    // Both lines span the price pane down to the sub-pane box.
    EXPECT_EQ(frame, QRectF(model.priceFrame().x(), 20, model.priceFrame().width(),
                            model.priceFrame().y() + model.priceFrame().height() - 20));
}

TEST_F(KlineCrossHair, LinesHideOverTheDateStripAndAPaneTopBarWhileTheBarIsStillReported)
{
    QZKlineChart &chart = makeChart(300, {0, 1});
    const qz::QZKlineChartModel &model = chart.model();
    ASSERT_DOUBLE_EQ(model.volumeBoxHeight(), 100);
    const double x = barCentre(10) - model.contentOffset().x();
    const QString date = model.visibleRecord(10).date;
    enter(QPointF(x, 100));
    hover(QPointF(x, 100));
    EXPECT_FALSE(chart.crossHairHidden());

    struct Place {
        const char *name;
        double y; // viewport, y down
        bool hidden;
    };
    // Panes: [20, 120) and [120, 220) up from the bottom, top bars the top 22
    // of each; the price pane above.
    const Place places[] = {
        {"date strip", 395, true},   {"strip edge", 381, true},  {"lower pane", 340, false},
        {"lower top bar", 290, true}, {"upper pane", 250, false}, {"upper top bar", 190, true},
        {"price pane", 100, false},
    };
    for (const Place &place : places) {
        SCOPED_TRACE(place.name);
        m_owner.changed.clear();
        hover(QPointF(x, place.y));
        EXPECT_EQ(chart.crossHairHidden(), place.hidden);
        EXPECT_EQ(chart.tipsView()->isVisible(), !place.hidden);
        EXPECT_EQ(chart.valueTag()->isVisible(), !place.hidden);
        EXPECT_EQ(chart.visibleTipsIdx(), 10);
        ASSERT_FALSE(m_owner.changed.isEmpty());
        EXPECT_EQ(m_owner.changed.last(), date);
    }
}

TEST_F(KlineCrossHair, TipsBoxSitsInTheTopCornerAwayFromThePointer)
{
    struct Case {
        const char *name;
        qint64 stockType;
        int height;
    };
    for (const Case &c : {Case{"stock", 0, 182}, Case{"index", 1, 144}}) {
        SCOPED_TRACE(c.name);
        QZKlineChart &chart = makeChart(300, {}, c.stockType);
        const QRectF price = chart.model().priceFrame();
        const double offset = chart.contentOffset().x();
        enter(QPointF(10, 100));
        // Right half: the box at the left top, two points off the pane's
        // edges so that its border shows whole.
        hover(QPointF(price.x() + price.width() * 0.75 - offset, 100));
        EXPECT_EQ(chart.tipsView()->geometry(), QRect(2, 2, 130, c.height));
        // Left half and exactly the middle: at the right top, 130 wide.
        for (double x : {price.x() + 30 - offset, price.center().x() - offset}) {
            hover(QPointF(x, 100));
            EXPECT_EQ(chart.tipsView()->geometry(), QRect(int(price.width()) - 132, 2, 130, c.height));
        }
    }
}

TEST_F(KlineCrossHair, DateLabelAndValueTagFollowThePointerInsideThePane)
{
    QZKlineChart &chart = makeChart(300);
    const qz::QZKlineChartModel &model = chart.model();
    const QRectF price = model.priceFrame();
    const double offset = chart.contentOffset().x();
    enter(QPointF(10, 100));
    hover(QPointF(5, 100));
    EXPECT_EQ(chart.dateLabelFrame(), QRectF(price.x(), 3, 90, 17));
    hover(QPointF(price.width() - 5, 100));
    EXPECT_EQ(chart.dateLabelFrame(), QRectF(price.x() + price.width() - 90, 3, 90, 17));
    hover(QPointF(300, 100));
    EXPECT_EQ(chart.dateLabelFrame(), QRectF(300 + offset - 45, 3, 90, 17));
    // The value tag rides on the right axis at the pointer's height.
    EXPECT_EQ(chart.valueTag()->geometry(), viewportRect(QRectF(price.x() + price.width(), 300 - 8.5, 54, 17)));
    EXPECT_FALSE(chart.valueTag()->lblText()->text().isEmpty());
}

// The tag is as wide as the axis: a price that would not fit in the chart's
// own size (an index's five digits and two decimals) is written smaller
// rather than cut at the chart's edge.
TEST_F(KlineCrossHair, TheValueTagsPriceFitsTheTagWhole)
{
    for (const auto &[code, stockType] : {std::pair{"00700.HK", 0}, std::pair{"HSI.HK", 1}}) {
        SCOPED_TRACE(code);
        QZKlineChart &chart = makeChart(60, {}, stockType, false, QString::fromLatin1(code));
        enter(QPointF(10, 100));
        hover(QPointF(300, 100));
        ASSERT_NE(chart.valueTag(), nullptr);
        const QZLabel *label = chart.valueTag()->lblText();
        const QString text = label->text();
        ASSERT_FALSE(text.isEmpty());
        const double whole = QFontMetricsF(QZKlineChart::textFont()).horizontalAdvance(text);
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(text), label->width() - 2)
            << text.toStdString();
        // Smaller only where the chart's own size would not fit.
        EXPECT_EQ(label->font().pointSizeF() < QZKlineChart::textFont().pointSizeF(),
                  whole > label->width() - 2)
            << text.toStdString() << " at " << label->font().pointSizeF();
        if (stockType == 1) {
            EXPECT_GT(whole, label->width() - 2)
                << "an index level is wider than the tag in the chart's size";
        }
    }
}

TEST_F(KlineCrossHair, ValueTagShowsAPriceOnTheLinearAxisAndAPercentOnTheLogAxis)
{
    QZKlineChart &chart = makeChart(300);
    chart.setScaleTagsType(2);
    const qz::QZKlineChartModel &model = chart.model();
    const QRectF price = model.priceFrame();
    const double yTop = price.y() + 24 + (price.height() - 52); // the range's top
    const double x = price.center().x();
    // Linear axis with the percent style: still a price, the range's top.
    const std::optional<QString> linear = chart.crossHair().priceTagText(QPointF(x, yTop));
    ASSERT_TRUE(linear.has_value());
    EXPECT_EQ(*linear, KLineCommon::floatPriceToString(model.maxValue(), 0, false));

    chart.setCoordsType(1);
    const double base = model.firstVisibleRecordYClose();
    ASSERT_GT(base, model.minValue());
    ASSERT_LT(base, model.maxValue());
    const double yBase = price.y() + model.yForValue(base);
    const std::optional<QString> at = chart.crossHair().priceTagText(QPointF(x, yBase));
    const std::optional<QString> above = chart.crossHair().priceTagText(QPointF(x, yBase + 30));
    const std::optional<QString> below = chart.crossHair().priceTagText(QPointF(x, yBase - 30));
    ASSERT_TRUE(at && above && below);
    EXPECT_EQ(*at, QStringLiteral("0.00%"));
    EXPECT_TRUE(above->startsWith(QLatin1Char('+'))) << above->toStdString();
    EXPECT_TRUE(above->endsWith(QLatin1Char('%')));
    EXPECT_TRUE(below->startsWith(QLatin1Char('-'))) << below->toStdString();
    EXPECT_EQ(above->size() - above->indexOf(QLatin1Char('.')), 4) << "two decimals";

    // Above the pane the tag keeps its text; so does a point under it
    // without sub-panes answering.
    EXPECT_FALSE(chart.crossHair().priceTagText(QPointF(x, price.y() + price.height() + 1)).has_value());
    EXPECT_FALSE(chart.crossHair().priceTagText(QPointF(x, price.y())).has_value());
}

TEST_F(KlineCrossHair, LeftKeyAtTheLeftEndChangesNothing)
{
    QZKlineChart &chart = makeChart(300);
    chart.setContentOffset(QPointF(0, 0));
    enter(QPointF(2, 100));
    hover(QPointF(2, 100));
    const QPointF before = chart.model().mousePInDocumentView();
    const qsizetype idx = chart.visibleTipsIdx();
    chart.leftKeyDown();
    EXPECT_EQ(chart.model().mousePInDocumentView(), before);
    EXPECT_DOUBLE_EQ(chart.contentOffset().x(), 0);
    EXPECT_EQ(chart.visibleTipsIdx(), idx);

    // Away from the edge it moves one slot left.
    hover(QPointF(barCentre(20), 100));
    chart.leftKeyDown();
    EXPECT_EQ(chart.visibleTipsIdx(), 19);
    EXPECT_DOUBLE_EQ(chart.model().mousePInDocumentView().x(), barCentre(20) - 6);
}

TEST_F(KlineCrossHair, LeftKeyPastThePaneEdgeScrollsOneSlot)
{
    QZKlineChart &chart = makeChart(300);
    const double offset = chart.contentOffset().x();
    ASSERT_GT(offset, 6);
    enter(QPointF(2, 100));
    hover(QPointF(2, 100));
    const double x = chart.model().mousePInDocumentView().x();
    chart.leftKeyDown();
    EXPECT_DOUBLE_EQ(chart.contentOffset().x(), offset - 6);
    EXPECT_DOUBLE_EQ(chart.model().mousePInDocumentView().x(), x - 6);
}

TEST_F(KlineCrossHair, RightKeyMovesOneSlotPastTheLastBarAndNoFurther)
{
    QZKlineChart &chart = makeChart(50);
    const qz::QZKlineChartModel &model = chart.model();
    const qsizetype last = model.pointArray().size() - 1;
    enter(QPointF(10, 100));
    hover(QPointF(barCentre(last), 100));
    EXPECT_EQ(chart.visibleTipsIdx(), last);
    const double x = model.mousePInDocumentView().x();
    chart.rightKeyDown();
    EXPECT_DOUBLE_EQ(model.mousePInDocumentView().x(), x + 6);
    EXPECT_EQ(chart.visibleTipsIdx(), QZKlineChart::kNotFound);
    EXPECT_EQ(m_owner.changed.last(), model.visibleRecord(last).date);
    chart.rightKeyDown();
    EXPECT_DOUBLE_EQ(model.mousePInDocumentView().x(), x + 6);
}

TEST_F(KlineCrossHair, KeysDoNothingWithTheCrossHairOff)
{
    QZKlineChart &chart = makeChart(50);
    enter(QPointF(10, 100));
    hover(QPointF(barCentre(10), 100));
    chart.updateTipsLine(false);
    const QPointF before = chart.model().mousePInDocumentView();
    chart.rightKeyDown();
    chart.leftKeyDown();
    EXPECT_EQ(chart.model().mousePInDocumentView(), before);
}

TEST_F(KlineCrossHair, LeavingReportsTheLastBarOfTheWholeDataSet)
{
    QZKlineChart &chart = makeChart(300);
    chart.setContentOffset(QPointF(0, 0));
    enter(QPointF(100, 100));
    hover(QPointF(100, 100));
    ASSERT_NE(m_owner.changed.last(), chart.model().records().last().date);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart, &leave);
    EXPECT_EQ(m_owner.ends, 1);
    EXPECT_EQ(m_owner.changed.last(), chart.model().records().last().date);
    EXPECT_EQ(chart.visibleTipsIdx(), QZKlineChart::kNotFound);
    EXPECT_EQ(chart.tipsView(), nullptr);
    EXPECT_EQ(chart.valueTag(), nullptr);
    EXPECT_EQ(chart.moveVLine(), nullptr);
    EXPECT_FALSE(chart.tipsLineVisible());

    // Coming back begins again.
    enter(QPointF(100, 100));
    hover(QPointF(100, 100));
    EXPECT_EQ(m_owner.begins, 2);
    EXPECT_NE(chart.tipsView(), nullptr);
}

// On the right axis the pointer stands over the value tag that rides at its
// height: the chart still takes its moves there, and going from there off
// the chart drops the tag and the box (dropping a part the pointer was over
// ended the program).
TEST_F(KlineCrossHair, OverTheValueTagThePointerStillMovesTheChartAndLeavesItForANeighbour)
{
    QZKlineChart &chart = makeChart(300);
    m_parent->resize(900, 400);
    const QRectF price = chart.model().priceFrame();
    auto moveTo = [this](QPointF viewportPoint) {
        QTest::mouseMove(m_parent->windowHandle(),
                         m_chart->viewport()->mapTo(m_parent.get(), viewportPoint.toPoint()));
    };
    QTest::mouseMove(m_parent->windowHandle(), QPoint(850, 100));
    moveTo(QPointF(price.center().x() - chart.contentOffset().x(), 150));
    ASSERT_NE(chart.valueTag(), nullptr);
    ASSERT_EQ(m_owner.begins, 1);
    // Within the tag's 17 points: it keeps riding at the pointer's height.
    for (double y : {150.0, 155.0}) {
        const QPointF onTag(chart.valueTag()->geometry().center().x(), y);
        moveTo(onTag);
        const QPoint global = chart.viewport()->mapToGlobal(onTag.toPoint());
        EXPECT_EQ(QApplication::widgetAt(global), chart.viewport());
        ASSERT_NE(chart.valueTag(), nullptr);
        EXPECT_NEAR(chart.valueTag()->geometry().center().y(), y, 1.0);
    }
    QTest::mouseMove(m_parent->windowHandle(), QPoint(850, 155));
    EXPECT_EQ(chart.valueTag(), nullptr);
    EXPECT_EQ(chart.tipsView(), nullptr);
}

TEST_F(KlineCrossHair, CrossHairOffKeepsTheReportsGoingAndOnShowsItAgain)
{
    QZKlineChart &chart = makeChart(300);
    enter(QPointF(100, 100));
    hover(QPointF(barCentre(10) - chart.contentOffset().x(), 100));
    chart.updateTipsLine(false);
    EXPECT_FALSE(chart.showLines());
    EXPECT_TRUE(chart.crossHairHidden());
    ASSERT_NE(chart.tipsView(), nullptr) << "made again, hidden";
    EXPECT_FALSE(chart.tipsView()->isVisible());
    EXPECT_FALSE(chart.tipsLineVisible());

    m_owner.changed.clear();
    hover(QPointF(barCentre(12) - chart.contentOffset().x(), 100));
    EXPECT_EQ(chart.visibleTipsIdx(), 12);
    ASSERT_FALSE(m_owner.changed.isEmpty());
    EXPECT_EQ(m_owner.changed.last(), chart.model().visibleRecord(12).date);
    EXPECT_TRUE(chart.crossHairHidden());

    chart.updateTipsLine(true);
    EXPECT_FALSE(chart.crossHairHidden());
    EXPECT_TRUE(chart.tipsView()->isVisible());
    EXPECT_TRUE(chart.tipsLineVisible());
}

TEST_F(KlineCrossHair, DoubleClickOnABarGoesToTheOwnerAndBesideItToTheParent)
{
    QZKlineChart &chart = makeChart(300);
    const qz::QZKlineChartModel &model = chart.model();
    // A bar with a body tall enough to aim at.
    qsizetype entry = -1;
    for (qsizetype i = 10; i < model.pointArray().size() - 10; ++i)
        if (model.pointArray()[i].high.y() - model.pointArray()[i].low.y() > 8) {
            entry = i;
            break;
        }
    ASSERT_GE(entry, 0);
    const qz::QZKlinePoint &bar = model.pointArray()[entry];
    const QPointF document(barCentre(entry) + 0.6,
                           model.priceFrame().y() + (bar.high.y() + bar.low.y()) / 2);
    const QPoint onBar = toViewport(document).toPoint();
    enter(onBar);
    hover(onBar);
    ASSERT_EQ(chart.visibleTipsIdx(), entry);
    QTest::mouseDClick(chart.viewport(), Qt::LeftButton, {}, onBar);
    if (chart.isDragging())
        QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, onBar);
    ASSERT_EQ(m_owner.doubleClicked.size(), 1);
    EXPECT_EQ(m_owner.doubleClicked.last(), model.visibleRecord(entry).date);
    EXPECT_EQ(m_parent->doubleClicks, 0);

    // Above the bar's high: the panel's own double click.
    const QPoint above = toViewport(QPointF(document.x(), model.priceFrame().y() + bar.high.y() + 6)).toPoint();
    hover(above);
    ASSERT_EQ(chart.visibleTipsIdx(), entry);
    QTest::mouseDClick(chart.viewport(), Qt::LeftButton, {}, above);
    if (chart.isDragging())
        QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, above);
    EXPECT_EQ(m_owner.doubleClicked.size(), 1);
    EXPECT_EQ(m_parent->doubleClicks, 1);

    // A single click on the bar is no double click.
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, onBar);
    EXPECT_EQ(m_owner.doubleClicked.size(), 1);
}

} // namespace

namespace {

// What the window shows after the repaint a move asked for, against the
// first paint of a twin chart hovered at the same point: the reused document
// picture may not show stale lines, boxes or bars.
TEST_F(KlineCrossHair, RepaintAfterAMoveShowsWhatAFreshPaintShows)
{
    QZKlineChart &chart = makeChart(300);
    QWindow *window = m_parent->windowHandle();
    ASSERT_NE(window, nullptr);
    // The window also shows the overlay scroller over the bottom edge.
    constexpr int kScroller = 14;
    const auto flush = [&] {
        QCoreApplication::sendPostedEvents();
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window, &frame);
    };
    const auto crop = [&](const QImage &image) {
        return image.copy(image.rect().adjusted(0, 0, 0, -kScroller)).convertToFormat(QImage::Format_RGB32);
    };
    const auto shown = [&] {
        const QImage all = m_parent->screen()->grabWindow(m_parent->winId()).toImage();
        return crop(all.copy(QRect(chart.viewport()->mapTo(m_parent.get(), QPoint(0, 0)), chart.viewport()->size())));
    };
    const auto twin = [&](const KLineChartEntity &entity, QPointF point) {
        QZKlineChart other(true, false);
        other.resize(800, 400);
        other.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&other));
        other.drawKLineChart(entity, false, true);
        QEnterEvent in(point, point, other.mapToGlobal(point));
        QApplication::sendEvent(&other, &in);
        QMouseEvent move(QEvent::MouseMove, point, other.viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(other.viewport(), &move);
        return crop(other.viewport()->grab().toImage());
    };
    const KLineChartEntity first = qz::test::sandboxDayChart(300, QStringLiteral("00700.HK"));
    enter(QPointF(200, 100));
    flush();
    const QPointF points[] = {QPointF(200, 100), QPointF(260, 150), QPointF(600, 120), QPointF(100, 390)};
    for (const QPointF &point : points) {
        hover(point);
        flush();
        ASSERT_EQ(shown(), twin(first, point)) << point.x() << "," << point.y();
    }
    // New bars under a still pointer.
    const KLineChartEntity second = qz::test::sandboxDayChart(120, QStringLiteral("00700.HK"));
    chart.drawKLineChart(second, false, true);
    hover(QPointF(300, 140));
    flush();
    EXPECT_EQ(shown(), twin(second, QPointF(300, 140)));
}

} // namespace
