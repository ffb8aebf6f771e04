/*
 * Takes one screen picture per skin of the search box with its drop-down open. Set-up fills a
 * four-row code table and a one-stock watchlist for a test member, and each shot then builds its
 * own main window, sends it a digit key and waits for the drop-down. The skin, the current user,
 * the watchlist and the stored files are shared by the process, so tear-down resets them before
 * the code table fixture closes.
 */
#include "tests/support/QZWatchlistSeed.h"
#include "tests/session/codetable/QZCodeTableTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "session/codetable/DataBaseManager.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "shell/mainwindow/QZMainWindowCtr.h"
#include "uikit/popups/QZPopWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QThreadPool>

namespace {

// The main window's top bar with the search drop-down open on its matches,
// typed as a member types anywhere in the window.
class QZMainWindowSearchScreenshot : public qz::test::ScreenshotFixture<QZCodeTableFixture>
{
protected:
    void SetUp() override
    {
        qz::test::ScreenshotFixture<QZCodeTableFixture>::SetUp();
        // A skip in the base set-up only returns from that function, so this one has to stop by
        // itself before it touches the user folder and the watchlist.
        if (IsSkipped())
            return;
        QDir(QDir(CommonTools::applicationSupportPath()).filePath(QStringLiteral("Users")))
            .removeRecursively();
        UserModel::currentUser()->setQzNo(QStringLiteral("80032"));
        qzForgetWatchlist();
        qzSeedWatchlist({QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000")});
        QJsonArray rows{row("00700.HK", "腾讯控股"), row("07000.HK", "七千控股"),
                        row("00005.HK", "汇丰控股"), row("600000.SH", "浦发银行", "30000")};
        ASSERT_TRUE(writeStored(objectDocument(rows)));
        // The table must be loaded before a key is typed, or the search would have no rows to
        // match.
        ASSERT_TRUE(DataBaseManager::shareManager()->hasLoad());
    }
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        // Pool work started by the shots is finished before the base fixture takes its state down.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        qzForgetWatchlist();
        UserModel::currentUser()->setQzNo(QString());
        QZCodeTableFixture::TearDown();
    }

    void shoot(qint64 skinID, const QString &fileName)
    {
        // The skin is chosen before the window is built. An ASSERT that fails below leaves only
        // this function, so the other skin is still shot.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZMainWindowCtr ctr;
        ctr.setUpMainWindow();
        QWidget *window = ctr.window();
        window->setGeometry(0, 0, 1000, 600);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->setFocus();
        // The key goes to the native window and not to the search box, so the window's own key
        // handling has to bring it there.
        QTest::keyClick(window->windowHandle(), Qt::Key_0);
        QElapsedTimer timer;
        timer.start();
        // The pop window may not exist yet, hence the null check before isOpen(). The loop gives
        // up after five seconds and the ASSERT reports it.
        while (!(ctr.popWindow() && ctr.popWindow()->isOpen()) && timer.elapsed() < 5000)
            QTest::qWait(10);
        ASSERT_TRUE(ctr.popWindow() && ctr.popWindow()->isOpen());
        QTest::qWait(150);
        // The box and its drop-down, with a little of the bar around them.
        const QPoint box = ctr.searchBgView()->mapToGlobal(QPoint(0, 0));
        // Twelve pixels are added on each side of a 264 wide box, 288 in all. The height runs from
        // the window's top to 241 below the box: a box 40 down and 30 high gives 40 + 30 + 241 =
        // 311.
        const QRect crop(box.x() - 12, window->geometry().top(), 264 + 24,
                         box.y() - window->geometry().top() + ctr.searchBgView()->height() + 225 + 16);
        // The screen is grabbed because window->grab() renders only that widget and its children,
        // and would miss a drop-down that is a window of its own.
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, crop.x(), crop.y(),
                                                                          crop.width(), crop.height());
        EXPECT_TRUE(shot.save(screenshotPath(fileName)));
        ctr.popWindow()->popDownWindow();
    }
};

TEST_F(QZMainWindowSearchScreenshot, TheDropDownWithMatchesInEachSkin)
{
    shoot(0, QStringLiteral("mainwindow-search-white.png"));
    shoot(1, QStringLiteral("mainwindow-search-dark.png"));
}

} // namespace
