/*
 * Paints a menu with its submenu open into one PNG per skin. shoot applies the skin, builds and
 * styles both menus, opens the submenu by a simulated hover and a step of the scheduler, then
 * draws both windows onto one grey sheet where they stand on the screen. The skin has to come
 * first, because the colours are read from it while styling. The test fails if a window doesn't
 * open or the file can't be saved; the picture itself isn't compared with anything.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZThemeKeys.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuTableView.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/views/QZBorderlessWindow.h"

#include <QPainter>
#include <QPainterPath>

// A menu with its submenu open, one picture per skin.
class QZMenusScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    static QPixmap arrow(const QColor &color)
    {
        QPixmap pixmap(16, 16);
        // A new pixmap's contents are undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(6, 4);
        path.lineTo(11, 8);
        path.lineTo(6, 12);
        painter.setPen(QPen(color, 1.5));
        painter.drawPath(path);
        return pixmap;
    }

    static void style(QZMenuWindowCtr &menu, double width)
    {
        menu.setTxtColor(skin()->colorForName(qz::kTheme_t_main));
        menu.setBgColor(skin()->colorForName(qz::kTheme_kmain_bg));
        // Hover and highlight colours are the same in both skins; only text and background follow
        // the skin.
        menu.setHoverColor(QColor(0x46, 0x98, 0xFB));
        menu.setHighLightColor(QColor(Qt::white));
        menu.setFrame(QRectF(0, 0, width, 40));
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        auto lines = std::make_shared<QZMenuWindowCtr>();
        style(*lines, 90);
        QList<std::shared_ptr<QZMenuItem>> samples;
        for (int type = 0; type < 4; ++type)
            samples.append(QZMenuItem::drawEditLineItem(type, 2));
        lines->setMenuItems(samples);

        QZMenuWindowCtr menu;
        style(menu, 140);
        const QColor text = skin()->colorForName(qz::kTheme_t_main);
        auto lineType = QZMenuItem::initWithTitle(QStringLiteral("线条类型"));
        lineType->submenu = lines;
        lineType->showDetailIcon = true;
        lineType->detailImage = arrow(text);
        lineType->highlightedDetailImage = arrow(Qt::white);
        auto disabled = QZMenuItem::initWithTitle(QStringLiteral("字体"));
        disabled->enabled = false;
        // lineType has to stay second, as the hover below aims at row 1.
        menu.setMenuItems({QZMenuItem::initWithTitle(QStringLiteral("线条颜色")), lineType,
                           QZMenuItem::seperatorItem(), QZMenuItem::initWithTitle(QStringLiteral("线宽")), disabled,
                           QZMenuItem::initWithTitle(QStringLiteral("删除"))});
        menu.popUpContextMenuAtPoint(QPointF(40, 40));
        // A failed ASSERT leaves only shoot, not the test, so the other skin still gets its turn.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.window()));
        const QRectF row = menu.tableView()->rectOfRow(1);
        const QPointF inWindow = menu.tableView()->mapTo(menu.window(), row.center());
        menu.mouseMovedIntoLocation(QPointF(inWindow.x(), menu.window()->height() - inWindow.y()));
        m_scheduler.advance(QZMenuWindowCtr::kSubmenuRestMs);
        ASSERT_TRUE(lines->isOpen());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lines->window()));
        QTest::qWait(100);

        // Both windows on a plain grey, where they stand on the screen.
        const QRect parentFrame = menu.window()->geometry();
        const QRect childFrame = lines->window()->geometry();
        const QRect all = parentFrame.united(childFrame).adjusted(-10, -10, 10, 10);
        // Twice the pixels at a ratio of 2: drawing stays in screen units but comes out sharper.
        QImage sheet(all.size() * 2, QImage::Format_ARGB32);
        sheet.setDevicePixelRatio(2);
        sheet.fill(QColor(0x8a, 0x8f, 0x99));
        QPainter painter(&sheet);
        // The submenu is drawn last, so it lies on top where the two overlap.
        for (QZMenuWindowCtr *m : {&menu, lines.get()}) {
            QImage shot(m->window()->size() * 2, QImage::Format_ARGB32);
            shot.setDevicePixelRatio(2);
            shot.fill(Qt::transparent);
            m->window()->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            // The window mask cuts the corners on screen; do the same here.
            QImage masked(shot.size(), QImage::Format_ARGB32);
            masked.setDevicePixelRatio(2);
            masked.fill(Qt::transparent);
            QPainter cut(&masked);
            // An unmasked window reports an empty region, which as a clip would hide everything,
            // so its full rectangle is used instead.
            cut.setClipRegion(m->window()->mask().isEmpty() ? QRegion(m->window()->rect()) : m->window()->mask());
            cut.drawImage(0, 0, shot);
            cut.end();
            // The sheet begins 10 outside the two windows, so the parent lands at 10, 10.
            painter.drawImage(m->window()->geometry().topLeft() - all.topLeft(), masked);
        }
        // Painting must end before the image is saved.
        painter.end();
        EXPECT_TRUE(sheet.save(screenshotPath(fileName)));
        lines->closeWindow();
        menu.closeWindow();
    }
};

TEST_F(QZMenusScreenshot, MenuWithOpenSubmenuInEachSkin)
{
    // Each call builds its own menus, so no colours carry over from one skin to the next.
    shoot(0, QStringLiteral("menu-submenu-white.png"));
    shoot(1, QStringLiteral("menu-submenu-dark.png"));
}
