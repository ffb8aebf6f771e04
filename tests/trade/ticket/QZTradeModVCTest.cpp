// The modify-order pane as the member sees it in its window: the menus and
// their tags, what the controls show, and the window closing when sent.

#include "tests/trade/ticket/QZTradeModWindowFixture.h"

#include "sandbox/SandboxOrderMatching.h"
#include "trade/condorders/QZConditionOrderVC.h"
#include "trade/ticket/QZTradeAlert.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/views/QZAlertWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace {

// Drives the pane through its own widgets with real key presses and clicks, then reads back
// labels, stored preferences and the number of requests the sandbox received.
class QZTradeModVCTest : public QZTradeModWindowFixture
{
protected:
    // Alerts are top-level windows, so they are looked up in the application and not under the
    // pane. Hidden ones are skipped, since a closed alert may still exist as an object.
    QList<QZAlertWindow *> openAlerts() const
    {
        QList<QZAlertWindow *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *alert = qobject_cast<QZAlertWindow *>(widget); alert && alert->isVisible())
                found.append(alert);
        return found;
    }

    void closeAlerts()
    {
        // The loop runs over a list already collected, so closing an alert can't disturb it.
        for (QZAlertWindow *alert : openAlerts())
            alert->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(QZTradeModVCTest, ALiveOrderFillsTheControlsAndItsMaximaArrive)
{
    QZTradeModVC *vc = openLiveOrder(tencentBuy());
    EXPECT_EQ(window->window()->size(), QSize(180, 235));
    // The ticket's name of the type, not the exchange's.
    EXPECT_EQ(vc->typeTxt()->text(), QStringLiteral("增强限价单"));
    EXPECT_EQ(vc->codeTxt()->text(), QStringLiteral("00700"));
    EXPECT_EQ(vc->codeName()->text(), QStringLiteral("腾讯控股"));
    EXPECT_EQ(vc->priceTxt()->text(), QStringLiteral("300.000"));
    EXPECT_EQ(vc->numTxt()->text(), QStringLiteral("1,000"));
    EXPECT_EQ(vc->modBtn()->text(), QStringLiteral("买入"));
    // Price times quantity: 300.000 x 1,000.
    EXPECT_EQ(vc->orderAmountTxt()->text(), QStringLiteral("300,000.00"));
    EXPECT_TRUE(vc->marginTxt()->isVisible());
    // The maxima arrive after the pane is filled, and the next check dereferences cashMaximum(),
    // so the wait must succeed first.
    ASSERT_TRUE(waitFor([vc] { return vc->buyOrSellTxt()->text() != QLatin1String("--"); }));
    EXPECT_EQ(vc->buyOrSellTxt()->text(),
              TradeViewDataRequest::changeValueFormat(double(*vc->logic().cashMaximum())));

    // Typing a letter and a third decimal is taken back in the field itself.
    vc->priceTxt()->setFocus();
    // With the old price selected, the first key replaces it instead of adding to it.
    vc->priceTxt()->selectAll();
    QTest::keyClicks(vc->priceTxt(), QStringLiteral("301.2345x"));
    // Three decimals stay, while the fourth and the letter are dropped. The amount follows at
    // once: 301.234 x 1,000 = 301,234.00.
    EXPECT_EQ(vc->priceTxt()->text(), QStringLiteral("301.234"));
    EXPECT_EQ(vc->orderAmountTxt()->text(), QStringLiteral("301,234.00"));
}

TEST_F(QZTradeModVCTest, ThePriceSourceMenuCarriesItsTagsAndChecksTheStoredSource)
{
    // Stored before the pane opens, so the menu finds a source to check. The order is made a sell
    // to match this key.
    prefsStore.insert(QStringLiteral("dealHKSellSelectPrice"), 5);
    OrderVo sell = tencentBuy();
    sell.set_entrustbs("2");
    QZTradeModVC *vc = openLiveOrder(sell);
    QMenu *menu = vc->priceMenu(false);
    QStringList titles;
    QList<int> tags;
    QAction *checked = nullptr;
    for (QAction *action : menu->actions()) {
        titles.append(action->text());
        tags.append(action->data().toInt());
        if (action->isChecked())
            checked = action;
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("指定价"), QStringLiteral("最新价"),
                                   QStringLiteral("卖一价"), QStringLiteral("买一价")}));
    // A tag is also the value kept in the preferences: the stored 5 checks the second entry, and
    // choosing the third stores 6.
    EXPECT_EQ(tags, (QList<int>{4, 5, 6, 7}));
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->data().toInt(), 5);

    menu->actions().at(2)->trigger();
    EXPECT_EQ(prefsStore.value(QStringLiteral("dealHKSellSelectPrice")).toInt(), 6);
    // The menu is asked for again, because the check mark has to follow the newly stored value.
    EXPECT_EQ(vc->priceMenu(false)->actions().at(2)->isChecked(), true);
    EXPECT_FALSE(vc->priceMenu(false)->actions().at(1)->isChecked());
}

