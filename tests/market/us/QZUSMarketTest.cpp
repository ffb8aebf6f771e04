/*
 * Drives the US market page through its tabs, drop-downs and pop-ups against a sandbox quote
 * session, and checks both what the page shows and what it asked the broker for. The fixture
 * supplies the block lists, and the tests share its `page` object. A pick in a drop-down, in the
 * ETF menu or in the region window selects a tab, retitles it and leads to a list request. Answers
 * arrive later, so the tests wait or settle the page before reading rows or the last request. The
 * screenshot test reuses the fixture and rebuilds the page for each skin.
 */
#include "market/us/QZUSMarket.h"
#include "market/us/QZUSETFMenuTable.h"

#include "tests/market/lists/QZListPageVCTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "market/hot/QZUSMarketHot.h"
#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"
#include "market/widgets/QZMarketTabView.h"
#include "market/widgets/QZShowView.h"
#include "session/config/QZClientConfig.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuTableView.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/popups/QZPopWindow.h"
#include "uikit/views/QZBorderlessWindow.h"
#include "uikit/views/QZButton.h"

#include <QAbstractButton>
#include <QPainter>
#include <QTest>
#include <QWindow>

namespace {

using Fold = qz::QZMarketTabLayout::Fold;

class QZUSMarketTest : public QZListPageVCTestFixture<QZUSMarket>
{
protected:
    QVariantMap boardLists() const override
    {
        // Blocks are numbered from 1 with three-digit codes, so index 4 of the industry list is
        // "板块5" with code "USI005"; the drop-down test relies on this. The two lists differ in
        // length, so finding 90 name buttons there also shows that the industry list was used and
        // not the 30 concepts.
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
    // Rows come from the session some time after the tab is shown; without this wait the grid
    // could still be empty.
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
    // A QPointer becomes null when its object is destroyed. If the next grid happened to be
    // allocated at the old address, a plain pointer would compare equal below and fail the test by
    // accident.
    QPointer<QZShowView> first = page->showView();
    page->showView()->nameBtnClick(page->showView()->nameBtnArrM().at(4));
    EXPECT_EQ(page->logic()->curentIndex(), 8);
    EXPECT_EQ(page->marketTabView()->tabAt(8)->title(), "板块5");
    EXPECT_EQ(page->sectionView()->sectionLogic()->industryCode(), "USI005");
    fold->click();
    EXPECT_NE(page->showView(), first.data());
    // Closes the drop-down again so that no pop-up is open while the page settles.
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
    // An entry's tag counts on from its category's: under tag 100 the entry at index 1 has 100 + 1
    // + 1 = 102. Item 2 has no submenu because its choices open in the separate region window.
    EXPECT_EQ(page->ETFMenu()->menuItems().at(1)->submenu->menuItems().at(1)->tag, 102);
    EXPECT_EQ(page->ETFMenu()->menuItems().at(2)->submenu, nullptr);
    EXPECT_FALSE(page->ETFMenu()->menuItems().at(0)->showDetailIcon);

    // Calls the menu's move-in handler directly, standing in for the pointer coming to rest on
    // item 2, which opens the region window beside the menu.
    page->popMenuMoveInItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(2));
    ASSERT_NE(page->areaPopWindow(), nullptr);
    EXPECT_TRUE(page->areaPopWindow()->isVisible());
    EXPECT_EQ(page->areaPopWindow()->size(), QSize(390, 480));
    ASSERT_EQ(page->areaShowView()->model().nameCount(), 59);
    // One pick must do three things: select tab 6, give it the region's name, and close both the
    // region window and the menu.
    page->areaShowView()->nameBtnClick(page->areaShowView()->nameBtnArrM().at(0));
    EXPECT_EQ(page->logic()->curentIndex(), 6);
    EXPECT_EQ(page->marketTabView()->tabAt(6)->title(), "阿根廷");
    EXPECT_FALSE(page->areaPopWindow()->isVisible());
    EXPECT_FALSE(page->ETFMenu()->isOpen());
    ASSERT_TRUE(settlePage());
    // Read after settling, so the last recorded request belongs to the pick. The first region
    // gives code "201", one past its category's 200, and type "2" marks an entry below a category.
    const QZStockGridAsked last = asked(SandboxUSAShareLists::kUsEtfRequest).last();
    EXPECT_EQ(last.code, "201");
    EXPECT_EQ(last.type, "2");

    fold->click();
    page->popMenuMoveInItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(2));
    // The region window has been closed and opened again, so the highlight must come from the
    // remembered pick; checking the second name as well rules out everything being highlighted.
    EXPECT_TRUE(page->areaShowView()->model().names().at(0)->highlighted);
    EXPECT_FALSE(page->areaShowView()->model().names().at(1)->highlighted);
    // Moving on to "指数ETF" closes the region window and keeps the menu.
    page->popETFMenuPopDownETFItem(page->ETFMenu(), page->ETFMenu()->menuItems().at(2));
    EXPECT_TRUE(page->areaPopWindow()->isVisible());
    // The handler is told which item the pointer is on now. With item 2, the region window's own
    // item, the window stayed open above; with another item it has to go.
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
    // The point must lie outside the menu's own rectangle. Otherwise the press would land on a
    // menu row and the test would not exercise handing it over to the region window.
    ASSERT_FALSE(menuWindow->rect().contains(menuWindow->mapFromGlobal(global)));
    // The press is sent to the menu with coordinates relative to the menu, although it is meant
    // for the other window. No release follows, so the pick has to happen on the press.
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
        // The old page is destroyed before a new one is built, and both happen after the skin is
        // applied, so the new page is constructed under that skin.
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
            // Grabbing the page renders only that widget and its children. The menu and the region
            // window are separate top-level windows, so they are painted in at their global
            // positions mapped to the page. The inner block ends the painter before the pixmap is
            // saved.
            QPainter painter(&shot);
            QWidget *menu = page->ETFMenu()->window();
            painter.drawPixmap(page->mapFromGlobal(menu->pos()), menu->grab());
            painter.drawPixmap(page->mapFromGlobal(page->areaPopWindow()->pos()), page->areaPopWindow()->grab());
        }
        EXPECT_TRUE(shot.save(screenshotPath(QStringLiteral("market-us-etf-menu-%1.png").arg(skin))));
        page->closePopWindows();
    }
}

