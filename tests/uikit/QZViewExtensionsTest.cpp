/*
 * Checks small static helpers for widgets against what Qt itself reports afterwards: geometry, the
 * child found at a point, scroll bar values, palettes and painted pixels. The tests build their
 * own widgets and depend on no order among themselves. Those for scrolling share a fixture, whose
 * makeArea() has to run first because it creates the area and settles its layout. Expected values
 * are mostly plain arithmetic on the sizes set up just before, so a changed size means new numbers
 * further down.
 */
#include "uikit/QZButtonColor.h"
#include "uikit/QZMarketTypeLabel.h"
#include "uikit/QZScrollViewContent.h"
#include "uikit/QZTableContextMenuHighlight.h"
#include "uikit/QZViewGeometry.h"
#include "uikit/QZViewSubViews.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// ---- Frame geometry --------------------------------------------------------------

struct ViewGeometryCase
{
    const char *what;
    // Runs one setter on a fresh view, so no case sees the result of another.
    std::function<void(QWidget *)> apply;
    QRect expected;
};

TEST(QZViewGeometryTest, SettersMoveOnlyWhatTheyName)
{
    // Every case starts from a 100 x 20 view at (10, 30).
    const ViewGeometryCase cases[] = {
        {"setMaxX", [](QWidget *v) { QZViewGeometry::setMaxX(v, 300); }, QRect(200, 30, 100, 20)},
        {"setCenterFrameY", [](QWidget *v) { QZViewGeometry::setCenterFrameY(v, 50); }, QRect(10, 40, 100, 20)},
        {"setCenterFrameX", [](QWidget *v) { QZViewGeometry::setCenterFrameX(v, 50); }, QRect(0, 30, 100, 20)},
        {"setMinX", [](QWidget *v) { QZViewGeometry::setMinX(v, -5); }, QRect(-5, 30, 100, 20)},
        {"setMinY", [](QWidget *v) { QZViewGeometry::setMinY(v, 7); }, QRect(10, 7, 100, 20)},
        {"setMaxY", [](QWidget *v) { QZViewGeometry::setMaxY(v, 100); }, QRect(10, 80, 100, 20)},
        {"setWidth", [](QWidget *v) { QZViewGeometry::setWidth(v, 64); }, QRect(10, 30, 64, 20)},
        {"setHeight", [](QWidget *v) { QZViewGeometry::setHeight(v, 45.6); }, QRect(10, 30, 100, 46)},
        {"setSize", [](QWidget *v) { QZViewGeometry::setSize(v, QSizeF(12, 13)); }, QRect(10, 30, 12, 13)},
        {"setOrigin", [](QWidget *v) { QZViewGeometry::setOrigin(v, QPointF(1, 2)); }, QRect(1, 2, 100, 20)},
    };
    // The views are children, so their positions are relative to this widget and no window manager
    // can adjust them.
    QWidget parent;
    for (const ViewGeometryCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Lives on the stack inside the loop and so leaves its parent before the parent is
        // destroyed. Declared the other way round, the parent would delete an object it didn't
        // allocate.
        QWidget view(&parent);
        view.setGeometry(10, 30, 100, 20);
        // Moving an edge or a centre keeps the size: setMaxX 300 gives x = 300 - 100 = 200, and
        // setCenterFrameY 50 gives y = 50 - 10 = 40. The fractional height 45.6 is rounded to 46,
        // not cut to 45.
        c.apply(&view);
        EXPECT_EQ(view.geometry(), c.expected);
    }
}

TEST(QZViewGeometryTest, GettersReadTheFrame)
{
    QWidget parent;
    QWidget view(&parent);
    // The odd height makes the vertical centre a half, 30 + 10.5 = 40.5, which shows that the
    // getters don't round to whole pixels.
    view.setGeometry(10, 30, 100, 21);
    EXPECT_EQ(QZViewGeometry::MinX(&view), 10);
    // The far edge is x plus width, 110, one more than the 109 QRect::right() would give.
    EXPECT_EQ(QZViewGeometry::MaxX(&view), 110);
    EXPECT_EQ(QZViewGeometry::MinY(&view), 30);
    EXPECT_EQ(QZViewGeometry::MaxY(&view), 51);
    EXPECT_DOUBLE_EQ(QZViewGeometry::CenterFrameX(&view), 60);
    EXPECT_DOUBLE_EQ(QZViewGeometry::CenterFrameY(&view), 40.5);
    EXPECT_EQ(QZViewGeometry::Size(&view), QSizeF(100, 21));
    EXPECT_EQ(QZViewGeometry::Origin(&view), QPointF(10, 30));
    // A plain widget's bounds start at its own corner.
    EXPECT_DOUBLE_EQ(QZViewGeometry::CenterBoundsX(&view), 50);
    // Half the height of 21, with no trace of the view's y of 30 in its parent.
    EXPECT_DOUBLE_EQ(QZViewGeometry::CenterBoundsY(&view), 10.5);
}

