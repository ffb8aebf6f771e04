/*
 * Drives a complete market module against the sandbox quote session and checks what ends up on
 * screen: which page and panel are visible, where the drop-down opens, which stock the side panel
 * holds and which pixels are painted. The fixture seeds forty industry blocks into the shared
 * client config, builds the module and gives the Hong Kong list the sandbox's sockets. Tests then
 * move by tab index: outer tabs 1, 2 and 3 are the Hong Kong, US and A-share pages, and these have
 * inner tabs of their own. The screenshot test reuses the fixture and rebuilds the module for its
 * combinations of skin and Level-2 right.
 */
#include "market/module/QZMarketVC.h"

#include "tests/market/hk/QZSubHKStockTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "market/ashare/QZHSMarket.h"
#include "market/hk/QZHKMarket.h"
#include "market/hot/QZHKMarketHot.h"
#include "market/hot/QZHSMarketHot.h"
#include "market/hot/QZUSMarketHot.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/us/QZUSMarket.h"
#include "market/hk/QZSubHKStockVC.h"
#include "market/panel/QZMarketSatelliteInfoView.h"
#include "market/widgets/QZMarketTabView.h"
#include "market/widgets/QZShowView.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/QZTabView.h"
#include "uikit/views/QZTipsButton.h"

#include <QAbstractButton>
#include <QPainter>
#include <QTest>

namespace {

using qz::test::SandboxQuoteSession;

class QZMarketVCTest : public QZSubHKStockTestFixture
{
protected:
    void SetUp() override
    {
        QZSubHKStockTestFixture::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so a failed or skipped
        // base is detected here before widgets are built on it.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Codes run from HKI001.HK to HKI040.HK and names from 行业1 to 行业40. The letter comes from
        // integer division, three blocks to a letter: i = 0 to 2 give A, and i = 39 gives 39 / 3 =
        // 13, which is N.
        QVariantList industries;
        for (int i = 0; i < 40; ++i)
            industries.append(QVariantMap{{"securityCode", QStringLiteral("HKI%1.HK").arg(i + 1, 3, 10, QChar('0'))},
                                          {"industryName", QStringLiteral("行业%1").arg(i + 1)},
                                          {"dataType", "10006"},
                                          {"cnSpellAbbr", QString(QChar('A' + i / 3))}});
        // The config is one shared object, so the blocks have to be in it before the module is
        // built, and TearDown puts an empty map back to keep them out of later tests.
        QZClientConfig::shareClientConfig()->setMarketBoardDic({{"HKIndustryBlockList", industries}});
        makeModule();
    }
    void TearDown() override
    {
        // The module goes first, while the quote session its list was given still exists.
        module.reset();
        QZClientConfig::shareClientConfig()->setMarketBoardDic({});
        QZSubHKStockTestFixture::TearDown();
    }
    // Holds all the wiring a new module needs, since the screenshot test calls it again after a
    // reset. The board kept in settleOn belongs to the previous module and has to be replaced
    // along with it.
    void makeModule()
    {
        module = std::make_unique<QZMarketVC>();
        QWidget *view = module->view();
        QZSubHKStockLogic *board = module->hkMarket()->hkStockView()->hkLogic();
        board->setSockets(quotes.manager());
        settleOn = board;
        view->resize(1400, 720);
        // Without show() the visibility checks would all fail: Qt reports a child as visible only
        // when its ancestors are shown too.
        view->show();
    }
    // Selects outer tab 1 and the page's tab 2, waits for the first rows and then for the list to
    // settle. A timeout fails through ASSERT, which leaves this helper but not the test that
    // called it.
    void showMainBoard()
    {
        module->tabMenu()->selectTab(1);
        module->hkMarket()->marketTabView()->selectSeg(2);
        ASSERT_TRUE(SandboxQuoteSession::waitFor(
            [this] { return !module->hkMarket()->hkStockView()->logic()->dataArrM.isEmpty(); }));
        ASSERT_TRUE(settle());
    }

    std::unique_ptr<QZMarketVC> module;
};

TEST_F(QZMarketVCTest, OpensOnTheWatchlistAndShowsTheMainBoardUnderHongKong)
{
    EXPECT_EQ(module->logic()->curentIndex(), 0);
    EXPECT_TRUE(module->infoView()->isVisible());
    EXPECT_EQ(module->infoView()->width(), 360);
    showMainBoard();
    EXPECT_EQ(module->logic()->curentIndex(), 1);
    EXPECT_TRUE(module->hkMarket()->isVisible());
    EXPECT_TRUE(module->hkMarket()->hkStockView()->isVisible());
    EXPECT_EQ(module->hkMarket()->logic()->curentIndex(), 2);

    // Folding hides the panel and keeps the choice.
    module->logic()->shrinkBtnClick();
    EXPECT_FALSE(module->rightView()->isVisible());
    EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey("QZMarketRightViewShrinkKey").toInt(), 0);
    module->logic()->shrinkBtnClick();
    EXPECT_TRUE(module->rightView()->isVisible());
}

