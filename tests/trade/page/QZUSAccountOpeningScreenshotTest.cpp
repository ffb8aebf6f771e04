/*
 * Drives a live trading page against the sandbox and saves what it shows as image files, one set
 * per skin. shoot() runs the whole story in order: it signs in, applies with a wrong and then a
 * right password, puts the sandbox member back, and ends with the two account-status panes. Each
 * picture depends on the state left by the step before it. The skin and the current user are
 * shared by the whole process, so shoot() records the user's statuses and TearDown() restores
 * them, also when a failed ASSERT ends shoot() early.
 */
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZSkinThemeManager.h"
#include "tests/support/QZScreenshotFixture.h"
#include "trade/page/QZTradeAccountStatus.h"
#include "trade/page/QZTradeVC.h"
#include "trade/page/QZUSAccountOpenView.h"
#include "trade/page/QZUSAccountOpening.h"
#include "trade/page/QZUSOpenPasswordAlert.h"
#include "uikit/views/QZButton.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// The US tab of QZ80000002 (no US trading yet) against the sandbox: the
// opening view, its password alert after a wrong password, the notice
// after an accepted application; the account-status pane of a member
// without a trading account, full size on the page and compact; each skin.
class QZUSAccountOpeningScreenshot : public qz::test::ScreenshotFixture<QZTradeSandboxSession>
{
protected:
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        // The list is still empty when shoot() stopped at its first ASSERT, and reading it then
        // would be out of range.
        if (m_savedStatus.size() == 2) {
            UserModel::currentUser()->setStatus(m_savedStatus.at(0));
            UserModel::currentUser()->setUsStockStatus(m_savedStatus.at(1));
        }
        QZTradeSandboxSession::TearDown();
    }

    // The alert is a window of its own, so grabbing the page leaves it out. It is painted on here,
    // centred across and with a third of the free height above it, over a translucent one-pixel
    // border.
    static QImage usOpeningWithAlert(QWidget *page, QWidget *alert)
    {
        QImage shot = page->grab().toImage();
        QPainter painter(&shot);
        const QPixmap box = alert->grab();
        const QPoint at((shot.width() - box.width()) / 2, (shot.height() - box.height()) / 3);
        painter.fillRect(QRect(at - QPoint(1, 1), box.size() + QSize(2, 2)), QColor(0, 0, 0, 90));
        painter.drawPixmap(at, box);
        return shot;
    }

    void showOnSandbox(QZTradeVC &page)
    {
        page.setSockets(manager.get());
        page.view()->resize(1300, 860);
        page.view()->show();
        page.lifetime().appear();
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        ASSERT_TRUE(started);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        UserModel *user = UserModel::currentUser();
        // Must run before the setters below, or TearDown() would put the test's own values back.
        m_savedStatus = {user->status(), user->usStockStatus()};
        signIn(QLatin1String(kHongKong));
        unlockTrading(QLatin1String(kHongKong));
        user->setStatus(QStringLiteral("6"));
        user->setUsStockStatus(QStringLiteral("0"));
        {
            QZTradeVC page;
            showOnSandbox(page);
            page.clickLoginTrade();
            page.tradeTabViewDidSelectIndex(1);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page.view()));
            QTest::qWait(50);
            EXPECT_TRUE(page.view()->grab().save(screenshotPath(QStringLiteral("us-opening-%1.png").arg(suffix))));

            qz::USAccountOpening *opening = page.usAccountOpening();
            auto *view = qobject_cast<qz::USAccountOpenView *>(page.currentView());
            ASSERT_NE(view, nullptr);
            // The press alone opens the alert; no release is sent.
            QTest::mousePress(view->button(), Qt::LeftButton, {}, QPoint(10, 10));
            ASSERT_NE(opening->alert(), nullptr);
            QTest::keyClicks(opening->alert()->passwordField(), QStringLiteral("000000"));
            QTest::mouseClick(opening->alert()->confirmButton(), Qt::LeftButton);
            // The refusal comes back from the sandbox asynchronously; the index going to 1 is the
            // sign that it has been handled.
            ASSERT_TRUE(waitFor([&] { return opening->index() == 1; }));
            // Ask for the alert again: a refusal opens a new one, so the pointer used before is
            // stale.
            qz::USOpenPasswordAlert *alert = opening->alert();
            ASSERT_NE(alert, nullptr);
            QTest::keyClicks(alert->passwordField(), QStringLiteral("123"));
            QTest::qWait(50);
            EXPECT_TRUE(usOpeningWithAlert(page.view(), alert)
                            .save(screenshotPath(QStringLiteral("us-opening-refused-%1.png").arg(suffix))));

            // Without this the field would hold "123123456", and the application would be refused
            // again.
            alert->passwordField()->clear();
            QTest::keyClicks(alert->passwordField(), QStringLiteral("123456"));
            QTest::mouseClick(alert->confirmButton(), Qt::LeftButton);
            ASSERT_TRUE(waitFor([&] { return user->usStockStatus() == QLatin1String("1"); }));
            QTest::qWait(50);
            EXPECT_TRUE(
                page.view()->grab().save(screenshotPath(QStringLiteral("us-opening-accepted-%1.png").arg(suffix))));
            page.lifetime().disappear();
        }
        // The application is the broker's now; the next skin starts afresh.
        SandboxMember member = *members->member(QLatin1String(kHongKong));
        member.usStockStatus = 0;
        members->updateMember(member);

        // Status "1" makes the next page show the account-status pane instead of the trading tabs.
        user->setStatus(QStringLiteral("1"));
        {
            QZTradeVC page;
            showOnSandbox(page);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page.view()));
            QTest::qWait(50);
            EXPECT_TRUE(
                page.view()->grab().save(screenshotPath(QStringLiteral("trade-account-status-%1.png").arg(suffix))));
            page.lifetime().disappear();
        }
        QZTradeAccountStatus compact(true);
        compact.resize(560, 420);
        compact.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&compact));
        QTest::qWait(50);
        EXPECT_TRUE(
            compact.grab().save(screenshotPath(QStringLiteral("trade-account-status-compact-%1.png").arg(suffix))));
    }

    QStringList m_savedStatus;
};

TEST_F(QZUSAccountOpeningScreenshot, WhiteSkin) { shoot(0, QStringLiteral("white")); }
TEST_F(QZUSAccountOpeningScreenshot, DarkSkin) { shoot(1, QStringLiteral("dark")); }

} // namespace
