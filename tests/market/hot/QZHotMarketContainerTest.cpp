#include "market/hot/QZHKMarketHot.h"
#include "market/hot/QZHSMarketHot.h"
#include "market/hot/QZHotMarketChartVC.h"
#include "market/hot/QZHotMarketContainerLogic.h"
#include "market/hot/QZHotMarketTiles.h"
#include "market/hot/QZUSMarketHot.h"

#include "protocol/QZSocketNotifyCenter.h"
#include "quote/QZSubStockPanelVC.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "session/member/UserModel.h"
#include "uikit/QZBMPSwithVC.h"
#include "uikit/views/QZTableDataSource.h"
#include "uikit/views/QZTableRowView.h"
#include "uikit/views/QZTableView.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A ranking table of a tile with a number of rows.
class HotContainerRows : public qz::QZTableDataSource
{
public:
    explicit HotContainerRows(int rows) : m_rows(rows) {}
    int numberOfRowsInTableView(QZTableView *) override { return m_rows; }
    QWidget *viewForTableColumn(QZTableView *, int, int) override { return nullptr; }

private:
    int m_rows;
};

struct HotContainerTable
{
    HotContainerTable(QZHotMarketTile *tile, int rows) : source(rows)
    {
        table.setDataSource(&source);
        table.setDelegate(tile);
    }
    HotContainerRows source;
    QZTableView table;
};

// A subclass of a tile class is not that tile.
class HotContainerOtherSwing : public QZHotMarketSwingCommittee
{
public:
    HotContainerOtherSwing() : QZHotMarketSwingCommittee(2) {}
};

class QZHotMarketContainerTest : public ::testing::Test
{
protected:
    void SetUp() override { UserModel::currentUser()->setCanReadLv2(true); }
    void TearDown() override { UserModel::currentUser()->setCanReadLv2(true); }
};

QStringList hotContainerOrder(QZHotMarketContainerLogic &logic)
{
    QList<QPair<quint64, qint64>> stamps;
    for (qint64 type = 0; type <= 8; ++type)
        if (QZHotMarketTile *tile = logic.tileIfMade(type); tile && tile->lastRefreshStamp())
            stamps.append({tile->lastRefreshStamp(), type});
    std::sort(stamps.begin(), stamps.end());
    QStringList order;
    for (const auto &s : stamps)
        order.append(QString::number(s.second));
    return order;
}

TEST_F(QZHotMarketContainerTest, TheTickRefreshesTheTilesInTheDashboardsOrder)
{
    QZHotMarketContainerLogic logic(1);
    // The gainers tiles are refreshed only once they exist.
    logic.threeSecondsRefresh();
    EXPECT_EQ(hotContainerOrder(logic).join(','), "0,1,7,5,6,2");
    EXPECT_EQ(logic.tileIfMade(3), nullptr);
    logic.hotMarketZdVC();
    logic.hotMarketETFZdVC();
    logic.threeSecondsRefresh();
    EXPECT_EQ(hotContainerOrder(logic).join(','), "0,1,7,3,4,5,6,2");
    // The chart tile gets nothing.
    EXPECT_EQ(logic.marketChartVC()->refreshCount(), 0);
}

TEST_F(QZHotMarketContainerTest, ABasicQuoteMemberGetsSixCardsAndTheBarAndTheTickWaitsForTheIndexChart)
{
    UserModel::currentUser()->setCanReadLv2(false);
    QZHKMarketHot hot;
    hot.resize(1200, 800);
    hot.viewDidAppear();
    QZHotMarketContainerLogic *logic = hot.logic();
    ASSERT_EQ(hot.contentArrM().size(), 6);
    const qint64 expected[] = {0, 1, 2, 3, 6, 8};
    for (qint64 i = 0; i < 6; ++i) {
        const QList<QZHotMarketTile *> tiles = hot.contentArrM().at(i)->findChildren<QZHotMarketTile *>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(tiles.size(), 1);
        EXPECT_EQ(tiles.at(0)->tileType(), expected[i]);
        EXPECT_EQ(tiles.at(0)->geometry(), hot.contentArrM().at(i)->rect());
    }
    ASSERT_NE(hot.bmpSwithVc(), nullptr);
    EXPECT_EQ(hot.bmpSwithVc()->geometry(), QRect(0, 800 - 56, 1200, 56));
    EXPECT_EQ(logic->convertTypeFromIndex(9), 0);

    // The index chart's answer stops the tick until a reload asks again.
    const qint64 before = logic->timeChartVC()->refreshCount();
    logic->threeSecondsRefresh();
    EXPECT_EQ(logic->timeChartVC()->refreshCount(), before + 1);
    logic->timeChartVC()->hasDataFlag = true;
    logic->threeSecondsRefresh();
    logic->threeSecondsRefresh();
    EXPECT_EQ(logic->plateVC()->refreshCount(), before + 1);
    hot.bmpSwithVc()->bmpBlock()(hot.bmpSwithVc());
    EXPECT_EQ(logic->plateVC()->refreshCount(), before + 2);
    logic->threeSecondsRefresh();
    EXPECT_EQ(logic->plateVC()->refreshCount(), before + 3);
}

