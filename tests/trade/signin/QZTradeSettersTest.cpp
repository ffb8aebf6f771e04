// The settings window's trading and security tabs against the sandbox: the
// lock time on the platform connection, the verification way over HTTP.

#include "tests/support/QZCheckableContrast.h"
#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "common/QZAppSettings.h"
#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"
#include "common/settings/QZSetterWindowCtr.h"
#include "platform/QZUserDefaults.h"
#include "sandbox/SandboxHttpServer.h"
#include "trade/orders/QZTradeListMessagePrompts.h"
#include "trade/signin/QZDealSetter.h"
#include "trade/signin/QZModifyDealPasswordWindow.h"
#include "trade/signin/QZPairsFactorVC.h"
#include "trade/signin/QZSafeSetter.h"
#include "uikit/QZPopUpButton.h"

#include "MemberDataMessages.pb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

// Runs the two settings tabs on their own against the sandbox. The trading tab gets the test's
// socket manager and exchanges the lock time through requests 84 and 83; the security tab finds
// the sandbox through the service host in a temporary settings file. Tests select an entry, call
// the tab's action directly and compare three places: the control, the client's stored value and
// the server's preference. Tabs are held by the fixture, and making one replaces the one before.
class QZTradeSettersTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The confirmation keys are written to the user defaults, so they go to a temporary file
        // and each test starts without stored values.
        QZUserDefaults::standardUserDefaults()->resetToFile(dir.filePath("user-defaults.dat"));
        QZUserDefaults::standardUserDefaults()->registerDefaults(
            {{"QZPreferenceAccountDict", QVariantMap()}});
        QZUserDefaults::standardUserDefaults()->setInteger(0, "QZLoginAccountType");
        const QString path = dir.filePath(QStringLiteral("settings.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[http]\nserviceHost=%1\n").arg(sandbox.baseUrl()).toUtf8());
        file.close();
        QZAppSettings::setUserFilePathForTesting(path);
        // Counts posts of the notification whoever sends it, the tests included.
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QLatin1String(QZSafeSetter::kDoubleFactors), QVariant(),
            [this](const QZNotification &) { ++doubleFactors; });
    }
    void TearDown() override
    {
        // The trading tab holds a bare pointer to the socket manager, so the tabs go before the
        // session's TearDown destroys it.
        deal.reset();
        safe.reset();
        QZAppSettings::setUserFilePathForTesting(QString());
        QZUserDefaults::standardUserDefaults()->resetToFile(QZUserDefaults::standardFilePath());
        QZTradeSandboxSession::TearDown();
    }

    QZDealSetter &makeDeal()
    {
        deal = std::make_unique<QZDealSetter>();
        // Given before the tab is shown; the lock time travels over this manager's platform
        // connection.
        deal->setSockets(manager.get());
        deal->resize(480, 217);
        deal->show();
        return *deal;
    }
    QZSafeSetter &makeSafe()
    {
        safe = std::make_unique<QZSafeSetter>();
        safe->resize(480, 230);
        safe->show();
        return *safe;
    }
    // The box belongs to the tab it was read from, so a row is usable as long as that tab.
    struct ConfirmationRow
    {
        QCheckBox *box;
        const char *key;
    };
    // The trading tab's three confirmation boxes with the keys they write.
    static std::array<ConfirmationRow, 3> confirmationRows(QZDealSetter &tab)
    {
        // Box and key have opposite senses: a ticked box means the key is false and the
        // confirmation comes.
        return {{{tab.sureDealBtn(), QZDealSetter::kOrderConfirmation},
                 {tab.cancelDealBtn(), QZDealSetter::kCancellationsToRemind},
                 {tab.allCancelDealBtn(), QZDealSetter::kAllCancellationsToRemind}}};
    }
    // A running total for the path. Tests note it first and wait for one more.
    int httpCount(const char *path) const
    {
        return sandbox.broker.httpServer()->requestCount(QLatin1String(path));
    }

    QTemporaryDir dir;
    QObject observer;
    int doubleFactors = 0;
    std::unique_ptr<QZDealSetter> deal;
    std::unique_ptr<QZSafeSetter> safe;
};

// ---- Trading tab -------------------------------------------------------------------------

