// The trade-password unlock without its window, against the sandbox's
// platform server, in virtual time.

#include "tests/trade/signin/QZTradeSandboxSession.h"

#include "protocol/wire/QZFrameCodec.h"
#include "sandbox/SandboxConnection.h"
#include "session/member/QZBMPSwitchHandle.h"
#include "trade/signin/QZTradePwdModel.h"
#include "trade/signin/loginTradeVCDelegate.h"
#include "uikit/ScreenLifetime.h"

#include "ConnectionAndPushMessages.pb.h"
#include "TradingMessages.pb.h"

#include <QSignalSpy>

namespace {

class PwdOwnerRecorder : public loginTradeVCDelegate
{
public:
    QStringList calls;
    unsigned implementedCallbacks() const override
    {
        return kLoginPwdIsNotCorrect | kLoginPwdTimeout | kPassWordCheckResult;
    }
    void loginPwdIsNotCorrect(const PBResponse &response, const QString &message) override
    {
        calls.append(QStringLiteral("login:%1:%2").arg(response.responsecode()).arg(message));
    }
    void loginPwdTimeout(bool timedOut) override
    {
        calls.append(QStringLiteral("timeout:%1").arg(timedOut));
    }
    void passWordCheckResult(bool success) override
    {
        calls.append(QStringLiteral("check:%1").arg(success));
    }
};

class QZTradePwdModelTest : public QZTradeSandboxSession
{
protected:
    void SetUp() override
    {
        QZTradeSandboxSession::SetUp();
        lifetime.appear();
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QLatin1String(QZTradePwdModel::kLockActionNotification), QVariant(),
            [this](const QZNotification &) { ++lockActions; });
        QZNotificationCenter::defaultCenter()->addObserver(
            &observer, QZBMPSwitchHandle::lev2SwitchNotification(), QVariant(),
            [this](const QZNotification &) { ++levelTwoSwitches; });
    }

    using QZTradePwdModel = qz::QZTradePwdModel;

    QZTradePwdModel &makeModel(bool isPwdCheck = false)
    {
        QZTradePwdModel::Dependencies deps;
        deps.sockets = manager.get();
        deps.deviceId = [] { return QLatin1String(kDeviceId); };
        model = std::make_unique<QZTradePwdModel>(lifetime, isPwdCheck, deps);
        model->setPwdDelegate(&owner);
        smsRequested = std::make_unique<QSignalSpy>(model.get(), &QZTradePwdModel::smsPaneRequested);
        smsErrors = std::make_unique<QSignalSpy>(model.get(), &QZTradePwdModel::smsErrorShown);
        hints = std::make_unique<QSignalSpy>(model.get(), &QZTradePwdModel::changePwdHintRequested);
        pages = std::make_unique<QSignalSpy>(model.get(), &QZTradePwdModel::webPageRequested);
        return *model;
    }
    // Types the text one character at a time, as the field reports it.
    void type(const QString &text)
    {
        QString field = model->fieldText();
        for (const QChar c : text)
            field = model->controlTextDidChange(field + c);
    }
    bool ownerHeard(int count = 1)
    {
        return waitFor([&] { return owner.calls.size() >= count; });
    }
    void advance(qint64 ms)
    {
        time.scheduler().advance(ms);
        QCoreApplication::processEvents();
    }

    QObject screen;
    qz::ScreenLifetime lifetime{&screen};
    QObject observer;
    int lockActions = 0;
    int levelTwoSwitches = 0;
    PwdOwnerRecorder owner;
    std::unique_ptr<QZTradePwdModel> model;
    std::unique_ptr<QSignalSpy> smsRequested;
    std::unique_ptr<QSignalSpy> smsErrors;
    std::unique_ptr<QSignalSpy> hints;
    std::unique_ptr<QSignalSpy> pages;
};

// ---- Digit entry -----------------------------------------------------------------

TEST_F(QZTradePwdModelTest, DigitEntryKeepsDigitsOnlyAndStartsOnExactlySix)
{
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("12a3"));
    EXPECT_EQ(pane.fieldText(), QStringLiteral("123"));
    EXPECT_EQ(pane.filledCount(), 3);
    EXPECT_FALSE(pane.isAttemptPending());

    type(QStringLiteral("456"));
    EXPECT_EQ(pane.filledCount(), 6);
    EXPECT_TRUE(pane.isAttemptPending());
    ASSERT_TRUE(ownerHeard());
    const int ways = sent(84);
    const int logins = sent(13);
    EXPECT_EQ(ways, 1);

    // A seventh digit is cut away and starts nothing; so is a paste of seven.
    model->controlTextDidChange(QStringLiteral("1234567"));
    model->controlTextDidChange(QString());
    EXPECT_EQ(model->controlTextDidChange(QStringLiteral("7654321")), QStringLiteral("765432"));
    EXPECT_EQ(model->filledCount(), 6);
    EXPECT_FALSE(model->isAttemptPending());
    settle();
    EXPECT_EQ(sent(84), ways);
    EXPECT_EQ(sent(13), logins);
}

