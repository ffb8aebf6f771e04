#include "tests/trade/page/QZTradeVCTest.h"
#include "tests/support/QZTradeWatchlistSupport.h"
#include "tests/trade/page/QZDealNoticeCounter.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"
#include "trade/cards/QZDragView.h"
#include "trade/cards/QZTradeCardPanel.h"
#include "trade/cards/QZTradeCardPlaceholder.h"
#include "trade/cards/QZTradeCardTicket.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/cards/QZTradeLayoutStore.h"
#include "trade/page/QZTradePageLogic.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include "PBEnvelope.pb.h"

#include <QLineEdit>

namespace {

using QZTradePage = QZTradePageFixture;

int tradePageLockChanges(QZTradeCardVC *card)
{
    int n = 0;
    for (QZTradeCardPanel *panel : card->subViewArray()) {
        if (auto *p = qobject_cast<qz::TradeCardPlaceholder *>(panel->panelView()))
            n += p->lockChanges();
    }
    return n;
}

// The stock the card's first ticket trades, or "".
QString tradePageTicketCode(QZTradeCardVC *card)
{
    for (QZTradeCardPanel *panel : card->subViewArray()) {
        if (auto *t = dynamic_cast<QZTradeCardTicket *>(panel))
            return t->ticket()->logic().stockItem() ? t->ticket()->logic().stockItem()->securityCode()
                                                    : QString();
    }
    return {};
}

} // namespace

TEST_F(QZTradePage, FirstSignInShowsTheHongKongCardWithItsPanelsUnderThePane)
{
    QZTradeVC page;
    showPage(page);
    ASSERT_EQ(page.tradeVCArray().size(), 2);
    EXPECT_EQ(page.tabCardsArray(), (QStringList{"港股交易", "美股交易"}));
    EXPECT_EQ(page.curentIndex(), 0);
    EXPECT_EQ(page.currentView(), page.HKTradeVC());
    EXPECT_EQ(page.HKTradeVC()->dragViewArray().size(), 7);
    EXPECT_TRUE(page.HKTradeVC()->lifetime().isShown());
    // Locked: one pane over the content area only.
    ASSERT_NE(page.tradePwdVC(), nullptr);
    EXPECT_EQ(page.tradePwdVC()->geometry(), page.currentView()->parentWidget()->geometry());
    EXPECT_EQ(page.tradePwdVC()->geometry().top(), QZTradeVC::kTabBandHeight);
    EXPECT_EQ(page.view()->findChildren<QZTradePwdVC *>().size(), 1);
}

