// The fast-deal window's order tabs: the per-market tab and column
// preferences, the refresh and the lock of the shown tab.

#include "tests/trade/cards/QZTradeMemberFixture.h"

#include "common/QZPreferenceManager.h"
#include "session/member/UserModel.h"
#include "trade/condorders/QZCondiOrderListVC.h"
#include "trade/fastdeal/QZFastDealOrderVC.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/positions/QZAccountsListView.h"
#include "trade/positions/QZPositionsLogic.h"
#include "uikit/grid/QZGridColumn.h"
#include "uikit/grid/QZTableGrid.h"
#include "uikit/views/QZTabView.h"

#include <memory>

namespace {

using QZFastDealOrderTabs = QZTradeMemberFixture;

// Checks the fast-deal window's order tabs: how the chosen tab and the column widths are kept for
// each market, and how the lock decides what a shown tab does. Choosing a tab stores its index,
// and a new window for the same market reads it back when it is built. Column lists are stored
// together in viewWillDisappear, in the order positions, orders, condition orders. With the user's
// trading login set, a shown tab is refreshed; without it, the tab is locked and asks for nothing.
QVariantList fastOrderColumn(const QString &identifier, int width)
{
    return {QVariantMap{{"identif", identifier}, {"colName", identifier}, {"width", width}}};
}

QVariant fastOrderPref(const char *key)
{
    // Handed back as a raw QVariant, so that a test can tell a key never stored, which is invalid,
    // from a stored 0.
    return QZPreferenceManager::getPreferenceValueByKey(QLatin1String(key));
}

} // namespace