// Every entry of every level opens its list. The menu's pop-up holds the
// pointer: the window system hands every move, press and key to it, also over
// a submenu. The pointer rests on a category, its entries open beside it, and
// a press or Return on any entry, or on a category itself, picks it.
TEST_F(QZUSMarketTest, EveryEntryOfEveryLevelOfTheETFMenuOpensItsList)
{
    QAbstractButton *fold = page->marketTabView()->foldButton(Fold::USAETF);
    // A row's point, a few pixels aside every other time so that each
    // opening sees the pointer move.
    int aside = 0;
    // Turns a row into a point relative to the holder, the top-level menu window that receives the
    // events. Going through global coordinates makes this work for a submenu's rows too, where the
    // point may lie outside the holder.
    const auto pointAt = [&aside](QZMenuWindowCtr *menu, QWidget *holder, qsizetype row) {
        const QPointF inTable = menu->tableView()->rectOfRow(int(row)).center() + QPointF(aside, 0);
        return holder->mapFromGlobal(menu->tableView()->mapToGlobal(inTable.toPoint()));
    };
    struct Pick
    {
        qsizetype category;
        qsizetype entry; // -1: the category itself
    };
    const QList<qz::usetf::Category> &categories = qz::usetf::categories();
    QList<Pick> picks;
    // Each category contributes itself first and then its entries, so one with three entries gives
    // four picks. A category whose menu item has no submenu must list no entries here, or the
    // assertion on the submenu below would fail.
    for (qsizetype c = 0; c < categories.size(); ++c) {
        picks.append({c, -1});
        for (qsizetype e = 0; e < categories[c].entries.size(); ++e)
            picks.append({c, e});
    }
    bool byReturn = false;
    for (const Pick &pick : picks) {
        const qz::usetf::Category &category = categories[pick.category];
        const QString title = pick.entry < 0 ? category.title : category.entries[pick.entry];
        SCOPED_TRACE(title.toStdString());
        // Flipped before use, so the first pick goes by Return, the second by mouse, and so on in
        // turn.
        byReturn = !byReturn;
        aside = aside == 0 ? 5 : 0;
        fold->click();
        QZMenuWindowCtr *menu = page->ETFMenu();
        ASSERT_TRUE(menu->isOpen());
        QWidget *holder = menu->window();
        // Events sent to the window handle pass through Qt's window-level delivery, as real input
        // does, rather than straight to a chosen widget.
        QWindow *handle = holder->windowHandle();
        QTest::mouseMove(handle, pointAt(menu, holder, pick.category));
        ASSERT_EQ(menu->mouseOverRow(), pick.category);
        // The test's scheduler is moved forward by the rest time, which opens the submenu without
        // waiting in real time.
        m_scheduler.advance(QZMenuWindowCtr::kSubmenuRestMs);
        QZMenuWindowCtr *chosenIn = menu;
        qsizetype row = pick.category;
        if (pick.entry >= 0) {
            chosenIn = menu->menuItems().at(pick.category)->submenu.get();
            ASSERT_TRUE(chosenIn && chosenIn->isOpen());
            row = pick.entry;
            QTest::mouseMove(handle, pointAt(chosenIn, holder, row));
            ASSERT_EQ(chosenIn->mouseOverRow(), row);
        }
        // Counted before the pick, so that the wait below ends on a new request and not on one
        // left from an earlier round.
        const qsizetype before = asked(SandboxUSAShareLists::kUsEtfRequest).size();
        if (byReturn) {
            // Return carries no position; it acts on the row the pointer was moved to above.
            QTest::keyClick(handle, Qt::Key_Return);
        } else {
            QTest::mousePress(handle, Qt::LeftButton, {}, pointAt(chosenIn, holder, row));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, pointAt(chosenIn, holder, row));
        }
        EXPECT_FALSE(chosenIn->isOpen());
        EXPECT_FALSE(menu->isOpen());
        // The entry for everything has tag 0 and puts the plain "ETF" back on the tab instead of
        // its own title.
        EXPECT_EQ(page->marketTabView()->tabAt(6)->title(),
                  category.tag == 0 ? QStringLiteral("ETF") : title);
        ASSERT_TRUE(qz::test::SandboxQuoteSession::waitFor(
            [&] { return asked(SandboxUSAShareLists::kUsEtfRequest).size() > before; }));
        const QZStockGridAsked last = asked(SandboxUSAShareLists::kUsEtfRequest).last();
        // "全部": no code, type 0; a category: its tag, type 1; an entry: its
        // tag, counting on from the category's, type 2.
        if (category.tag == 0) {
            EXPECT_EQ(last.code, "");
            EXPECT_EQ(last.type, "0");
        } else if (pick.entry < 0) {
            EXPECT_EQ(last.code, QString::number(category.tag));
            EXPECT_EQ(last.type, "1");
        } else {
            EXPECT_EQ(last.code, QString::number(category.tag + 1 + pick.entry));
            EXPECT_EQ(last.type, "2");
        }
        // Leaves nothing open, so that the next round's click on the fold button starts from a
        // closed menu.
        page->closePopWindows();
    }
    ASSERT_TRUE(settlePage());
}

} // namespace
