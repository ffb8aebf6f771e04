// Pictures for people: the unlock pane with three digits, its SMS step and
// the 90-day hint over the trading page, and the settings window's trading
// and security tabs, in each skin.

#include "tests/trade/signin/QZTradeSandboxSession.h"
#include "tests/support/QZScreenshotFixture.h"

#include "common/QZAppSettings.h"
#include "common/QZSkinThemeManager.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "platform/QZUserDefaults.h"
#include "trade/signin/QZDealSetter.h"
#include "trade/signin/QZPairsFactorVC.h"
#include "trade/signin/QZSafeSetter.h"
#include "trade/signin/QZTradePwdVC.h"
#include "uikit/QZPopUpButton.h"
#include "uikit/views/ModulePlaceholderPanel.h"
#include "uikit/views/QZAlertWindow.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Grabs live widgets to picture files while they run against the sandbox broker. SetUp moves the
// user defaults and the service host into a temporary directory, a test brings a pane or the
// settings window to the state wanted, and save() writes what it shows. The loops run over skin
// IDs 0 and 1 and build their widgets anew for each. Skin, settings path, defaults and page
// classes are process-wide, so TearDown puts them back.
class QZTradePwdScreenshot : public qz::test::ScreenshotFixture<QZTradeSandboxSession>
{
protected:
    void SetUp() override
    {
        qz::test::ScreenshotFixture<QZTradeSandboxSession>::SetUp();
        // A failed ASSERT in the session's SetUp returns from that function alone, so control
        // still comes back here. `started` is the last thing it sets and tells whether the broker
        // and the connection are up.
        if (IsSkipped() || !started)
            return;
        ASSERT_TRUE(dir.isValid());
        QZUserDefaults::standardUserDefaults()->resetToFile(dir.filePath("user-defaults.dat"));
        QZUserDefaults::standardUserDefaults()->registerDefaults(
            {{"QZPreferenceAccountDict", QVariantMap()}});
        const QString path = dir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The sandbox's address is known once it has started, so the settings are written at run
        // time. The file is closed before its path is handed over, which puts the buffered text on
        // disk for the reader.
        file.write(QStringLiteral("[http]\nserviceHost=%1\n").arg(sandbox.baseUrl()).toUtf8());
        file.close();
        QZAppSettings::setUserFilePathForTesting(path);
    }
    void TearDown() override
    {
        // The QZDealSetter factory from SettingsTabs holds a bare pointer to the socket manager.
        // It is replaced before the session's TearDown destroys that manager.
        QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"), {});
        QZSetterWindowCtr::registerPageClass(QStringLiteral("QZSafeSetter"), {});
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
        QZAppSettings::setUserFilePathForTesting(QString());
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
        QZTradeSandboxSession::TearDown();
    }

    // The trading page's empty panel with the pane over it.
    QZTradePwdVC *makeHost(qint64 skinID)
    {
        // The skin is switched before the widgets are built, so they are constructed under it.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        host = std::make_unique<qz::ModulePlaceholderPanel>(QStringLiteral("交易"));
        host->resize(640, 420);
        qz::QZTradePwdDependencies deps;
        deps.sockets = manager.get();
        deps.deviceId = [] { return QLatin1String(kDeviceId); };
        // The pane lies on the host and the tests get a bare pointer to it; they stop using it at
        // host.reset().
        auto *pane = new QZTradePwdVC(false, false, host.get(), deps);
        pane->setGeometry(host->rect());
        host->show();
        pane->show();
        pane->lifetime().appear();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        return pane;
    }
    void save(QWidget *widget, const QString &name)
    {
        // Runs the event loop for 120 ms, so pending layout and paint events are handled before
        // the grab.
        QTest::qWait(120);
        EXPECT_TRUE(widget->grab().save(screenshotPath(name)));
    }

    // Removed with the fixture object, thus after TearDown has pointed settings and defaults
    // elsewhere.
    QTemporaryDir dir;
    std::unique_ptr<QWidget> host;
};

// Indexed by skin ID: 0 gives "white", 1 gives "dark". The loops' bound of 2 must match its
// length.
const char *const kScreenshotSkins[] = {"white", "dark"};

