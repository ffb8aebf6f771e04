// The notice windows: where they stand, what they show, and what a click on
// the body, a button or a menu choice tells the centre.

#include "platform/QZUserNotificationCenter.h"
#include "platform/QZUserNotificationCenterDelegate.h"
#include "shell/notices/QZUserNoticePresenter.h"
#include "shell/notices/QZUserNoticeWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands in for the receiver of clicks and keeps a copy of each activated notice, so the tests can
// read the activation after its window is gone.
class PresenterTestDelegate : public QZUserNotificationCenterDelegate
{
public:
    void userNotificationCenterDidActivateNotification(QZUserNotificationCenter *,
                                                       const QZUserNotification &n) override
    {
        activated.append(n);
    }
    QList<QZUserNotification> activated;
};

class QZUserNoticePresenterTest : public ::testing::Test
{
protected:
    // The notification centre is shared by the whole process, so leftovers are removed before the
    // presenter exists and could show them.
    void SetUp() override
    {
        center->removeAllDeliveredNotifications();
        center->setDelegate(&delegate);
        presenter = std::make_unique<qz::QZUserNoticePresenter>();
    }
    // The presenter goes first and takes itself out of the centre. The delegate is a member of
    // this fixture and must be unhooked before it dies with it. The last call carries out pending
    // deleteLater calls, which would otherwise wait for an event loop that does not run between
    // tests.
    void TearDown() override
    {
        presenter.reset();
        center->setDelegate(nullptr);
        center->removeAllDeliveredNotifications();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A notice without an action button: hasActionButton is left at its default, and the title
    // given as actionButtonTitle ends up on the dismissing button.
    static QZUserNotification fill()
    {
        QZUserNotification n;
        n.title = QStringLiteral("成交提醒");
        n.informativeText = QStringLiteral("买入腾讯控股(00700),成交价格350.2,成交数量200股.");
        n.actionButtonTitle = QStringLiteral("关闭");
        n.userInfo = {{QStringLiteral("NotifType"), 3}};
        return n;
    }
    // A price alert with both buttons; its two alternate titles become the entries of the menu
    // under the action button.
    static QZUserNotification alert()
    {
        QZUserNotification n;
        n.title = QStringLiteral("2024-12-30 23:59:00");
        n.subtitle = QStringLiteral("00700.HK 腾讯控股");
        n.informativeText = QStringLiteral("腾讯控股涨到350.00");
        n.hasActionButton = true;
        n.showsButtons = true;
        n.actionButtonTitle = QStringLiteral("交易");
        n.otherButtonTitle = QStringLiteral("关闭");
        n.alternateActionButtonTitles = {QStringLiteral("买入"), QStringLiteral("卖出")};
        n.alwaysShowAlternateActionMenu = true;
        n.userInfo = {{QStringLiteral("NotifType"), 2}};
        return n;
    }

    QZUserNotificationCenter *center = QZUserNotificationCenter::defaultUserNotificationCenter();
    PresenterTestDelegate delegate;
    std::unique_ptr<qz::QZUserNoticePresenter> presenter;
};

TEST_F(QZUserNoticePresenterTest, InstallsItselfAndLeavesWhenGone)
{
    EXPECT_EQ(center->presenter(), presenter.get());
    // Destroying the presenter must clear the centre's pointer to it, or the next delivery would
    // go to a dead object.
    presenter.reset();
    EXPECT_EQ(center->presenter(), nullptr);
}

TEST_F(QZUserNoticePresenterTest, NoticesStackAtTheTopRightNewestFirst)
{
    center->deliverNotification(fill());
    center->deliverNotification(alert());
    const auto windows = presenter->windows();
    ASSERT_EQ(windows.size(), 2);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int margin = qz::QZUserNoticePresenter::kMargin;
    // The list is in order of delivery, oldest first, while on the screen the newest is on top.
    qz::QZUserNoticeWindow *older = windows.at(0);
    qz::QZUserNoticeWindow *newer = windows.at(1);
    EXPECT_TRUE(newer->isVisible());
    EXPECT_TRUE(newer->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(newer->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(newer->geometry().right(), area.right() - margin);
    EXPECT_EQ(newer->geometry().top(), area.top() + margin);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a window with top
    // 10 and height 80 has its bottom at 89, and the first free row is 90. The spacing is added to
    // that.
    EXPECT_EQ(older->geometry().top(), newer->geometry().bottom() + 1 + qz::QZUserNoticePresenter::kSpacing);

    // The newest leaves; the older one moves up.
    center->dismissNotification(newer->notification().identifier);
    ASSERT_EQ(presenter->windows().size(), 1);
    EXPECT_EQ(presenter->windows().first()->geometry().top(), area.top() + margin);
}

TEST_F(QZUserNoticePresenterTest, TheWindowShowsTheNoticesTexts)
{
    center->deliverNotification(alert());
    qz::QZUserNoticeWindow *window = presenter->windows().first();
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("noticeTitle"))->text(),
              QStringLiteral("2024-12-30 23:59:00"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("noticeSubtitle"))->text(),
              QStringLiteral("00700.HK 腾讯控股"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("noticeText"))->text(),
              QStringLiteral("腾讯控股涨到350.00"));
    EXPECT_EQ(window->actionButton()->text(), QStringLiteral("交易"));
    EXPECT_EQ(window->otherButton()->text(), QStringLiteral("关闭"));
    ASSERT_NE(window->actionMenu(), nullptr);
    QStringList entries;
    for (QAction *action : window->actionMenu()->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("买入"), QStringLiteral("卖出")}));
}

