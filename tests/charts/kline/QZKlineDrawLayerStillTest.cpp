// The drawings kept as pictures between frames: every frame, during a drag,
// after it and while a drawing is placed, must show what painting every
// drawing anew shows, after any change between two frames, and the moved
// drawing must never stay behind in them.

#include "charts/drawing/QZKDrawItem.h"
#include "charts/kline/QZKlineChart.h"
#include "charts/kline/QZKlineDrawLayer.h"
#include "tests/charts/ChartTechModelsScope.h"
#include "tests/charts/kline/KlineChartPixels.h"
#include "tests/charts/kline/KlineSandboxBars.h"
#include "tests/common/settings/QZSetterTestFixture.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

QZKDrawItemPtr stillTestItem(qint64 kind, const QList<QZKDrawSpot> &spots, const QString &color, qint64 width,
                             qint64 lineType)
{
    QZKDrawItemPtr item = QZKDrawItem::make();
    item->setDrawType(kind);
    item->setSpotsArray(spots);
    item->setColor(color);
    item->setLineWidth(width);
    item->setLineType(lineType);
    return item;
}

class QZKlineDrawLayerStill : public QZSetterFixture
{
protected:
    void SetUp() override
    {
        QZSetterFixture::SetUp();
        m_models = std::make_unique<ChartTechModelsScope>();
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(800, 400);
        m_chart = new QZKlineChart(true, false, m_parent.get());
        m_chart->resize(800, 400);
        m_parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_parent.get()));
        m_chart->drawKLineChart(qz::test::sandboxDayChart(160, QStringLiteral("00700.HK"), 16, 4), false, true);

        const auto &records = m_chart->model().records();
        const qsizetype first = m_chart->model().visibleBarFramesRange().location;
        const qsizetype count = m_chart->model().visibleBarFramesRange().length;
        const double low = m_chart->model().minValue();
        const double high = m_chart->model().maxValue();
        auto at = [&](double fx, double fy) -> QZKDrawSpot {
            return {records[first + qsizetype(fx * double(count - 1))].date,
                    QString::asprintf("%.3f", low + fy * (high - low))};
        };
        // Overlapping drawings under and over the one dragged (the rectangle).
        QZKDrawItemPtr line = stillTestItem(QZKDrawItem::Line, {at(0.1, 0.2), at(0.9, 0.8)}, "2EAD5B", 2, 1);
        QZKDrawItemPtr cycle =
            stillTestItem(QZKDrawItem::Cycle, {at(0.3, 0.5), at(0.7, 0.5), at(0.5, 0.8)}, "1E6FD9", 1, 2);
        m_moved = stillTestItem(QZKDrawItem::Rectangle, {at(0.35, 0.35), at(0.6, 0.65)}, "E03C31", 3, 0);
        QZKDrawItemPtr parallel =
            stillTestItem(QZKDrawItem::Parallel, {at(0.2, 0.3), at(0.8, 0.6), at(0.2, 0.5)}, "F5A623", 2, 3);
        QZKDrawItemPtr text = stillTestItem(QZKDrawItem::Text, {at(0.45, 0.55)}, "8E44AD", 1, 0);
        text->tagsArray().append({QStringLiteral("支撑位 380"), QStringLiteral("14")});
        QZKDrawItemPtr up = stillTestItem(QZKDrawItem::Up, {at(0.5, 0.4)}, "FF0000", 1, 0);
        m_items = {line, cycle, m_moved, parallel, text, up};
        m_chart->setDrawItems(m_items);
        ASSERT_TRUE(layer().viewOf(m_moved));

        // Press on the rectangle's left edge, half way up.
        const QZKDrawCoord a = m_moved->spotsCoords()[0];
        const QZKDrawCoord b = m_moved->spotsCoords()[1];
        m_grab = QPointF(a.x, (a.y + b.y) / 2);
        ASSERT_TRUE(layer().viewOf(m_moved)->hitTest(m_grab));
        ASSERT_TRUE(layer().mousePress(layer().toDocument(m_grab), 1));
        ASSERT_TRUE(layer().isDragging());
        // The first frame of a picture is painted straight on.
        frame();
    }
    void TearDown() override
    {
        m_chart = nullptr;
        m_parent.reset();
        m_models.reset();
        QZSetterFixture::TearDown();
    }

    qz::QZKlineDrawLayer &layer() { return m_chart->drawLayer(); }
    void dragBy(QPointF delta) { layer().mouseDrag(layer().toDocument(m_grab + delta)); }
    QImage frame()
    {
        QImage image(m_chart->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        m_chart->paintDocument(painter);
        return image;
    }
    // The frame with every drawing and the bars under them painted anew; the
    // kept pictures start over after it.
    QImage frameWithoutKeeping()
    {
        layer().setKeepsStillDrawings(false);
        m_chart->setKeepsUnderDrawings(false);
        QImage image = frame();
        layer().setKeepsStillDrawings(true);
        m_chart->setKeepsUnderDrawings(true);
        return image;
    }

    void checkEveryChange(bool dragging);

    std::unique_ptr<ChartTechModelsScope> m_models;
    std::unique_ptr<QWidget> m_parent;
    QZKlineChart *m_chart = nullptr;
    QList<QZKDrawItemPtr> m_items;
    QZKDrawItemPtr m_moved;
    QPointF m_grab;
};

