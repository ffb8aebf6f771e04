#include "market/hk/QZSubHKStockVC.h"

#include "tests/market/hk/QZSubHKStockTestFixture.h"
#include "tests/support/QZScreenshotFixture.h"

#include "uikit/grid/QZTableGrid.h"
#include "uikit/grid/QZTableGridContentView.h"
#include "uikit/grid/QZTableGridHeaderView.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

namespace {

using qz::test::SandboxQuoteSession;

class QZSubHKStockVCTest : public QZSubHKStockTestFixture
{
protected:
    void SetUp() override
    {
        QZSubHKStockTestFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        vc = std::make_unique<QZSubHKStockVC>();
        vc->hkLogic()->setSockets(quotes.manager());
        settleOn = vc->hkLogic();
        vc->resize(1280, 640);
        vc->show();
        vc->viewDidAppear();
    }
    void TearDown() override
    {
        vc.reset();
        QZSubHKStockTestFixture::TearDown();
    }
    // A left click on the header of the column, then its answer.
    void clickHeader(const char *identifier)
    {
        QZTableGrid *grid = vc->tableGrid();
        const qint64 column = vc->logic()->columnIndexOf(QLatin1String(identifier));
        QZTableGridHeaderView *header = grid->columnHeaderView();
        const QPoint at = header->mapFrom(grid, grid->headerRectOfColumn(column).center().toPoint());
        QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(settle());
    }
    std::unique_ptr<QZSubHKStockVC> vc;
};

TEST_F(QZSubHKStockVCTest, GridShowsTheLogicsColumnsAndRows)
{
    QZSubHKStockLogic *hk = vc->hkLogic();
    hk->switchBoard(7);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([hk] { return hk->dataArrM.size() == 100; }));
    QZTableGrid *grid = vc->tableGrid();
    EXPECT_EQ(grid->gridColumns(), hk->arrColumns());
    EXPECT_EQ(grid->numberOfRows(), 100);
    EXPECT_EQ(grid->numberOfFreezedColumns(), 3);
    EXPECT_EQ(grid->objectValueForColumn(1, 0).toString(), hk->dataArrM.at(0).codeShowed());
    EXPECT_EQ(grid->selectedRowIndexes().firstIndex(), 0);
    // With Level-2 there is no basic-quote bar.
    EXPECT_FALSE(vc->bmpShown());
    EXPECT_EQ(grid->geometry().top(), 0);
}

TEST_F(QZSubHKStockVCTest, HeaderClicksSortDescendingFirstThenAscending)
{
    QZSubHKStockLogic *hk = vc->hkLogic();
    hk->switchBoard(7);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([hk] { return hk->dataArrM.size() == 100; }));
    const auto lastOrder = [this] { return asked(SandboxHKBoards::kMainBoardRequest).last(); };
    clickHeader("turnOver");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastOrder().key, "turnOver");
    EXPECT_EQ(lastOrder().order, "DESC");
    const auto &turnOver = (*hk->arrColumns())[size_t(hk->columnIndexOf("turnOver"))]->headerCell();
    EXPECT_TRUE(turnOver->ascending()); // the down arrow
    EXPECT_EQ(turnOver->priority(), 0);
    clickHeader("turnOver");
    EXPECT_EQ(lastOrder().order, "ASC");
    clickHeader("volume");
    EXPECT_EQ(lastOrder().key, "volume");
    EXPECT_EQ(lastOrder().order, "DESC");
    EXPECT_EQ(turnOver->priority(), 1);
    // Back on the column sorted earlier: it keeps its direction.
    clickHeader("turnOver");
    EXPECT_EQ(lastOrder().key, "turnOver");
    EXPECT_EQ(lastOrder().order, "ASC");
    ASSERT_TRUE(settle());
}

TEST_F(QZSubHKStockVCTest, HeaderMenuDisablesTheRightClickedColumn)
{
    vc->validateMenu(vc->headerMenu(), (*vc->logic()->arrColumns())[4].get());
    QMenu *menu = vc->headerMenu();
    ASSERT_EQ(menu->actions().size(), vc->logic()->numberOfColumns());
    Q_EMIT menu->aboutToShow();
    EXPECT_FALSE(menu->actions().at(4)->isEnabled());
    EXPECT_TRUE(menu->actions().at(5)->isEnabled());
    // Choosing lastPrice puts it in front of highAndLow.
    menu->actions().at(3)->trigger();
    EXPECT_EQ(vc->tableGrid()->gridColumns()->at(3)->identifier(), "lastPrice");
    vc->validateMenu(menu, (*vc->logic()->arrColumns())[10].get());
    menu->actions().at(3)->trigger();
    EXPECT_EQ((*vc->logic()->arrColumns())[9]->identifier(), "lastPrice");
}

