// A card's lock changes as the lists hear them: always YES, which empties
// their rows and keeps their answer gate open.

#include "trade/cards/QZTradeCardPanelOf.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PanelOfLockLog : public QWidget
{
public:
    QList<bool> isLock;
    QList<bool> changes;
    int loginSucesses = 0;
    QString identifier() const { return {}; }
    void setIdentifier(const QString &) {}
    void setIsLock(bool lock) { isLock << lock; }
    void lockStateChanged(bool unlocked) { changes << unlocked; }
    void loginSucess() { ++loginSucesses; }
};

} // namespace

TEST(QZTradeCardPanelOfTest, LockAndUnlockBothPassYesToTheLists)
{
    auto *panel = new PanelOfLockLog;
    // The adapter is the panel's child and goes with it.
    auto *adapter = new qz::TradeCardPanelOf<PanelOfLockLog>(panel);
    adapter->lockStateChanged(false);
    adapter->lockStateChanged(true);
    EXPECT_EQ(panel->isLock, (QList<bool>{true, true}));
    EXPECT_EQ(panel->changes, (QList<bool>{false, true}));
    EXPECT_EQ(panel->loginSucesses, 1);
    delete panel;
}

namespace {

class PanelOfHoldingsLog : public QWidget
{
public:
    QList<bool> fetches;
    int appears = 0;
    QString identifier() const { return {}; }
    void setIdentifier(const QString &) {}
    void appear() { ++appears; }
    void setIsLock(bool) {}
    void refreshAccountsListView(bool withHoldings) { fetches << withHoldings; }
};

} // namespace

// The positions ask for their holdings when the card shows them and when
// trading unlocks, with the fund summary, not a refresh pass later.
TEST(QZTradeCardPanelOfTest, PositionsAskForTheirHoldingsOnAppearAndOnUnlock)
{
    auto *panel = new PanelOfHoldingsLog;
    auto *adapter = new qz::TradeCardPanelOf<PanelOfHoldingsLog>(panel);
    adapter->panelAppear();
    EXPECT_EQ(panel->appears, 1);
    EXPECT_EQ(panel->fetches, (QList<bool>{true}));
    adapter->lockStateChanged(false);
    EXPECT_EQ(panel->fetches.size(), 1);
    adapter->lockStateChanged(true);
    EXPECT_EQ(panel->fetches, (QList<bool>{true, true}));
    delete panel;
}
