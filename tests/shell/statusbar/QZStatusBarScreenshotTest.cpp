// Pictures of the main window's status bar, one per market and skin, and one
// with the link-state tip open.

#include "shell/QZStatusBarView.h"

#include "tests/shell/mainwindow/QZMainWindowCtrTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "common/text/QZDateText.h"
#include "platform/QZClock.h"
#include "protocol/QZSocketManager.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxMarketStatus.h"
#include "uikit/views/QZTipsButton.h"
#include "uikit/views/TipsWindow.h"

#include "BasicReferenceDataMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

class QZStatusBarScreenshot : public qz::test::ScreenshotFixture<qz::test::MainWindowCtrFixture>
{
protected:
    // The skin manager is shared by the whole process. The window goes first, then skin 0 is
    // restored so that tests running later do not inherit the dark skin.
    void TearDown() override
    {
        qz::test::MainWindowCtrFixture::TearDown();
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    }

    // Builds the whole main window once for each skin and takes it down again. It returns void
    // because the gtest ASSERT macros inside it leave the function with a bare return.
    void shoot(qint64 skinID, const QString &skin)
    {
        // The skin is set before the window is built, so all its widgets are created in it.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(false);
        qz::QZMainWindowModules modules;
        // Only the status bar's factory is replaced. Reporting no sign-in keeps the bar's own
        // ticks from sending requests; what the pictures show is fed in below through the bar's
        // callbacks.
        modules.makeStatusBarView = [](QZSocketManager *sockets) {
            qz::StatusBarEnvironment env;
            env.hasLogin = [] { return false; };
            env.supportAStock = [] { return true; };
            env.beijingTimestamp = [] { return qz::QZDateText::timestampText(QZClock::shared()->now()); };
            env.usTimestamp = [] {
                return qz::QZDateText::timestampText(qz::QZDateText::toUSWallClock(QZClock::shared()->now()));
            };
            env.queryBlockInfoList = [] {};
            return std::make_unique<QZStatusBarView>(sockets, nullptr, env);
        };
        m_sockets.setHqInited(true);
        m_sockets.setHqPushInited(true);
        m_ctr = std::make_unique<QZMainWindowCtr>(std::move(modules), &m_sockets);
        m_ctr->setUpMainWindow();
        QWidget *window = m_ctr->window();
        window->setGeometry(60, 60, 1280, 560);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QZStatusBarView *bar = m_ctr->qzStatusBar();
        // Makes the bar read the connection flags set above and settle its link icon before the
        // first picture.
        bar->serverNetworkLinks();

        SandboxMarket market;
        // A fixed number of steps, rather than a timer, moves the prices on before the lists are
        // taken.
        for (int i = 0; i < 7; ++i)
            market.step();
        SandboxMarketClock clock;
        // Pinned to a trading morning in Hong Kong, so the trade status texts do not depend on the
        // day of the run.
        clock.setPinnedMSecsSinceEpoch(
            QDateTime(QDate(2024, 1, 2), QTime(10, 30), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
        bar->stockMarketOpenCallback(SandboxMarketStatus::tradeStatus(clock));
        const QStringList markets{QStringLiteral("港股"), QStringLiteral("沪深"), QStringLiteral("美股")};
        const QStringList names{QStringLiteral("hk"), QStringLiteral("ashare"), QStringLiteral("us")};
        QWidget *strip = bar->parentWidget();
        for (int m = 0; m < markets.size(); ++m) {
            // The market is chosen through the menu, as a user would, and before the answer
            // arrives: the mode in force when the answer comes decides which list fills the slots.
            for (QAction *action : bar->popBtnMenu()->actions())
                if (action->text() == markets[m])
                    action->trigger();
            bar->marketCallback(SandboxMarketStatus::indexLists(market));
            // Longer than the clock's half-second refresh, so the picture shows a time and not the
            // clock's placeholder.
            QTest::qWait(600);
            EXPECT_TRUE(strip->grab().save(
                screenshotPath(QStringLiteral("status-bar-%1-%2.png").arg(names[m], skin))));
        }
        // The link-state tip opens above the icon, outside the window.
        QZTipsButton *tip = bar->tipsButton();
        // The pointer is not really moved; a hand-made enter event opens the tip.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(tip, &enter);
        QTest::qWait(300);
        const QPoint stripTopLeft = strip->mapToGlobal(QPoint(0, 0));
        // Starts 420 left of the strip's right end and runs 12 past it, with 40 extra above for
        // the tip: a strip ending at x = 1340 gives 920 to 1352.
        const QRect area(stripTopLeft.x() + strip->width() - 420, stripTopLeft.y() - 40, 432,
                         strip->height() + 40);
        // The screen is grabbed rather than the widget, because a widget's own picture leaves out
        // a tip that lies outside its window.
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                          area.width(), area.height());
        EXPECT_TRUE(shot.save(screenshotPath(QStringLiteral("status-bar-link-tip-%1.png").arg(skin))));
        tip->closeWindow();
        window->close();
        // The controller must be gone before the next skin builds another one on the same socket
        // manager.
        m_ctr.reset();
    }

    QZSocketManager m_sockets;
};

TEST_F(QZStatusBarScreenshot, TickerOnEachMarketAndTheLinkTipInEachSkin)
{
    shoot(0, QStringLiteral("white"));
    shoot(1, QStringLiteral("dark"));
}
