// Pictures for people: the alert of an order refused because the trade
// session ended, over a trading panel, in each skin.

#include "tests/support/QZScreenshotFixture.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZSkinThemeManager.h"
#include "trade/ticket/TradeViewDataRequest.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZAlertWindow.h"

#include <QTest>

namespace {

using TradeRefusalAlertScreenshot = qz::test::ScreenshotFixture<QZTradeSandboxSession>;

TEST_F(TradeRefusalAlertScreenshot, EndedSessionAlert)
{
    const char *const skins[] = {"white", "dark"};
    // The skin's number doubles as the index into the names, so the order of the array has to
    // follow the skin ids.
    for (qint64 skin = 0; skin < 2; ++skin) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        qz::ModulePlaceholderPanel host(QStringLiteral("交易"));
        host.resize(640, 420);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        TradeViewDataRequest request;
        request.setSockets(manager.get());
        request.setAlertParent(&host);
        // Armed before the request is made, so that the order below is the one answered with the
        // ended-session code.
        sandbox.broker.answerNextRequestWithCode(SandboxChannel::Platform,
                                                 TradeViewDataRequest::kTradeSessionEndedCode);
        request.reqOrderEffectiveEntrustInfo(QStringLiteral("00700.HK"), QStringLiteral("300.2"),
                                             QStringLiteral("100"), QStringLiteral("1"),
                                             QStringLiteral("2"), QStringLiteral("K"));
        // The alert is raised by the server's answer, so it appears some turns of the event loop
        // after the call.
        ASSERT_TRUE(waitFor([&] { return request.currentAlert() != nullptr; }));
        QZAlertWindow *alert = request.currentAlert();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        // Runs the event loop a little longer after the exposure, so that pending layout and paint
        // work is done before the grab.
        QTest::qWait(120);
        EXPECT_TRUE(alert->grab().save(
            screenshotPath(QStringLiteral("trade-order-refused-alert-%1.png").arg(QLatin1String(skins[skin])))));
        alert->close();
    }
    // The skin manager is shared by the whole process; tests that follow start from skin 0 again.
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
}

} // namespace
