// The three-second tick, the unread counts and the message button.

#include "tests/shell/mainwindow/QZMainWindowConnFixture.h"

#include "common/QZSkinThemeManager.h"
#include "session/config/QZReferenceData.h"
#include "session/records/QZStockItem.h"

#include "MessageNewsMessages.pb.h"

#include <QWidget>

namespace {

// The argument of tickSeconds() counts ticks, not seconds: after the immediate tick,
// tickSeconds(18) leaves refreshCount() at 19.
class QZMainWindowCtrTickTest : public QZMainWindowConnFixture
{
protected:
    int unreadAsked() { return int(pt().requests(MsgRecordUnreadCountRequestMsgType).size()); }
    // The array follows the order of msgInfoArray(), so {2, 0, 0, 0, 0} means two under sys. It
    // answers the latest count request, so one must have been sent before.
    void answerCounts(std::array<int, 5> counts)
    {
        MsgRecordUnreadCountResponse answer;
        answer.set_sys(counts[0]);
        answer.set_personal(counts[1]);
        answer.set_stockdeliverremind(counts[2]);
        answer.set_stockremind(counts[3]);
        answer.set_riskremind(counts[4]);
        answerLatest(MsgRecordUnreadCountRequestMsgType, &answer);
    }
    static QString image(const char *name)
    {
        return QZSkinThemeManager::shareSkinManager()->imageStringForName(QLatin1String(name));
    }
};

TEST_F(QZMainWindowCtrTickTest, TurningOnTwiceKeepsOneTimerAndTicksAtOnce)
{
    controller->turnOnTimerWithSecond(3.0);
    const auto timer = controller->timer();
    ASSERT_NE(timer, nullptr);
    // Advancing by zero runs the tick that is due at once without letting the three-second
    // interval pass.
    time.advance(0);
    EXPECT_EQ(controller->refreshCount(), 1);
    tickSeconds();
    EXPECT_EQ(controller->refreshCount(), 2);

    controller->turnOnTimerWithSecond(3.0);
    EXPECT_EQ(controller->timer(), timer);
    time.advance(0);
    EXPECT_EQ(controller->refreshCount(), 3) << "a resume ticks at once and keeps the count";

    controller->turnOffTimer();
    tickSeconds(3);
    EXPECT_EQ(controller->refreshCount(), 3) << "paused";
}

TEST_F(QZMainWindowCtrTickTest, CountsOnEveryTwentiethTickAndHourlyWorkOnTheTwelveHundredth)
{
    QZReferenceData *reference = QZReferenceData::shared();
    reference->setSocketManager(manager.get());
    controller->setReferenceServices(nullptr, reference);
    controller->turnOnTimerWithSecond(3.0);
    time.advance(0);
    // The immediate tick plus 18 makes 19, one short of the first count request; the next tick is
    // the 20th, and 20 more make the 40th.
    tickSeconds(18);
    EXPECT_EQ(controller->refreshCount(), 19);
    EXPECT_EQ(unreadAsked(), 0);
    tickSeconds();
    EXPECT_EQ(unreadAsked(), 1) << "20th tick";
    tickSeconds(20);
    EXPECT_EQ(unreadAsked(), 2) << "40th tick";

    const int versionQueries = int(hq().requests(10028).size());
    // 40 ticks are done, so 1159 more stop at 1199, just before the hourly work.
    tickSeconds(1200 - 41);
    EXPECT_EQ(controller->refreshCount(), 1199);
    EXPECT_EQ(hq().requests(10028).size(), versionQueries);
    tickSeconds();
    EXPECT_EQ(controller->refreshCount(), 0) << "the hourly work restarts the count";
    EXPECT_EQ(hq().requests(10028).size(), versionQueries + 1);
    EXPECT_FALSE(hq().requests(10022).isEmpty()) << "the daily reference data again";
    // Read again because count requests went on between the 40th tick and here. The restarted
    // count needs 20 ticks anew: 19 ask nothing, the next one asks.
    const int asked = unreadAsked();
    tickSeconds(19);
    EXPECT_EQ(unreadAsked(), asked);
    tickSeconds();
    EXPECT_EQ(unreadAsked(), asked + 1);
    // The reference data is a shared object that outlives this test, so it must not keep a pointer
    // to the fixture's manager.
    controller->setReferenceServices(nullptr, nullptr);
    reference->setSocketManager(nullptr);
}

TEST_F(QZMainWindowCtrTickTest, DetailPageAsksItsStatusEveryThirdTickAcrossThePanelBoard)
{
    controller->setUpMainWindow();
    controller->swithToModule(QZMainWindowCtr::kStockModule,
                              QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    ASSERT_EQ(controller->currentTabType(), QZMainWindowCtr::kStockModule);
    ASSERT_FALSE(controller->isPnaels());
    controller->turnOnTimerWithSecond(3.0);
    const int before = calls.queryStockStatus;
    time.advance(0);
    tickSeconds(1);
    EXPECT_EQ(calls.queryStockStatus, before);
    tickSeconds(1);
    EXPECT_EQ(calls.queryStockStatus, before + 1) << "the third detail-page tick";
    // Fourth detail-page tick, the first of the next group of three. The two board ticks below
    // must neither count nor restart the group: back on the page, the fifth asks nothing and the
    // sixth asks. Had the board ticks counted, or the group restarted, that second tick back would
    // stay silent.
    tickSeconds(1); // one of the next three

    controller->stockPanelsAction();
    ASSERT_TRUE(controller->isPnaels());
    const int panels = calls.panelsRefresh;
    tickSeconds(2);
    EXPECT_EQ(calls.panelsRefresh, panels + 2);
    EXPECT_EQ(calls.queryStockStatus, before + 1);

    controller->stockPanelsAction();
    ASSERT_FALSE(controller->isPnaels());
    tickSeconds(1);
    EXPECT_EQ(calls.queryStockStatus, before + 1);
    tickSeconds(1);
    EXPECT_EQ(calls.queryStockStatus, before + 2) << "the count went on across the board";
}

TEST_F(QZMainWindowCtrTickTest, ContentBuildAndQuoteInitialisationAdvanceTheCount)
{
    // The timer is not turned on here, so the two increments come from the content build and the
    // quote initialisation answer; refreshCount() is thus not a pure number of timer ticks.
    const qint64 start = controller->refreshCount();
    controller->setUpMainWindow();
    EXPECT_EQ(controller->refreshCount(), start + 1);
    EXPECT_EQ(calls.refreshStock, 1) << "the market module shows";
    hq().receive(answerFrame(SocketInitRequestMsgType, 0));
    pump();
    EXPECT_EQ(controller->refreshCount(), start + 2);
}

TEST_F(QZMainWindowCtrTickTest, MessageButtonShowsTheRedDotWhileAnythingIsUnread)
{
    controller->setUpMainWindow();
    struct Case
    {
        std::array<int, 5> counts;
        const char *image;
    };
    // The order matters: the first case sets just the fifth count, the second must bring the plain
    // icon back, and the last leaves a red dot and a 2 that the failed and foreign answers below
    // must not change.
    const Case cases[] = {
        {{0, 0, 0, 0, 1}, "QZCommon_MsgRedDot"},
        {{0, 0, 0, 0, 0}, "QZCommon_MsgIcon"},
        {{2, 0, 0, 0, 0}, "QZCommon_MsgRedDot"},
    };
    for (const Case &c : cases) {
        controller->queryUnreadMsgCount();
        answerCounts(c.counts);
        EXPECT_EQ(controller->msgCenterBtn()->imageName(), image(c.image)) << c.image;
        EXPECT_EQ(controller->msgInfoArray(),
                  (QList<qint64>{c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4]}));
        EXPECT_EQ(controller->messageWC()->leftRedDotArray(), controller->msgInfoArray());
    }

    // A failed or foreign answer changes nothing.
    controller->queryUnreadMsgCount();
    // Its counts are unset and read as zero, so if this answer were taken, the dot would vanish.
    MsgRecordUnreadCountResponse none;
    answerLatest(MsgRecordUnreadCountRequestMsgType, &none, 10001);
    EXPECT_EQ(controller->msgCenterBtn()->imageName(), image("QZCommon_MsgRedDot"));
    PBResponse foreign;
    foreign.set_requestmsgtype(MsgRecordUnreadCountRequestMsgType);
    // The type fits and just the request id is foreign. The frame is packed by hand because
    // answerLatest() replies to the request last sent.
    foreign.set_requestid("0x1_0");
    foreign.mutable_payload()->PackFrom(none);
    pt().receive(QZFrameCodec::encodeResponseFrame(foreign).value());
    EXPECT_EQ(controller->msgInfoArray().first(), 2);
}

TEST_F(QZMainWindowCtrTickTest, ClickWhileTheMessageWindowIsOpenClosesItAndHandsTheCounts)
{
    controller->setUpMainWindow();
    controller->queryUnreadMsgCount();
    answerCounts({1, 2, 3, 4, 5});
    QZMessageWC *centre = controller->messageWC();
    EXPECT_EQ(calls.messageRefreshes, 0) << "closed: not reloaded";

    controller->openMessageCenterWindow();
    ASSERT_TRUE(centre->isWindowVisible());
    EXPECT_EQ(calls.messageRefreshesWithBlock, 1);
    const int asked = unreadAsked();
    const MsgRecordListResponse firstPage;
    answerLatest(MsgRecordListRequestMsgType, &firstPage);
    EXPECT_EQ(unreadAsked(), asked + 1) << "the message centre's block asks again";

    // Cleared so that the closing click has to hand over the counts again; otherwise the values
    // from the answer above would still be there and prove nothing.
    centre->setLeftRedDotArray({});
    controller->openMessageCenterWindow();
    EXPECT_FALSE(centre->isWindowVisible());
    EXPECT_EQ(centre->leftRedDotArray(), (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(calls.messageRefreshesWithBlock, 2);
}

TEST_F(QZMainWindowCtrTickTest, ReloadWaitsTwoSecondsThenAsksOrReloadsTheOpenWindow)
{
    controller->setUpMainWindow();
    const int asked = unreadAsked();
    controller->reloadMessageWC();
    // One millisecond short of the two seconds, then exactly on them, to pin the delay from both
    // sides.
    time.advance(1999);
    EXPECT_EQ(unreadAsked(), asked);
    time.advance(1);
    EXPECT_EQ(unreadAsked(), asked + 1);

    controller->openMessageCenterWindow();
    // Read after opening, since opening reloads the list once by itself.
    const int reloads = calls.messageRefreshesWithBlock;
    controller->reloadMessageWC();
    time.advance(2000);
    EXPECT_EQ(calls.messageRefreshesWithBlock, reloads + 1);
    controller->messageWC()->close();
}

} // namespace
