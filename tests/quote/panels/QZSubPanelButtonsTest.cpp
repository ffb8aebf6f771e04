// The watchlist and trade buttons of the board's sub-panels over a stand-in
// watchlist and trade window: the icon follows the watchlist wherever it
// changes, a click opens the group dialog's add or remove view, and the
// trade window opens only on a stock traded here.

#include "quote/QZStockPanelsVC.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "common/QZMainWindowHook.h"
#include "protocol/QZSocketNotifyCenter.h"
#include "session/member/QZMemberWatchlist.h"
#include "quote/QZSubStockPanelVC.h"
#include "uikit/views/QZButton.h"

#include <QSet>

#include <memory>

namespace {

using namespace orderbooktest;

class QZSubPanelButtonsTest : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        board = std::make_unique<QZStockPanelsVC>();
        board->setVisibleFrame({1440, 877});
        board->setServices(services());
        board->view();
        QZSubStockPanelActions actions;
        actions.codeIsExist = [this](const QString &code) { return listed.contains(code); };
        actions.popOptionalGroupWindow = [this](const QZStockItem &s, qint64 type) {
            dialogs.append(QStringLiteral("%1 %2").arg(s.securityCode()).arg(type));
        };
        actions.openTrade = [this](const QZStockItem &s) { traded.append(s.securityCode()); };
        for (QZSubStockPanelVC *panel : board->panelArray())
            panel->setActions(actions);
    }
    void TearDown() override
    {
        board.reset();
        OrderBookSandboxFixture::TearDown();
    }
    QZSubStockPanelVC *panel(qsizetype i) const { return board->panelArray().at(i); }
    static void groupsReloaded()
    {
        QZSocketNotifyCenter::defaultCenter()->postNotificationName(
            QStringLiteral("KQZNotificationQueryOptionalGroupSuccess"));
    }
    std::unique_ptr<QZStockPanelsVC> board;
    QSet<QString> listed;
    QStringList dialogs;
    QStringList traded;
};

TEST_F(QZSubPanelButtonsTest, TheIconFollowsTheWatchlist)
{
    listed.insert(kAlibaba.securityCode());
    board->jumpStockPanelsRefreshData(kTencent);
    board->jumpStockPanelsRefreshData(kAlibaba);
    EXPECT_FALSE(panel(0)->isOptionalShown());
    EXPECT_TRUE(panel(1)->isOptionalShown());
    EXPECT_EQ(panel(1)->addOptionalBtn()->title(), "-自选");

    // Added and removed on another screen: the reloaded groups repaint.
    listed.insert(kTencent.securityCode());
    listed.remove(kAlibaba.securityCode());
    groupsReloaded();
    EXPECT_TRUE(panel(0)->isOptionalShown());
    EXPECT_FALSE(panel(1)->isOptionalShown());
    EXPECT_EQ(panel(1)->addOptionalBtn()->title(), "+自选");

    // Another stock in the same panel reads its own state.
    board->jumpStockPanelsRefreshData(kApple);
    board->jumpStockPanelsRefreshData(kMoutai);
    board->jumpStockPanelsRefreshData(kAlibaba);
    EXPECT_EQ(panel(0)->stockItem()->securityCode(), kAlibaba.securityCode());
    EXPECT_FALSE(panel(0)->isOptionalShown());
}

TEST_F(QZSubPanelButtonsTest, AClickOpensTheGroupDialogAndEveryPanelOfTheStockFollowsItsChoice)
{
    board->jumpStockPanelsRefreshData(kTencent);
    board->jumpStockPanelsRefreshData(kAlibaba);
    board->jumpStockPanelsRefreshData(kTencent);
    // Not listed: the add view; nothing changes before the dialog's choice.
    panel(0)->addOptionalAction();
    EXPECT_EQ(dialogs, QStringList{"00700.HK 0"});
    EXPECT_FALSE(panel(0)->isOptionalShown());
    // Added there: the reloaded groups repaint both panels of the stock.
    listed.insert(kTencent.securityCode());
    groupsReloaded();
    EXPECT_TRUE(panel(0)->isOptionalShown());
    EXPECT_TRUE(panel(2)->isOptionalShown());
    EXPECT_FALSE(panel(1)->isOptionalShown());
    // Listed: the remove view.
    panel(2)->addOptionalAction();
    EXPECT_EQ(dialogs.last(), "00700.HK 1");
    listed.remove(kTencent.securityCode());
    groupsReloaded();
    EXPECT_FALSE(panel(0)->isOptionalShown());
    EXPECT_EQ(panel(2)->addOptionalBtn()->title(), "+自选");
    // An empty panel opens nothing.
    panel(3)->addOptionalAction();
    EXPECT_EQ(dialogs.size(), 2);
}

TEST_F(QZSubPanelButtonsTest, TheDialogOpensThroughTheMainWindowByDefault)
{
    QStringList opened;
    QZMainWindowHook::setPopOptionalGroupWindowHandler(
        [&](const QZStockItem &s, qint64 type) { opened << QStringLiteral("%1 %2").arg(s.securityCode()).arg(type); });
    QZStockPanelsVC plain;
    plain.setVisibleFrame({1440, 877});
    plain.setServices(services());
    plain.view();
    plain.jumpStockPanelsRefreshData(kApple);
    plain.panelArray().first()->addOptionalAction();
    const bool listed = qz::memberwatchlist::codeIsExist(kApple.securityCode());
    EXPECT_EQ(opened, QStringList{QStringLiteral("AAPL %1").arg(listed ? 1 : 0)});
    QZMainWindowHook::clearHandlers();
}

TEST_F(QZSubPanelButtonsTest, TradeOpensOnlyAStockTradedHere)
{
    struct Case
    {
        QZStockItem stock;
        bool tradable;
    };
    for (const Case &c : {Case{kTencent, true}, Case{kApple, true}, Case{kMoutai, false}, Case{kIndexFuture, false}}) {
        SCOPED_TRACE(c.stock.securityCode().toStdString());
        traded.clear();
        panel(0)->stockPanelJumpRefreshUI(c.stock);
        EXPECT_EQ(panel(0)->canTrade(), c.tradable);
        EXPECT_EQ(panel(0)->tradeBtn()->isVisibleTo(panel(0)), c.tradable);
        panel(0)->jumpTradeAction();
        EXPECT_EQ(traded, c.tradable ? QStringList{c.stock.securityCode()} : QStringList());
    }
}

} // namespace