TEST_F(QZTradePwdScreenshot, UnlockPaneWithThreeDigits)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        QZTradePwdVC *pane = makeHost(skin);
        // Three of six digits leave the entry unfinished, so the pane stays at its digits.
        QTest::keyClicks(pane->tempTextFied(), QStringLiteral("123"));
        save(host.get(), QStringLiteral("trade-unlock-%1.png").arg(QLatin1String(kScreenshotSkins[skin])));
        host.reset();
    }
}

TEST_F(QZTradePwdScreenshot, UnlockPaneSmsStep)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        // Signing in again opens a new session and resets the lock flag and the verification way,
        // so both skins start from the same client state.
        signIn(QLatin1String(kHongKong));
        QZTradePwdVC *pane = makeHost(skin);
        QTest::keyClicks(pane->tempTextFied(), QStringLiteral("123456"));
        ASSERT_TRUE(waitFor([&] { return pane->pairsFactorVC() != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return pane->pairsFactorVC()->isCountingDown(); }));
        // The countdown must be running before the clock jumps. Virtual time then moves 12000 ms
        // at once, and the picture shows it part of the way down.
        time.scheduler().advance(12000);
        save(host.get(), QStringLiteral("trade-unlock-sms-%1.png").arg(QLatin1String(kScreenshotSkins[skin])));
        host.reset();
    }
}

TEST_F(QZTradePwdScreenshot, NinetyDayHint)
{
    for (qint64 skin = 0; skin < 2; ++skin) {
        signIn(QLatin1String(kAged));
        QZTradePwdVC *pane = makeHost(skin);
        QTest::keyClicks(pane->tempTextFied(), QStringLiteral("123456"));
        ASSERT_TRUE(waitFor([&] { return pane->changePwdAlertWc() && pane->changePwdAlertWc()->isVisible(); }));
        // The hint is a window of its own, so it is grabbed itself and not through the host.
        save(pane->changePwdAlertWc(),
             QStringLiteral("trade-unlock-90-day-hint-%1.png").arg(QLatin1String(kScreenshotSkins[skin])));
        host.reset();
    }
}

TEST_F(QZTradePwdScreenshot, SettingsTabs)
{
    QZSocketManager *sockets = manager.get();
    // The pointer is captured by value: the factory stays registered after this function's locals
    // are gone, until TearDown replaces it.
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"), [sockets] {
        auto *tab = new QZDealSetter;
        tab->setSockets(sockets);
        return tab;
    });
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZSafeSetter"),
                                         [] { return new QZSafeSetter; });
    // Preference 3 is the lock time. "60" sits at index 2, away from the member's initial "30", so
    // index 2 below shows that the server's answer has reached the tab.
    prefs->setPref(QLatin1String(kFull), 3, QStringLiteral("60"));
    for (qint64 skin = 0; skin < 2; ++skin) {
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skin);
        QZSkinThemeManager::shareSkinManager()->updateRedGreenColor(false);
        QZSetterWindowCtr controller;
        controller.dealSetterClick();
        QWidget *window = controller.window();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        auto *deal = qobject_cast<QZDealSetter *>(controller.currentViewController());
        ASSERT_NE(deal, nullptr);
        ASSERT_TRUE(waitFor([&] { return sent(84) > 0 && deal->dealLockSetBtn()->currentIndex() == 2; }));
        save(window, QStringLiteral("settings-trade-%1.png").arg(QLatin1String(kScreenshotSkins[skin])));

        controller.safeSetterClick();
        auto *safe = qobject_cast<QZSafeSetter *>(controller.currentViewController());
        ASSERT_NE(safe, nullptr);
        ASSERT_TRUE(waitFor([] { return !UserModel::currentUser()->tradeVerifyType().isEmpty(); }));
        save(window, QStringLiteral("settings-security-%1.png").arg(QLatin1String(kScreenshotSkins[skin])));
        window->close();
        // Emptied so that the wait above holds for the next skin's own answer; the value left by
        // the first would satisfy it at once.
        UserModel::currentUser()->setTradeVerifyType(QString());
    }
}

} // namespace