TEST_F(QZTradeSettersTest, LockTimeShowsTheServersValueAndIgnoresOthers)
{
    // "120" belongs to tag 3, as "30" does to 1 and "180" to 4.
    prefs->setPref(QLatin1String(kFull), 3, QStringLiteral("120"));
    QZDealSetter &tab = makeDeal();
    ASSERT_TRUE(waitFor([&] { return tab.dealLockSetBtn()->selectedTag() == 3; }));
    EXPECT_EQ(last<MemberPrefGetRequest>(84).preftype(), 3);

    // "45" (and the empty text) leave the pop-up where it is.
    for (const char *odd : {"45", ""}) {
        prefs->setPref(QLatin1String(kFull), 3, QLatin1String(odd));
        // Counted afresh in each round, so the wait is for the request made here and not for an
        // earlier one.
        const int before = sent(84);
        tab.reqGetLoginTradeLockTime(3);
        ASSERT_TRUE(waitFor([&] { return sent(84) == before + 1; }));
        // The count rises when the broker gets the request, not when the tab has the answer. This
        // gives the answer time to arrive, so an unchanged pop-up means it was ignored.
        settle();
        EXPECT_EQ(tab.dealLockSetBtn()->selectedTag(), 3) << odd;
    }
}

TEST_F(QZTradeSettersTest, ChosenLockTimeIsKeptOrPutBackToTheServersValue)
{
    QZDealSetter &tab = makeDeal();
    ASSERT_TRUE(waitFor([&] { return tab.dealLockSetBtn()->selectedTag() == 1; })); // "30"
    // The entry is looked up by tag, since tags name the lock times and an index is just a
    // position. The action is then called directly, in place of a member's choice.
    tab.dealLockSetBtn()->setCurrentIndex(tab.dealLockSetBtn()->indexOfItemWithTag(4));
    tab.dealSetLockAction();
    ASSERT_TRUE(waitFor([&] { return prefs->pref(QLatin1String(kFull), 3) == QLatin1String("180"); }));
    EXPECT_EQ(last<MemberPrefSetRequest>(83).prefvalue(), "180");
    EXPECT_EQ(tab.preTypeIndex(), 4);
    // The server has stored "180", but its answer may still be under way; a tab that wrongly put
    // the old value back would do so within this time.
    settle();
    EXPECT_EQ(tab.dealLockSetBtn()->selectedTag(), 4);

    // Refused: the pop-up goes back to what the server kept.
    prefs->setRefusesLockTimeSet(true);
    tab.dealLockSetBtn()->setCurrentIndex(tab.dealLockSetBtn()->indexOfItemWithTag(0));
    tab.dealSetLockAction();
    // Back to 4, the last value the server took, and not to 1, which the tab first loaded.
    ASSERT_TRUE(waitFor([&] { return tab.dealLockSetBtn()->selectedTag() == 4; }));
    EXPECT_EQ(prefs->pref(QLatin1String(kFull), 3), QStringLiteral("180"));
}

TEST_F(QZTradeSettersTest, CheckBoxesShowTheOppositeOfTheirKeysAndWriteThem)
{
    // One key is set before the tab is built, the other two stay unset and read as false: hence
    // one box unticked and two ticked.
    QZPreferenceManager::setPreferenceValue(true, QLatin1String(QZDealSetter::kCancellationsToRemind));
    QZDealSetter &tab = makeDeal();
    EXPECT_TRUE(tab.sureDealBtn()->isChecked());
    EXPECT_FALSE(tab.cancelDealBtn()->isChecked());
    EXPECT_TRUE(tab.allCancelDealBtn()->isChecked());

    for (const auto &row : confirmationRows(tab)) {
        const bool wasChecked = row.box->isChecked();
        row.box->click();
        // The key ends up as the box was before the click. A ticked box becomes unticked and
        // stores true; the one that began unticked becomes ticked and stores false.
        EXPECT_EQ(QZPreferenceManager::getPreferenceValueByKey(QLatin1String(row.key)).toBool(),
                  wasChecked)
            << row.key;
    }
}