TEST_F(QZTradePage, NoTradingAccountBuildsNoCards)
{
    UserModel::currentUser()->setStatus(QStringLiteral("5"));
    QZTradeVC page;
    showPage(page);
    EXPECT_TRUE(page.tradeVCArray().isEmpty());
    EXPECT_EQ(page.tradePwdVC(), nullptr);
    page.refreshJumpTradeData(QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"));
    EXPECT_TRUE(page.tradeVCArray().isEmpty());
}

TEST_F(QZTradePage, RefreshAndJumpsByStockAndLock)
{
    struct Case
    {
        const char *what;
        bool stock;
        bool unlocked;
        bool pane;
        qint64 selected;
    };
    const Case cases[] = {
        {"tick, unlocked: the pane goes", false, true, false, 0},
        {"tick, locked: the pane comes", false, false, true, 0},
        {"US stock, unlocked: the US card", true, true, false, 1},
        {"US stock, locked: nothing changes", true, false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens on the stored first card.
        QZPreferenceManager::setPreferenceValue(QVariantMap(), QZTradePageLogic::kTabCardsKey);
        QZTradeVC page;
        showPage(page);
        UserModel::currentUser()->setHasLoginStockAccount(c.unlocked);
        page.passWordVCRemoveAction();
        if (!c.unlocked)
            page.passWordViewTanKuang();
        if (c.stock)
            page.refreshJumpTradeData(QZStockItem::itemWithCode("AAPL", "Apple", "20000"));
        else
            page.refreshJumpTradeData(std::nullopt);
        EXPECT_EQ(page.tradePwdVC() != nullptr, c.pane);
        EXPECT_EQ(page.curentIndex(), c.selected);
        // A jump reaches the card's ticket, which takes it and clears the flag.
        EXPECT_FALSE(page.USATradeVC()->isJumpDeal());
        EXPECT_EQ(tradePageTicketCode(page.USATradeVC()),
                  c.stock && c.unlocked ? QStringLiteral("AAPL") : QString());
    }
}

TEST_F(QZTradePage, AUsJumpUnderReviewShowsTheOpeningViewAndReachesNoCard)
{
    UserModel::currentUser()->setUsStockStatus(QStringLiteral("1"));
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZTradeVC page;
    showPage(page);
    page.refreshJumpTradeData(QZStockItem::itemWithCode("AAPL", "Apple", "20000"));
    EXPECT_EQ(page.curentIndex(), 1);
    EXPECT_NE(page.currentView(), page.USATradeVC());
    EXPECT_FALSE(page.USATradeVC()->isJumpDeal());
    EXPECT_FALSE(page.USATradeVC()->lifetime().isShown());
}

TEST_F(QZTradePage, ASecondLockActionKeepsThePaneAndItsDigitsPush13WhileUnlockedRedrawsOnce)
{
    const qz::test::TradeWatchlistStandIn standIn;
    QZTradeVC page;
    showPage(page);
    QZTradePwdVC *first = page.tradePwdVC();
    ASSERT_NE(first, nullptr);
    first->tempTextFied()->setText(QStringLiteral("123"));
    // A refused query of the card while locked, the card's own request too.
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("lockAction"));
    page.UnlockTheTransactionCallbackFunction();
    EXPECT_EQ(page.tradePwdVC(), first);
    EXPECT_EQ(first->tempTextFied()->text(), QStringLiteral("123"));
    const auto shownPanes = [&page] {
        int n = 0;
        for (QZTradePwdVC *pane : page.view()->findChildren<QZTradePwdVC *>())
            n += pane->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shownPanes(), 1);
    // A timed-out pane is replaced by a fresh one.
    page.loginPwdTimeout(true);
    ASSERT_NE(page.tradePwdVC(), nullptr);
    EXPECT_NE(page.tradePwdVC(), first);
    EXPECT_EQ(shownPanes(), 1);

    // Unlocked, the page's push handler redraws the card once, no pane.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    page.passWordVCRemoveAction();
    const int before = tradePageLockChanges(page.HKTradeVC());
    page.quitTradeLockAction(); // what push 13 runs when no pane is shown
    EXPECT_EQ(page.tradePwdVC(), nullptr);
    // Once for the stand-in panel (watchlist); the real ones take it as
    // setIsLock:, and the chart and the quote card draw the same either way.
    EXPECT_EQ(tradePageLockChanges(page.HKTradeVC()) - before, 1);
}

TEST_F(QZTradePage, UnlockingWithLevel2PostsTheDealNoticeAndShowsTheLiveTicket)
{
    UserModel::currentUser()->setCanReadLv2(true);
    QZTradeVC page;
    showPage(page);
    QZDealNoticeCounter notices;
    PBResponse ok;
    page.loginPwdIsNotCorrect(ok, QString());
    EXPECT_TRUE(UserModel::currentUser()->hasLoginStockAccount());
    EXPECT_EQ(page.tradePwdVC(), nullptr);
    EXPECT_EQ(notices.deals(), 1);
    // The Hong Kong card's ticket is the live one, shown with the card.
    QZBuyAndSellTradeVC *ticket = nullptr;
    for (QZTradeCardPanel *panel : page.HKTradeVC()->subViewArray())
        if (auto *t = dynamic_cast<QZTradeCardTicket *>(panel))
            ticket = t->ticket();
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->markType(), 0);
    EXPECT_TRUE(ticket->lifetime().isShown());
    EXPECT_EQ(ticket->size(), QSize(176, 271)); // 2 pt inside its 180 x 275 frame

    // A layout switch resizes the frame and keeps the layout in the store.
    ticket->placeOrderStyleSelectType(1);
    QZDragView *frame = page.HKTradeVC()->dragViewArray().last();
    EXPECT_EQ(frame->frameRect().size(), QSizeF(400, 310));
    const QVariantList saved = QZTradeLayoutStore().cardEntry(0)["control"].toList().last().toList();
    EXPECT_EQ(saved.value(0).toString(), "QZBuyAndSellTradeVC");
    EXPECT_EQ(saved.value(4).toLongLong(), 1);

    // Hidden and shown with the page.
    page.lifetime().disappear();
    EXPECT_FALSE(ticket->lifetime().isShown());
    page.lifetime().appear();
    EXPECT_TRUE(ticket->lifetime().isShown());
    // Locked again: the pane lies over the card.
    UserModel::currentUser()->setHasLoginStockAccount(false);
    QZNotificationCenter::defaultCenter()->post(QStringLiteral("lockAction"));
    EXPECT_NE(page.tradePwdVC(), nullptr);
    page.lifetime().disappear();
}

TEST_F(QZTradePage, ClosingACustomCardMovesTheLaterOnesAndTheirEntriesDown)
{
    QZTradeVC page;
    showPage(page);
    const QStringList two{"港股交易", "美股交易"};
    page.addCardTabView(two + QStringList{"A"}, 2);
    page.addCardTabView(two + QStringList{"A", "B"}, 3);
    ASSERT_EQ(page.tradeVCArray().size(), 4);
    EXPECT_EQ(page.curentIndex(), 3);
    EXPECT_EQ(QZTradeLayoutStore().value().size(), 4);
    QZTradeCardVC *fourth = page.tradeVCArray().at(3);
    // A panel in card 3 marks its entry.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    fourth->createDesignationModuleView(2);
    page.removeTabView(two + QStringList{"B"}, 2, 2);
    ASSERT_EQ(page.tradeVCArray().size(), 3);
    EXPECT_EQ(page.tradeVCArray().at(2), fourth);
    EXPECT_EQ(fourth->identifTag(), 2);
    EXPECT_EQ(QZTradeLayoutStore().cardEntry(2)["control"].toList().size(), 1);
    EXPECT_EQ(page.currentView(), fourth);
}
