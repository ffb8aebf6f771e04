/*
 * Checks the title and image frames that Layout::frames computes, with plain numbers and no
 * widgets. buttonInput builds the input, the first test compares raw frames, the second passes
 * them through QZFlipGeometry::toQt, and the third limits the title's width. Frames measure y
 * upward from the button's bottom edge while Qt measures it downward from the top, so the first
 * two tests expect different y values for the same input.
 */
#include "uikit/QZFlipGeometry.h"
#include "uikit/views/QZButtonLayout.h"

#include <gtest/gtest.h>

namespace {

using Layout = qz::QZButtonLayout;

// An image width of 0 means no image. currentWidth starts equal to the button's width, so it adds
// no limit of its own until a test lowers it.
Layout::Input buttonInput(QSizeF size, QSizeF text, double image, bool vertical = false,
                          bool customMargin = false)
{
    Layout::Input input;
    input.size = size;
    input.textSize = text;
    input.hasImage = image > 0;
    input.imageWidth = image;
    input.vertical = vertical;
    input.customMargin = customMargin;
    input.currentWidth = size.width();
    return input;
}

} // namespace

// The expected title width is the text width plus 10, cut to a whole number: 30.6 gives 40. With a
// vertical image, 17 + 2 + 24 = 43 leaves 21 of 64; half of that, 10.5, puts the title at 10 and
// the image at 10 + 17 + 2 = 29. The custom margin widens that gap from 2 to 10.
TEST(QZButtonLayoutTest, FramesInTheButtonsOwnMeasure)
{
    const struct
    {
        const char *name;
        Layout::Input input;
        QRectF title;
        QRectF image;
    } cases[] = {
        {"horizontal with image", buttonInput({80, 24}, {30, 17}, 16), {28, 3, 40, 17}, {11.5, 4, 16, 16}},
        {"vertical with image", buttonInput({64, 64}, {30, 17}, 24, true), {0, 10, 64, 17}, {20, 29, 24, 24}},
        {"vertical, wide gap", buttonInput({64, 64}, {30, 17}, 24, true, true), {0, 6, 64, 17}, {20, 33, 24, 24}},
        {"horizontal, no image", buttonInput({80, 24}, {30.6, 17.4}, 0), {19, 3, 40, 17}, {}},
        {"vertical, no image", buttonInput({64, 25}, {30, 17}, 0, true), {0, 4, 64, 17}, {}},
        // Odd remainders are dropped toward zero, also below zero.
        {"title taller than button", buttonInput({81, 10}, {30, 17}, 0), {20, -3, 40, 17}, {}},
    };
    for (const auto &c : cases) {
        const Layout::Frames frames = Layout::frames(c.input);
        EXPECT_EQ(frames.title, c.title) << c.name;
        if (c.input.hasImage) {
            EXPECT_EQ(frames.image, c.image) << c.name;
        }
    }
}

TEST(QZButtonLayoutTest, WorkedExamplesInQtRectangles)
{
    const Layout::Frames horizontal = Layout::frames(buttonInput({80, 24}, {30, 17}, 16));
    EXPECT_EQ(QZFlipGeometry::toQt(horizontal.image, 24, false), QRectF(11.5, 4, 16, 16));
    // The flip is height - y - frame height, here 24 - 4 - 16 = 4. The half pixel in x survives
    // it, and toRect then rounds 11.5 to 12.
    EXPECT_EQ(QZFlipGeometry::toQt(horizontal.image, 24, false).toRect(), QRect(12, 4, 16, 16));
    EXPECT_EQ(QZFlipGeometry::toQt(horizontal.title, 24, false).toRect(), QRect(28, 4, 40, 17));

    const Layout::Frames vertical = Layout::frames(buttonInput({64, 64}, {30, 17}, 24, true));
    EXPECT_EQ(QZFlipGeometry::toQt(vertical.title, 64, false).toRect(), QRect(0, 37, 64, 17));
    EXPECT_EQ(QZFlipGeometry::toQt(vertical.image, 64, false).toRect(), QRect(20, 11, 24, 24));
}

TEST(QZButtonLayoutTest, TitleIsLimitedToTheButtonAndTheLastLaidOutWidth)
{
    // Wider than the button: the button's width, the label cuts the tail.
    Layout::Frames wide = Layout::frames(buttonInput({60, 24}, {200, 17}, 0));
    EXPECT_EQ(wide.title, QRectF(0, 3, 60, 17));

    Layout::Frames withImage = Layout::frames(buttonInput({60, 24}, {200, 17}, 16));
    EXPECT_EQ(withImage.image, QRectF(-8.5, 4, 16, 16));
    EXPECT_EQ(withImage.title.width(), 60);

    // Never laid out: the last width is zero, so is the title's.
    Layout::Input never = buttonInput({80, 24}, {30, 17}, 0);
    never.currentWidth = 0;
    EXPECT_EQ(Layout::frames(never).title.width(), 0);
    never.currentWidth = 25;
    EXPECT_EQ(Layout::frames(never).title.width(), 25);
}
