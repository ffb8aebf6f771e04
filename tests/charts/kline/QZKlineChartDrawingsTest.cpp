// The K-line chart's side of the drawings: spots to the drawings' measure
// and back, which drawings get a painter, the clicks over several drawings,
// deletion, the clean-up of unfinished ones, the edit window's commands and
// the changes the owner is told of.

#include "charts/drawing/QZDrawEditView.h"
#include "charts/drawing/QZDrawEditWC.h"
#include "charts/drawing/QZKDrawItem.h"
#include "charts/drawing/QZKDrawTextView.h"
#include "charts/drawing/QZKDrawTypesView.h"
#include "charts/kline/QZKLineTipsView.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineChartProtocol.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include <QTest>

#include <cmath>

namespace {

using Layer = qz::QZKlineDrawLayer;

class DrawingsChartOwner : public QZKlineChartProtocol
{
public:
    QList<QList<QZKDrawItemPtr>> deleted;
    int changes = 0;
    void klineChartDeleteDraws(const QList<QZKDrawItemPtr> &draws) override { deleted.append(draws); }
    void klineChartDidChangeDraws(QZKlineChart *chart) override
    {
        (void)chart;
        ++changes;
    }
};

QZKDrawItemPtr drawingsChartItem(qint64 kind, const QList<QZKDrawSpot> &spots)
{
    QZKDrawItemPtr item = QZKDrawItem::make();
    item->setDrawType(kind);
    item->setSpotsArray(spots);
    return item;
}

class QZKlineChartDrawings : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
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

