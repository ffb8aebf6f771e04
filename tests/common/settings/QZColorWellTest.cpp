/*
 * Tests the colour well together with its pop-up palette, from the mouse click that opens it to
 * the report of the chosen swatch. A pick sets the well's colour, emits colorChanged if the colour
 * differs, tells the delegate once and closes the pop-up. Layout is checked by exact numbers and
 * drawing by pixels of grabbed images. Colours and their saved texts are parallel lists, indexed
 * by row * 6 + column.
 */
#include "common/settings/QZColorPickerView.h"
#include "common/settings/QZColorPopover.h"
#include "common/settings/QZColorSwatchMatrix.h"
#include "common/settings/QZColorWell.h"
#include "common/settings/QZColorWellDelegate.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One delegate call as it arrived. The well pointer is only compared, not owned.
struct QZColorWellPick
{
    QZColorWell *well;
    QColor color;
    QString text;
};

// Appends each call instead of keeping the last, so a pick reported twice shows up as a size of 2.
class QZColorWellRecorder : public QZColorWellDelegate
{
public:
    void colorWell(QZColorWell *well, const QColor &color, const QString &text) override
    {
        picks.append({well, color, text});
    }
    QList<QZColorWellPick> picks;
};

// A well in a small window, with a delegate, as the broker monitor holds one.
class QZColorWellTest : public ::testing::Test
{
protected:
    // The window must be exposed before a test starts, since the tests click the well and compare
    // its position on the screen.
    void SetUp() override
    {
        m_host.resize(300, 80);
        m_well.setGeometry(120, 10, 44, 23);
        m_well.setDelegate(&m_delegate);
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    void openPalette()
    {
        QTest::mouseClick(&m_well, Qt::LeftButton);
        ASSERT_TRUE(m_well.isPopoverShown());
    }

    // Clicks a swatch of the open palette.
    void clickSwatch(qint32 row, qint32 column)
    {
        // The matrix belongs to the pop-up view, so the palette must be open before a swatch is
        // clicked.
        QZColorSwatchMatrix *matrix = m_well.popoverView()->matrix();
        QTest::mouseClick(matrix, Qt::LeftButton, {},
                          matrix->cellFrameAtRow(row, column).center().toPoint());
    }

    static QImage wellImage(QZColorWell &well) { return well.grab().toImage(); }

    QWidget m_host;
    // Declared after its parent, so it's destroyed first and has left the child list before m_host
    // deletes its children. In the other order the parent would delete a member object.
    QZColorWell m_well{&m_host};
    QZColorWellRecorder m_delegate;
};

TEST_F(QZColorWellTest, PaletteHasThirtySwatchesEndingInNoColour)
{
    const QList<QColor> &colors = QZColorWell::colorsForPopover();
    const QStringList &texts = QZColorWell::colorsForSave();
    ASSERT_EQ(colors.size(), 30);
    ASSERT_EQ(texts.size(), 30);
    // Stops before the last entry: its text is a marker that QColor can't parse, so the clear
    // colour is checked separately below.
    for (int i = 0; i + 1 < texts.size(); ++i)
        EXPECT_EQ(colors.at(i), QColor(texts.at(i))) << qPrintable(texts.at(i));
    EXPECT_EQ(texts.at(0), QStringLiteral("#55C1FF"));
    EXPECT_EQ(texts.at(11), QStringLiteral("#EF5FA7"));
    EXPECT_EQ(texts.at(28), QStringLiteral("#000001"));
    EXPECT_EQ(texts.at(29), QStringLiteral("#######"));
    EXPECT_TRUE(QZColorWell::isClearColor(colors.at(29)));
    EXPECT_FALSE(QZColorWell::isClearColor(colors.at(28)));
}

TEST_F(QZColorWellTest, PopUpHasTheSwatchGridsSize)
{
    EXPECT_TRUE(QZColorWell::isClearColor(m_well.color()));
    EXPECT_FALSE(m_well.isPopoverShown());
    openPalette();
    // Six swatches of 37 with five 1 point gaps make 227, and five rows of 20 with four gaps make
    // 104. A margin of 5 on each side gives 237 by 114.
    EXPECT_EQ(m_well.popover()->size(), QSize(237, 114));
    QZColorSwatchMatrix *matrix = m_well.popoverView()->matrix();
    EXPECT_EQ(matrix->geometry(), QRect(5, 5, 227, 104));
    EXPECT_EQ(matrix->rowCount(), 5);
    EXPECT_EQ(matrix->colCount(), 6);
    EXPECT_EQ(matrix->cellFrameAtRow(0, 0), QRectF(0, 0, 37, 20));
    // Column 5 starts at 5 * 38 = 190 and row 4 at 4 * 21 = 84, a step being the swatch plus its
    // gap.
    EXPECT_EQ(matrix->cellFrameAtRow(4, 5), QRectF(190, 84, 37, 20));
    // Below the well, centred on it.
    const QRect wellOnScreen(m_well.mapToGlobal(QPoint(0, 0)), m_well.size());
    EXPECT_GT(m_well.popover()->geometry().top(), wellOnScreen.bottom());
    // Rounding of odd and even widths may shift the centre by one pixel.
    EXPECT_LE(qAbs(m_well.popover()->geometry().center().x() - wellOnScreen.center().x()), 1);
}

TEST_F(QZColorWellTest, PickerLayoutFollowsTheSwatches)
{
    EXPECT_EQ(QZColorPickerView::matrixFrame(5, 6, {37, 20}), QRectF(5, 5, 227, 104));
    EXPECT_EQ(QZColorPickerView::viewFrame(5, 6, {37, 20}), QRectF(0, 0, 237, 114));
    EXPECT_EQ(QZColorPickerView::matrixFrame(1, 1, {10, 10}), QRectF(5, 5, 10, 10));
    // Three columns of 10 with two gaps give 32, and two rows of 8 with one gap give 17.
    EXPECT_EQ(QZColorPickerView::matrixFrame(2, 3, {10, 8}), QRectF(5, 5, 32, 17));
}

TEST_F(QZColorWellTest, ChoosingASwatchReportsItsText)
{
    const struct
    {
        qint32 row, column;
        const char *text;
    } cases[] = {{0, 0, "#55C1FF"}, {4, 4, "#000001"}, {2, 3, "#F9BA00"}, {4, 5, "#######"}};

    // One spy covers all four picks. Each row differs from the colour before it, so each must
    // count as a change.
    QSignalSpy changes(&m_well, &QZColorWell::colorChanged);
    for (const auto &c : cases) {
        m_delegate.picks.clear();
        openPalette();
        clickSwatch(c.row, c.column);
        EXPECT_FALSE(m_well.isPopoverShown()) << c.text;
        ASSERT_EQ(m_delegate.picks.size(), 1) << c.text;
        const QZColorWellPick &pick = m_delegate.picks.first();
        EXPECT_EQ(pick.well, &m_well);
        EXPECT_EQ(pick.text, QString::fromLatin1(c.text));
        EXPECT_EQ(pick.color, m_well.color());
        // Swatches are numbered row by row: row 2, column 3 is entry 15, and row 4, column 5 is
        // the last, entry 29.
        EXPECT_EQ(m_well.color(), QZColorWell::colorsForPopover().at(c.row * 6 + c.column));
    }
    // The well started clear and ended clear: four changes, the last back to clear.
    EXPECT_EQ(changes.count(), 4);
    EXPECT_TRUE(QZColorWell::isClearColor(changes.last().first().value<QColor>()));
}

TEST_F(QZColorWellTest, ClickBetweenSwatchesDoesNothing)
{
    openPalette();
    QZColorSwatchMatrix *matrix = m_well.popoverView()->matrix();
    // The 1 point gap right of the first swatch.
    QTest::mouseClick(matrix, Qt::LeftButton, {}, QPoint(37, 10));
    // The first swatch covers x 0 to 36 and the next starts at 38, so x 37 hits neither. A miss
    // leaves the palette open for another try.
    EXPECT_TRUE(m_well.isPopoverShown());
    EXPECT_TRUE(m_delegate.picks.isEmpty());
    EXPECT_TRUE(QZColorWell::isClearColor(m_well.color()));
}

TEST_F(QZColorWellTest, DisabledWellDoesNotOpen)
{
    m_well.setEnabled(false);
    QTest::mouseClick(&m_well, Qt::LeftButton);
    EXPECT_FALSE(m_well.isPopoverShown());
}

TEST_F(QZColorWellTest, ClickOnTheWellClosesTheOpenPopUp)
{
    openPalette();
    QTest::mouseClick(&m_well, Qt::LeftButton);
    EXPECT_FALSE(m_well.isPopoverShown());

    // On a real screen the open pop-up sees that click first; it closes and
    // keeps the click from reaching the well, which would open it again.
    openPalette();
    QZColorPopover *popover = m_well.popover();
    // The press goes to the pop-up at a point outside it but over the well, in the pop-up's own
    // coordinates.
    const QPoint onWell = popover->mapFromGlobal(m_well.mapToGlobal(QPoint(10, 10)));
    QTest::mousePress(popover, Qt::LeftButton, {}, onWell);
    EXPECT_FALSE(m_well.isPopoverShown());
    EXPECT_TRUE(popover->testAttribute(Qt::WA_NoMouseReplay));

    // A click elsewhere closes it and is passed on.
    openPalette();
    // The attribute must be cleared on reopening. Left set from the previous close, it would
    // swallow a click meant for another control.
    EXPECT_FALSE(popover->testAttribute(Qt::WA_NoMouseReplay));
    QTest::mousePress(popover, Qt::LeftButton, {}, popover->mapFromGlobal(m_host.mapToGlobal(QPoint(5, 60))));
    EXPECT_FALSE(m_well.isPopoverShown());
    EXPECT_FALSE(popover->testAttribute(Qt::WA_NoMouseReplay));
}

TEST_F(QZColorWellTest, WellWithoutDelegateStillTakesTheColour)
{
    m_well.setDelegate(nullptr);
    QSignalSpy changes(&m_well, &QZColorWell::colorChanged);
    openPalette();
    clickSwatch(1, 2);
    EXPECT_FALSE(m_well.isPopoverShown());
    // Row 1, column 2 is entry 8 of the palette.
    EXPECT_EQ(m_well.color(), QColor(QStringLiteral("#61D836")));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(m_well.property("color").value<QColor>(), QColor(QStringLiteral("#61D836")));
}

TEST_F(QZColorWellTest, PresetTellsTheBindingButNotTheDelegate)
{
    QSignalSpy changes(&m_well, &QZColorWell::colorChanged);
    m_well.setColorAndClose(QColor(QStringLiteral("#FF9200")));
    EXPECT_EQ(m_well.color(), QColor(QStringLiteral("#FF9200")));
    EXPECT_EQ(changes.count(), 1);
    // Presetting a colour from code isn't a pick, so the delegate must not hear of it.
    EXPECT_TRUE(m_delegate.picks.isEmpty());
    // The same colour again is no change.
    m_well.setColorAndClose(QColor(QStringLiteral("#FF9200")));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(QZColorWellTest, DrawingGeometryFollowsTheWellsNumbers)
{
    const QZColorWell::Drawing d = QZColorWell::drawingForSize({44, 23});
    // Inset by 1 and moved 1 point up.
    EXPECT_EQ(d.outerBox, QRectF(1, 0, 42, 21));
    EXPECT_EQ(d.innerBox, QRectF(3, 2, 38, 17));
    EXPECT_EQ(d.edge, QRectF(1.5, 0.5, 41, 20));
    // From the bottom left to the top right of the outer box.
    EXPECT_EQ(d.noColorDiagonal, QLineF(1, 21, 43, 0));
    // Half a point below the outer box.
    EXPECT_EQ(d.bottomLine, QLineF(1, 21.5, 43, 21.5));
}

TEST_F(QZColorWellTest, WellShowsItsColourOrNoColour)
{
    // Clear: white with a red diagonal.
    QImage image = wellImage(m_well);
    // The diagonal falls 21 over a width of 42, so at x 8 it passes near y 17.5 and this pixel is
    // clear of it. At x 22 it passes y 10.5, which is the pixel read next.
    EXPECT_EQ(image.pixelColor(8, 15), QColor(Qt::white));
    const QColor onDiagonal = image.pixelColor(22, 10);
    EXPECT_GT(onDiagonal.red(), 200);
    EXPECT_LT(onDiagonal.green(), 150);

    m_well.setColor(QColor(QStringLiteral("#0076BA")));
    image = wellImage(m_well);
    EXPECT_EQ(image.pixelColor(22, 10), QColor(QStringLiteral("#0076BA")));
    EXPECT_EQ(image.pixelColor(1, 10).rgb(), QColor(QStringLiteral("#dadada")).rgb());

    m_well.setEnabled(false);
    image = wellImage(m_well);
    // A disabled well hides its colour: the same point that was blue now shows grey, and the edge
    // turns grey too.
    EXPECT_EQ(image.pixelColor(22, 10).rgb(), qRgb(230, 230, 230));
    EXPECT_EQ(image.pixelColor(1, 10).rgb(), qRgb(191, 191, 191));
}

TEST_F(QZColorWellTest, SwatchesShowTheirColoursAndNoColourCrossed)
{
    openPalette();
    QZColorSwatchMatrix *matrix = m_well.popoverView()->matrix();
    const QImage image = matrix->grab().toImage();
    const QPoint firstCentre = matrix->cellFrameAtRow(0, 0).center().toPoint();
    EXPECT_EQ(image.pixelColor(firstCentre), QColor(QStringLiteral("#55C1FF")));
    EXPECT_EQ(image.pixelColor(matrix->cellFrameAtRow(3, 4).center().toPoint()),
              QColor(QStringLiteral("#B51600")));
    // The gap between swatches is the light grey ground.
    EXPECT_EQ(image.pixelColor(37, 10), QColor(252, 252, 252));
    // The clear swatch: a red line from its top right to its bottom left.
    const QRectF clear = matrix->cellFrameAtRow(4, 5);
    // Looks one pixel above and below the point, since rounding and smoothing can move the line by
    // a pixel.
    const auto redNear = [&image](const QPoint &at) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = image.pixelColor(at + QPoint(0, dy));
            if (c.red() > 200 && c.green() < 120)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(redNear(clear.center().toPoint()));
    // The swatch is 37 wide and 20 high, so 4 points in from the corner the line has dropped by
    // about 2. Three points along it prove that it spans the whole swatch.
    EXPECT_TRUE(redNear((clear.topRight() + QPointF(-4, 2)).toPoint()));
    EXPECT_TRUE(redNear((clear.bottomLeft() + QPointF(4, -2)).toPoint()));
    EXPECT_EQ(image.pixelColor((clear.topLeft() + QPointF(4, 4)).toPoint()), QColor(252, 252, 252));
    m_well.popover()->close();
}

} // namespace
