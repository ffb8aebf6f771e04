// The sign-in window against the sandbox broker: the fields sent for each
// account kind, the form's checks, the answers' branches, the time-out, the
// SMS hand-off, the hand-over to the main window, relogin and auto-login.

#include "tests/trade/signin/QZLoginTestFixture.h"

#include "platform/QZNotificationCenter.h"
#include "sandbox/SandboxAppRoutes.h"
#include "sandbox/SandboxHttpFault.h"
#include "sandbox/SandboxMemberService.h"
#include "sandbox/SandboxRsaKey.h"
#include "sandbox/SandboxSmsCodes.h"
#include "trade/signin/QZLoginAccountListCellView.h"
#include "trade/signin/QZLoginListVC.h"
#include "trade/signin/QZPairsFactorVC.h"
#include "uikit/popups/QZPopWindow.h"
#include "session/http/QZNetworking.h"
#include "uikit/views/DrawViewBgColor.h"
#include "uikit/views/QZButton.h"
#include "uikit/views/TextFiledCursorSet.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

namespace {

using qz::test::QZLoginTestFixture;

class QZLoginWCTest : public QZLoginTestFixture
{
protected:
    QString tip() const { return window->txtErrorTips()->isHidden() ? QString() : window->txtErrorTips()->text(); }
};

// ---- What leaves ------------------------------------------------------------------------

TEST_F(QZLoginWCTest, EachKindSendsTheAccountAsTypedWithItsCountryCode)
{
    struct Case
    {
        qint64 kind;
        const char *account;
        const char *password;
        bool autoLogin;
        const char *countryCode; // "" : absent
        qint64 otherLoginType;
    } cases[] = {
        {0, "13800000001", "demo1234", true, "0086", 0},
        {1, "91234567", "demo5678", false, "0852", 0},
        {2, "QZ80000001", "demo1234", false, "", 0},
        {2, "demo1@lanzhou.test", "demo1234", true, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        window.reset();
        fill(c.kind, QLatin1String(c.account), QLatin1String(c.password));
        ASSERT_EQ(window->loginAccountType(), c.kind);
        window->btnAutoLogin()->setChecked(c.autoLogin);
        const int before = loginRequests();
        ASSERT_TRUE(signIn());
        ASSERT_EQ(loginRequests(), before + 1);
        const QJsonObject buzz = lastLoginBuzz();
        EXPECT_EQ(buzz.value("account").toString(), QLatin1String(c.account));
        EXPECT_EQ(SandboxRsaKey::decrypt(buzz.value("password").toString()), QByteArray(c.password));
        ASSERT_TRUE(buzz.value("autoLogin").isDouble());
        EXPECT_EQ(buzz.value("autoLogin").toInt(), c.autoLogin ? 1 : 0);
        EXPECT_FALSE(buzz.value("deviceNo").toString().isEmpty());
        EXPECT_TRUE(buzz.value("systemVersion").toString().startsWith(QSysInfo::productType()));
        if (*c.countryCode)
            EXPECT_EQ(buzz.value("countryCode").toString(), QLatin1String(c.countryCode));
        else
            EXPECT_FALSE(buzz.contains("countryCode"));
        if (c.kind == 2) {
            // Known after the sign-in is recorded.
            EXPECT_EQ(window->otherLoginType(), c.otherLoginType);
            EXPECT_EQ(QZUserDefaults::standardUserDefaults()->integerForKey(
                          QStringLiteral("QZOtherLoginAccountType")),
                      c.otherLoginType);
        }
        UserModel::currentUser()->setSid(QStringLiteral(""));
    }
}

TEST_F(QZLoginWCTest, TheFormsChecksSendNothing)
{
    struct Case
    {
        qint64 kind;
        const char *account;
        const char *password;
        const char *tip;
    } cases[] = {
        {0, "", "demo1234", "请输入手机/邮箱/岚舟号"},
        {0, "13800000001", "", "请输入密码"},
        {1, "9123456", "demo5678", "请输入有效的手机号码"},
        {1, "912345678", "demo5678", "请输入有效的手机号码"},
        {1, "9123456a", "demo5678", "请输入有效的手机号码"},
        {1, " 91234567", "demo5678", "请输入有效的手机号码"},
        {2, "", "x", "请输入手机/邮箱/岚舟号"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        window.reset();
        fill(c.kind, QString::fromUtf8(c.account), QLatin1String(c.password));
        window->loginAction();
        EXPECT_EQ(tip(), QString::fromUtf8(c.tip));
        EXPECT_TRUE(window->isFormEnabled());
        EXPECT_FALSE(window->isTimerRunning());
    }
    QTest::qWait(50);
    EXPECT_EQ(loginRequests(), 0);
}

// ---- Answers ----------------------------------------------------------------------------

TEST_F(QZLoginWCTest, ARefusalShowsTheServersTextOrTheFixedOne)
{
    fill(0, QStringLiteral("13800000001"), QStringLiteral("wrong"));
    ASSERT_TRUE(signIn());
    EXPECT_EQ(tip(), QStringLiteral("账号或密码错误"));
    EXPECT_TRUE(window->isFormEnabled());
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());
    EXPECT_EQ(window->btnLogin()->title(), QStringLiteral("登录"));

    http()->setFault(QLatin1String(SandboxLoginRoute::kLoginPath),
                     SandboxHttpFault::answerCode(QStringLiteral("20001"), QString()));
    window->txtPwd()->setText(QStringLiteral("demo1234"));
    ASSERT_TRUE(signIn());
    EXPECT_EQ(tip(), QStringLiteral("登录失败"));
    EXPECT_FALSE(UserModel::currentUser()->hasLogin());
}

TEST_F(QZLoginWCTest, ATransportFailureShowsNetworkErrorAndSignsOut)
{
    http()->setFault(QLatin1String(SandboxLoginRoute::kLoginPath), SandboxHttpFault::httpError(502));
    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    ASSERT_TRUE(signIn());
    EXPECT_EQ(tip(), QStringLiteral("网络出错"));
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());
    EXPECT_FALSE(UserModel::currentUser()->hasLogin());
    EXPECT_EQ(closeCalls, 1);
}

TEST_F(QZLoginWCTest, ASuccessWithoutMemberDropsTheSessionAndSaysSo)
{
    SandboxLoginRoute::setAnswerWithoutMember(http(), true);
    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    window->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isFormEnabled(); }, kWaitMs));
    EXPECT_EQ(tip(), QStringLiteral("登录失败"));
    EXPECT_TRUE(UserModel::currentUser()->sid().isEmpty());
    EXPECT_FALSE(UserModel::currentUser()->hasLogin());
    EXPECT_FALSE(window->isTimerRunning());
    EXPECT_EQ(window->btnLogin()->title(), QStringLiteral("登录"));
    time.advance(5000);
    EXPECT_EQ(setUpCalls, 0);
}