    QZKlineChart &makeChart(const KLineChartEntity &entity, QSize size = QSize(800, 400))
    {
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(size);
        m_chart = new QZKlineChart(true, false, m_parent.get());
        m_chart->resize(size);
        m_parent->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_parent.get()));
        m_chart->drawKLineChart(entity, false, true);
        m_chart->setScrollViewDelegate(&m_owner);
        return *m_chart;
    }
    QZKlineChart &makeDayChart(QSize size = QSize(800, 400))
    {
        return makeChart(qz::test::sandboxDayChart(120, QStringLiteral("00700.HK"), 16, 4), size);
    }

    Layer &layer() { return m_chart->drawLayer(); }
    const QList<KLineChartRecordEntity> &records() const { return m_chart->model().records(); }
    // A spot on bar i at the price in the middle of the visible range.
    QZKDrawSpot spotAt(qsizetype i, double price) const
    {
        return {records()[i].date, QString::asprintf("%.3f", price)};
    }
    double midPrice() const { return (m_chart->model().maxValue() + m_chart->model().minValue()) / 2; }
    // The viewport point of a point of the drawings' measure.
    QPointF viewportOf(QPointF point) const
    {
        const QPointF document = m_chart->drawLayer().toDocument(point);
        return {document.x() - m_chart->model().contentOffset().x(),
                m_chart->model().viewSize().height() - document.y()};
    }
    void click(QPointF drawPoint)
    {
        const QPoint at = viewportOf(drawPoint).toPoint();
        QTest::mousePress(m_chart->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(m_chart->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // A drag as the pointer sends it to the window: the way in with the
    // button up, the press, a move every few pixels with the button held and
    // the release, routed by the window to the widget under the pointer (and
    // held by the press's grab), as the platform's own events are.
    void pointerDrag(QPointF fromDrawPoint, QPointF toDrawPoint, int steps = 12)
    {
        QWindow *window = m_parent->windowHandle();
        ASSERT_NE(window, nullptr);
        const auto inWindow = [&](QPointF drawPoint) {
            return m_chart->viewport()->mapTo(m_parent.get(), viewportOf(drawPoint).toPoint());
        };
        const QPoint from = inWindow(fromDrawPoint);
        const QPoint to = inWindow(toDrawPoint);
        for (int i = 4; i >= 1; --i)
            QTest::mouseMove(window, from - QPoint(6 * i, 0));
        QTest::mouseMove(window, from);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window, from + (to - from) * i / steps);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ChartTechModelsScope> m_models;
    std::unique_ptr<QWidget> m_parent;
    QZKlineChart *m_chart = nullptr;
    DrawingsChartOwner m_owner;
};

TEST_F(QZKlineChartDrawings, BarServicesMapOffsetsAndDates)
{
    QZKlineChart &chart = makeDayChart();
    const double slot = chart.model().kLineWidth() + chart.model().kLinePadding();
    EXPECT_DOUBLE_EQ(layer().offsetAtIndex(10), slot * 10 + chart.model().kLineWidth() / 2);
    EXPECT_EQ(layer().indexWithOffset(layer().offsetAtIndex(100) + 1), 100);
    // Left of the first bar gives 0; far right of the last gives the last.
    EXPECT_EQ(layer().indexWithOffset(-5000), 0);
    EXPECT_EQ(layer().indexWithOffset(1e7), records().size() - 1);
    EXPECT_EQ(layer().indexWithDate(records()[37].date), 37);
    EXPECT_EQ(layer().indexWithDate(QStringLiteral("1999-01-01")), Layer::kNotFound);
    // Every visible bar centre of the drawings' measure is where the bar is painted.
    const QRectF pane = chart.model().priceFrame();
    const qz::QZKlinePoint &bar = chart.model().pointArray()[3];
    const qsizetype index = chart.model().visibleBarFramesRange().location + bar.index;
    EXPECT_DOUBLE_EQ(layer().toDocument(QPointF(layer().offsetAtIndex(index), 0)).x(), pane.x() + bar.close.x());
}

// The dates are looked up again where the bars changed: the newest ones by a
// live update, all of them by a new data set, even for a date text asked
// for before.
TEST_F(QZKlineChartDrawings, DatesAreFoundAnewWhereTheBarsChanged)
{
    makeDayChart();
    qz::QZKlineChartModel &model = m_chart->model();
    QList<KLineChartRecordEntity> &bars = *model.kLineEntity().recordsOf<KLineChartRecordEntity>();
    const qsizetype n = bars.size();
    const QString kept = bars[n - 3].date;
    const QString lastDay = bars[n - 1].date;
    EXPECT_EQ(layer().indexWithDate(kept), n - 3);
    EXPECT_EQ(layer().indexWithDate(kept), n - 3);
    EXPECT_EQ(layer().indexWithDate(lastDay), n - 1);

    // A live update: the last bar moves to a new day and one more opens.
    bars[n - 1].date = QStringLiteral("2099-01-01");
    bars.append(bars[n - 1]);
    bars.last().date = QStringLiteral("2099-01-02");
    model.recordsChanged(n - 1);
    EXPECT_EQ(layer().indexWithDate(lastDay), Layer::kNotFound);
    EXPECT_EQ(layer().indexWithDate(QStringLiteral("2099-01-01")), n - 1);
    EXPECT_EQ(layer().indexWithDate(QStringLiteral("2099-01-02")), n);
    EXPECT_EQ(layer().indexWithDate(kept), n - 3);

    // A new data set with one older bar in front.
    bars.prepend(bars.first());
    bars.first().date = QStringLiteral("1990-01-01");
    model.recordsChanged();
    EXPECT_EQ(layer().indexWithDate(kept), n - 2);
    EXPECT_EQ(layer().indexWithDate(QStringLiteral("1990-01-01")), 0);
    EXPECT_EQ(layer().indexWithDate(QStringLiteral("2099-01-02")), n + 1);
}

TEST_F(QZKlineChartDrawings, SpotsBecomePointsAndPointsBecomeSpots)
{
    QZKlineChart &chart = makeDayChart();
    const double H = chart.model().priceFrame().height();
    const double high = chart.model().maxValue();
    const double low = chart.model().minValue();
    QZKDrawItemPtr item = drawingsChartItem(1, {spotAt(110, midPrice()), {QStringLiteral("1999-01-01"), QStringLiteral("1")}});
    layer().changeDrawPointWith(*item);
    ASSERT_EQ(item->spotsCoords().size(), 2u);
    EXPECT_DOUBLE_EQ(item->spotsCoords()[0].x, layer().offsetAtIndex(110));
    EXPECT_NEAR(item->spotsCoords()[0].y, 24 + (H - 52) * (float(midPrice()) - low) / (high - low), 1e-6);
    EXPECT_EQ(item->spotsCoords()[0].index, 110);
    // A date the bars do not hold: no bar, x 0.
    EXPECT_EQ(item->spotsCoords()[1].index, Layer::kNotFound);
    EXPECT_EQ(item->spotsCoords()[1].x, 0);

    // Back: the bar decides the date; past the data it is the last bar's.
    item->spotsCoords()[0].y = 24 + (H - 52) / 2;
    item->spotsCoords()[1].index = 5000;
    layer().changeDrawSpots(*item);
    EXPECT_EQ(item->spotsArray()[0].x, records()[110].date);
    EXPECT_EQ(item->spotsArray()[0].y, QString::asprintf("%.3f", low + (high - low) * (float(24 + (H - 52) / 2) - 24) / (H - 52)));
    EXPECT_EQ(item->spotsArray()[1].x, records().last().date);
}

// Every stored price reads as QString::toFloat reads it, plain decimals and
// anything else alike; what does not read stands at mid-height.
TEST_F(QZKlineChartDrawings, SpotPricesReadAsFloatsDo)
{
    QZKlineChart &chart = makeDayChart();
    const double H = chart.model().priceFrame().height();
    const double high = chart.model().maxValue();
    const double low = chart.model().minValue();
    const QString mid = QString::asprintf("%.3f", midPrice());
    const QString prices[] = {mid, QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("-12.5"),
                              QStringLiteral(".5"), QStringLiteral("5."), QStringLiteral("0.1000000000000000055511151231257827"),
                              QStringLiteral("16777217"), QStringLiteral("3.4028235677973366e38"),
                              QStringLiteral("1e-50"), QStringLiteral("1e3"), QStringLiteral(" 97.5"),
                              QStringLiteral("+97.5"), QStringLiteral("97.5 "), QStringLiteral("1.2.3"),
                              QStringLiteral("-"), QStringLiteral("."), QStringLiteral(""), QStringLiteral("abc"),
                              QStringLiteral("1e39"), QStringLiteral("99999999999999999999999999999999999999999"),
                              QStringLiteral("９７"), QStringLiteral("nan"), QStringLiteral("inf")};
    for (const QString &price : prices) {
        QZKDrawItemPtr item = drawingsChartItem(9, {{records()[50].date, price}});
        layer().changeDrawPointWith(*item);
        bool read = false;
        const double v = price.toFloat(&read);
        const double expected = read && std::isfinite(v) ? 24 + (H - 52) * (v - low) / (high - low) : 24 + (H - 52) / 2;
        ASSERT_EQ(item->spotsCoords().size(), 1u);
        EXPECT_EQ(item->spotsCoords()[0].y, expected) << price.toStdString();
    }
}

TEST_F(QZKlineChartDrawings, AFlatRangePlacesEverySpotAtMidHeight)
{
    // No overlay lines, so the range is the bars' alone.
    KLineChartEntity entity = qz::test::sandboxDayChart(60, QStringLiteral("00700.HK"), 0, 4);
    for (KLineChartRecordEntity &bar : *entity.recordsOf<KLineChartRecordEntity>())
        bar.open = bar.high = bar.low = bar.price = bar.yClose = QStringLiteral("100.000");
    QZKlineChart &chart = makeChart(entity);
    ASSERT_EQ(chart.model().maxValue(), chart.model().minValue());
    QZKDrawItemPtr item = drawingsChartItem(9, {spotAt(30, 100)});
    layer().changeDrawPointWith(*item);
    EXPECT_DOUBLE_EQ(item->spotsCoords()[0].y, 24 + (chart.model().priceFrame().height() - 52) / 2);
}

TEST_F(QZKlineChartDrawings, ASmallPriceAreaLeavesTheSpotsAsTheyWere)
{
    QZKlineChart &chart = makeDayChart(QSize(800, 60));
    ASSERT_LE(chart.model().priceFrame().height(), 52);
    QZKDrawItemPtr item = drawingsChartItem(1, {spotAt(100, 350), spotAt(110, 360)});
    const QList<QZKDrawSpot> before = item->spotsArray();
    layer().changeDrawPointWith(*item);
    item->spotsCoords()[0].y += 10;
    layer().changeDrawSpots(*item);
    EXPECT_EQ(item->spotsArray(), before);
    for (const QZKDrawSpot &spot : item->spotsArray())
        EXPECT_FALSE(spot.y.contains(QStringLiteral("nan")) || spot.y.contains(QStringLiteral("inf")));
}

TEST_F(QZKlineChartDrawings, LimitedKindsOffTheBarsGetNoPainterUnlimitedOnesAlways)
{
    // More bars than the chart shows: the oldest are off to the left.
    makeChart(qz::test::sandboxDayChart(200, QStringLiteral("00700.HK"), 16, 4));
    ASSERT_GT(m_chart->model().visibleBarFramesRange().location, 5);
    const QZKDrawSpot missing{QStringLiteral("1999-01-01"), QStringLiteral("350")};
    QZKDrawItemPtr segment = drawingsChartItem(1, {missing, missing});
    QZKDrawItemPtr line = drawingsChartItem(3, {missing, missing});
    QZKDrawItemPtr fresh = drawingsChartItem(6, {});
    // Bar 5 lies left of the visible bars.
    QZKDrawItemPtr left = drawingsChartItem(9, {spotAt(5, midPrice())});
    QZKDrawItemPtr shown = drawingsChartItem(9, {spotAt(195, midPrice())});
    m_chart->setDrawItems({segment, line, fresh, left, shown});
    EXPECT_FALSE(layer().viewOf(segment));
    EXPECT_TRUE(layer().viewOf(line));
    EXPECT_TRUE(layer().viewOf(fresh));
    EXPECT_FALSE(layer().viewOf(left));
    EXPECT_TRUE(layer().viewOf(shown));
}

TEST_F(QZKlineChartDrawings, AClickOnTheOlderOfTwoOverlappingDrawingsSelectsItAndDeleteRemovesIt)
{
    makeDayChart();
    const double mid = midPrice();
    QZKDrawItemPtr older = drawingsChartItem(4, {spotAt(100, mid)});
    QZKDrawItemPtr newer = drawingsChartItem(6, {spotAt(90, mid * 1.01), spotAt(115, mid * 0.99)});
    m_chart->setDrawItems({older, newer});
    const QZKDrawCoord at = older->spotsCoords()[0];
    // On the horizontal line, inside the newer rectangle.
    click(QPointF(layer().offsetAtIndex(105), at.y));
    EXPECT_TRUE(older->selected());
    EXPECT_FALSE(newer->selected());
    ASSERT_TRUE(m_chart->currentDrawEditWc());
    EXPECT_EQ(m_chart->currentDrawEditWc()->drawItem(), older);
    EXPECT_TRUE(m_chart->currentDrawEditWc()->isVisible());
    m_chart->deleteDrawView();
    ASSERT_EQ(m_owner.deleted.size(), 1);
    EXPECT_EQ(m_owner.deleted[0], QList<QZKDrawItemPtr>{older});
    EXPECT_EQ(m_chart->drawItems(), QList<QZKDrawItemPtr>{newer});
    EXPECT_FALSE(m_chart->currentDrawEditWc()->isVisible());
    // Nothing selected: Delete does nothing.
    m_chart->deleteDrawView();
    EXPECT_EQ(m_owner.deleted.size(), 1);
    EXPECT_EQ(m_chart->drawItems().size(), 1);
    // A click on none of them goes to the chart and deselects.
    click(QPointF(layer().offsetAtIndex(90) + 3 * 6, newer->spotsCoords()[0].y + 40));
    EXPECT_FALSE(newer->selected());
}

TEST_F(QZKlineChartDrawings, DrawingASegmentByClicksStoresItsBarsAndPrices)
{
    makeDayChart();
    QZKDrawItemPtr item = drawingsChartItem(1, {});
    int finished = 0;
    m_chart->setDrawDragFinishedBlock([&finished] { ++finished; });
    m_chart->appendDrawItem(item);
    click(QPointF(layer().offsetAtIndex(100), 100));
    EXPECT_EQ(item->spotsArray().size(), 1);
    EXPECT_EQ(finished, 0);
    click(QPointF(layer().offsetAtIndex(110), 150));
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(item->spotsArray().size(), 2);
    EXPECT_EQ(item->spotsArray()[0].x, records()[100].date);
    EXPECT_EQ(item->spotsArray()[1].x, records()[110].date);
    // Dragging it by the middle moves both points by whole bars.
    const QPointF from = viewportOf(QPointF(layer().offsetAtIndex(105), 125)).toPoint();
    const double slot = m_chart->model().kLineWidth() + m_chart->model().kLinePadding();
    QTest::mousePress(m_chart->viewport(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    QTest::mouseMove(m_chart->viewport(), (from - QPointF(slot * 4, 0)).toPoint());
    QTest::mouseRelease(m_chart->viewport(), Qt::LeftButton, Qt::NoModifier, (from - QPointF(slot * 4, 0)).toPoint());
    EXPECT_EQ(item->spotsArray()[0].x, records()[96].date);
    EXPECT_EQ(item->spotsArray()[1].x, records()[106].date);
}

// A new segment drawn in one drag, as the pointer sends it: the press puts
// its first end, the band follows the held button, the release puts the other
// end there; the drawing is done, selected and its owner told.
TEST_F(QZKlineChartDrawings, DraggingTheSegmentToolDrawsFromThePressToTheRelease)
{
    makeDayChart();
    const double low = m_chart->model().minValue();
    const double high = m_chart->model().maxValue();
    const double usable =
        m_chart->model().priceFrame().height() - Layer::kTopBand - Layer::kBottomBand;
    const auto priceAt = [&](double y) {
        return low + (high - low) * (y - Layer::kBottomBand) / usable;
    };
    struct Case
    {
        const char *name;
        qsizetype fromBar, toBar;
        double fromY, toY;
    };
    const Case cases[] = {
        {"rising, left to right", 95, 112, 90, 210},
        {"falling, right to left", 112, 92, 230, 70},
        {"ending on the newest bar", 100, 119, 240, 120},
    };
    // The chart keeps the block after the loop: it counts into the test's own.
    int finished = 0;
    m_chart->setDrawDragFinishedBlock([&finished] { ++finished; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZKDrawItemPtr item = drawingsChartItem(1, {});
        finished = 0;
        const int changes = m_owner.changes;
        m_chart->setDrawItems({item});
        pointerDrag(QPointF(layer().offsetAtIndex(c.fromBar), c.fromY),
                    QPointF(layer().offsetAtIndex(c.toBar), c.toY));
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(m_owner.changes, changes + 1);
        ASSERT_EQ(item->spotsArray().size(), 2);
        EXPECT_EQ(item->spotsArray()[0].x, records()[c.fromBar].date);
        EXPECT_EQ(item->spotsArray()[1].x, records()[c.toBar].date);
        const double pixel = (high - low) / usable;
        EXPECT_NEAR(item->spotsArray()[0].y.toDouble(), priceAt(c.fromY), 1.5 * pixel);
        EXPECT_NEAR(item->spotsArray()[1].y.toDouble(), priceAt(c.toY), 1.5 * pixel);
        EXPECT_TRUE(item->selected());
        // Laid out again from its stored spots, it stays where it was drawn.
        m_chart->setDrawItems({item});
        ASSERT_EQ(item->spotsCoords().size(), 2u);
        EXPECT_DOUBLE_EQ(item->spotsCoords()[0].x, layer().offsetAtIndex(c.fromBar));
        EXPECT_DOUBLE_EQ(item->spotsCoords()[1].x, layer().offsetAtIndex(c.toBar));
        EXPECT_NEAR(item->spotsCoords()[1].y, c.toY, 1.5);
    }
    // A press and release in one place still puts one end only: the other
    // comes with the next click.
    QZKDrawItemPtr clicked = drawingsChartItem(1, {});
    m_chart->setDrawItems({clicked});
    pointerDrag(QPointF(layer().offsetAtIndex(100), 120), QPointF(layer().offsetAtIndex(100), 120),
                1);
    EXPECT_EQ(clicked->spotsArray().size(), 1);
    click(QPointF(layer().offsetAtIndex(106), 160));
    ASSERT_EQ(clicked->spotsArray().size(), 2);
    EXPECT_EQ(clicked->spotsArray()[1].x, records()[106].date);
}

// The selected drawing's edit bar stands where the cross-hair's tips box
// never goes, whichever side the box takes, on a wide chart and on a narrow
// one; and it wears the skin's pop-up colours, dark in the dark skin.
TEST_F(QZKlineChartDrawings, TheEditBarIsClearOfTheTipsBoxAndWearsTheSkin)
{
    struct Case
    {
        qint64 skin;
        QSize size;
    };
    for (const Case c :
         {Case{0, QSize(800, 400)}, Case{1, QSize(800, 400)}, Case{0, QSize(420, 400)}}) {
        SCOPED_TRACE(testing::Message() << "skin " << c.skin << " width " << c.size.width());
        applySkin(c.skin);
        makeDayChart(c.size);
        const qsizetype last = records().size() - 1;
        QZKDrawItemPtr item =
            drawingsChartItem(1, {spotAt(last - 12, midPrice()), spotAt(last - 4, midPrice())});
        m_chart->setDrawItems({item});
        click(QPointF(layer().offsetAtIndex(last - 8), item->spotsCoords()[0].y));
        ASSERT_TRUE(item->selected());
        QZDrawEditWC *bar = m_chart->currentDrawEditWc();
        ASSERT_TRUE(bar && bar->isVisible());
        const QRect barFrame(bar->pos(), bar->size());
        EXPECT_TRUE(QRect(m_chart->viewport()->mapToGlobal(QPoint()), m_chart->viewport()->size())
                        .contains(barFrame));
        const QColor background =
            QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_pop_bg);
        EXPECT_EQ(bar->content()->backgroundColor(), background);
        if (c.skin == 1) {
            EXPECT_NE(background, QColor(Qt::white));
        }
        // The pointer at either side puts the box at the other.
        QWindow *window = m_parent->windowHandle();
        for (const double x : {0.1, 0.3, 0.7, 0.9}) {
            const QPoint at = m_chart->viewport()->mapTo(
                m_parent.get(),
                QPoint(int(x * m_chart->viewport()->width()), m_chart->viewport()->height() / 2));
            QTest::mouseMove(window, at);
            QZKLineTipsView *tips = m_chart->tipsView();
            ASSERT_TRUE(tips && tips->isVisible()) << x;
            const QRect tipsFrame(tips->mapToGlobal(QPoint()), tips->size());
            EXPECT_FALSE(tipsFrame.intersects(barFrame)) << x;
        }
        m_chart->closeDrawEditWin();
        m_chart->setScrollViewDelegate(nullptr);
        m_chart = nullptr;
        m_parent.reset();
    }
    applySkin(0);
}

// The owner keeps the drawings as they change: it hears of a new drawing once
// it has its points, of a move, a style and a note's text, and not of a
// click that only selects.
TEST_F(QZKlineChartDrawings, TheOwnerHearsOfEveryChangeOfADrawingButNotOfASelection)
{
    makeDayChart();
    QZKDrawItemPtr item = drawingsChartItem(1, {});
    m_chart->appendDrawItem(item);
    click(QPointF(layer().offsetAtIndex(100), 100));
    EXPECT_EQ(m_owner.changes, 0);
    click(QPointF(layer().offsetAtIndex(110), 150));
    EXPECT_EQ(m_owner.changes, 1);

    const QPointF from = viewportOf(QPointF(layer().offsetAtIndex(105), 125)).toPoint();
    click(QPointF(layer().offsetAtIndex(105), 125));
    EXPECT_TRUE(item->selected());
    EXPECT_EQ(m_owner.changes, 1);
    const QPoint to = (from - QPointF(0, 20)).toPoint();
    QTest::mousePress(m_chart->viewport(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    QTest::mouseMove(m_chart->viewport(), to);
    QTest::mouseRelease(m_chart->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(m_owner.changes, 2);

    item->setColor(QStringLiteral("00FF00"));
    m_chart->kDrawEditWcClickColor(m_chart->drawEditWc(), QColor(Qt::green));
    EXPECT_EQ(m_owner.changes, 3);

    QZKDrawItemPtr note = drawingsChartItem(11, {spotAt(90, midPrice())});
    m_chart->setDrawItems({item, note});
    auto *noteView = dynamic_cast<QZKDrawTextView *>(layer().viewOf(note));
    ASSERT_TRUE(noteView);
    noteView->enterEditState();
    ASSERT_TRUE(noteView->txtTips());
    noteView->_updateTipsString(QStringLiteral("支撑位"));
    noteView->exitEditState();
    EXPECT_EQ(m_owner.changes, 4);
    // Leaving a note that is not being edited changes nothing.
    noteView->exitEditState();
    EXPECT_EQ(m_owner.changes, 4);
}

// A note's edit ends once: Return (or the focus leaving) and the field's
// closing after it tell the owner one change, a later edit one more.
TEST_F(QZKlineChartDrawings, ANotesEditEndTellsTheOwnerOnce)
{
    makeDayChart();
    QZKDrawItemPtr note = drawingsChartItem(11, {spotAt(90, midPrice())});
    m_chart->setDrawItems({note});
    auto *noteView = dynamic_cast<QZKDrawTextView *>(layer().viewOf(note));
    ASSERT_TRUE(noteView);
    const int before = m_owner.changes;
    noteView->enterEditState();
    ASSERT_TRUE(noteView->txtTips());
    noteView->txtTips()->clear();
    QTest::keyClicks(noteView->txtTips(), QStringLiteral("R1"));
    QTest::keyClick(noteView->txtTips(), Qt::Key_Return);
    EXPECT_EQ(m_owner.changes, before + 1);
    noteView->exitEditState();
    EXPECT_EQ(m_owner.changes, before + 1);
    EXPECT_EQ(note->tagsArray().first().content, QStringLiteral("R1"));

    noteView->enterEditState();
    ASSERT_TRUE(noteView->txtTips());
    QTest::keyClick(noteView->txtTips(), Qt::Key_A);
    QTest::keyClick(noteView->txtTips(), Qt::Key_Return);
    QTest::keyClick(noteView->txtTips(), Qt::Key_Return);
    noteView->exitEditState();
    EXPECT_EQ(m_owner.changes, before + 2);
}

TEST_F(QZKlineChartDrawings, CleanUpDropsUnfinishedDrawingsOnlyWhenEveryItemHasItsPainter)
{
    makeChart(qz::test::sandboxDayChart(200, QStringLiteral("00700.HK"), 16, 4));
    QZKDrawItemPtr done = drawingsChartItem(4, {spotAt(190, midPrice())});
    QZKDrawItemPtr unfinished = drawingsChartItem(1, {});
    QZKDrawItemPtr offBars = drawingsChartItem(9, {spotAt(2, midPrice())});
    m_chart->setDrawItems({done, offBars, unfinished});
    // A drawing off the bars has no painter: the counts differ, nothing goes.
    m_chart->cleanDrawingViews();
    EXPECT_EQ(m_chart->drawItems().size(), 3);
    m_chart->setDrawItems({done, unfinished});
    m_chart->cleanDrawingViews();
    EXPECT_EQ(m_chart->drawItems(), QList<QZKDrawItemPtr>{done});
}

TEST_F(QZKlineChartDrawings, AStyleChangeMakesEveryPainterAnew)
{
    makeDayChart();
    QZKDrawItemPtr a = drawingsChartItem(4, {spotAt(100, midPrice())});
    QZKDrawItemPtr b = drawingsChartItem(3, {spotAt(100, midPrice()), spotAt(110, midPrice())});
    m_chart->setDrawItems({a, b});
    const QZDrawView *beforeA = layer().viewOf(a);
    const QZDrawView *beforeB = layer().viewOf(b);
    a->setColor(QStringLiteral("00FF00"));
    m_chart->kDrawEditWcClickColor(m_chart->drawEditWc(), QColor(Qt::green));
    EXPECT_NE(layer().viewOf(a), beforeA);
    EXPECT_NE(layer().viewOf(b), beforeB);
    EXPECT_EQ(layer().viewOf(a)->lineColor(), QColor(Qt::green));
}

// Pictures for people: a day chart with one drawing of every kind, the
// edit window of a line, a note and an arrow over it, and the palette, in
// both skins.
class QZKlineChartDrawingsScreenshot : public qz::test::ScreenshotFixture<QZKlineChartDrawings>
{
protected:
    // A press and release on the drawing, on a point its figure holds.
    void select(const QZKDrawItemPtr &item)
    {
        const QZDrawView *view = layer().viewOf(item);
        ASSERT_TRUE(view);
        QPointF spot(item->spotsCoords()[0].x, item->spotsCoords()[0].y);
        if (item->spotsCoords().size() > 1)
            spot = (spot + QPointF(item->spotsCoords()[1].x, item->spotsCoords()[1].y)) / 2;
        for (int r = 0; r < 30; ++r)
            for (const QPointF d : {QPointF(r, 0), QPointF(0, r), QPointF(-r, 0), QPointF(0, -r), QPointF(r, r)})
                if (view->hitTest(spot + d)) {
                    click(spot + d);
                    ASSERT_TRUE(item->selected());
                    return;
                }
        FAIL() << "no point of the drawing was found";
    }
    void grabEditWindow(const QString &name)
    {
        QZDrawEditWC *window = m_chart->currentDrawEditWc();
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_TRUE(window->grab().save(screenshotPath(name)));
    }

    void shoot(qint64 skinID, const QString &skinName)
    {
        applySkin(skinID);
        QZKlineChart &chart = makeChart(qz::test::sandboxDayChart(160, QStringLiteral("00700.HK"), 16, 4), QSize(1000, 520));
        for (int i = 0; i < 2; ++i)
            chart.expandKline();
        const qsizetype first = chart.model().visibleBarFramesRange().location;
        const qsizetype count = chart.model().visibleBarFramesRange().length;
        const double low = chart.model().minValue();
        const double high = chart.model().maxValue();
        // A spot at a fraction of the visible bars and of the price range.
        auto at = [&](double fx, double fy) -> QZKDrawSpot {
            return spotAt(first + qsizetype(fx * double(count - 1)), low + fy * (high - low));
        };
        QZKDrawItemPtr segment = drawingsChartItem(QZKDrawItem::Segment, {at(0.04, 0.70), at(0.20, 0.92)});
        QZKDrawItemPtr radial = drawingsChartItem(QZKDrawItem::Radial, {at(0.04, 0.10), at(0.14, 0.25)});
        QZKDrawItemPtr line = drawingsChartItem(QZKDrawItem::Line, {at(0.22, 0.08), at(0.30, 0.14)});
        QZKDrawItemPtr horz = drawingsChartItem(QZKDrawItem::HorzLine, {at(0.60, 0.96)});
        QZKDrawItemPtr parallel =
            drawingsChartItem(QZKDrawItem::Parallel, {at(0.24, 0.45), at(0.40, 0.62), at(0.24, 0.32)});
        QZKDrawItemPtr rectangle = drawingsChartItem(QZKDrawItem::Rectangle, {at(0.46, 0.30), at(0.60, 0.55)});
        QZKDrawItemPtr cycle = drawingsChartItem(QZKDrawItem::Cycle, {at(0.62, 0.20), at(0.80, 0.20), at(0.71, 0.34)});
        QZKDrawItemPtr delta = drawingsChartItem(QZKDrawItem::Delta, {at(0.66, 0.60), at(0.74, 0.85), at(0.84, 0.62)});
        QZKDrawItemPtr up = drawingsChartItem(QZKDrawItem::Up, {at(0.88, 0.25)});
        QZKDrawItemPtr down = drawingsChartItem(QZKDrawItem::Down, {at(0.92, 0.80)});
        QZKDrawItemPtr text = drawingsChartItem(QZKDrawItem::Text, {at(0.44, 0.78)});
        text->tagsArray().append({QStringLiteral("关注 380 支撑位"), QStringLiteral("14")});
        // Some restyled ones: a red dashed rectangle, a thick green segment.
        rectangle->setColor(QStringLiteral("E03C31"));
        rectangle->setLineType(1);
        segment->setColor(QStringLiteral("2EAD5B"));
        segment->setLineWidth(2);
        chart.setDrawItems({segment, radial, line, horz, parallel, rectangle, cycle, delta, up, down, text});
        for (const QZKDrawItemPtr &item : chart.drawItems())
            ASSERT_TRUE(layer().viewOf(item)) << item->drawType();

        EXPECT_TRUE(chart.grab().save(screenshotPath(QStringLiteral("kline-drawings-%1.png").arg(skinName))));
        select(segment);
        EXPECT_TRUE(chart.grab().save(screenshotPath(QStringLiteral("kline-drawings-selected-%1.png").arg(skinName))));
        grabEditWindow(QStringLiteral("kline-drawings-edit-line-%1.png").arg(skinName));
        select(text);
        grabEditWindow(QStringLiteral("kline-drawings-edit-text-%1.png").arg(skinName));
        select(up);
        grabEditWindow(QStringLiteral("kline-drawings-edit-arrow-%1.png").arg(skinName));

        // The palette as the panel shows it, the rectangle tool picked.
        QVariantList kinds;
        for (int kind = 0; kind <= 11; ++kind)
            kinds.append(kind);
        QWidget window;
        window.setFixedSize(230, 95);
        QZKDrawTypesView *palette = QZKDrawTypesView::initWithKDrawTypes(
            {QVariantMap{{QStringLiteral("types"), kinds}}}, 10.0, 16.0, QSizeF(22, 22), &window);
        ASSERT_TRUE(palette);
        palette->setGeometry(0, 0, 230, 95);
        palette->selectType({QZKDrawItem::Rectangle, 0}, false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.grab().save(screenshotPath(QStringLiteral("kline-drawings-palette-%1.png").arg(skinName))));
    }
};

TEST_F(QZKlineChartDrawingsScreenshot, EveryKindTheEditBarsAndThePaletteInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}

} // namespace
