// The status bar as a widget, offscreen: answers onto the ticker, hover,
// clicks, the menus, the A-share pair and the link state.

#include "shell/QZStatusBarView.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZNotificationCenter.h"
#include "platform/QZVirtualTime.h"
#include "protocol/QZSocketManager.h"
#include "protocol/QZSocketNotificationNames.h"
#include "session/member/UserModel.h"
#include "session/records/QZStockItem.h"
#include "shell/statusbar/StatusBarTextButton.h"
#include "shell/stocksInterfaceJumpDelegate.h"
#include "tests/protocol/QZSocketTestFakes.h"
#include "uikit/views/QZTipsButton.h"

#include "BasicReferenceDataMessages.pb.h"
#include "QuoteSnapshotMessages.pb.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps a copy of each stock handed over, so a test can check how many clicks got through as well
// as what they carried.
class RecordingJump : public stocksInterfaceJumpDelegate
{
public:
    void stocksInterfaceJump(const QZStockItem &stock) override { stocks << stock; }
    QList<QZStockItem> stocks;
};

// Row 1 falls and rows 0 and 2 rise, so one answer covers both colours. Codes and names are built
// differently, HK0 against HK名0, so a test notices if one is put in the place of the other.
void statusBarFillList(google::protobuf::RepeatedPtrField<HqIndexSimpleDataVO> *list,
                       const char *prefix, const char *dataType)
{
    for (int i = 0; i < 3; ++i) {
        HqIndexSimpleDataVO *row = list->Add();
        row->set_securitycode(std::string(prefix) + std::to_string(i));
        row->set_name(std::string(prefix) + "名" + std::to_string(i));
        row->set_lastprice("100.00");
        row->set_highandlow(i == 1 ? "-1.5" : "2.00");
        row->set_highandlowlimited("1.00");
        row->set_datatype(dataType);
    }
}

// A full answer with a different data type for each market, which lets a click test tell where the
// entry came from.
HqIndexSimpleDataListResponse statusBarAnswer()
{
    HqIndexSimpleDataListResponse answer;
    statusBarFillList(answer.mutable_hklist(), "HK", "10001");
    statusBarFillList(answer.mutable_uslist(), "US", "20001");
    statusBarFillList(answer.mutable_asharelist(), "SH", "30001");
    return answer;
}

// The virtual time, the environment, the sockets and the delegate are all declared before the bar,
// so they are still alive while it is destroyed.
class QZStatusBarViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.hasLogin = [] { return false; };
        // Reads the flag at each call: changing aShares alters what the bar learns the next time
        // it asks, not what it already shows.
        env.supportAStock = [this] { return aShares; };
        env.beijingTimestamp = [] { return QString(); };
        env.usTimestamp = [] { return QString(); };
        env.queryBlockInfoList = [] {};
        // Takes the place of the real popup and keeps the menu and its position for the test to
        // check.
        env.popUpMenu = [this](QMenu *menu, const QPoint &pos) {
            popped = menu;
            poppedAt = pos;
        };
        bar = std::make_unique<QZStatusBarView>(&sockets, nullptr, env);
        // A fixed width gives the position checks a known trailing edge; they compare with the
        // bar's width.
        bar->resize(1200, 25);
        bar->setQzZMDDelegate(&jump);
    }

    template <class T>
    T *child(const char *name) const
    {
        return bar->findChild<T *>(QLatin1String(name));
    }
    // The buttons are named button, button1 and button2, while the labels beside them count from
    // 1: slot 0 pairs button with label1.
    qz::StatusBarTextButton *slotButton(int i) const
    {
        return child<qz::StatusBarTextButton>(i == 0 ? "button" : i == 1 ? "button1" : "button2");
    }
    QStringList menuTitles() const
    {
        QStringList titles;
        for (QAction *action : bar->popBtnMenu()->actions())
            titles << action->text();
        return titles;
    }
    // The action is looked up again at each call rather than kept, because the bar can change its
    // menu entries, as after a white-list notice.
    QAction *menuItem(const QString &title) const
    {
        for (QAction *action : bar->popBtnMenu()->actions())
            if (action->text() == title)
                return action;
        return nullptr;
    }
    // sendEvent delivers at once, so the hover state can be checked on the next line, with no real
    // pointer involved.
    static void enter(QWidget *widget)
    {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget *widget)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    QZVirtualTimeScope time;
    bool aShares = true;
    qz::StatusBarEnvironment env;
    QZSocketManager sockets;
    RecordingJump jump;
    QMenu *popped = nullptr;
    QPoint poppedAt;
    std::unique_ptr<QZStatusBarView> bar;
};

