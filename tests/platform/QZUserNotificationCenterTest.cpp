// The notice centre: delivery through the presenter, the delegate's say, and
// clicks and dismissals coming back.

#include "platform/QZUserNotificationCenter.h"
#include "platform/QZUserNotificationCenterDelegate.h"
#include "platform/QZUserNotificationPresenter.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class CentreTestPresenter : public QZUserNotificationPresenter
{
public:
    void presentNotification(const QZUserNotification &n) override { calls << "present:" + n.title; }
    void withdrawNotification(const QString &id) override { calls << "withdraw:" + id; }
    void withdrawAllNotifications() override { calls << QStringLiteral("withdrawAll"); }
    void playDefaultSound() override { calls << QStringLiteral("sound"); }
    QStringList calls;
};

class CentreTestDelegate : public QZUserNotificationCenterDelegate
{
public:
    bool userNotificationCenterShouldPresentNotification(QZUserNotificationCenter *,
                                                         const QZUserNotification &) override
    {
        return present;
    }
    void userNotificationCenterDidDeliverNotification(QZUserNotificationCenter *,
                                                      const QZUserNotification &n) override
    {
        delivered << n.title;
    }
    void userNotificationCenterDidActivateNotification(QZUserNotificationCenter *,
                                                       const QZUserNotification &n) override
    {
        activated.append(n);
    }
    bool present = true;
    QStringList delivered;
    QList<QZUserNotification> activated;
};

class QZUserNotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        center->removeAllDeliveredNotifications();
        center->setPresenter(&presenter);
        center->setDelegate(&delegate);
        presenter.calls.clear();
    }
    void TearDown() override
    {
        center->setPresenter(nullptr);
        center->setDelegate(nullptr);
        center->removeAllDeliveredNotifications();
    }
    static QZUserNotification notice(const char *title, bool sound = false)
    {
        QZUserNotification n;
        n.title = QString::fromUtf8(title);
        n.defaultSound = sound;
        n.userInfo = {{QStringLiteral("NotifType"), 3}};
        return n;
    }

    QZUserNotificationCenter *center = QZUserNotificationCenter::defaultUserNotificationCenter();
    CentreTestPresenter presenter;
    CentreTestDelegate delegate;
};

TEST_F(QZUserNotificationCenterTest, DeliveryKeepsPresentsAndTellsTheDelegate)
{
    center->deliverNotification(notice("成交提醒", true));
    center->deliverNotification(notice("风险提示"));
    EXPECT_EQ(presenter.calls, (QStringList{"sound", "present:成交提醒", "present:风险提示"}));
    EXPECT_EQ(delegate.delivered, (QStringList{"成交提醒", "风险提示"}));
    const auto delivered = center->deliveredNotifications();
    ASSERT_EQ(delivered.size(), 2);
    EXPECT_FALSE(delivered.at(0).identifier.isEmpty());
    EXPECT_NE(delivered.at(0).identifier, delivered.at(1).identifier);
}

TEST_F(QZUserNotificationCenterTest, ARefusedNoticeIsKeptButNotShown)
{
    delegate.present = false;
    center->deliverNotification(notice("成交提醒", true));
    EXPECT_TRUE(presenter.calls.isEmpty());
    EXPECT_EQ(center->deliveredNotifications().size(), 1);
}

TEST_F(QZUserNotificationCenterTest, AClickActivatesOnceWithItsTypeAndIndex)
{
    center->deliverNotification(notice("股票预警"));
    const QString id = center->deliveredNotifications().first().identifier;
    center->activateNotification(id, QZUserNotification::ActivationType::AdditionalActionClicked, 1);
    ASSERT_EQ(delegate.activated.size(), 1);
    EXPECT_EQ(delegate.activated.first().activationType,
              QZUserNotification::ActivationType::AdditionalActionClicked);
    EXPECT_EQ(delegate.activated.first().alternateActionIndex, 1);
    EXPECT_EQ(delegate.activated.first().userInfo.value(QStringLiteral("NotifType")).toInt(), 3);
    EXPECT_TRUE(center->deliveredNotifications().isEmpty());
    EXPECT_TRUE(presenter.calls.contains("withdraw:" + id));
    // A second click on the same notice, already gone, does nothing.
    center->activateNotification(id, QZUserNotification::ActivationType::ContentsClicked);
    EXPECT_EQ(delegate.activated.size(), 1);
}

TEST_F(QZUserNotificationCenterTest, DismissingAndRemovingAllActivateNothing)
{
    center->deliverNotification(notice("一"));
    center->deliverNotification(notice("二"));
    center->dismissNotification(center->deliveredNotifications().first().identifier);
    EXPECT_EQ(center->deliveredNotifications().size(), 1);
    center->removeAllDeliveredNotifications();
    EXPECT_TRUE(center->deliveredNotifications().isEmpty());
    EXPECT_EQ(presenter.calls.last(), QStringLiteral("withdrawAll"));
    EXPECT_TRUE(delegate.activated.isEmpty());
}

TEST_F(QZUserNotificationCenterTest, WithoutPresenterOrDelegateNoticesAreOnlyKept)
{
    center->setPresenter(nullptr);
    center->setDelegate(nullptr);
    center->deliverNotification(notice("成交提醒", true));
    EXPECT_EQ(center->deliveredNotifications().size(), 1);
    center->activateNotification(center->deliveredNotifications().first().identifier,
                                 QZUserNotification::ActivationType::ContentsClicked);
    EXPECT_TRUE(center->deliveredNotifications().isEmpty());
    EXPECT_TRUE(presenter.calls.isEmpty());
}

} // namespace
