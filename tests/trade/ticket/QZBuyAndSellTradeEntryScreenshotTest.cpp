// Pictures for people, against the sandbox's trade accounts, in each skin:
// the type menu, the price-source menu, a Hong Kong margin ticket on the buy
// side with its buying power in both layouts, and a US ticket on 市价单.

#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/ticket/TicketScreenshotCanvas.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "sandbox/SandboxConnection.h"
#include "session/records/QZStockItem.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/PushSubscriptionService.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

using ShotFields = QZBuyAndSellTradeFields;

// The index is the skin id given to switchThemeStyleByID, and the name goes into the picture's
// file name: skin 1 saves as ticket-type-menu-dark.png. The loops below run skin from 0 to 1, so a
// name added here needs their bound raised too.
const char *const kEntryShotSkins[] = {"white", "dark"};
const QZStockItem kEntryShotTencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");
const QZStockItem kEntryShotApple = QZStockItem::itemWithCode("AAPL", "苹果", "20000");

// The tests go through makeTicket, then load or a wait of their own, an action on the ticket and a
// save, and end with disappear. The ticket is a local of the loop body, so it is gone before
// TearDown releases the subscriptions it was given by raw pointer.
class QZBuyAndSellTradeEntryScreenshot : public qz::test::ScreenshotFixture<QZTradeSandboxSession>
{
protected:
    void SetUp() override
    {
        qz::test::ScreenshotFixture<QZTradeSandboxSession>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        initQuoteConnection();
        if (HasFatalFailure())
            return;
        unlockTrading(QLatin1String(kFull));
        UserModel *user = UserModel::currentUser();
        savedHk = user->hkMarginStatus();
        // Set before a ticket is built: load waits for a margin maximum as well as a cash one, and
        // the first belongs to a margin account.
        user->setHkMarginStatus(QStringLiteral("1"));
        subscriptions = std::make_unique<qz::PushSubscriptionService>(manager.get());
    }

    void TearDown() override
    {
        // On a skip SetUp has returned before savedHk was read, so a restore here would write an
        // empty status into the shared user.
        if (IsSkipped())
            return;
        subscriptions.reset();
        UserModel::currentUser()->setHkMarginStatus(savedHk);
        // The skin manager is shared by the whole process; back on 0, the next test does not start
        // in the dark skin the last loop left.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        qz::test::ScreenshotFixture<QZTradeSandboxSession>::TearDown();
    }

    // panelType 0 opens layout one and 1 layout two; market 0 is Hong Kong and 2 the US. The stubs
    // give no code table and no grey-market codes, so what the ticket shows comes through the
    // subscriptions and the sockets.
    std::unique_ptr<QZBuyAndSellTradeVC> makeTicket(qint64 panelType, qint64 market = 0)
    {
        QZBuyAndSellTradeLogic::Services s;
        s.subscriptions = subscriptions.get();
        s.sockets = manager.get();
        s.codeTable = [] { return QZBuyAndSellTradeLogic::Rows(); };
        s.greyMarketList = [] { return QStringList(); };
        s.isGreyMarketStock = [](const QString &) { return false; };
        s.canReadLv2 = [] { return true; };
        s.pushFrequencyNum = [] { return 0.0; };
        auto ticket =
            std::make_unique<QZBuyAndSellTradeVC>(panelType, market, false, nullptr, std::move(s));
        ticket->setIsShowDelBtn(true);
        ticket->move(40, 40);
        ticket->show();
        // An ASSERT cannot stand in a function that returns a value, so a window that is not
        // exposed is recorded as a failure and the ticket is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ticket.get()));
        ticket->appear();
        return ticket;
    }

    // The security with its snapshot and both maxima answered.
    void load(QZBuyAndSellTradeVC &ticket)
    {
        ticket.logic().requestStockPrice(kEntryShotTencent);
        ASSERT_TRUE(waitFor([&] { return ticket.logic().tempStep() > 0; }));
        // The maximum query waits for its debounce on the fixture's clock; unless that is passed,
        // the wait below finds neither figure.
        time.advance(QZBuyAndSellTradeLogic::kMaximumDebounceMs + 1);
        ASSERT_TRUE(waitFor([&] {
            return ticket.logic().marginBuyable().has_value() &&
                   ticket.logic().cashBuyable().has_value();
        }));
    }