// ---- Paths -------------------------------------------------------------------------

TEST_F(QZTradePwdModelTest, DevicePathLogsInWithTheDeviceAndTellsTheOwner)
{
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("123456"));
    ASSERT_TRUE(ownerHeard());
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("login:0:")});
    EXPECT_EQ(UserModel::currentUser()->tradeVerifyType(), QStringLiteral("0"));
    EXPECT_EQ(sent(101), 0);
    const StockLoginRequest request = last<StockLoginRequest>(13);
    EXPECT_EQ(request.account(), "SB80000001");
    EXPECT_EQ(request.exchangetype(), "K");
    EXPECT_EQ(request.authtype(), "0");
    EXPECT_EQ(request.authparam(), kDeviceId);
    EXPECT_NE(request.password(), "123456"); // sealed
    EXPECT_TRUE(login->isUnlocked(QLatin1String(kFull)));
    EXPECT_TRUE(pane.fieldText().isEmpty());
    EXPECT_EQ(levelTwoSwitches, 1);
    EXPECT_FALSE(pane.isAttemptPending());
}

TEST_F(QZTradePwdModelTest, PhonePathChecksThePasswordThenLogsInWithTheSmsToken)
{
    signIn(QLatin1String(kHongKong));
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return smsRequested->size() == 1; }));
    EXPECT_EQ(smsRequested->at(0).at(0).toString(), QStringLiteral("1"));
    EXPECT_TRUE(pane.isSmsPaneOpen());
    EXPECT_EQ(sent(13), 0);
    EXPECT_FALSE(pane.isAttemptPending()); // the member types the code at leisure
    const StockPwdCheckRequest check = last<StockPwdCheckRequest>(101);
    EXPECT_EQ(check.account(), "SB80000002");
    EXPECT_EQ(check.exchangetype(), "K");

    const QString token = codes->issueToken(QLatin1String(kHongKong));
    pane.poairsFactorLoginSucess(token);
    ASSERT_TRUE(ownerHeard());
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("login:0:")});
    const StockLoginRequest request = last<StockLoginRequest>(13);
    EXPECT_EQ(request.authtype(), "1");
    EXPECT_EQ(request.authparam(), token.toStdString());
}

TEST_F(QZTradePwdModelTest, WrongPasswordOnThePhonePathResetsWithTheCheckText)
{
    signIn(QLatin1String(kHongKong));
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("111111"));
    ASSERT_TRUE(waitFor([&] { return !pane.isErrorHidden(); }));
    EXPECT_EQ(pane.errorText(), QString::fromUtf8(QZTradePwdModel::kCheckFailedText));
    EXPECT_EQ(pane.filledCount(), 0);
    EXPECT_TRUE(pane.fieldText().isEmpty());
    EXPECT_EQ(smsRequested->size(), 0);
    EXPECT_TRUE(owner.calls.isEmpty());
}

TEST_F(QZTradePwdModelTest, UnboundDeviceOpensTheSmsPaneWithVerifyTypeZeroOnEitherPath)
{
    struct Case
    {
        const char *name;
        const char *way; // the member's verification way
        bool fault;      // the server asks for the device although the way is the phone
    } cases[] = {{"device path", "0", false}, {"phone path", "1", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QLatin1String(kHongKong));
        prefs->setPref(QLatin1String(kHongKong), 26, QLatin1String(c.way));
        login->setLoginFault(c.fault ? SandboxTradeLogin::kDeviceUnboundCode : 0,
                             QStringLiteral("当前设备未绑定"));
        owner.calls.clear();
        QZTradePwdModel &pane = makeModel();
        type(QStringLiteral("123456"));
        if (c.fault) {
            ASSERT_TRUE(waitFor([&] { return smsRequested->size() == 1; }));
            pane.poairsFactorLoginSucess(codes->issueToken(QLatin1String(kHongKong)));
        }
        ASSERT_TRUE(ownerHeard());
        EXPECT_TRUE(owner.calls.at(0).startsWith(QStringLiteral("login:30017:")));
        ASSERT_FALSE(smsRequested->isEmpty());
        EXPECT_EQ(smsRequested->last().at(0).toString(), QStringLiteral("0"));
        EXPECT_TRUE(pane.isSmsPaneOpen());
    }
}

