// Pictures for people: the order list's cancel confirmation, and the cancel
// refused while the trading connection is down, over a trading panel, in each
// skin.

#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "trade/QZTradeNotSent.h"
#include "trade/orders/QZTradeListMessagePrompts.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZAlertWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Saves pictures of the cancel confirmation and of the refused cancel, once in each of two skins.
// Each test gives grabEachSkin a name, a function that opens the alert and one that turns a file
// name into a path. The helper switches the skin, shows a host panel, sets a timer and opens the
// alert, which blocks until the timer has saved its picture and closed it.
class TradeListPromptsScreenshotBase : public ::testing::Test
{
};

using TradeListPromptsScreenshot = qz::test::ScreenshotFixture<TradeListPromptsScreenshotBase>;

// Shows the lists' alert that `show` opens over a trading panel in each skin,
// and saves each as name-<skin>.png.
void grabEachSkin(const QString &name, const std::function<void(QZTradeListMessagePrompts &)> &show,
                  const std::function<QString(const QString &)> &pathOf)
{
    // The index is also the skin's ID passed to the manager, so the order of the names must match
    // it: 0 is white and 1 is dark.
    const char *const skins[] = {"white", "dark"};
    for (qint64 skin = 0; skin < 2; ++skin) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        qz::ModulePlaceholderPanel host(QStringLiteral("订单"));
        host.resize(640, 420);
        host.show();
        // The alert opens over this host, so the host must be on screen first. A failed assertion
        // leaves only this helper, which is why it returns void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QZTradeListMessagePrompts prompts(&host);
        bool saved = false;
        const QString path =
            pathOf(QStringLiteral("%1-%2.png").arg(name, QLatin1String(skins[skin])));
        // Set before show() blocks, and fired inside the alert's loop; the 300 ms give it time to
        // be laid out and painted. The captured locals stay alive because this function is still
        // waiting in show().
        QTimer::singleShot(300, [&] {
            for (QWidget *w : QApplication::allWidgets()) {
                auto *alert = qobject_cast<QZAlertWindow *>(w);
                if (!alert || !alert->isVisible())
                    continue;
                saved = alert->grab().save(path);
                // Closing the alert is what lets show() return.
                alert->close();
            }
        });
        show(prompts);
        // False when no alert was visible after the delay, and also when the picture could not be
        // written.
        EXPECT_TRUE(saved);
    }
    // The skin is shared by the process, so later tests get the first one back.
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
}

TEST_F(TradeListPromptsScreenshot, CancelConfirmation)
{
    grabEachSkin(
        QStringLiteral("trade-list-cancel-confirm"),
        [](QZTradeListMessagePrompts &prompts) {
            bool suppress = false;
            prompts.confirm(QStringLiteral("撤单确认"), QStringLiteral("你确定要撤销此单吗？？"),
                            &suppress);
        },
        [this](const QString &file) { return screenshotPath(file); });
}

TEST_F(TradeListPromptsScreenshot, CancelRefusedWhileTheTradingConnectionIsDown)
{
    grabEachSkin(
        QStringLiteral("trade-list-cancel-not-sent"),
        [](QZTradeListMessagePrompts &prompts) {
            prompts.fail(QStringLiteral("撤单失败"),
                         qz::QZTradeNotSent::connectionDownText(QStringLiteral("撤单")));
        },
        [this](const QString &file) { return screenshotPath(file); });
}

} // namespace
