// The ticket widget's order keys: Return in the quantity field presses the
// order button once, a held (auto-repeated) Return never does, and the order
// button acts on its click.

#include "trade/ticket/QZBuyAndSellTradeVC.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/QZStackArea.h"
#include "uikit/views/QZAlertWindow.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString vcOrderAlertText(const QZBuyAndSellTradeVC &ticket)
{
    QZAlertWindow *alert = const_cast<QZBuyAndSellTradeVC &>(ticket).logic().orderAlert();
    const QLabel *label = alert ? alert->findChild<QLabel *>(QStringLiteral("alertInformative")) : nullptr;
    return label ? label->text() : QString();
}

void vcOrderCloseAlert(QZBuyAndSellTradeVC &ticket)
{
    if (QZAlertWindow *alert = ticket.logic().orderAlert())
        alert->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(QZBuyAndSellTradeVCOrder, ReturnInTheQuantityFieldActsOnceAndTheButtonOnItsClick)
{
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
    const auto stack = QZStackArea::shareStackManager()->stackArray();
    QZBuyAndSellTradeVC ticket(0, 0, false);
    ticket.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ticket));
    auto *quantity = ticket.findChild<QLineEdit *>(QStringLiteral("numberTextBox"));
    auto *button = ticket.findChild<QAbstractButton *>(QStringLiteral("buyOrSellBtn"));
    ASSERT_NE(quantity, nullptr);
    ASSERT_NE(button, nullptr);
    quantity->setText(QStringLiteral("100"));

    // A held key: the repeats press nothing.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(quantity, &repeat);
    EXPECT_EQ(ticket.logic().orderAlert(), nullptr);
    // One press: the order button, which finds no security.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(quantity, &press);
    EXPECT_EQ(vcOrderAlertText(ticket), QStringLiteral("股票代码不能为空."));
    vcOrderCloseAlert(ticket);

    // The button acts on the click, not on the press.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(ticket.logic().orderAlert(), nullptr);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(vcOrderAlertText(ticket), QStringLiteral("股票代码不能为空."));
    vcOrderCloseAlert(ticket);
    QZStackArea::shareStackManager()->setStackArray(stack);
}
