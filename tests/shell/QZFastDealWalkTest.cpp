// The fast-deal window through the main window against the sandbox broker:
// module 5 opens it locked, the trade password unlocks it, an order placed
// from its ticket reaches the broker and shows in its orders tab, its lock
// button locks every screen, and the detail page's F12, fast buttons and
// order book open it again. Pictures of each step go to the walk's folder.

#include "tests/shell/TraderWalkFixture.h"

#include "tests/shell/FastDealWalkSupport.h"

#include "quote/detail/QZStockDetailVC.h"
#include "sandbox/SandboxBroker.h"
#include "sandbox/SandboxCondOrders.h"
#include "sandbox/SandboxMarket.h"
#include "sandbox/SandboxMarketClock.h"
#include "sandbox/SandboxTradeAccounts.h"
#include "trade/QZFastDealAccountInfoWC.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/fastdeal/QZFastDealOrderVC.h"
#include "trade/fastdeal/QZFastDealVC.h"
#include "trade/orders/QZOrderListLogic.h"
#include "trade/orders/QZOrderListView.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/ticket/QZBuyAndSellTradeVC.h"
#include "uikit/views/FloatingWindow.h"
#include "uikit/views/QZTabView.h"

#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>

namespace {

const char *const kFastWalkMember = "QZ80000001";

class QZFastDealWalkTest : public qz::test::TradingWalkFixture
{
protected:
    void TearDown() override
    {
        TraderWalkFixture::TearDown();
        m_saved.restore();
    }

    // The fast-deal window as the member sees it.
    void windowPicture(const QString &step)
    {
        QZFastDealAccountInfoWC *wc = root->mainWindowCtr()->configWC();
        if (wc && wc->window()->isVisible())
            wc->window()->grab().save(QDir(m_folder).filePath(step + QStringLiteral(".png")));
    }

    qz::test::FastDealUnlockRestore m_saved;
};

TEST_F(QZFastDealWalkTest, ModuleFiveUnlocksTradesAndLocksThenTheDetailPageOpensItAgain)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    const QString member = QLatin1String(kFastWalkMember);
    const QZStockItem tencent = QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000");

    // Module 5: the window, locked, the pane over its content.
    ctr->swithToModule(QZMainWindowCtr::kFastTradeModule, tencent);
    QZFastDealVC *content = ctr->fastTradeView();
    ASSERT_NE(content, nullptr);
    qz::FloatingWindow *window = ctr->configWC()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, kWaitMs));
    ASSERT_NE(content->dealVC(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return content->tradePwdVC() && content->tradePwdVC()->isVisible(); }, kWaitMs));
    windowPicture(QStringLiteral("f01-fast-deal-locked"));

    // Six digits unlock it; the ticket loads the window's stock.
    ASSERT_FALSE(root->appDelegate()->loginWc()->isVisible());
    ASSERT_TRUE(qz::test::unlockFastDeal(content, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !content->tradePwdVC(); }, kWaitMs));
    QTest::qWait(500);
    // The member stays signed in: no sign-in window comes back.
    EXPECT_FALSE(root->appDelegate()->loginWc()->isVisible());
    QZBuyAndSellTradeVC *ticket = content->dealVC();
    QZBuyAndSellTradeLogic &logic = ticket->logic();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return logic.stockItem() && logic.stockItem()->securityCode() == "00700.HK" && !logic.askPrice().isEmpty(); },
        kWaitMs));
    windowPicture(QStringLiteral("f02-fast-deal-unlocked"));

    // An order from the window's ticket reaches the broker.
    accounts->setCash(member, QStringLiteral("K"), qint64(50'000'000) * 1000);
    const qsizetype before = accounts->orders(member, QStringLiteral("K")).size();
    ASSERT_TRUE(qz::test::placeAtTheAsk(
        ticket, [&] { return accounts->orders(member, QStringLiteral("K")).size() > before; },
        kWaitMs))
        << "no order reached the sandbox";
    const SandboxTradeAccounts::Order placed = accounts->orders(member, QStringLiteral("K")).constLast();
    EXPECT_TRUE(placed.stockCode.startsWith(QLatin1String("00700"))) << placed.stockCode.toStdString();

    // It shows in the window's orders tab.
    QZFastDealOrderVC *tabs = content->fastOrderVC();
    tabs->tabMenu()->selectTab(1);
    sandbox.broker.pushNow();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const OrderVo &order : tabs->orderListView()->logic()->entrustList())
                if (QString::fromStdString(order.entrustid()) == placed.entrustId)
                    return true;
            return false;
        },
        kWaitMs))
        << "the order is not in today's orders";
    windowPicture(QStringLiteral("f03-order-placed"));

    // The window's lock button locks every screen.
    QTest::mouseClick(ctr->configWC()->lockButton(), Qt::LeftButton);
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    ASSERT_NE(content->tradePwdVC(), nullptr);
    EXPECT_TRUE(content->tradePwdVC()->isVisible());
    windowPicture(QStringLiteral("f04-locked-from-the-window"));
    EXPECT_FALSE(logic.cashBuyable().has_value()) << "a maximum from before the lock";

    // Unlocked again, the ticket's maxima come back for the stock and price
    // it shows; they stayed 0 until the member touched the price.
    ASSERT_TRUE(qz::test::unlockFastDeal(content, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return logic.cashBuyable().has_value() && *logic.cashBuyable() > 0; }, kWaitMs))
        << "可买 stayed 0 after the unlock";
    QTest::mouseClick(ctr->configWC()->lockButton(), Qt::LeftButton);
    ASSERT_FALSE(UserModel::currentUser()->hasLoginStockAccount());

    // Locked, to the US account and back: the tabs come back on today's
    // orders and ask no rows; the 00700 order showed beside the pane.
    ctr->configWC()->addTitItem(1);
    ctr->configWC()->addTitItem(0);
    sandbox.broker.pushNow();
    QTest::qWait(500);
    QZFastDealOrderVC *lockedTabs = content->fastOrderVC();
    ASSERT_NE(lockedTabs, nullptr);
    EXPECT_EQ(lockedTabs->currentIndex(), 1);
    EXPECT_TRUE(lockedTabs->orderListView()->logic()->entrustList().isEmpty())
        << "today's orders shown while locked";
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kWaitMs));

    // F12 on the detail page opens the same content again.
    ctr->swithToModule(QZMainWindowCtr::kStockModule, tencent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctr->stockDetailVc() != nullptr; }, kWaitMs));
    ctr->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ctr->window()));
    QTest::keyClick(ctr->window()->windowHandle(), Qt::Key_F12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, kWaitMs));
    EXPECT_EQ(ctr->fastTradeView(), content);
    window->close();

    // The header's sell button: the window on the sell side.
    auto *sell = ctr->window()->findChild<QPushButton *>(QStringLiteral("fastSellBtn"));
    ASSERT_NE(sell, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sell->isVisible(); }, kWaitMs));
    QTest::mouseClick(sell, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, kWaitMs));
    EXPECT_FALSE(content->dealVC()->logic().isBuy());
    window->close();

    // An order-book click on the detail page names the stock only in its
    // intent: the window opens on that stock's market and stock (locked, the
    // click itself is dropped).
    const QZStockItem hsbc = QZStockItem::itemWithCode("00005.HK", "汇丰控股", "10000");
    ctr->stockDetailVc()->fiveLevelConvenientlyTrade(QVariantMap{{"stockItem", QVariant::fromValue(hsbc)},
                                                                  {"price", "60.00"},
                                                                  {"number", "400"},
                                                                  {"isBuyLev", true},
                                                                  {"isClickPrice", false}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, kWaitMs));
    ASSERT_TRUE(content->stockItem().has_value());
    EXPECT_EQ(content->stockItem()->securityCode(), "00005.HK");
    EXPECT_EQ(content->marketType(), 0);
    windowPicture(QStringLiteral("f05-order-book-click"));
    window->close();
}