// ---- The time-out ----------------------------------------------------------------------

TEST_F(QZLoginWCTest, TheEleventhTickTimesOutTheSignInAlone)
{
    SandboxLoginRoute::setNeverAnswer(http(), true);
    // Another request of the program, still waiting when the sign-in gives up.
    const QString slowPath = QLatin1String(SandboxAppRoutes::kConfigPath);
    http()->setAnswerDelay(slowPath, 60000);
    bool otherFailed = false;
    QZNetworking::sharedRequest()->getDataWithHost(
        sandbox.baseUrl(), slowPath, QStringLiteral("\"configType\":\"6\""),
        [](const QVariant &) {}, [&otherFailed](const QZNetworkingError &) { otherFailed = true; });

    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    window->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([this] { return loginRequests() == 1; }, kWaitMs));
    EXPECT_FALSE(window->isFormEnabled());
    EXPECT_EQ(window->btnLogin()->title(), QStringLiteral("正在登录..."));

    for (int tick = 1; tick <= 10; ++tick)
        time.advance(1000);
    EXPECT_FALSE(window->isFormEnabled());
    EXPECT_EQ(window->timeout().timeCount(), 0);

    time.advance(1000);
    EXPECT_TRUE(window->isFormEnabled());
    EXPECT_EQ(tip(), QStringLiteral("登陆超时，请重新登录"));
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());
    EXPECT_FALSE(window->isTimerRunning());
    EXPECT_EQ(closeCalls, 1);
    // The cancelled request's failure comes after; the tip stays.
    QTest::qWait(100);
    EXPECT_EQ(tip(), QStringLiteral("登陆超时，请重新登录"));
    EXPECT_EQ(window->network()->runningRequestCount(), 0);
    EXPECT_EQ(QZNetworking::sharedRequest()->runningRequestCount(), 1);
    EXPECT_FALSE(otherFailed);
    EXPECT_FALSE(UserModel::currentUser()->hasLogin());
    QZNetworking::sharedRequest()->stopRequest();
}

// ---- New device ------------------------------------------------------------------------

