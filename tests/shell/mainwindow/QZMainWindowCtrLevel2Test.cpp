// The Level-2 right's query, the switch offer, the notices and the kick-out
// push, on fake connections in virtual time.

#include "tests/shell/mainwindow/QZMainWindowConnFixture.h"

#include "common/QZMainWindowHook.h"
#include "platform/QZNotificationCenter.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "uikit/views/QZAlertView.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZSureAlertVC.h"

#include "ConnectionAndPushMessages.pb.h"

#include <google/protobuf/empty.pb.h>

#include <QPushButton>
#include <QStackedLayout>

namespace {

// Drives the controller's Level-2 handling over fake connections, with a test clock that moves
// only when a test advances it. A query answer decides whether the right changed, and a change is
// posted as a notification that the fixture collects in a list. An eligible member without the
// right is offered a switch after a delay. Offers and notices share one alert window, whose
// stacked layout shows one page at a time, so most checks ask which page is up.
const QString kLevel2KickedNotice = QStringLiteral(
    "您的港股行情Level2权限已在其它端登录，当前客户端将切换至港股基本市场报价服务（BMP行情）。");

// Keeps each posted canReadLv2 value in order, so comparing the whole list proves both the values
// and how many posts were made.
class QZMainWindowCtrLevel2Test : public QZMainWindowConnFixture
{
protected:
    void SetUp() override
    {
        QZMainWindowConnFixture::SetUp();
        QZNotificationCenter::defaultCenter()->addObserver(
            &probe, QZBMPSwitchHandle::lev2SwitchNotification(), QVariant(),
            [this](const QZNotification &n) { posted.append(n.userInfo.value("canReadLv2")); });
    }
    void TearDown() override
    {
        // The observer's callback captures this fixture, so it is removed before the base teardown
        // can post anything and before the list it appends to is destroyed.
        QZNotificationCenter::defaultCenter()->removeObserver(&probe);
        QZMainWindowConnFixture::TearDown();
    }
    // Answers the newest Level-2 query. The permission is filled in even with a failing code, so a
    // test can show that a failed answer's content is ignored.
    void answerState(const char *permission, int code = 0)
    {
        Lv2QueryResponse answer;
        answer.set_permission(permission);
        answerLatest(Lv2QueryRequestMsgType, &answer, code);
    }
    // What the alert window shows, null while it is hidden.
    QWidget *shown()
    {
        QWidget *alert = controller->window()->findChild<QWidget *>(QStringLiteral("bmpAlertWc"));
        if (!alert || !alert->isVisible())
            return nullptr;
        // The cast is unchecked and relies on the alert window having a stacked layout; with
        // another layout type this helper would be invalid.
        return static_cast<QStackedLayout *>(alert->layout())->currentWidget();
    }
    QObject probe;
    QList<QVariant> posted;
};

TEST_F(QZMainWindowCtrLevel2Test, UnchangedRightPostsNothingButOffersTheSwitchOnce)
{
    controller->reqQueryBMPState();
    ASSERT_EQ(pt().requests(Lv2QueryRequestMsgType).size(), 1);
    answerState("");
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(controller->firstCheckBMPState());
    // The offer is due 3500 ms after the answer: at 3499 nothing may show, and one more
    // millisecond brings it up.
    time.advance(3499);
    EXPECT_EQ(shown(), nullptr);
    time.advance(1);
    ASSERT_EQ(shown(), controller->lv2SwithAlert());
    EXPECT_EQ(controller->bmpAlertWc()->size(), QSize(400, 171));
    EXPECT_EQ(controller->bmpAlertWc()->parentWidget(), controller->window());

    // A later answer that gives the right posts once, closes the offer and
    // schedules no second one.
    controller->reqQueryBMPState();
    answerState("LV2");
    EXPECT_EQ(posted, QList<QVariant>{true});
    EXPECT_TRUE(UserModel::currentUser()->canReadLv2());
    EXPECT_EQ(shown(), nullptr) << "a right change closes the open offer";
    // Waits longer than the 3500 ms delay, so a second offer scheduled by this answer would have
    // appeared by now.
    time.advance(4000);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(QZMainWindowCtrLevel2Test, FailedStateAnswerChangesNothingAndKeepsTheFirstCheck)
{
    controller->reqQueryBMPState();
    answerState("LV2", 10001);
    EXPECT_FALSE(UserModel::currentUser()->canReadLv2());
    // The first check stays pending after a failure, so a later successful answer can still lead
    // to the offer.
    EXPECT_TRUE(controller->firstCheckBMPState());
    time.advance(4000);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(QZMainWindowCtrLevel2Test, OnlyMembersWithStatusSixWithoutTheRightAreOffered)
{
    struct Case
    {
        const char *status;
        const char *permission;
    };
    // The first two cases lack the right but have another status; the last has status 6 but is
    // granted the right. Each therefore misses exactly one condition for the offer.
    for (const Case c : {Case{"1", ""}, Case{"", ""}, Case{"6", "LV2"}}) {
        UserModel::currentUser()->setStatus(QString::fromLatin1(c.status));
        controller->deallocContent(); // a new content build checks again
        ASSERT_TRUE(controller->firstCheckBMPState());
        controller->reqQueryBMPState();
        answerState(c.permission);
        time.advance(3500);
        EXPECT_EQ(shown(), nullptr) << c.status << " " << c.permission;
    }
}

TEST_F(QZMainWindowCtrLevel2Test, OfferOkSendsTheSwitchAndRefusalShowsItsNotice)
{
    controller->reqQueryBMPState();
    answerState("");
    time.advance(3500);
    ASSERT_EQ(shown(), controller->lv2SwithAlert());
    controller->lv2SwithAlert()->btnOK()->click();
    EXPECT_EQ(shown(), nullptr);
    ASSERT_EQ(pt().requests(Lv2SwitchRequestMsgType).size(), 1);

    // The switch is refused with code 30014 and no body, so the notice text has to come from the
    // code alone.
    answerLatest(Lv2SwitchRequestMsgType, nullptr, 30014);
    time.advance(10);
    ASSERT_EQ(shown(), controller->sureAlertVc());
    EXPECT_EQ(controller->sureAlertVc()->lblContent()->text(), QStringLiteral("lv2请求过于频繁"));
    EXPECT_EQ(controller->bmpAlertWc()->size(), QSize(410, 188));
    EXPECT_FALSE(UserModel::currentUser()->canReadLv2());
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(QZMainWindowCtrLevel2Test, OfferCancelOnlyCloses)
{
    // Opens the offer directly, without a query or the delay, because only the cancel button
    // matters here.
    controller->showAlertForSwithToLv2();
    ASSERT_EQ(shown(), controller->lv2SwithAlert());
    controller->lv2SwithAlert()->btnCancel()->click();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(pt().requests(Lv2SwitchRequestMsgType).isEmpty());
}

TEST_F(QZMainWindowCtrLevel2Test, KickOutShowsItsNoticeAndPostsOnlyWhenTheRightWasHeld)
{
    for (const bool held : {false, true}) {
        // Cleared before the right is set, so a post made by the setter itself would also break
        // the exact list comparison below.
        posted.clear();
        UserModel::currentUser()->setCanReadLv2(held);
        const google::protobuf::Empty unread;
        pt().receive(pushFrame(HqLv2ChangeNotifyMsgType, &unread));
        pump();
        EXPECT_FALSE(UserModel::currentUser()->canReadLv2());
        EXPECT_EQ(shown(), nullptr) << "the notice comes 0.01 s later";
        time.advance(10);
        ASSERT_EQ(shown(), controller->sureAlertVc()) << held;
        EXPECT_EQ(controller->sureAlertVc()->lblContent()->text(), kLevel2KickedNotice);
        // Without the right, the push leaves the list empty; with it, the list holds a single
        // false. The notice appears in both rounds.
        EXPECT_EQ(posted, held ? QList<QVariant>{false} : QList<QVariant>{}) << held;
        // Closes the notice so that the next round's check for a hidden window starts from a
        // hidden one.
        controller->bmpAlertWc()->close();
    }
}

TEST_F(QZMainWindowCtrLevel2Test, NoticesThroughTheHookReuseOneWindow)
{
    QZMainWindowHook::showBMPAlertWindow(QStringLiteral("第一条"));
    // Both calls come before the 10 ms delay ends, so the second text must win and no second
    // notice page may be created.
    QZMainWindowHook::showBMPAlertWindow(QStringLiteral("第二条"));
    time.advance(10);
    ASSERT_EQ(shown(), controller->sureAlertVc());
    EXPECT_EQ(controller->sureAlertVc()->lblContent()->text(), QStringLiteral("第二条"));
    EXPECT_EQ(controller->window()->findChildren<QZSureAlertVC *>().size(), 1);
}

} // namespace
