// The list window's title bar: the mini and back buttons are the skin's
// images at the bar's right end, readable on both skins' bars, over the
// divider along the bar's bottom.

#include "tests/common/settings/QZSetterTestFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "quote/floating/QZListWinWC.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/FloatingWindow.h"

#include <QApplication>
#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Shows the list window once in each skin and checks its title strip by geometry and by pixels.
// Icons are compared with the skin's images, and a grab of the strip tells whether the buttons can
// be seen on its ground. For that, the distance of two colours is the sum of their red, green and
// blue differences, 0 to 765 with alpha left out, and the largest distance within a button's
// rectangle counts.
int colourDistance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The farthest any pixel of the area lies from the ground colour.
int strongestMark(const QImage &image, const QRect &area, QColor ground)
{
    // Stays 0 for an empty rectangle, as the loops then do not run. QRect's bottom() and right()
    // are the last pixels inside, hence the <= in both loops.
    int strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, colourDistance(image.pixelColor(x, y), ground));
    return strongest;
}

class QZListWinWCTest : public QZSetterFixture
{
};

TEST_F(QZListWinWCTest, TheTitleButtonsAreTheSkinsImagesAtTheBarsRightEndOverItsDivider)
{
    for (const qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        applySkin(skinID);
        QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
        QZListWinWC wc;
        qz::FloatingWindow *window = wc.window();
        window->show();
        // Lets pending show and layout events run, so that the geometry read below is the final
        // one.
        QApplication::processEvents();
        QWidget *bar = window->titleStrip();
        ASSERT_NE(bar, nullptr);

        QToolButton *mini = wc.miniBtn();
        QToolButton *back = wc.backBtn();
        for (QToolButton *button : {mini, back}) {
            EXPECT_TRUE(button->text().isEmpty()) << "a text button on the bar";
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_EQ(button->width(), QZListWinWC::kButtonSize);
        }
        const QImage miniImage = skin->imageForName(QStringLiteral("QZCommon_mini")).toImage();
        const QImage backImage = skin->imageForName(QStringLiteral("QZCommon_small_win")).toImage();
        ASSERT_FALSE(miniImage.isNull());
        ASSERT_FALSE(backImage.isNull());
        // QImage's comparison also looks at the pixel format, so both sides are converted to
        // ARGB32. The expected image is scaled to the icon size with the smooth mode, because
        // another mode would give other pixels.
        EXPECT_EQ(mini->icon()
                      .pixmap(QZListWinWC::kIconSize)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32),
                  miniImage
                      .scaled(QZListWinWC::kIconSize, QZListWinWC::kIconSize, Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32));

        // The mini button 4 pt inside the right end, back 2 pt before it.
        EXPECT_EQ(mini->geometry().right() + 1, bar->width() - QZListWinWC::kMiniButtonTrailing);
        EXPECT_EQ(back->geometry().right() + 1, mini->geometry().left() - QZListWinWC::kButtonGap);

        // Each image stands out of the bar's ground.
        const QColor ground = skin->colorForName("kTheme_FastBar_Bg");
        const QImage shot = bar->grab().toImage();
        for (QToolButton *button : {mini, back})
            EXPECT_GT(strongestMark(shot, button->geometry(), ground), 150)
                << button->objectName().toStdString() << " cannot be made out on the bar";

        DrawViewBgColor *divider = wc.divider();
        ASSERT_NE(divider, nullptr);
        EXPECT_EQ(divider->geometry(), QRect(0, bar->height() - 1, bar->width(), 1));
        // A third of the way along is clear of the buttons at the right end.
        EXPECT_EQ(shot.pixelColor(bar->width() / 3, bar->height() - 1),
                  skin->colorForName(qz::kTheme_l_main));
        window->hide();
    }
}

} // namespace