TEST_F(QZTradePwdModelTest, RefusalsShowInTheSmsPaneOrResetTheEntry)
{
    struct Case
    {
        const char *name;
        qint32 code;
        bool withSmsPane;
        const char *shown; // in the error label or the SMS pane
        const char *toOwner;
    } cases[] = {
        {"30018 without pane", 30018, false, "请重新获取", "请重新获取"},
        {"20029 without pane", 20029, false, QZTradePwdModel::kUpgradingText,
         QZTradePwdModel::kUpgradingText},
        {"30018 in the pane", 30018, true, "请重新获取", "请重新获取"},
        {"20029 in the pane", 20029, true, "请重新获取", "请重新获取"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(QLatin1String(c.withSmsPane ? kHongKong : kFull));
        login->setLoginFault(c.code, QStringLiteral("请重新获取"));
        owner.calls.clear();
        QZTradePwdModel &pane = makeModel();
        type(QStringLiteral("123456"));
        if (c.withSmsPane) {
            ASSERT_TRUE(waitFor([&] { return smsRequested->size() == 1; }));
            pane.poairsFactorLoginSucess(codes->issueToken(QLatin1String(kHongKong)));
        }
        ASSERT_TRUE(ownerHeard());
        EXPECT_EQ(owner.calls,
                  QStringList{QStringLiteral("login:%1:%2").arg(c.code).arg(QString::fromUtf8(c.toOwner))});
        if (c.withSmsPane) {
            ASSERT_EQ(smsErrors->size(), 1);
            EXPECT_EQ(smsErrors->at(0).at(0).toString(), QString::fromUtf8(c.shown));
            EXPECT_EQ(pane.filledCount(), 6);
            EXPECT_TRUE(pane.isErrorHidden());
        } else {
            EXPECT_EQ(pane.errorText(), QString::fromUtf8(c.shown));
            EXPECT_FALSE(pane.isErrorHidden());
            EXPECT_EQ(pane.filledCount(), 0);
            EXPECT_TRUE(pane.fieldText().isEmpty());
        }
    }
}

TEST_F(QZTradePwdModelTest, InitialPasswordShowsTheNoticeAndTellsTheOwnerNothing)
{
    signIn(QLatin1String(kInitial));
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return pane.isNoticeShown(); }));
    settle();
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(pane.filledCount(), 0);
    EXPECT_FALSE(pane.isAttemptPending());
    pane.initializeAction();
    EXPECT_FALSE(pane.isNoticeShown());
    ASSERT_EQ(pages->size(), 1);
    EXPECT_EQ(pages->at(0).at(0).toString(), QStringLiteral("11003"));
    EXPECT_EQ(pages->at(0).at(1).toString(), QStringLiteral("/trade-pwd/find/step1"));
}

TEST_F(QZTradePwdModelTest, NinetyDayHintAndSuccessBothReachTheOwner)
{
    signIn(QLatin1String(kAged));
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("123456"));
    ASSERT_TRUE(ownerHeard());
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("login:0:")});
    EXPECT_EQ(hints->size(), 1);
    EXPECT_EQ(levelTwoSwitches, 0);

    pane.changePasswordNow();
    EXPECT_EQ(lockActions, 1);
    EXPECT_EQ(pages->size(), 1);
    pane.changePasswordLater();
    EXPECT_EQ(levelTwoSwitches, 1);
    EXPECT_TRUE(pane.fieldText().isEmpty());
}

TEST_F(QZTradePwdModelTest, CheckOnlyModeSendsNeitherWayQueryNorTradeLogin)
{
    QZTradePwdModel &pane = makeModel(true);
    type(QStringLiteral("123456"));
    ASSERT_TRUE(ownerHeard());
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("check:1")});
    EXPECT_EQ(pane.filledCount(), 6);

    owner.calls.clear();
    model->controlTextDidChange(QString());
    type(QStringLiteral("999999"));
    ASSERT_TRUE(ownerHeard());
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("check:0")});
    // A wrong password does not stay on the indicators.
    EXPECT_EQ(pane.filledCount(), 0);
    EXPECT_EQ(pane.errorText(), QString::fromUtf8(QZTradePwdModel::kCheckFailedText));
    settle();
    EXPECT_EQ(sent(84), 0);
    EXPECT_EQ(sent(13), 0);
}

TEST_F(QZTradePwdModelTest, EachAppearanceStartsWithAnEmptyField)
{
    // A pane shown again (the risk disclosure keeps its pane) must take the
    // six digits typed then, not keep the ones of its last showing.
    QZTradePwdModel &pane = makeModel(true);
    type(QStringLiteral("123456"));
    ASSERT_TRUE(ownerHeard());
    pane.prepareAppearance();
    EXPECT_TRUE(pane.fieldText().isEmpty());
    EXPECT_FALSE(pane.hasPassword());
    EXPECT_EQ(pane.filledCount(), 0);
    type(QStringLiteral("123456"));
    ASSERT_TRUE(ownerHeard(2));
    EXPECT_EQ(sent(101), 2);

    // Digits typed before the pane went away count no more either.
    type(QStringLiteral("12"));
    pane.prepareAppearance();
    type(QStringLiteral("123456"));
    ASSERT_TRUE(ownerHeard(3));
    EXPECT_EQ(owner.calls.last(), QStringLiteral("check:1"));
}

