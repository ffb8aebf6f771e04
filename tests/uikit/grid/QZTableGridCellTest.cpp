/*
 * Checks how plain and header grid cells keep their values and paint themselves, mostly by drawing
 * into an off-screen image and reading pixels back. A test passes a cell, a frame and colours
 * through drawCell onto a fresh magenta canvas, then probes single pixels or scans rectangles.
 * Expected positions follow from the frame: the last column is x + width - 1, and text keeps 8
 * points from either side. A cell carries colours and laid-out text from one draw to the next, so
 * where a test draws one cell repeatedly, the order of the draws is part of the check. The repaint
 * test needs a shown widget and the event loop instead.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "uikit/grid/QZTableGridCell.h"
#include "uikit/grid/QZTableGridCellGeometry.h"
#include "uikit/grid/QZTableGridHeaderCell.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using qz::QZTableGridCellGeometry;

namespace gridcelltest {

// A canvas larger than the cell, so anything drawn outside the frame shows.
QImage canvas(const QColor &fill = QColor(Qt::magenta))
{
    // Frames used with this canvas must fit into 200 x 60, as the scans read pixels by coordinates
    // and a position outside the image gives no usable colour.
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The trailing colours go straight to drawWithFrame: background and border for a plain cell, plus
// the text colour for a header cell. The image is taken by value, so the caller's canvas stays as
// it was and each result can be compared by itself.
template <class Cell, class... Colours>
QImage drawCell(Cell &cell, const QRectF &frame, QImage image, Colours... colours)
{
    QPainter p(&image);
    cell.drawWithFrame(p, frame, nullptr, colours...);
    // The painter has to let go of the image before it is returned; otherwise a device that is
    // still being painted on would be moved or copied out.
    p.end();
    return image;
}

// Columns [from, to) of the rows [top, bottom) that hold the colour.
bool anyPixelOf(const QImage &image, const QColor &colour, int from, int to, int top, int bottom)
{
    // The match is exact, so a blended edge pixel does not count as the colour. An empty range
    // gives false.
    for (int x = from; x < to; ++x)
        for (int y = top; y < bottom; ++y)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Any pixel neither of the two colours, i.e. text or antialiased text.
bool anyPixelOther(const QImage &image, const QColor &a, const QColor &b, int from, int to, int top, int bottom)
{
    for (int x = from; x < to; ++x)
        for (int y = top; y < bottom; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c != a && c != b)
                return true;
        }
    return false;
}

// Finds blue text on white even where antialiasing blends it: such a blend has full blue and less
// red. White has equal blue and red, and red has less blue, so neither the background nor a red
// triangle counts.
bool anyBluish(const QImage &image, int from, int to, int top, int bottom)
{
    for (int x = from; x < to; ++x)
        for (int y = top; y < bottom; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > c.red())
                return true;
        }
    return false;
}

QMouseEvent pressAt(const QPointF &point)
{
    // One point serves as local, scene and global position, which is enough because the cell is
    // called directly and no widget has to map it.
    return QMouseEvent(QEvent::MouseButtonPress, point, point, point, Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
}

} // namespace gridcelltest

using namespace gridcelltest;

class QZTableGridCellTest : public QZSetterFixture
{
};

TEST_F(QZTableGridCellTest, DefaultsAndValues)
{
    QZTableGridCell cell;
    EXPECT_EQ(cell.font().pixelSize(), 13);
    EXPECT_EQ(cell.stringValue(), QString(""));
    // Qt treats a null and an empty QString as equal, so the comparison above would pass for both;
    // this check pins the default to an empty string that is not null.
    EXPECT_FALSE(cell.stringValue().isNull());
    EXPECT_EQ(cell.bgColor(), QColor(Qt::white));
    EXPECT_EQ(cell.borderColor(), QColor(Qt::green));

    cell.setObjectValue(12.5);
    EXPECT_EQ(cell.stringValue(), QStringLiteral("12.5"));
    cell.setObjectValue(QVariant());
    EXPECT_EQ(cell.stringValue(), QString(""));
    EXPECT_EQ(QZTableGridCell(QStringLiteral("abc")).stringValue(), QStringLiteral("abc"));

    QZTableGridHeaderCell header;
    EXPECT_EQ(header.font().pixelSize(), 12);
    EXPECT_EQ(header.orientation(), 0);
    EXPECT_TRUE(header.ascending());
    EXPECT_EQ(header.priority(), 1);
    EXPECT_EQ(header.bgColor(), QColor(Qt::blue));
    EXPECT_EQ(header.borderColor(), QColor(Qt::green));
    EXPECT_EQ(header.arrowColor(), QColor(85, 85, 85));
}

TEST_F(QZTableGridCellTest, InvalidColourKeepsThePreviousDrawsColour)
{
    const QRectF frame(10, 5, 80, 24);
    // Lies inside the 80 x 24 frame, away from the right and bottom lines, and the cells here have
    // no text, so this pixel shows the plain background.
    const QPoint inside(30, 10);
    const QColor invalid;

    // With no earlier draw to fall back on, invalid colours leave the cell's default white
    // background in use.
    QZTableGridCell fresh;
    EXPECT_EQ(drawCell(fresh, frame, canvas(), invalid, invalid).pixelColor(inside), QColor(Qt::white));

    QZTableGridCell cell;
    QImage first = drawCell(cell, frame, canvas(), QColor(Qt::red), QColor(Qt::blue));
    EXPECT_EQ(first.pixelColor(inside), QColor(Qt::red));
    // Each draw gets a new canvas, so the red seen here must come from what the cell remembers and
    // cannot be left over from the first image.
    QImage second = drawCell(cell, frame, canvas(), invalid, invalid);
    EXPECT_EQ(second.pixelColor(inside), QColor(Qt::red));
    EXPECT_EQ(second.pixelColor(89, 10), QColor(Qt::blue)) << "the border colour is kept too";
    // The two colours are kept independently: a valid background replaces the old one although the
    // border passed beside it is invalid.
    QImage third = drawCell(cell, frame, canvas(), QColor(Qt::yellow), invalid);
    EXPECT_EQ(third.pixelColor(inside), QColor(Qt::yellow));
}

TEST_F(QZTableGridCellTest, OnlyTheRightAndBottomBorderLinesAreDrawnInsideTheFrame)
{
    QZTableGridCell cell;
    // The frame covers columns 10 to 89 and rows 5 to 28. Column 90 and row 29 are the first
    // outside it and must still show the magenta canvas.
    const QImage image = drawCell(cell, QRectF(10, 5, 80, 24), canvas(), QColor(Qt::white), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(89, 12), QColor(Qt::blue));  // right line at maxX - 1
    EXPECT_EQ(image.pixelColor(40, 28), QColor(Qt::blue));  // bottom line at maxY - 1
    EXPECT_EQ(image.pixelColor(88, 12), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(40, 27), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 12), QColor(Qt::white)); // no left line
    EXPECT_EQ(image.pixelColor(40, 5), QColor(Qt::white));  // no top line
    EXPECT_EQ(image.pixelColor(90, 12), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(40, 29), QColor(Qt::magenta));
}

TEST_F(QZTableGridCellTest, LongTextStopsAtTheInsetAndNeverCrossesTheBorder)
{
    const QRectF frame(10, 5, 80, 24);
    for (int alignment : {0, 1, 2, 4}) {
        SCOPED_TRACE(alignment);
        // 200 letters are far wider than the 64 points left between the insets, so for each
        // alignment the text has to be cut and cannot merely be placed.
        QZTableGridCell cell(QString(200, QLatin1Char('W')));
        cell.setAlignment(alignment);
        cell.setTextColor(Qt::black);
        const QImage image = drawCell(cell, frame, canvas(), QColor(Qt::white), QColor(Qt::blue));
        // With the 8-point inset the text area runs from 10 + 8 = 18 up to 90 - 8 = 82. Any pixel
        // there that is neither background nor border colour is text; the same test on either side
        // of the area must find none.
        EXPECT_TRUE(anyPixelOther(image, Qt::white, Qt::blue, 18, 82, 5, 29)) << "the text is drawn";
        EXPECT_FALSE(anyPixelOther(image, Qt::white, Qt::blue, 82, 90, 5, 29)) << "the right inset stays empty";
        EXPECT_FALSE(anyPixelOther(image, Qt::white, Qt::blue, 10, 18, 5, 29)) << "the left inset stays empty";
        EXPECT_FALSE(anyPixelOther(image, Qt::white, Qt::magenta, 90, 200, 0, 60)) << "nothing right of the cell";
    }
}

// Shaped lines are kept between paints: the same text drawn again at another
// width or alignment must still be cut and placed for that one.
TEST_F(QZTableGridCellTest, TheSameTextAtAnotherWidthOrAlignmentIsLaidOutAgain)
{
    const QString text = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    // One cell is drawn narrow, wide and narrow again, so a line kept from the previous width
    // would show up in either direction: too short in the wide frame or uncut in the narrow one.
    QZTableGridCell cell(text);
    cell.setTextColor(Qt::black);
    // A 60-point frame from x = 0 leaves columns 8 to 51 for text, so columns 52 to 59 must stay
    // free.
    const QImage narrow = drawCell(cell, QRectF(0, 5, 60, 24), canvas(), QColor(Qt::white), QColor(Qt::blue));
    EXPECT_FALSE(anyPixelOther(narrow, Qt::white, Qt::blue, 52, 60, 5, 29)) << "cut at the narrow inset";
    const QImage wide = drawCell(cell, QRectF(0, 5, 200, 24), canvas(), QColor(Qt::white), QColor(Qt::blue));
    EXPECT_TRUE(anyPixelOther(wide, Qt::white, Qt::blue, 60, 150, 5, 29)) << "the wide cell shows more";
    EXPECT_FALSE(anyPixelOther(drawCell(cell, QRectF(0, 5, 60, 24), canvas(), QColor(Qt::white), QColor(Qt::blue)),
                               Qt::white, Qt::blue, 52, 60, 5, 29))
        << "and cut again after the wide draw";

    QZTableGridCell number(QStringLiteral("12.34"));
    number.setTextColor(Qt::black);
    // Alignment 0 puts the short number at the left inset, 1 at the right one. Text and width are
    // the same for both draws, so the alignment alone has to cause the new placement.
    number.setAlignment(0);
    const QImage left = drawCell(number, QRectF(0, 5, 200, 24), canvas(), QColor(Qt::white), QColor(Qt::blue));
    number.setAlignment(1);
    const QImage right = drawCell(number, QRectF(0, 5, 200, 24), canvas(), QColor(Qt::white), QColor(Qt::blue));
    EXPECT_TRUE(anyPixelOther(left, Qt::white, Qt::blue, 8, 40, 5, 29));
    EXPECT_FALSE(anyPixelOther(left, Qt::white, Qt::blue, 150, 192, 5, 29));
    EXPECT_FALSE(anyPixelOther(right, Qt::white, Qt::blue, 8, 40, 5, 29));
    EXPECT_TRUE(anyPixelOther(right, Qt::white, Qt::blue, 150, 192, 5, 29));
}

TEST_F(QZTableGridCellTest, TextRectangles)
{
    struct Case
    {
        QRectF frame;
        double textHeight;
        QRectF text;
        QRectF integral;
    };
    // The text is 16 narrower than the frame, starts 8 in and is centred vertically: for height 25
    // and text height 15.2, y is 3 + (25 - 15.2) / 2 = 7.9. The integral form drops the fraction
    // of each value separately, so 18.5, 7.9, 45.7, 15.2 become 18, 7, 45, 15. For a 12-wide
    // frame, 12 - 16 would be negative and the width stops at 0.
    const Case cases[] = {
        {QRectF(0, 0, 100, 24), 16, QRectF(8, 4, 84, 16), QRectF(8, 4, 84, 16)},
        {QRectF(10.5, 3, 61.7, 25), 15.2, QRectF(18.5, 7.9, 45.7, 15.2), QRectF(18, 7, 45, 15)},
        {QRectF(0, 0, 12, 24), 16, QRectF(8, 4, 0, 16), QRectF(8, 4, 0, 16)}, // narrower than the insets
    };
    for (const Case &c : cases) {
        const QRectF text = QZTableGridCellGeometry::textRect(c.frame, c.textHeight);
        // Sums of fractions such as 61.7 - 16 are not exact in binary, hence the tolerance; the
        // integral rectangle can be compared exactly.
        EXPECT_NEAR(text.x(), c.text.x(), 1e-9);
        EXPECT_NEAR(text.y(), c.text.y(), 1e-9);
        EXPECT_NEAR(text.width(), c.text.width(), 1e-9);
        EXPECT_NEAR(text.height(), c.text.height(), 1e-9);
        EXPECT_EQ(QZTableGridCellGeometry::integralTextRect(c.frame, c.textHeight), c.integral);
    }
    // The last argument is the sort priority: at 0 the width drops from 84 to 78 to leave room for
    // the triangle, at 1 it does not.
    EXPECT_EQ(QZTableGridCellGeometry::columnHeaderTextRect(QRectF(0, 0, 100, 25), 15, 1), QRectF(8, 5, 84, 15));
    EXPECT_EQ(QZTableGridCellGeometry::columnHeaderTextRect(QRectF(0, 0, 100, 25), 15, 0), QRectF(8, 5, 78, 15));
    // A row header centres its text both ways: for width 20 in 100, x is (100 - 20) / 2 = 40.
    EXPECT_EQ(QZTableGridCellGeometry::rowHeaderTextRect(QRectF(0, 0, 100, 25), 20, 15), QRectF(40, 5, 20, 15));
}

TEST_F(QZTableGridCellTest, PressesAreNotTakenAndMovesReachTheClosure)
{
    QZTableGridCell cell;
    QMouseEvent event = pressAt(QPointF(5, 5));
    EXPECT_FALSE(cell.trackMouse(&event, 1, 2, QRectF(0, 0, 80, 24), nullptr));
    // A move counts as handled even while no closure is set.
    EXPECT_TRUE(cell.trackMouseMoved(&event, 1, 2, QRectF(0, 0, 80, 24), nullptr));

    qint64 column = -1, row = -1;
    QMouseEvent *seen = nullptr;
    QRectF rect;
    // The closure holds references to the locals above, so it may be called only while this test's
    // scope lives. The rectangle is copied, since the reference need not outlast the call.
    cell.gridCellMouseMovedBlock = [&](qint64 c, qint64 r, QMouseEvent *e, const QRectF &cellRect) {
        column = c;
        row = r;
        seen = e;
        rect = cellRect;
    };
    EXPECT_TRUE(cell.trackMouseMoved(&event, 3, 7, QRectF(60, 168, 80, 24), nullptr));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(seen, &event);
    EXPECT_EQ(rect, QRectF(60, 168, 80, 24));
}

// ---- Header cell --------------------------------------------------------------

TEST_F(QZTableGridCellTest, SortTriangleOnlyAtPriorityZeroWithATitle)
{
    struct Case
    {
        QString title;
        qint64 priority;
        int orientation;
        bool triangle;
    };
    // Covers a null title and an empty one, priorities on both sides of 0, and orientation 1, each
    // of which must suppress the triangle on its own.
    const Case cases[] = {
        {QStringLiteral("Last"), 0, 0, true},   {QStringLiteral("Last"), 1, 0, false},
        {QStringLiteral("Last"), -1, 0, false}, {QString(), 0, 0, false},
        {QStringLiteral(""), 0, 0, false},      {QStringLiteral("Last"), 0, 1, false},
    };
    const QRectF frame(10, 5, 100, 25);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.title.toStdString() << " priority " << c.priority << " orientation "
                                        << c.orientation);
        for (bool ascending : {true, false}) {
            QZTableGridHeaderCell cell;
            cell.setStringValue(c.title);
            cell.setOrientation(c.orientation);
            cell.setArrowColor(Qt::red);
            cell.setSortAscending(ascending, c.priority);
            const QImage image =
                drawCell(cell, frame, canvas(), QColor(Qt::white), QColor(Qt::white), QColor(Qt::black));
            // The triangle: 6 wide around maxX - 9, 7 high around the middle.
            const double cx = frame.right() - 9, my = frame.center().y();
            // For this frame cx is 110 - 9 = 101 and my is 17.5, so the scan covers columns 100 to
            // 102 and rows 16 to 18. That is the core of the triangle, where fully covered red
            // pixels exist whichever way it points.
            EXPECT_EQ(anyPixelOf(image, Qt::red, int(cx) - 1, int(cx) + 2, int(my) - 1, int(my) + 2), c.triangle);
            if (c.triangle) {
                // Ascending points down: wide at the top, the tip at the bottom.
                const int wideRow = ascending ? int(my - 3) : int(my + 2);
                // One column right of the centre would miss the tip but is covered on the wide
                // side. Red blended over white keeps red at 255 and lowers green, so green below
                // 128 means the pixel is more than half covered.
                const QColor wide = image.pixelColor(int(cx) + 1, wideRow);
                EXPECT_TRUE(wide.red() == 255 && wide.green() < 128) << wide.name().toStdString();
                // The column at the triangle's left edge must be bare near the tip: row 19 when
                // ascending, row 14 when descending. Together with the wide row this tells the two
                // directions apart.
                EXPECT_EQ(image.pixelColor(int(cx) - 3, ascending ? int(my + 2) : int(my - 3)), QColor(Qt::white));
            }
        }
    }
}

TEST_F(QZTableGridCellTest, SortedTitleGivesUpSixPointsForTheTriangle)
{
    const QRectF frame(10, 5, 100, 25);
    for (qint64 priority : {0, 1}) {
        SCOPED_TRACE(priority);
        QZTableGridHeaderCell cell;
        cell.setStringValue(QString(100, QLatin1Char('W')));
        cell.setArrowColor(Qt::red);
        cell.setSortAscending(true, priority);
        const QImage image = drawCell(cell, frame, canvas(), QColor(Qt::white), QColor(Qt::white), QColor(Qt::blue));
        // The text ends at 110 - 8 = 102 without a triangle and at 96 with one. The overlong title
        // fills whatever room it gets, so text beyond either limit is caught.
        const int textEnd = int(frame.right()) - 8 - (priority == 0 ? 6 : 0);
        EXPECT_TRUE(anyBluish(image, 18, textEnd, 6, 29));
        // Text pixels are blue or blends of blue and white; the triangle is red.
        EXPECT_FALSE(anyBluish(image, textEnd, int(frame.right()), 6, 29));
    }
}

TEST_F(QZTableGridCellTest, HeaderColoursBordersAndTextColour)
{
    QZTableGridHeaderCell cell;
    cell.setStringValue(QStringLiteral("Name"));
    const QRectF frame(10, 5, 100, 25);
    // Unlike a plain cell, a column header also draws a top line, at row 5; the bottom line is at
    // 5 + 25 - 1 = 29.
    QImage image = drawCell(cell, frame, canvas(), QColor(Qt::yellow), QColor(Qt::blue), QColor(Qt::red));
    EXPECT_EQ(cell.textColor(), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 5), QColor(Qt::blue));   // top
    EXPECT_EQ(image.pixelColor(109, 15), QColor(Qt::blue)); // right
    EXPECT_EQ(image.pixelColor(50, 29), QColor(Qt::blue));  // bottom
    EXPECT_EQ(image.pixelColor(10, 15), QColor(Qt::yellow)); // no left line
    EXPECT_EQ(image.pixelColor(12, 15), QColor(Qt::yellow));

    // Invalid background and border keep the last; the text colour is always taken.
    image = drawCell(cell, frame, canvas(), QColor(), QColor(), QColor());
    // An invalid QColor does not compare equal to black, so the cell must have turned the invalid
    // text colour into black instead of keeping red.
    EXPECT_EQ(cell.textColor(), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 15), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(109, 15), QColor(Qt::blue));

    // Orientation 1 paints its lines in fixed greys, a lighter one on top, so the blue border
    // remembered from the first draw no longer appears.
    cell.setOrientation(1);
    image = drawCell(cell, frame, canvas(), QColor(), QColor(), QColor());
    EXPECT_EQ(image.pixel(50, 5), qRgb(242, 242, 242));
    EXPECT_EQ(image.pixel(109, 15), qRgb(166, 166, 166));
    EXPECT_EQ(image.pixel(50, 29), qRgb(166, 166, 166));
}

namespace gridcelltest {
// Counts paint events and draws nothing, so a test can tell that a repaint was really delivered.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};
} // namespace gridcelltest

TEST_F(QZTableGridCellTest, SortChangeRepaintsTheControlViewWhileItLives)
{
    QZTableGridHeaderCell cell;
    auto *view = new PaintCounter;
    view->resize(100, 25);
    view->show();
    // A widget that is not yet exposed may get no paint events, and the count below would then say
    // nothing about the cell.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    cell.setMyControlView(view);
    // Delivers the paints still pending from showing the view and setting it on the cell, so that
    // after the reset only the sort change can raise the count.
    QApplication::processEvents();
    view->paints = 0;
    cell.setSortAscending(false, 0);
    QApplication::processEvents();
    // The number of paint events for one update is up to the platform, so at least one is asked
    // for.
    EXPECT_GE(view->paints, 1);
    EXPECT_FALSE(cell.ascending());
    EXPECT_EQ(cell.priority(), 0);

    // The cell does not own the view: the test deletes it first, and the cell's pointer must then
    // read as null instead of dangling.
    delete view;
    EXPECT_EQ(cell.myControlView(), nullptr);
    cell.setSortAscending(true, 1); // no view left: only stores
    EXPECT_TRUE(cell.ascending());
}