// The alerts' "不再提示" store the same keys while the tab may be open beside
// them: a box left ticked would claim a confirmation that no longer comes.
TEST_F(QZTradeSettersTest, AnOpenTabFollowsAConfirmationTurnedOffElsewhere)
{
    QZDealSetter &tab = makeDeal();
    QZTradeListMessagePrompts prompts(nullptr);
    for (const auto &row : confirmationRows(tab)) {
        ASSERT_TRUE(row.box->isChecked()) << row.key;
        // Stores true under the key without touching the tab. The box is checked with no wait in
        // between, so the tab has to follow the change as it is stored.
        prompts.setSuppressed(QLatin1String(row.key));
        EXPECT_FALSE(row.box->isChecked()) << row.key << " still shows its confirmation";
        // Ticked again on the tab, the confirmation comes back.
        row.box->click();
        EXPECT_FALSE(QZPreferenceManager::getPreferenceValueByKey(QLatin1String(row.key)).toBool())
            << row.key;
        EXPECT_TRUE(row.box->isChecked()) << row.key;
    }
}

// ---- Security tab ---------------------------------------------------------------------------

TEST_F(QZTradeSettersTest, SecurityTabShowsTheStoredWay)
{
    QZSafeSetter &tab = makeSafe();
    // The model's way is empty after sign-in, so "0" here is what the server answered.
    ASSERT_TRUE(waitFor([&] { return UserModel::currentUser()->tradeVerifyType() == QLatin1String("0"); }));
    EXPECT_EQ(tab.verifyBtn()->selectedTag(), 0);
    prefs->setPref(QLatin1String(kFull), 26, QStringLiteral("1"));
    UserModel::currentUser()->setTradeVerifyType(QStringLiteral("1"));
    // The check follows without running the event loop, so the new selection comes from the user
    // model set above, not from another request.
    QZNotificationCenter::defaultCenter()->post(QLatin1String(QZSafeSetter::kDoubleFactors));
    EXPECT_EQ(tab.verifyBtn()->selectedTag(), 1);
}

TEST_F(QZTradeSettersTest, SmsCheckCountryComesFromThePhoneLength)
{
    // Eight digits, as in 91234567, give "0852" and a Hong Kong phone; eleven, as in 13800000001,
    // give "0086" and none.
    struct Case
    {
        const char *phone;
        const char *country;
        bool hongKong;
    } cases[] = {{"91234567", "0852", true}, {"13800000001", "0086", false}};
    QZSafeSetter &tab = makeSafe();
    // The tab compares the chosen way with the current one, so that one has to be known before
    // anything is chosen.
    ASSERT_TRUE(waitFor([&] { return !UserModel::currentUser()->tradeVerifyType().isEmpty(); }));
    for (const Case &c : cases) {
        UserModel::currentUser()->setPhoneNum(QLatin1String(c.phone));
        // Needed in each round, as cancelling puts the selection back to the current way, and
        // choosing that opens nothing.
        tab.verifyBtn()->setCurrentIndex(tab.verifyBtn()->indexOfItemWithTag(1));
        tab.otherVerifyBtnClick();
        ASSERT_NE(tab.verifyDeviceView(), nullptr);
        EXPECT_EQ(tab.verifyDeviceView()->model().countryCode(), QLatin1String(c.country));
        EXPECT_EQ(tab.verifyDeviceView()->model().isHKPhone(), c.hongKong);
        EXPECT_TRUE(tab.verifyDeviceView()->model().isSetPairs());
        EXPECT_TRUE(tab.configWC()->isVisible());
        EXPECT_EQ(tab.configWC()->windowTitle(), QStringLiteral("动态验证码"));
        tab.poairsFactorCancelLogin();
        EXPECT_FALSE(tab.configWC()->isVisible());
    }
}

TEST_F(QZTradeSettersTest, ChoosingTheCurrentWayOpensNothingAndCancelReselects)
{
    QZSafeSetter &tab = makeSafe();
    ASSERT_TRUE(waitFor([&] { return UserModel::currentUser()->tradeVerifyType() == QLatin1String("0"); }));
    tab.otherVerifyBtnClick();
    // Still null: the window is made when a different way is first chosen.
    EXPECT_EQ(tab.configWC(), nullptr);

    tab.verifyBtn()->setCurrentIndex(tab.verifyBtn()->indexOfItemWithTag(1));
    tab.otherVerifyBtnClick();
    ASSERT_NE(tab.configWC(), nullptr);
    tab.poairsFactorCancelLogin();
    EXPECT_EQ(tab.verifyBtn()->selectedTag(), 0);
    // Cancelling changes the selection back and posts nothing.
    EXPECT_EQ(doubleFactors, 0);
}

