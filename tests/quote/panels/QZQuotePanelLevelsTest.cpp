// The quote tab's order book switched between five and ten levels with its
// own buttons: the book and its neighbour take the room of the rows, in
// both layouts, for the markets that offer ten levels.

#include "quote/panels/QZQuotePanelVC.h"

#include "tests/quote/OrderBookTestSupport.h"

#include "common/QZPreferenceManager.h"
#include "quote/brokers/TradingBrokersVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"
#include "quote/ticks/PerTradeVC.h"

#include <QAbstractButton>

#include <memory>

namespace {

using namespace orderbooktest;

// Places a quote tab of 660 by 400 in a larger host and reads the frames of the order book and its
// neighbour after each switch of levels. Each test calls make, which builds the tab for a layout,
// stock and market, and then presses the book's buttons by object name, calls the switch handler
// directly or resizes the tab. The stored five-level preference decides how a tab opens, so it has
// to be written before make.
class QZQuotePanelLevelsTest : public OrderBookSandboxFixture
{
protected:
    void SetUp() override
    {
        OrderBookSandboxFixture::SetUp();
        // Set for each test, so that a choice stored by an earlier one cannot change the starting
        // level.
        QZPreferenceManager::setPreferenceValue(true, QLatin1String(QZStockFiveLevView::kFiveLevPreference));
    }
    void TearDown() override
    {
        // The tab works with services from the base fixture, so it goes before that fixture is
        // taken down.
        tab.reset();
        OrderBookSandboxFixture::TearDown();
    }
    QZQuotePanelVC &make(qint64 layout, const QZStockItem &stock, qint64 market)
    {
        qz::QZBrokerQueueServices s;
        // Assigns only the order book part of the struct; the members that the broker queue type
        // adds keep their defaults.
        static_cast<qz::QZOrderBookServices &>(s) = services();
        tab = std::make_unique<QZQuotePanelVC>(layout, market, s, &host);
        host.resize(800, 600);
        host.show();
        tab->setGeometry(0, 0, 660, 400);
        tab->setMarketType(market);
        tab->refreshQuotePanelData(stock);
        return *tab;
    }
    void click(const char *button)
    {
        auto *b = tab->levView()->findChild<QAbstractButton *>(QLatin1String(button));
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(b, nullptr);
        b->click();
    }
    QWidget host;
    // The host is the tab's parent as well. Declared after host, the tab is destroyed first and
    // takes itself off the host's children, so it is not deleted twice.
    std::unique_ptr<QZQuotePanelVC> tab;
};

TEST_F(QZQuotePanelLevelsTest, LayoutZeroGivesTheBookTheRoomOfItsRows)
{
    make(0, kTencent, 0);
    // Five levels: 140 high, its bottom edge 139 above the tab's bottom.
    EXPECT_EQ(tab->levView()->geometry(), QRect(221, -1, 440, 140));
    EXPECT_EQ(tab->brokersVC()->geometry(), QRect(221, 139, 440, 261));
    click("btnLev10");
    EXPECT_FALSE(tab->isFiveLev());
    EXPECT_EQ(tab->levView()->numberOfRows(), 10);
    // Five more rows add 100, so 20 each: 140 becomes 240. The brokers start at the book's lower
    // edge, -1 + 240 = 239, and get the rest, 400 - 239 = 161.
    EXPECT_EQ(tab->levView()->geometry(), QRect(221, -1, 440, 240));
    EXPECT_EQ(tab->brokersVC()->geometry(), QRect(221, 239, 440, 161));
    // A resize keeps ten levels.
    tab->resize(660, 500);
    EXPECT_EQ(tab->levView()->geometry(), QRect(221, -1, 440, 240));
    click("btnLev5");
    EXPECT_TRUE(tab->isFiveLev());
    EXPECT_EQ(tab->levView()->geometry(), QRect(221, -1, 440, 140));
    // The tab is still 500 high from the resize: 500 - 139 = 361.
    EXPECT_EQ(tab->brokersVC()->geometry(), QRect(221, 139, 440, 361));
}

TEST_F(QZQuotePanelLevelsTest, LayoutOnePlacesTheTicksAboveTheBookWithinTheTab)
{
    make(1, kTencent, 0);
    // Here the book hangs from the tab's bottom: 400 - 170 = 230 is its top and also the height of
    // the ticks. Ten levels make it 270 high, and the top moves up to 130.
    EXPECT_EQ(tab->levView()->geometry(), QRect(441, 230, 220, 170));
    EXPECT_EQ(tab->perTradeVC()->geometry(), QRect(441, 0, 220, 230));
    click("btnLev10");
    EXPECT_EQ(tab->levView()->geometry(), QRect(441, 130, 220, 270));
    EXPECT_EQ(tab->perTradeVC()->geometry(), QRect(441, 0, 220, 130));
    // The next pass keeps the ten rows' room.
    tab->resize(660, 420);
    // 420 - 270 = 150: the added height goes to the ticks.
    EXPECT_EQ(tab->levView()->geometry(), QRect(441, 150, 220, 270));
    EXPECT_EQ(tab->perTradeVC()->geometry(), QRect(441, 0, 220, 150));
}

TEST_F(QZQuotePanelLevelsTest, ASwitchOutsideHongKongAndASharesChangesNoFrame)
{
    make(0, kApple, 2);
    const QRect book = tab->levView()->geometry();
    const QRect brokers = tab->brokersVC()->geometry();
    // Calls the handler itself, so the refusal is tested whether or not the book shows its buttons
    // for this market.
    tab->fiveLevView(tab->levView(), 1);
    EXPECT_EQ(tab->levView()->geometry(), book);
    EXPECT_EQ(tab->brokersVC()->geometry(), brokers);
    EXPECT_TRUE(tab->isFiveLev());
}

TEST_F(QZQuotePanelLevelsTest, TheStoredChoiceOpensTheTabWithTenLevels)
{
    // Overrides the value from SetUp before the tab exists; no button is pressed, so the ten
    // levels can only come from the preference.
    QZPreferenceManager::setPreferenceValue(false, QLatin1String(QZStockFiveLevView::kFiveLevPreference));
    make(0, kTencent, 0);
    EXPECT_FALSE(tab->isFiveLev());
    EXPECT_EQ(tab->levView()->numberOfRows(), 10);
    EXPECT_EQ(tab->levView()->geometry().height(), 240);
}

} // namespace