// ---- Stacking order --------------------------------------------------------------

TEST(QZViewSubViewsTest, BringsOnlyDirectChildrenToTheFront)
{
    QWidget parent;
    parent.resize(100, 100);
    auto *first = new QWidget(&parent);
    auto *second = new QWidget(&parent);
    first->setGeometry(0, 0, 50, 50);
    second->setGeometry(0, 0, 50, 50);
    // Both children cover this point and childAt() returns the topmost, so it tells the stacking
    // order. The child created later starts on top.
    ASSERT_EQ(parent.childAt(10, 10), second);

    QZViewSubViews::bringSubviewToFront(&parent, first);
    EXPECT_EQ(parent.childAt(10, 10), first);
    // Undoes the step before, so the checks below start with second on top again.
    QZViewSubViews::sendSubviewToBack(&parent, first);
    EXPECT_EQ(parent.childAt(10, 10), second);

    // A view of another parent, or none, changes nothing.
    QWidget other;
    auto *stranger = new QWidget(&other);
    QZViewSubViews::bringSubviewToFront(&parent, stranger);
    QZViewSubViews::bringSubviewToFront(&parent, nullptr);
    EXPECT_EQ(parent.childAt(10, 10), second);
    // The foreign view must not be adopted either: raising it by reparenting would pass the check
    // above and fail here.
    EXPECT_EQ(stranger->parentWidget(), &other);
}

// ---- Scrolling ---------------------------------------------------------------------

class QZScrollViewContentTest : public ::testing::Test
{
protected:
    // Builds a viewport of exactly 100 x 80 over a document of the given size. Every scroll test
    // must call it before touching the area, which is null until then.
    void makeArea(const QSize &document)
    {
        area = std::make_unique<QScrollArea>();
        // Hidden scroll bars take no room from the viewport but keep their ranges and values,
        // which the tests read.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setFrameShape(QFrame::NoFrame);
        // setWidget() takes ownership. The document keeps the size given here because the area
        // isn't told to resize its widget.
        auto *doc = new QWidget;
        doc->resize(document);
        area->setWidget(doc);
        area->resize(100, 80);
        area->show();
        // Lets the area lay itself out, so the scroll bar ranges are in place before a test
        // scrolls.
        QApplication::processEvents();
    }

    std::unique_ptr<QScrollArea> area;
};

TEST_F(QZScrollViewContentTest, ScrollsToTheEndsOfTheDocument)
{
    makeArea(QSize(300, 500));
    ASSERT_EQ(area->viewport()->size(), QSize(100, 80));

    // The bottom origin is document height less viewport height, 500 - 80 = 420.
    EXPECT_EQ(QZScrollViewContent::scrollToBottom(area.get()), QPointF(0, 420));
    EXPECT_EQ(area->verticalScrollBar()->value(), 420);
    // Only x changes, to 300 - 100 = 200; the 420 from the step before stays.
    EXPECT_EQ(QZScrollViewContent::scrollToRight(area.get()), QPointF(200, 420));
    EXPECT_EQ(area->horizontalScrollBar()->value(), 200);
    // For a scroll area the bounds start at the scrolled origin, so the centre is 420 plus half of
    // the 80 visible pixels.
    EXPECT_DOUBLE_EQ(QZViewGeometry::CenterBoundsY(area.get()), 420 + 40);
    EXPECT_EQ(QZScrollViewContent::scrollToTop(area.get()), QPointF(200, 0));
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);

    // The setter works backwards from the centre: 140 - 40 = 100.
    QZViewGeometry::setCenterBoundsY(area.get(), 140);
    EXPECT_EQ(area->verticalScrollBar()->value(), 100);
}

TEST_F(QZScrollViewContentTest, AShortDocumentAsksForANegativeOriginAndShowsItsStart)
{
    makeArea(QSize(100, 30));
    // The returned point is the origin asked for, 30 - 80 = -50, before any limiting. The scroll
    // bar stops at its minimum, so the document still shows from its start.
    EXPECT_EQ(QZScrollViewContent::scrollToBottom(area.get()), QPointF(0, -50));
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
}

TEST_F(QZScrollViewContentTest, ContentOffsetMovesTheOriginBackByThePoint)
{
    makeArea(QSize(300, 500));
    // The point is negated: an offset of (-30, -40) puts (30, 40) of the document at the top left.
    EXPECT_EQ(QZScrollViewContent::setContentOffset(area.get(), QPointF(-30, -40)), QPointF(30, 40));
    EXPECT_EQ(area->horizontalScrollBar()->value(), 30);
    EXPECT_EQ(area->verticalScrollBar()->value(), 40);
    EXPECT_EQ(QZScrollViewContent::documentSize(area.get()), QSizeF(300, 500));
}

