#include "market/us/QZUSMarket.h"

#include "tests/market/lists/QZListPageVCTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/hot/QZUSMarketHot.h"
#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/widgets/QZMarketTabView.h"
#include "market/widgets/QZShowView.h"
#include "session/config/QZClientConfig.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZBorderlessWindow.h"
#include "uikit/views/QZButton.h"

#include <QAbstractButton>
#include <QPainter>
#include <QTest>

namespace {

using Fold = qz::QZMarketTabLayout::Fold;

class QZUSMarketTest : public QZListPageVCTestFixture<QZUSMarket>
{
protected:
    QVariantMap boardLists() const override
    {
        return {{"USIndustryBlockList", listPageBlocks(90, "20006", "USI", 3, {}, "板块", 4)},
                {"USConceptBlockList", listPageBlocks(30, "20007", "USC", 3, {}, "板块", 4)}};
    }
    QSize pageSize() const override { return {1300, 720}; }
};

TEST_F(QZUSMarketTest, OpensOnTheDashboardAndATabShowsItsList)
{
    EXPECT_TRUE(page->hotView()->isVisible());
    EXPECT_EQ(page->hotView()->contentArrM().size(), 9);
    page->marketTabView()->selectSeg(4);
    EXPECT_FALSE(page->hotView()->isVisible());
    EXPECT_TRUE(page->stockView()->isVisible());
    ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(
        [this] { return !page->stockView()->gridLogic()->dataArrM.isEmpty(); }));
    EXPECT_EQ(page->logic()->curentIndex(), 4);
    ASSERT_TRUE(settlePage());
}

TEST_F(QZUSMarketTest, TheIndustryDropDownOpensUnderItsFoldButtonAndASecondClickClosesIt)
{
    QAbstractButton *fold = page->marketTabView()->foldButton(Fold::USAIndustry);
    ASSERT_NE(fold, nullptr);
    fold->click();
    ASSERT_NE(page->popWindow(), nullptr);
    EXPECT_TRUE(page->popWindow()->isVisible());
    EXPECT_EQ(page->popWindow()->size(), QSize(650, 456));
    EXPECT_EQ(page->showView()->nameBtnArrM().size(), 90);
    // Its top edge 30 points under the fold button's bottom edge, y up.
    const QPoint under = fold->mapToGlobal(QPoint(0, fold->height()));
    EXPECT_EQ(page->popWindow()->geometry().top(), under.y() - 30);
    fold->click();
    EXPECT_FALSE(page->popWindow()->isVisible());

    // A block opens tab 8 under its name; a new grid comes with each opening.
    fold->click();
    QPointer<QZShowView> first = page->showView();
    page->showView()->nameBtnClick(page->showView()->nameBtnArrM().at(4));
    EXPECT_EQ(page->logic()->curentIndex(), 8);
    EXPECT_EQ(page->marketTabView()->tabAt(8)->title(), "板块5");
    EXPECT_EQ(page->sectionView()->sectionLogic()->industryCode(), "USI005");
    fold->click();
    EXPECT_NE(page->showView(), first.data());
    fold->click();
    ASSERT_TRUE(settlePage());
}

