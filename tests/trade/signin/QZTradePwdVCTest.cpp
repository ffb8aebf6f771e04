// The trade-password pane's widget: digit entry through its hidden field, the
// SMS step in its password area, the notice's Return key, and the trading
// page laying it over itself while trading is locked.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "platform/QZNotificationCenter.h"
#include "sandbox/SandboxHttpServer.h"
#include "sandbox/SandboxWebRoutes.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "trade/signin/QZPairsFactorVC.h"
#include "trade/signin/QZTradePwdVC.h"
#include "trade/signin/loginTradeVCDelegate.h"
#include "uikit/views/QZAlertView.h"
#include "uikit/views/QZAlertWindow.h"
#include "uikit/web/WebJumpTools.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// What the default browser was asked to open.
class PwdBrowser : public QObject
{
    Q_OBJECT

public:
    PwdBrowser()
    {
        // Qt keeps one handler per scheme, hence two registrations. The slot is named by a string
        // and found through the meta-object, so the class needs Q_OBJECT and the string must match
        // the slot's name.
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~PwdBrowser() override
    {
        // The handlers are process-wide; taken back here, they leave links opened by later tests
        // to the system again.
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    // Keeps the order of opening, so a test can note the count, act, and look at the last entry.
    void open(const QUrl &url) { opened.append(url); }
};

// Stands in for the page that owns a pane and records the response codes it is told. Despite the
// callback's name a successful unlock arrives here too, as code 0.
class PwdPaneOwner : public loginTradeVCDelegate
{
public:
    QList<qint32> codes;
    // The mask declares which of the delegate's callbacks this owner implements: the one below.
    unsigned implementedCallbacks() const override { return kLoginPwdIsNotCorrect; }
    void loginPwdIsNotCorrect(const PBResponse &response, const QString &) override
    {
        codes.append(response.responsecode());
    }
};

// Drives a pane the way a member does: digits typed into its hidden field start the unlock at the
// sandbox, and the result is read from the indicators, the SMS pane, the hint window or the
// owner's codes. Answers come through the event loop, so tests wait for them with waitFor(), while
// effects of a click or key inside the pane are checked straight away.
class QZTradePwdVCTest : public QZTradeSandboxSession
{
protected:
    QZTradePwdVC &makePane(bool isFastTrade = false)
    {
        qz::QZTradePwdDependencies deps;
        deps.sockets = manager.get();
        deps.deviceId = [] { return QLatin1String(kDeviceId); };
        // The new pane is built before the assignment destroys the previous one. A reference from
        // an earlier call is dead from here on.
        pane = std::make_unique<QZTradePwdVC>(isFastTrade, false, nullptr, deps);
        // The delegate is set before the pane is shown, so the owner is in place for whatever the
        // pane reports.
        pane->setPwdDelegate(&owner);
        pane->resize(600, 420);
        pane->show();
        pane->lifetime().appear();
        return *pane;
    }
    int filledIndicators() const
    {
        int filled = 0;
        for (int i = 0; i < 6; ++i) {
            auto *indicator = pane->findChild<QLabel *>(QStringLiteral("pwdIndicator%1").arg(i));
            // An indicator that is missing, or has no "filled" property, counts as empty. The sum
            // tells how many are filled, not which.
            filled += indicator && indicator->property("filled").toBool() ? 1 : 0;
        }
        return filled;
    }

    PwdBrowser browser;
    PwdPaneOwner owner;
    // Declared after the owner and the browser, hence destroyed before them: the pane's delegate
    // pointer stays valid for its whole life.
    std::unique_ptr<QZTradePwdVC> pane;
};

TEST_F(QZTradePwdVCTest, HiddenFieldTakesDigitsOnlyAndFillsTheIndicators)
{
    QZTradePwdVC &view = makePane();
    QLineEdit *field = view.tempTextFied();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    // Typed key by key; the letter is dropped and the digits around it stay, so "12a3" leaves
    // "123" and three indicators.
    QTest::keyClicks(field, QStringLiteral("12a3"));
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    EXPECT_EQ(filledIndicators(), 3);
    EXPECT_EQ(view.userName()->text(), QStringLiteral("SB80000001"));

    // A paste of seven fills six and sends nothing.
    field->clear();
    // insert() hands over the text in one piece, unlike key clicks. The seventh digit is cut off.
    field->insert(QStringLiteral("1234567"));
    EXPECT_EQ(field->text(), QStringLiteral("123456"));
    EXPECT_EQ(filledIndicators(), 6);
    // That nothing was sent can't be waited for, so the event loop gets 150 ms in which a request
    // could leave. 84 is the number of the preference query, MemberPrefGetRequest.
    settle();
    EXPECT_EQ(sent(84), 0);
}

TEST_F(QZTradePwdVCTest, SixDigitsUnlockAndTheOwnerHearsIt)
{
    QZTradePwdVC &view = makePane();
    QTest::keyClicks(view.tempTextFied(), QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return !owner.codes.isEmpty(); }));
    // Comparing the whole list also shows that the owner was told once, not twice.
    EXPECT_EQ(owner.codes, QList<qint32>{0});
    EXPECT_TRUE(view.tempTextFied()->text().isEmpty());
    EXPECT_FALSE(view.errorPrompt()->isVisible());
}

