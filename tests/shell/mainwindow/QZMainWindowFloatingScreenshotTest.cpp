// Pictures of the fast-trade and mini windows where they open over the main
// window, one per skin. The window manager's frames are not in a grab, so
// each floating window is drawn onto the main window's picture at its place
// with a thin edge.

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZThemeKeys.h"
#include "quote/floating/QZAppMiniWC.h"
#include "shell/QZStatusBarView.h"
#include "uikit/views/FloatingWindow.h"

#include <QPainter>
#include <QTest>

namespace {

class QZMainWindowFloatingScreenshot
    : public qz::test::ScreenshotFixture<qz::test::MainWindowCtrFixture>
{
protected:
    void TearDown() override
    {
        qz::test::MainWindowCtrFixture::TearDown();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    void build(qint64 skinID, const QRect &mainFrame)
    {
        showBuiltWindow(skinID, mainFrame);
    }

    // The floating window drawn onto the main window's picture, both at
    // their screen places, cut to `crop` (screen coordinates).
    QImage compose(QWidget *floating, const QRect &crop)
    {
        QTest::qWait(150);
        QWidget *main = m_ctr->window();
        QImage picture(crop.size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.drawPixmap(main->geometry().topLeft() - crop.topLeft(), main->grab());
        const QRect place(floating->geometry().topLeft() - crop.topLeft(), floating->size());
        painter.drawPixmap(place.topLeft(), floating->grab());
        painter.setPen(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main));
        painter.drawRect(place.adjusted(0, 0, -1, -1));
        return picture;
    }

    void shootFastTrade(qint64 skinID, const QString &fileName)
    {
        build(skinID, QRect(0, 0, 1000, 640));
        m_ctr->showFastTradeWin(hkStock(), false, 0, false, QVariantMap());
        QWidget *fast = m_ctr->configWC()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fast));
        // The point comes from the main window's size only; with the main
        // window at the screen's origin it stands where a member sees it.
        EXPECT_TRUE(compose(fast, m_ctr->window()->geometry()).save(screenshotPath(fileName)));
        m_ctr.reset();
    }

    void shootMini(qint64 skinID, const QString &fileName)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        build(skinID, screen);
        m_ctr->openMiniWindow();
        QWidget *mini = m_ctr->miniWC()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mini));
        QRect crop(0, 0, 560, 140);
        crop.moveCenter(mini->geometry().center());
        EXPECT_TRUE(compose(mini, crop).save(screenshotPath(fileName)));
        m_ctr.reset();
    }
};

TEST_F(QZMainWindowFloatingScreenshot, FastTradeAndMiniWindowsInEachSkin)
{
    shootFastTrade(0, QStringLiteral("floating-fast-trade-white.png"));
    shootFastTrade(1, QStringLiteral("floating-fast-trade-dark.png"));
    shootMini(0, QStringLiteral("floating-mini-white.png"));
    shootMini(1, QStringLiteral("floating-mini-dark.png"));
}

} // namespace
