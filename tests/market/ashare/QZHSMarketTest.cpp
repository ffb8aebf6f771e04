#include "market/ashare/QZHSMarket.h"

#include "tests/market/lists/QZStockListGridTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/widgets/QZMarketTabView.h"
#include "market/widgets/QZShowView.h"
#include "session/config/QZClientConfig.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZButton.h"

#include <QAbstractButton>
#include <QPainter>
#include <QTest>

namespace {

using Fold = qz::QZMarketTabLayout::Fold;

QVariantList hsMarketBlocks(int count, const char *dataType, const char *prefix)
{
    QVariantList blocks;
    for (int i = 0; i < count; ++i)
        blocks.append(QVariantMap{{"securityCode", QStringLiteral("%1%2.SH").arg(prefix).arg(i + 1, 4, 10, QChar('0'))},
                                  {"industryName", QStringLiteral("%1概念%2").arg(prefix).arg(i + 1)},
                                  {"dataType", dataType},
                                  {"cnSpellAbbr", QString(QChar('A' + i / 6))}});
    return blocks;
}

class QZHSMarketTest : public QZStockListGridTestFixture
{
protected:
    void SetUp() override
    {
        QZStockListGridTestFixture::SetUp();
        QZClientConfig::shareClientConfig()->setMarketBoardDic(
            {{"HSIndustryBlockList", hsMarketBlocks(20, "30006", "BK")},
             {"HSConceptBlockList", hsMarketBlocks(120, "30007", "GN")}});
        makePage();
    }
    void TearDown() override
    {
        page.reset();
        QZClientConfig::shareClientConfig()->setMarketBoardDic({});
        QZStockListGridTestFixture::TearDown();
    }
    void makePage()
    {
        page = std::make_unique<QZHSMarket>();
        page->stockView()->gridLogic()->setSockets(quotes.manager());
        page->sectionView()->sectionLogic()->setSockets(quotes.manager());
        page->resize(1500, 720);
        page->show();
        page->pageDidAppear();
    }
    bool settlePage()
    {
        QZBaseMarketListLogic *stock = page->stockView()->gridLogic();
        QZBaseMarketListLogic *section = page->sectionView()->sectionLogic();
        return qz::test::SandboxQuoteSession::waitFor([stock, section] {
            return qz::Request::pendingCount(stock->lifetime().owner()) == 0
                   && qz::Request::pendingCount(section->lifetime().owner()) == 0;
        });
    }
    std::unique_ptr<QZHSMarket> page;
};

TEST_F(QZHSMarketTest, TheConceptWindowIsFixedAndTheKeptIndustryGridFollowsAChangedList)
{
    QAbstractButton *conceptFold = page->marketTabView()->foldButton(Fold::HSConcept);
    ASSERT_NE(conceptFold, nullptr);
    conceptFold->click();
    ASSERT_NE(page->popWindow(), nullptr);
    EXPECT_EQ(page->popWindow()->size(), QSize(780, 568));
    QPointer<QZShowView> conceptGrid = page->showView();
    EXPECT_TRUE(conceptGrid->model().isScrolling());
    conceptFold->click();
    conceptFold->click();
    // The concept grid is kept from one opening to the next.
    EXPECT_EQ(page->showView(), conceptGrid.data());
    conceptFold->click();

    QAbstractButton *industry = page->marketTabView()->foldButton(Fold::HSIndustry);
    industry->click();
    EXPECT_EQ(page->popWindow()->size(), QSize(260, 456));
    QPointer<QZShowView> industryGrid = page->showView();
    EXPECT_EQ(industryGrid->model().nameCount(), 20);
    industry->click();
    industry->click();
    EXPECT_EQ(page->showView(), industryGrid.data());
    industry->click();

    // A list changed since the first opening: the grid shows the new list in
    // a window of its size.
    QZClientConfig::shareClientConfig()->setMarketBoardDic(
        {{"HSIndustryBlockList", hsMarketBlocks(40, "30006", "BK")},
         {"HSConceptBlockList", hsMarketBlocks(120, "30007", "GN")}});
    industry->click();
    EXPECT_EQ(page->popWindow()->size(), QSize(390, 456));
    EXPECT_EQ(page->showView()->model().nameCount(), 40);
    // Choosing a block highlights it in the kept grid.
    page->showView()->nameBtnClick(page->showView()->nameBtnArrM().at(3));
    EXPECT_EQ(page->logic()->curentIndex(), 6);
    EXPECT_EQ(page->marketTabView()->tabAt(6)->title(), "BK概念4");
    industry->click();
    EXPECT_TRUE(page->showView()->model().names().at(3)->highlighted);
    industry->click();
    ASSERT_TRUE(settlePage());
}

using QZHSMarketScreenshotTest = qz::test::ScreenshotFixture<QZHSMarketTest>;

TEST_F(QZHSMarketScreenshotTest, TheConceptDropDownInEachSkin)
{
    for (const qint64 skinId : {qint64(0), qint64(1)}) {
        const QString skin = skinId == 0 ? QStringLiteral("white") : QStringLiteral("black");
        applySkin(skinId);
        page.reset();
        makePage();
        page->marketTabView()->selectSeg(7);
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(
            [this] { return !page->sectionView()->sectionLogic()->dataArrM.isEmpty(); }));
        ASSERT_TRUE(settlePage());
        QAbstractButton *fold = page->marketTabView()->foldButton(Fold::HSConcept);
        fold->click();
        QTest::qWait(80);
        QPixmap shot = page->grab();
        {
            QPainter painter(&shot);
            painter.drawPixmap(page->mapFromGlobal(page->popWindow()->pos()), page->popWindow()->grab());
        }
        EXPECT_TRUE(shot.save(screenshotPath(QStringLiteral("market-hs-concept-dropdown-%1.png").arg(skin))));
        fold->click();
    }
}

} // namespace