TEST_F(QZKlineDrawLayerStill, ADragFrameShowsWhatPaintingEveryDrawingShows)
{
    for (int step = 1; step <= 6; ++step) {
        dragBy(QPointF(-7.0 * step, 3.5 * step));
        const QImage kept = frame();
        ASSERT_TRUE(layer().hasKeptStillDrawings());
        const QImage fresh = frameWithoutKeeping();
        const qz::test::PictureLevels diff = qz::test::pictureLevels(kept, fresh);
        // Laying a picture over the chart rounds once more than painting
        // straight on it: a level or two on the edges' blend, never more.
        EXPECT_LE(diff.largest, 2) << "step " << step;
        EXPECT_LT(diff.pixels, 400) << "step " << step;
    }
}

TEST_F(QZKlineDrawLayerStill, ADragFrameMovesTheDraggedDrawingAndLeavesNothingBehind)
{
    const QImage before = frame();
    ASSERT_TRUE(layer().hasKeptStillDrawings());
    dragBy(QPointF(-60, 40));
    const QImage moved = frame();
    // The rectangle went: the two frames differ a lot, and the second is
    // what painting everything anew gives.
    EXPECT_GT(qz::test::pictureLevels(before, moved).pixels, 200);
    EXPECT_LE(qz::test::pictureLevels(moved, frameWithoutKeeping()).largest, 2);
    // Back where it started: the first frame again.
    dragBy(QPointF(0, 0));
    EXPECT_LE(qz::test::pictureLevels(frame(), before).largest, 2);
}

