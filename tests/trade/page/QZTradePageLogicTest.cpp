#include "trade/page/QZTradePageLogic.h"

#include <gtest/gtest.h>

namespace {

using PageLogic = QZTradePageLogic;

} // namespace

TEST(QZTradePageLogic, CardsAndTheStoredSelection)
{
    struct Case
    {
        const char *what;
        QVariantMap stored;
        QStringList names;
        int selected;
    };
    const QStringList fixed{"港股交易", "美股交易"};
    const Case cases[] = {
        {"first sign-in", {}, fixed, 0},
        {"three names", {{"tabNameArray", QStringList{"a", "b", "c"}}, {"selectIndex", 2}},
         {"a", "b", "c"}, 2},
        {"selection past the cards", {{"tabNameArray", fixed}, {"selectIndex", 5}}, fixed, 0},
        {"negative selection", {{"tabNameArray", fixed}, {"selectIndex", -1}}, fixed, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PageLogic::Cards cards = PageLogic::cardsFrom(c.stored);
        EXPECT_EQ(cards.names, c.names);
        EXPECT_EQ(cards.selectIndex, c.selected);
    }
    const QVariantMap saved = PageLogic::saveData({{"other", 1}}, 1, fixed);
    EXPECT_EQ(saved.value("other"), QVariant(1));
    EXPECT_EQ(saved.value("selectIndex"), QVariant(1));
}

TEST(QZTradePageLogic, RefreshAndJumpBranches)
{
    using B = PageLogic::Branch;
    struct Case
    {
        const char *status;
        bool stock, unlocked;
        B expected;
    };
    const Case cases[] = {
        {"6", false, true, B::RefreshCard}, {"6", false, false, B::LockedReload},
        {"6", true, true, B::Jump},         {"6", true, false, B::DropStock},
        {"5", false, true, B::Nothing},     {"", true, true, B::Nothing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PageLogic::refreshBranch(c.status, c.stock, c.unlocked), c.expected);

    for (const char *t : {"10000", "10002", "10003", "10004", "10005"})
        EXPECT_EQ(PageLogic::cardForDataType(t), 0);
    EXPECT_EQ(PageLogic::cardForDataType("20000"), 1);
    EXPECT_EQ(PageLogic::cardForDataType("20002"), 1);
    EXPECT_EQ(PageLogic::cardForDataType("10001"), -1);
    EXPECT_EQ(PageLogic::cardForDataType(QString()), -1);
    EXPECT_FALSE(PageLogic::usTradingOpen("1"));
    EXPECT_TRUE(PageLogic::usTradingOpen("2"));
}

TEST(QZTradePageLogic, LockEventsInEachState)
{
    using E = PageLogic::LockEvent;
    using X = PageLogic::LockEffects;
    struct Case
    {
        const char *what;
        E event;
        bool unlocked, pane;
        X expected;
    };
    const X lockedRefresh{.redrawCard = true, .removePane = true, .showPane = true};
    const X unlockedRedraw{.redrawCard = true, .removePane = true};
    const Case cases[] = {
        {"unlock answer 0", E::UnlockSucceeded, false, true,
         X{.removePane = true, .setUnlocked = true, .postLockAction = true}},
        {"unlock refused", E::UnlockRefused, false, true, X{.setLocked = true}},
        {"lockAction, pane up: a fresh pane", E::LockAction, false, true, lockedRefresh},
        {"lockAction while unlocked", E::LockAction, true, false, unlockedRedraw},
        {"time-out", E::SessionTimeout, false, true, lockedRefresh},
        {"tick, pane pending", E::Tick, false, false, X{.redrawCard = true, .showPane = true}},
        {"tick, locked", E::Tick, false, true, X{.redrawCard = true}},
        {"tick, unlocked", E::Tick, true, false, X{.refreshCard = true}},
        {"side bar, pending", E::SideBarEntry, false, false, lockedRefresh},
        {"side bar, pane up", E::SideBarEntry, false, true, X{}},
        {"side bar, unlocked", E::SideBarEntry, true, false,
         X{.removePane = true, .refreshCard = true}},
        {"push 13 while unlocked", E::VerifyWayPush, true, false, unlockedRedraw},
        {"push 13, pane up", E::VerifyWayPush, false, true, X{}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PageLogic::lockEvent(c.event, c.unlocked, c.pane), c.expected);
    }
    EXPECT_EQ(PageLogic::lockState(true, false), PageLogic::LockState::Unlocked);
    EXPECT_EQ(PageLogic::lockState(false, true), PageLogic::LockState::Locked);
    EXPECT_EQ(PageLogic::lockState(false, false), PageLogic::LockState::LockedPanePending);
    EXPECT_EQ(PageLogic::lockEvent(E::Tick, false, false, "5"), X{});
}
