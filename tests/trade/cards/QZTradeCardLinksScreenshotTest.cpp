#include "tests/trade/cards/QZTradeCardLinksFixture.h"

#include "tests/support/QZScreenshotFixture.h"

#include <QTest>

namespace {

// A Hong Kong card after a watchlist row (chart, quote card and ticket on
// one stock), and a ticket filled from a click in the quote card's order
// book, in each skin.
class QZTradeCardLinksScreenshot : public qz::test::ScreenshotFixture<qz::test::CardLinksFixture>
{
protected:
    void TearDown() override
    {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        CardLinksFixture::TearDown();
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        using K = QZTradePanelKinds;
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        *m_memory.value = QVariantList{qz::test::cardTestEntry(
            {qz::test::cardTestPanel(K::kWatchlist, {5, 5, 220, 704}),
             qz::test::cardTestPanel(K::kChart, {230, 5, 360, 275}),
             qz::test::cardTestPanel(K::kQuote, {230, 285, 540, 430}),
             qz::test::cardTestPanel(K::kTicket, {780, 5, 400, 310}, 0, 1)})};
        QZHkTradeVC *card = makeLinksCard<QZHkTradeVC>();
        card->resize(1200, 730);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
        qz::test::tradeWatchlistSelect(linksPanel<QZFasterOptionalVC>(card, 0), linksHsbc());
        QZBuyAndSellTradeVC *ticket = linksTicket(card, 3);
        ASSERT_TRUE(ticket && ticket->logic().stockItem());
        EXPECT_EQ(ticket->logic().stockItem()->securityCode(), "00005.HK");
        QTest::qWait(50);
        EXPECT_TRUE(card->grab().save(screenshotPath(QStringLiteral("trade-card-linked-%1.png").arg(suffix))));

        // The quote card picks Tencent in its own search box (nothing else
        // follows), then a bid level of its book: the ticket sells 2,000 at
        // 385.20.
        linksPanel<QZQuoteVC>(card, 2)->mouseSelectReloadTxt(linksHk());
        linksPanel<QZQuoteVC>(card, 2)->fiveLevelConvenientlyTrade(linksLevel(linksHk(), "385.20", "2000", true));
        EXPECT_EQ(ticket->logic().stockItem()->securityCode(), "00700.HK");
        EXPECT_FALSE(ticket->isBuy());
        QTest::qWait(50);
        EXPECT_TRUE(card->grab().save(
            screenshotPath(QStringLiteral("trade-card-orderbook-fill-%1.png").arg(suffix))));
    }
};

TEST_F(QZTradeCardLinksScreenshot, WhiteSkin) { shoot(0, QStringLiteral("white")); }
TEST_F(QZTradeCardLinksScreenshot, DarkSkin) { shoot(1, QStringLiteral("dark")); }

} // namespace