TEST_F(QZMarketVCTest, IndustryDropDownOpensUnderItsFoldButtonAndClosesOnASecondClick)
{
    module->tabMenu()->selectTab(1);
    QZHKMarket *page = module->hkMarket();
    QAbstractButton *fold = page->marketTabView()->foldButton(qz::QZMarketTabLayout::Fold::Industry);
    ASSERT_NE(fold, nullptr);
    fold->click();
    ASSERT_NE(page->popWindow(), nullptr);
    EXPECT_TRUE(page->popWindow()->isVisible());
    EXPECT_EQ(page->popWindow()->size(), QSize(390, 456));
    // One button for each seeded block, with no extra row for the whole list.
    EXPECT_EQ(page->showView()->nameBtnArrM().size(), 40);
    EXPECT_FALSE(page->popWindow()->hasFocus());
    // The keyboard spirit finds it through the page's property.
    EXPECT_EQ(module->hkMarketVc()->property("popWindow").value<QObject *>(), page->popWindow());
    fold->click();
    // The open flag lives in the page's logic and the window in the page. Both have to go back,
    // because the next click on the fold button is expected to open the drop-down again.
    EXPECT_FALSE(page->logic()->isShowViewOpen(0));
    EXPECT_FALSE(page->popWindow()->isVisible());

    // A choice selects the industry tab under the block's name.
    fold->click();
    // Button 2 is the third seeded block, i = 2, so tab 8 takes the title 行业3.
    page->showView()->nameBtnClick(page->showView()->nameBtnArrM().at(2));
    EXPECT_EQ(page->logic()->curentIndex(), 8);
    EXPECT_EQ(page->marketTabView()->tabAt(8)->title(), "行业3");
    EXPECT_FALSE(page->popWindow()->isVisible());
}

TEST_F(QZMarketVCTest, TheUSAndAShareTabsOpenOnTheirDashboardsInPlaceOfTheRightPanel)
{
    module->tabMenu()->selectTab(2);
    QZUSMarket *us = module->usMarket();
    EXPECT_TRUE(us->isVisible());
    EXPECT_TRUE(us->hotView()->isVisible());
    EXPECT_FALSE(module->rightView()->isVisible());
    // isHidden() tells the button's own state, while isVisible() would also be false just because
    // a parent is hidden.
    EXPECT_TRUE(module->shrinkBtn()->isHidden());
    // A list brings the panel back.
    us->marketTabView()->selectSeg(1);
    EXPECT_TRUE(us->stockView()->isVisible());
    EXPECT_TRUE(module->rightView()->isVisible());

    module->tabMenu()->selectTab(3);
    EXPECT_FALSE(us->isVisible());
    EXPECT_TRUE(module->hsMarket()->hotView()->isVisible());
    EXPECT_FALSE(module->rightView()->isVisible());

    // The shortcut "61": sort all US stocks, then show them.
    module->reloadTableData(qz::fourCharCode('U', 'S', 'A', 'U'), "highAndLowLimited", 1);
    // The module stands on the A-share page here, so the sort reached a US grid that was not on
    // show. The jump to outer tab 2, inner tab 1 must keep that sort. The three "-1" values name
    // no third menu.
    module->jumpToFirstMenu(2, 1, QVariantMap{{"menuCode", "-1"}, {"menuName", "-1"}, {"menuType", "-1"}});
    EXPECT_EQ(module->logic()->curentIndex(), 2);
    EXPECT_EQ(us->logic()->curentIndex(), 1);
    EXPECT_EQ(us->stockView()->gridLogic()->sortKey, "highAndLowLimited");
    // The 1 passed to reloadTableData arrives in the grid as descending order.
    EXPECT_EQ(us->stockView()->gridLogic()->sortAsc, "DESC");

    // The Hong Kong page opens on its dashboard too.
    module->tabMenu()->selectTab(1);
    module->hkMarket()->marketTabView()->selectSeg(0);
    EXPECT_TRUE(module->hkMarket()->hotView()->isVisible());
    EXPECT_FALSE(module->rightView()->isVisible());
}

