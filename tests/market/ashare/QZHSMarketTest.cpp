/*
 * Opens the two block drop-downs on the real page widget and checks their window sizes, the reuse
 * of their grids and the effect of choosing a block. A fold button works as a toggle, one click
 * opening the window and the next closing it, so the clicks must stay paired. The second part
 * saves a picture of the concept drop-down in each skin.
 */
#include "market/ashare/QZHSMarket.h"

#include "tests/market/lists/QZListPageVCTestFixture.h"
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

class QZHSMarketTest : public QZListPageVCTestFixture<QZHSMarket>
{
protected:
    // The industry count is a parameter so that a test can swap in a longer list midway; the 120
    // concepts stay fixed.
    static QVariantMap hsBoardLists(int industries)
    {
        return {{"HSIndustryBlockList", listPageBlocks(industries, "30006", "BK", 4, ".SH", "BK概念", 6)},
                {"HSConceptBlockList", listPageBlocks(120, "30007", "GN", 4, ".SH", "GN概念", 6)}};
    }
    QVariantMap boardLists() const override { return hsBoardLists(20); }
    QSize pageSize() const override { return {1500, 720}; }
};

TEST_F(QZHSMarketTest, TheConceptWindowIsFixedAndTheKeptIndustryGridFollowsAChangedList)
{
    QAbstractButton *conceptFold = page->marketTabView()->foldButton(Fold::HSConcept);
    ASSERT_NE(conceptFold, nullptr);
    conceptFold->click();
    ASSERT_NE(page->popWindow(), nullptr);
    EXPECT_EQ(page->popWindow()->size(), QSize(780, 568));
    // QPointer goes null when the widget is deleted, so a new grid that happened to get the same
    // address could not pass for the kept one.
    QPointer<QZShowView> conceptGrid = page->showView();
    EXPECT_TRUE(conceptGrid->model().isScrolling());
    // Closes the window, and the next click opens it again.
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
    QZClientConfig::shareClientConfig()->setMarketBoardDic(hsBoardLists(40));
    industry->click();
    // The width follows the number of names, 260 for 20 and 390 for 40, while the height stays
    // 456.
    EXPECT_EQ(page->popWindow()->size(), QSize(390, 456));
    EXPECT_EQ(page->showView()->model().nameCount(), 40);
    // Choosing a block highlights it in the kept grid.
    page->showView()->nameBtnClick(page->showView()->nameBtnArrM().at(3));
    EXPECT_EQ(page->logic()->curentIndex(), 6);
    // Index 3 is the fourth button and the generated names count from 1, hence the 4 in the title.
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
        // The fixture built its page before this skin was applied, so the page is made anew for
        // each skin.
        page.reset();
        makePage();
        page->marketTabView()->selectSeg(7);
        // The grid must have rows before the shot, or the picture would show an empty list.
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(
            [this] { return !page->sectionView()->sectionLogic()->dataArrM.isEmpty(); }));
        ASSERT_TRUE(settlePage());
        QAbstractButton *fold = page->marketTabView()->foldButton(Fold::HSConcept);
        fold->click();
        // Gives the event loop time to lay out and paint the new window.
        QTest::qWait(80);
        QPixmap shot = page->grab();
        {
            // The drop-down is a window of its own and is missing from the page's grab, so it is
            // painted in at its mapped position. The scope ends the painter before the pixmap is
            // saved.
            QPainter painter(&shot);
            painter.drawPixmap(page->mapFromGlobal(page->popWindow()->pos()), page->popWindow()->grab());
        }
        EXPECT_TRUE(shot.save(screenshotPath(QStringLiteral("market-hs-concept-dropdown-%1.png").arg(skin))));
        fold->click();
    }
}

} // namespace