// The SMS step names the member's phone half hidden, a mainland and a Hong
// Kong number alike; the mainland one read "****" alone, its country code
// given as "+86".
TEST_F(QZTradePwdVCTest, ThePhonePathsSmsStepNamesTheMembersPhoneHalfHidden)
{
    // This member's stored way is "0"; with "1" the unlock goes through the SMS step, as it does
    // for the Hong Kong member without a change.
    prefs->setPref(QLatin1String(kFull), SandboxMemberPrefs::kVerifyWayPref, QStringLiteral("1"));
    // The mainland title keeps three digits in front and four behind, the Hong Kong one two and
    // two, with four stars between in both.
    for (const auto &[qzNo, title] :
         {std::pair{kFull, "动态验证码已发送至号码为138****0001的手机"},
          std::pair{kHongKong, "动态验证码已发送至号码为91****67的手机"}}) {
        SCOPED_TRACE(qzNo);
        signIn(QLatin1String(qzNo));
        QZTradePwdVC &view = makePane();
        QTest::keyClicks(view.tempTextFied(), QStringLiteral("123456"));
        ASSERT_TRUE(waitFor([&] { return view.pairsFactorVC() != nullptr; }));
        EXPECT_EQ(view.pairsFactorVC()->model().titleText(), QString::fromUtf8(title));
        // Removed before the next member signs in, so no pane is left over from the previous
        // session.
        pane.reset();
    }
}

TEST_F(QZTradePwdVCTest, PhonePathOpensTheSmsPaneInThePasswordAreaAndItsCloseButtonResets)
{
    signIn(QLatin1String(kHongKong));
    QZTradePwdVC &view = makePane();
    QTest::keyClicks(view.tempTextFied(), QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return view.pairsFactorVC() != nullptr; }));
    QZPairsFactorVC *sms = view.pairsFactorVC();
    EXPECT_TRUE(sms->isVisible());
    // The button belongs to the pane, not to the SMS view it closes, so it can still be examined
    // after the click.
    auto *close = view.findChild<QPushButton *>(QStringLiteral("removeBtn"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(sms->model().verifyType(), QStringLiteral("1"));

    QTest::mouseClick(close, Qt::LeftButton);
    // `sms` must not be used from here on. The click is delivered synchronously, so the reset is
    // checked without a wait.
    EXPECT_EQ(view.pairsFactorVC(), nullptr);
    EXPECT_FALSE(close->isVisible());
    EXPECT_EQ(filledIndicators(), 0);
    EXPECT_TRUE(view.tempTextFied()->text().isEmpty());
}

TEST_F(QZTradePwdVCTest, RefusalInTheSmsStepShowsInTheSmsPane)
{
    signIn(QLatin1String(kHongKong));
    // Set before the digits are typed: the password itself passes, and the login carrying the SMS
    // token is refused with this text.
    login->setLoginFault(SandboxTradeLogin::kSecondFactorCode, QStringLiteral("验证码已过期"));
    QZTradePwdVC &view = makePane();
    QTest::keyClicks(view.tempTextFied(), QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return view.pairsFactorVC() != nullptr; }));
    // Hands the pane a token issued by the sandbox, as a passed SMS check would, without typing a
    // code.
    view.poairsFactorLoginSucess(codes->issueToken(QLatin1String(kHongKong)));
    ASSERT_TRUE(waitFor([&] { return !owner.codes.isEmpty(); }));
    ASSERT_NE(view.pairsFactorVC(), nullptr);
    EXPECT_EQ(view.pairsFactorVC()->errorLabel()->text(), QStringLiteral("验证码已过期"));
    // A refusal keeps the six digits and the SMS view, unlike the close button, which empties
    // both.
    EXPECT_EQ(filledIndicators(), 6);
}

TEST_F(QZTradePwdVCTest, NoticeOpensTheFindPasswordPageOnReturn)
{
    signIn(QLatin1String(kInitial));
    // Declared before the view that lies on it, and outlives each use of the view in this test.
    QWidget host;
    host.resize(600, 420);
    qz::QZTradePwdDependencies deps;
    deps.sockets = manager.get();
    auto *view = new QZTradePwdVC(false, false, &host, deps);
    view->setPwdDelegate(&owner);
    view->resize(600, 420);
    host.show();
    view->lifetime().appear();
    QTest::keyClicks(view->tempTextFied(), QStringLiteral("123456"));
    auto *notice = view->findChild<QPushButton *>(QStringLiteral("InitializeBtn"));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(waitFor([&] { return notice->isVisible(); }));
    // The notice takes the place of the digits, and the owner hears nothing: this state is handled
    // inside the pane.
    EXPECT_TRUE(owner.codes.isEmpty());
    EXPECT_FALSE(view->findChild<QLabel *>(QStringLiteral("pwdIndicator0"))->isVisible());

    // The hand-off fails at the sandbox (never at whatever listens on a
    // fixed port of the machine): the fallback page opens.
    ASSERT_TRUE(sandbox.pointClientSettingsHere());
    SandboxWebRoutes::setHandOffFault(sandbox.broker.httpServer(), true);
    // Return reaches the field too: the monitor passes it on.
    QTest::keyClick(view->tempTextFied(), Qt::Key_Return);
    // Set while the key is handled, so it is checked before any answer from the server.
    EXPECT_EQ(view->lastWebTarget(), QStringLiteral("11003"));
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(view->findChild<QLabel *>(QStringLiteral("pwdIndicator0"))->isVisible());
    ASSERT_TRUE(waitFor([&] { return !browser.opened.isEmpty(); }));
    EXPECT_EQ(browser.opened.at(0).toString(),
              sandbox.baseUrl() + QStringLiteral("/trade-pwd/find/step1"));
    // The failed hand-off was still received with its target. An opened page means that its answer
    // has come, so the request is on record by now.
    EXPECT_EQ(sandbox.broker.httpServer()->lastRequest(QLatin1String(WebJumpTools::kPath))
                  .buzzObject()
                  .value(QStringLiteral("target"))
                  .toString(),
              QStringLiteral("11003"));
}

