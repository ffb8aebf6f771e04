#include "market/hot/QZHotMarketChartVC.h"

#include "quote/QZSubStockPanelVC.h"
#include "uikit/PushSubscriptionService.h"
#include "uikit/search/SearchView.h"
#include "uikit/views/QZButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Writes down every subscribe and cancel, in order.
class HotChartSubscriptions : public qz::PushSubscriptionService
{
public:
    void subscribe(qint64, const QString &topic, const QZSubscriptionBook::Pairs &pairs, const void *) override
    {
        for (const auto &p : pairs)
            log.append("sub " + topic + " " + p.first);
    }
    void cancel(qint64, const QString &topic, const QZSubscriptionBook::Pairs &pairs, const void *) override
    {
        for (const auto &p : pairs)
            log.append("cancel " + topic + " " + p.first);
    }
    QStringList log;
};

TEST(QZHotMarketChartVCTest, TheSameSecurityKeepsItsSubscriptionAndANewOneCancelsTheOldFirst)
{
    HotChartSubscriptions subscriptions;
    {
        QZHotMarketChartVC tile(nullptr, &subscriptions);
        QZSubStockPanelVC *panel = tile.panelVC();
        EXPECT_EQ(tile.panelVC(), panel);
        panel->lifetime().appear();
        ASSERT_EQ(panel->chartTabs().size(), 11);
        EXPECT_EQ(panel->chartTabs().at(10)->title(), "120分");
        EXPECT_EQ(panel->contrArray().at(10), 10);
        EXPECT_EQ(panel->marketType(), 0);
        EXPECT_TRUE(panel->isHotMarket());

        panel->stockPanelJumpRefreshUI(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
        EXPECT_EQ(subscriptions.log, QStringList{"sub 11 AAPL"});
        EXPECT_EQ(panel->searchField()->text(), "AAPL");
        EXPECT_EQ(panel->nameLabel()->text(), "苹果");
        EXPECT_TRUE(panel->tradeBtn()->isHidden());
        EXPECT_TRUE(panel->addOptionalBtn()->isHidden());
        EXPECT_TRUE(panel->closeBtn()->isHidden());
        EXPECT_FALSE(panel->switchBtn()->isHidden());

        panel->stockPanelJumpRefreshUI(QZStockItem::itemWithCode("AAPL", "苹果", "20000"));
        EXPECT_EQ(subscriptions.log, QStringList{"sub 11 AAPL"});
        // The tabs are built again all the same.
        EXPECT_EQ(panel->chartTabs().size(), 11);

        panel->stockPanelJumpRefreshUI(QZStockItem::itemWithCode("MSFT", "微软", "20000"));
        EXPECT_EQ(subscriptions.log, (QStringList{"sub 11 AAPL", "cancel 11 AAPL", "sub 11 MSFT"}));

        // The dashboard disappearing takes the subscription with it.
        panel->lifetime().disappear();
        EXPECT_EQ(subscriptions.log.last(), "cancel 11 MSFT");
    }
}

// At a dashboard tile's width the price line shares what the search box
// leaves: nothing runs under the box or its clear button, nor under another
// value; a wide panel keeps its full-width values.
TEST(QZHotMarketChartVCTest, ThePriceLineNeverRunsUnderTheSearchBox)
{
    HotChartSubscriptions subscriptions;
    for (const int width : {260, 330, 600}) {
        QZHotMarketChartVC tile(nullptr, &subscriptions);
        tile.resize(width, 220);
        tile.show();
        QZSubStockPanelVC *panel = tile.panelVC();
        panel->stockPanelJumpRefreshUI(QZStockItem::itemWithCode("WJR", "通野资本", "20000"));
        QCoreApplication::processEvents();
        const QRect box = panel->searchView()->geometry();
        const QRect price = panel->priceLabel()->geometry();
        const QRect change = panel->zdLabel()->geometry();
        const QRect percent = panel->zdfLabel()->geometry();
        EXPECT_GT(price.left(), box.right()) << width;
        EXPECT_LT(price.right(), change.left()) << width;
        EXPECT_LT(change.right(), percent.left()) << width;
        EXPECT_LE(percent.right(), panel->switchBtn()->geometry().left()) << width;
        EXPECT_FALSE(panel->nameLabel()->geometry().intersects(price)) << width;
        if (width >= 600) {
            EXPECT_EQ(price.width(), 62);
        } else if (width >= 330) {
            // Every value whole.
            for (QLabel *label : {panel->priceLabel(), panel->zdLabel(), panel->zdfLabel()})
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
        }
    }
}

} // namespace