TEST_F(QZTradeSettersTest, PassedCheckStoresTheWayOnlyWhenTheServerTakesIt)
{
    QZSafeSetter &tab = makeSafe();
    ASSERT_TRUE(waitFor([&] { return UserModel::currentUser()->tradeVerifyType() == QLatin1String("0"); }));

    // Refused: nothing stored, nothing posted, the server's text in the pane.
    prefs->setRefusesWaySet(true);
    tab.verifyBtn()->setCurrentIndex(tab.verifyBtn()->indexOfItemWithTag(1));
    tab.otherVerifyBtnClick();
    // Noted after the check has opened, so the count below rises for the storing request alone.
    const int before = httpCount(SandboxMemberPrefs::kSetPath);
    // Calls what a passed SMS check calls, so the test needs no code of its own. The refusal comes
    // from the setting below it, not from the token.
    tab.poairsFactorLoginSucess(QStringLiteral("token"));
    ASSERT_TRUE(waitFor([&] { return httpCount(SandboxMemberPrefs::kSetPath) == before + 1; }));
    // The request's arrival doesn't mean that its answer is back. The reselected entry does, and
    // the state after a refusal can be examined from here.
    ASSERT_TRUE(waitFor([&] { return tab.verifyBtn()->selectedTag() == 0; }));
    EXPECT_EQ(UserModel::currentUser()->tradeVerifyType(), QStringLiteral("0"));
    EXPECT_EQ(doubleFactors, 0);
    // The window stays open after a refusal, so that the text in its pane can be read.
    EXPECT_TRUE(tab.configWC()->isVisible());
    EXPECT_EQ(tab.verifyDeviceView()->errorLabel()->text(),
              QStringLiteral("验证方式设置失败，请稍后重试"));

    // Taken: stored, posted, the host window closed.
    prefs->setRefusesWaySet(false);
    // Selected again because the refusal put it back to 0. The window is still open from the first
    // attempt, so the button's action isn't repeated.
    tab.verifyBtn()->setCurrentIndex(tab.verifyBtn()->indexOfItemWithTag(1));
    tab.poairsFactorLoginSucess(QStringLiteral("token"));
    // The post marks the end of the exchange; the model, the server's preference 26 and the
    // selection must agree by then.
    ASSERT_TRUE(waitFor([&] { return doubleFactors == 1; }));
    EXPECT_EQ(UserModel::currentUser()->tradeVerifyType(), QStringLiteral("1"));
    EXPECT_EQ(prefs->pref(QLatin1String(kFull), 26), QStringLiteral("1"));
    EXPECT_EQ(tab.verifyBtn()->selectedTag(), 1);
    EXPECT_FALSE(tab.configWC()->isVisible());
}

TEST_F(QZTradeSettersTest, ChangeTradePasswordOpensTheWindowOnce)
{
    // Marks trading as unlocked in the client alone; the sandbox's own trade session isn't
    // touched.
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QZSafeSetter &tab = makeSafe();
    tab.modifyDealPassword();
    QZModifyDealPasswordWindow *first = tab.dealPasswordWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->window(), nullptr);
    EXPECT_TRUE(first->window()->isVisible());
    tab.modifyDealPassword();
    // A second request reuses the window object and doesn't stack another on top.
    EXPECT_EQ(tab.dealPasswordWindow(), first);
}

// The security page's panel wears the skin: no light grey block in the
// dark skin, captions that read on it.
TEST_F(QZTradeSettersTest, TheSecurityPanelFollowsTheSkin)
{
    for (const qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        // Switched before makeSafe(), so the tab is built under the skin being examined.
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZSafeSetter &tab = makeSafe();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
        QWidget *panel = tab.findChild<QWidget *>(QStringLiteral("bgView"));
        ASSERT_NE(panel, nullptr);
        const QImage shot = tab.grab().toImage();
        // Four pixels in from the panel's right edge and down from its top, which samples the
        // ground clear of the outermost border line.
        const QColor ground = shot.pixelColor(panel->geometry().right() - 4, panel->geometry().top() + 4);
        // The white skin has one exact grey; for the dark one it is enough that the lightness, on
        // a scale to 255, lies below 100.
        if (skinID == 0)
            EXPECT_EQ(ground.rgb(), QColor(0xE2, 0xE2, 0xE2).rgb());
        else
            EXPECT_LT(ground.lightness(), 100) << ground.name().toStdString();
        auto *caption = tab.findChild<QLabel *>();
        ASSERT_NE(caption, nullptr);
        // The distance counts in both directions. On the white skin's ground of 226 a caption has
        // to be darker than 136; on a dark ground of 40 it has to be lighter than 130.
        EXPECT_GT(qAbs(caption->palette().color(QPalette::WindowText).lightness() - ground.lightness()), 90);
        safe.reset();
    }
    // The skin manager is shared by the whole process and TearDown leaves it alone, so the test
    // returns to skin 0 itself.
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
}

