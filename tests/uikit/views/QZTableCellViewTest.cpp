/*
 * Checks three cell widgets by changing their colours and reading the result back through getters
 * or from a rendered image. The flash tests move time on through m_scheduler from the fixture, so
 * the fall-back is checked to the exact tick without waiting. Painting is read from picture(),
 * where zero alpha means nothing was drawn at that spot.
 */
#include "tests/common/settings/QZSetterTestFixture.h"

#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZTableCellView.h"
#include "uikit/views/QZTbHoverLineCell.h"
#include "uikit/views/QZWinBottomView.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainterPath>

namespace {

class QZTableCellViewTest : public QZSetterFixture
{
protected:
    static QImage picture(QWidget &view)
    {
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // DrawWindowBackground is left out of the flags, so the palette's window colour cannot
        // cover the transparent fill where the widget paints nothing.
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

TEST_F(QZTableCellViewTest, ThreeFlashesHalfASecondApartKeepTheGradientUntilASecondAfterTheThird)
{
    QZTableCellView cell;
    cell.setDefBgColor(QColor(Qt::white));
    cell.setGradientBeginColor(QColor(Qt::white));
    for (int flash = 0; flash < 3; ++flash) {
        // The first pass does not advance, so the flashes fall at 0, 500 and 1000.
        if (flash)
            m_scheduler.advance(500);
        cell.setBackGroundColor(QColor(Qt::red));
        cell.changeBgLater();
    }
    EXPECT_EQ(cell.gradientColors(), (QList<QColor> {QColor(Qt::white), QColor(Qt::red)}));
    // The first flash alone would fall back at 1000 and the second at 1500; the third has to move
    // that to 2000. This step stops at 1999.
    m_scheduler.advance(999);
    EXPECT_TRUE(cell.hasGradient());
    m_scheduler.advance(1);
    EXPECT_FALSE(cell.hasGradient());
    EXPECT_TRUE(cell.gradientColors().isEmpty());
    EXPECT_EQ(cell.layerBackgroundColor(), QColor(Qt::white));

    // A later flash starts a new fall-back.
    cell.setBackGroundColor(QColor(Qt::green));
    cell.changeBgLater();
    m_scheduler.advance(1000);
    EXPECT_FALSE(cell.hasGradient());
}

TEST_F(QZTableCellViewTest, WithoutColoursTheFlashShowsNothingOrStays)
{
    QZTableCellView noBegin;
    noBegin.setBackGroundColor(QColor(Qt::red));
    // A gradient can be reported while its colour list is empty, so hasGradient() alone does not
    // promise two colours.
    EXPECT_TRUE(noBegin.hasGradient());
    EXPECT_TRUE(noBegin.gradientColors().isEmpty());

    QZTableCellView noDefault;
    noDefault.setGradientBeginColor(QColor(Qt::white));
    noDefault.setBackGroundColor(QColor(Qt::red));
    noDefault.changeBgLater();
    // With no default colour there is nothing to fall back to, so twice the delay changes nothing.
    m_scheduler.advance(2000);
    EXPECT_TRUE(noDefault.hasGradient());
    EXPECT_FALSE(noDefault.layerBackgroundColor().isValid());

    // A cell gone before its fall-back is left alone.
    auto *gone = new QZTableCellView;
    gone->setDefBgColor(QColor(Qt::white));
    gone->changeBgLater();
    delete gone;
    m_scheduler.advance(2000);
}

TEST_F(QZTableCellViewTest, TheGradientRunsLeftToRightBehindTheChildren)
{
    QZTableCellView cell;
    cell.resize(100, 20);
    cell.setGradientBeginColor(QColor(0, 0, 255));
    cell.setBackGroundColor(QColor(255, 0, 0));
    auto *child = new QWidget(&cell);
    // Covers x 40 to 59: the sample at 50 hits the child, those at 5 and 99 the cell itself.
    child->setGeometry(40, 0, 20, 20);
    child->setAutoFillBackground(true);
    QPalette palette = child->palette();
    palette.setColor(QPalette::Window, Qt::green);
    child->setPalette(palette);

    const QImage image = picture(cell);
    EXPECT_EQ(image.pixelColor(5, 10), QColor(0, 0, 255)); // before the first stop at 0.2
    // Between pure blue and pure red the two channels add up to 255 at any mix.
    EXPECT_EQ(image.pixelColor(99, 10).red(), 255 - image.pixelColor(99, 10).blue());
    EXPECT_GT(image.pixelColor(99, 10).red(), 240);
    EXPECT_EQ(image.pixelColor(5, 2), image.pixelColor(5, 18)); // horizontal
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::green));
}

TEST_F(QZTableCellViewTest, TheBottomBarRoundsOnlyItsLowerCornersByFive)
{
    QZWinBottomView bar;
    bar.resize(100, 30);
    bar.setBackgroundColor(QColor(Qt::blue));
    QImage image = picture(bar);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(99, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(50, 29), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(0, 29).alpha(), 0);
    EXPECT_EQ(image.pixelColor(99, 29).alpha(), 0);
    // With height 30 and radius 5 the curve starts at y = 25, so 24 is the last full pixel on the
    // edge.
    EXPECT_EQ(image.pixelColor(0, 24), QColor(Qt::blue));
    EXPECT_EQ(QZWinBottomView::outline(QSizeF(100, 30)).boundingRect(), QRectF(0, 0, 100, 30));

    bar.setBackgroundColor(QColor());
    image = picture(bar);
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::green));
}

TEST_F(QZTableCellViewTest, TheHoverLineShowsOnlyWhileTheMouseIsOverTheCell)
{
    QZTbHoverLineCell cell;
    auto *line = new DrawViewBgColor(QRect(0, 19, 100, 1), QColor(Qt::gray), &cell);
    cell.setBottomLine(line);
    cell.awakeFromNib();
    EXPECT_EQ(line->bgColor(), QColor(Qt::transparent));
    EXPECT_EQ(cell.hoverColor(), QColor(0x7D, 0xC4, 0xFF));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&cell, &enter);
    EXPECT_EQ(line->bgColor(), QColor(0x7D, 0xC4, 0xFF));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&cell, &leave);
    EXPECT_EQ(line->bgColor(), QColor(Qt::transparent));

    QCoreApplication::sendEvent(&cell, &enter);
    // Flag and line are separate: setting the flag on a lit cell turns the line transparent while
    // isHover() reads true.
    cell.setIsHover(true);
    EXPECT_TRUE(cell.isHover());
    EXPECT_EQ(line->bgColor(), QColor(Qt::transparent));
}

} // namespace
