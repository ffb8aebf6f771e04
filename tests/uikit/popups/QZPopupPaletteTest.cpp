#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZTextContrast.h"

#include "common/QZThemeKeys.h"
#include "uikit/popups/QZPopupPalette.h"

#include <QMenu>

namespace {

// The skin switched and the program's menus set to it, as the main window's
// build does; the platform's menu colours come back after.
class QZPopupPaletteTest : public QZSetterFixture
{
protected:
    void TearDown() override
    {
        QApplication::setPalette(m_platformMenus, "QMenu");
        QZSetterFixture::TearDown();
    }

    static void useSkin(qint64 skinID)
    {
        applySkin(skinID);
        qz::applySkinToMenus();
    }

    const QPalette m_platformMenus = QApplication::palette("QMenu");
};

// A list's row menu: its owner paints the skin's background and sets only
// that, as the lists do; the menu takes it and must still read.
TEST_F(QZPopupPaletteTest, ARowMenuReadsOnItsOwnersBackgroundInBothSkins)
{
    // Made under the white skin, before any switch: it follows the switches.
    QWidget owner;
    auto *menu = new QMenu(&owner);
    menu->addAction(QStringLiteral("股票预警"));
    menu->addAction(QStringLiteral("删除自选"));
    for (const qint64 skinID : {1, 0, 1}) {
        SCOPED_TRACE(skinID);
        useSkin(skinID);
        QPalette own = owner.palette();
        own.setColor(QPalette::Window, skin()->colorForName(qz::kTheme_kmain_bg));
        owner.setPalette(own);
        menu->popup(QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const auto [contrast, background] = qzTextContrast(menu);
        EXPECT_EQ(background < 128, skinID == 1) << background;
        EXPECT_GE(contrast, 120);
        EXPECT_EQ(menu->palette().color(QPalette::ButtonText),
                  skin()->colorForName(qz::kTheme_t_main));
        menu->hide();
    }
}

// A menu whose owner sets no colours is, once shown, the skin's pop-up, as
// its theme menus are.
TEST_F(QZPopupPaletteTest, AMenuOfAPlainOwnerIsTheSkinsPopUp)
{
    for (const qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        useSkin(skinID);
        QMenu menu;
        menu.addAction(QStringLiteral("交易"));
        menu.popup(QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        EXPECT_EQ(menu.palette().color(QPalette::Window), skin()->colorForName(qz::kTheme_pop_bg));
        EXPECT_EQ(menu.palette().color(QPalette::Highlight),
                  skin()->colorForName(qz::kTheme_grid_selected));
        EXPECT_EQ(menu.palette().color(QPalette::Disabled, QPalette::ButtonText),
                  skin()->colorForName(qz::kTheme_t_inenable));
        EXPECT_GE(qzTextContrast(&menu).first, 120);
    }
}

} // namespace