TEST_F(QZLoginWCTest, ANewDeviceOpensTheSmsPaneAndCancelRemovesIt)
{
    fill(1, QStringLiteral("91234567"), QStringLiteral("demo5678"));
    window->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->verifyDeviceView() != nullptr; }, kWaitMs));
    EXPECT_TRUE(window->isFormEnabled());
    EXPECT_FALSE(window->isTimerRunning());
    EXPECT_TRUE(window->timeout().isOverTimeLogin());
    EXPECT_FALSE(window->deviceBgView()->isHidden());
    EXPECT_EQ(window->verifyDeviceView()->parentWidget(), window->deviceBgView());
    EXPECT_EQ(UserModel::currentUser()->stockAccount(), QStringLiteral("91234567"));
    EXPECT_EQ(window->countryCode(), QStringLiteral("0852"));
    // No time-out is pending for the answered request.
    time.advance(20000);
    EXPECT_TRUE(tip().isEmpty());

    window->poairsFactorCancelLogin();
    EXPECT_EQ(window->verifyDeviceView(), nullptr);
    EXPECT_TRUE(window->deviceBgView()->isHidden());
}

TEST_F(QZLoginWCTest, AfterVerificationTheSecondSignInCountsItsOwnTicks)
{
    loadServerLists();
    fill(1, QStringLiteral("91234567"), QStringLiteral("demo5678"));
    window->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->verifyDeviceView() != nullptr; }, kWaitMs));
    time.advance(5000);

    // The pane bound this computer; it reports success.
    SandboxMember member = *members()->member(QStringLiteral("QZ80000002"));
    member.devices.append(lastLoginBuzz().value("deviceNo").toString());
    ASSERT_TRUE(members()->updateMember(member));
    SandboxLoginRoute::setNeverAnswer(http(), true);
    window->poairsFactorLoginSucess(QStringLiteral("one-time-token"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return loginRequests() == 2; }, kWaitMs));
    EXPECT_TRUE(window->isTimerRunning());
    EXPECT_EQ(window->timeout().timeCount(), 10);
    time.advance(10000);
    EXPECT_FALSE(window->isFormEnabled());
    time.advance(1000);
    EXPECT_EQ(tip(), QStringLiteral("登陆超时，请重新登录"));

    // Answered this time: the pane goes with the hand-over.
    SandboxLoginRoute::setNeverAnswer(http(), false);
    window->txtPwd()->setText(QStringLiteral("demo5678"));
    window->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    time.advance(200);
    EXPECT_EQ(setUpCalls, 1);
    EXPECT_EQ(window->verifyDeviceView(), nullptr);
    EXPECT_TRUE(window->deviceBgView()->isHidden());
}

TEST_F(QZLoginWCTest, ACorrectSmsCodeBindsTheComputerAndSignsInAgain)
{
    loadServerLists();
    fill(1, QStringLiteral("91234567"), QStringLiteral("demo5678"));
    window->show();
    window->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->verifyDeviceView() != nullptr; }, kWaitMs));
    auto *pane = qobject_cast<QZPairsFactorVC *>(window->verifyDeviceView());
    ASSERT_NE(pane, nullptr);
    const QString deviceNo = lastLoginBuzz().value("deviceNo").toString();

    // Whichever way the pane's first code went out, the sandbox holds it.
    pane->gainAuthCode();
    SandboxSmsCodes *codes = SandboxSmsCodes::of(members());
    QString code;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const char *type : {"16", "17", "20"})
                if (code.isEmpty())
                    code = codes->pendingCode(QStringLiteral("QZ80000002"), QLatin1String(type));
            return !code.isEmpty();
        },
        kWaitMs));
    pane->codeField()->setText(code);
    pane->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    EXPECT_EQ(loginRequests(), 2);
    EXPECT_TRUE(members()->member(QStringLiteral("QZ80000002"))->devices.contains(deviceNo));
    time.advance(200);
    EXPECT_EQ(setUpCalls, 1);
    EXPECT_EQ(window->verifyDeviceView(), nullptr);
    time.advance(2500);
    EXPECT_EQ(showCalls, 1);
}

// ---- Hand-over -------------------------------------------------------------------------

