#include "market/hot/QZHotMarketChartVC.h"

#include "quote/QZSubStockPanelVC.h"
#include "uikit/PushSubscriptionService.h"
#include "uikit/views/QZButton.h"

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

} // namespace