TEST_F(QZTradeModVCTest, TheSourceMenuDoesNotOpenForAnAuctionOrder)
{
    OrderVo auction = tencentBuy();
    auction.set_entrusttype("竞价盘");
    QZTradeModVC *vc = openLiveOrder(auction);
    EXPECT_FALSE(vc->priceTxt()->isVisible());
    vc->lockClickAction(0);
    // Gives a menu opened through the event queue the chance to appear before its absence is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(qobject_cast<QMenu *>(QApplication::activePopupWidget()), nullptr);
}

TEST_F(QZTradeModVCTest, AConditionPaneEmbedsTheFormBesideItAndCoversTheLastPrice)
{
    CondOrder order;
    order.set_id("C1");
    order.set_exchangetype("K");
    order.set_securitycode("00700.HK");
    order.set_stockname("腾讯控股");
    order.set_buyorsell(2);
    order.set_condprice("310.000");
    order.set_condpricetype(2);
    order.set_volume(300);
    QZTradeModVC *vc = openCondOrder(order);
    ASSERT_NE(vc->logic().condOrderVC(), nullptr);
    QWidget *form = vc->logic().condOrderVC()->view();
    // The form is a child of the pane, placed against its right edge. QRect::right() is x + width
    // - 1, hence the -1 below.
    EXPECT_EQ(form->parentWidget(), vc);
    EXPECT_EQ(form->width(), QZConditionOrderVC::kViewWidth);
    EXPECT_EQ(form->geometry().right(), vc->width() - 1);
    EXPECT_EQ(vc->typeTxt()->text(), QStringLiteral("条件单"));
    EXPECT_FALSE(vc->priceTxt()->isVisible());
    EXPECT_FALSE(vc->priLockBtn()->isEnabled());
    EXPECT_EQ(vc->modBtn()->text(), QStringLiteral("卖出"));
    EXPECT_EQ(vc->buyOrSellTxt()->text(), QStringLiteral("--"));
    EXPECT_EQ(vc->numTxt()->text(), QStringLiteral("300"));
}

TEST_F(QZTradeModVCTest, SendingClosesTheWindowAndARefusalIsShownAfterItClosed)
{
    QZTradeModVC *vc = openLiveOrder(tencentBuy());
    // The order's step has to be in before the click, so that sending is tried on a pane that has
    // its data.
    ASSERT_TRUE(waitFor([vc] { return vc->logic().tempStep() > 0; }));
    // Unchanged: the window goes, nothing is sent.
    vc->modBtn()->click();
    EXPECT_FALSE(window->window()->isVisible());
    settle();
    // Counted after settling, so that a request sent late would still show up here.
    EXPECT_EQ(sent(SandboxOrderMatching::kModifyRequest), 0);

    // The sandbox has no order 9001: the refusal comes once the window is
    // gone, whole on the screen (it went to the screen's corner).
    window->window()->show();
    // The window was only hidden by the first send, so the same pane is shown and filled again.
    vc->setModOrderModel(tencentBuy());
    // Emptied first, because typed keys go in at the cursor and would otherwise join the old
    // quantity. Typing, unlike setText(), also emits textEdited.
    vc->numTxt()->setText(QString());
    QTest::keyClicks(vc->numTxt(), QStringLiteral("2000"));
    vc->modBtn()->click();
    EXPECT_FALSE(window->window()->isVisible());
    // The window is already hidden at this point, so the alert has to appear without it.
    ASSERT_TRUE(waitFor([this] { return !openAlerts().isEmpty(); }));
    QZAlertWindow *alert = openAlerts().constFirst();
    const auto *informative = alert->findChild<QLabel *>(QStringLiteral("alertInformative"));
    ASSERT_NE(informative, nullptr);
    EXPECT_EQ(informative->text(), QStringLiteral("委托不存在或已不能修改"));
    EXPECT_EQ(alert->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(),
              QStringLiteral("改单操作失败！"));
    // The frame geometry includes the title bar, so the whole alert must fit, not just its
    // contents.
    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->availableGeometry().contains(alert->frameGeometry()))
        << "the refusal at " << alert->x() << "," << alert->y();
    EXPECT_NE(alert->pos(), QPoint(0, 0));
    closeAlerts();
}