TEST_F(QZLoginWCTest, SuccessHandsOverToTheMainWindowInTwoSteps)
{
    loadServerLists();
    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    window->show();
    const QString timePath = QLatin1String(SandboxAppRoutes::kSystemTimePath);
    const QString rightsPath = QLatin1String(SandboxMemberService::kHqPermissionPath);
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    EXPECT_EQ(UserModel::currentUser()->phoneNum(), QStringLiteral("13800000001"));
    EXPECT_TRUE(members()->isSessionOpen(UserModel::currentUser()->sid()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return http()->requestCount(rightsPath) == 1; }, kWaitMs));

    time.advance(199);
    QTest::qWait(50);
    EXPECT_EQ(setUpCalls, 0);
    EXPECT_EQ(http()->requestCount(timePath), 0);
    EXPECT_EQ(sandbox.broker.acceptedCount(SandboxChannel::Platform), 0);

    time.advance(1);
    EXPECT_EQ(setUpCalls, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return http()->requestCount(timePath) == 1; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return sandbox.broker.acceptedCount(SandboxChannel::Platform) > 0; }, kWaitMs));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isFormEnabled());

    time.advance(2499);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(showCalls, 0);
    time.advance(1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(showCalls, 1);
    EXPECT_TRUE(window->isFormEnabled());
    // Remember was off: the password goes.
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());
}

TEST_F(QZLoginWCTest, ClosingTheWindowKeepsAHandOverAndReleasesAnIdleOne)
{
    loadServerLists();
    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    window->show();
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    window->close();
    time.advance(200);
    EXPECT_EQ(setUpCalls, 1);
    time.advance(2500);
    EXPECT_EQ(showCalls, 1);
    EXPECT_EQ(window->lifetime().activeTimerCount(), 0);

    // An idle window's own timers go with it.
    window->show();
    window->lifetime().after(60000, [] {});
    window->close();
    EXPECT_EQ(window->lifetime().activeTimerCount(), 0);
}

TEST_F(QZLoginWCTest, MissingServerListsEndTheSignIn)
{
    // A manager whose list source always fails.
    QZSocketManager::Dependencies deps;
    deps.serverListSource = std::make_shared<qz::test::BrokerServerListSource>(
        [] { return QJsonObject(); });
    manager = std::make_unique<QZSocketManager>(std::move(deps));
    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    time.advance(200);
    EXPECT_EQ(tip(), QStringLiteral("获取服务器列表失败，请稍后重试"));
    EXPECT_FALSE(UserModel::currentUser()->hasLogin());
    EXPECT_TRUE(window->isFormEnabled());
    EXPECT_EQ(setUpCalls, 0);
    time.advance(5000);
    EXPECT_EQ(showCalls, 0);
}

TEST_F(QZLoginWCTest, ReloginSignsInWithTheFieldsAndLocksTrading)
{
    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    UserModel::currentUser()->setHasLoginStockAccount(true);
    QObject observer;
    int locks = 0;
    QZNotificationCenter::defaultCenter()->addObserver(
        &observer, QStringLiteral("lockAction"), QVariant(), [&locks](const QZNotification &) { ++locks; });
    window->relogin();
    EXPECT_EQ(locks, 1);
    EXPECT_FALSE(UserModel::currentUser()->hasLoginStockAccount());
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    EXPECT_EQ(lastLoginBuzz().value("account").toString(), QStringLiteral("13800000001"));
    QZNotificationCenter::defaultCenter()->removeObserver(&observer);
}

// ---- Auto-login -----------------------------------------------------------------------

TEST_F(QZLoginWCTest, AutoLoginRunsOnlyForTheFirstAccountAndWithoutAnUpdate)
{
    // A first sign-in with auto-login on records it for that account.
    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    window->btnAutoLogin()->setChecked(true);
    window->autoLoginAction();
    EXPECT_TRUE(window->btnRememberPwd()->isChecked());
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    window.reset();
    UserModel::currentUser()->setSid(QStringLiteral(""));

    QZClientConfig::shareClientConfig()->setShouldUpdate(true);
    openWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return loginRequests() >= 1; }, kWaitMs));
    EXPECT_EQ(loginRequests(), 1);
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("13800000001"));
    EXPECT_EQ(window->txtPwd()->text(), QStringLiteral("demo1234"));
    window.reset();

    QZClientConfig::shareClientConfig()->setShouldUpdate(false);
    openWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return loginRequests() == 2; }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    window.reset();
    UserModel::currentUser()->setSid(QStringLiteral(""));

    // Another account on top without auto-login: nothing at start.
    QVariantList list = QZUserDefaults::standardUserDefaults()->arrayForKey(QStringLiteral("QZAccountListKey"));
    list.prepend(QVariantMap{{"account", "13800000003"}, {"password", ""}});
    QZUserDefaults::standardUserDefaults()->setObject(list, QStringLiteral("QZAccountListKey"));
    openWindow();
    QTest::qWait(100);
    EXPECT_EQ(loginRequests(), 2);
    EXPECT_FALSE(window->btnAutoLogin()->isChecked());
}

} // namespace

