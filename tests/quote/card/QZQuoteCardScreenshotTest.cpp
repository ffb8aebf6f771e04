// Pictures of the quote card on both skins against the sandbox: layouts 0,
// 1, 2 and 4 on a Hong Kong stock with Level-2, one US card, and the layout
// picker.

#include "quote/card/QZQuoteVC.h"

#include "tests/quote/OrderBookTestSupport.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZPreferenceManager.h"
#include "quote/baseinfo/QZBaseInfoVC.h"
#include "quote/card/QZQuoteCardLayouts.h"
#include "quote/card/QZQuteStyleVC.h"
#include "quote/orderbook/QZStockFiveLevView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

using namespace orderbooktest;

// Saves pictures for people to look at and compares them with nothing: a test fails only if the
// data does not arrive or a file cannot be written.
class QZQuoteCardScreenshotTest : public qz::test::ScreenshotFixture<OrderBookSandboxFixture>
{
protected:
    // Shows one card, waits for its base quote, lets it run for a while and saves it. The ASSERT
    // leaves only this function, so after a failure shoot() still goes on to the next card.
    void shootCard(const QZStockItem &stock, qint64 layout, const QString &name)
    {
        qz::QZBrokerQueueServices s;
        // Copies the fixture's order book services into the base part of the larger struct; the
        // members added by the derived type keep their defaults.
        static_cast<qz::QZOrderBookServices &>(s) = services();
        std::unique_ptr<QZQuoteVC> card(QZQuoteVC::initWithQuoteStockItem(stock, layout, s));
        card->setIsShowDelBtn(true);
        card->resize(qz::QZQuoteCardLayouts::preferredSize(layout, false).toSize());
        card->show();
        QApplication::processEvents();
        card->lifetime().appear();
        card->setStockItem(stock);
        ASSERT_TRUE(waitFor([&] { return card->baseInfoVC()->reqBaseDataSuccess(); }));
        // Let the book, ticks and queue answer and a few pushes move them.
        for (int i = 0; i < 4; ++i) {
            // Timers run on virtual time but answers need the real event loop, so each of the four
            // rounds advances 500 ms and then pumps events for 100 ms of real time.
            m_scheduler.advance(500);
            QElapsedTimer pumped;
            pumped.start();
            while (pumped.elapsed() < 100)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QApplication::processEvents();
        EXPECT_TRUE(card->grab().save(screenshotPath(name)));
    }

    void shoot(qint64 skinID, const QString &suffix)
    {
        // The skin is applied before any widget is built, so each one is created under it.
        applySkin(skinID);
        QZPreferenceManager::setPreferenceValue(true, QLatin1String(QZStockFiveLevView::kFiveLevPreference));
        for (qint64 layout : {0, 1, 2, 4})
            shootCard(kTencent, layout, QStringLiteral("quotecard-layout%1-%2.png").arg(layout).arg(suffix));
        shootCard(kApple, 0, QStringLiteral("quotecard-us-%1.png").arg(suffix));

        // The picker needs no stock or server answer, so a single event round before the grab is
        // enough.
        QZQuteStyleVC picker;
        picker.setSelectIndex(2);
        picker.show();
        QApplication::processEvents();
        EXPECT_TRUE(picker.grab().save(screenshotPath(QStringLiteral("quotecard-picker-%1.png").arg(suffix))));
    }
};

TEST_F(QZQuoteCardScreenshotTest, QuoteCardWhiteSkin)
{
    shoot(0, QStringLiteral("white"));
}

TEST_F(QZQuoteCardScreenshotTest, QuoteCardDarkSkin)
{
    shoot(1, QStringLiteral("dark"));
}

} // namespace