TEST_F(QZFastDealWalkTest, AConditionOrderFromTheWindowKeepsItsEntryWholeAndReachesTheBroker)
{
    signIn();
    if (HasFatalFailure())
        return;
    QZMainWindowCtr *ctr = root->mainWindowCtr();
    const QString member = QLatin1String(kFastWalkMember);
    SandboxCondOrders *conditions = SandboxCondOrders::of(&sandbox.broker);
    ASSERT_NE(conditions, nullptr);
    QZFastDealVC *content = qz::test::openUnlockedFastDeal(
        ctr, QZStockItem::itemWithCode("00700.HK", "腾讯控股", "10000"), kWaitMs);
    ASSERT_NE(content, nullptr) << "the fast-deal window did not open unlocked";
    QZBuyAndSellTradeVC *ticket = content->dealVC();
    QZBuyAndSellTradeLogic &logic = ticket->logic();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logic.askPrice().isEmpty(); }, kWaitMs));

    ASSERT_TRUE(qz::test::chooseConditionOrderType(logic, 3, kWaitMs));
    QWidget *formView = ticket->conditionFormView();
    ASSERT_NE(formView, nullptr);
    QZConditionOrderVC *form = logic.condiOrderVC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->logic().calendar().isEmpty(); }, kWaitMs))
        << "no trade dates";
    windowPicture(QStringLiteral("f06-condition-form"));
    // The form covers the order book; the fields stay whole beside it.
    EXPECT_FALSE(ticket->findChild<QWidget *>(QStringLiteral("fiveLevVC"))->isVisible());
    for (const char *name :
         {"secSellBtn", "secTypeBox", "secCodeBox", "secPriceBox", "secNumBox", "placeOrderBtn"}) {
        auto *widget = ticket->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(widget, nullptr) << name;
        const QRect frame(widget->mapTo(ticket, QPoint(0, 0)), widget->size());
        EXPECT_LT(frame.right(), formView->geometry().left()) << name << " under the form";
        EXPECT_GE(widget->width(), 90) << name << " squeezed";
    }

    // A price trigger far above the last price, placed from the window.
    accounts->setCash(member, QStringLiteral("K"), qint64(50'000'000) * 1000);
    const qint64 last = sandbox.broker.market().quote(QStringLiteral("00700.HK"))->last;
    auto *trigger = formView->findChild<QLineEdit *>(QStringLiteral("priceTxt"));
    auto *priceBox = ticket->findChild<QLineEdit *>(QStringLiteral("secPriceTxt"));
    auto *quantityBox = ticket->findChild<QLineEdit *>(QStringLiteral("secNumTxt"));
    auto *button = ticket->findChild<QAbstractButton *>(QStringLiteral("placeOrderBtn"));
    ASSERT_TRUE(trigger && priceBox && quantityBox && button);
    ASSERT_TRUE(qz::test::placeFarConditionOrder(form, trigger, priceBox, quantityBox, button, last,
                                                 conditions, member, kWaitMs))
        << "the condition order reached no server";
    EXPECT_EQ(conditions->orders(member).constFirst().cond1type(), "1");
    windowPicture(QStringLiteral("f07-condition-order-placed"));

    // Back to an ordinary type: the book shows again.
    logic.dealTypeChangeAction(0);
    EXPECT_EQ(ticket->conditionFormView(), nullptr);
    EXPECT_TRUE(ticket->findChild<QWidget *>(QStringLiteral("fiveLevVC"))->isVisible());
    ctr->configWC()->window()->close();
}

} // namespace
