// Pictures for people: the order list's cancel confirmation over a trading
// panel, in each skin.

#include "tests/support/QZScreenshotFixture.h"

#include "common/QZSkinThemeManager.h"
#include "trade/orders/QZTradeListMessagePrompts.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZAlertWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

class TradeListPromptsScreenshotBase : public ::testing::Test
{
};

using TradeListPromptsScreenshot = qz::test::ScreenshotFixture<TradeListPromptsScreenshotBase>;

TEST_F(TradeListPromptsScreenshot, CancelConfirmation)
{
    const char *const skins[] = {"white", "dark"};
    for (qint64 skin = 0; skin < 2; ++skin) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        qz::ModulePlaceholderPanel host(QStringLiteral("订单"));
        host.resize(640, 420);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QZTradeListMessagePrompts prompts(&host);
        bool saved = false;
        const QString path =
            screenshotPath(QStringLiteral("trade-list-cancel-confirm-%1.png").arg(QLatin1String(skins[skin])));
        QTimer::singleShot(300, [&] {
            for (QWidget *w : QApplication::allWidgets()) {
                auto *alert = qobject_cast<QZAlertWindow *>(w);
                if (!alert || !alert->isVisible())
                    continue;
                saved = alert->grab().save(path);
                alert->close();
            }
        });
        bool suppress = false;
        prompts.confirm(QStringLiteral("撤单确认"), QStringLiteral("你确定要撤销此单吗？？"), &suppress);
        EXPECT_TRUE(saved);
    }
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
}

} // namespace