TEST_F(QZStatusBarViewTest, StartsWithPlaceholdersInRotation)
{
    EXPECT_EQ(child<QLabel>("label1")->text(), QStringLiteral("------"));
    EXPECT_EQ(slotButton(0)->text(), QStringLiteral("------- ----------"));
    EXPECT_EQ(child<QLabel>("HKlabel")->text(), QStringLiteral("----"));
    EXPECT_TRUE(child<QLabel>("label4")->isHidden());
    EXPECT_EQ(bar->ticker().showType(), qz::IndexTicker::kModeRotation);
    EXPECT_EQ(bar->tempItem()->text(), QStringLiteral("自动轮播"));
    // No connection has been set up on the plain socket manager, and the bar says so from the
    // start.
    EXPECT_EQ(bar->linkText(), QStringLiteral("服务断开"));
}

TEST_F(QZStatusBarViewTest, AnAnswerFillsTheSlotsInTheirColours)
{
    // A new bar is in rotation, whose first place is Hong Kong, so one answer is enough to bring
    // up the HK names.
    bar->marketCallback(statusBarAnswer());
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    EXPECT_EQ(child<QLabel>("label1")->text(), QStringLiteral("HK名0"));
    EXPECT_EQ(slotButton(0)->text(), QStringLiteral("100.00 +2.00 +1.00%"));
    // Compared with the skin's colour for that role and not with a fixed value, so the check holds
    // whichever skin is active.
    EXPECT_EQ(slotButton(0)->titleColor(), skin->colorForName(qz::kTheme_main_rise));
    EXPECT_EQ(slotButton(1)->text(), QStringLiteral("100.00 -1.5 1.00%"));
    EXPECT_EQ(slotButton(1)->titleColor(), skin->colorForName(qz::kTheme_main_fall));
    // The slots stand at 80, 300 and 520 from the left.
    EXPECT_EQ(child<QLabel>("label2")->x(), 300);
    // QRect's right() is the last column inside the rectangle, so adding 2 leaves a gap of one
    // pixel between name and figures.
    EXPECT_EQ(slotButton(1)->x(), child<QLabel>("label2")->geometry().right() + 2);
}