// An alert whose window has gone stands over the window the member is
// using, or in the middle of the screen without one; never at its corner.
TEST_F(QZTradeModVCTest, AnAlertWithoutItsWindowStandsOverTheActiveWindowOrTheScreensMiddle)
{
    QWidget using_;
    using_.setGeometry(400, 300, 800, 600);
    using_.show();
    using_.activateWindow();
    // Without a window of its own the alert goes by the active one, so the position means nothing
    // until this window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&using_));
    QZAlertWindow *over =
        QZTradeAlert::make(nullptr, QStringLiteral("a"), QString(), QStringLiteral("m"), QString());
    QZTradeAlert::show(over, nullptr);
    // A distance of up to 2 pixels is allowed because centres are whole numbers: for x from 400 to
    // 1199 the middle is 799.5, and QRect gives 799.
    EXPECT_LE((over->frameGeometry().center() - using_.frameGeometry().center()).manhattanLength(),
              2);
    over->close();
    // Hidden so that no window of this test is active when the second alert looks for its place.
    using_.hide();
    QCoreApplication::processEvents();

    QZAlertWindow *alone =
        QZTradeAlert::make(nullptr, QStringLiteral("b"), QString(), QStringLiteral("m"), QString());
    QZTradeAlert::show(alone, nullptr);
    EXPECT_LE((alone->frameGeometry().center() -
               QGuiApplication::primaryScreen()->availableGeometry().center())
                  .manhattanLength(),
              2);
    alone->close();
    QCoreApplication::processEvents();
}

TEST_F(QZTradeModVCTest, TheSendButtonIsInertWhileAModificationWaitsForItsAnswer)
{
    // The current faults are read, changed and set again, so other settings of the channel stay.
    // The answer to a modification is now held for 500 ms.
    SandboxFaults platform = sandbox.broker.faults(SandboxChannel::Platform);
    platform.heldRequest = SandboxOrderMatching::kModifyRequest;
    platform.holdMs = 500;
    sandbox.broker.setFaults(SandboxChannel::Platform, platform);
    QZTradeModVC *vc = openLiveOrder(tencentBuy());
    vc->numTxt()->setText(QString());
    QTest::keyClicks(vc->numTxt(), QStringLiteral("1100"));
    // Return in the quantity field sends just as the button does, so both ways are tried again
    // below while the answer is pending.
    QTest::keyClick(vc->numTxt(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([this] { return sent(SandboxOrderMatching::kModifyRequest) == 1; }));
    // Opened again for the same order before the answer came.
    window->window()->show();
    // Filling the pane again must not enable the button: the pending state outlasts a reopening.
    vc->setModOrderModel(tencentBuy());
    EXPECT_FALSE(vc->modBtn()->isEnabled());
    vc->modBtn()->click();
    QTest::keyClick(vc->numTxt(), Qt::Key_Return);
    // Moves the test's clock in steps of 100 ms, up to 1,000 ms, which is well past the 500 ms
    // hold. The loop stops as soon as the button is enabled.
    for (int i = 0; i < 10 && !vc->modBtn()->isEnabled(); ++i) {
        time.advance(100);
        settle();
    }
    EXPECT_TRUE(vc->modBtn()->isEnabled());
    // Still the one request from the first Return: neither the click nor the second Return sent
    // another.
    EXPECT_EQ(sent(SandboxOrderMatching::kModifyRequest), 1);
    closeAlerts();
}

} // namespace