TEST_F(QZSubHKStockVCTest, RowMenuAndKeys)
{
    QZSubHKStockLogic *hk = vc->hkLogic();
    hk->switchBoard(7);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([hk] { return hk->dataArrM.size() == 100; }));
    QMenu *menu = vc->setupRightClickMenu(2);
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction *a : menu->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"股票预警", "交易", "添加自选"}));
    EXPECT_EQ(menu->actions().last()->data().toInt(), int(QZBaseMarketListLogic::AddOptional));
    EXPECT_EQ(vc->setupRightClickMenu(QZTableGrid::NotFound), nullptr);
    EXPECT_EQ(vc->setupRightClickMenu(100), nullptr);

    qint64 module = -1;
    QZMainWindowHook::setSwithToModuleHandler([&module](qint64 m, const QZStockItem *) { module = m; });
    vc->tableGrid()->setSelectedRowIndexes(qz::QZIndexSet(3));
    QTest::keyClick(vc->tableGrid(), Qt::Key_Return);
    EXPECT_EQ(module, 1);
}

// A right-click on a row opens its menu, and the menu's commands act on that
// row's security: on the row already selected too (it sends no selection
// change), and after the rows moved while the menu showed.
TEST_F(QZSubHKStockVCTest, TheRowMenuActsOnTheRightClickedRowsSecurity)
{
    QZSubHKStockLogic *hk = vc->hkLogic();
    hk->switchBoard(7);
    ASSERT_TRUE(SandboxQuoteSession::waitFor([hk] { return hk->dataArrM.size() == 100; }));
    QZTableGrid *grid = vc->tableGrid();
    QString warned;
    QZMainWindowHook::setStockWarningHandler(
        [&warned](const QZStockItem &stock) { warned = stock.securityCode(); });
    const auto rightClick = [&](qint64 row) -> QMenu * {
        const QPoint at =
            grid->contentView()->mapFrom(grid, grid->rectOfRow(row).center().toPoint());
        QTest::mouseClick(grid->contentView(), Qt::RightButton, Qt::NoModifier, at);
        return vc->rightClickMenu();
    };
    const auto warn = [&](QMenu *menu) {
        warned.clear();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().first()->text(), QStringLiteral("股票预警"));
        menu->actions().first()->trigger();
        menu->hide();
    };

    const struct
    {
        const char *step;
        qint64 row;
    } steps[] = {
        {"the row the list selected when it loaded", grid->selectedRowIndexes().firstIndex()},
        {"another row", 3},
        {"the same row again", 3}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        const QString code = hk->dataArrM.at(step.row).securityCode();
        warn(rightClick(step.row));
        EXPECT_EQ(warned, code);
        EXPECT_EQ(grid->selectedRowIndexes().firstIndex(), step.row);
    }

    SCOPED_TRACE("the rows moved while the menu showed");
    QMenu *menu = rightClick(5);
    const QString code = hk->dataArrM.at(5).securityCode();
    std::reverse(hk->dataArrM.begin(), hk->dataArrM.end());
    warn(menu);
    EXPECT_EQ(warned, code);
}

TEST_F(QZSubHKStockVCTest, WithoutLevel2TheBarTakesAFiftyPointStrip)
{
    UserModel::currentUser()->setCanReadLv2(false);
    vc->hkLogic()->switchBoard(7);
    EXPECT_TRUE(vc->bmpShown());
    EXPECT_EQ(vc->tableGrid()->geometry().top(), QZBaseMarketListVC::kBmpBarHeight);
    ASSERT_TRUE(settle());
    UserModel::currentUser()->setCanReadLv2(true);
    vc->hkLogic()->switchBMP();
    EXPECT_FALSE(vc->bmpShown());
    EXPECT_EQ(vc->tableGrid()->geometry().top(), 0);
    ASSERT_TRUE(settle());
}

using QZSubHKStockScreenshotTest = qz::test::ScreenshotFixture<QZSubHKStockVCTest>;

TEST_F(QZSubHKStockScreenshotTest, MainBoardInEachSkin)
{
    for (int i = 0; i < 40; ++i)
        sandbox.broker.market().step();
    for (const bool lv2 : {true, false}) {
        UserModel::currentUser()->setCanReadLv2(lv2);
        for (const qint64 skinId : {qint64(0), qint64(1)}) {
            applySkin(skinId);
            vc = std::make_unique<QZSubHKStockVC>();
            vc->hkLogic()->setSockets(quotes.manager());
            settleOn = vc->hkLogic();
            vc->resize(1280, 640);
            vc->viewDidAppear();
            vc->hkLogic()->switchBoard(7);
            ASSERT_TRUE(SandboxQuoteSession::waitFor([this] { return !vc->logic()->dataArrM.isEmpty(); }));
            vc->show();
            QTest::qWait(50);
            const QString name = QStringLiteral("hk-main-board-%1-%2.png")
                                     .arg(skinId == 0 ? QStringLiteral("white") : QStringLiteral("black"),
                                          lv2 ? QStringLiteral("level2") : QStringLiteral("bmp"));
            EXPECT_TRUE(vc->grab().save(screenshotPath(name)));
        }
    }
}

} // namespace