TEST_F(QZHotMarketContainerTest, GrantingLevel2RebuildsNineTilesAndForgetsTheChosenRow)
{
    UserModel::currentUser()->setCanReadLv2(false);
    QZHKMarketHot hot;
    hot.resize(1200, 800);
    hot.viewDidAppear();
    QZHotMarketContainerLogic *logic = hot.logic();
    QPointer<QZHotMarketTile> oldTurnover = logic->turnOverVC();
    HotContainerTable table(logic->turnOverVC(), 10);
    logic->hotMarketTableView(&table.table, QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), 3);
    ASSERT_EQ(logic->chosenRow(), 3);

    UserModel::currentUser()->setCanReadLv2(true);
    QZSocketNotifyCenter::defaultCenter()->postNotificationName(QZBMPSwitchHandle::lev2SwitchNotification());
    EXPECT_EQ(hot.contentArrM().size(), 9);
    EXPECT_EQ(hot.bmpSwithVc(), nullptr);
    EXPECT_EQ(logic->chosenRow(), -1);
    EXPECT_EQ(logic->chosenTable(), nullptr);
    EXPECT_TRUE(oldTurnover.isNull());
    for (qint64 i = 0; i < 9; ++i)
        EXPECT_EQ(hot.contentArrM().at(i)->findChild<QZHotMarketTile *>()->tileType(), i);
    EXPECT_FALSE(logic->marketChartVC()->panelVC()->stockItem().has_value());
    EXPECT_EQ(logic->timeChartVC()->refreshCount(), 1);
}