// A confirmation box shows as a box in both skins: its square stands out of
// the tab around it, and a tick out of the square.
TEST_F(QZTradeSettersTest, TheConfirmationBoxesShowInBothSkins)
{
    for (const qint64 skinID : {0, 1}) {
        SCOPED_TRACE(skinID);
        QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(skinID);
        QZDealSetter &tab = makeDeal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
        QCheckBox *box = tab.allCancelDealBtn();
        for (const bool ticked : {false, true}) {
            // Set directly, so both states are drawn whatever the stored key says.
            box->setChecked(ticked);
            const QZCheckableContrast contrast = qzCheckableContrast(box);
            EXPECT_GT(contrast.standsOut, 40)
                << "ticked " << ticked << ": the square is lost on the tab";
            // Without a tick the square has nothing inside to tell apart, so the inner contrast is
            // measured for the ticked state.
            if (ticked) {
                EXPECT_GT(contrast.insideRange, 90) << "the tick is lost in its square";
            }
        }
        // Destroyed before the next switch, so the second skin is seen on a newly built tab.
        deal.reset();
    }
    QZSkinThemeManager::shareSkinManager()->switchThemeStyleByID(0);
}

// In the settings window the trade and security pages show whole: every
// control lies inside the page, the 操作确认 box included.
TEST_F(QZTradeSettersTest, TheSettingsWindowShowsTheTradeAndSecurityPagesWhole)
{
    // No sockets are given here: the test measures layout and needs no value from the server.
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"), [] { return new QZDealSetter; });
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZSafeSetter"), [] { return new QZSafeSetter; });
    {
        // The inner block destroys the controller before the page classes are replaced at the end.
        QZSetterWindowCtr controller;
        controller.window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
        // Both pages go through the same checks by way of pointers to the controller's two click
        // handlers.
        for (void (QZSetterWindowCtr::*open)() : {&QZSetterWindowCtr::dealSetterClick, &QZSetterWindowCtr::safeSetterClick}) {
            (controller.*open)();
            QWidget *page = controller.currentViewController();
            ASSERT_NE(page, nullptr);
            SCOPED_TRACE(page->objectName().toStdString());
            EXPECT_GE(page->height(), page->minimumSizeHint().height());
            int controls = 0;
            for (QWidget *child : page->findChildren<QWidget *>()) {
                // isVisibleTo() asks whether the child would show with the page, so controls
                // hidden on purpose are left out. Of the rest, check boxes, labels and pop-ups are
                // measured.
                if (!child->isVisibleTo(page)
                    || !(qobject_cast<QCheckBox *>(child) || qobject_cast<QLabel *>(child)
                         || qobject_cast<QComboBox *>(child)))
                    continue;
                ++controls;
                // A control may be nested in a box, where its own position is relative to that
                // box; mapTo() turns it into the page's coordinates.
                const QRect onPage(child->mapTo(page, QPoint(0, 0)), child->size());
                EXPECT_TRUE(page->rect().contains(onPage)) << child->objectName().toStdString();
                // Nothing squeezed below what it needs.
                EXPECT_GE(child->height(), child->minimumSizeHint().height()) << child->objectName().toStdString();
            }
            // Without a control found the loop above would pass with nothing checked.
            EXPECT_GT(controls, 0);
        }
        // The box's last line is not clipped by the tab page around it.
        controller.dealSetterClick();
        auto *last = controller.currentViewController()->findChild<QCheckBox *>(QStringLiteral("allCancelDealBtn"));
        ASSERT_NE(last, nullptr);
        // visibleRegion() is clipped by the widgets around the box, which the comparison with the
        // page's own rectangle can't show. Equal sizes mean that nothing is cut off.
        EXPECT_EQ(last->visibleRegion().boundingRect().size(), last->size());
    }
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZDealSetter"), {});
    QZSetterWindowCtr::registerPageClass(QStringLiteral("QZSafeSetter"), {});
}

} // namespace