TEST_F(QZUserNoticePresenterTest, AFillShowsOnlyItsCloseButton)
{
    center->deliverNotification(fill());
    qz::QZUserNoticeWindow *window = presenter->windows().first();
    // The action button is not made at all in this case rather than hidden, so code using
    // actionButton() has to check for null.
    EXPECT_EQ(window->actionButton(), nullptr);
    EXPECT_EQ(window->otherButton()->text(), QStringLiteral("关闭"));
    // The subtitle label does exist and is just hidden, the opposite of the action button;
    // findChild still finds it.
    EXPECT_TRUE(window->findChild<QLabel *>(QStringLiteral("noticeSubtitle"))->isHidden());
}

TEST_F(QZUserNoticePresenterTest, ABodyClickIsActivationOne)
{
    center->deliverNotification(fill());
    qz::QZUserNoticeWindow *window = presenter->windows().first();
    // The point is near the top left corner, on the window itself and away from its buttons.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_EQ(delegate.activated.size(), 1);
    EXPECT_EQ(delegate.activated.first().activationType,
              QZUserNotification::ActivationType::ContentsClicked);
    // Activating also removes the notice, both its window and its entry in the centre's delivered
    // list.
    EXPECT_TRUE(presenter->windows().isEmpty());
    EXPECT_TRUE(center->deliveredNotifications().isEmpty());
}

TEST_F(QZUserNoticePresenterTest, TheOtherButtonOnlyDismisses)
{
    center->deliverNotification(alert());
    QTest::mouseClick(presenter->windows().first()->otherButton(), Qt::LeftButton);
    // The notice disappears just as after a body click, but the delegate hears nothing of it.
    EXPECT_TRUE(delegate.activated.isEmpty());
    EXPECT_TRUE(presenter->windows().isEmpty());
    EXPECT_TRUE(center->deliveredNotifications().isEmpty());
}

TEST_F(QZUserNoticePresenterTest, MenuChoicesCarryTheirIndex)
{
    center->deliverNotification(alert());
    qz::QZUserNoticeWindow *window = presenter->windows().first();
    // The action button opens the menu; only a choice activates.
    QTest::mouseClick(window->actionButton(), Qt::LeftButton);
    EXPECT_TRUE(delegate.activated.isEmpty());
    // Triggers the entry directly, without aiming a click at the popup. Entries count from 0, so
    // index 1 is the sell choice, and the same number must arrive in alternateActionIndex.
    window->actionMenu()->actions().at(1)->trigger();
    ASSERT_EQ(delegate.activated.size(), 1);
    EXPECT_EQ(delegate.activated.first().activationType,
              QZUserNotification::ActivationType::AdditionalActionClicked);
    EXPECT_EQ(delegate.activated.first().alternateActionIndex, 1);
}

TEST_F(QZUserNoticePresenterTest, AnActionWithoutMenuIsActivationTwo)
{
    QZUserNotification announcement = alert();
    announcement.actionButtonTitle = QStringLiteral("查看公告");
    // alwaysShowAlternateActionMenu stays true from alert(), so it is the empty list of titles
    // that decides against a menu. Without one, a click on the button activates at once.
    announcement.alternateActionButtonTitles.clear();
    center->deliverNotification(announcement);
    qz::QZUserNoticeWindow *window = presenter->windows().first();
    EXPECT_EQ(window->actionMenu(), nullptr);
    QTest::mouseClick(window->actionButton(), Qt::LeftButton);
    ASSERT_EQ(delegate.activated.size(), 1);
    EXPECT_EQ(delegate.activated.first().activationType,
              QZUserNotification::ActivationType::ActionButtonClicked);
}

TEST_F(QZUserNoticePresenterTest, RemovingAllTakesEveryWindowDown)
{
    center->deliverNotification(fill());
    center->deliverNotification(alert());
    center->removeAllDeliveredNotifications();
    // Checked right after the call: the windows leave the presenter's list immediately, without an
    // event loop turn.
    EXPECT_TRUE(presenter->windows().isEmpty());
}

} // namespace