TEST_F(QZHotMarketContainerTest, AChosenRowClearsThePreviousTilesRowOnlyWhenItComesFromAnotherTile)
{
    struct Case
    {
        const char *what;
        qint64 market;
        int previousRows;
        qint64 previousRow;
        bool sameTile;
        bool otherClass;
        bool clears;
    };
    const Case cases[] = {
        {"another tile clears", 2, 10, 4, false, false, true},
        {"another table of the same tile does not", 2, 10, 4, true, false, false},
        {"a stale row is skipped by the US container", 2, 3, 4, false, false, false},
        {"a stale row is skipped by the A-share container", 1, 3, 4, false, false, false},
        {"the Hong Kong container resets a stale row's tile", 0, 3, 4, false, false, true},
        {"a subclass is not the swing tile", 2, 10, 4, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QZHotMarketContainerLogic logic(c.market);
        logic.setServices({[] { return true; }});
        HotContainerOtherSwing other;
        QZHotMarketSwingCommittee *swing = c.otherClass ? &other : logic.swingVC();
        swing->curentIndex = 1;
        swing->committeeSelectedRow = c.previousRow;
        HotContainerTable previous(swing, c.previousRows);
        HotContainerTable sibling(swing, 10);
        HotContainerTable fund(logic.fundVC(), 10);
        logic.hotMarketTableView(&previous.table, QZStockItem::itemWithCode("AAPL", "苹果", "20000"), c.previousRow);
        logic.hotMarketTableView(c.sameTile ? &sibling.table : &fund.table,
                                 QZStockItem::itemWithCode("MSFT", "微软", "20000"), 1);
        EXPECT_EQ(swing->committeeSelectedRow, c.clears ? -1 : c.previousRow);
        EXPECT_EQ(logic.chosenRow(), 1);
        // Every report reaches the chart tile.
        EXPECT_EQ(logic.marketChartVC()->panelVC()->stockItem()->securityCode(), "MSFT");
    }
}

TEST_F(QZHotMarketContainerTest, ClearingPicksTheListOfTheTilesCurrentTab)
{
    QZHotMarketContainerLogic logic(2);
    logic.setServices({[] { return true; }});
    QZHKHotMarketTurnOver *turnover = logic.turnOverVC();
    // The US turnover tile's tab 1 is the volume ratio.
    turnover->curentIndex = 1;
    turnover->relativeRatioSelectedRow = 2;
    turnover->turnOverSelectedRow = 5;
    QZHotMarketZdVC *zd = logic.hotMarketZdVC();
    zd->setASCSelRow(3);
    HotContainerTable a(turnover, 10), b(zd, 10), c(logic.fundVC(), 10);
    logic.hotMarketTableView(&a.table, QZStockItem::itemWithCode("A", "A", "20000"), 2);
    logic.hotMarketTableView(&b.table, QZStockItem::itemWithCode("B", "B", "20000"), 3);
    EXPECT_EQ(turnover->relativeRatioSelectedRow, -1);
    EXPECT_EQ(turnover->turnOverSelectedRow, 5);
    logic.hotMarketTableView(&c.table, QZStockItem::itemWithCode("C", "C", "20000"), 0);
    EXPECT_EQ(zd->ASCSelRow(), -1);
    EXPECT_EQ(zd->DESCSelRow(), -1);
}

TEST_F(QZHotMarketContainerTest, CardsKeepTwelvePointMarginsAndLayOutOnlyOnASizeChange)
{
    struct Case
    {
        QSizeF size;
        qint64 index;
        QRectF frame;
    };
    const Case cases[] = {
        // (800 - 48) / 3 = 250.67 and 12 + 2 * 262.67 = 537.33, cut toward zero.
        {{1200, 800}, 0, {12, 537, 384, 250}},
        {{1200, 800}, 8, {804, 12, 384, 250}},
        {{1001, 700}, 4, {341, 241, 317, 217}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QZHotMarketContainerLogic::cardFrame(c.index, c.size), c.frame);
    QZUSMarketHot hot;
    hot.resize(1200, 800);
    hot.show();
    hot.viewDidAppear();
    ASSERT_EQ(hot.contentArrM().size(), 9);
    // In Qt's measure of the container view, under the 1-point line.
    EXPECT_EQ(hot.containerView()->geometry(), QRect(0, 1, 1200, 799));
    EXPECT_EQ(hot.lineView()->geometry(), QRect(0, 0, 1200, 1));
    EXPECT_EQ(hot.contentArrM().at(0)->geometry(), QRect(12, 12, 384, 250));
    EXPECT_EQ(hot.contentArrM().at(8)->geometry(), QRect(804, 537, 384, 250));
    // Tiles in the order of the type table: the chart tile bottom right.
    EXPECT_NE(hot.contentArrM().at(8)->findChild<QZHotMarketChartVC *>(), nullptr);
    hot.resize(1001, 700);
    EXPECT_EQ(hot.contentArrM().at(4)->geometry(), QRect(341, 699 - 241 - 217, 317, 217));
    hot.contentArrM().at(4)->setGeometry(0, 0, 5, 5);
    hot.resize(1001, 700);
    // The same size lays nothing out again.
    EXPECT_EQ(hot.contentArrM().at(4)->geometry(), QRect(0, 0, 5, 5));
    EXPECT_FALSE(hot.logic()->takeSize(QSizeF(1001, 700)));
    EXPECT_TRUE(hot.logic()->takeSize(QSizeF(1000, 700)));
}

TEST_F(QZHotMarketContainerTest, TheContainerHidesTheRightPanelAndTheIndexChartOpensTheStock)
{
    QZHSMarketHot hot;
    QSignalSpy right(hot.logic(), &QZHotMarketContainerLogic::refreshLayoutRightView);
    hot.viewDidAppear();
    ASSERT_EQ(right.size(), 1);
    EXPECT_FALSE(right.at(0).at(0).toBool());
    QString opened;
    hot.logic()->hotBlock = [&opened](const QZStockItem &stock) { opened = stock.securityCode(); };
    hot.logic()->timeChartVC()->clickBlock(QZStockItem::itemWithCode("000001.SH", "上证指数", "30001"));
    EXPECT_EQ(opened, "000001.SH");
    hot.logic()->hotBlock = nullptr;
    hot.logic()->timeChartVC()->clickBlock(QZStockItem::itemWithCode("000001.SH", "上证指数", "30001"));
}

} // namespace