namespace {

// ---- The account field ------------------------------------------------------------------

TEST_F(QZLoginWCTest, TheMailCompletionShowsItsDomainsAndClosesOnEscOrAChoice)
{
    QZUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("QZLoginAccountType"));
    openWindow();
    window->show();
    window->txtAccount()->setFocus();
    const QStringList domains = qz::QZEmailCompletion::mailDomains();
    ASSERT_EQ(domains.size(), 5);
    const auto rows = [this] {
        QStringList texts;
        for (QZLoginAccountListCellView *cell : window->loginListVC()->cells())
            if (cell->isVisible())
                texts << cell->label()->text();
        return texts;
    };
    QStringList expected;
    for (const QString &domain : domains)
        expected << QStringLiteral("demo1@") + domain;

    QTest::keyClicks(window->txtAccount(), QStringLiteral("demo1@"));
    ASSERT_TRUE(window->popWindow() && window->popWindow()->isVisible());
    EXPECT_EQ(rows(), expected);
    // Esc closes it; the field keeps what was typed.
    QTest::keyClick(window->txtAccount(), Qt::Key_Escape);
    EXPECT_FALSE(window->popWindow()->isVisible());
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("demo1@"));

    // Typed again, a choice fills the field and closes it.
    QTest::keyClick(window->txtAccount(), Qt::Key_Backspace);
    QTest::keyClicks(window->txtAccount(), QStringLiteral("@"));
    ASSERT_TRUE(window->popWindow()->isVisible());
    EXPECT_EQ(rows(), expected);
    window->loginListVC()->clickRow(3);
    EXPECT_FALSE(window->popWindow()->isVisible());
    EXPECT_EQ(window->txtAccount()->text(), expected.at(3));
}

TEST_F(QZLoginWCTest, TheMailCompletionOpenedAgainStillShowsItsDomainsAfterTheEventLoopRuns)
{
    QZUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("QZLoginAccountType"));
    openWindow();
    window->show();
    // The member types in the active window, as the drop-down expects.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->txtAccount()->setFocus();
    QStringList expected;
    for (const QString &domain : qz::QZEmailCompletion::mailDomains())
        expected << QStringLiteral("demo1@") + domain;
    const QPointer<QZLoginListVC> list(window->loginListVC());
    // Opened, withdrawn and opened again, as a member corrects the address;
    // then whatever was put off runs, as between two keys.
    QTest::keyClicks(window->txtAccount(), QStringLiteral("demo1@"));
    QTest::keyClick(window->txtAccount(), Qt::Key_Backspace);
    QTest::keyClicks(window->txtAccount(), QStringLiteral("@"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    ASSERT_FALSE(list.isNull()) << "the drop-down's list was deleted under it";
    QZPopWindow *pop = window->popWindow();
    ASSERT_TRUE(pop && pop->isVisible());
    EXPECT_EQ(list->window(), pop) << "the drop-down is an empty box without its list";
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->size(), pop->size());
    QStringList texts;
    for (QZLoginAccountListCellView *cell : list->cells())
        if (cell->isVisible())
            texts << cell->label()->text();
    EXPECT_EQ(texts, expected);
    QTest::keyClick(window->txtAccount(), Qt::Key_Escape);
    EXPECT_FALSE(pop->isVisible());
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("demo1@"));
}

TEST_F(QZLoginWCTest, ANewAccountTypedOverARememberedOneClearsItsPassword)
{
    // A remembered account with its password.
    fill(0, QStringLiteral("13800000001"), QStringLiteral("demo1234"));
    window->btnRememberPwd()->setChecked(true);
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(QTest::qWaitFor([] { return UserModel::currentUser()->hasLogin(); }, kWaitMs));
    window.reset();
    UserModel::currentUser()->setSid(QStringLiteral(""));

    openWindow();
    ASSERT_EQ(window->txtAccount()->text(), QStringLiteral("13800000001"));
    ASSERT_EQ(window->txtPwd()->text(), QStringLiteral("demo1234"));
    // Another account typed over it: the remembered password goes.
    window->txtAccount()->selectAll();
    QTest::keyClicks(window->txtAccount(), QStringLiteral("13800000002"));
    EXPECT_EQ(window->txtAccount()->text(), QStringLiteral("13800000002"));
    EXPECT_TRUE(window->txtPwd()->text().isEmpty());

    // A password the member typed stays when the account is corrected.
    QTest::keyClicks(window->txtPwd(), QStringLiteral("other123"));
    QTest::keyClick(window->txtAccount(), Qt::Key_Backspace);
    QTest::keyClicks(window->txtAccount(), QStringLiteral("3"));
    EXPECT_EQ(window->txtPwd()->text(), QStringLiteral("other123"));
}

} // namespace