TEST_F(QZMarketVCTest, OnlyThePageOnShowChoosesThePanelsStock)
{
    // Builds the dictionary a page sends for a chosen row. In these tests 20000, 10000 and 30000
    // are the data types of US, Hong Kong and A-share stocks.
    const auto chosen = [](const char *code, const char *name, const char *type) {
        return QVariantMap{{"item", QVariant::fromValue(QZStockItem::itemWithCode(code, name, type))},
                           {"isUSAView", 1},
                           {"isETF", 0}};
    };
    // An empty string means the panel has no stock, which avoids reading an empty optional.
    const auto shown = [this] {
        const std::optional<QZStockItem> item = module->infoView()->item();
        return item ? item->securityCode() : QString();
    };
    module->tabMenu()->selectTab(2);
    QZUSMarket *us = module->usMarket();
    us->marketTabView()->selectSeg(1);
    // Emitting the signal by hand makes the test independent of loaded rows. Nothing is waited for
    // afterwards, so the panel must hold the stock by the time the emit returns.
    Q_EMIT us->pageLogic()->sendData(chosen("AAPL", "苹果", "20000"));
    EXPECT_EQ(shown(), "AAPL");
    // The hidden pages load too (their first answers after a restart, say):
    // their first rows leave the US row in place.
    Q_EMIT module->hkMarket()->logic()->sendData(chosen("00700.HK", "腾讯控股", "10000"));
    Q_EMIT module->hsMarket()->pageLogic()->sendData(chosen("600519.SH", "贵州茅台", "30000"));
    EXPECT_EQ(shown(), "AAPL");
    module->tabMenu()->selectTab(3);
    module->hsMarket()->marketTabView()->selectSeg(1);
    // The same stock was ignored a moment ago and is taken now, because what decides is the page
    // on show and not the stock.
    Q_EMIT module->hsMarket()->pageLogic()->sendData(chosen("600519.SH", "贵州茅台", "30000"));
    EXPECT_EQ(shown(), "600519.SH");
}

TEST_F(QZMarketVCTest, TheDashboardsCardsShowTheirTilesUnderTheModulesStyle)
{
    module->tabMenu()->selectTab(2);
    QWidget *chart = module->usMarket()->hotView()->findChild<QWidget *>(QStringLiteral("hotMarketChartVC"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->isVisible());
    // Gives pending layout and paint events time to run before pixels are compared.
    QTest::qWait(20);
    // The module's picture of the chart tile, inside the card's border, is
    // the tile's own: nothing lies over it.
    const QRect inside = chart->rect().adjusted(2, 2, -2, -2);
    // One rectangle is grabbed twice, from the tile alone and through the module's view. Both go
    // to RGB32 so that a different pixel format or alpha channel cannot make equal pictures
    // unequal.
    const QImage alone = chart->grab(inside).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inView(chart->mapTo(module->view(), inside.topLeft()), inside.size());
    const QImage shown = module->view()->grab(inView).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(alone.size(), shown.size());
    EXPECT_TRUE(alone == shown);
    // The header's name and code boxes keep the panel's colours, not the module's.
    const QColor header = QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_kline_subtitle_bg");
    const QColor field = QZSkinThemeManager::shareSkinManager()->colorForName("kTheme_kmain_bg2");
    for (const auto &[name, colour] : {std::pair{"subStockPanelNameLabel", header}, std::pair{"subStockPanelSearchField", field}}) {
        auto *box = chart->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        const QImage picture =
            module->view()->grab(QRect(box->mapTo(module->view(), QPoint(0, 0)), box->size())).toImage();
        // Reads one pixel near the right edge at half height: (97, 12) in a box of 100 by 24.
        // name() gives #rrggbb, which leaves alpha out of the comparison.
        EXPECT_EQ(QColor(picture.pixel(picture.width() - 3, picture.height() / 2)).name(), colour.name()) << name;
    }
}

using QZMarketVCScreenshotTest = qz::test::ScreenshotFixture<QZMarketVCTest>;

TEST_F(QZMarketVCScreenshotTest, MainBoardAndIndustryDropDownInEachSkin)
{
    // The market is stepped ahead of both loops and not per skin, so these forty steps lie behind
    // every picture alike.
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
        for (const bool lv2 : {true, false}) {
            // The right and the skin are set before the rebuild, so the new module is constructed
            // under them.
            UserModel::currentUser()->setCanReadLv2(lv2);
            applySkin(skinId);
            // Assigning a new module alone would construct it while the old one is still alive;
            // the reset ends the old one first.
            module.reset();
            makeModule();
            showMainBoard();
            QTest::qWait(80);
            EXPECT_TRUE(module->view()->grab().save(screenshotPath(
                QStringLiteral("market-hk-main-board-%1-%2.png").arg(skin, lv2 ? "level2" : "bmp"))));
        }
        // Taken once per skin, on the module left by the last inner pass, the one without Level-2.
        QAbstractButton *fold =
            module->hkMarket()->marketTabView()->foldButton(qz::QZMarketTabLayout::Fold::Industry);
        fold->click();
        QTest::qWait(80);
        QPixmap shot = module->view()->grab();
        {
            // The view's grab does not include the separate drop-down window, so its picture is
            // painted in at its global position mapped into the view. The block ends the painter
            // before the pixmap is saved.
            QPainter painter(&shot);
            const QPoint at = module->view()->mapFromGlobal(module->hkMarket()->popWindow()->pos());
            painter.drawPixmap(at, module->hkMarket()->popWindow()->grab());
        }
        EXPECT_TRUE(shot.save(screenshotPath(QStringLiteral("market-hk-industry-dropdown-%1.png").arg(skin))));
        fold->click();
    }
}

} // namespace
