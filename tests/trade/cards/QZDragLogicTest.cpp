#include "trade/cards/QZDragLogic.h"

#include <gtest/gtest.h>

namespace {

// A movable frame with snapping, pressed in its top strip at canvas point
// `at`, among the given neighbours.
QZDragLogic dragPressed(const QRectF &frame, const QPointF &at, const QList<QRectF> &neighbours)
{
    QZDragLogic d;
    d.isCanDrag = true;
    d.isHasAdsorb = true;
    const QPointF local(at.x() - frame.x(), frame.height() - (at.y() - frame.y()));
    const QZDragLogic::Press p = d.press(local, at, frame, [&] { return neighbours; });
    EXPECT_TRUE(p.pressLoop);
    EXPECT_TRUE(d.canDrag());
    return d;
}

const QSizeF kDragCanvas(2000, 1200);

} // namespace

TEST(QZDragLogic, HitZonesAndBorderCodesAtTheirStrictBounds)
{
    const QSizeF s(100, 200);
    struct Case
    {
        double x, y;
        int code;
        bool strip, grip;
    };
    const Case cases[] = {
        // The band is 5 pt deep, so a pointer finds it.
        {99, 100, 0, false, true},  {96, 100, 0, false, true},  {95, 100, -1, false, true},
        {99, 5, -1, false, true},   {1, 100, 1, false, true},   {4, 100, 1, false, true},
        {5, 100, -1, false, false}, {50, 1, 2, false, true},    {50, 4, 2, false, true},
        {50, 199, 3, true, true},   {50, 195, -1, true, true},  {1, 199, 4, true, true},
        {0, 199, -1, true, true},   {99, 1, 5, false, true},    {99, 199, 6, true, true},
        {1, 1, 7, false, true},     {50, 170, -1, true, false}, {50, 169.9, -1, false, false},
        {0, 0, -1, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(QZDragLogic::judgmentClickOnTheBorder({c.x, c.y}, s), c.code);
        EXPECT_EQ(QZDragLogic::isConstraintsPoint({c.x, c.y}, s), c.strip);
        EXPECT_EQ(QZDragLogic::setDragChangeSize({c.x, c.y}, s), c.grip);
    }
}

TEST(QZDragLogic, CursorsOverTheEdges)
{
    const QSizeF s(100, 200);
    struct Case
    {
        double x, y;
        const char *name;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {0, 100, "resizeeastwest", Qt::SizeHorCursor},
        {99, 100, "resizeeastwest", Qt::SizeHorCursor},
        {50, 199, "resizenorthsouth", Qt::SizeVerCursor},
        {50, 0, "resizenorthsouth", Qt::SizeVerCursor},
        {0, 199, "resizenorthwestsoutheast", Qt::SizeFDiagCursor},
        {0, 0, "resizenortheastsouthwest", Qt::SizeBDiagCursor},
        {99, 199, "resizenortheastsouthwest", Qt::SizeBDiagCursor},
        {99, 0, "resizenorthwestsoutheast", Qt::SizeFDiagCursor},
        {50, 100, "arrow", Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QZDragLogic::cursorName({c.x, c.y}, s);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(QZDragLogic::cursorShape(name), c.shape);
    }
}

TEST(QZDragLogic, MarginsPullAFrameMovingLeftOrUpAndLeaveOneMovingAway)
{
    // Moving left: 20 -> 12 lands at 5.
    QZDragLogic left = dragPressed(QRectF(20, 300, 100, 100), {50, 310}, {});
    EXPECT_EQ(left.moveStep({42, 310}, QRectF(20, 300, 100, 100), kDragCanvas)->x(), 5);
    // Moving right: 5 -> 12 stays at 12.
    QZDragLogic right = dragPressed(QRectF(5, 300, 100, 100), {50, 310}, {});
    EXPECT_EQ(right.moveStep({57, 310}, QRectF(5, 300, 100, 100), kDragCanvas)->x(), 12);
    // Up: y 20 -> 14 lands at 5.
    QZDragLogic up = dragPressed(QRectF(300, 20, 100, 100), {310, 30}, {});
    EXPECT_EQ(up.moveStep({310, 24}, QRectF(300, 20, 100, 100), kDragCanvas)->y(), 5);
}

TEST(QZDragLogic, SnapsToANeighboursRightEdgeWithinFifteenPoints)
{
    const QList<QRectF> neighbours{QRectF(300, 0, 100, 500)}; // right edge at 400
    struct Case
    {
        double fromX, toX, expected;
    };
    const Case cases[] = {{420, 390, 400}, {420, 385, 385}, {380, 414, 400}, {380, 415, 415}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toX);
        const QRectF f(c.fromX, 100, 100, 100);
        QZDragLogic d = dragPressed(f, {c.fromX + 10, 110}, neighbours);
        EXPECT_EQ(d.moveStep({c.toX + 10, 110}, f, kDragCanvas)->x(), c.expected);
    }
}

TEST(QZDragLogic, ASnappedFrameStaysForSmallStepsAndBreaksAwayBySixteen)
{
    const QList<QRectF> neighbours{QRectF(300, 0, 100, 500)};
    struct Case
    {
        double step, expected;
    };
    const Case cases[] = {{-3, 384}, {3, 416}, {-2, 400}, {2, 400}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        const QRectF f(400, 100, 100, 100);
        QZDragLogic d = dragPressed(f, {410, 110}, neighbours);
        EXPECT_EQ(d.moveStep({410 + c.step, 110}, f, kDragCanvas)->x(), c.expected);
    }
}

TEST(QZDragLogic, TiesGoToTheFirstNeighbourInStoreOrder)
{
    // Right edges 390 and 410, proposed 400: both 10 away.
    const QList<QRectF> first{QRectF(290, 0, 100, 500), QRectF(310, 0, 100, 500)};
    const QList<QRectF> second{QRectF(310, 0, 100, 500), QRectF(290, 0, 100, 500)};
    const QRectF f(450, 100, 100, 100);
    QZDragLogic a = dragPressed(f, {460, 110}, first);
    EXPECT_EQ(a.moveStep({410, 110}, f, kDragCanvas)->x(), 390);
    QZDragLogic b = dragPressed(f, {460, 110}, second);
    EXPECT_EQ(b.moveStep({410, 110}, f, kDragCanvas)->x(), 410);
    // A neighbour beside the frame vertically does not count.
    QZDragLogic c = dragPressed(f, {460, 110}, {QRectF(300, 300, 100, 100)});
    EXPECT_EQ(c.moveStep({402, 110}, f, kDragCanvas)->x(), 392);
}

TEST(QZDragLogic, AFrameFarDownIsPulledBackToCanvasHeightLess31)
{
    const QRectF f(300, 1180, 100, 100);
    for (double dy : {-50.0, 50.0}) {
        QZDragLogic d = dragPressed(f, {310, 1185}, {});
        EXPECT_EQ(d.moveStep({310, 1185 + dy}, f, kDragCanvas)->y(), 1200 - 31);
    }
}

TEST(QZDragLogic, TheReleaseSetsTheOriginBeforeTheLastStepTruncated)
{
    QZDragLogic d = dragPressed(QRectF(100.7, 100.2, 100, 100), {110, 110}, {});
    d.isHasAdsorb = false;
    QRectF f(100.7, 100.2, 100, 100);
    f.moveTopLeft(*d.moveStep({150, 140}, f, kDragCanvas));
    f.moveTopLeft(*d.moveStep({200, 180}, f, kDragCanvas));
    EXPECT_EQ(f.topLeft(), QPointF(190.7, 170.2));
    EXPECT_EQ(*d.release(), QPointF(140, 130));
    EXPECT_FALSE(d.canDrag());

    // A press released without moving still gives whole points.
    QZDragLogic still = dragPressed(QRectF(10.9, 20.5, 100, 100), {20, 30}, {});
    EXPECT_EQ(*still.release(), QPointF(10, 20));
}

TEST(QZDragLogic, ResizingStaysWithinTheLimits)
{
    QZDragLogic d;
    d.isCanDrag = true;
    d.allowZoom = true;
    d.minSize = QSizeF(360, 275);
    d.maxSize = QSizeF(720, 550);
    const QRectF f(100, 100, 400, 300);
    struct Case
    {
        int code;
        QPointF q;
        std::optional<QRectF> expected;
    };
    const Case cases[] = {
        {QZDragLogic::kRight, {600, 0}, QRectF(100, 100, 500, 300)},
        {QZDragLogic::kLeft, {160, 0}, std::nullopt}, // 340 wide: below the minimum
        {QZDragLogic::kLeft, {50, 0}, QRectF(50, 100, 450, 300)},
        {QZDragLogic::kTop, {0, 50}, QRectF(100, 50, 400, 350)},
        {QZDragLogic::kBottom, {0, 700}, std::nullopt}, // 600 high: above the maximum
        {QZDragLogic::kBottomRight, {600, 500}, QRectF(100, 100, 500, 400)},
        {QZDragLogic::kTopLeft, {80, 60}, QRectF(80, 60, 420, 340)},
        {QZDragLogic::kNone, {600, 500}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(d.resizeStep(c.code, c.q, f), c.expected);
    }
    // Never-set limits allow no resize.
    QZDragLogic unset;
    EXPECT_FALSE(unset.resizeStep(QZDragLogic::kRight, {600, 0}, f));
}

TEST(QZDragLogic, APressInsideThePanelOnlySelects)
{
    QZDragLogic d;
    d.isCanDrag = true;
    bool loaded = false;
    const QZDragLogic::Press p =
        d.press({50, 50}, {150, 150}, QRectF(100, 100, 100, 100), [&] {
            loaded = true;
            return QList<QRectF>();
        });
    EXPECT_TRUE(p.select);
    EXPECT_FALSE(p.pressLoop);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(d.moveStep({170, 170}, QRectF(100, 100, 100, 100), kDragCanvas));
}