TEST_F(QZTradePwdVCTest, NinetyDayHintWindowOffersBothChoices)
{
    signIn(QLatin1String(kAged));
    QZTradePwdVC &view = makePane();
    QTest::keyClicks(view.tempTextFied(), QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return view.changePwdAlertWc() && view.changePwdAlertWc()->isVisible(); }));
    EXPECT_EQ(view.changePwdAlertWc()->size(), QSize(400, 171));
    // The hint accompanies a successful unlock and doesn't replace it: the owner has already been
    // told code 0.
    EXPECT_EQ(owner.codes, QList<qint32>{0});
}

// Every owner removes its pane once the unlock is answered, just after the
// pane showed the 90-day hint: the hint went with it, so a member with an
// old password never saw it. It stays, and each choice still works alone.
TEST_F(QZTradePwdVCTest, TheNinetyDayHintOutlivesThePaneItsOwnerRemovesAfterTheUnlock)
{
    int lockActions = 0;
    int levelTwoSwitches = 0;
    QObject observer;
    // The two choices are told apart by their notifications: changing now posts the lock action,
    // putting it off posts the level-two switch.
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QLatin1String(qz::QZTradePwdModel::kLockActionNotification), QVariant(),
        [&](const QZNotification &) { ++lockActions; });
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QZBMPSwitchHandle::lev2SwitchNotification(), QVariant(),
        [&](const QZNotification &) { ++levelTwoSwitches; });
    ASSERT_TRUE(sandbox.pointClientSettingsHere());
    SandboxWebRoutes::setHandOffFault(sandbox.broker.httpServer(), true);
    signIn(QLatin1String(kAged));
    for (const bool changeNow : {false, true}) {
        SCOPED_TRACE(changeNow ? "马上修改" : "暂不修改");
        QZTradePwdVC &view = makePane();
        QTest::keyClicks(view.tempTextFied(), QStringLiteral("123456"));
        ASSERT_TRUE(waitFor(
            [&] { return view.changePwdAlertWc() && view.changePwdAlertWc()->isVisible(); }));
        // Guarded pointers turn null when their object is destroyed. They are taken while the pane
        // lives, since `view` is dead after the reset below.
        const QPointer<QZAlertWindow> hint(view.changePwdAlertWc());
        const QPointer<QZAlertView> choices(view.changePwdAlert());
        ASSERT_TRUE(choices);
        pane.reset(); // as the owner does on code 0
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->isVisible()) << "the hint went with its pane";
        // Read after the pane is gone, so notifications posted by the unlock or the removal don't
        // count towards the choice.
        const int locksBefore = lockActions;
        const int switchesBefore = levelTwoSwitches;
        const qsizetype pagesBefore = browser.opened.size();
        QTest::mouseClick(changeNow ? choices->btnOK() : choices->btnCancel(), Qt::LeftButton);
        // The window may be destroyed in a later turn of the event loop, so its end is waited for.
        EXPECT_TRUE(waitFor([&] { return !hint; })) << "answered, it goes";
        if (changeNow) {
            EXPECT_EQ(lockActions, locksBefore + 1);
            ASSERT_TRUE(waitFor([&] { return browser.opened.size() > pagesBefore; }));
            EXPECT_EQ(browser.opened.constLast().toString(),
                      sandbox.baseUrl() + QStringLiteral("/trade-pwd/find/step1"));
        } else {
            EXPECT_EQ(levelTwoSwitches, switchesBefore + 1);
            EXPECT_EQ(lockActions, locksBefore);
        }
    }
}

TEST_F(QZTradePwdVCTest, FastTradePaneSitsFifteenPointsLower)
{
    makePane(false);
    // A copy of the rectangle, needed because the next makePane() destroys the pane it came from.
    const QRect normal = pane->findChild<QWidget *>(QStringLiteral("pwdView"))->geometry();
    makePane(true);
    const QRect fast = pane->findChild<QWidget *>(QStringLiteral("pwdView"))->geometry();
    EXPECT_EQ(fast.top() - normal.top(), 15);
}

} // namespace

#include "QZTradePwdVCTest.moc"
