/*
 * Paints the header of QMSimpleWindow into one PNG per skin, the default title colour above a
 * themed one. shootHeaders applies the skin first, because themed reads colours from the current
 * skin, and then renders two windows onto one sheet. It checks that the windows appear and the
 * file is saved, but compares no pixels.
 */
#include "tests/common/settings/QZSetterTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "uikit/views/QMSimpleHeaderView.h"
#include "uikit/views/QMSimpleWindow.h"

#include <QPainter>

// The simple window's painted header with its title, one picture per skin:
// the default grey title and a themed one.
class QZCustomWindowsScreenshot : public qz::test::ScreenshotFixture<QZSetterFixture>
{
protected:
    static QColor themed(const char *key) { return skin()->colorForName(key); }

    void shootHeaders(qint64 skinID, const QString &fileName)
    {
        applySkin(skinID);
        // Twice the size on a plain grey, so the rounded top corners show.
        QImage sheet(2 * 440, 2 * (2 * 50 + 10), QImage::Format_ARGB32);
        // Set before the painter starts, so drawing uses logical units: the sheet is 440 by 110,
        // and two 420 by 40 windows at y 10 and 60 leave a margin of 10 around each.
        sheet.setDevicePixelRatio(2);
        sheet.fill(QColor(0x8a, 0x8f, 0x99));
        QPainter painter(&sheet);
        const QColor titleColors[] = {QColor(), themed(qz::kTheme_t_main)};
        int y = 10;
        for (const QColor &titleColor : titleColors) {
            QMSimpleWindow window;
            window.setTitle(QStringLiteral("行情 — 自选股"));
            window.setBackgroundColor(themed(qz::kTheme_tit));
            // Setting a colour also turns title drawing on. The default grey has no such call, so
            // drawing is turned on by hand or the title would be missing.
            if (titleColor.isValid())
                window.setTitleColor(titleColor);
            else
                window.headerView()->setDrawTitle(true);
            window.resize(420, 40);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QImage shot(window.size() * 2, QImage::Format_ARGB32);
            shot.setDevicePixelRatio(2);
            shot.fill(Qt::transparent);
            // DrawChildren alone leaves out the window's own background, so the transparent fill
            // remains at the header's corners and the sheet's grey shows there.
            window.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            painter.drawImage(10, y, shot);
            y += 50;
        }
        painter.end();
        EXPECT_TRUE(sheet.save(screenshotPath(fileName)));
    }
};

TEST_F(QZCustomWindowsScreenshot, SimpleWindowHeaderInEachSkin)
{
    shootHeaders(0, QStringLiteral("kit-window-header-white.png"));
    shootHeaders(1, QStringLiteral("kit-window-header-dark.png"));
}