// Each change a member or the data can make between two frames, then the
// frame compared with one painted anew.
void QZKlineDrawLayerStill::checkEveryChange(bool dragging)
{
    struct Change
    {
        const char *name;
        std::function<void()> apply;
    };
    frame();
    const std::vector<Change> changes = {
        {"style of a still drawing", [&] { m_items[0]->setColor(QStringLiteral("000000")); }},
        {"width of a still drawing", [&] { m_items[1]->setLineWidth(3); }},
        {"dashes of a still drawing", [&] { m_items[3]->setLineType(0); }},
        {"text of a note", [&] { m_items[4]->tagsArray().first().content = QStringLiteral("压力位"); }},
        {"selection", [&] { layer().viewOf(m_items[5])->setSelected(true); }},
        {"point of a still drawing", [&] { m_items[1]->spotsCoords()[2].y += 25; }},
        {"skin", [&] { applySkin(1); }},
        {"zoom", [&] { m_chart->expandKline(); }},
        {"scroll", [&] { m_chart->setContentOffset(m_chart->contentOffset() - QPointF(30, 0)); }},
        {"data", [&] {
             m_chart->drawKLineChart(qz::test::sandboxDayChart(200, QStringLiteral("00700.HK"), 16, 4), false, true);
         }},
        {"size", [&] { m_chart->resize(700, 360); }},
    };
    for (const Change &change : changes) {
        if (dragging)
            dragBy(QPointF(-5, 2));
        const QImage keptBefore = frame();
        ASSERT_TRUE(layer().hasKeptStillDrawings()) << change.name;
        change.apply();
        // The first frame after the change is painted straight on, the
        // next one keeps the new pictures.
        const QImage straight = frame();
        EXPECT_FALSE(layer().hasKeptStillDrawings()) << change.name;
        const QImage kept = frame();
        EXPECT_TRUE(layer().hasKeptStillDrawings()) << change.name;
        const QImage fresh = frameWithoutKeeping();
        EXPECT_GT(qz::test::pictureLevels(keptBefore, fresh).pixels, 0)
            << change.name << ": the change shows";
        EXPECT_LE(qz::test::pictureLevels(straight, fresh).largest, 2) << change.name;
        EXPECT_LE(qz::test::pictureLevels(kept, fresh).largest, 2) << change.name;
    }
}

TEST_F(QZKlineDrawLayerStill, AnyChangeBetweenTwoDragFramesPaintsTheStillDrawingsAnew)
{
    checkEveryChange(true);
}

TEST_F(QZKlineDrawLayerStill, AnyChangeBetweenTwoFramesAfterTheDragPaintsTheDrawingsAnew)
{
    layer().mouseRelease(layer().toDocument(m_grab + QPointF(-40, 20)));
    ASSERT_FALSE(layer().isDragging());
    checkEveryChange(false);
}

TEST_F(QZKlineDrawLayerStill, TheDroppedDrawingIsKeptWhereItWasDropped)
{
    dragBy(QPointF(-40, 20));
    const QImage dragged = frame();
    layer().mouseRelease(layer().toDocument(m_grab + QPointF(-40, 20)));
    EXPECT_LE(qz::test::pictureLevels(frame(), dragged).largest, 2);
    EXPECT_FALSE(layer().hasKeptStillDrawings());
    const QImage dropped = frame();
    ASSERT_TRUE(layer().hasKeptStillDrawings());
    EXPECT_LE(qz::test::pictureLevels(dropped, dragged).largest, 2);
    EXPECT_LE(qz::test::pictureLevels(dropped, frameWithoutKeeping()).largest, 2);
    // The next redraw snaps the drawing to its bar and price.
    m_chart->_drawDrawView();
    EXPECT_LE(qz::test::pictureLevels(frame(), frameWithoutKeeping()).largest, 2);
}

TEST_F(QZKlineDrawLayerStill, ADrawingBeingPlacedFollowsThePointerOverTheKeptOnes)
{
    layer().mouseRelease(layer().toDocument(m_grab));
    QZKDrawItemPtr placing = stillTestItem(QZKDrawItem::Segment, {}, "000000", 2, 0);
    m_chart->appendDrawItem(placing);
    ASSERT_TRUE(layer().mousePress(layer().toDocument(QPointF(m_grab.x() + 20, m_grab.y())), 1));
    layer().mouseRelease(layer().toDocument(QPointF(m_grab.x() + 20, m_grab.y())));
    ASSERT_TRUE(layer().viewOf(placing)->isDrawing());
    frame();
    QImage previous;
    for (int step = 1; step <= 4; ++step) {
        layer().hover(layer().toDocument(m_grab + QPointF(30.0 * step, 12.0 * step)));
        const QImage kept = frame();
        ASSERT_TRUE(layer().hasKeptStillDrawings());
        EXPECT_GT(qz::test::pictureLevels(kept, previous).pixels, 0) << "step " << step;
        EXPECT_LE(qz::test::pictureLevels(kept, frameWithoutKeeping()).largest, 2)
            << "step " << step;
        previous = kept;
    }
}

} // namespace
