/*
 * Checks the rows of a popup menu and the line sample view by setting their state directly and
 * reading back colours, geometry and pixels. Menu rows get a data item, are switched between plain
 * and highlighted, and are then queried through their getters or painted into an image at two
 * pixels per point. That scale turns half-point insets and lines into whole pixel rows that can be
 * compared exactly. The line view is checked through the pen it builds and through one drawing at
 * normal scale.
 */
#include "uikit/popups/QZMenuDefaultCell.h"
#include "uikit/popups/QZMenuEditLineCell.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuSearchCell.h"
#include "uikit/popups/QZMenuSeparatorCell.h"
#include "uikit/views/QZLineTypeView.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The row drawn at twice the size on a transparent sheet, so half points show.
QImage renderRow(QWidget &row)
{
    // Pixel coordinates in the result are twice the row's points: a row of 100 by 28 gives 200 by
    // 56 pixels, with its centre at (100, 28).
    QImage image(row.size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    // Empty flags leave out both the window background and the child widgets. Pixels the row's own
    // painting does not touch therefore stay transparent, and label text cannot cover a sampled
    // pixel.
    row.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// QPixmap needs a running GUI application, so call this from inside a test, not from a static
// initialiser.
QPixmap swatch(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

TEST(QZMenuRowsTest, DefaultColoursAndTheVariantsHighlightedTitle)
{
    struct Case
    {
        const char *name;
        bool usETF;
        bool areaCode;
        QColor highlightedTitle;
    };
    const Case cases[] = {{"ordinary", false, false, Qt::white},
                          {"us etf", true, false, Qt::black},
                          {"area code", false, true, Qt::black}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QZMenuDefaultCell cell;
        cell.resize(100, 28);
        cell.setIsUSETF(c.usETF);
        cell.setIsLoginAreaCode(c.areaCode);
        cell.setDataItem(QZMenuItem::initWithTitle(QStringLiteral("港股")));
        EXPECT_EQ(cell.titleColor(), QColor(Qt::black));
        // The centre pixel shows the row's fill, since the title label is a child and is not
        // rendered.
        EXPECT_EQ(renderRow(cell).pixelColor(100, 28), QColor(Qt::white));
        cell.setHighLight(true);
        EXPECT_EQ(cell.titleColor(), c.highlightedTitle);
        EXPECT_EQ(renderRow(cell).pixelColor(100, 28), QColor(Qt::blue));
        cell.setHighLight(false);
        EXPECT_EQ(cell.titleColor(), QColor(Qt::black));
    }
}

TEST(QZMenuRowsTest, DisabledTitlesAreGreyAndOwnColoursApply)
{
    QZMenuDefaultCell cell;
    auto item = QZMenuItem::initWithTitle(QStringLiteral("A"));
    item->enabled = false;
    cell.setDataItem(item);
    EXPECT_EQ(cell.titleColor(), QZMenuDefaultCell::lightGrey());
    // Highlighting wins over the disabled grey: the title turns white although the item is still
    // disabled.
    cell.setHighLight(true);
    EXPECT_EQ(cell.titleColor(), QColor(Qt::white));
    cell.setHighLight(false);
    item->enabled = true;
    cell.setDataItem(item);
    cell.setTxtColor(QColor(10, 20, 30));
    EXPECT_EQ(cell.titleColor(), QColor(10, 20, 30));
    cell.setHighLightTxtColor(QColor(200, 0, 0));
    cell.setHighLight(true);
    EXPECT_EQ(cell.titleColor(), QColor(200, 0, 0));
}

TEST(QZMenuRowsTest, TitleLeadingFollowsTheIcon)
{
    QZMenuDefaultCell cell;
    cell.resize(120, 28);
    auto item = QZMenuItem::initWithTitle(QStringLiteral("A"));
    cell.setDataItem(item);
    // The title starts at 10 without an icon and at 30 with one; the label's real position must
    // agree with the computed leading.
    EXPECT_EQ(cell.titleLeading(), 10);
    EXPECT_EQ(cell.lblTitle()->x(), 10);
    EXPECT_TRUE(cell.imgView()->isHidden());
    item->showIcon = true;
    cell.setDataItem(item);
    EXPECT_EQ(cell.titleLeading(), 30);
    EXPECT_EQ(cell.lblTitle()->x(), 30);
    EXPECT_FALSE(cell.imgView()->isHidden());
}

TEST(QZMenuRowsTest, HighlightedIconsAndTheVariantsVanishingDetailIcon)
{
    // The item has normal images but no highlighted ones, which is the case where ordinary rows
    // and the variants differ.
    auto item = QZMenuItem::initWithTitle(QStringLiteral("A"));
    item->showDetailIcon = true;
    item->detailImage = swatch(Qt::green);
    item->image = swatch(Qt::red);
    {
        SCOPED_TRACE("ordinary rows keep their icons without highlighted ones");
        QZMenuDefaultCell cell;
        cell.setDataItem(item);
        cell.setHighLight(true);
        EXPECT_FALSE(cell.subImgView()->pixmap().isNull());
        EXPECT_FALSE(cell.imgView()->pixmap().isNull());
    }
    {
        SCOPED_TRACE("the variants show the highlighted detail icon, even none");
        QZMenuDefaultCell cell;
        cell.setIsUSETF(true);
        cell.setDataItem(item);
        cell.setHighLight(true);
        // With no highlighted detail image the variant shows an empty pixmap, where an ordinary
        // row falls back to the normal one. Removing the highlight must bring the normal icon
        // back.
        EXPECT_TRUE(cell.subImgView()->pixmap().isNull());
        cell.setHighLight(false);
        EXPECT_FALSE(cell.subImgView()->pixmap().isNull());
    }
    {
        SCOPED_TRACE("ordinary rows swap to the highlighted images");
        // A copy takes the highlighted image, so the item shared by the blocks above stays without
        // one.
        auto lit = std::make_shared<QZMenuItem>(*item);
        lit->highlightedDetailImage = swatch(Qt::yellow);
        QZMenuDefaultCell cell;
        cell.setDataItem(lit);
        cell.setHighLight(true);
        EXPECT_EQ(cell.subImgView()->pixmap().toImage().pixelColor(1, 1), QColor(Qt::yellow));
    }
}

TEST(QZMenuRowsTest, HighlightedFillLeavesHalfPointBands)
{
    // Highlighting trims half a point from the top and the bottom only: height 28 becomes 27
    // starting at 0.5, and the width is unchanged.
    EXPECT_EQ(QZMenuDefaultCell::fillRect(QRectF(0, 0, 100, 28), true), QRectF(0, 0.5, 100, 27));
    EXPECT_EQ(QZMenuDefaultCell::fillRect(QRectF(0, 0, 100, 28), false), QRectF(0, 0, 100, 28));
    QZMenuEditLineCell line;
    line.resize(80, 28);
    line.setHighLightBgColor(QColor(Qt::red));
    line.setHighLight(true);
    const QImage lit = renderRow(line);
    // The 28 points are pixel rows 0 to 55. The half-point bands are rows 0 and 55, left
    // transparent, and the red fill covers rows 1 to 54.
    EXPECT_EQ(lit.pixelColor(4, 0).alpha(), 0);
    EXPECT_EQ(lit.pixelColor(4, 1), QColor(Qt::red));
    EXPECT_EQ(lit.pixelColor(4, 55).alpha(), 0);
    EXPECT_EQ(lit.pixelColor(4, 54), QColor(Qt::red));
    line.setHighLight(false);
    const QImage plain = renderRow(line);
    EXPECT_EQ(plain.pixelColor(4, 0), QColor(Qt::white));
    EXPECT_EQ(plain.pixelColor(4, 55), QColor(Qt::white));
}

TEST(QZMenuRowsTest, SeparatorLineLiesHalfAPointAboveTheMiddle)
{
    // Half of height 8 is 4, less half a point gives 3.5. A line one point thick centred there
    // covers points 3 to 4, which are pixel rows 6 and 7 at double scale; rows 5 and 8 must keep
    // the background.
    EXPECT_EQ(QZMenuSeparatorCell::lineForBounds(QRectF(0, 0, 100, 8)), QLineF(0, 3.5, 100, 3.5));
    QZMenuSeparatorCell separator;
    separator.resize(100, 8);
    separator.setBgColor(QColor(Qt::white));
    const QImage image = renderRow(separator);
    const QColor grey = QZMenuDefaultCell::lightGrey();
    EXPECT_EQ(image.pixelColor(50, 6), grey);
    EXPECT_EQ(image.pixelColor(50, 7), grey);
    EXPECT_EQ(image.pixelColor(50, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 8), QColor(Qt::white));
}

TEST(QZMenuRowsTest, SearchRowShowsNameAndMarketInTheEnabledColour)
{
    QZMenuSearchCell cell;
    auto item = QZMenuItem::initWithCode(QStringLiteral("00700"), QStringLiteral("腾讯控股"), QStringLiteral("HK"));
    item->itemType = 1;
    cell.setDataItem(item);
    EXPECT_EQ(cell.lblTitle()->text(), QStringLiteral("00700"));
    EXPECT_EQ(cell.lblName()->text(), QStringLiteral("腾讯控股"));
    EXPECT_EQ(cell.lblMarket()->text(), QStringLiteral("HK"));
    cell.setHighLight(true);
    // The colour is read from the label's palette because the rendering helper does not draw child
    // labels.
    EXPECT_EQ(cell.lblName()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST(QZLineTypeViewTest, DefaultsAndDashPatterns)
{
    QZLineTypeView view;
    EXPECT_FALSE(view.isDash());
    EXPECT_EQ(view.lineWidth(), 2);
    EXPECT_EQ(view.lineIdx(), 1);
    EXPECT_EQ(view.linePen().color(), QColor(0xAA, 0xAA, 0xAA));
    // An empty list means a solid line. The other lengths scale with the width, as 12 and 4 at
    // width 2 against 6 and 2 at width 1, and a width of 0 still gives lengths above zero.
    EXPECT_TRUE(QZLineTypeView::dashLengths(0, 2).isEmpty());
    EXPECT_EQ(QZLineTypeView::dashLengths(1, 2), (QList<double>{12, 4}));
    EXPECT_EQ(QZLineTypeView::dashLengths(2, 1), (QList<double>{2, 2}));
    EXPECT_EQ(QZLineTypeView::dashLengths(3, 0), (QList<double>{6, 2, 2, 2}));
    EXPECT_EQ(QZLineTypeView::dashLengths(7, 1), (QList<double>{6, 2}));
    // Dashed samples cut the width to whole points.
    view.setLineWidth(2.7);
    view.setLineIdx(2);
    EXPECT_EQ(view.linePen().widthF(), 2);
    // QPen measures dashes in pen widths, so 2 and 2 on a pen of width 2 draws 4 points on and 4
    // off.
    EXPECT_EQ(view.linePen().dashPattern(), (QList<qreal>{2, 2}));
    view.setLineIdx(0);
    EXPECT_EQ(view.linePen().style(), Qt::SolidLine);
    // The cut to 2 applies only to the dashed pen; the view still holds 2.7 and the solid pen uses
    // it in full.
    EXPECT_EQ(view.linePen().widthF(), 2.7);
}

TEST(QZLineTypeViewTest, DrawsOneLineAtHalfHeight)
{
    QZLineTypeView view;
    view.resize(40, 10);
    view.setLineIdx(0);
    view.setLineWidth(2);
    view.setLineColor(QColor(Qt::black));
    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Half of height 10 is 5, so a line of width 2 covers 4 to 6, which is pixel rows 4 and 5.
    // Rows 1 and 8 lie clear of it and show that only one line is drawn.
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(20, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 8), QColor(Qt::white));
}