TEST_F(QZUSMarketTest, TheETFMenuNarrowsTab6AndTheRegionWindowShowsThePickOnReopening)
{
    QAbstractButton *fold = page->marketTabView()->foldButton(Fold::USAETF);
    ASSERT_NE(fold, nullptr);
    fold->click();
    ASSERT_TRUE(page->ETFMenu()->isOpen());
    ASSERT_EQ(page->ETFMenu()->menuItems().size(), 8);
    EXPECT_EQ(page->ETFMenu()->menuItems().at(1)->submenu->menuItems().at(1)->tag, 102);
    EXPECT_EQ(page->ETFMenu()->menuItems().at(2)->submenu, nullptr);
    EXPECT_FALSE(page->ETFMenu()->menuItems().at(0)->showDetailIcon);

    page->popMenuMoveInItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(2));
    ASSERT_NE(page->areaPopWindow(), nullptr);
    EXPECT_TRUE(page->areaPopWindow()->isVisible());
    EXPECT_EQ(page->areaPopWindow()->size(), QSize(390, 480));
    ASSERT_EQ(page->areaShowView()->model().nameCount(), 59);
    page->areaShowView()->nameBtnClick(page->areaShowView()->nameBtnArrM().at(0));
    EXPECT_EQ(page->logic()->curentIndex(), 6);
    EXPECT_EQ(page->marketTabView()->tabAt(6)->title(), "阿根廷");
    EXPECT_FALSE(page->areaPopWindow()->isVisible());
    EXPECT_FALSE(page->ETFMenu()->isOpen());
    ASSERT_TRUE(settlePage());
    const QZStockGridAsked last = asked(SandboxUSAShareLists::kUsEtfRequest).last();
    EXPECT_EQ(last.code, "201");
    EXPECT_EQ(last.type, "2");

    fold->click();
    page->popMenuMoveInItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(2));
    EXPECT_TRUE(page->areaShowView()->model().names().at(0)->highlighted);
    EXPECT_FALSE(page->areaShowView()->model().names().at(1)->highlighted);
    // Moving on to "指数ETF" closes the region window and keeps the menu.
    page->popETFMenuPopDownETFItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(2));
    EXPECT_TRUE(page->areaPopWindow()->isVisible());
    page->popETFMenuPopDownETFItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(5));
    EXPECT_FALSE(page->areaPopWindow()->isVisible());
    page->closePopWindows();
    EXPECT_FALSE(page->ETFMenu()->isOpen());
}

TEST_F(QZUSMarketTest, APressOnTheRegionWindowPicksTheRegionWhileTheMenuHoldsThePointer)
{
    page->marketTabView()->foldButton(Fold::USAETF)->click();
    ASSERT_TRUE(page->ETFMenu()->isOpen());
    page->popMenuMoveInItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(2));
    ASSERT_TRUE(page->areaPopWindow()->isVisible());
    // The menu's pop-up grabs the pointer: the press over "阿根廷" reaches it.
    QZButton *argentina = page->areaShowView()->nameBtnArrM().at(0);
    const QPoint global = argentina->mapToGlobal(argentina->rect().center());
    QWidget *menuWindow = page->ETFMenu()->window();
    ASSERT_EQ(menuWindow->windowType(), Qt::Popup);
    ASSERT_FALSE(menuWindow->rect().contains(menuWindow->mapFromGlobal(global)));
    QTest::mousePress(menuWindow, Qt::LeftButton, {}, menuWindow->mapFromGlobal(global));
    EXPECT_EQ(page->logic()->curentIndex(), 6);
    EXPECT_EQ(page->marketTabView()->tabAt(6)->title(), "阿根廷");
    EXPECT_FALSE(page->areaPopWindow()->isVisible());
    EXPECT_FALSE(page->ETFMenu()->isOpen());
    ASSERT_TRUE(settlePage());
    EXPECT_EQ(asked(SandboxUSAShareLists::kUsEtfRequest).last().code, "201");
}

using QZUSMarketScreenshotTest = qz::test::ScreenshotFixture<QZUSMarketTest>;

TEST_F(QZUSMarketScreenshotTest, NasdaqAndTheETFMenuWithItsRegionWindowInEachSkin)
{
    for (int i = 0; i < 20; ++i)
        sandbox.broker.market().step();
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
        applySkin(skinId);
        page.reset();
        makePage();
        page->marketTabView()->selectSeg(4);
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(
            [this] { return !page->stockView()->gridLogic()->dataArrM.isEmpty(); }));
        ASSERT_TRUE(settlePage());
        QTest::qWait(80);
        EXPECT_TRUE(page->grab().save(screenshotPath(QStringLiteral("market-us-nasdaq-%1.png").arg(skin))));

        page->actionShowMenu(page->marketTabView()->foldButton(Fold::USAETF));
        page->popMenuMoveInItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(2));
        QTest::qWait(80);
        QPixmap shot = page->grab();
        {
            QPainter painter(&shot);
            QWidget *menu = page->ETFMenu()->window();
            painter.drawPixmap(page->mapFromGlobal(menu->pos()), menu->grab());
            painter.drawPixmap(page->mapFromGlobal(page->areaPopWindow()->pos()), page->areaPopWindow()->grab());
        }
        EXPECT_TRUE(shot.save(screenshotPath(QStringLiteral("market-us-etf-menu-%1.png").arg(skin))));
        page->closePopWindows();
    }
}

} // namespace
