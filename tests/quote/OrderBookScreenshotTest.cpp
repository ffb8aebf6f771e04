// Pictures of the three order books on both skins, against the sandbox: the
// Hong Kong ten-level panel with flashes, a US one-level panel, the quote
// card's ladder and the order ticket's ladder with its quantity bars.

#include "quote/orderbook/QZFiveLevVC.h"
#include "quote/orderbook/QZFiveLevelVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/CommonTools.h"
#include "common/QZPreferenceManager.h"

#include "PBEnvelope.pb.h"

#include <QApplication>

namespace {

using namespace orderbooktest;

// Puts the screenshot helpers on top of the order book fixture, so the books in the pictures are
// loaded over the quote connection and then changed by posted pushes.
class OrderBookScreenshotTest : public qz::test::ScreenshotFixture<OrderBookSandboxFixture>
{
protected:
    // Runs the event loop between showing and grabbing, so that pending layout and paint events
    // are handled before the picture is taken. Hiding the widget afterwards keeps it from staying
    // on screen behind the next one.
    void save(QWidget &widget, const QString &name)
    {
        widget.show();
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(screenshotPath(name)));
        widget.hide();
    }

    // The best levels move, one up and one down, so the panel flashes.
    void flash(const QString &code, const OrderBookFullNotify &bids, const OrderBookFullNotify &asks)
    {
        // Virtual time moves before the pushes and not after them, so none has passed since they
        // arrived when the picture is taken and the flashes are still showing.
        m_scheduler.advance(2000);
        postPush(OrderBookerFullMsgType, bids);
        postPush(OrderBookerFullMsgType, asks);
        (void)code;
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        applySkin(skinID);
        // Set before the first panel is built, so a stored preference does not change the
        // pictures.
        QZPreferenceManager::setPreferenceValue(false, QLatin1String(QZStockFiveLevView::kFiveLevPreference));

        // Market type 0 goes with the Hong Kong stock here, and 2 with the US stock below.
        std::unique_ptr<QZStockFiveLevView> panel(QZStockFiveLevView::tradeLevVCMarketType(0, false, services()));
        panel->resize(420, 238);
        // Shown before the data, as a container does: a resize puts the ratio bar back to half.
        panel->show();
        QApplication::processEvents();
        panel->lifetime().appear();
        panel->resetWithStock(kTencent);
        ASSERT_TRUE(waitFor([&] { return panel->reqBaseDataSuccess(); }));
        const QList<FiveLevModel> bids = panel->buyArray();
        const QList<FiveLevModel> asks = panel->sellArray();
        // Doubles the quantity on show, so that the push differs from what the book already holds:
        // 300 becomes 600.
        const auto twice = [](const FiveLevModel &m) { return QString::number(CommonTools::convertNumber(m.aggregateQuantity) * 2).toStdString(); };
        // Kept as named strings because the pushed items hold bare pointers into them; the card's
        // push further down uses this one again.
        const std::string bid1 = twice(bids.at(0));
        const std::string bid3 = twice(bids.at(2));
        flash(kTencent.securityCode(),
              bookPush("00700.HK", "0", {{1, "", bid1.c_str(), "40"}, {3, "", bid3.c_str(), ""}}),
              bookPush("00700.HK", "1", {{2, "", "100", "1"}}));
        save(*panel, QStringLiteral("orderbook-panel-hk-%1.png").arg(suffix));

        std::unique_ptr<QZStockFiveLevView> us(QZStockFiveLevView::tradeLevVCMarketType(2, false, services()));
        us->resize(420, 59);
        us->show();
        QApplication::processEvents();
        us->resetWithStock(kApple);
        ASSERT_TRUE(waitFor([&] { return us->reqBaseDataSuccess(); }));
        save(*us, QStringLiteral("orderbook-panel-us-%1.png").arg(suffix));

        std::unique_ptr<QZFiveLevelVC> card(QZFiveLevelVC::initWithIsVertical(true, 0, services()));
        card->selectLevTypeAction(0);
        card->resize(260, 224);
        card->lifetime().appear();
        card->setStockItem(kTencent);
        ASSERT_TRUE(waitFor([&] { return card->reqBaseDataSuccess(); }));
        m_scheduler.advance(2000);
        postPush(OrderBookerFullMsgType, bookPush("00700.HK", "0", {{1, "", bid1.c_str(), "2"}}));
        save(*card, QStringLiteral("orderbook-card-%1.png").arg(suffix));

        std::unique_ptr<QZFiveLevVC> ticket(QZFiveLevVC::init(services()));
        ticket->resize(260, 226);
        ticket->lifetime().appear();
        ticket->setMarketType(0);
        ticket->setStockItem(kTencent);
        // The ladder and the price arrive separately, so both are awaited: the price text is "--"
        // until there is one, and the picture would show that placeholder.
        ASSERT_TRUE(waitFor([&] { return ticket->ladderReady() && ticket->priceText() != "--"; }));
        save(*ticket, QStringLiteral("orderbook-ticket-%1.png").arg(suffix));
    }
};

TEST_F(OrderBookScreenshotTest, OrderBooksWhiteSkin)
{
    shoot(0, QStringLiteral("white"));
}

TEST_F(OrderBookScreenshotTest, OrderBooksDarkSkin)
{
    shoot(1, QStringLiteral("dark"));
}

} // namespace