TEST(QZFastDealOrderColumns, MergingKeepsAStoredListWhereAGridIsEmpty)
{
    const QVariantList a = fastOrderColumn("a", 60);
    const QVariantList b = fastOrderColumn("b", 70);
    const QVariantList c = fastOrderColumn("c", 80);
    const QVariantList d = fastOrderColumn("d", 90);
    struct Case
    {
        const char *name;
        // What an earlier save left behind: one entry per grid, or fewer.
        QVariantList stored;
        QVariantList positions, orders, condi;
        QVariantList expected;
    };
    // An empty grid must not wipe what was saved: {d, empty, empty} over {a, b, c} gives {d, b,
    // c}. With nothing stored, empty lists are written all the same, so that the three positions
    // stay fixed. Lists are wrapped in QVariant so that each stands as one entry instead of being
    // taken for the whole list.
    const Case cases[] = {
        {"nothing stored: all three, empty ones too", {}, a, {}, {}, {a, QVariant(QVariantList()), QVariant(QVariantList())}},
        {"stored: every non-empty list replaces its entry", {a, b, c}, d, d, d, {d, d, d}},
        {"stored: an empty grid keeps its earlier list", {a, b, c}, d, {}, {}, {d, b, c}},
        {"a short stored value grows to three", QVariantList{QVariant(a)}, {}, b, c, {a, b, c}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(QZFastDealOrderVC::mergedColumns(k.stored, k.positions, k.orders, k.condi), k.expected);
    }
}

TEST(QZFastDealOrderColumns, KeysByMarket)
{
    EXPECT_EQ(QZFastDealOrderVC::tabKey(0), "QZHKFastTradeTabSelKey");
    // Market 3 shares the Hong Kong tab key; of the markets tried here, 2 is the one with its own.
    EXPECT_EQ(QZFastDealOrderVC::tabKey(3), "QZHKFastTradeTabSelKey");
    EXPECT_EQ(QZFastDealOrderVC::tabKey(2), "QZUSFastTradeTabSelKey");
    EXPECT_EQ(QZFastDealOrderVC::columnKey(0), "QZHKFastDealColWidKey");
    EXPECT_EQ(QZFastDealOrderVC::columnKey(2), "QZUSFastDealColWidKey");
}

TEST_F(QZFastDealOrderTabs, EachMarketComesBackOnItsOwnLastTab)
{
    {
        // The inner scope destroys this window before the next is built, so the next can know the
        // tab from the preferences alone.
        QZFastDealOrderVC us(2);
        EXPECT_EQ(us.currentIndex(), 0);
        EXPECT_EQ(us.contentBgVC(), us.accountView());
        us.tabMenu()->selectTab(2);
        EXPECT_EQ(fastOrderPref("QZUSFastTradeTabSelKey").toInt(), 2);
        // Still invalid, not 0: a US choice writes nothing under the Hong Kong key.
        EXPECT_FALSE(fastOrderPref("QZHKFastTradeTabSelKey").isValid());
    }
    QZFastDealOrderVC us(2);
    EXPECT_EQ(us.currentIndex(), 2);
    EXPECT_EQ(us.contentBgVC(), us.condiOrderListVC()->view());
    EXPECT_EQ(us.contentBgVC()->parentWidget(), us.currentView());
    // Only the shown panel lies in the area.
    EXPECT_EQ(us.currentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1);
    QZFastDealOrderVC hk(0);
    EXPECT_EQ(hk.currentIndex(), 0);
    EXPECT_EQ(hk.contentBgVC(), hk.accountView());
}

TEST_F(QZFastDealOrderTabs, AStoredTabOutsideTheStripLeavesThePositions)
{
    // The index lies beyond the strip's tabs, as a damaged or outdated preference might.
    QZPreferenceManager::setPreferenceValue(7, QStringLiteral("QZHKFastTradeTabSelKey"));
    QZFastDealOrderVC hk(0);
    EXPECT_EQ(hk.currentIndex(), 0);
    EXPECT_EQ(hk.contentBgVC(), hk.accountView());
}

TEST_F(QZFastDealOrderTabs, ATabChangeRefreshesItsPanelAndStoresTheTab)
{
    // Needed for the refresh counts below: without the login, choosing a tab locks its panel and
    // asks for nothing.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZFastDealOrderVC hk(0);
    hk.resize(400, 280);
    hk.tabMenu()->selectTab(2);
    EXPECT_EQ(hk.condiOrderListVC()->refreshCount(), 1);
    // The panel starts one pixel above the area and is one pixel taller, so its height comes to
    // 280 - kTopHeight.
    EXPECT_EQ(hk.contentBgVC()->geometry(), QRect(0, -1, 400, 280 - QZFastDealOrderVC::kTopHeight - 1 + 1));
    hk.refreshFastOrderListVC();
    EXPECT_EQ(hk.condiOrderListVC()->refreshCount(), 2);
    hk.tabMenu()->selectTab(1);
    EXPECT_EQ(hk.contentBgVC(), hk.orderListView());
    // The condition orders are no longer shown, so moving to another tab must not refresh them
    // again.
    EXPECT_EQ(hk.condiOrderListVC()->refreshCount(), 2);
    EXPECT_EQ(fastOrderPref("QZHKFastTradeTabSelKey").toInt(), 1);
}

// Locked, a tab chosen or the other market's tabs opened on their stored
// tab ask no rows and show their panel empty; the orders of the market
// switched to showed beside the pane.
TEST_F(QZFastDealOrderTabs, WhileLockedATabChosenOrAMarketOpenedAsksNothingAndShowsNoRows)
{
    QZFastDealOrderVC hk(0);
    // Unlocked by hand while the user stays locked, so that the lock seen after choosing the tab
    // can only come from that choice.
    hk.orderListView()->setIsLock(false);
    hk.tabMenu()->selectTab(2);
    EXPECT_EQ(hk.condiOrderListVC()->refreshCount(), 0);
    EXPECT_EQ(hk.condiOrderListVC()->lockCount(), 1);
    hk.tabMenu()->selectTab(1);
    EXPECT_TRUE(hk.orderListView()->logic()->isLock()) << "today's orders kept their rows";
    EXPECT_EQ(fastOrderPref("QZHKFastTradeTabSelKey").toInt(), 1) << "the choice is still kept";

    // Stored before the window is built, so tab 2 is opened by the constructor and not by a click.
    QZPreferenceManager::setPreferenceValue(2, QStringLiteral("QZUSFastTradeTabSelKey"));
    QZFastDealOrderVC us(2);
    EXPECT_EQ(us.currentIndex(), 2);
    EXPECT_EQ(us.condiOrderListVC()->refreshCount(), 0);

    UserModel::currentUser()->setHasLoginStockAccount(true);
    // Setting the flag does not refresh by itself; this call does, and the count goes from 0 to 1.
    us.refreshFastOrderListVC();
    EXPECT_EQ(us.condiOrderListVC()->refreshCount(), 1) << "the unlock's refresh asks again";
}

TEST_F(QZFastDealOrderTabs, LockingEmptiesOnlyTheShownTab)
{
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZFastDealOrderVC hk(0);
    // Both lists start unlocked, so that a lock reaching a tab that is not shown would be noticed.
    hk.orderListView()->setIsLock(false);
    hk.accountView()->setIsLock(false);
    hk.tabMenu()->selectTab(2);
    hk.removeFastOrderListDate();
    EXPECT_EQ(hk.condiOrderListVC()->lockCount(), 1);
    EXPECT_FALSE(hk.accountView()->logic()->isLock());
    EXPECT_FALSE(hk.orderListView()->logic()->isLock());
    hk.tabMenu()->selectTab(1);
    hk.removeFastOrderListDate();
    EXPECT_TRUE(hk.orderListView()->logic()->isLock());
    EXPECT_FALSE(hk.accountView()->logic()->isLock());
    // Still 1 after the second call, as the condition orders were hidden by then.
    EXPECT_EQ(hk.condiOrderListVC()->lockCount(), 1);
}

TEST_F(QZFastDealOrderTabs, ColumnsAreSavedPerMarketAndReadBackByTheGrids)
{
    QVariantList savedPositions;
    {
        QZFastDealOrderVC us(2);
        const qz::QZGridColumnList columns = us.accountView()->tableGrid()->gridColumns();
        ASSERT_TRUE(columns && columns->size() > 1);
        // Changed in the grid's own column, as if dragged. 123 serves as a marker and must not
        // turn up in the Hong Kong grid at the end.
        columns->front()->setCurrentWidth(123);
        // The widths are written at this point, so it has to come before the preference is read.
        us.viewWillDisappear();
        const QVariantList stored = fastOrderPref("QZUSFastDealColWidKey").toList();
        ASSERT_EQ(stored.size(), 3);
        savedPositions = stored.at(0).toList();
        ASSERT_FALSE(savedPositions.isEmpty());
        EXPECT_EQ(savedPositions.first().toMap().value("width").toInt(), 123);
        EXPECT_FALSE(stored.at(1).toList().isEmpty());
        // The condition-order grid's columns too.
        EXPECT_EQ(stored.at(2).toList().size(), 11);
        // Saving the US widths must leave the Hong Kong key unset.
        EXPECT_FALSE(fastOrderPref("QZHKFastDealColWidKey").isValid());
    }
    QZFastDealOrderVC again(2);
    EXPECT_EQ(again.accountView()->tableGrid()->gridColumns()->front()->currentWidth(), 123);
    QZFastDealOrderVC hk(0);
    EXPECT_NE(hk.accountView()->tableGrid()->gridColumns()->front()->currentWidth(), 123);

    // The condition-order grid reads its stored set and writes it back.
    const QVariantList condi = fastOrderColumn("c", 80);
    // The three sets share one preference, so the list is read, its third entry is replaced, and
    // the whole is written back.
    QVariantList stored = fastOrderPref("QZUSFastDealColWidKey").toList();
    stored[2] = condi;
    QZPreferenceManager::setPreferenceValue(stored, QStringLiteral("QZUSFastDealColWidKey"));
    QZFastDealOrderVC third(2);
    third.viewWillDisappear();
    // The grid brings 11 columns of its own, and a non-empty grid replaces its stored entry.
    // Getting the single column back therefore shows that the grid took over the stored set.
    EXPECT_EQ(fastOrderPref("QZUSFastDealColWidKey").toList().value(2).toList(), condi);
}