    void save(QWidget *widget, const QString &name)
    {
        QTest::qWait(150);
        EXPECT_TRUE(widget->grab().save(screenshotPath(name)));
    }

    // The ticket with its open menu drawn where it hangs.
    void saveWithMenu(QWidget *ticket, QMenu *menu, const QString &name)
    {
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
        QTest::qWait(150);
        EXPECT_TRUE(ticketWithPopUp(ticket, menu).save(screenshotPath(name)));
        menu->close();
    }

    void applySkin(qint64 skin) { QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin); }

    std::unique_ptr<qz::PushSubscriptionService> subscriptions;
    QString savedHk;
};

TEST_F(QZBuyAndSellTradeEntryScreenshot, TypeMenuUnderTheTypeBox)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        auto ticket = makeTicket(0);
        load(*ticket);
        ticket->popDealtypeAction();
        saveWithMenu(ticket.get(), ticket->dealTypeMenu(),
                     QStringLiteral("ticket-type-menu-%1.png").arg(QLatin1String(kEntryShotSkins[skin])));
        ticket->disappear();
    }
}

TEST_F(QZBuyAndSellTradeEntryScreenshot, PriceSourceMenuUnderThePriceLock)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        auto ticket = makeTicket(1);
        load(*ticket);
        ticket->findChild<QAbstractButton *>(QStringLiteral("secPriceBtn"))->click();
        saveWithMenu(ticket.get(), ticket->buyPriceMenu(),
                     QStringLiteral("ticket-price-source-menu-%1.png")
                         .arg(QLatin1String(kEntryShotSkins[skin])));
        ticket->disappear();
    }
}

TEST_F(QZBuyAndSellTradeEntryScreenshot, MarginTicketBuyingPower)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        // Four pictures, two layouts in two skins. panelType + 1 makes the names match the
        // layouts: panel 1 in skin 0 saves as ticket-margin-buy-power-layout-2-white.png.
        for (qint64 panelType : {qint64(0), qint64(1)}) {
            auto ticket = makeTicket(panelType);
            load(*ticket);
            save(ticket.get(), QStringLiteral("ticket-margin-buy-power-layout-%1-%2.png")
                                   .arg(panelType + 1)
                                   .arg(QLatin1String(kEntryShotSkins[skin])));
            ticket->disappear();
        }
    }
}

} // namespace

namespace {

TEST_F(QZBuyAndSellTradeEntryScreenshot, AuctionOrderCoversThePrice)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        auto ticket = makeTicket(0);
        load(*ticket);
        ticket->dealTypeMenu()->actions().at(1)->trigger();
        save(ticket.get(), QStringLiteral("ticket-auction-cover-%1.png")
                               .arg(QLatin1String(kEntryShotSkins[skin])));
        ticket->disappear();
    }
}

// Switched to 市价单, a US ticket has no price to buy at: its buying power
// reads "--" at once.
TEST_F(QZBuyAndSellTradeEntryScreenshot, UsMarketOrderShowsNoBuyingPower)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        applySkin(skin);
        auto ticket = makeTicket(0, 2);
        ticket->logic().requestStockPrice(kEntryShotApple);
        // load is not used here: it asks for the Hong Kong stock and also waits for a margin
        // maximum, while this test needs the US stock and its cash figure.
        ASSERT_TRUE(waitFor([&] { return ticket->logic().tempStep() > 0; }));
        time.advance(QZBuyAndSellTradeLogic::kMaximumDebounceMs + 1);
        ASSERT_TRUE(waitFor([&] { return ticket->logic().cashBuyable().has_value(); }));
        ticket->dealTypeMenu()->actions().at(1)->trigger();
        // Read with no wait after the trigger, so the "--" must come from the switch itself and
        // not from a later answer.
        EXPECT_EQ(ticket->text(ShotFields::kLayoutOne, ShotFields::kTradableButton),
                  QStringLiteral("--"));
        save(ticket.get(), QStringLiteral("ticket-us-market-order-%1.png")
                               .arg(QLatin1String(kEntryShotSkins[skin])));
        ticket->disappear();
    }
}

} // namespace
