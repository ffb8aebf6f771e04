// The trading lists' cancel confirmations and failure alerts: the kit's
// alert window in the skin, the check box kept whichever button closes it.

#include "trade/orders/QZTradeListMessagePrompts.h"

#include "common/QZSkinThemeManager.h"
#include "uikit/views/QZAlertWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// What the open alert showed, then the click on it.
struct TradeListAlertSeen
{
    // Stays false when no alert of the kit's kind came up, so the tests assert it before they
    // trust the other fields.
    bool kitWindow = false;
    QString message;
    QString informative;
    QString windowTitle;
    bool hasCancel = false;
    bool hasCheck = false;
};

// Acts on the alert once it is up; closes any other modal box so that a
// wrong kind of window fails the test instead of hanging it.
void actOnTradeListAlert(TradeListAlertSeen *seen, const char *button, bool tick)
{
    // Must be called before the alert is opened: the alert blocks its caller, and this zero timer
    // fires inside the alert's own event loop. The pointers are copied into the lambda, so what
    // they point to has to live until then, which the blocked test function ensures.
    QTimer::singleShot(0, [=] {
        QZAlertWindow *alert = nullptr;
        // Searches all widgets and keeps only a visible alert, so a hidden one left from an
        // earlier round is not taken for the open one.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *a = qobject_cast<QZAlertWindow *>(w); a && a->isVisible())
                alert = a;
        if (!alert) {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            // A message box can ignore close() when it has no escape button; done() ends its loop
            // in any case, so the caller returns and the test can fail.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w))
                    box->done(0);
            return;
        }
        seen->kitWindow = true;
        seen->windowTitle = alert->windowTitle();
        if (auto *l = alert->findChild<QLabel *>(QStringLiteral("alertMessage")))
            seen->message = l->text();
        if (auto *l = alert->findChild<QLabel *>(QStringLiteral("alertInformative")))
            seen->informative = l->text();
        auto *check = alert->findChild<QCheckBox *>(QStringLiteral("alertCheck"));
        seen->hasCheck = check != nullptr;
        seen->hasCancel = alert->findChild<QPushButton *>(QStringLiteral("alertCancel")) != nullptr;
        // Ticked before the button is pressed, because the click closes the alert and the box's
        // state is read as it ends.
        if (check && tick)
            check->setChecked(true);
        // A button that is not found must not leave the alert open, or the blocked call would
        // never return.
        if (auto *b = alert->findChild<QPushButton *>(QString::fromLatin1(button)))
            b->click();
        else
            alert->close();
    });
}

} // namespace

TEST(QZTradeListMessagePromptsTest, ConfirmationsAreTheKitsAlertAndKeepTheBoxWhicheverButton)
{
    QZSkinThemeManager::shareSkinManager();
    QWidget host;
    host.resize(400, 300);
    host.show();
    QZTradeListMessagePrompts prompts(&host);
    struct Case
    {
        const char *button;
        bool tick;
        bool confirmed;
    };
    // The middle case matters most: cancelling with the box ticked must return false and still
    // report the tick.
    for (const Case &c : {Case{"alertConfirm", false, true}, Case{"alertCancel", true, false},
                          Case{"alertConfirm", true, true}}) {
        SCOPED_TRACE(c.button);
        SCOPED_TRACE(c.tick);
        TradeListAlertSeen seen;
        actOnTradeListAlert(&seen, c.button, c.tick);
        // Starts as the opposite of the expected result, so a confirm() that never writes to it
        // fails. With a tick it goes from false to true, without one from true to false.
        bool suppress = !c.tick;
        const bool confirmed = prompts.confirm(QStringLiteral("撤单确认"),
                                               QStringLiteral("你确定要撤销此单吗？？"), &suppress);
        // Stops here if the wrong kind of window came up, since the other fields would still hold
        // their defaults.
        ASSERT_TRUE(seen.kitWindow);
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(suppress, c.tick);
        // The title given to confirm() appears twice, as the main text and as the window's title;
        // the second argument becomes the smaller text.
        EXPECT_EQ(seen.message, QStringLiteral("撤单确认"));
        EXPECT_EQ(seen.windowTitle, QStringLiteral("撤单确认"));
        EXPECT_EQ(seen.informative, QStringLiteral("你确定要撤销此单吗？？"));
        EXPECT_TRUE(seen.hasCancel);
        EXPECT_TRUE(seen.hasCheck);
    }
}

TEST(QZTradeListMessagePromptsTest, AFailureIsTheKitsAlertWithOneButton)
{
    QZSkinThemeManager::shareSkinManager();
    QWidget host;
    host.show();
    QZTradeListMessagePrompts prompts(&host);
    TradeListAlertSeen seen;
    // Armed before fail(), which returns only once the alert has been closed.
    actOnTradeListAlert(&seen, "alertConfirm", false);
    prompts.fail(QStringLiteral("撤单失败"), QStringLiteral("当前时间不能进行撤销操作"));
    ASSERT_TRUE(seen.kitWindow);
    EXPECT_EQ(seen.message, QStringLiteral("撤单失败"));
    EXPECT_EQ(seen.informative, QStringLiteral("当前时间不能进行撤销操作"));
    // A failure only has to be acknowledged, so there is neither a second button nor a check box;
    // the confirm button alone closes it.
    EXPECT_FALSE(seen.hasCancel);
    EXPECT_FALSE(seen.hasCheck);
}