// ---- Time-outs ------------------------------------------------------------------------

TEST_F(QZTradePwdModelTest, EachAttemptTimesOutAfterTenSecondsWhicheverRequestGoesUnanswered)
{
    struct Case
    {
        const char *qzNo;
        qint32 silent;
    } cases[] = {{kFull, 84}, {kHongKong, 101}, {kFull, 13}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.silent);
        signIn(QLatin1String(c.qzNo));
        SandboxFaults faults;
        faults.silentRequest = c.silent;
        sandbox.broker.setFaults(SandboxChannel::Platform, faults);
        QZTradePwdModel &pane = makeModel();
        const int before = sent(c.silent);
        type(QStringLiteral("123456"));
        ASSERT_TRUE(waitFor([&] { return sent(c.silent) == before + 1; }));
        settle();
        advance(QZTradePwdModel::kAttemptTimeoutMs - 1);
        EXPECT_TRUE(pane.isErrorHidden());
        advance(1);
        EXPECT_FALSE(pane.isErrorHidden());
        EXPECT_EQ(pane.errorText(), QString::fromUtf8(QZTradePwdModel::kTimeoutText));
        EXPECT_EQ(pane.filledCount(), 0);
        EXPECT_EQ(pane.fieldText(), QStringLiteral("123456")); // the digits stay
        EXPECT_TRUE(owner.calls.isEmpty());

        // A later attempt on the same pane gets its own time-out.
        model->controlTextDidChange(QStringLiteral("12345"));
        model->controlTextDidChange(QStringLiteral("123456"));
        EXPECT_TRUE(pane.isErrorHidden());
        advance(QZTradePwdModel::kAttemptTimeoutMs);
        EXPECT_EQ(pane.errorText(), QString::fromUtf8(QZTradePwdModel::kTimeoutText));
        EXPECT_FALSE(pane.isErrorHidden());
        sandbox.broker.resetFaults();
    }
}

TEST_F(QZTradePwdModelTest, AnsweredAttemptDoesNotTimeOutLater)
{
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("000000")); // wrong: refused
    ASSERT_TRUE(ownerHeard());
    advance(QZTradePwdModel::kAttemptTimeoutMs * 2);
    EXPECT_NE(pane.errorText(), QString::fromUtf8(QZTradePwdModel::kTimeoutText));
}

TEST_F(QZTradePwdModelTest, LateAnswerToAnEarlierAttemptIsIgnored)
{
    SandboxFaults faults;
    faults.silentRequest = 84;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return sent(84) == 1; }));
    const QList<SandboxRequestRecord> first = sandbox.broker.requests(SandboxChannel::Platform, 84);
    // A second attempt before the first is answered.
    model->controlTextDidChange(QStringLiteral("12345"));
    model->controlTextDidChange(QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return sent(84) == 2; }));

    // The server answers the first attempt only now: way "0".
    PBResponse late;
    late.set_requestid(first.at(0).requestId.toStdString());
    late.set_requestmsgtype(MemberPrefGetRequestMsgType);
    late.set_responsecode(0);
    CommonStringResponse way;
    way.set_data("0");
    late.mutable_payload()->PackFrom(way);
    SandboxConnection *connection = sandbox.broker.connections(SandboxChannel::Platform).value(0);
    ASSERT_NE(connection, nullptr);
    connection->writeFrame(*QZFrameCodec::encodeResponseFrame(late));
    settle();
    EXPECT_EQ(sent(13), 0);
    EXPECT_TRUE(pane.isAttemptPending());

    // Timed out, then the second's answer comes: ignored too.
    advance(QZTradePwdModel::kAttemptTimeoutMs);
    late.set_requestid(sandbox.broker.requests(SandboxChannel::Platform, 84).at(1).requestId.toStdString());
    connection->writeFrame(*QZFrameCodec::encodeResponseFrame(late));
    settle();
    EXPECT_EQ(sent(13), 0);
    EXPECT_EQ(pane.errorText(), QString::fromUtf8(QZTradePwdModel::kTimeoutText));
}

TEST_F(QZTradePwdModelTest, DisappearanceDropsTheAttempt)
{
    SandboxFaults faults;
    faults.silentRequest = 13;
    sandbox.broker.setFaults(SandboxChannel::Platform, faults);
    QZTradePwdModel &pane = makeModel();
    type(QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return sent(13) == 1; }));
    pane.cancelAttempt();
    lifetime.disappear();
    advance(QZTradePwdModel::kAttemptTimeoutMs);
    EXPECT_TRUE(pane.isErrorHidden());
    EXPECT_EQ(lifetime.activeTimerCount(), 0);
}

} // namespace