// ---- Context-menu highlight ----------------------------------------------------

TEST(QZTableContextMenuHighlightTest, TablesWithTheSwitchOnDrawNoFrame)
{
    QWidget table;
    QPalette palette = table.palette();
    // Pure blue, so that the red channel alone can tell the frame from the white row.
    palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
    table.setPalette(palette);
    EXPECT_FALSE(QZTableContextMenuHighlight::disableGlobalSelectionEffect(&table));

    // Paints one row on a new white image at each call, so the two states of the switch can be
    // compared picture by picture.
    const auto paintRow = [&table] {
        QImage image(60, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QZTableContextMenuHighlight::drawContextMenuHighlightForRow(&table, &painter, QRectF(0, 0, 60, 20));
        painter.end();
        return image;
    };
    const QImage ordinary = paintRow();
    EXPECT_EQ(ordinary.pixelColor(30, 1).blue(), 255);
    // White has full blue as well, so the check above can't prove a frame; the low red here does.
    EXPECT_LT(ordinary.pixelColor(30, 1).red(), 128);
    // The middle of the row stays white: the highlight is an outline and not a fill.
    EXPECT_EQ(ordinary.pixelColor(30, 10), QColor(Qt::white));

    QZTableContextMenuHighlight::setDisableGlobalSelectionEffect(&table, true);
    EXPECT_TRUE(QZTableContextMenuHighlight::disableGlobalSelectionEffect(&table));
    QImage blank(60, 20, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(paintRow(), blank);

    // The switch belongs to each table.
    QWidget other;
    EXPECT_FALSE(QZTableContextMenuHighlight::disableGlobalSelectionEffect(&other));
}

// ---- Button colours ------------------------------------------------------------------

TEST(QZButtonColorTest, ColoursTheTitleAndFillsTheBackground)
{
    QPushButton button(QStringLiteral("关闭"));
    button.resize(60, 24);
    QZButtonColor::setTextColor(&button, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(0x12, 0x34, 0x56));

    QZButtonColor::setBackGroundColor(&button, QColor(0xFF, 0x82, 0x00));
    EXPECT_TRUE(button.isFlat());
    EXPECT_EQ(button.text(), QStringLiteral("关闭"));
    // grab() renders the button without showing it. The pixel read next is close to the corner,
    // away from the centred title.
    const QImage shot = button.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0xFF, 0x82, 0x00));
}

// ---- Market badge --------------------------------------------------------------------

TEST(QZMarketTypeLabelTest, NamesTheMarketOnItsColour)
{
    struct Case
    {
        const char *dataType;
        qint64 market;
        const char *text;
    };
    // Each row pairs a data type with the market that should give the same badge. Market 3 and
    // data type 99999 stand for values with no badge of their own, which fall back to HK.
    const Case cases[] = {{"20000", 2, "US"}, {"30001", 1, "SH"}, {"10000", 0, "HK"}, {"99999", 3, "HK"}, {"", 3, "HK"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataType);
        // The factories hand back bare pointers and get no parent here, so the test takes
        // ownership.
        std::unique_ptr<QLabel> byMarket(QZMarketTypeLabel::stockMarketTypeLabelWithMarketType(c.market));
        std::unique_ptr<QLabel> byType(
            QZMarketTypeLabel::stockMarketTypeLabelWithDataType(QString::fromLatin1(c.dataType)));
        for (QLabel *label : {byMarket.get(), byType.get()}) {
            EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(label->alignment(), Qt::AlignCenter);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            EXPECT_TRUE(label->autoFillBackground());
            EXPECT_EQ(label->font().pixelSize(), 10);
        }
        // Both ways in must agree on the colour as well as on the text.
        EXPECT_EQ(byMarket->palette().color(QPalette::Window), byType->palette().color(QPalette::Window));
    }
    std::unique_ptr<QLabel> us(QZMarketTypeLabel::stockMarketTypeLabelWithMarketType(2));
    std::unique_ptr<QLabel> sh(QZMarketTypeLabel::stockMarketTypeLabelWithMarketType(1));
    std::unique_ptr<QLabel> hk(QZMarketTypeLabel::stockMarketTypeLabelWithMarketType(0));
    // The colours are compared by which channel leads, so a shade may be tuned without breaking
    // the test as long as US stays bluish and SH clearly red.
    EXPECT_GT(us->palette().color(QPalette::Window).blue(), us->palette().color(QPalette::Window).red());
    EXPECT_GT(sh->palette().color(QPalette::Window).red(), 2 * sh->palette().color(QPalette::Window).green());
    EXPECT_NE(hk->palette().color(QPalette::Window), sh->palette().color(QPalette::Window));
}
