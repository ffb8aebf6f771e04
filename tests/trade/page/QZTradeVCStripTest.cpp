#include "tests/trade/page/QZTradeVCTest.h"

#include "common/QZPreferenceManager.h"
#include "trade/QZTradModOrdeWindow.h"
#include "trade/cards/QZToolBarVC.h"
#include "trade/cards/QZTradeCardRenameWC.h"
#include "trade/cards/QZTradeCardVC.h"
#include "trade/cards/QZTradeLayoutStore.h"
#include "trade/cards/QZTradeTabCards.h"
#include "trade/cards/QZTradeTabView.h"
#include "trade/page/QZTradePageLogic.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTipsButton.h"

#include <QLineEdit>
#include <QTest>

namespace {

using QZTradePageStrip = QZTradePageFixture;

void pageStripPress(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

QVariantMap pageStripStored()
{
    return QZPreferenceManager::getPreferenceValueByKey(QZTradePageLogic::kTabCardsKey).toMap();
}

} // namespace

TEST_F(QZTradePageStrip, TheStripAddsNamesSwitchesAndClosesCards)
{
    QZTradeVC page;
    showPage(page);
    QZTradeTabView *strip = page.tradeTabView();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 1300, QZTradeVC::kTabBandHeight));
    EXPECT_EQ(strip->titleNameArray(), (QStringList{"港股交易", "美股交易"}));
    EXPECT_EQ(strip->selectIndex(), 0);

    pageStripPress(strip->addCardBtn());
    ASSERT_EQ(page.tradeVCArray().size(), 3);
    EXPECT_EQ(page.curentIndex(), 2);
    EXPECT_EQ(page.currentView(), page.tradeVCArray().at(2));
    EXPECT_EQ(page.tabCardsArray(), (QStringList{"港股交易", "美股交易", "自定义1"}));
    EXPECT_EQ(QZTradeLayoutStore().value().size(), 3);
    EXPECT_EQ(pageStripStored().value("tabNameArray").toStringList(), page.tabCardsArray());
    EXPECT_EQ(pageStripStored().value("selectIndex").toInt(), 2);

    // A click on the Hong Kong tab shows its card and stores the choice.
    pageStripPress(strip->tabCards().at(0));
    EXPECT_EQ(page.currentView(), page.HKTradeVC());
    EXPECT_EQ(pageStripStored().value("selectIndex").toInt(), 0);

    // Renamed while the Hong Kong card is selected: selectIndex stays 0.
    QZTradeTabCards *custom = strip->tabCards().at(2);
    custom->reNameAction(QZTradeTabCards::kRenameTitle);
    ASSERT_NE(custom->cardRenameWc(), nullptr);
    custom->cardRenameWc()->renameTxt()->setText(QStringLiteral("港股打新"));
    custom->cardRenameWc()->ensureRename();
    EXPECT_EQ(page.tabCardsArray().at(2), "港股打新");
    EXPECT_EQ(pageStripStored().value("tabNameArray").toStringList().at(2), "港股打新");
    EXPECT_EQ(pageStripStored().value("selectIndex").toInt(), 0);

    // Closing the selected custom card shows the US card before it.
    strip->selectTabCard(2);
    pageStripPress(strip->tabCards().at(2)->delBtn());
    EXPECT_EQ(page.tradeVCArray().size(), 2);
    EXPECT_EQ(page.curentIndex(), 1);
    EXPECT_EQ(page.currentView(), page.USATradeVC());
    EXPECT_EQ(QZTradeLayoutStore().value().size(), 2);
    EXPECT_EQ(pageStripStored().value("tabNameArray").toStringList(), (QStringList{"港股交易", "美股交易"}));
    EXPECT_EQ(pageStripStored().value("selectIndex").toInt(), 1);
    page.lifetime().disappear();
}

TEST_F(QZTradePageStrip, StoredCardsComeBackAndTheMagnetReachesEveryCard)
{
    QZPreferenceManager::setPreferenceValue(
        QVariantMap{{"tabNameArray", QStringList{"港股交易", "美股交易", "A", "B"}}, {"selectIndex", 3}},
        QZTradePageLogic::kTabCardsKey);
    QZTradeVC page;
    showPage(page);
    QZTradeTabView *strip = page.tradeTabView();
    ASSERT_EQ(strip->tabCards().size(), 4);
    EXPECT_EQ(strip->selectIndex(), 3);
    EXPECT_TRUE(strip->tabCards().at(3)->isSelectCard());
    EXPECT_EQ(page.currentView(), page.tradeVCArray().at(3));
    pageStripPress(strip->adsorbBtn());
    EXPECT_FALSE(page.hasAdsorb());
    for (QZTradeCardVC *card : page.tradeVCArray())
        EXPECT_FALSE(card->isHasAdsorb());
    page.lifetime().disappear();
}

TEST_F(QZTradePageStrip, TheToolboxAddsPanelsToTheSelectedCardAndClosesWhenThePageLeaves)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZTradeVC page;
    showPage(page);
    QZTradeTabView *strip = page.tradeTabView();
    pageStripPress(strip->addCardBtn());
    QZTradeCardVC *card = page.tradeVCArray().at(2);
    const qsizetype before = card->subViewArray().size();
    pageStripPress(strip->toolBarBtn());
    ASSERT_TRUE(strip->isToolBarShown());
    // The Hong Kong group's 订单: module 6.
    pageStripPress(strip->toolBarVC()->hKStocksBtn());
    pageStripPress(strip->toolBarVC()->moduleButton(3));
    ASSERT_EQ(card->subViewArray().size(), before + 1);
    EXPECT_EQ(QZTradeLayoutStore().cardEntry(2)["control"].toList().last().toList().value(0).toString(),
              "QZOrderListVC");
    page.lifetime().disappear();
    EXPECT_FALSE(strip->isToolBarShown());
    EXPECT_EQ(strip->toolBarBtn()->text(), "显示工具箱");
}