// A hovered slot keeps its underline, and its title follows the name on
// its label: never one index's name over another's figures.
TEST_F(QZStatusBarViewTest, AHoveredSlotKeepsItsUnderlineAndShowsItsOwnIndex)
{
    bar->marketCallback(statusBarAnswer()); // Hong Kong
    enter(slotButton(0));
    EXPECT_TRUE(slotButton(0)->underlined());
    // This local answer hides the fixture's flag of the same name; the right to A-shares stays on,
    // so the rotation can move to them.
    HqIndexSimpleDataListResponse aShares = statusBarAnswer();
    // A price found in no other row shows that the figures came in together with the new name.
    aShares.mutable_asharelist(0)->set_lastprice("3000.00");
    bar->marketCallback(aShares); // A-shares, the pointer still there
    EXPECT_EQ(child<QLabel>("label1")->text(), QStringLiteral("SH名0"));
    EXPECT_EQ(slotButton(0)->text(), QStringLiteral("3000.00 +2.00 +1.00%"));
    EXPECT_TRUE(slotButton(0)->underlined());
    // The slots without the pointer take the same new market, so the bar never mixes two markets.
    EXPECT_EQ(slotButton(1)->text(), QStringLiteral("100.00 -1.5 1.00%"));
    EXPECT_EQ(child<QLabel>("label2")->text(), QStringLiteral("SH名1"));
    leave(slotButton(0));
    // Only the pointer's leaving takes the underline away; the new answer did not.
    EXPECT_FALSE(slotButton(0)->underlined());
    EXPECT_EQ(slotButton(0)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(QZStatusBarViewTest, AClickHandsTheIndexOnDisplayToTheDelegate)
{
    // Before any answer there is no entry behind the slot, so the click must reach no one.
    QTest::mouseClick(slotButton(0), Qt::LeftButton);
    EXPECT_TRUE(jump.stocks.isEmpty());
    bar->marketCallback(statusBarAnswer()); // Hong Kong
    bar->marketCallback(statusBarAnswer()); // A-shares
    // Two answers have moved the rotation to the A-shares, so the third slot stands for SH2.
    QTest::mouseClick(slotButton(2), Qt::LeftButton);
    // The premium slot's button is no index of its own: the count below stays at one after both
    // clicks.
    QTest::mouseClick(child<qz::StatusBarTextButton>("button3"), Qt::LeftButton);
    ASSERT_EQ(jump.stocks.size(), 1);
    EXPECT_EQ(jump.stocks[0].securityCode(), QStringLiteral("SH2"));
    EXPECT_EQ(jump.stocks[0].name(), QStringLiteral("SH名2"));
    EXPECT_EQ(jump.stocks[0].dataType(), QStringLiteral("30001"));
}

TEST_F(QZStatusBarViewTest, TheGearPopsTheMenuAboveIt)
{
    QWidget *gear = child<QWidget>("tickerConfigButton");
    ASSERT_NE(gear, nullptr);
    QTest::mouseClick(gear, Qt::LeftButton);
    EXPECT_EQ(popped, bar->popBtnMenu());
    // The menu opens 10 left of the gear and 100 above its lower edge, turned into screen
    // coordinates.
    EXPECT_EQ(poppedAt, bar->mapToGlobal(QPoint(gear->x() - 10, gear->y() + gear->height() - 100)));
    // The popup was only recorded, so the entry is triggered directly. It changes the ticker's
    // mode and moves the check mark off the entry that had it.
    menuItem(QStringLiteral("美股"))->trigger();
    EXPECT_EQ(bar->ticker().showType(), qz::IndexTicker::kModeUS);
    EXPECT_EQ(bar->tempItem()->text(), QStringLiteral("美股"));
    EXPECT_FALSE(menuItem(QStringLiteral("自动轮播"))->isChecked());
    // In rotation this first answer would have shown Hong Kong; the US names prove that the choice
    // governs the answer.
    bar->marketCallback(statusBarAnswer());
    EXPECT_EQ(child<QLabel>("label1")->text(), QStringLiteral("US名0"));
}

TEST_F(QZStatusBarViewTest, AWhiteListNoticeReturnsToRotationAndFollowsTheAShareRight)
{
    // Moves away from the starting mode first, as otherwise the return to rotation could not be
    // seen.
    menuItem(QStringLiteral("美股"))->trigger();
    ASSERT_EQ(bar->ticker().showType(), qz::IndexTicker::kModeUS);
    QLabel *hk = child<QLabel>("HKlabel");
    QLabel *china = child<QLabel>("chinaFlag");
    QLabel *us = child<QLabel>("usFlag");
    // right() + 1 is the first column past the label, so the text ends 8 before the flag of the
    // market next to it.
    EXPECT_EQ(hk->geometry().right() + 1, china->x() - 8);

    // The flag changes before the notice goes out, because the bar asks for the right while
    // handling it.
    aShares = false;
    QZNotificationCenter::defaultCenter()->post(
        QLatin1String(UserModel::kWhiteListQueryAStockNotification));
    EXPECT_EQ(bar->ticker().showType(), qz::IndexTicker::kModeRotation);
    EXPECT_EQ(bar->tempItem()->text(), QStringLiteral("自动轮播"));
    EXPECT_EQ(menuTitles(), (QStringList{"港股", "美股", "定时切换", "自动轮播"}));
    EXPECT_TRUE(child<QLabel>("SHlabel")->isHidden());
    EXPECT_TRUE(china->isHidden());
    // With the A-share flag and text hidden, the Hong Kong text moves up to the US flag and keeps
    // the same distance of 8.
    EXPECT_EQ(hk->geometry().right() + 1, us->x() - 8);
}

TEST_F(QZStatusBarViewTest, TradeStatusAnswersSetTheTexts)
{
    // Only two of the three markets are filled in; the one left out keeps its dashes instead of
    // going blank.
    HqPublicQuerySimpleResponse answer;
    answer.mutable_data()->mutable_tradestatushk()->set_description("午间休市");
    answer.mutable_data()->mutable_tradestatusus()->set_description("已收盘");
    bar->stockMarketOpenCallback(answer);
    EXPECT_EQ(child<QLabel>("HKlabel")->text(), QStringLiteral("午间休市"));
    EXPECT_EQ(child<QLabel>("USLabel")->text(), QStringLiteral("已收盘"));
    EXPECT_EQ(child<QLabel>("SHlabel")->text(), QStringLiteral("----"));
    // USLabel ends 35 before the bar's trailing edge.
    EXPECT_EQ(child<QLabel>("USLabel")->geometry().right() + 1, bar->width() - 35);
}

TEST_F(QZStatusBarViewTest, TheLinkStateFollowsReachabilityAndTheConnections)
{
    // Posts the reachability status as the network layer would: 1 is reachable, while 0 and -1
    // both read as no network.
    const auto post = [](int status) {
        QZNotificationCenter::defaultCenter()->post(QZSocketNotificationNames::localNetworkChange(),
                                                    QVariant(status));
    };
    sockets.setHqInited(true);
    sockets.setPtInited(true);
    sockets.setHqPushInited(true);
    bar->serverNetworkLinks();
    EXPECT_EQ(bar->linkText(), QStringLiteral("已连接"));
    EXPECT_EQ(bar->linkImageName(), QStringLiteral("QZCommon_link"));
    // All three connections are still marked ready, so a lost network takes precedence over them
    // in the text.
    post(0);
    EXPECT_EQ(bar->linkText(), QStringLiteral("网络断开"));
    post(-1);
    EXPECT_EQ(bar->linkText(), QStringLiteral("网络断开"));
    sockets.setPtInited(false);
    // The network is back but the trading connection is not, so the text now names the one that is
    // missing.
    post(1);
    EXPECT_EQ(bar->linkText(), QStringLiteral("交易断开"));
    // Several changes of state must leave one button, with none of the earlier ones still lying on
    // the bar.
    EXPECT_EQ(bar->findChildren<QZTipsButton *>().size(), 1);
    QZTipsButton *tip = bar->tipsButton();
    EXPECT_TRUE(tip->isPMD());
    EXPECT_EQ(tip->text(), QStringLiteral("交易断开"));
    EXPECT_EQ(tip->size(), QSize(20, 30));
    // The icon ends 8 before the trailing edge, measured from the first column past it.
    EXPECT_EQ(tip->geometry().right() + 1, bar->width() - 8);
    EXPECT_EQ(tip->tipViewSize().height(), 18);
    // Told the same state again, the button stays the one on show.
    const QPointer<QZTipsButton> shown = tip;
    bar->serverNetworkLinks();
    post(1);
    EXPECT_EQ(bar->tipsButton(), shown.data());
    ASSERT_FALSE(shown.isNull());
    sockets.setPtInited(true);
    post(1);
    EXPECT_EQ(bar->linkText(), QStringLiteral("已连接"));
    // The button is fetched from the bar again, since after a change of state the earlier pointer
    // may no longer be the one on show.
    EXPECT_EQ(bar->tipsButton()->text(), QStringLiteral("已连接"));
    EXPECT_EQ(bar->findChildren<QZTipsButton *>().size(), 1);
}

// A drop named in plain words beside the clock, since when, and the trade
// status no longer read as current until the connection is back.
TEST(QZStatusBarStaleTest, ADropIsNamedWithItsTimeAndTheTradeStatusGoesUnknown)
{
    using Kind = QZSocketManager::SocketKind;
    QZVirtualTimeScope time;
    // The manager starts out connected, and its fake sockets let the test close and reopen a
    // single link. The bar is declared after it and so is destroyed first.
    std::unique_ptr<QZSocketManager> manager = qzConnectedFakeManager();
    qz::StatusBarEnvironment env;
    env.hasLogin = [] { return false; };
    env.supportAStock = [] { return true; };
    env.beijingTimestamp = [] { return QString(); };
    env.usTimestamp = [] { return QString(); };
    env.queryBlockInfoList = [] {};
    env.popUpMenu = [](QMenu *, const QPoint &) {};
    QZStatusBarView bar(manager.get(), nullptr, env);
    bar.resize(1200, 25);
    const auto label = [&](const char *name) {
        return bar.findChild<QLabel *>(QLatin1String(name))->text();
    };
    // Only the Hong Kong text varies; the US one stays the same, so a dash in its place can come
    // only from the drop.
    const auto answer = [&](const char *hk) {
        HqPublicQuerySimpleResponse status;
        status.mutable_data()->mutable_tradestatushk()->set_description(hk);
        status.mutable_data()->mutable_tradestatusus()->set_description("交易中");
        bar.stockMarketOpenCallback(status);
    };
    answer("交易中");
    EXPECT_EQ(label("HKlabel"), QStringLiteral("交易中"));
    EXPECT_TRUE(bar.staleLabel()->isHidden());

    // Only the socket is told to close. The bar has to learn of it by itself, since nothing below
    // calls it to refresh.
    qzFakeSocket(*manager, Kind::Quote).peerCloses();
    EXPECT_FALSE(bar.staleLabel()->isHidden());
    // Only the beginning is compared, as the time of the drop follows it.
    EXPECT_TRUE(bar.staleLabel()->text().startsWith(QStringLiteral("行情连接断开 自 ")))
        << bar.staleLabel()->text().toStdString();
    EXPECT_EQ(label("HKlabel"), QStringLiteral("----"));
    EXPECT_EQ(label("USLabel"), QStringLiteral("----"));
    // In the ticker's place: its figures are stale too.
    EXPECT_EQ(bar.staleLabel()->geometry().left(), 80);
    EXPECT_TRUE(bar.findChild<QWidget *>(QStringLiteral("button"))->isHidden());
    EXPECT_TRUE(bar.findChild<QWidget *>(QStringLiteral("label1"))->isHidden());
    // Only the quote connection is down, so the link text names that one and not the whole
    // service.
    EXPECT_EQ(bar.linkText(), QStringLiteral("行情断开"));
    // An answer while down is kept for the return, not shown as current.
    answer("午间休市");
    EXPECT_EQ(label("HKlabel"), QStringLiteral("----"));

    qzFakeSocket(*manager, Kind::Quote).connectToHost(QStringLiteral("10.0.0.1"), 8888, 1000);
    // The socket is connected again first, and then initialisation is marked complete; the notice
    // is checked only after both.
    manager->setInited(Kind::Quote, true);
    EXPECT_TRUE(bar.staleLabel()->isHidden());
    EXPECT_FALSE(bar.findChild<QWidget *>(QStringLiteral("button"))->isHidden());
    // The text is the one that came during the drop, not the 交易中 from before it: the return shows
    // the latest answer without a new request.
    EXPECT_EQ(label("HKlabel"), QStringLiteral("午间休市"));
    EXPECT_EQ(bar.linkText(), QStringLiteral("已连接"));
}

} // namespace
